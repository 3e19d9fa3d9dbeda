// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli seen from outside: the date queries' texts byte for byte, and their failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli.h"

namespace {

using tallimere::testing::ProcessResult;
using tallimere::testing::RunCli;

TEST(QueriesCliTest, WorkedExamplesByteForByte) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string out;
  };
  const std::vector<Case> cases{
      {"days apart",
       {"--raw", "--locale", "en_GB", "days-apart", "1/1/1998", "25/12/1998"},
       "No. of days between 1/1/1998 and 25/12/1998 = 358"},
      {"friday the 13th",
       {"--raw", "friday-13th", "1998", "1998"},
       "Unlucky Fridays - 1998 to 1998\r\n\r\nFebruary  13, 1998\r\nMarch     13, 1998\r\n"
       "November  13, 1998\r\n\r\nCount = 3. Surprisingly, the 13th. day of a month is "
       "slightly more likely to occur on a Friday than on any other day of the week.\r\n"},
      {"this is your life",
       {"--raw", "--locale", "en_GB", "--today", "1996-06-15", "life", "12/5/1960"},
       "12/5/1960\r\nYou were born on a Thursday. \r\nYou have lived for 13183 days.\r\n"
       "You will have lived for 20000 days on 13/02/2015.\r\n"
       "Your next birthday is on a Monday.\r\nYou will be 37 years old on that day.\r\n"
       "You were born under the Zodiac sign Taurus.\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunCli(c.arguments);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST(QueriesCliTest, FailuresGoToStandardError) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::string err;
  };
  const std::vector<Case> cases{
      {"days apart, first year too early",
       {"--locale", "en_GB", "days-apart", "1/1/1752"},
       "Year must be greater than 1752.\n"},
      {"days apart, second text no date",
       {"--locale", "en_GB", "days-apart", "1/1/1998", "soon"},
       "Invalid date.\n"},
      {"friday the 13th, start not numeric",
       {"friday-13th", "abc"},
       "Year value must be numeric.\n"},
      {"friday the 13th, end too late",
       {"friday-13th", "1998", "10000"},
       "Year must not exceed 9999.\n"},
      {"this is your life, born tomorrow",
       {"--locale", "en_GB", "--today", "1996-06-15", "life", "16/6/1996"},
       "Your date of birth cannot be in the future!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunCli(c.arguments);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.err);
  }
}

}  // namespace
