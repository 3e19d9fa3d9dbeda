// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The module that holds the window program's printing and saving (window/keep/keeping.h):
// tallimere-keep.so, made from tallimere_window_keep, installed in the program's own folder
// of the library directory and found from where the program is.
#pragma once

#include <QString>
#include <memory>

#include "window/keep/keeping.h"

// The one function the module gives: a new Keeping, owned by the caller.
extern "C" {
using TallimereMakeKeeping = tallimere::Keeping* (*)();
}

namespace tallimere {

inline constexpr char kKeepingModuleFile[] = "tallimere-keep.so";
inline constexpr char kKeepingModuleEntry[] = "tallimere_make_keeping";

// Loads the module from the folder (once; it stays loaded until the program ends) and makes its
// printing and saving, or gives nothing and says why in `reason`: the module missing, or not
// one of this program's.
std::unique_ptr<Keeping> LoadKeeping(const QString& folder, QString& reason);

// The folder the program in `program_folder` finds the module in, installed or in the build
// tree: the library directory's folder tallimere, from the binary directory.
QString KeepingModuleFolder(const QString& program_folder);

}  // namespace tallimere
