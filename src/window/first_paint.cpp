// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <string>

namespace tallimere {
namespace {

// Watches the paint events of the whole application for the first one in the window: the
// window itself may get none, when its controls cover it.
class FirstPaintWatch final : public QObject {
 public:
  explicit FirstPaintWatch(QWidget& window) : QObject(&window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == &window_) {
      QCoreApplication::instance()->removeEventFilter(this);
      // The window's widgets paint one after another in the same frame: the report waits until
      // the event loop is back, when the whole frame is done.
      QMetaObject::invokeMethod(this, &FirstPaintWatch::report, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  static void report() {
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    const std::string line = "first-paint-us " + std::to_string(now.count()) + "\n";
    // Nothing to do if standard output is gone: the benchmark then sees no report.
    static_cast<void>(std::fputs(line.c_str(), stdout));
    static_cast<void>(std::fflush(stdout));
    QCoreApplication::exit(0);
  }

  QWidget& window_;
};

}  // namespace

void ExitAfterFirstPaintIfAsked(QWidget& window) {
  if (qEnvironmentVariableIsSet("TALLIMERE_EXIT_AFTER_FIRST_PAINT")) {
    new FirstPaintWatch(window);  // owned by the window
  }
}

}  // namespace tallimere
