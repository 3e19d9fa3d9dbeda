// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/output/announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QEvent>
#include <QMetaObject>
#include <QRect>
#include <QStringView>
#include <QWidget>
#include <utility>

namespace tallimere {
namespace {

// The notification as assistive technology sees it: its role, the line as its name, and the
// window as its parent (it is not among the window's children: nothing reaches it by walking
// the window, only through its announcements).
class AnnouncerAccessible final : public QAccessibleObject {
 public:
  AnnouncerAccessible(Announcer& announcer, QWidget& window)
      : QAccessibleObject(&announcer), window_(window) {}

  [[nodiscard]] QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(&window_);
  }
  [[nodiscard]] int childCount() const override { return 0; }
  [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
  [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override {
    return -1;
  }
  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name ? announcer().line() : QString();
  }
  [[nodiscard]] QAccessible::Role role() const override { return QAccessible::Notification; }
  [[nodiscard]] QAccessible::State state() const override { return {}; }
  [[nodiscard]] QRect rect() const override { return {}; }

 private:
  [[nodiscard]] const Announcer& announcer() const {
    return *static_cast<const Announcer*>(object());
  }

  QWidget& window_;
};

QAccessibleInterface* AnnouncerAccessibleFactory(const QString& key, QObject* object) {
  if (key == QLatin1String(Announcer::staticMetaObject.className())) {
    if (auto* announcer = qobject_cast<Announcer*>(object)) {
      return new AnnouncerAccessible(*announcer, *static_cast<QWidget*>(announcer->parent()));
    }
  }
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget& window) : QObject(&window), window_(window) {
  static const bool installed = [] {
    QAccessible::installFactory(&AnnouncerAccessibleFactory);
    return true;
  }();
  Q_UNUSED(installed)
  setObjectName(QStringLiteral("Announcer"));
  window_.installEventFilter(this);
}

void Announcer::announce(const QString& line) {
  if (line.isEmpty()) {
    pending_.clear();
  } else if (window_.isActiveWindow()) {
    pending_.clear();
    show(line);
  } else {
    pending_ = line;
  }
}

void Announcer::show(const QString& line) {
  line_ = line;
  if (QAccessible::isActive()) {
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }
}

bool Announcer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::WindowActivate && !pending_.isEmpty()) {
    // After the activation has given the focus back, which the screen reader speaks first.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!pending_.isEmpty()) {
            show(std::exchange(pending_, QString()));
          }
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

QString FirstLine(const QString& text) {
  return QStringView(text).left(text.indexOf(u'\n')).trimmed().toString();
}

}  // namespace tallimere
