// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/no_display.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tallimere {
namespace {

// The messages of a platform that cannot reach its display, before Qt gives up: what the one
// line says instead.
bool IsNoDisplayDetail(const QMessageLogContext& context, const QString& message) {
  const std::string_view category = context.category != nullptr ? context.category : "";
  return (category == "qt.qpa.xcb" && message.startsWith(u"could not connect to display")) ||
         (category == "qt.qpa.plugin" &&
          message.startsWith(u"Could not load the Qt platform plugin"));
}

void StartingMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(u"no Qt platform plugin could be initialized")) {
    static_cast<void>(std::fputs(kNoDisplayLine.data(), stderr));
    std::_Exit(kNoDisplayStatus);  // nothing is made yet that would need ending
  }
  if (IsNoDisplayDetail(context, message)) {
    return;
  }
  // As Qt's own handler writes to standard error (a fatal one then ends the program).
  const QByteArray line = (qFormatLogMessage(type, context, message) + u'\n').toLocal8Bit();
  static_cast<void>(
      std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr));
}

}  // namespace

void WatchForNoDisplay() {
  qInstallMessageHandler(&StartingMessage);
}

void StopWatchingForNoDisplay() {
  qInstallMessageHandler(nullptr);
}

}  // namespace tallimere
