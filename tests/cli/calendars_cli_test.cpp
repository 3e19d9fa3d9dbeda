// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli seen from outside: the two calendars' texts, and their input errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/cli.h"

namespace {

using tallimere::testing::ProcessResult;
using tallimere::testing::RunCli;

// The grid is compared whole, trailing blanks included. A day fills a cell three wide, so a week
// row has 21 columns. February 2000 starts on a Tuesday, which leaves two empty cells before the
// 1, and a sixth, blank week row follows although five hold all 29 days.
TEST(CalendarsCliTest, MonthCalendarByteForByte) {
  const ProcessResult result = RunCli({"--raw", "--locale", "en_GB", "month", "2/2000"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "Calendar for February 2000\r\n"
            "\r\n"
            "  S  M  T  W  T  F  S\r\n"
            "        1  2  3  4  5\r\n"
            "  6  7  8  9 10 11 12\r\n"
            " 13 14 15 16 17 18 19\r\n"
            " 20 21 22 23 24 25 26\r\n"
            " 27 28 29            \r\n"
            "                     \r\n");
}

// The 38 lines are a title, a blank line and four bands of three months. Each band has nine: month
// names, weekday letters, six week rows and a blank line, so 2 + 4 * 9 = 38.
TEST(CalendarsCliTest, YearCalendarHas38LinesAndTheFirstBand) {
  const ProcessResult result = RunCli({"--raw", "--locale", "en_GB", "year", "2000"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.err, "");
  const std::string start =
      "Calendar for 2000\r\n"
      "\r\n"
      "        January                 February                 March\r\n"
      "  S  M  T  W  T  F  S     S  M  T  W  T  F  S     S  M  T  W  T  F  S\r\n"
      "                    1           1  2  3  4  5              1  2  3  4\r\n"
      "  2  3  4  5  6  7  8     6  7  8  9 10 11 12     5  6  7  8  9 10 11\r\n"
      "  9 10 11 12 13 14 15    13 14 15 16 17 18 19    12 13 14 15 16 17 18\r\n"
      " 16 17 18 19 20 21 22    20 21 22 23 24 25 26    19 20 21 22 23 24 25\r\n"
      " 23 24 25 26 27 28 29    27 28 29                26 27 28 29 30 31   \r\n"
      " 30 31                                                               \r\n"
      "\r\n";
  // An output shorter than the expected start gives a shorter substr, so it fails the comparison
  // instead of throwing.
  EXPECT_EQ(result.out.substr(0, start.size()), start);
  std::size_t lines = 0;
  for (std::size_t at = result.out.find("\r\n"); at != std::string::npos;
       at = result.out.find("\r\n", at + 2)) {
    ++lines;
  }
  EXPECT_EQ(lines, 38U);
  // Each CR LF pair holds one line feed, so a higher count here means one stands without its CR.
  EXPECT_EQ(static_cast<std::size_t>(std::count(result.out.begin(), result.out.end(), '\n')),
            lines);  // no bare line feeds
  EXPECT_TRUE(result.out.ends_with("\r\n\r\n"));
}

TEST(CalendarsCliTest, InputErrorsGoToStandardErrorWithExitOne) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The month cases pin where the text is split: "1/2/1998" is cut at the first slash, leaving
  // "2/1998" as a year that is not numeric. "1/98" shows that a short year is taken literally, not
  // as 1998.
  const std::vector<Case> cases{
      {{"month", "1998"}, "Missing / between m and y."},
      {{"month", "/1998"}, "Month value must be numeric."},
      {{"month", "1.5/1998"}, "Month must be an integer value."},
      {{"month", "13/1998"}, "Invalid month value."},
      {{"month", "0/1998"}, "Invalid month value."},
      {{"month", "1/"}, "Year value must be numeric."},
      {{"month", "1/2/1998"}, "Year value must be numeric."},
      {{"month", "1/98"}, "Year must be greater than 1752."},
      {{"month", "1/10000"}, "Year must not exceed 9999."},
      {{"year", "abc"}, "Year value must be numeric."},
      {{"year", "1752"}, "Year must be greater than 1752."},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments{"--raw", "--locale", "en_GB"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // All cases share the same checks, so the trace, such as "month 13/1998", tells which one
    // failed.
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    // Even with --raw the message ends in a bare line feed, unlike the CR LF of the calendars.
    EXPECT_EQ(result.err, c.message + "\n");
  }
}

}  // namespace
