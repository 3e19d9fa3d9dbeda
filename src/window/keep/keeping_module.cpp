// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/keeping_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFunctionPointer>
#include <QLibrary>
#include <QString>
#include <memory>

#include "qt/qt_text.h"
#include "window/keeping_module_place.h"

namespace tallimere {

std::unique_ptr<Keeping> LoadKeeping(const QString& folder, QString& reason) {
  QLibrary module(QDir(folder).filePath(QString::fromLatin1(kKeepingModuleFile)));
  // Its code runs until the program ends: the Keeping it makes, the slots of its dialogs.
  module.setLoadHints(QLibrary::PreventUnloadHint);
  if (!module.load()) {
    reason = module.errorString();  // names the file and what the dynamic loader said
    return nullptr;
  }
  const QFunctionPointer entry = module.resolve(kKeepingModuleEntry);
  if (entry == nullptr) {
    reason = QCoreApplication::translate("tallimere::KeepMenu", "%1 has no function %2.")
                 .arg(QDir::toNativeSeparators(module.fileName()),
                      QString::fromLatin1(kKeepingModuleEntry));
    return nullptr;
  }
  // QLibrary gives every function as a QFunctionPointer; the entry's own type is known.
  const auto make = reinterpret_cast<TallimereMakeKeeping>(entry);  // NOLINT
  return std::unique_ptr<Keeping>(make());
}

QString KeepingModuleFolder(const QString& program_folder) {
  return QDir::cleanPath(QDir(program_folder).filePath(ToQString(kKeepingModuleFromProgram)));
}

}  // namespace tallimere
