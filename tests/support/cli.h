// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the built tallimere-cli, as a user would from a shell.
#pragma once

#include <string>
#include <vector>

#include "support/run_process.h"

namespace tallimere::testing {

// The built tallimere-cli, for a test that runs it through a shell.
std::string CliPath();

// The arguments come after the program's name; `extra_env` entries ("NAME=value") replace the
// inherited ones of the same name.
ProcessResult RunCli(std::vector<std::string> arguments, const std::string& input = {},
                     const std::vector<std::string>& extra_env = {});

// The same with the standard streams set up as given (RunProcessWith).
ProcessResult RunCliWith(std::vector<std::string> arguments, const StreamSetup& setup,
                         const std::string& input = {},
                         const std::vector<std::string>& extra_env = {});

// The same with standard input on a pseudo-terminal (RunProcessOnTerminal).
ProcessResult RunCliOnTerminal(std::vector<std::string> arguments, const std::string& typed,
                               const std::vector<std::string>& extra_env = {});

}  // namespace tallimere::testing
