// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/calendars/month_calendar.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/vocabulary.h"
#include "shell/numbers.h"

namespace tallimere {
namespace {

// Asks for "m/yyyy": the month before the first slash, the year after it (further slashes stay
// in the year text, which then fails the year check). Gives nothing when the run must stop: an
// empty answer, or the first failing check, whose message it shows.
std::optional<std::chrono::year_month> AskMonthOfYear(Shell& shell) {
  const std::optional<std::string> typed =
      AskAnswer(shell, "Input a month and a year (m/yyyy)", "Month Calendar");
  if (!typed) {
    return std::nullopt;
  }
  const std::size_t slash = typed->find('/');
  if (slash == std::string::npos) {
    ShowInputError(shell, InputError::kMissingSlash);
    return std::nullopt;
  }
  const std::int16_t month = ParseMonth(shell, std::string_view(*typed).substr(0, slash));
  if (month == 0) {
    return std::nullopt;
  }
  const std::int16_t year = ParseYear(shell, std::string_view(*typed).substr(slash + 1));
  if (year == 0) {
    return std::nullopt;
  }
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)};
}

}  // namespace

// The month is laid out from its year's kind, as every month of the Year Calendar is.
MonthCalendar MonthCalendarOf(std::chrono::year_month month) {
  const auto year = static_cast<std::int16_t>(static_cast<int>(month.year()));
  const auto number = static_cast<std::int16_t>(static_cast<unsigned>(month.month()));
  return MonthCalendar{number, year, LayOutMonth(KindOf(year), number)};
}

std::string MonthCalendarText(const MonthCalendar& calendar) {
  std::string text;
  text.reserve(32 + (kWeeksShown + 1) * (kWeekWidth + kCrLf.size()));
  text += "Calendar for ";
  text += MonthName[static_cast<std::size_t>(calendar.month)];
  text += ' ';
  text += std::to_string(calendar.year);
  text += kCrLf;
  text += kCrLf;
  text += kWeekHeader;
  text += kCrLf;
  for (const WeekRow& week : calendar.grid) {
    AppendWeek(week, text);
    text += kCrLf;
  }
  return text;
}

std::optional<MonthCalendar> AskMonthCalendar(Shell& shell) {
  const std::optional<std::chrono::year_month> month = AskMonthOfYear(shell);
  if (!month) {
    return std::nullopt;
  }
  return MonthCalendarOf(*month);
}

void ShowMonthCalendar(Shell& shell) {
  RunAndShow(shell, kNormalPointSize, AskMonthCalendar, MonthCalendarText);
}

}  // namespace tallimere
