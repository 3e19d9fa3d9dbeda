// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Calendar Facts: the 1989 and 1990 reports byte for byte, the facts of the years the report
// is known for, and every accepted year checked against the date services and std::chrono.
#include "features/yearfacts/calendar_facts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "calendar/date_services.h"
#include "calendar/vocabulary.h"
#include "support/expected_output.h"
#include "support/reference_dates.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::CrLfLines;
using testing::HandlerRun;
using testing::SplitCrLf;

// Feeds a typed year to the Calendar Facts handler through HandlerRun and compares the text left
// in the shell's box with literals, stored text or independently computed values. The tests index
// the lines SplitCrLf returns: 0 to 3 hold the sentences, 4 is empty, 5 to 8 hold the cycles, and
// 9 is empty, with the holiday table after it from 1990 on. One sweep over 1753 to 9999 goes
// through the handler; the other calls CalendarFactsOf and CalendarFactsText directly. Both take
// their letters from DominicalLetterFrom and read cycle lines with CycleValue, so a layout change
// affects both.
std::string FactsText(const std::string& typed) {
  HandlerRun run({typed});
  ShowCalendarFacts(run.shell);
  return run.shell.box.text;
}

// Compares the whole box rather than only its text, and checks that the handler asked once, with
// this prompt and caption.
TEST(CalendarFactsTest, Report1989MatchesTheWorkedExample) {
  HandlerRun run({"1989"});
  ShowCalendarFacts(run.shell);
  EXPECT_EQ(run.shell.box, testing::ResultBox(testing::ExpectedOutput("texts/facts-1989.txt")));
  EXPECT_EQ(run.prompter.Asked(), testing::AskedOnce("Input a year (yyyy)", "Calendar Facts"));
}

TEST(CalendarFactsTest, Report1990EndsWithTheHolidayTable) {
  const std::string expected = CrLfLines({
                                   "The year 1990 is not a leap year.",
                                   "The first day of the year is a Monday.",
                                   "Christmas Day occurs on a Tuesday.",
                                   "Dominical Letter is G.",
                                   "",
                                   "Julian Period   = 6703",
                                   "Golden Number   =   15",
                                   "Solar Cycle     =   11",
                                   "Roman Indiction =   13",
                               }) +
                               "\r\n" + testing::ExpectedOutput("texts/holiday-table-1990.txt");
  EXPECT_EQ(FactsText("1990"), expected);
}

