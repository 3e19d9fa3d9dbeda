// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// tallimere-cli --each: the feature once per line of standard input, each run exactly what the
// same answers give one by one, one record per input line, written as it is produced.
//
// A line holds one run's answers, a feature's two answers separated by a tab. An empty line is
// a run cancelled, as an empty answer is; a line with fewer answers than the feature takes, or
// more (a tab at its end gives one more, an empty one), is refused. A UTF-8 byte-order mark at
// the start of the input belongs to no line. The records, in input order:
//
// - text: each result (or what a cancelled run leaves, usually nothing) as a single run writes
//   it, followed by a line holding only a form feed; a refused line's record is the line
//   "line N: refused", and its message goes to standard error as "tallimere-cli: line N: "
//   and the message.
// - json: JSON Lines: a result is the feature's object as a single run writes it; a refused
//   line gives {"line":N,"message":"..."} and a cancelled one {"cancelled":true,"line":N}.
// - ics: one calendar holding the events of every run, each event once (by its UID); a
//   refused line's message goes to standard error as in text.
//
// A message is the one a single run gives for the same answers, without the program's name
// that a single run writes before its own messages (the over-long answer's, the calendar's
// without events) and with the line's number.
//
// Output goes out in blocks, whenever the input has to be waited for, and when a tenth of a
// second has passed without a block filling; nothing is held but the current block (and, for
// ics, the UIDs written). A pipe to standard output whose reader has gone ends the run as a
// failed write does, even while there is nothing to write. The exit code is kExitSuccess when
// every line gave a result or was cancelled, kExitFailure when at least one was refused (all
// the others are still answered), kExitIoError on a failed read or write.
#pragma once

#include "cli/command_line.h"

namespace tallimere {

int RunEach(const CommandLineRequest& request, CommandLineStreams streams);

}  // namespace tallimere
