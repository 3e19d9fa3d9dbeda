// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli: runs one feature with its answers taken from the command line or standard
// input, and prints what the output box then holds, in one of the renderings of
// formats/renderings.h.
//
// A run has two steps: ReadCommandLine reads the arguments (and the locale of the environment)
// into a CommandLineRequest, or finds the usage error in them, before anything is asked;
// RunRequest then runs the request: once (cli/run_one.h) or once a line (cli/run_each.h).
// RunCommandLine does both.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "features/catalog.h"

namespace tallimere {

// Exit codes of tallimere-cli.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // an input or runtime error: its message went to stderr
inline constexpr int kExitUsage = 2;    // unknown feature or option, too many answers
// Standard output could not be written or standard input not read (a full disk, a closed
// stream, a broken pipe): the reason went to stderr. EX_IOERR of <sysexits.h>.
inline constexpr int kExitIoError = 74;

// The longest answer read from standard input, far beyond any date or year anyone types, and the
// message of a longer one (which a single run writes after "tallimere-cli: ", the name it puts
// before its own messages): the rest of the input is not read (with --each, the rest of the
// line).
inline constexpr std::size_t kMaxAnswerBytes = std::size_t{4} << 20;
inline constexpr std::string_view kTooLongAnswerMessage =
    "an answer on standard input is longer than 4194304 bytes.";
static_assert(kMaxAnswerBytes == 4194304);

// The streams of a run. A stream buffer that fails reports it by throwing std::system_error
// (FileInputBuffer and FileOutputBuffer do), or on output by a short write or a failed sync; a
// failed read or write is then reported with its reason, exit kExitIoError.
struct CommandLineStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool interactive;  // standard input is a terminal: show the prompts on standard error
  // For the progress line of --each, which shows only when standard input is a regular file,
  // standard error a terminal and standard output none: the bytes the input holds from where
  // reading starts. Nothing otherwise.
  std::optional<std::uint64_t> progress_input_bytes = std::nullopt;
  // How often the progress line is refreshed.
  std::chrono::milliseconds progress_interval{200};
};

struct Rendering;

// What a command line asks for, every option checked.
struct CommandLineRequest {
  enum class Action : std::uint8_t { kRun, kHelp, kVersion };
  Action action = Action::kRun;
  // The rest counts for kRun only.
  const Feature* feature = nullptr;
  std::vector<std::string> answers;  // those given on the command line, in order (UTF-8)
  // --format's row of kRenderings (formats/renderings.h), the text without it. A value that
  // has nothing to write in it (no events for a calendar) ends the run as an input error
  // (exit 1) with the rendering's reason.
  const Rendering* rendering = nullptr;
  bool raw = false;   // --raw: the box's text byte for byte
  bool each = false;  // --each: one run per line of standard input
  // The regional settings of --locale, or else of the environment's locale.
  DateSettings settings;
  std::optional<DateValue> today;  // --today; the system clock's date without it
  // The DTSTAMP of a calendar, the same bytes for the same command line on every machine:
  // with --today, that day at 00:00:00 UTC; else SOURCE_DATE_EPOCH's instant, when it is set
  // (read only for --format ics); without either, nothing: the time of the run.
  std::optional<std::chrono::sys_seconds> stamp;
};

// A command line that asks for nothing that can run: what is wrong with it, for the usage
// message ("unknown feature \"x\"").
struct UsageProblem {
  QString text;
};

// Reads the arguments (the program's name first) as tallimere-cli takes them.
std::variant<CommandLineRequest, UsageProblem> ReadCommandLine(const QStringList& arguments);

// Runs the request: prints the help or version text, or runs the feature, asking standard
// input for the answers the request lacks. Gives the exit code.
int RunRequest(const CommandLineRequest& request, CommandLineStreams streams);

// ReadCommandLine, then RunRequest or the usage message on standard error.
int RunCommandLine(const QStringList& arguments, CommandLineStreams streams);

}  // namespace tallimere
