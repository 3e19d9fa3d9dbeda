// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli --each through the built program: every feature in every format gives, line by
// line, what the same answers give one run at a time, framed as one record per input line;
// the lines only --each refuses; failed reads and writes; a reader that goes away; output that
// never waits for input still to come; typing on a terminal; and the progress line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/cli.h"

namespace tallimere {
namespace {

using testing::CliPath;
using testing::InputSetup;
using testing::OutputSetup;
using testing::ProcessResult;
using testing::RunCli;
using testing::RunCliOnTerminal;
using testing::RunCliWith;
using testing::RunProcess;
using testing::StreamSetup;

const std::vector<std::string> kEnvironment = {"LC_ALL=", "LC_TIME=", "LANG=", "TZ=UTC0"};

constexpr int kIoError = 74;
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

std::vector<std::string> Concat(std::vector<std::string> front,
                                const std::vector<std::string>& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (;;) {
    const std::size_t end = text.find(separator);
    pieces.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) {
      return pieces;
    }
    text.remove_prefix(end + 1);
  }
}

// The lines of an input as --each reads them: a byte-order mark at the start dropped, then
// split at line feeds (a last one ends the last line), a CR before the line feed dropped.
std::vector<std::string> InputLines(std::string_view input) {
  if (input.starts_with(kByteOrderMark)) {
    input.remove_prefix(kByteOrderMark.size());
  }
  std::vector<std::string> lines = Split(input, '\n');
  if (lines.back().empty()) {
    lines.pop_back();
  }
  for (std::string& line : lines) {
    if (line.ends_with('\r')) {
      line.pop_back();
    }
  }
  return lines;
}

// How many answers each feature takes, as its --help line lists them.
std::size_t AnswersOf(std::string_view feature) {
  return feature == "days-apart" || feature == "friday-13th" ? 2 : 1;
}

// The messages of a line with more answers than its feature takes, and with fewer.
std::string TooManyAnswers(std::string_view feature) {
  return "too many answers for " + std::string(feature) +
         (AnswersOf(feature) == 1 ? ": it takes one a line."
                                  : ": it takes two a line, separated by a tab.");
}
std::string MissingAnswer(std::string_view feature) {
  return std::string(feature) +
         (feature == "days-apart" ? " takes two dates" : " takes two years") +
         " a line, separated by a tab: the second is missing.";
}

// A single run's message as --each gives it: without the program's name a single run puts
// before its own messages.
std::string EachMessage(std::string_view single_err) {
  std::string_view message = single_err.substr(0, single_err.size() - 1);  // its line feed
  if (message.starts_with("tallimere-cli: ")) {
    message.remove_prefix(15);
  }
  return std::string(message);
}

void Append(std::string& out, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    out += piece;
  }
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
    }
    json += c;
  }
  return json + "\"";
}

// The VEVENTs of a calendar, each from its BEGIN line to its END line.
std::vector<std::string> Events(const std::string& calendar) {
  std::vector<std::string> events;
  constexpr std::string_view kEnd = "END:VEVENT\r\n";
  for (std::size_t begin = calendar.find("BEGIN:VEVENT\r\n"); begin != std::string::npos;
       begin = calendar.find("BEGIN:VEVENT\r\n", begin + 1)) {
    events.push_back(calendar.substr(begin, calendar.find(kEnd, begin) + kEnd.size() - begin));
  }
  return events;
}

std::string UidOf(const std::string& event) {
  const std::size_t start = event.find("\r\nUID:") + 6;
  return event.substr(start, event.find("\r\n", start) - start);
}

struct Expected {
  std::string out;
  std::string err;
  int exit_code = 0;
};

