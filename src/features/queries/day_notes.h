// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Traditional days of the (mostly British) year, each with a one-line note.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace tallimere {

// The note of the day of the month (std::chrono::December / 25), or the empty text when that
// day has none. The year never matters; day 0 or month 0 has no note.
std::string_view DayNote(std::chrono::month_day day);

// The name of the day the note is about ("Christmas Day" for 25 December), or the empty text
// when that day has no note.
std::string_view TraditionalDayName(std::chrono::month_day day);

// Both at once, for a caller that wants the note and the name of its day.
struct TraditionalDay {
  std::string_view note;  // DayNote
  std::string_view name;  // TraditionalDayName
};
TraditionalDay TraditionalDayOf(std::chrono::month_day day);

// Appends the note of the day and month, followed by CR LF, when that day has one; otherwise
// leaves the text as it is (no empty line is added). It takes the day before the month, as
// Day of the Week has called it from the first, the fields read off a typed date in that order.
void AppendDayNote(std::int16_t day, std::int16_t month, std::string& text);

// The same for a note already looked up (DayNote): a value that holds its note renders it with
// this, so the text shows what the value holds.
void AppendNoteLine(std::string_view note, std::string& text);

}  // namespace tallimere
