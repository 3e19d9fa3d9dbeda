// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/queries/day_of_week.h"

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "calendar/arithmetic.h"
#include "calendar/vocabulary.h"
#include "features/queries/day_notes.h"
#include "shell/text_columns.h"

namespace tallimere {

DayOfWeekFacts DayOfWeekFactsOf(TypedDate date) {
  const DateFields fields = FieldsOf(date.date);
  const TraditionalDay traditional =
      TraditionalDayOf(std::chrono::month{static_cast<unsigned>(fields.month)} /
                       std::chrono::day{static_cast<unsigned>(fields.day)});
  return DayOfWeekFacts{std::move(date.typed),
                        date.date,
                        fields.weekday,
                        fields.day_of_year,
                        DayNumber(fields.day, fields.month, fields.year),
                        traditional.note,
                        traditional.name,
                        fields.day == 13 && fields.weekday == kFriday};
}

std::string DayOfWeekText(const DayOfWeekFacts& facts) {
  std::string text;
  AppendDayOfWeekText(facts, text);
  return text;
}

void AppendDayOfWeekText(const DayOfWeekFacts& facts, std::string& text) {
  text.reserve(text.size() + facts.typed.size() + 160);
  AppendLine(text, {facts.typed, " is a ", WeekdayName(facts.weekday), "."});
  AppendLine(text, {"It is day ", DecimalText(facts.day_of_year).View(), " of the year."});
  AppendLine(
      text, {"Its Julian Date at noon on that day is ", DecimalText(facts.julian_day).View(), "."});
  AppendNoteLine(facts.note, text);
  if (facts.friday_13th) {
    AppendLine(text, {"Unlucky Friday the Thirteenth?"});
  }
}

std::optional<DayOfWeekFacts> AskDayOfWeek(Shell& shell) {
  std::optional<TypedDate> date =
      AskDate(shell, "Input a date in your national short date format (e.g. d/m/y in the UK)",
              "Day of the Week");
  if (!date) {
    return std::nullopt;
  }
  return DayOfWeekFactsOf(std::move(*date));
}

void ShowDayOfWeek(Shell& shell) {
  RunAndShow(shell, kNormalPointSize, AskDayOfWeek, AppendDayOfWeekText);
}

}  // namespace tallimere
