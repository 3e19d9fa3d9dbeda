// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// End-to-end tests of the built tallimere-cli: what it prints, where, and its exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli.h"
#include "support/expected_output.h"

namespace tallimere {
namespace {

using testing::ProcessResult;
using testing::RunCli;

const std::vector<std::string> kCleanLocale = {"LC_ALL=", "LC_TIME=", "LANG="};

ProcessResult Cli(std::vector<std::string> args, const std::string& input = {},
                  const std::vector<std::string>& env = kCleanLocale) {
  return RunCli(std::move(args), input, env);
}

constexpr const char* kChristmas1998 =
    "25/12/1998 is a Friday.\r\n"
    "It is day 359 of the year.\r\n"
    "Its Julian Date at noon on that day is 2451173.\r\n"
    "December 25 is Christmas Day.\r\n";

TEST(CommandLineTest, RawOutputIsTheBoxByteForByte) {
  const ProcessResult result = Cli({"--raw", "--locale", "en_GB", "day-of-week", "25/12/1998"});
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_EQ(result.out, kChristmas1998);
  EXPECT_EQ(result.err, "");
}

// Without --raw, CR LF becomes LF and a text without a final line break gains one.
TEST(CommandLineTest, PlainOutputHasLineFeeds) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  };
  const Case kCases[] = {
      {{"--locale", "en_US", "day-of-week", "12/25/1998"},
       "12/25/1998 is a Friday.\nIt is day 359 of the year.\n"
       "Its Julian Date at noon on that day is 2451173.\nDecember 25 is Christmas Day.\n"},
      {{"--locale", "en_GB", "days-apart", "1/1/1998", "25/12/1998"},
       "No. of days between 1/1/1998 and 25/12/1998 = 358\n"},
      {{"--raw", "--locale", "en_GB", "days-apart", "1/1/1998", "25/12/1998"},
       "No. of days between 1/1/1998 and 25/12/1998 = 358"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.front() + " " + c.args[3]);
    const ProcessResult result = Cli(c.args);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST(CommandLineTest, RegionalSettingsDecideTheFieldOrder) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> env;
    int exit_code;
    const char* first_line_or_message;
  };
  const Case kCases[] = {
      {{"--locale", "en_GB", "day-of-week", "4/7/1998"},
       kCleanLocale,
       0,
       "4/7/1998 is a Saturday."},
      {{"--locale", "en_US", "day-of-week", "4/7/1998"}, kCleanLocale, 0, "4/7/1998 is a Tuesday."},
      {{"day-of-week", "4/7/1998"},
       {"LC_ALL=", "LC_TIME=", "LANG=en_US.UTF-8"},
       0,
       "4/7/1998 is a Tuesday."},
      {{"day-of-week", "4/7/1998"},
       {"LC_ALL=en_US.UTF-8", "LANG=en_GB.UTF-8"},
       0,
       "4/7/1998 is a Tuesday."},
      // The C locale has no numeric short date of its own: day/month/year.
      {{"day-of-week", "4/7/1998"}, {"LC_ALL=C", "LANG="}, 0, "4/7/1998 is a Saturday."},
      {{"--locale", "en_GB", "day-of-week", "12/25/1998"}, kCleanLocale, 1, "Invalid date."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.back() + " " + (c.env.empty() ? "" : c.env.back()));
    const ProcessResult result = Cli(c.args, {}, c.env);
    EXPECT_EQ(result.exit_code, c.exit_code);
    const std::string& text = c.exit_code == 0 ? result.out : result.err;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line_or_message);
  }
}

TEST(CommandLineTest, InputErrorsGoToStandardError) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case kCases[] = {
      {{"day-of-week", "hello"}, "Invalid date.\n"},
      {{"day-of-week", "31/12/1752"}, "Year must be greater than 1752.\n"},
      {{"day-of-week", "29/2/1900"}, "Invalid date.\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.back());
    const ProcessResult result = Cli(c.args);
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, c.message);
  }
}

TEST(CommandLineTest, AnswersFromStandardInput) {
  struct Case {
    const char* input;
    int exit_code;
    const char* out;
  };
  const Case kCases[] = {
      {"25/12/1998\n", 0, kChristmas1998},
      {"25/12/1998\r\n", 0, kChristmas1998},  // CR LF line ends
      {"25/12/1998", 0, kChristmas1998},      // no final line break
      {"", 0, ""},                            // end of input cancels
      {"\n", 0, ""},                          // an empty answer cancels too
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.input);
    const ProcessResult result = Cli({"--raw", "day-of-week"}, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");  // not a terminal: no prompt shown
  }
}

