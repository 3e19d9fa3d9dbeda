// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// --format through the built tallimere-cli: the text stays as it was, an input error is the same
// message in every format, a cancelled run writes nothing but its text, and the options that do
// not go together are usage errors before anything is asked.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/cli.h"

namespace tallimere {
namespace {

using testing::ProcessResult;
using testing::RunCli;

const std::vector<std::string> kEnvironment = {"LC_ALL=", "LC_TIME=", "LANG=", "TZ=UTC0"};

ProcessResult Cli(std::vector<std::string> args, const std::string& input = {},
                  const std::vector<std::string>& env = kEnvironment) {
  return RunCli(std::move(args), input, env);
}

std::vector<std::string> With(std::vector<std::string> front,
                              const std::vector<std::string>& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

TEST(FormatsCliTest, TextIsTheDefaultByteForByte) {
  const std::vector<std::vector<std::string>> kRuns = {
      {"--locale", "en_GB", "day-of-week", "25/12/1998"},
      {"--locale", "en_GB", "days-apart", "1/1/1998", "25/12/1998"},
      {"friday-13th", "1998", "2000"},
      {"festivals", "2000"},
      {"facts", "1990"},
      {"--locale", "en_GB", "--today", "1996-06-15", "life", "12/5/1960"},
      {"month", "2/2000"},
      {"year", "2000"},
  };
  for (const auto& run : kRuns) {
    SCOPED_TRACE(run[run.size() - 2]);
    const ProcessResult plain = Cli(run);
    EXPECT_EQ(plain.exit_code, 0);
    EXPECT_EQ(Cli(With({"--format", "text"}, run)).out, plain.out);
    EXPECT_EQ(Cli(With({"--raw"}, run)).out, Cli(With({"--raw", "--format", "text"}, run)).out);
  }
}

// The one-line message on standard error, exit 1 and nothing on standard output, whatever the
// format; the first answer that fails ends the run, with no prompt after it.
TEST(FormatsCliTest, InputErrorsStayErrorsInEveryFormat) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    const char* message;
  };
  const std::vector<Case> cases{
      {{"day-of-week", "hello"}, "", "Invalid date.\n"},
      {{"day-of-week", "31/12/1752"}, "", "Year must be greater than 1752.\n"},
      {{"days-apart", "1/1/1998"}, "29/2/1900\n", "Invalid date.\n"},
      {{"friday-13th", "1998", "1e5"}, "", "Year must not exceed 9999.\n"},
      {{"friday-13th"}, "abc\n1998\n", "Year value must be numeric.\n"},
      {{"festivals", "1995.5"}, "", "Year must be an integer value.\n"},
      {{"facts", "1752"}, "", "Year must be greater than 1752.\n"},
      {{"--today", "1996-06-15", "life", "16/06/1996"},
       "",
       "Your date of birth cannot be in the future!\n"},
      {{"month", "2000"}, "", "Missing / between m and y.\n"},
      {{"year", "NaN"}, "", "Year value must be numeric.\n"},
      {{"festivals"},
       std::string(std::size_t{5} << 20, '1'),
       "tallimere-cli: an answer on standard input is longer than 4194304 bytes.\n"},
  };
  for (const char* format : {"text", "json", "ics"}) {
    for (const Case& c : cases) {
      const bool has_events = c.args[0] != "day-of-week" && c.args[0] != "days-apart" &&
                              c.args[0] != "month" && c.args[0] != "year";
      if (std::string(format) == "ics" && !has_events) {
        continue;
      }
      SCOPED_TRACE(std::string(format) + " " + c.args.back());
      const ProcessResult result = Cli(With({"--format", format}, c.args), c.input);
      EXPECT_EQ(result.exit_code, 1);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, c.message);
    }
  }
}

// A cancelled run has no value: json and ics write nothing; the text writes what the box holds
// (This is Your Life: one line break).
TEST(FormatsCliTest, ACancelledRunWritesNothingButItsText) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    const char* text;
  };
  const std::vector<Case> cases{
      {{"life"}, "", "\n"},      {{"life"}, "\n", "\n"}, {{"friday-13th", "1998"}, "", ""},
      {{"festivals"}, "\n", ""}, {{"facts"}, "", ""},    {{"day-of-week"}, "", ""},
      {{"year"}, "\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const ProcessResult text = Cli(c.args, c.input);
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_EQ(text.out, c.text);
    for (const char* format : {"json", "ics"}) {
      if (std::string(format) == "ics" && (c.args[0] == "day-of-week" || c.args[0] == "year")) {
        continue;
      }
      SCOPED_TRACE(format);
      const ProcessResult result = Cli(With({"--format", format}, c.args), c.input);
      EXPECT_EQ(result.exit_code, 0);
      EXPECT_EQ(result.out, "");
      EXPECT_EQ(result.err, "");
    }
  }
}

