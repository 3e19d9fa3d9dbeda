// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include "calendar/date_services.h"
#include "qt/regional_settings.h"
#include "window/first_paint.h"
#include "window/keep/keeping_module.h"
#include "window/main_window.h"
#include "window/no_display.h"

int main(int argc, char* argv[]) {
  tallimere::WatchForNoDisplay();  // one line, not an abort, where no window can open
  QApplication app(argc, argv);
  tallimere::StopWatchingForNoDisplay();
  // Lets the desktop tie the window to its menu entry and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("tallimere"));
  const tallimere::SystemClock clock;
  // Printing and saving come from their module, loaded at the first Print... or Save As....
  const auto load_keeping = [](QString& reason) {
    return tallimere::LoadKeeping(
        tallimere::KeepingModuleFolder(QCoreApplication::applicationDirPath()), reason);
  };
  tallimere::MainWindow window(clock, tallimere::DateSettingsFromLocale(QLocale::system()), nullptr,
                               load_keeping);
  tallimere::ExitAfterFirstPaintIfAsked(window);
  window.show();
  return QApplication::exec();
}
