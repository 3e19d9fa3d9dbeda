// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/standard_input.h"

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/checked_output.h"

namespace tallimere {

// Each prompt takes one line through ReadLine, which pulls bytes straight from the stream buffer
// so that a thrown read error arrives with its reason. A failure is kept in failure_ for the
// caller to collect after the run.
std::string StandardInputPrompter::AskText(std::string_view prompt, std::string_view /*title*/,
                                           std::string_view /*default_text*/) {
  if (streams_.interactive) {
    streams_.err << prompt << ": " << std::flush;
  }
  std::string line;
  // Once failed, nothing more is read, so the rest of an over-long line is never taken as the next
  // answer.
  if (failure_ || !ReadLine(line)) {
    return {};
  }
  const bool first = first_line_;
  first_line_ = false;
  return std::string(AnswerLine(line, first));
}

bool StandardInputPrompter::ReadLine(std::string& line) {
  std::streambuf* input = streams_.in.rdbuf();
  if (input == nullptr) {
    return false;
  }
  bool any = false;
  try {
    for (int c = input->sbumpc(); c != std::char_traits<char>::eof(); c = input->sbumpc()) {
      any = true;
      if (c == '\n') {
        return true;
      }
      // Tested before appending: exactly kMaxAnswerBytes bytes pass, a CR included.
      if (line.size() == kMaxAnswerBytes) {
        failure_ =
            RunFailure{"tallimere-cli: " + std::string(kTooLongAnswerMessage) + "\n", kExitFailure};
        line.clear();
        return false;
      }
      line += static_cast<char>(c);
    }
  } catch (const std::system_error& error) {
    failure_ = RunFailure{ReadErrorLine(error), kExitIoError};
    line.clear();
    return false;
  }
  // A last line without a line feed still counts; no bytes at all means the end.
  return any;
}

}  // namespace tallimere
