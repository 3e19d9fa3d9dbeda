// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli when its standard streams fail: a full disk, a closed standard output, a pipe
// nobody reads, standard input that cannot be read. Each failure ends in its one line on
// standard error and exit 74 in every format, so that no script takes what was lost for a
// result; a run that has nothing to write or read is not hurt by the stream it does not use;
// a close of standard output that fails at the end is a failed write too.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/cli.h"

namespace tallimere {
namespace {

using testing::InputSetup;
using testing::OutputSetup;
using testing::ProcessResult;
using testing::RunCliWith;
using testing::StreamSetup;

const std::vector<std::string> kEnvironment = {"LC_ALL=", "LC_TIME=", "LANG=", "TZ=UTC0"};

constexpr int kIoError = 74;

// A run in each format with a result of some size (the Friday list is about 30 KB as text).
const std::vector<std::vector<std::string>> kRuns = {
    {"--format", "text", "friday-13th", "1753", "2500"},
    {"--format", "json", "friday-13th", "1753", "2500"},
    {"--format", "ics", "festivals", "2027"},
    {"--format", "text", "--raw", "year", "2000"},
};

TEST(FailedIoTest, EveryFailureIsReportedInEveryFormat) {
  struct Case {
    const char* name;
    StreamSetup setup;
    bool answers_on_stdin;  // the run's last answer comes on standard input instead
    const char* err;
  };
  const Case kCases[] = {
      {"standard output /dev/full",
       {.out = OutputSetup::kFull},
       false,
       "tallimere-cli: write error: No space left on device\n"},
      {"standard output closed",
       {.out = OutputSetup::kClosed},
       false,
       "tallimere-cli: write error: Bad file descriptor\n"},
      {"a pipe nobody reads, SIGPIPE ignored",
       {.out = OutputSetup::kBrokenPipe, .ignore_sigpipe = true},
       false,
       "tallimere-cli: write error: Broken pipe\n"},
      {"standard input a directory",
       {.in = InputSetup::kDirectory},
       true,
       "tallimere-cli: read error: Is a directory\n"},
      {"standard input a directory, output full too",
       {.in = InputSetup::kDirectory, .out = OutputSetup::kFull},
       true,
       "tallimere-cli: read error: Is a directory\n"},
  };
  for (const Case& c : kCases) {
    for (std::vector<std::string> run : kRuns) {
      SCOPED_TRACE(std::string(c.name) + ": " + run[1] + " " + run[run.size() - 2]);
      if (c.answers_on_stdin) {
        run.pop_back();
      }
      const ProcessResult result = RunCliWith(run, c.setup, {}, kEnvironment);
      EXPECT_EQ(result.signal, 0);
      EXPECT_EQ(result.exit_code, kIoError);
      EXPECT_EQ(result.err, c.err);
      EXPECT_EQ(result.out, "");  // where it is collected: nothing of a run that failed
    }
  }
}

// What fails only where it is used, and the other outcomes, which keep their own codes.
TEST(FailedIoTest, OnlyTheStreamsARunUsesCanFailIt) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    StreamSetup setup;
    int exit_code;
    const char* err;
  };
  const Case kCases[] = {
      {"answers on the command line: standard input is never read",
       {"festivals", "2000"},
       {.in = InputSetup::kDirectory},
       0,
       ""},
      {"a closed standard input is no end of input but a failure to read",
       {"festivals"},
       {.in = InputSetup::kClosed},
       kIoError,
       "tallimere-cli: read error: Bad file descriptor\n"},
      {"a cancelled run writes nothing, so a closed output loses nothing",
       {"--format", "json", "festivals"},
       {.out = OutputSetup::kClosed},
       0,
       ""},
      {"an input error writes only to standard error",
       {"festivals", "17"},
       {.out = OutputSetup::kFull},
       1,
       "Year must be greater than 1752.\n"},
      {"a usage error writes only to standard error",
       {"no-such-feature"},
       {.out = OutputSetup::kFull},
       2,
       nullptr},
      {"the help text is checked as a result is",
       {"--help"},
       {.out = OutputSetup::kFull},
       kIoError,
       "tallimere-cli: write error: No space left on device\n"},
      {"the version too",
       {"--version"},
       {.out = OutputSetup::kBrokenPipe, .ignore_sigpipe = true},
       kIoError,
       "tallimere-cli: write error: Broken pipe\n"},
      {"standard error closed as well: the status still tells",
       {"festivals", "2000"},
       {.out = OutputSetup::kFull, .err = OutputSetup::kClosed},
       kIoError,
       ""},
      {"standard error full: the status still tells",
       {"festivals", "2000"},
       {.out = OutputSetup::kClosed, .err = OutputSetup::kFull},
       kIoError,
       ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const ProcessResult result = RunCliWith(c.args, c.setup, {}, kEnvironment);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, c.exit_code);
    if (c.err != nullptr) {
      EXPECT_EQ(result.err, c.err);
    } else {
      EXPECT_NE(result.err.find("Usage: tallimere-cli"), std::string::npos) << result.err;
    }
  }
}

// Some file systems report a write that did not reach the disk only when the file is closed:
// the close of standard output at exit is checked too, and its failure is a write error, though
// every write before it went through (what was written stays, as after any failed write).
TEST(FailedIoTest, AFailedCloseOfStandardOutputIsAWriteError) {
  const std::vector<std::vector<std::string>> kCloseRuns = {
      {"festivals", "2027"},
      {"--format", "json", "days-apart", "2000-01-01", "2000-01-31"},
      {"--each", "--format", "ics", "--today", "2027-01-01", "festivals"},
  };
  for (const std::vector<std::string>& run : kCloseRuns) {
    SCOPED_TRACE(run[run.size() - 1]);
    const ProcessResult whole = RunCliWith(run, {}, "2027\n", kEnvironment);
    ASSERT_EQ(whole.exit_code, 0);
    const ProcessResult result =
        RunCliWith(run, {.close_of_output_fails = true}, "2027\n", kEnvironment);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exit_code, kIoError);
    EXPECT_EQ(result.err, "tallimere-cli: write error: Input/output error\n");
    EXPECT_EQ(result.out, whole.out);
  }
}

// With SIGPIPE at its default a write to a pipe nobody reads ends the program by the signal,
// as it does every other program in a pipeline: that too is no success.
TEST(FailedIoTest, ABrokenPipeWithSigpipeAtItsDefaultEndsTheProgram) {
  const ProcessResult result = RunCliWith({"friday-13th", "1753", "9999"},
                                          {.out = OutputSetup::kBrokenPipe}, {}, kEnvironment);
  EXPECT_EQ(result.signal, SIGPIPE);
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace tallimere
