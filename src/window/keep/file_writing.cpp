// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/file_writing.h"

#include <QIODevice>
#include <QSaveFile>

namespace tallimere {
namespace {

// Writes all the bytes. A write cut short (the disk filled up during it) is followed by one for
// the rest, which fails with the reason the file's error string then gives.
bool WriteWhole(QSaveFile& file, std::string_view bytes) {
  const char* next = bytes.data();
  auto left = static_cast<qint64>(bytes.size());
  while (left > 0) {
    const qint64 written = file.write(next, left);
    if (written <= 0) {
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}

}  // namespace

std::optional<QString> WriteFileWhole(const QString& path, std::string_view bytes) {
  QSaveFile file(path);
  // Unbuffered: the commit of Qt 6.4 does not notice a write that fails in the flush it starts
  // with, and would put a cut-off file in place of the old one; a write straight to the file
  // fails at once. Not committed, the temporary file is removed.
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteWhole(file, bytes) &&
      file.commit()) {
    return std::nullopt;
  }
  QString reason = file.errorString();
  file.cancelWriting();
  return reason;
}

}  // namespace tallimere
