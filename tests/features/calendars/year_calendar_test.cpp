// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Year Calendar: the first band of 2000 byte for byte, the band title lines, the font size,
// and every month of every accepted year read back and compared with std::chrono.
#include "features/calendars/year_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/calendars/grid_reading.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

using testing::CrLfLines;
using testing::HandlerRun;
using testing::SplitCrLf;

constexpr std::string_view kBandHeader =
    "  S  M  T  W  T  F  S     S  M  T  W  T  F  S     S  M  T  W  T  F  S";

TEST(YearCalendarTest, FirstBandOf2000MatchesTheWorkedExample) {
  HandlerRun run({"2000"});
  ShowYearCalendar(run.shell);
  const std::string start = CrLfLines({
      "Calendar for 2000",
      "",
      "        January                 February                 March",
      "  S  M  T  W  T  F  S     S  M  T  W  T  F  S     S  M  T  W  T  F  S",
      "                    1           1  2  3  4  5              1  2  3  4",
      "  2  3  4  5  6  7  8     6  7  8  9 10 11 12     5  6  7  8  9 10 11",
      "  9 10 11 12 13 14 15    13 14 15 16 17 18 19    12 13 14 15 16 17 18",
      " 16 17 18 19 20 21 22    20 21 22 23 24 25 26    19 20 21 22 23 24 25",
      " 23 24 25 26 27 28 29    27 28 29                26 27 28 29 30 31   ",
      " 30 31                                                               ",
      "",
  });
  EXPECT_EQ(run.shell.box.text.substr(0, start.size()), start);
  EXPECT_EQ(SplitCrLf(run.shell.box.text).size(), 39U);  // 38 lines, each ended by CR LF
  EXPECT_EQ(run.shell.box.colour, NormalColour);
  EXPECT_EQ(run.shell.box.point_size, kYearCalendarPointSize);
  EXPECT_EQ(run.prompter.Asked(), testing::AskedOnce("Input a year (yyyy)", "Year Calendar"));
}

TEST(YearCalendarTest, BandTitlesStandOverTheirMonths) {
  struct Case {
    std::size_t band;
    std::size_t blanks[3];
    const char* names[3];
  };
  const Case cases[] = {
      {0, {8, 17, 17}, {"January", "February", "March"}},
      {1, {9, 21, 20}, {"April", "May", "June"}},
      {2, {9, 19, 16}, {"July", "August", "September"}},
      {3, {8, 17, 15}, {"October", "November", "December"}},
  };
  HandlerRun run({"1996"});
  ShowYearCalendar(run.shell);
  const std::vector<std::string> lines = SplitCrLf(run.shell.box.text);
  ASSERT_EQ(lines.size(), 39U);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.band + 1);
    std::string expected;
    for (std::size_t i = 0; i < 3; ++i) {
      expected += std::string(c.blanks[i], ' ') + c.names[i];
    }
    EXPECT_EQ(lines[2 + 9 * c.band], expected);
  }
}

TEST(YearCalendarTest, CommonYearAfterLeapYearHasTwentyEightDaysInFebruary) {
  HandlerRun run({"2000", "1900"});
  ShowYearCalendar(run.shell);
  ShowYearCalendar(run.shell);
  const std::vector<std::string> lines = SplitCrLf(run.shell.box.text);
  ASSERT_EQ(lines.size(), 39U);
  // 1 February 1900 is a Thursday: the fifth week ends with the 28th on Wednesday.
  EXPECT_EQ(lines[8].substr(24, 21), " 25 26 27 28         ");
  EXPECT_EQ(lines[9].substr(24, 21), "                     ");
}

TEST(YearCalendarTest, TextEndsWithTheEmptyLineAfterTheLastBand) {
  for (const char* typed : {"1753", "2000", "9999"}) {
    SCOPED_TRACE(typed);
    HandlerRun run({typed});
    ShowYearCalendar(run.shell);
    const std::string& text = run.shell.box.text;
    ASSERT_GE(text.size(), 4U);
    EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
  }
}

// Every accepted year: the fixed lines in their places, every grid line 69 characters, and
// each month's days where std::chrono puts them, so the weekday carried from month to month
// (and from band to band) is checked 12 times a year.
TEST(YearCalendarTest, EveryYearAgreesWithChrono) {
  int failures = 0;
  for (int year = 1753; year <= 9999 && failures < 5; ++year) {
    HandlerRun run({std::to_string(year)});
    ShowYearCalendar(run.shell);
    const std::vector<std::string> lines = SplitCrLf(run.shell.box.text);
    std::string problem;
    if (lines.size() != 39 || !lines.back().empty()) {
      problem = "not 38 lines each ended by CR LF";
    } else if (lines[0] != "Calendar for " + std::to_string(year) || !lines[1].empty()) {
      problem = "title: " + lines[0];
    }
    for (std::size_t band = 0; band < 4 && problem.empty(); ++band) {
      const std::size_t top = 2 + 9 * band;
      if (lines[top + 1] != kBandHeader || !lines[top + 8].empty()) {
        problem = "band " + std::to_string(band + 1) + ": header or closing empty line";
        break;
      }
      const std::vector<std::string> weeks(lines.begin() + static_cast<std::ptrdiff_t>(top + 2),
                                           lines.begin() + static_cast<std::ptrdiff_t>(top + 8));
      for (const std::string& week : weeks) {
        if (week.size() != 69 || week.substr(21, 3) != "   " || week.substr(45, 3) != "   ") {
          problem = "band " + std::to_string(band + 1) + ": grid line \"" + week + "\"";
          break;
        }
      }
      for (std::size_t i = 0; i < 3 && problem.empty(); ++i) {
        const auto month = static_cast<unsigned>(3 * band + i + 1);
        problem = testing::CheckMonthCells(weeks, 24 * i, year, month);
      }
    }
    if (!problem.empty()) {
      ADD_FAILURE() << year << ": " << problem;
      ++failures;
    }
  }
}

// The value of every accepted year: four bands of three months in calendar order, each grid
// where std::chrono puts its days.
TEST(YearCalendarTest, EveryYearsBandsAgreeWithChrono) {
  for (int y = 1753; y <= 9999; ++y) {
    const YearCalendar calendar = YearCalendarOf(static_cast<std::int16_t>(y));
    ASSERT_EQ(calendar.year, y);
    for (std::size_t band = 0; band < calendar.bands.size(); ++band) {
      for (std::size_t i = 0; i < calendar.bands[band].size(); ++i) {
        const auto month = static_cast<unsigned>(band * 3 + i + 1);
        ASSERT_EQ(testing::CheckMonthGrid(calendar.bands[band][i], y, month), "");
      }
    }
  }
}

}  // namespace
}  // namespace tallimere
