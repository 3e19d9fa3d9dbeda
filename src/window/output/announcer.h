// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Saying a line to the user of a screen reader without moving the focus: how the window tells
// the first line of a new result, or a message, while the focus stays on the button pressed.
#pragma once

#include <QObject>
#include <QString>

class QEvent;
class QWidget;

namespace tallimere {

// An accessible notification of the window, drawn nowhere and outside the Tab ring: its name is
// the line last announced, and each announcement shows it anew, which screen readers speak as
// they speak a desktop notification. The output box's own text events tell the whole text to
// whoever reads that box; this says its first line to whoever is at the buttons.
class Announcer final : public QObject {
  Q_OBJECT

 public:
  // The window the notification belongs to; it must outlive the announcer (its child).
  explicit Announcer(QWidget& window);

  // Announces the line when the window is active: at once, or when it is next activated (a
  // prompt that has just closed hands the activation back a moment later, and the screen
  // reader speaks the button that gets the focus first). A later line replaces one not yet
  // announced; an empty one announces nothing.
  void announce(const QString& line);

  // The line last announced.
  [[nodiscard]] const QString& line() const { return line_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(const QString& line);

  QWidget& window_;
  QString line_;
  QString pending_;
};

// The first line of a text (lines separated by line feeds), without the blanks around it.
QString FirstLine(const QString& text);

}  // namespace tallimere
