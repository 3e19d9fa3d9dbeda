// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text between the Qt front ends and the window-free core: the core speaks UTF-8 in
// std::string and std::string_view, Qt in QString.
#pragma once

#include <QString>
#include <string_view>

namespace tallimere {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace tallimere
