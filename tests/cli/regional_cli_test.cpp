// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli under the regional settings of different locales: the dates each reads, and
// the locale names --locale and the environment take. The C library's own locales, and what it
// writes in them (date +%x), come from locales the build compiled for the tests (LOCPATH).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <sstream>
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

// The C library's locales the build compiled for the tests.
const std::string kCLibraryLocales = std::string("LOCPATH=") + TALLIMERE_C_LOCALES;

// The environment without a locale but the one entry ("LANG=en_GB.UTF-8").
std::vector<std::string> EnvironmentWith(const std::string& entry) {
  std::vector<std::string> env = {kCLibraryLocales, entry};
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    if (!entry.starts_with(std::string(variable) + "=")) {
      env.push_back(std::string(variable) + "=");
    }
  }
  return env;
}

// What the C library writes as the short date of the ISO date in the locale: date +%x.
std::string CLibraryShortDate(const std::string& locale, const char* iso_date) {
  const ProcessResult date = testing::RunProcess({"/usr/bin/date", "-d", iso_date, "+%x"}, {},
                                                 EnvironmentWith("LC_TIME=" + locale + ".UTF-8"));
  EXPECT_EQ(date.exit_code, 0) << date.err;
  return date.out.substr(0, date.out.find('\n'));
}

// One rule for a locale's name, whether --locale, LC_ALL, LC_TIME or LANG gives it: a name that
// Qt or the C library knows gives the same dates from all four, and any other name is the same
// usage error from all four, which names where it came from.
TEST(RegionalCliTest, OneRuleForLocaleNamesWhereverTheyComeFrom) {
  struct Case {
    const char* name;
    int exit_code;
    const char* line;  // the first line of standard output, or of standard error on exit 1
  };
  constexpr Case kCases[] = {
      {"en_GB", 0, "4/7/1998 is a Saturday."},
      {"en_US.UTF-8", 0, "4/7/1998 is a Tuesday."},
      {"de_DE@euro", 0, "4/7/1998 is a Saturday."},
      {"sr_Latn_RS", 0, "4/7/1998 is a Saturday."},
      {"posix", 0, "4/7/1998 is a Saturday."},
      {"ht_HT", 0, "4/7/1998 is a Saturday."},        // the C library's only: %d/%m/%Y
      {"ht_HT.UTF-8", 0, "4/7/1998 is a Saturday."},  // spelt as the environment spells it
      {"csb_PL", 1, "Invalid date."},                 // the C library's only: %Y-%m-%d
      {"bi_VU", 0, "4/7/1998 is a Saturday."},        // the C library's only, no numeric short date
      {"en_XX", 2, nullptr},
      {"en_XX.UTF-8", 2, nullptr},
      {"xx_YY", 2, nullptr},
      {"xx", 2, nullptr},
      {"ht_HT/../ht_HT", 2, nullptr},  // no path to a locale, in no spelling
      {"/ht_HT", 2, nullptr},
      {"%s", 2, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    struct Source {
      std::vector<std::string> arguments;
      std::vector<std::string> environment;
      std::string where;  // how the usage error says where the name came from
    };
    const Source kSources[] = {
        {{"--locale", name}, EnvironmentWith("LANG=en_US.UTF-8"), ""},
        {{}, EnvironmentWith("LC_ALL=" + name), " in LC_ALL"},
        // LC_TIME comes before LANG.
        {{}, {kCLibraryLocales, "LC_ALL=", "LC_TIME=" + name, "LANG=en_US.UTF-8"}, " in LC_TIME"},
        {{}, EnvironmentWith("LANG=" + name), " in LANG"},
    };
    for (const Source& source : kSources) {
      SCOPED_TRACE(source.where);
      std::vector<std::string> arguments = source.arguments;
      arguments.insert(arguments.end(), {"day-of-week", "4/7/1998"});
      const ProcessResult result = RunCli(arguments, {}, source.environment);
      EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
      if (c.exit_code == 2) {
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
                  "tallimere-cli: unknown locale \"" + name + "\"" + source.where);
      } else {
        const std::string& text = c.exit_code == 0 ? result.out : result.err;
        EXPECT_EQ(text.substr(0, text.find('\n')), c.line);
      }
    }
  }
}