TEST(FormatsCliTest, FormatsThatDoNotFitAreUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  const std::vector<Case> cases{
      {{"--format", "xml", "year", "2000"}, "unknown format \"xml\""},
      {{"--format", "JSON", "year", "2000"}, "unknown format \"JSON\""},
      {{"--format", "", "year", "2000"}, "unknown format \"\""},
      {{"--format"}, "Missing value after '--format'."},
      {{"--raw", "--format", "json", "year", "2000"}, "--raw applies to --format text only"},
      {{"--format", "ics", "--raw", "festivals", "2000"}, "--raw applies to --format text only"},
      {{"--format", "ics", "day-of-week", "25/12/1998"},
       "day-of-week has no dates for --format ics"},
      {{"--format", "ics", "days-apart"}, "days-apart has no dates for --format ics"},
      {{"--format", "ics", "month", "2/2000"}, "month has no dates for --format ics"},
      {{"--format", "ics", "year"}, "year has no dates for --format ics"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    // Standard input holds answers: a usage error reads none of them and runs nothing.
    const ProcessResult result = Cli(c.args, "1998\n");
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
              std::string("tallimere-cli: ") + c.problem);
    EXPECT_NE(result.err.find("Usage: tallimere-cli"), std::string::npos);
  }
}

TEST(FormatsCliTest, JsonIsOneLineAndIcsKeepsItsCrLf) {
  const ProcessResult json = Cli({"--format", "json", "festivals", "2000"});
  EXPECT_EQ(json.exit_code, 0);
  EXPECT_TRUE(
      json.out.starts_with("{\"festivals\":[{\"date\":\"2000-01-06\",\"name\":\"Epiphany\"}"))
      << json.out;
  EXPECT_EQ(json.out.find('\n'), json.out.size() - 1);

  const ProcessResult ics = Cli({"--format", "ics", "festivals", "2000"});
  EXPECT_EQ(ics.exit_code, 0);
  EXPECT_TRUE(ics.out.starts_with("BEGIN:VCALENDAR\r\n")) << ics.out.substr(0, 40);
  EXPECT_TRUE(ics.out.ends_with("END:VCALENDAR\r\n"));
  for (std::size_t at = ics.out.find('\n'); at != std::string::npos;
       at = ics.out.find('\n', at + 1)) {
    ASSERT_EQ(ics.out[at - 1], '\r') << at;
  }
}

