// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/result_saver.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "qt/qt_text.h"
#include "window/keep/file_writing.h"
#include "window/keep/last_folder.h"

namespace tallimere {
namespace {

// The name filter of each format in the save dialog: "Text (*.txt)".
QString NameFilter(SavedFormat format) {
  return ToQString(NameFilterText(format));
}

// The file's name with the format's extension where it has one of the result's formats (the
// one the dialog suggested, or one typed), as it is otherwise.
QString WithExtension(const QString& name, SavedFormat format,
                      const std::vector<SavedFormat>& formats) {
  const QFileInfo typed(name);
  const bool known = std::any_of(formats.begin(), formats.end(), [&typed](SavedFormat offered) {
    return typed.suffix() == ToQString(FileExtension(offered));
  });
  return known ? typed.completeBaseName() + u'.' + ToQString(FileExtension(format)) : name;
}

}  // namespace

void ResultSaver::save(QWidget& window, const KeptResult& result, LastFolder& folder) {
  const std::vector<SavedFormat> formats = SavedFormatsOf(result);
  QStringList filters;
  for (const SavedFormat format : formats) {
    filters << NameFilter(format);
  }
  // The format chosen last where the result has it, else its text.
  const auto last = std::find(formats.begin(), formats.end(), format_.value_or(formats.front()));
  std::size_t chosen = last != formats.end() ? static_cast<std::size_t>(last - formats.begin()) : 0;
  QString name = ToQString(SuggestedFileName(result, formats[chosen]));
  QString in = folder.path();

  for (;;) {
    QFileDialog dialog(&window, tr("Save As"));
    dialog.setObjectName(QStringLiteral("SaveAs"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters[static_cast<qsizetype>(chosen)]);
    dialog.setDirectory(in);
    dialog.setDefaultSuffix(ToQString(FileExtension(formats[chosen])));
    dialog.selectFile(name);
    // Another format takes the name its extension: festivals-2027.txt becomes
    // festivals-2027.ics; a name typed without one gets it when saved.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
      const auto format =
          formats[static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(filter)))];
      dialog.setDefaultSuffix(ToQString(FileExtension(format)));
      const QStringList selected = dialog.selectedFiles();
      if (!selected.isEmpty()) {
        dialog.selectFile(WithExtension(QFileInfo(selected.front()).fileName(), format, formats));
      }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
      return;
    }
    const QString path = dialog.selectedFiles().front();
    chosen = static_cast<std::size_t>(
        std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
    format_ = formats[chosen];
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const std::optional<QString> failure =
        WriteFileWhole(path, SavedBytes(result, formats[chosen], now));
    if (!failure) {
      folder.remember(path);
      return;
    }
    QMessageBox message(
        QMessageBox::Warning, tr("Save As"),
        tr("The result could not be saved as \"%1\".").arg(QDir::toNativeSeparators(path)),
        QMessageBox::Ok, &window);
    message.setObjectName(QStringLiteral("SaveFailed"));
    message.setInformativeText(WriteFailureDetail(*failure, QFileInfo::exists(path)));
    message.exec();
    // Again, where it was and under the name it had.
    in = QFileInfo(path).absolutePath();
    name = QFileInfo(path).fileName();
  }
}

}  // namespace tallimere