// What --each must write for the input: each line's answers run one by one, each answer on a
// line of standard input of its own, and the results framed as the format frames them.
// A line with as many answers as the feature takes runs them; an empty line is an empty
// answer; any other line is refused for the answers it has too many or too few.
Expected OneByOne(const std::vector<std::string>& options, const std::string& input) {
  const std::string& feature = options.back();
  const bool text = std::find(options.begin(), options.end(), "text") != options.end();
  const bool ics = std::find(options.begin(), options.end(), "ics") != options.end();
  const bool raw = std::find(options.begin(), options.end(), "--raw") != options.end();
  const std::string line_break = raw ? "\r\n" : "\n";
  Expected expected;
  std::string calendar_head;
  std::vector<std::string> events;
  std::set<std::string> uids;
  std::size_t number = 0;
  for (const std::string& line : InputLines(input)) {
    ++number;
    const std::string label = "line " + std::to_string(number);
    const std::vector<std::string> fields =
        line.empty() ? std::vector<std::string>{""} : Split(line, '\t');
    std::string answers;
    for (const std::string& answer : fields) {
      answers += answer + "\n";
    }
    ProcessResult single;
    if (line.empty() || fields.size() == AnswersOf(feature)) {
      single = RunCli(options, answers, kEnvironment);
      EXPECT_TRUE(single.exit_code == 0 || single.exit_code == 1) << line << ": " << single.err;
    } else {
      single.exit_code = 1;
      single.err =
          (fields.size() < AnswersOf(feature) ? MissingAnswer(feature) : TooManyAnswers(feature)) +
          "\n";
    }
    if (single.exit_code == 1) {
      expected.exit_code = 1;
      const std::string message = EachMessage(single.err);
      if (text) {
        Append(expected.out, {label, ": refused", line_break, "\f", line_break});
      } else if (!ics) {
        Append(expected.out,
               {"{\"line\":", std::to_string(number), ",\"message\":", JsonString(message), "}\n"});
      }
      if (text || ics) {
        Append(expected.err, {"tallimere-cli: ", label, ": ", message, "\n"});
      }
    } else if (text) {
      Append(expected.out, {single.out, "\f", line_break});
    } else if (ics) {
      if (!single.out.empty()) {
        calendar_head = single.out.substr(0, single.out.find("BEGIN:VEVENT"));
      }
      for (const std::string& event : Events(single.out)) {
        if (uids.insert(UidOf(event)).second) {
          events.push_back(event);
        }
      }
    } else {
      expected.out += single.out.empty()
                          ? "{\"cancelled\":true,\"line\":" + std::to_string(number) + "}\n"
                          : single.out;
    }
  }
  if (!events.empty()) {
    expected.out += calendar_head;
    for (const std::string& event : events) {
      expected.out += event;
    }
    expected.out += "END:VCALENDAR\r\n";
  }
  return expected;
}

// Every feature, with results, refusals, cancels (an empty line, an empty answer), lines short
// of an answer or with one too many (a tab at the end), CR LF, a byte-order mark, a last line
// without a line feed, and for the calendar the same events from several lines.
struct FeatureCase {
  std::vector<std::string> options;  // the feature's name last
  std::string input;
};

const std::vector<FeatureCase> kFeatureCases = {
    {{"--locale", "en_GB", "day-of-week"},
     "\xef\xbb\xbf"
     "25/12/1998\r\nhello\r\n\r\n31/12/1752\n13/11/1998\n1998-02-29\n  12/25/1998"},
    {{"--locale", "en_US", "days-apart"},
     "1/1/1998\t12/25/1998\n1/1/1998\n\t1/1/2000\nx\t1/1/1998\n1/1/1998\tx\r\n"
     "12/25/1998\t1/1/1998\n1/1/1998\t\n"},
    {{"friday-13th"}, "1998\t2000\n2000\t1998\n1998\t1998\nabc\t1998\n1998\n9999\t1e5\n\n"},
    {{"festivals"}, "\xef\xbb\xbf\n2027\n2027\n1752\n\n2000\r\n  2001  \n2002\t\n-5"},
    {{"facts"}, "1990\n1989\n1990\n2000.0\nNaN\n"},
    {{"--locale", "en_GB", "--today", "1996-06-15", "life"},
     "12/5/1960\n12/5/1960\n\n16/06/1996\n15/6/1996\n29/2/1960\n1/1/1753"},
    {{"month"}, "2/2000\n13/2000\n\n2000\n12/9999\r\n"},
    {{"year"}, "2000\n\n1752\n"},
};