// A UTF-8 byte-order mark at the start of standard input, as some editors save an answer file,
// is skipped; one anywhere else is part of the answer.
TEST(CommandLineTest, AByteOrderMarkStartsOnlyTheInput) {
  struct Case {
    std::vector<std::string> args;
    const char* input;
    int exit_code;
    const char* first_line;  // of standard output, or of standard error on exit 1
  };
  const Case kCases[] = {
      {{"festivals"},
       "\xef\xbb\xbf"
       "2000\r\n",
       0,
       "Religious Festivals in 2000"},
      {{"--locale", "en_GB", "day-of-week"},
       "\xef\xbb\xbf"
       "25/12/1998\n",
       0,
       "25/12/1998 is a Friday."},
      {{"--locale", "en_GB", "days-apart"},
       "\xef\xbb\xbf"
       "1/1/1998\n25/12/1998\n",
       0,
       "No. of days between 1/1/1998 and 25/12/1998 = 358"},
      {{"--locale", "en_GB", "days-apart"},
       "1/1/1998\n\xef\xbb\xbf"
       "25/12/1998\n",
       1,
       "Invalid date."},
      {{"festivals"},
       "\xef\xbb\xbf\xef\xbb\xbf"
       "2000\n",
       1,
       "Year value must be numeric."},
      {{"festivals"}, "\xef\xbb\xbf\n", 0, ""},  // a mark alone is an empty answer: Cancel
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.input);
    const ProcessResult result = Cli(c.args, c.input);
    EXPECT_EQ(result.exit_code, c.exit_code);
    const std::string& text = c.exit_code == 0 ? result.out : result.err;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line);
  }
}

// Options may follow the feature and its answers. After the feature a word of one dash that
// names no option is an answer (a negative year gets the year's message), and "--" ends the
// options everywhere.
TEST(CommandLineTest, OptionsAfterTheFeatureAndTheEndOfOptions) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* first_line;  // of standard output, or of standard error on exit 1
  };
  const Case kCases[] = {
      {{"life", "29/2/1960", "--locale", "en_GB", "--today", "2000-01-01"}, 0, "29/2/1960"},
      {{"day-of-week", "--locale=en_US", "4/7/1998"}, 0, "4/7/1998 is a Tuesday."},
      // Given twice, the last one counts, wherever it stands.
      {{"--locale", "en_US", "day-of-week", "4/7/1998", "--locale", "en_GB"},
       0,
       "4/7/1998 is a Saturday."},
      {{"friday-13th", "1998", "--format", "json", "1998"},
       0,
       "{\"count\":3,\"dates\":[\"1998-02-13\",\"1998-03-13\",\"1998-11-13\"],\"end\":1998,"
       "\"start\":1998}"},
      {{"year", "2000", "-h"}, 0, "Usage: tallimere-cli [OPTIONS] FEATURE [ANSWER...]"},
      {{"festivals", "--", "-5"}, 1, "Year must be greater than 1752."},
      {{"festivals", "-5"}, 1, "Year must be greater than 1752."},
      {{"friday-13th", "-1753", "2000"}, 1, "Year must be greater than 1752."},
      {{"--", "festivals", "2000"}, 0, "Religious Festivals in 2000"},
      {{"festivals", "--", "--raw"}, 1, "Year value must be numeric."},
      {{"day-of-week", "--", "-h"}, 1, "Invalid date."},
      {{"--raw", "festivals", "2000", "--"}, 0, "Religious Festivals in 2000\r"},
  };
  for (const Case& c : kCases) {
    std::string trace;
    for (const std::string& arg : c.args) {
      trace += arg + " ";
    }
    SCOPED_TRACE(trace);
    const ProcessResult result = Cli(c.args);
    EXPECT_EQ(result.exit_code, c.exit_code) << result.err;
    const std::string& text = c.exit_code == 0 ? result.out : result.err;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line);
  }
}

