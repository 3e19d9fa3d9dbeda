// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli seen from outside: the festival list and the facts reports byte for byte, and
// their input errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli.h"
#include "support/expected_output.h"

namespace {

using tallimere::testing::ExpectedOutput;
using tallimere::testing::ProcessResult;
using tallimere::testing::RunCli;

TEST(YearFactsCliTest, WorkedExamplesByteForByte) {
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const std::string facts_1990_start =
      "The year 1990 is not a leap year.\r\n"
      "The first day of the year is a Monday.\r\n"
      "Christmas Day occurs on a Tuesday.\r\n"
      "Dominical Letter is G.\r\n"
      "\r\n"
      "Julian Period   = 6703\r\n"
      "Golden Number   =   15\r\n"
      "Solar Cycle     =   11\r\n"
      "Roman Indiction =   13\r\n"
      "\r\n";
  const std::vector<Case> cases{
      {{"festivals", "1996"}, ExpectedOutput("texts/festivals-1996.txt")},
      {{"facts", "1989"}, ExpectedOutput("texts/facts-1989.txt")},
      {{"facts", "1990"}, facts_1990_start + ExpectedOutput("texts/holiday-table-1990.txt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    std::vector<std::string> arguments{"--raw", "--locale", "en_GB"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, c.out);
  }
}

TEST(YearFactsCliTest, InputErrorsGoToStandardErrorWithExitOne) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::vector<Case> cases{
      {{"festivals", "Easter"}, "Year value must be numeric."},
      {{"festivals", "1752"}, "Year must be greater than 1752."},
      {{"facts", "1990.5"}, "Year must be an integer value."},
      {{"facts", "10000"}, "Year must not exceed 9999."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + c.arguments.back());
    std::vector<std::string> arguments{"--raw", "--locale", "en_GB"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = RunCli(arguments);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.message + "\n");
  }
}

}  // namespace
