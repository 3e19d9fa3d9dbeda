// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Day of the Week: the weekday, day of the year and Julian day number of a date, with the
// traditional-day note and the Friday-the-13th remark where they apply.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/shell.h"

namespace tallimere {

// Everything the result says about the date.
struct DayOfWeekFacts {
  std::string typed;  // the date as typed: the first line echoes it
  DateValue date;
  std::int16_t weekday;      // 1 = Sunday to 7 = Saturday
  std::int16_t day_of_year;  // [1, 366]
  std::int32_t julian_day;   // the Julian Date at noon (DayNumber)
  // The traditional-day note (DayNote), the text's fourth line, empty when the day has none,
  // and the name of the note's day (TraditionalDayName), the JSON's.
  std::string_view note;
  std::string_view traditional_day;
  bool friday_13th;
};

DayOfWeekFacts DayOfWeekFactsOf(TypedDate date);

// Three lines, the note's line and the Friday-the-13th remark where they apply, each ended by
// CR LF.
std::string DayOfWeekText(const DayOfWeekFacts& facts);

// The same appended to `text`.
void AppendDayOfWeekText(const DayOfWeekFacts& facts, std::string& text);

// Asks for a date and gives its facts; nothing when the run must stop (the box says why).
std::optional<DayOfWeekFacts> AskDayOfWeek(Shell& shell);

// Asks for a date and shows its facts.
void ShowDayOfWeek(Shell& shell);

}  // namespace tallimere
