// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A main window on a clock the test sets, shown and active on the offscreen platform, with
// ways to reach its controls by their design names and to drive its timer.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <memory>
#include <stdexcept>
#include <string>

#include "calendar/date_services.h"
#include "qt_printers.h"
#include "support/test_shell.h"
#include "window/main_window.h"
#include "window/output/output_view.h"

namespace tallimere::testing {

// A clock that reads what the test last set.
class SteppingClock final : public Clock {
 public:
  explicit SteppingClock(DateTimeValue now) : now_(now) {}
  void Set(DateTimeValue now) { now_ = now; }
  [[nodiscard]] DateTimeValue Now() const override { return now_; }

 private:
  DateTimeValue now_;
};

// Delivers one tick of the timer at once, as the event loop would when it falls due.
inline void Tick(QTimer& timer) {
  QTimerEvent tick(timer.timerId());
  QCoreApplication::sendEvent(&timer, &tick);
}

class WindowTest : public ::testing::Test {
 protected:
  explicit WindowTest(DateSettings settings = UkSettings())
      : clock_(Noon(1998, 12, 25)), window_(clock_, std::move(settings)) {}

  void SetUp() override {
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  // The control of the given design name; a missing one fails the test.
  template <typename T = QWidget>
  T& Control(const char* name) {
    T* control = window_.findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
      ADD_FAILURE() << "no control " << name;
      throw std::runtime_error(std::string("no control ") + name);
    }
    return *control;
  }

  OutputView& Output() { return Control<OutputView>("Text1"); }
  QPushButton& Button(int number) {
    return Control<QPushButton>(("Command3D" + std::to_string(number)).c_str());
  }
  static QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
  }

  SteppingClock clock_;
  MainWindow window_;
};

}  // namespace tallimere::testing