std::string Repeated(const std::string& text, std::size_t times) {
  std::string repeated;
  for (std::size_t n = 0; n < times; ++n) {
    repeated += text;
  }
  return repeated;
}

// The first line of each usage error says what was wrong, echoing what was typed: an unknown
// option with its dashes, a long unknown name cut short with "...".
TEST(CommandLineTest, UsageErrorsSayWhatWasWrong) {
  const std::string long_word(100'000, 'x');
  const std::string forty(40, 'x');
  struct Case {
    std::vector<std::string> args;
    std::string problem;
  };
  const std::vector<Case> cases{
      {{"--bogus", "festivals", "2000"}, "unknown option \"--bogus\""},
      {{"festivals", "2000", "--bogus=2"}, "unknown option \"--bogus\""},
      {{"-bogus", "festivals", "2000"}, "unknown option \"-bogus\""},
      // A value that looks like an option is the value: the unknown one is named.
      {{"--locale", "-x", "--x", "festivals"}, "unknown option \"--x\""},
      {{"festivals", "2000", "--format"}, "Missing value after '--format'."},
      {{"--" + long_word, "festivals"}, "unknown option \"--" + forty.substr(2) + "...\""},
      {{long_word}, "unknown feature \"" + forty + "...\""},
      {{"--locale", long_word, "year", "2000"}, "unknown locale \"" + forty + "...\""},
      {{"--format", long_word, "year", "2000"}, "unknown format \"" + forty + "...\""},
      {{forty}, "unknown feature \"" + forty + "\""},  // 40 characters are shown whole
      // Cut after 40 characters, not bytes: ü is two bytes of UTF-8.
      {{Repeated("\xc3\xbc", 50)}, "unknown feature \"" + Repeated("\xc3\xbc", 40) + "...\""},
      // A character beyond the first 65536 counts two there (a surrogate pair, as Qt holds the
      // text): one that would stand across the cut is left out whole, not cut in half.
      {{forty.substr(1) + "\xf0\x9f\x98\x80" + forty},
       "unknown feature \"" + forty.substr(1) + "...\""},
      {{forty.substr(2) + "\xf0\x9f\x98\x80" + forty},
       "unknown feature \"" + forty.substr(2) + "\xf0\x9f\x98\x80...\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const ProcessResult result = Cli(c.args, "2000\n");
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "tallimere-cli: " + c.problem);
    EXPECT_LT(result.err.size(), 300U);
  }
}

// --today takes exactly a date of years 1 to 9999 as YYYY-MM-DD, and nothing around it.
TEST(CommandLineTest, TodayTakesExactlyADate) {
  const std::vector<std::string> kRefused = {
      "2000-01-01x",
      "2000-01-01 ",
      " 2000-01-01",
      "2000-01-01T10:00",
      "2000-01-01" + std::string(100'000, 'j'),
      "2000-1-01",
      "2000-01-1",
      "+2000-01-01",
      "2000/01/01",
      "20000101",
      "2000-02-30",
      "0000-01-01",
      "\xef\xbc\x92\xef\xbc\x90\xef\xbc\x90\xef\xbc\x90-01-01",  // full-width digits
      "",
  };
  for (const std::string& today : kRefused) {
    SCOPED_TRACE(today.substr(0, 20));
    const ProcessResult result = Cli({"--today", today, "life", "1/1/1960"});
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
              "tallimere-cli: --today takes a date as YYYY-MM-DD");
  }
}

// On a terminal each prompt goes to standard error before its answer is read, so that it shows
// while the answer is typed; standard output holds the result alone. Answers given on the
// command line are not asked for.
TEST(CommandLineTest, PromptsOnATerminal) {
  constexpr const char* kDatePrompt =
      "Input a date in your national short date format (e.g. d/m/y in the UK): ";
  struct Case {
    std::vector<std::string> args;
    const char* typed;
    int exit_code;
    std::string err;
    const char* out;
  };
  const Case kCases[] = {
      {{"--raw", "day-of-week"}, "25/12/1998\n", 0, kDatePrompt, kChristmas1998},
      {{"--raw", "days-apart", "1/1/1998"},
       "25/12/1998\n",
       0,
       "Input second date in your national short date format (e.g. d/m/y in the UK): ",
       "No. of days between 1/1/1998 and 25/12/1998 = 358"},
      {{"--raw", "friday-13th"},
       "1998\n\x04",  // Ctrl+D at the second prompt cancels
       0,
       "Input start year (yyyy): Input end year (yyyy): ",
       ""},
      {{"--raw", "day-of-week"}, "\x04", 0, kDatePrompt, ""},
      {{"day-of-week"}, "hello\n", 1, std::string(kDatePrompt) + "Invalid date.\n", ""},
      {{"--raw", "day-of-week", "25/12/1998"}, "", 0, "", kChristmas1998},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.back() + " typing " + c.typed);
    const ProcessResult result = testing::RunCliOnTerminal(c.args, c.typed, kCleanLocale);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out, c.out);
  }
}

