// A prompter for benchmarks: hands out the same answers on every run of a handler.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/shell.h"

namespace tallimere::bench {

// Answers the prompts in order and starts again from the first answer on Rewind(); past the
// last answer it answers Cancel (the empty text).
class ScriptedPrompter final : public Prompter {
 public:
  explicit ScriptedPrompter(std::vector<std::string> answers) : answers_(std::move(answers)) {}

  std::string AskText(std::string_view /*prompt*/, std::string_view /*title*/,
                      std::string_view /*default_text*/) override {
    return next_ < answers_.size() ? answers_[next_++] : std::string{};
  }

  void Rewind() { next_ = 0; }

 private:
  std::vector<std::string> answers_;
  std::size_t next_ = 0;
};

}  // namespace tallimere::bench
