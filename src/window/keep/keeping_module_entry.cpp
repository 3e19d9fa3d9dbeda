// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The entry of the module tallimere-keep.so: the printing and saving of tallimere_window_keep.
// Everything else the module holds stays its own (built with hidden symbols, the static
// libraries' hidden too).
#include <QString>
#include <type_traits>

#include "window/keep/keeping.h"
#include "window/keep/keeping_module.h"

extern "C" __attribute__((visibility("default"))) tallimere::Keeping* tallimere_make_keeping() {
  QString reason;
  return tallimere::LinkedKeeping(reason).release();  // the loader takes it over at once
}

// The entry the loader looks for has the type it casts to.
static_assert(std::is_same_v<decltype(&tallimere_make_keeping), TallimereMakeKeeping>);
