// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checked writes of standard output, and the lines a failed write or read is reported with:
// what could not be written is never taken for a result.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tallimere {

// A write that did not go through: the system's reason as ": reason", or empty where the
// stream gave none (a short write, a failed flush).
struct WriteError {
  std::string reason;
};

// Writes all of the text to the stream and flushes it; the error where it did not all go out.
std::optional<WriteError> WriteAll(std::ostream& out, std::string_view text);

// For a writer that has had nothing to write for a while: the error a write would now give
// because standard output is a pipe that nobody reads any more, as a write gives it (SIGPIPE
// first, which ends the program unless it is ignored). Nothing for a pipe that is still read and
// for any other stream.
std::optional<WriteError> CheckStillRead(std::ostream& out);

// "tallimere-cli: write error: No space left on device", and its line feed.
std::string WriteErrorLine(const WriteError& error);

// "tallimere-cli: read error: Input/output error", and its line feed.
std::string ReadErrorLine(const std::system_error& error);

}  // namespace tallimere
