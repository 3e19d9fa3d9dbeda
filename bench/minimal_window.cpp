// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The start-up peer: the least a Qt Widgets program with a window can do, a window of
// Tallimere's size holding one button, built with the same compiler, flags and toolkit, and
// with the same first-paint hook.
#include <QApplication>
#include <QPushButton>
#include <QWidget>

#include "window/first_paint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(617, 445);  // Tallimere's client area, 9252 by 6672 twips
  auto* button = new QPushButton(QStringLiteral("OK"), &window);
  button->setGeometry(16, 56, 129, 57);
  tallimere::ExitAfterFirstPaintIfAsked(window);
  window.show();
  return QApplication::exec();
}
