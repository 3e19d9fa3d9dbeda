// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli under the regional settings of different locales: the dates each reads, and
// the locale names --locale takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli.h"

namespace tallimere {
namespace {

using testing::ProcessResult;
using testing::RunCli;

const std::vector<std::string> kCleanLocale = {"LC_ALL=", "LC_TIME=", "LANG="};

// 22 July 2051 is a Saturday, day 203 of its year.
constexpr const char* kSaturdayTail =
    " is a Saturday.\nIt is day 203 of the year.\nIts Julian Date at noon on that day is "
    "2470375.\n";

TEST(RegionalCliTest, EachLocaleReadsItsOwnShortDate) {
  struct Case {
    const char* locale;
    const char* date;
  };
  constexpr Case kCases[] = {
      {"hu_HU", "2051. 07. 22."}, {"bg_BG", "22.07.2051 г."}, {"hr_HR", "22. 07. 2051."},
      {"bs_BA", "22. 07. 2051."}, {"sr_RS", "22.7.2051."},    {"sr_ME", "22.7.2051."},
      {"ko_KR", "2051. 7. 22."},  {"kkj_CM", "22/07 2051"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.locale);
    const ProcessResult result =
        RunCli({"--locale", c.locale, "day-of-week", c.date}, {}, kCleanLocale);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, std::string(c.date) + kSaturdayTail);
    EXPECT_EQ(result.err, "");
  }
}

// Line `index` (from 0) of a text of LF-ended lines; empty past its end.
std::string LineOf(const std::string& text, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t n = 0; n < index; ++n) {
    start = text.find('\n', start);
    if (start == std::string::npos) {
      return {};
    }
    ++start;
  }
  return text.substr(start, text.find('\n', start) - start);
}

// This is Your Life reads two-digit years of birth in the hundred years up to this one and
// shows a milestone date with a full stop of its own without a second; the other features read
// two-digit years in 1930-2029. A year of three digits is read as it stands, then refused.
TEST(RegionalCliTest, YearsOfFewerDigitsAndTheMilestoneLine) {
  struct Case {
    std::vector<std::string> arguments;
    int exit_code;
    std::size_t line_index;  // of the line checked, in the output or the message
    const char* line;
  };
  const Case kCases[] = {
      {{"--locale", "en_GB", "--today", "2024-03-05", "day-of-week", "1/1/25"},
       0,
       0,
       "1/1/25 is a Wednesday."},  // 2025
      {{"--locale", "en_GB", "--today", "2024-03-05", "life", "1/1/25"},
       0,
       1,
       "You were born on a Thursday. "},  // 1925
      {{"--locale", "hu_HU", "--today", "2024-03-05", "life", "2024-03-05"},
       0,
       3,
       "You will have lived for 10000 days on 2051. 07. 22."},
      {{"--locale", "en_GB", "day-of-week", "1/1/999"}, 1, 0, "Year must be greater than 1752."},
      {{"--locale", "en_GB", "day-of-week", "1/1/100"}, 1, 0, "Year must be greater than 1752."},
      {{"--locale", "en_GB", "day-of-week", "Jan 1, 999"}, 1, 0, "Year must be greater than 1752."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back());
    const ProcessResult result = RunCli(c.arguments, {}, kCleanLocale);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(LineOf(c.exit_code == 0 ? result.out : result.err, c.line_index), c.line);
  }
}

TEST(RegionalCliTest, LocaleNamesAsTheEnvironmentSpellsThem) {
  struct Case {
    const char* locale;
    const char* first_line;  // nullptr: a usage error
  };
  constexpr Case kCases[] = {
      {"C.UTF-8", "4/7/1998 is a Saturday."},
      {"c", "4/7/1998 is a Saturday."},
      {"posix", "4/7/1998 is a Saturday."},
      {"POSIX", "4/7/1998 is a Saturday."},
      {"en_US.UTF-8", "4/7/1998 is a Tuesday."},
      {"en_GB.UTF-8@euro", "4/7/1998 is a Saturday."},
      {"en-US", "4/7/1998 is a Tuesday."},
      {"en_XX", nullptr},
      {"xx_GB", nullptr},
      {"", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.locale);
    const ProcessResult result =
        RunCli({"--locale", c.locale, "day-of-week", "4/7/1998"}, {}, kCleanLocale);
    if (c.first_line == nullptr) {
      EXPECT_EQ(result.exit_code, 2);
      EXPECT_EQ(result.out, "");
      EXPECT_NE(result.err.find("unknown locale"), std::string::npos) << result.err;
      EXPECT_NE(result.err.find("Usage: tallimere-cli"), std::string::npos);
    } else {
      EXPECT_EQ(result.exit_code, 0) << result.err;
      EXPECT_EQ(result.out.substr(0, result.out.find('\n')), c.first_line);
    }
  }
}

}  // namespace
}  // namespace tallimere