// DTSTAMP is the same bytes for the same command line on every machine: with --today that day
// at 00:00:00 UTC, whatever the time zone; with SOURCE_DATE_EPOCH (and no --today) that instant;
// always within the years 1 to 9999.
TEST(FormatsCliTest, TheTimeStampIsTheSameOnEveryMachine) {
  struct Case {
    const char* today;  // nullptr: no --today
    const char* epoch;  // SOURCE_DATE_EPOCH, empty when not set
    const char* stamp;
  };
  const Case kCases[] = {
      {"2027-03-01", "", "DTSTAMP:20270301T000000Z\r\n"},
      {"1753-01-01", "", "DTSTAMP:17530101T000000Z\r\n"},
      {"9999-12-31", "", "DTSTAMP:99991231T000000Z\r\n"},
      {"0001-01-01", "", "DTSTAMP:00010101T000000Z\r\n"},  // once year 0, a day east of UTC
      {"2027-03-01", "1700000000", "DTSTAMP:20270301T000000Z\r\n"},  // --today first
      {nullptr, "1700000000", "DTSTAMP:20231114T221320Z\r\n"},
      {nullptr, "0", "DTSTAMP:19700101T000000Z\r\n"},
      {nullptr, "-1", "DTSTAMP:19691231T235959Z\r\n"},
      {nullptr, "253402300799", "DTSTAMP:99991231T235959Z\r\n"},
      // Past the years iCalendar writes, either way: the first or the last second of them.
      {nullptr, "253402300800", "DTSTAMP:99991231T235959Z\r\n"},
      {nullptr, "-62135596801", "DTSTAMP:00010101T000000Z\r\n"},
      {nullptr, "-99999999999999999999999", "DTSTAMP:00010101T000000Z\r\n"},
      {nullptr, "99999999999999999999999", "DTSTAMP:99991231T235959Z\r\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.today == nullptr ? "-" : c.today) + " " + c.epoch);
    std::vector<std::string> args = {"--format", "ics", "festivals", "2027"};
    if (c.today != nullptr) {
      args.insert(args.begin(), {"--today", c.today});
    }
    std::string out;
    for (const char* zone : {"TZ=UTC0", "TZ=Pacific/Kiritimati", "TZ=Etc/GMT+12", "TZ=JST-9"}) {
      SCOPED_TRACE(zone);
      const std::vector<std::string> env = {"LC_ALL=", "LC_TIME=", "LANG=", zone,
                                            std::string("SOURCE_DATE_EPOCH=") + c.epoch};
      const ProcessResult result = Cli(args, {}, env);
      EXPECT_EQ(result.exit_code, 0) << result.err;
      EXPECT_NE(result.out.find(c.stamp), std::string::npos) << result.out.substr(0, 300);
      if (!out.empty()) {
        EXPECT_EQ(result.out, out);  // the same calendar, byte for byte, in every zone
      }
      out = result.out;
    }
  }
}

// Without --today or SOURCE_DATE_EPOCH DTSTAMP is the time of the run, in UTC.
TEST(FormatsCliTest, WithoutEitherTheTimeStampIsNow) {
  const auto before = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const ProcessResult result =
      Cli({"--format", "ics", "festivals", "2027"}, {},
          {"LC_ALL=", "LC_TIME=", "LANG=", "TZ=Pacific/Kiritimati", "SOURCE_DATE_EPOCH="});
  const auto after = std::chrono::ceil<std::chrono::seconds>(std::chrono::system_clock::now());
  ASSERT_EQ(result.exit_code, 0);
  const std::size_t at = result.out.find("DTSTAMP:");
  ASSERT_NE(at, std::string::npos);
  const std::string stamp = result.out.substr(at + 8, 16);  // yyyymmddThhmmssZ
  ASSERT_EQ(stamp.size(), 16U);
  ASSERT_EQ(stamp[8], 'T');
  const auto number = [&stamp](std::size_t from, std::size_t length) {
    return std::stoi(stamp.substr(from, length));
  };
  const std::chrono::year_month_day day{std::chrono::year{number(0, 4)},
                                        std::chrono::month{static_cast<unsigned>(number(4, 2))},
                                        std::chrono::day{static_cast<unsigned>(number(6, 2))}};
  const std::chrono::sys_seconds when =
      std::chrono::sys_days{day} + std::chrono::hours{number(9, 2)} +
      std::chrono::minutes{number(11, 2)} + std::chrono::seconds{number(13, 2)};
  EXPECT_LE(before, when);
  EXPECT_LE(when, after);
}

TEST(FormatsCliTest, AMalformedSourceDateEpochIsAUsageErrorForIcsAlone) {
  for (const char* epoch : {"abc", "1.5", " 1", "1 ", "+1", "1e9", "--1", "-"}) {
    SCOPED_TRACE(epoch);
    const std::vector<std::string> env = {
        "LC_ALL=", "LC_TIME=", "LANG=", std::string("SOURCE_DATE_EPOCH=") + epoch};
    const ProcessResult ics = Cli({"--format", "ics", "festivals", "2027"}, {}, env);
    EXPECT_EQ(ics.exit_code, 2);
    EXPECT_EQ(ics.out, "");
    EXPECT_EQ(
        ics.err.substr(0, ics.err.find('\n')),
        std::string("tallimere-cli: SOURCE_DATE_EPOCH \"") + epoch + "\" is no number of seconds");
    EXPECT_EQ(Cli({"--format", "json", "festivals", "2027"}, {}, env).exit_code, 0);
    EXPECT_EQ(
        Cli({"--format", "ics", "--today", "2027-01-01", "festivals", "2027"}, {}, env).exit_code,
        0);  // --today gives the time stamp: the variable is not read
  }
}

// An iCalendar calendar holds at least one event, so a value without any (no holiday table
// before 1990, events past 9999 left out) is refused as an input error: exit 1, one line on
// standard error, nothing on standard output. The same runs still give their text and JSON.
TEST(FormatsCliTest, AValueWithoutEventsIsNoCalendar) {
  const std::vector<std::vector<std::string>> kRuns = {
      {"facts", "1989"},
      {"facts", "1753"},
      {"--today", "9999-12-31", "life", "9990-01-01"},
      {"--today", "9999-12-31", "life", "1/1/1753"},
  };
  for (const auto& run : kRuns) {
    SCOPED_TRACE(run.back());
    const ProcessResult ics = Cli(With({"--format", "ics"}, run));
    EXPECT_EQ(ics.exit_code, 1);
    EXPECT_EQ(ics.out, "");
    EXPECT_EQ(ics.err, "tallimere-cli: the result has no dates to write as iCalendar events.\n");
    EXPECT_EQ(Cli(With({"--format", "json"}, run)).exit_code, 0);
    EXPECT_EQ(Cli(run).exit_code, 0);
  }
}

}  // namespace
}  // namespace tallimere
