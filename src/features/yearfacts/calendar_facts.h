// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Calendar Facts: leap year, the weekdays of 1 January and Christmas Day, the Dominical
// letters and four chronological cycles of a year, and from 1990 on the national holidays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/yearfacts/holiday_table.h"
#include "shell/shell.h"

namespace tallimere {

// The first year whose report ends with the national holiday table.
inline constexpr std::int16_t HolidayTableYear = 1990;

struct CalendarFacts {
  std::int16_t year;
  bool leap_year;
  std::int16_t first_weekday;      // of 1 January, 1 = Sunday to 7 = Saturday
  std::int16_t christmas_weekday;  // of 25 December
  // The Dominical letter, and in a leap year the second one for the Sundays after the leap day:
  // "A", or "GF".
  std::string dominical_letters;
  std::int16_t julian_period;        // [1, 7980]
  std::int16_t golden_number;        // [1, 19]
  std::int16_t solar_cycle;          // [1, 28]
  std::int16_t roman_indiction;      // [1, 15]
  std::vector<HolidayRow> holidays;  // from HolidayTableYear on; none before
};

CalendarFacts CalendarFactsOf(std::int16_t year);

// Nine lines joined by CR LF and one CR LF after the last, then the holiday table when there is
// one.
std::string CalendarFactsText(const CalendarFacts& facts);

// Asks for a year and gives its facts; nothing when the run must stop (the box says why).
std::optional<CalendarFacts> AskCalendarFacts(Shell& shell);

// Asks for a year and shows its facts.
void ShowCalendarFacts(Shell& shell);

}  // namespace tallimere
