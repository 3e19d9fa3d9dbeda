// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Answers read from standard input: a run's missing answers one line each, and what a line of
// --each holds. A line loses the CR of a CR LF line end and, the first of the input, the
// byte-order mark some editors put at the start of a UTF-8 file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "shell/shell.h"

namespace tallimere {

// The line (its line feed gone) without its CR and, for the first line of the input, without a
// byte-order mark. Inline: --each calls it for every line.
inline std::string_view AnswerLine(std::string_view line, bool first_line) {
  if (line.ends_with('\r')) {
    line.remove_suffix(1);  // CR LF line ends
  }
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  if (first_line && line.starts_with(kByteOrderMark)) {
    line.remove_prefix(kByteOrderMark.size());
  }
  return line;
}

// A failure that ends a run before its result: the one line for standard error (with its line
// feed) and the exit code.
struct RunFailure {
  std::string message;
  int exit_code;
};

// Reads the answers the command line did not give from standard input, one line each; the end
// of input answers Cancel. The prompt goes to standard error when standard input is a terminal.
// A read that fails also answers Cancel, and is kept to be reported: it is no end of input.
class StandardInputPrompter final : public Prompter {
 public:
  explicit StandardInputPrompter(CommandLineStreams streams) : streams_(streams) {}

  std::string AskText(std::string_view prompt, std::string_view title,
                      std::string_view default_text) override;

  // Why reading stopped short, if it did: an answer longer than the longest one taken, or a
  // failed read.
  [[nodiscard]] const std::optional<RunFailure>& Failure() const { return failure_; }

 private:
  // Reads one line without its line feed. A line longer than kMaxAnswerBytes is not read on:
  // the run is cancelled and the command line reports it, so no input can exhaust memory.
  bool ReadLine(std::string& line);

  CommandLineStreams streams_;
  std::optional<RunFailure> failure_;
  bool first_line_ = true;
};

}  // namespace tallimere
