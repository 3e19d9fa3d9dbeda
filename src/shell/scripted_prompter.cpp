// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/scripted_prompter.h"

#include <utility>

namespace tallimere {

// Serves scripted answers by position: next_ stops at the end of answers_, after which questions
// go to the fallback until Rewind.
ScriptedPrompter::ScriptedPrompter(std::vector<std::string> answers, Prompter* fallback)
    : answers_(std::move(answers)), fallback_(fallback) {}

std::string ScriptedPrompter::AskText(std::string_view prompt, std::string_view title,
                                      std::string_view default_text) {
  // Recorded before an answer is sought, so a question the script cannot answer is listed too.
  asked_.push_back({std::string(prompt), std::string(title), std::string(default_text)});
  if (next_ < answers_.size()) {
    return answers_[next_++];
  }
  if (fallback_ != nullptr) {
    return fallback_->AskText(prompt, title, default_text);
  }
  return {};
}

void ScriptedPrompter::Rewind() {
  next_ = 0;
  asked_.clear();
}

}  // namespace tallimere
