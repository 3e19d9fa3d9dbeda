// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/cli.h"

namespace tallimere::testing {

std::string CliPath() {
  return TALLIMERE_CLI;
}

ProcessResult RunCli(std::vector<std::string> arguments, const std::string& input,
                     const std::vector<std::string>& extra_env) {
  // The vector is taken by value, so the caller's list stays as it was. The inserted path becomes
  // argv[0], which is also what execve starts, without a PATH search.
  arguments.insert(arguments.begin(), TALLIMERE_CLI);
  return RunProcess(arguments, input, extra_env);
}

ProcessResult RunCliWith(std::vector<std::string> arguments, const StreamSetup& setup,
                         const std::string& input, const std::vector<std::string>& extra_env) {
  arguments.insert(arguments.begin(), TALLIMERE_CLI);
  return RunProcessWith(arguments, setup, input, extra_env);
}

ProcessResult RunCliOnTerminal(std::vector<std::string> arguments, const std::string& typed,
                               const std::vector<std::string>& extra_env) {
  // The typed text needs its own Ctrl+D if the program reads to the end of input. Otherwise it
  // waits until the 30-second limit kills it.
  arguments.insert(arguments.begin(), TALLIMERE_CLI);
  return RunProcessOnTerminal(arguments, typed, extra_env);
}

}  // namespace tallimere::testing
