// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli --each: the feature once per line of standard input, each run exactly what the
// same answers give one by one, one record per input line, written as it is produced.
//
// A line holds one run's answers, a feature's two answers separated by a tab; an empty line is
// a run cancelled. The records, in input order:
//
// - text: each result (or what a cancelled run leaves, usually nothing) as a single run writes
//   it, followed by a line holding only a form feed; a refused line's record is the line
//   "line N: refused", and its message goes to standard error as "line N: " and the message.
// - json: JSON Lines: a result is the feature's object as a single run writes it; a refused
//   line gives {"line":N,"message":"..."} and a cancelled one {"cancelled":true,"line":N}.
// - ics: one calendar holding the events of every run, each event once (by its UID); a
//   refused line's message goes to standard error as in text.
//
// Output goes out in blocks, and whenever the input has to be waited for; nothing is held but
// the current block (and, for ics, the UIDs written). The exit code is kExitSuccess when every
// line gave a result or was cancelled, kExitFailure when at least one was refused (all the
// others are still answered), kExitIoError on a failed read or write.
#pragma once

#include "cli/command_line.h"

namespace tallimere {

int RunEach(const CommandLineRequest& request, CommandLineStreams streams);

}  // namespace tallimere
