// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The short date patterns the feature-running fuzz targets pick their regional settings from.
#pragma once

#include <array>
#include <string_view>

namespace tallimere::fuzzing {

// Short date patterns of real locales, each with its own way of reading and showing dates:
// the field orders, a literal after the fields (hu_HU, bg_BG), a separator of its own between
// the second and third field (kkj_CM), two-digit years, and none at all (C).
struct ShortDate {
  std::string_view date_pattern;
  std::string_view time_pattern;
};
inline constexpr std::array<ShortDate, 8> kShortDates{{
    {"dd/MM/yyyy", "HH:mm"},    // en_GB
    {"M/d/yy", "h:mm AP"},      // en_US
    {"yyyy-MM-dd", "HH:mm"},    // sv_SE
    {"yyyy. MM. dd.", "H:mm"},  // hu_HU
    {"d.MM.yy 'г'.", "H:mm"},   // bg_BG
    {"dd/MM yyyy", "HH:mm"},    // kkj_CM
    {"dd.MM.yy", "HH:mm"},      // de_DE
    {"", ""},                   // C: no numeric short date
}};

}  // namespace tallimere::fuzzing
