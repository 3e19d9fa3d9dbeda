// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/yearfacts/calendar_facts.h"

#include <array>
#include <string_view>

#include "calendar/vocabulary.h"
#include "shell/text_columns.h"

namespace tallimere {
namespace {

// The Dominical letter marks the Sundays when the days of the year are lettered A to G from
// 1 January on: 1 January a Sunday gives A, a Monday G, ..., a Saturday B. A leap year has a
// second letter, one back (A wraps round to G), for the Sundays after the leap day.
std::string DominicalLetters(YearKind kind) {
  const int w = kind.first_weekday == kSunday ? 8 : kind.first_weekday;  // [2, 8]
  const char first = static_cast<char>('A' + (9 - w) - 1);               // the (9 - w)-th letter
  std::string letters(1, first);
  if (kind.leap_year) {
    letters += first == 'A' ? 'G' : static_cast<char>(first - 1);
  }
  return letters;
}

// A cycle line: the label is 17 characters, ending in "=", and the value stands right-aligned
// in five characters after it.
void AppendCycleLine(std::string& report, std::string_view label, int value) {
  constexpr std::size_t kValueWidth = 5;
  report += label;
  AppendRightAligned(report, value, kValueWidth);
  report += kCrLf;
}

}  // namespace

CalendarFacts CalendarFactsOf(std::int16_t year) {
  // 1 January's weekday comes with the year's kind, 25 December's from its date.
  const YearKind kind = KindOf(year);
  // A year's number in a cycle of `length` years, counted from 1: the cycle begins `offset`
  // years before 1 BC (year 0), so 1 BC has Golden Number 1 and 4713 BC begins the Julian
  // Period.
  const auto cycle = [year](int offset, int length) {
    return static_cast<std::int16_t>((year + offset) % length + 1);
  };
  return CalendarFacts{
      .year = year,
      .leap_year = kind.leap_year,
      .first_weekday = kind.first_weekday,
      .christmas_weekday = WeekdayOf(MakeDate(year, kDecember, 25)),
      .dominical_letters = DominicalLetters(kind),
      .julian_period = cycle(4712, 7980),
      .golden_number = cycle(0, 19),
      .solar_cycle = cycle(8, 28),
      .roman_indiction = cycle(2, 15),
      .holidays = year >= HolidayTableYear ? HolidayRowsOf(year) : std::vector<HolidayRow>{},
  };
}

std::string CalendarFactsText(const CalendarFacts& facts) {
  const std::string_view letters = facts.dominical_letters;
  std::string report;
  report.reserve(2600);
  AppendLine(report, {"The year ", std::to_string(facts.year),
                      facts.leap_year ? " is a leap year." : " is not a leap year."});
  AppendLine(report, {"The first day of the year is a ", WeekdayName(facts.first_weekday), "."});
  AppendLine(report, {"Christmas Day occurs on a ", WeekdayName(facts.christmas_weekday), "."});
  if (letters.size() == 1) {
    AppendLine(report, {"Dominical Letter is ", letters, "."});
  } else {
    AppendLine(report,
               {"Dominical Letters are ", letters.substr(0, 1), " and ", letters.substr(1), "."});
  }
  AppendLine(report, {});
  AppendCycleLine(report, "Julian Period   =", facts.julian_period);
  AppendCycleLine(report, "Golden Number   =", facts.golden_number);
  AppendCycleLine(report, "Solar Cycle     =", facts.solar_cycle);
  AppendCycleLine(report, "Roman Indiction =", facts.roman_indiction);
  if (!facts.holidays.empty()) {
    AppendHolidayTable(facts.holidays, report);
  }
  return report;
}

std::optional<CalendarFacts> AskCalendarFacts(Shell& shell) {
  return AskYearValue(shell, "Calendar Facts", CalendarFactsOf);
}

void ShowCalendarFacts(Shell& shell) {
  RunAndShow(shell, kNormalPointSize, AskCalendarFacts, CalendarFactsText);
}

}  // namespace tallimere