TEST(EachCliTest, EveryLineIsWhatItsAnswersGiveOneByOne) {
  for (const FeatureCase& c : kFeatureCases) {
    const std::string& feature = c.options.back();
    std::vector<std::vector<std::string>> formats = {
        {"--format", "text"}, {"--format", "text", "--raw"}, {"--format", "json"}};
    if (feature == "friday-13th" || feature == "festivals" || feature == "facts" ||
        feature == "life") {
      formats.push_back({"--format", "ics", "--today", "2027-01-01"});
    }
    for (const std::vector<std::string>& format : formats) {
      SCOPED_TRACE(feature + " --format " + format[1] + (format.size() > 2 ? " " + format[2] : ""));
      const std::vector<std::string> options = Concat(format, c.options);
      const Expected expected = OneByOne(options, c.input);
      const ProcessResult each = RunCli(Concat({"--each"}, options), c.input, kEnvironment);
      EXPECT_EQ(each.out, expected.out);
      EXPECT_EQ(each.err, expected.err);
      EXPECT_EQ(each.exit_code, expected.exit_code);
    }
  }
}

// The framing itself, byte for byte, on a worked example: results, a refused line and an
// empty one in each format.
TEST(EachCliTest, RecordsAreFramedOnePerLine) {
  const std::string input = "25/12/1998\nhello\n\n";
  struct Case {
    std::vector<std::string> args;
    const char* out;
    const char* err;
  };
  const Case kCases[] = {
      {{"--each", "--locale", "en_GB", "day-of-week"},
       "25/12/1998 is a Friday.\n"
       "It is day 359 of the year.\n"
       "Its Julian Date at noon on that day is 2451173.\n"
       "December 25 is Christmas Day.\n"
       "\f\n"
       "line 2: refused\n"
       "\f\n"
       "\f\n",
       "tallimere-cli: line 2: Invalid date.\n"},
      {{"day-of-week", "--each", "--locale", "en_GB", "--format", "json"},
       "{\"date\":\"1998-12-25\",\"dayOfYear\":359,\"julianDay\":2451173,"
       "\"note\":\"Christmas Day\",\"unluckyFriday\":false,\"weekday\":\"Friday\"}\n"
       "{\"line\":2,\"message\":\"Invalid date.\"}\n"
       "{\"cancelled\":true,\"line\":3}\n",
       ""},
      {{"--each", "--locale", "en_GB", "--today", "1999-01-01", "--format", "ics", "life"},
       "BEGIN:VCALENDAR\r\n"
       "PRODID:-//Tallimere developers//Tallimere VERSION//EN\r\n"
       "VERSION:2.0\r\n"
       "BEGIN:VEVENT\r\n"
       "UID:birthday-1998-12-25-age-1@tallimere\r\n"
       "DTSTAMP:19990101T000000Z\r\n"
       "DTSTART;VALUE=DATE:19991225\r\n"
       "SUMMARY:Birthday: 1 year old\r\n"
       "END:VEVENT\r\n"
       "BEGIN:VEVENT\r\n"
       "UID:milestone-1998-12-25-10000-days@tallimere\r\n"
       "DTSTAMP:19990101T000000Z\r\n"
       "DTSTART;VALUE=DATE:20260512\r\n"
       "SUMMARY:10000 days lived\r\n"
       "END:VEVENT\r\n"
       "END:VCALENDAR\r\n",
       "tallimere-cli: line 2: Invalid date.\n"},
  };
  // The version in the calendar's PRODID, from "tallimere-cli 0.1.0\n".
  const std::string version_line = RunCli({"--version"}).out;
  const std::string version = version_line.substr(14, version_line.size() - 15);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.args.back());
    const ProcessResult result = RunCli(c.args, input, kEnvironment);
    std::string out = c.out;
    if (const std::size_t at = out.find("VERSION//"); at != std::string::npos) {
      out.replace(at, 7, version);
    }
    EXPECT_EQ(result.out, out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.exit_code, 1);
  }
  // Nothing to answer, or only the byte-order mark an editor writes at the start of a file:
  // nothing written, and no line refused.
  for (const char* format : {"text", "json", "ics"}) {
    for (const std::string_view nothing : {std::string_view(), kByteOrderMark}) {
      SCOPED_TRACE(std::string(format) + (nothing.empty() ? ", empty" : ", the mark alone"));
      const ProcessResult empty =
          RunCli({"--each", "--format", format, "festivals"}, std::string(nothing), kEnvironment);
      EXPECT_EQ(empty.out, "");
      EXPECT_EQ(empty.err, "");
      EXPECT_EQ(empty.exit_code, 0);
    }
  }
  // Lines that are all cancelled, or give no events, make no calendar: a calendar holds at
  // least one event.
  const ProcessResult none =
      RunCli({"--each", "--format", "ics", "facts"}, "\n1989\n\n", kEnvironment);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err,
            "tallimere-cli: line 2: the result has no dates to write as iCalendar events.\n");
  EXPECT_EQ(none.exit_code, 1);
}

