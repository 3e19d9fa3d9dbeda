// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/last_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tallimere {

QString LastFolder::path() const {
  if (!path_.isEmpty()) {
    return path_;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(documents).exists() ? documents : QDir::homePath();
}

void LastFolder::remember(const QString& file_path) {
  path_ = QFileInfo(file_path).absolutePath();
}

}  // namespace tallimere
