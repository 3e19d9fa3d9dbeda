// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli: runs one feature with its answers taken from the command line or standard
// input, and prints what the output box then holds.
#pragma once

#include <QStringList>
#include <iosfwd>

namespace tallimere {

// Exit codes of tallimere-cli.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // an input or runtime error: its message went to stderr
inline constexpr int kExitUsage = 2;    // unknown feature or option, too many answers

struct CommandLineStreams {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  bool interactive;  // standard input is a terminal: show the prompts on standard error
};

int RunCommandLine(const QStringList& arguments, CommandLineStreams streams);

}  // namespace tallimere