// What only --each refuses: a line with more answers than the feature takes (a tab after the
// last answer makes one more) or, not empty, with fewer, and a line longer than an answer may
// be. The lines after them are answered.
TEST(EachCliTest, LinesWithTooManyOrTooFewAnswersAreRefusedAndTheRestAnswered) {
  const std::string huge(std::size_t{5} << 20, '1');
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string input;
    const char* out;
  };
  const Case kCases[] = {
      {"a tab in a one-answer line",
       {"--format", "json", "festivals"},
       "2000\t2001\n1752\n",
       "{\"line\":1,\"message\":\"too many answers for festivals: it takes one a line.\"}\n"
       "{\"line\":2,\"message\":\"Year must be greater than 1752.\"}\n"},
      {"a tab after the one answer",
       {"--format", "json", "festivals"},
       "2000\t\n\n",
       "{\"line\":1,\"message\":\"too many answers for festivals: it takes one a line.\"}\n"
       "{\"cancelled\":true,\"line\":2}\n"},
      {"three answers for two",
       {"--format", "json", "days-apart"},
       "1/1/2000\t2/1/2000\t3/1/2000\n",
       "{\"line\":1,\"message\":\"too many answers for days-apart: it takes two a line, "
       "separated by a tab.\"}\n"},
      {"one date for two",
       {"--format", "json", "--locale", "en_GB", "days-apart"},
       "1/1/2000\n1/1/2000\t2/1/2000\n",
       "{\"line\":1,\"message\":\"days-apart takes two dates a line, separated by a tab: the "
       "second is missing.\"}\n"
       "{\"days\":1,\"first\":\"2000-01-01\",\"second\":\"2000-01-02\"}\n"},
      {"one year for two, even one that is no year",
       {"--format", "json", "friday-13th"},
       "1998\nabc\n",
       "{\"line\":1,\"message\":\"friday-13th takes two years a line, separated by a tab: the "
       "second is missing.\"}\n"
       "{\"line\":2,\"message\":\"friday-13th takes two years a line, separated by a tab: the "
       "second is missing.\"}\n"},
      {"a line over 4 MiB, then one that is answered",
       {"--format", "json", "facts"},
       huge + "\nx\n",
       "{\"line\":1,\"message\":\"an answer on standard input is longer than 4194304 bytes.\"}\n"
       "{\"line\":2,\"message\":\"Year value must be numeric.\"}\n"},
      {"an answer over 4 MiB in a two-answer line",
       {"--format", "json", "friday-13th"},
       "2000\t" + huge + "\n",
       "{\"line\":1,\"message\":\"an answer on standard input is longer than 4194304 bytes.\"}\n"},
      {"a last line over 4 MiB without a line feed",
       {"--format", "json", "year"},
       "1752\n" + huge,
       "{\"line\":1,\"message\":\"Year must be greater than 1752.\"}\n"
       "{\"line\":2,\"message\":\"an answer on standard input is longer than 4194304 bytes.\"}\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunCli(Concat({"--each"}, c.args), c.input, kEnvironment);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exit_code, 1);
  }
  // The same line in text: its mark on standard output, and on standard error the program's
  // name, the line's number and the message, as every message of the program on standard error
  // begins.
  const ProcessResult text = RunCli({"--each", "days-apart"}, "1/1/2000\n\n", kEnvironment);
  EXPECT_EQ(text.out, "line 1: refused\n\f\n\f\n");
  EXPECT_EQ(text.err,
            "tallimere-cli: line 1: days-apart takes two dates a line, separated by a tab: the "
            "second is missing.\n");
  EXPECT_EQ(text.exit_code, 1);
}

