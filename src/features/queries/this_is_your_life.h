// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// This is Your Life: a short personal report on a date of birth.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/shell.h"

namespace tallimere {

// Everything the report says about a birth date, on the given day.
struct LifeFacts {
  std::string typed;  // the birth date as typed: the report's first line
  DateValue birth;
  DateValue today;
  std::int16_t birth_weekday;  // 1 = Sunday to 7 = Saturday
  std::int32_t days_lived;     // from the birth date to today
  // The first multiple of 10000 days not below the days lived (never less than 10000), and the
  // day it is reached: today when the days lived are exactly such a multiple.
  std::int32_t milestone;
  DateValue milestone_date;
  bool birthday_today;
  // The next birthday after today (29 February is kept on 1 March in a common year), with its
  // weekday; today itself when birthday_today.
  DateValue next_birthday;
  std::int16_t next_birthday_weekday;
  std::int16_t age;  // reached today when birthday_today, else at the next birthday
  // The zodiac sign, and on the last day of a sign and the first day of the next both of them.
  std::string_view sign;
  std::string_view second_sign;  // empty when there is one sign
  bool eternal_life;             // older than 125
  // The traditional-day note of the birth day (DayNote), the report's last line, empty when
  // the day has none, and the name of the note's day (TraditionalDayName), the JSON's.
  std::string_view note;
  std::string_view traditional_day;
};

// The facts of a birth date that is not after today.
LifeFacts LifeFactsOf(TypedDate birth, DateValue today);

// The report, each line ended by CR LF, then the note's line when the birth day has one. The
// milestone's date is shown in the settings' short date pattern.
std::string LifeFactsText(const LifeFacts& facts, const DateSettings& settings);

// Asks for a date of birth and gives its facts on the clock's today; nothing when the run must
// stop (the box says why; a cancelled run leaves one line break in it).
std::optional<LifeFacts> AskThisIsYourLife(Shell& shell);

// Asks for a date of birth and shows the report.
void ShowThisIsYourLife(Shell& shell);

}  // namespace tallimere
