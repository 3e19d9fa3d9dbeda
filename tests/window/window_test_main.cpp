// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window tests need a QApplication; they run on Qt's offscreen platform unless told
// otherwise, also when CTest lists them at build time.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler& DefaultHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

// The offscreen platform cannot pass a fixed-size dialog's size on, raise a window or grab the
// keyboard for a popup menu, and says so each time; and fonts without the shaping tables of a
// script (Devanagari literals of a locale's time, in the clock test) are reported for every
// face fontconfig tries.
void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message != QStringLiteral("This plugin does not support propagateSizeHints()") &&
      message != QStringLiteral("This plugin does not support raise()") &&
      message != QStringLiteral("This plugin does not support grabbing the keyboard") &&
      !message.contains(QStringLiteral("OpenType support missing for"))) {
    DefaultHandler()(type, context, message);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  DefaultHandler() = qInstallMessageHandler(QuietMessages);
  ::testing::InitGoogleTest(&argc, argv);
  const QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