// One answer more than a feature takes is refused in every feature, on the command line (a
// usage error) and on a line of --each alike: no feature drops an answer it was given.
TEST(EachCliTest, EveryFeatureRefusesOneAnswerTooMany) {
  struct Case {
    const char* feature;
    std::vector<std::string> answers;  // one more than it takes, each one it would take
  };
  const Case kCases[] = {
      {"day-of-week", {"1/1/2000", "2/1/2000"}},
      {"days-apart", {"1/1/2000", "2/1/2000", "3/1/2000"}},
      {"friday-13th", {"1998", "1999", "2000"}},
      {"festivals", {"2000", "2001"}},
      {"facts", {"2000", "2001"}},
      {"life", {"12/5/1960", "13/5/1960"}},
      {"month", {"2/2000", "3/2000"}},
      {"year", {"2000", "2001"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.feature);
    const std::vector<std::string> options = {"--locale", "en_GB", "--today", "2000-06-15"};
    const ProcessResult single =
        RunCli(Concat(Concat(options, {c.feature}), c.answers), "", kEnvironment);
    EXPECT_EQ(single.exit_code, 2);
    EXPECT_EQ(single.out, "");
    EXPECT_TRUE(single.err.starts_with("tallimere-cli: too many answers for " +
                                       std::string(c.feature) + "\n"))
        << single.err;

    std::string line;
    for (const std::string& answer : c.answers) {
      line += (line.empty() ? "" : "\t") + answer;
    }
    const ProcessResult each =
        RunCli(Concat(Concat(options, {"--each", "--format", "json"}), {c.feature}), line + "\n",
               kEnvironment);
    EXPECT_EQ(each.out, "{\"line\":1,\"message\":\"" + TooManyAnswers(c.feature) + "\"}\n");
    EXPECT_EQ(each.exit_code, 1);
  }
}

TEST(EachCliTest, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* problem;
  };
  const Case kCases[] = {
      {{"--each", "day-of-week", "25/12/1998"},
       "tallimere-cli: --each takes the answers from standard input, not the command line\n"},
      {{"--each"}, "tallimere-cli: no feature given\n"},
      {{"--each", "--format", "ics", "month"},
       "tallimere-cli: month has no dates for --format ics\n"},
      {{"--each", "--raw", "--format", "json", "year"},
       "tallimere-cli: --raw applies to --format text only\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.problem);
    const ProcessResult result = RunCli(c.args, "2000\n", kEnvironment);
    EXPECT_EQ(result.exit_code, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(result.err.starts_with(c.problem)) << result.err;
  }
}

// A thousand lines of a few kilobytes each: far more than one block of output.
std::string ManyYears() {
  std::string input;
  for (int year = 1900; year < 2900; ++year) {
    input += std::to_string(year) + "\n";
  }
  return input;
}

// Standard error without the lines of the coverage build's profile runtime: it writes the
// program's profile at exit under the same file size limit, fails, and says so there. The
// lines are the build's, not the program's; other builds write none.
std::string WithoutProfileErrors(std::string_view err) {
  constexpr std::string_view kProfileError = "LLVM Profile Error: ";
  std::string kept;
  while (!err.empty()) {
    const std::size_t end = err.find('\n');
    const std::string_view line =
        err.substr(0, end == std::string_view::npos ? err.size() : end + 1);
    if (!line.starts_with(kProfileError)) {
      kept += line;
    }
    err.remove_prefix(line.size());
  }
  return kept;
}

TEST(EachCliTest, AFailedWriteEndsTheRunInEveryFormat) {
  const std::string input = ManyYears();
  struct Case {
    const char* name;
    StreamSetup setup;
    const char* err;
  };
  const Case kCases[] = {
      {"standard output /dev/full",
       {.out = OutputSetup::kFull},
       "tallimere-cli: write error: No space left on device\n"},
      {"a file that stops growing in the middle",
       {.out = OutputSetup::kSmallFile},
       "tallimere-cli: write error: File too large\n"},
      {"a pipe nobody reads, SIGPIPE ignored",
       {.out = OutputSetup::kBrokenPipe, .ignore_sigpipe = true},
       "tallimere-cli: write error: Broken pipe\n"},
      {"standard output closed",
       {.out = OutputSetup::kClosed},
       "tallimere-cli: write error: Bad file descriptor\n"},
  };
  for (const char* format : {"text", "json", "ics"}) {
    const std::vector<std::string> args = {"--each",  "--format",   format,
                                           "--today", "2027-01-01", "festivals"};
    const ProcessResult whole = RunCli(args, input, kEnvironment);
    ASSERT_EQ(whole.exit_code, 0);
    ASSERT_GT(whole.out.size(), static_cast<std::size_t>(2 * testing::kSmallFileBytes));
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(format) + ": " + c.name);
      const ProcessResult result = RunCliWith(args, c.setup, input, kEnvironment);
      EXPECT_EQ(result.signal, 0);
      EXPECT_EQ(result.exit_code, kIoError);
      EXPECT_EQ(WithoutProfileErrors(result.err), c.err);
      if (c.setup.out == OutputSetup::kSmallFile) {
        // What went out before the failure is the start of the whole output.
        EXPECT_EQ(result.out.size(), static_cast<std::size_t>(testing::kSmallFileBytes));
        EXPECT_EQ(result.out, whole.out.substr(0, result.out.size()));
      }
    }
  }
}

