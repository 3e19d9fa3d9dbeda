// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/result_saver.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "qt/qt_text.h"
#include "window/keep/file_writing.h"

namespace tallimere {
namespace {

// The name filter of each format in the save dialog.
QString NameFilter(SavedFormat format) {
  switch (format) {
    case SavedFormat::kText:
      return ResultSaver::tr("Text (*.txt)");
    case SavedFormat::kJson:
      return ResultSaver::tr("JSON (*.json)");
    case SavedFormat::kICalendar:
      return ResultSaver::tr("iCalendar (*.ics)");
  }
  return {};
}

}  // namespace

void ResultSaver::save(QWidget& window, const KeptResult& result) {
  const std::vector<SavedFormat> formats = SavedFormatsOf(result);
  QStringList filters;
  for (const SavedFormat format : formats) {
    filters << NameFilter(format);
  }
  if (folder_.isEmpty()) {
    // The documents folder, or the home folder where there is none.
    folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(folder_).exists()) {
      folder_ = QDir::homePath();
    }
  }

  QFileDialog dialog(&window, tr("Save As"));
  dialog.setObjectName(QStringLiteral("SaveAs"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setDirectory(folder_);
  dialog.setDefaultSuffix(ToQString(FileExtension(formats.front())));
  dialog.selectFile(ToQString(SuggestedFileName(result, formats.front())));
  // Another format takes the name its extension: festivals-2027.txt becomes festivals-2027.ics.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const auto chosen = static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(filter)));
    const QString suffix = ToQString(FileExtension(formats[chosen]));
    dialog.setDefaultSuffix(suffix);
    const QStringList selected = dialog.selectedFiles();
    if (!selected.isEmpty()) {
      const QFileInfo typed(selected.front());
      bool known = false;
      for (const SavedFormat format : formats) {
        known = known || typed.suffix() == ToQString(FileExtension(format));
      }
      if (known) {
        dialog.selectFile(typed.completeBaseName() + u'.' + suffix);
      }
    }
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return;
  }
  const QString path = dialog.selectedFiles().front();
  const auto chosen = static_cast<std::size_t>(
      std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
  folder_ = QFileInfo(path).absolutePath();
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::optional<QString> failure =
      WriteFileWhole(path, SavedBytes(result, formats[chosen], now));
  if (!failure) {
    return;
  }
  QMessageBox message(
      QMessageBox::Warning, tr("Save As"),
      tr("The result could not be saved as \"%1\".").arg(QDir::toNativeSeparators(path)),
      QMessageBox::Ok, &window);
  message.setObjectName(QStringLiteral("SaveFailed"));
  message.setInformativeText(
      tr("%1. A file of that name that was there before is unchanged.").arg(*failure));
  message.exec();
}

}  // namespace tallimere
