// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving a kept result as a file: the save dialog, offering the result's formats under the name
// that says what it holds, in the folder the last file went to and in the format chosen last.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "window/keep/saved_formats.h"

class QWidget;

namespace tallimere {

class LastFolder;

class ResultSaver {
  Q_DECLARE_TR_FUNCTIONS(ResultSaver)

 public:
  // Asks where and in which format, over the window, and writes the file. A failure is shown
  // in a message box, which says why and leaves what was there; then the dialog comes back, as
  // it was, for another place or name.
  void save(QWidget& window, const KeptResult& result, LastFolder& folder);

 private:
  std::optional<SavedFormat> format_;  // the one chosen last
};

}  // namespace tallimere