// A failed read ends the run too; what was answered before it is written.
TEST(EachCliTest, AFailedReadIsReported) {
  const ProcessResult result =
      RunCliWith({"--each", "year"}, {.in = InputSetup::kDirectory}, {}, kEnvironment);
  EXPECT_EQ(result.exit_code, kIoError);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "tallimere-cli: read error: Is a directory\n");
}

// Through a shell, as in a script: the program at the end of `yes | ... | head`, and the two
// ends of a pipe that takes turns.
ProcessResult Shell(const std::string& script) {
  return RunProcess({"/bin/bash", "-c", script, "bash", CliPath()}, {}, kEnvironment);
}

// An endless input, and a reader that wants five lines: it ends at once, by SIGPIPE as any
// program in a pipeline does, or with the write error when SIGPIPE is ignored.
TEST(EachCliTest, AReaderThatGoesAwayEndsAnEndlessRun) {
  const ProcessResult by_signal = Shell(
      "yes 2000-01-01 | \"$1\" --each day-of-week | head -5; echo \"status ${PIPESTATUS[1]}\"");
  EXPECT_EQ(by_signal.out,
            "2000-01-01 is a Saturday.\nIt is day 1 of the year.\n"
            "Its Julian Date at noon on that day is 2451545.\nJanuary 1 is New Year's Day.\n"
            "\f\nstatus 141\n");
  EXPECT_EQ(by_signal.err, "");

  const ProcessResult ignored = Shell(
      "trap '' PIPE; yes 2000 | \"$1\" --each year | head -1; echo \"status ${PIPESTATUS[1]}\"");
  EXPECT_EQ(ignored.out, "Calendar for 2000\nstatus 74\n");
  EXPECT_NE(ignored.err.find("tallimere-cli: write error: Broken pipe"), std::string::npos)
      << ignored.err;
}