// A cancelled run is no failure: whatever the box then holds goes to standard output, exit 0.
// This is Your Life leaves one line break.
TEST(CommandLineTest, CancelledRunPrintsWhatTheBoxHolds) {
  struct Case {
    std::vector<std::string> args;
    const char* input;
    const char* out;
  };
  const Case kCases[] = {
      {{"--raw", "life"}, "", "\r\n"},
      {{"life"}, "\n", "\n"},
      {{"--raw", "days-apart", "1/1/1998"}, "", ""},
      {{"--raw", "year"}, "\n", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.back());
    const ProcessResult result = Cli(c.args, c.input);
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
  }
}

TEST(CommandLineTest, UsageErrors) {
  const std::vector<std::vector<std::string>> kCases = {
      {},
      {"no-such-feature"},
      {"--no-such-option", "day-of-week", "1/1/2000"},
      {"day-of-week", "1/1/2000", "2/2/2000"},
      {"facts", "2000", "2001"},  // one answer too many
      {"days-apart", "1/1/2000", "2/2/2000", "3/3/2000"},
      {"--locale", "xx_NOWHERE", "day-of-week", "1/1/2000"},
      {"--today", "15/06/1996", "day-of-week", "1/1/2000"},
      {"--today", "1996-02-30", "day-of-week", "1/1/2000"},
      {"--today", "0000-06-15", "day-of-week", "1/1/2000"},  // there is no year 0
      {"--today", "10000-01-01", "day-of-week", "1/1/2000"},
  };
  for (const auto& args : kCases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args.front());
    const ProcessResult result = Cli(args);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Usage: tallimere-cli"), std::string::npos);
  }
}

// --today takes every date of years 1 to 9999, and the feature sees it as today.
TEST(CommandLineTest, TodayFromYearOneToYear9999) {
  struct Case {
    const char* today;
    int exit_code;
    const char* first_line;  // of standard output, or of standard error on exit 1
  };
  constexpr Case kCases[] = {
      {"0001-06-15", 1, "Your date of birth cannot be in the future!"},
      {"1960-05-11", 1, "Your date of birth cannot be in the future!"},
      {"1960-05-12", 0, "12/5/1960"},
      {"9999-12-31", 0, "12/5/1960"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.today);
    const ProcessResult result =
        Cli({"--locale", "en_GB", "--today", c.today, "life", "12/5/1960"});
    EXPECT_EQ(result.exit_code, c.exit_code);
    const std::string& text = c.exit_code == 0 ? result.out : result.err;
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line);
    EXPECT_EQ(c.exit_code == 0 ? result.err : result.out, "");
  }
}

TEST(CommandLineTest, HelpListsEveryFeatureAndVersionPrints) {
  const ProcessResult help = Cli({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  for (const char* feature : {"day-of-week", "days-apart", "friday-13th", "festivals", "facts",
                              "life", "month", "year"}) {
    EXPECT_NE(help.out.find(std::string("  ") + feature + " "), std::string::npos) << feature;
  }
  const ProcessResult version = Cli({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out.rfind("tallimere-cli ", 0), 0U);
}

// The help text, byte for byte (tests/expected/cli/help.txt, which the package's tests read
// too): the feature block's columns (each feature's name and answers in 24 columns after two
// blanks, then two blanks and its summary) and every option's.
TEST(CommandLineTest, HelpIsTheGoldenText) {
  const std::string expected = testing::ExpectedOutput("cli/help.txt");
  const ProcessResult help = Cli({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.out, expected);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(Cli({"-h"}).out, expected);
  EXPECT_EQ(Cli({"year", "--help"}).out, expected);
}

}  // namespace
}  // namespace tallimere
