// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Month Calendar: the worked example byte for byte, the order of the input checks, and every
// month of every accepted year read back and compared with std::chrono.
#include "features/calendars/month_calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "features/calendars/grid_reading.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::CrLfLines;
using testing::HandlerRun;
using testing::SplitCrLf;

const std::string kFebruary2000 = CrLfLines({
    "Calendar for February 2000",
    "",
    "  S  M  T  W  T  F  S",
    "        1  2  3  4  5",
    "  6  7  8  9 10 11 12",
    " 13 14 15 16 17 18 19",
    " 20 21 22 23 24 25 26",
    " 27 28 29            ",
    "                     ",
});

TEST(MonthCalendarTest, February2000MatchesTheWorkedExample) {
  HandlerRun run({"2/2000"});
  ShowMonthCalendar(run.shell);
  EXPECT_EQ(run.shell.box, testing::ResultBox(kFebruary2000));
  EXPECT_EQ(run.prompter.Asked(),
            testing::AskedOnce("Input a month and a year (m/yyyy)", "Month Calendar"));
}

TEST(MonthCalendarTest, NumericFormsOfMonthAndYearAreAccepted) {
  for (const char* typed :
       {"02/2000", "2.0/2000", "+2/2000", " 2 / 2000 ", "2e0/2e3", "2./2000.", "2/2000.0"}) {
    SCOPED_TRACE(typed);
    HandlerRun run({typed});
    ShowMonthCalendar(run.shell);
    EXPECT_EQ(run.shell.box.text, kFebruary2000);
  }
}

TEST(MonthCalendarTest, FirstFailingCheckDecidesTheMessage) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      // One row per check, in the order the checks run.
      {"1998", "Missing / between m and y."},
      {"/1998", "Month value must be numeric."},
      {"1.5/1998", "Month must be an integer value."},
      {"13/1998", "Invalid month value."},
      {"0/1998", "Invalid month value."},
      {"1/", "Year value must be numeric."},
      {"1/2/1998", "Year value must be numeric."},  // the year text is "2/1998"
      {"1/1998.5", "Year must be an integer value."},
      {"1/98", "Year must be greater than 1752."},
      {"1/1752", "Year must be greater than 1752."},
      {"1/10000", "Year must not exceed 9999."},
      // An earlier check wins over every later one.
      {"x", "Missing / between m and y."},
      {" ", "Missing / between m and y."},
      {"x/98", "Month value must be numeric."},
      {" /1998", "Month value must be numeric."},
      {"1.5/x", "Month must be an integer value."},
      {"13/98", "Invalid month value."},
      {"-1/1998", "Invalid month value."},
      {"1e400/1998", "Invalid month value."},
      {"12/x", "Year value must be numeric."},
      {"12/ ", "Year value must be numeric."},
      {"12/1995.5", "Year must be an integer value."},
      // A month is whole on its digits, as a year is, not once rounded to a double.
      {"1.00000000000000001/2000", "Month must be an integer value."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HandlerRun run({c.typed});
    ShowMonthCalendar(run.shell);
    EXPECT_EQ(run.shell.box.text, c.message);
    EXPECT_EQ(run.shell.box.colour, ErrorColour);
    EXPECT_EQ(run.shell.box.point_size, kNormalPointSize);
    EXPECT_EQ(run.prompter.Asked().size(), 1U);
  }
}

TEST(MonthCalendarTest, WeekLinesAtTheEdgesOfTheGrid) {
  struct Case {
    const char* typed;
    std::size_t line;  // 0 is the title
    const char* expected;
  };
  const Case cases[] = {
      {"2/1998", 3, "  1  2  3  4  5  6  7"},  // a Sunday start fills exactly four rows
      {"2/1998", 6, " 22 23 24 25 26 27 28"},
      {"2/1998", 7, "                     "},
      {"2/1998", 8, "                     "},
      {"5/1998", 3, "                 1  2"},  // 31 days from a Friday reach the sixth row
      {"5/1998", 8, " 31                  "},
      {"1/2000", 3, "                    1"},  // a Saturday start: six blank cells first
      {"1/2000", 8, " 30 31               "},
      {"2/1900", 7, " 25 26 27 28         "},  // 1900 is no leap year: 28 days
      {"2/1900", 8, "                     "},
      {"1/1753", 3, "     1  2  3  4  5  6"},
      {"12/9999", 3, "           1  2  3  4"},
      {"12/9999", 7, " 26 27 28 29 30 31   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HandlerRun run({c.typed});
    ShowMonthCalendar(run.shell);
    const std::vector<std::string> lines = SplitCrLf(run.shell.box.text);
    ASSERT_GT(lines.size(), c.line);
    EXPECT_EQ(lines[c.line], c.expected) << "line " << c.line;
  }
}

TEST(MonthCalendarTest, LeapFebruaryDoesNotCarryIntoTheNextRun) {
  HandlerRun run({"2/2000", "2/1900", "2/1996", "2/1999"});
  // The fifth week line of each run.
  const char* const last_full_rows[] = {" 27 28 29            ", " 25 26 27 28         ",
                                        " 25 26 27 28 29      ", " 28                  "};
  for (std::size_t i = 0; i < 4; ++i) {
    ShowMonthCalendar(run.shell);
    const std::vector<std::string> lines = SplitCrLf(run.shell.box.text);
    ASSERT_EQ(lines.size(), 10U);
    EXPECT_EQ(lines[7], last_full_rows[i]) << "run " << i + 1;
  }
}

// Every month of every accepted year: title, header, six 21-character week lines, and each
// day where std::chrono puts it.
TEST(MonthCalendarTest, EveryMonthAgreesWithChrono) {
  int failures = 0;
  for (int year = 1753; year <= 9999 && failures < 5; ++year) {
    for (unsigned month = 1; month <= 12; ++month) {
      const std::string typed = std::to_string(month) + "/" + std::to_string(year);
      HandlerRun run({typed});
      ShowMonthCalendar(run.shell);
      const std::vector<std::string> lines = SplitCrLf(run.shell.box.text);
      std::string problem;
      if (lines.size() != 10 || !lines.back().empty()) {
        problem = "not nine lines each ended by CR LF";
      } else if (lines[0] != "Calendar for " + std::string(testing::kMonthNames[month]) + " " +
                                 std::to_string(year) ||
                 !lines[1].empty() || lines[2] != testing::kHeader) {
        problem = "title or header: " + lines[0];
      } else {
        const std::vector<std::string> weeks(lines.begin() + 3, lines.begin() + 9);
        for (const std::string& week : weeks) {
          if (week.size() != 21) {
            problem = "a week line of " + std::to_string(week.size()) + " characters";
          }
        }
        if (problem.empty()) {
          problem = testing::CheckMonthCells(weeks, 0, year, month);
        }
      }
      if (!problem.empty()) {
        ADD_FAILURE() << typed << ": " << problem;
        ++failures;
      }
    }
  }
}

// The value of every month of every accepted year: its month, year and grid.
TEST(MonthCalendarTest, EveryMonthsGridAgreesWithChrono) {
  for (int y = 1753; y <= 9999; ++y) {
    for (unsigned month = 1; month <= 12; ++month) {
      const MonthCalendar calendar = MonthCalendarOf(chr::year{y} / chr::month{month});
      ASSERT_EQ(static_cast<unsigned>(calendar.month), month);
      ASSERT_EQ(calendar.year, y);
      ASSERT_EQ(testing::CheckMonthGrid(calendar.grid, y, month), "");
    }
  }
}

}  // namespace
}  // namespace tallimere
