#include "yearfacts/calendar_facts.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/arithmetic.h"
#include "shell/numbers.h"
#include "shell/shell.h"
#include "shell/text_columns.h"
#include "yearfacts/holiday_table.h"

namespace tallimere {
namespace {

void AppendDayName(std::string& report, std::int16_t weekday) {
  report += DayName[static_cast<std::size_t>(weekday)];
}

// The Dominical letter marks the Sundays when the days of the year are lettered A to G from
// 1 January on: 1 January a Sunday gives A, a Monday G, ..., a Saturday B. A leap year has a
// second letter, one back (A wraps round to G), for the Sundays after the leap day.
void AppendDominicalLine(std::string& report, std::int16_t year, std::int16_t first_weekday) {
  const int w = first_weekday == kSunday ? 8 : first_weekday;  // [2, 8]
  const char first = static_cast<char>('A' + (9 - w) - 1);     // the (9 - w)-th letter
  report += "Dominical ";
  if (!IsLeapYear(year)) {
    report += "Letter is ";
    report += first;
  } else {
    const char second = first == 'A' ? 'G' : static_cast<char>(first - 1);
    report += "Letters are ";
    report += first;
    report += " and ";
    report += second;
  }
  report += '.';
}

// The year's place in four chronological cycles; the label is 17 characters, ending in "=",
// and the value stands right-aligned in five characters after it.
void AppendCycleLines(std::string& report, std::int16_t year) {
  struct Cycle {
    std::string_view label;
    int value;
  };
  const std::array<Cycle, 4> cycles{{
      {"Julian Period   =", (year + 4712) % 7980 + 1},
      {"Golden Number   =", year % 19 + 1},
      {"Solar Cycle     =", (year + 8) % 28 + 1},
      {"Roman Indiction =", (year + 2) % 15 + 1},
  }};
  constexpr std::size_t kValueWidth = 5;
  for (const Cycle& cycle : cycles) {
    report += kCrLf;
    report += cycle.label;
    AppendRightAligned(report, cycle.value, kValueWidth);
  }
}

// Lines 1 to 9 of the report, joined by CR LF, and one CR LF after the last.
std::string FactsReport(std::int16_t year) {
  // The Gregorian weekdays of 1 January and 25 December, the same as reading the English
  // date texts "Jan 1, yyyy" and "Dec 25, yyyy" would give.
  const std::int16_t first_weekday = WeekdayOf(MakeDate(year, 1, 1));
  const std::int16_t christmas_weekday = WeekdayOf(MakeDate(year, 12, 25));

  std::string report;
  report.reserve(2600);
  report += "The year ";
  report += std::to_string(year);
  report += " is";
  if (!IsLeapYear(year)) {
    report += " not";
  }
  report += " a leap year.";
  report += kCrLf;
  report += "The first day of the year is a ";
  AppendDayName(report, first_weekday);
  report += '.';
  report += kCrLf;
  report += "Christmas Day occurs on a ";
  AppendDayName(report, christmas_weekday);
  report += '.';
  report += kCrLf;
  AppendDominicalLine(report, year, first_weekday);
  report += kCrLf;
  AppendCycleLines(report, year);
  report += kCrLf;
  return report;
}

}  // namespace

void ShowCalendarFacts(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [&shell] {
    const std::string typed = AskText(shell, "Input a year (yyyy)", "Calendar Facts");
    if (typed.empty()) {
      return;
    }
    const std::int16_t year = ParseYear(shell, typed);
    if (year == 0) {
      return;
    }
    std::string report = FactsReport(year);
    if (year >= HolidayTableYear) {
      AppendHolidayTable(year, report);
    }
    ShowResult(shell, std::move(report));
  });
}

}  // namespace tallimere
