// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a program with the given arguments and standard input and collects what it printed.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tallimere::testing {

struct ProcessResult {
  int exit_code = -1;  // -1 when the process did not exit normally (killed, timed out)
  int signal = 0;      // the signal that ended it, when one did
  std::string out;
  std::string err;
  bool timed_out = false;
};

// Standard streams that are not the usual pipes, for the failures of reading and writing. A
// stream not collected reads as empty in the result.
enum class OutputSetup : std::uint8_t {
  kPipe,        // collected
  kFull,        // /dev/full: every write fails with ENOSPC
  kClosed,      // the descriptor is closed
  kBrokenPipe,  // a pipe whose read end is closed: every write fails with EPIPE (or SIGPIPE)
  // A regular file that takes kSmallFileBytes, after which a write fails with EFBIG (the
  // program's file size limit, SIGXFSZ ignored): a write that fails in the middle of the
  // output. What the file holds is collected.
  kSmallFile,
  // A pseudo-terminal, so that the program sees a terminal there; what is written to it is
  // collected byte for byte (the terminal adds no CR before a line feed).
  kTerminal,
};
inline constexpr long kSmallFileBytes = 100000;
enum class InputSetup : std::uint8_t {
  kPipe,       // the given input
  kDirectory,  // a directory: every read fails with EISDIR
  kClosed,
  kFile,  // the given input in a regular file
};
struct StreamSetup {
  InputSetup in = InputSetup::kPipe;
  OutputSetup out = OutputSetup::kPipe;
  OutputSetup err = OutputSetup::kPipe;
  bool ignore_sigpipe = false;  // SIGPIPE ignored in the program, so a write gets EPIPE
  // close(2) of standard output fails with EIO in the program (a seccomp filter), though every
  // write before it went through: a file system that reports a lost write only at the close.
  bool close_of_output_fails = false;
};

// The environment is the test's own, with `extra_env` entries ("NAME=value") added.
// SIGPIPE is at its default in the program.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = {},
                         const std::vector<std::string>& extra_env = {},
                         std::chrono::seconds timeout = std::chrono::seconds{30});

// The same with the standard streams set up as given.
ProcessResult RunProcessWith(const std::vector<std::string>& argv, const StreamSetup& setup,
                             const std::string& input = {},
                             const std::vector<std::string>& extra_env = {});

// The same with standard input on a pseudo-terminal, `typed` typed on it before the program
// reads (standard output and error are pipes, as above). A line ends with '\n'; "\x04"
// (Ctrl+D) at the start of a line ends the input.
ProcessResult RunProcessOnTerminal(const std::vector<std::string>& argv, const std::string& typed,
                                   const std::vector<std::string>& extra_env = {});

}  // namespace tallimere::testing