TEST(CalendarFactsTest, LeapWeekdayAndDominicalLines) {
  struct Case {
    int year;
    const char* leap;
    const char* first_day;
    const char* christmas;
    const char* dominical;
  };
  // The years cover both century rules (1900 common, 2000 leap) and both ends of the accepted
  // range. Christmas falls 358 days after 1 January in a common year, so one weekday later (1900:
  // Monday, Tuesday), and 359 days after it in a leap year, so two later (1992: Wednesday,
  // Friday). In 2012 the second letter wraps from A back to G.
  const Case cases[] = {
      {1900, "The year 1900 is not a leap year.", "Monday", "Tuesday", "Dominical Letter is G."},
      {1992, "The year 1992 is a leap year.", "Wednesday", "Friday",
       "Dominical Letters are E and D."},
      {2000, "The year 2000 is a leap year.", "Saturday", "Monday",
       "Dominical Letters are B and A."},
      {2012, "The year 2012 is a leap year.", "Sunday", "Tuesday",
       "Dominical Letters are A and G."},
      {1753, "The year 1753 is not a leap year.", "Monday", "Tuesday", "Dominical Letter is G."},
      {9999, "The year 9999 is not a leap year.", "Friday", "Saturday", "Dominical Letter is C."},
      {9996, "The year 9996 is a leap year.", "Monday", "Wednesday",
       "Dominical Letters are G and F."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::vector<std::string> lines = SplitCrLf(FactsText(std::to_string(c.year)));
    ASSERT_GE(lines.size(), 10U);
    EXPECT_EQ(lines[0], c.leap);
    EXPECT_EQ(lines[1], std::string("The first day of the year is a ") + c.first_day + ".");
    EXPECT_EQ(lines[2], std::string("Christmas Day occurs on a ") + c.christmas + ".");
    EXPECT_EQ(lines[3], c.dominical);
    EXPECT_EQ(lines[4], "");
  }
}

TEST(CalendarFactsTest, CycleLinesOfKnownYears) {
  struct Case {
    int year;
    std::size_t line;  // 5 to 8
    const char* text;
  };
  // The Julian Period here is year + 4713, less 7980 once it passes that: 1753 gives 6466, 3267
  // gives 7980, and 3268 starts again at 1. As 7980 = 19 * 28 * 15, the other three cycles restart
  // in 3268 as well.
  const Case cases[] = {
      {1753, 5, "Julian Period   = 6466"}, {1753, 6, "Golden Number   =    6"},
      {1753, 7, "Solar Cycle     =   26"}, {1753, 8, "Roman Indiction =    1"},
      {3267, 5, "Julian Period   = 7980"}, {3268, 5, "Julian Period   =    1"},
      {3268, 6, "Golden Number   =    1"}, {3268, 7, "Solar Cycle     =    1"},
      {3268, 8, "Roman Indiction =    1"}, {9999, 5, "Julian Period   = 6732"},
      {1990, 6, "Golden Number   =   15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::vector<std::string> lines = SplitCrLf(FactsText(std::to_string(c.year)));
    ASSERT_GE(lines.size(), 10U);
    EXPECT_EQ(lines[c.line], c.text);
  }
}

// The value of a cycle line "Label = value", or -1 when the line has not the layout: the
// 17-character label, then the value right-aligned in five characters.
int CycleValue(const std::string& line, std::string_view label) {
  // The blank required at index 17 leaves at most four digits for the value, which is enough for
  // the largest, 7980.
  if (line.size() != 22 || !line.starts_with(label) || line[17] != ' ') {
    return -1;
  }
  const std::string field = line.substr(17);
  const std::size_t digits = field.find_first_not_of(' ');
  // Rejects a field that is all blanks, and one with a blank after its first digit, so the value
  // must end in the last column. For "   15" the digits start at index 3 and the result is 15.
  if (digits == std::string::npos || field.substr(digits).find(' ') != std::string::npos) {
    return -1;
  }
  return std::stoi(field.substr(digits));
}

// The Dominical letter of the Sundays from the given date on, the days of the year being
// lettered A to G from 1 January, with no letter for 29 February.
char DominicalLetterFrom(chr::year_month_day from) {
  // Subtracting chrono weekdays gives 0 to 6 days, so a start date that is itself a Sunday is
  // kept. For 1 January 1990, a Monday, the difference is 6 and the Sunday is 7 January, day 6
  // from 0, hence G.
  const chr::sys_days first_sunday =
      chr::sys_days{from} + (chr::Sunday - chr::weekday{chr::sys_days{from}});
  const chr::year_month_day sunday{first_sunday};
  auto day_of_year = (first_sunday - chr::sys_days{sunday.year() / 1 / 1}).count();  // from 0
  // 29 February has no letter, so later days of a leap year count one less. From 1 March 2012 the
  // first Sunday is 4 March, day 63; as 62 it gives G, while 63 would repeat the A of January.
  if (sunday.year().is_leap() && sunday.month() > chr::February) {
    --day_of_year;
  }
  return static_cast<char>('A' + day_of_year % 7);
}

// Every accepted year: the weekdays are those the date services read from the English date
// texts; the letters follow the Sundays; the cycle lines have their layout, all four move on
// by one a year, and the Julian Period holds the other three (it is their combined cycle).
TEST(CalendarFactsTest, EveryYearAgreesWithTheDateServicesAndTheCycles) {
  const DateSettings settings = testing::UkSettings();
  const std::string_view labels[] = {
      "Julian Period   =", "Golden Number   =", "Solar Cycle     =", "Roman Indiction ="};
  const int lengths[] = {7980, 19, 28, 15};
  int previous[4] = {};
  int failures = 0;
  for (int year = 1753; year <= 9999 && failures < 5; ++year) {
    const std::string digits = std::to_string(year);
    const std::string text = FactsText(digits);
    const std::vector<std::string> lines = SplitCrLf(text);
    // Stays empty while the year passes. The first mismatch fills it and skips the later checks,
    // so lines is not indexed after a failed size check.
    std::string problem;
    if (lines.size() < 10 || (year < 1990 && (lines.size() != 10 || !lines[9].empty()))) {
      problem = "nine lines, each ended by CR LF, and the table only from 1990";
    } else if (year >= 1990 &&
               (lines.size() < 11 || !lines[9].empty() || !lines[10].starts_with("Country "))) {
      problem = "no holiday table after the empty line";
    }
    if (problem.empty()) {
      const bool leap = chr::year{year}.is_leap();
      const auto first =
          static_cast<std::size_t>(WeekdayOf(ReadDate("Jan 1, " + digits, settings)));
      const auto christmas =
          static_cast<std::size_t>(WeekdayOf(ReadDate("Dec 25, " + digits, settings)));
      // A leap year needs two letters, one for the Sundays from 1 January and one for those from 1
      // March.
      const char letter = DominicalLetterFrom(chr::year{year} / 1 / 1);
      const char after_leap_day = DominicalLetterFrom(chr::year{year} / 3 / 1);
      const std::string dominical =
          leap ? std::string("Dominical Letters are ") + letter + " and " + after_leap_day + "."
               : std::string("Dominical Letter is ") + letter + ".";
      if (lines[0] != "The year " + digits + (leap ? " is" : " is not") + " a leap year.") {
        problem = lines[0];
      } else if (lines[1] !=
                 "The first day of the year is a " + std::string(DayName[first]) + ".") {
        problem = lines[1];
      } else if (lines[2] != "Christmas Day occurs on a " + std::string(DayName[christmas]) + ".") {
        problem = lines[2];
      } else if (lines[3] != dominical || !lines[4].empty()) {
        problem = lines[3];
      }
    }
    int values[4] = {};
    // The Julian Period comes first, so values[0] is set before the other cycles are compared with
    // it.
    for (std::size_t i = 0; i < 4 && problem.empty(); ++i) {
      values[i] = CycleValue(lines[5 + i], labels[i]);
      if (values[i] < 1 || values[i] > lengths[i]) {
        problem = "layout or range: " + lines[5 + i];
      } else if (year > 1753 && values[i] != previous[i] % lengths[i] + 1) {
        problem = "does not follow " + std::to_string(previous[i]) + ": " + lines[5 + i];
      } else if (i > 0 && (values[0] - 1) % lengths[i] != values[i] - 1) {
        problem = lines[5] + " disagrees with " + lines[5 + i];
      }
      previous[i] = values[i];
    }
    if (!problem.empty()) {
      // Not fatal, so the sweep goes on to the next year until five years have failed.
      ADD_FAILURE() << year << ": " << problem;
      ++failures;
    }
  }
}

// The value of every accepted year: the facts std::chrono gives, the letters of its Sundays, the
// cycles its text shows, and the holiday rows from 1990 on only.
TEST(CalendarFactsTest, EveryYearsValueHoldsWhatItsTextShows) {
  // c_encoding counts from Sunday as 0, while the weekday fields count from Sunday as 1, so a
  // Monday becomes 2.
  const auto weekday_of = [](chr::year_month_day date) {
    return static_cast<std::int16_t>(chr::weekday{chr::sys_days{date}}.c_encoding() + 1);
  };
  for (int y = 1753; y <= 9999; ++y) {
    SCOPED_TRACE(y);
    const auto year = static_cast<std::int16_t>(y);
    const CalendarFacts facts = CalendarFactsOf(year);
    const bool leap = chr::year{y}.is_leap();
    std::string letters(1, DominicalLetterFrom(chr::year{y} / 1 / 1));
    if (leap) {
      letters += DominicalLetterFrom(chr::year{y} / 3 / 1);
    }
    // The text is made from the same value, so the cycle comparisons below tie each number to the
    // line that shows it.
    const std::vector<std::string> lines = SplitCrLf(CalendarFactsText(facts));
    ASSERT_GE(lines.size(), 10U);
    // These assertions are fatal: the first mismatch ends the sweep, and the trace names its year.
    ASSERT_EQ(facts.year, year);
    ASSERT_EQ(facts.leap_year, leap);
    ASSERT_EQ(facts.first_weekday, weekday_of(chr::year{y} / 1 / 1));
    ASSERT_EQ(facts.christmas_weekday, weekday_of(chr::year{y} / 12 / 25));
    ASSERT_EQ(facts.dominical_letters, letters);
    ASSERT_EQ(facts.julian_period, CycleValue(lines[5], "Julian Period   ="));
    ASSERT_EQ(facts.golden_number, CycleValue(lines[6], "Golden Number   ="));
    ASSERT_EQ(facts.solar_cycle, CycleValue(lines[7], "Solar Cycle     ="));
    ASSERT_EQ(facts.roman_indiction, CycleValue(lines[8], "Roman Indiction ="));
    // The rows must be absent before 1990; from then on only their number is compared here.
    ASSERT_EQ(facts.holidays.size(), y < 1990 ? 0U : HolidayRowsOf(year).size());
  }
}

}  // namespace
}  // namespace tallimere