// A calendar of lines that add no new event writes nothing after its first events: a reader
// that has gone still ends the run, by SIGPIPE or the write error, as when there is something
// to write. The pipeline runs under timeout(1), which ends all of it after 20 s, far beyond
// the tenth of a second the run takes to notice.
TEST(EachCliTest, AReaderThatGoesAwayEndsACalendarThatAddsNothing) {
  struct Case {
    const char* trap;
    const char* out;
  };
  const Case kCases[] = {
      {"", "BEGIN:VCALENDAR\r\nstatus 141\n"},
      {"trap \"\" PIPE; ", "BEGIN:VCALENDAR\r\nstatus 74\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.trap);
    const ProcessResult result = Shell(std::string("timeout -k 2 20 bash -c '") + c.trap +
                                       "yes 2027 | \"$1\" --format ics --each festivals | head -1; "
                                       "echo \"status ${PIPESTATUS[1]}\"' bash \"$1\"");
    EXPECT_EQ(result.out, c.out);
    if (*c.trap != '\0') {
      EXPECT_NE(result.err.find("tallimere-cli: write error: Broken pipe"), std::string::npos)
          << result.err;
    }
  }
}

// What is made goes out when a tenth of a second has passed, though the block is not full and
// the input has not had to be waited for: here one line's new event, followed in the same read
// of the input by 6000 lines that each take about a millisecond and add nothing (every Friday
// the 13th again, all written by the first line). The reader has it within 5 s, far beyond the
// tenth of a second, and far less than those lines take; then it goes, which ends the run.
TEST(EachCliTest, WhatIsMadeGoesOutSoonWhateverTheLinesAdd) {
  const ProcessResult result = Shell(
      "input=$(mktemp) && trap 'rm -f \"$input\"' EXIT\n"
      "{ printf '1753\\t9998\\n9999\\t9999\\n'\n"
      "  for ((n = 0; n < 6000; ++n)); do printf '1753\\t9999\\n'; done; } > \"$input\"\n"
      "\"$1\" --each --format ics --today 2027-01-01 friday-13th < \"$input\" |\n"
      "  timeout 5 grep -a -m 1 '^UID:friday-13th-9999-'\n"
      "echo \"status ${PIPESTATUS[*]}\"");
  EXPECT_EQ(result.out, "UID:friday-13th-9999-08-13@tallimere\r\nstatus 141 0\n");
  EXPECT_EQ(result.err, "");
}

// Each result goes out before the program waits for the next line: a script that writes a
// line and reads its answer before the next gets it (the answer's read times out otherwise).
TEST(EachCliTest, OutputNeverWaitsForInputStillToCome) {
  const ProcessResult result = Shell(
      // bash unsets EACH and EACH_PID as soon as the coprocess ends, which may come before
      // the wait: the pid and the descriptors are kept from the start.
      "coproc EACH { \"$1\" --each --format json days-apart; }\n"
      "pid=$EACH_PID; to=${EACH[1]}; from=${EACH[0]}\n"
      "for dates in '2000-01-01\t2000-01-31' '2000-01-01\t2001-01-01'; do\n"
      "  printf '%s\\n' \"$dates\" >&\"$to\"\n"
      "  IFS= read -r -t 20 answer <&\"$from\" || { echo 'no answer'; exit 1; }\n"
      "  echo \"$answer\"\n"
      "done\n"
      "eval \"exec $to>&-\"\n"
      "wait \"$pid\"; echo \"status $?\"");
  EXPECT_EQ(result.out,
            "{\"days\":30,\"first\":\"2000-01-01\",\"second\":\"2000-01-31\"}\n"
            "{\"days\":366,\"first\":\"2000-01-01\",\"second\":\"2001-01-01\"}\n"
            "status 0\n");
}

// Typed on a terminal: a hint first, then the results of the lines until Ctrl+D.
TEST(EachCliTest, LinesTypedOnATerminal) {
  const ProcessResult result =
      RunCliOnTerminal({"--each", "--locale", "en_GB", "days-apart"},
                       "1/1/1998\t25/12/1998\nhello\t1/1/1998\n\x04", kEnvironment);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out,
            "No. of days between 1/1/1998 and 25/12/1998 = 358\n\f\nline 2: refused\n\f\n");
  EXPECT_EQ(result.err,
            "tallimere-cli: days-apart for each line typed (DATE, a tab, DATE); Ctrl+D ends.\n"
            "tallimere-cli: line 2: Invalid date.\n");
}

