// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Saving a kept result as a file: the save dialog, offering the result's formats under the name
// that says what it holds, in the folder the last file went to.
#pragma once

#include <QCoreApplication>
#include <QString>

#include "window/keep/saved_formats.h"

class QWidget;

namespace tallimere {

class ResultSaver {
  Q_DECLARE_TR_FUNCTIONS(ResultSaver)

 public:
  // Asks where and in which format, over the window, and writes the file; a failure is shown in
  // a message box and leaves what was there.
  void save(QWidget& window, const KeptResult& result);

 private:
  QString folder_;  // where the last file was saved
};

}  // namespace tallimere
