// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Religious Festivals: the Christian feasts of a year in date order, the movable ones
// computed from Easter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell.h"

namespace tallimere {

struct Festival {
  std::string_view name;
  DateValue date;
};

// 12 feasts on fixed dates, 14 movable feasts and Advent Sunday.
inline constexpr std::size_t kFestivalCount = 27;

struct FestivalList {
  std::int16_t year;
  // In date order. A fixed spring feast on the date of a movable feast comes after it, and St.
  // Andrew's Day before Advent Sunday on 30 November.
  std::vector<Festival> festivals;
};

FestivalList FestivalsOf(std::int16_t year);

// The heading, an empty line and one 41-character line for each feast, the lines joined by
// CR LF; no line break after the last.
std::string FestivalListText(const FestivalList& list);

// Asks for a year and gives its feasts; nothing when the run must stop (the box says why).
std::optional<FestivalList> AskReligiousFestivals(Shell& shell);

// Asks for a year and lists its feasts.
void ShowReligiousFestivals(Shell& shell);

}  // namespace tallimere
