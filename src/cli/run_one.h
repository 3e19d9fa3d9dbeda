// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One run of tallimere-cli: the feature with the answers of the command line, then those of
// standard input, one line each (at most 4 MiB, a byte-order mark at the start skipped, the
// prompt shown on standard error when standard input is a terminal); the end of input answers
// Cancel.
//
// The box's outcome decides the rest: a message goes to standard error with exit status 1; a
// result goes to standard output in the request's rendering (the text with the platform's line
// ends unless --raw), in one piece; a cancelled run writes the box's text in text and nothing
// in the others. A failed read or write is reported, exit status 74.
#pragma once

#include "cli/command_line.h"

namespace tallimere {

int RunOne(const CommandLineRequest& request, CommandLineStreams streams);

}  // namespace tallimere
