// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A prompter that answers from a script: the command line's answers, a benchmark's, a test's,
// or the answers a replaying front end has gathered so far.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shell/shell.h"

namespace tallimere {

// A prompt as it was asked.
struct AskedPrompt {
  std::string prompt;
  std::string title;
  std::string default_text;

  friend bool operator==(const AskedPrompt&, const AskedPrompt&) = default;
};

// Hands out the given answers in order and records every prompt it is asked. When the answers
// run out it asks the fallback prompter, when there is one (the command line reads standard
// input), and otherwise answers Cancel, the empty text.
class ScriptedPrompter final : public Prompter {
 public:
  // The fallback, when given, must outlive the prompter.
  explicit ScriptedPrompter(std::vector<std::string> answers, Prompter* fallback = nullptr);

  std::string AskText(std::string_view prompt, std::string_view title,
                      std::string_view default_text) override;

  // Every prompt asked since the start or the last Rewind, the fallback's included.
  [[nodiscard]] const std::vector<AskedPrompt>& Asked() const { return asked_; }

  // Starts again from the first answer with no prompt recorded, to run the same script again.
  void Rewind();

 private:
  std::vector<std::string> answers_;
  std::size_t next_ = 0;
  Prompter* fallback_;
  std::vector<AskedPrompt> asked_;
};

}  // namespace tallimere
