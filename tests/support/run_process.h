// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a program with the given arguments and standard input and collects what it printed.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tallimere::testing {

struct ProcessResult {
  int exit_code = -1;  // -1 when the process did not exit normally (killed, timed out)
  std::string out;
  std::string err;
  bool timed_out = false;
};

// The environment is the test's own, with `extra_env` entries ("NAME=value") added.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = {},
                         const std::vector<std::string>& extra_env = {},
                         std::chrono::seconds timeout = std::chrono::seconds{30});

// The same with standard input on a pseudo-terminal, `typed` typed on it before the program
// reads (standard output and error are pipes, as above). A line ends with '\n'; "\x04"
// (Ctrl+D) at the start of a line ends the input.
ProcessResult RunProcessOnTerminal(const std::vector<std::string>& argv, const std::string& typed,
                                   const std::vector<std::string>& extra_env = {});

}  // namespace tallimere::testing
