// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The answers the feature-running fuzz targets give their scripted prompter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tallimere::fuzzing {

// The text after a fuzz input's header as answers, one per line (a line break ends each, the
// last may lack one), at most `most` of them; the rest of the text is left unused.
inline std::vector<std::string> ScriptedAnswersOf(std::string_view rest, std::size_t most) {
  std::vector<std::string> answers;
  while (!rest.empty() && answers.size() < most) {
    const std::size_t end = rest.find('\n');
    answers.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  return answers;
}

}  // namespace tallimere::fuzzing
