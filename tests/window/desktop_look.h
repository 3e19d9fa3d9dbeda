// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Desktops the window may meet: Qt's Fusion and Windows styles, each with its light palette or
// a dark one. DesktopLook puts one in place for the length of a scope.
#pragma once

#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <array>

namespace tallimere::testing {

// A dark desktop palette: light text on near-black windows and boxes, a blue selection.
inline QPalette DarkPalette() {
  QPalette dark(QColor(53, 53, 53));
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::AlternateBase, QColor(45, 45, 45));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(60, 60, 60));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
  dark.setColor(QPalette::Light, QColor(90, 90, 90));
  dark.setColor(QPalette::Midlight, QColor(75, 75, 75));
  dark.setColor(QPalette::Mid, QColor(40, 40, 40));
  dark.setColor(QPalette::Dark, QColor(25, 25, 25));
  dark.setColor(QPalette::Shadow, QColor(0, 0, 0));
  return dark;
}

struct Look {
  const char* name;
  const char* style;
  bool dark;
};

inline constexpr std::array<Look, 4> kLooks{{
    {"Fusion, light palette", "Fusion", false},
    {"Fusion, dark palette", "Fusion", true},
    {"Windows, light palette", "Windows", false},
    {"Windows, dark palette", "Windows", true},
}};

class DesktopLook {
 public:
  explicit DesktopLook(const Look& look)
      : style_(QApplication::style()->name()), palette_(QGuiApplication::palette()) {
    QApplication::setStyle(QString::fromLatin1(look.style));
    QApplication::setPalette(look.dark ? DarkPalette() : QApplication::style()->standardPalette());
  }
  DesktopLook(const DesktopLook&) = delete;
  DesktopLook& operator=(const DesktopLook&) = delete;
  ~DesktopLook() {
    QApplication::setStyle(style_);
    QApplication::setPalette(palette_);
  }

 private:
  QString style_;
  QPalette palette_;
};

}  // namespace tallimere::testing