// A locale that only the C library knows reads the short date the C library writes and shows
// dates as it does; one whose short date is not numeric reads and shows day/month/year.
TEST(RegionalCliTest, CLibraryOnlyLocalesReadAndShowWhatTheCLibraryWrites) {
  for (const char* locale : {"ht_HT", "csb_PL", "nan_TW"}) {
    SCOPED_TRACE(locale);
    const std::string written = CLibraryShortDate(locale, "2051-07-22");
    ASSERT_FALSE(written.empty());
    const std::vector<std::string> env = EnvironmentWith("LANG=" + std::string(locale) + ".UTF-8");
    const ProcessResult weekday = RunCli({"day-of-week", written}, {}, env);
    EXPECT_EQ(weekday.exit_code, 0) << weekday.err;
    EXPECT_EQ(weekday.out, written + kSaturdayTail);
    const ProcessResult life = RunCli({"--today", "2024-03-05", "life", "2024-03-05"}, {}, env);
    EXPECT_EQ(LineOf(life.out, 3), "You will have lived for 10000 days on " + written + ".");
  }
  const std::string vanuatu = CLibraryShortDate("bi_VU", "2051-07-22");
  EXPECT_NE(vanuatu.find("Jul"), std::string::npos) << vanuatu;  // a month name: not numeric
  const std::vector<std::string> env = EnvironmentWith("LANG=bi_VU.UTF-8");
  EXPECT_EQ(RunCli({"day-of-week", "22/07/2051"}, {}, env).out,
            "22/07/2051" + std::string(kSaturdayTail));
  EXPECT_EQ(LineOf(RunCli({"--today", "2024-03-05", "life", "2024-03-05"}, {}, env).out, 3),
            "You will have lived for 10000 days on 22/07/2051.");
}

// The short date the C library writes (date +%x) in Japanese, Chinese and Korean, typed as it
// stands, reads as the date it was written for, over a spread of dates from 1753 to 9999; the
// JSON result's ISO date says which date was read. The C library's lv_LV writes the year first
// (%Y.%m.%d.) where Latvian puts the day first: the locale's order holds, and the form that
// Latvian's newer locale data writes, with a final full stop, reads in it.
TEST(RegionalCliTest, ReadsTheShortDatesTheCLibraryWrites) {
  std::vector<std::string> dates;
  std::string lines;
  for (int index = 0; index < 24; ++index) {
    // From 1 January 1753 in steps of 357 times 365 days and 120 more (about 357 years and
    // four months), so that days and months of one and two digits all come.
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::year{1753} / 1 / 1} +
                                           std::chrono::days{index * 120 + index * 357 * 365}};
    std::ostringstream iso;
    iso << std::setfill('0') << std::setw(4) << static_cast<int>(date.year()) << '-' << std::setw(2)
        << static_cast<unsigned>(date.month()) << '-' << std::setw(2)
        << static_cast<unsigned>(date.day());
    dates.push_back(iso.str());
    lines += dates.back() + "\n";
  }
  ASSERT_EQ(dates.back().substr(0, 2), "99");  // the spread reaches the last century
  for (const std::string locale : {"ja_JP", "zh_CN", "ko_KR"}) {
    SCOPED_TRACE(locale);
    const ProcessResult written =
        testing::RunProcess({"/usr/bin/date", "-f", "-", "+%x"}, lines,
                            EnvironmentWith("LC_TIME=" + locale + ".UTF-8"));
    ASSERT_EQ(written.exit_code, 0) << written.err;
    std::size_t start = 0;
    for (const std::string& iso : dates) {
      const std::size_t end = written.out.find('\n', start);
      const std::string typed = written.out.substr(start, end - start);
      start = end + 1;
      SCOPED_TRACE(typed);
      ASSERT_TRUE(std::any_of(typed.begin(), typed.end(),  // the unit characters
                              [](char c) { return (static_cast<unsigned char>(c) & 0x80U) != 0; }));
      const ProcessResult read =
          RunCli({"--locale", locale, "--format", "json", "day-of-week", typed}, {}, kCleanLocale);
      EXPECT_EQ(read.exit_code, 0) << read.err;
      EXPECT_TRUE(read.out.starts_with("{\"date\":\"" + iso + "\"")) << read.out;
    }
  }

  const std::string latvian_c_library = CLibraryShortDate("lv_LV", "2015-02-13");
  ASSERT_EQ(latvian_c_library, "2015.02.13.");
  struct Case {
    const char* typed;
    const char* line;  // of standard output, or of standard error on exit 1
  };
  constexpr Case kLatvian[] = {
      {"13.02.2015.", "13.02.2015. is a Friday."},
      {"13.02.15.", "13.02.15. is a Friday."},
      {"13.02.2015", "13.02.2015 is a Friday."},
      {"2015.02.13.", "Invalid date."},  // the C library's year first: not the locale's order
  };
  for (const Case& c : kLatvian) {
    SCOPED_TRACE(c.typed);
    const ProcessResult result =
        RunCli({"--locale", "lv_LV", "day-of-week", c.typed}, {}, kCleanLocale);
    const std::string& text = result.exit_code == 0 ? result.out : result.err;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.line);
  }
  // Showing a date does not change: Latvian still shows its own form.
  const ProcessResult life = RunCli(
      {"--locale", "lv_LV", "--today", "2024-03-05", "life", "5.03.2024."}, {}, kCleanLocale);
  EXPECT_EQ(LineOf(life.out, 3), "You will have lived for 10000 days on 22.07.2051.");
}

}  // namespace
}  // namespace tallimere