// Standard error on a terminal taken apart: the progress lines drawn (each after a CR and
// before the erase to the end of the line), how often the line was cleared (a CR and the erase
// alone), and the rest.
struct TerminalError {
  std::vector<std::string> drawn;
  int cleared = 0;
  std::string rest;
};

TerminalError TakeApart(std::string_view err) {
  constexpr std::string_view kErase = "\x1b[K";
  TerminalError parts;
  while (!err.empty()) {
    if (err.front() != '\r') {
      const std::size_t next = std::min(err.find('\r'), err.size());
      parts.rest += err.substr(0, next);
      err.remove_prefix(next);
      continue;
    }
    const std::size_t erase = err.find(kErase);
    if (erase == std::string_view::npos) {
      parts.rest += err;
      break;
    }
    const std::string_view drawn = err.substr(1, erase - 1);
    if (drawn.empty()) {
      ++parts.cleared;
    } else {
      parts.drawn.emplace_back(drawn);
    }
    err.remove_prefix(erase + kErase.size());
  }
  return parts;
}

// True for "tallimere-cli: 42% read, 1234 lines, 5678 lines/s" (or "1 line").
bool IsProgressLine(std::string_view line) {
  const auto skip = [&line](std::string_view text) {
    if (!line.starts_with(text)) {
      return false;
    }
    line.remove_prefix(text.size());
    return true;
  };
  const auto number = [&line] {
    const std::size_t digits = line.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos) {
      return false;
    }
    line.remove_prefix(digits);
    return true;
  };
  return skip("tallimere-cli: ") && number() && skip("% read, ") && number() &&
         (skip(" line, ") || skip(" lines, ")) && number() && skip(" lines/s") && line.empty();
}

// The progress line: only when standard input is a regular file and standard error a
// terminal that standard output is not; drawn over itself, out of the way of the messages,
// and cleared at the end.
TEST(EachCliTest, ProgressShowsOnlyOnATerminalForAFile) {
  std::string input = ManyYears();
  input += "1752\n";
  const std::vector<std::string> args = {"--each", "--format", "json", "facts"};
  const ProcessResult plain = RunCli(args, input, kEnvironment);

  const ProcessResult shown = RunCliWith(
      args, {.in = InputSetup::kFile, .err = OutputSetup::kTerminal}, input, kEnvironment);
  EXPECT_EQ(shown.exit_code, 1);
  EXPECT_EQ(shown.out, plain.out);
  const TerminalError json = TakeApart(shown.err);
  EXPECT_FALSE(json.drawn.empty()) << shown.err;
  for (const std::string& line : json.drawn) {
    EXPECT_TRUE(IsProgressLine(line)) << line;
  }
  EXPECT_TRUE(shown.err.ends_with("\r\x1b[K")) << shown.err;  // cleared at the end
  EXPECT_EQ(json.rest, "");  // json: the refused line is a record, not a message

  // In text the message goes out on a line cleared of the progress first.
  const std::string message = "tallimere-cli: line 1001: Year must be greater than 1752.\n";
  const ProcessResult text =
      RunCliWith({"--each", "facts"}, {.in = InputSetup::kFile, .err = OutputSetup::kTerminal},
                 input, kEnvironment);
  EXPECT_EQ(TakeApart(text.err).rest, message);
  EXPECT_NE(text.err.find("\r\x1b[K" + message), std::string::npos) << text.err;

  for (const StreamSetup& setup :
       {StreamSetup{.in = InputSetup::kFile}, StreamSetup{.err = OutputSetup::kTerminal},
        StreamSetup{.in = InputSetup::kFile,
        .out = OutputSetup::kTerminal,
        .err = OutputSetup::kTerminal}}) {
    const ProcessResult quiet = RunCliWith(args, setup, input, kEnvironment);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, plain.out);
  }
}

}  // namespace
}  // namespace tallimere
