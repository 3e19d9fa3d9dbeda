// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the window offers to keep the next file: the folder the last saved file or printed PDF
// went to, at first the documents folder.
#pragma once

#include <QString>

namespace tallimere {

class LastFolder {
 public:
  // The folder of the last file, or the documents folder (the home folder where there is
  // none) before the first.
  [[nodiscard]] QString path() const;

  // The file's folder becomes the one offered next.
  void remember(const QString& file_path);

 private:
  QString path_;
};

}  // namespace tallimere
