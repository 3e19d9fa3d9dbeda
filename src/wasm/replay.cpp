// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wasm/replay.h"

#include <optional>
#include <utility>
#include <vector>

#include "shell/scripted_prompter.h"

namespace tallimere::wasm {
namespace {

// Asked once the given answers have run out: keeps the first prompt beyond them, with the box
// as it stands then, and answers Cancel to it and to any later prompt, so the run ends without
// asking the user anything.
class WantedPrompt final : public Prompter {
 public:
  // The box that is copied when a prompt is wanted; it must outlive the run.
  void Watch(const OutputBox& box) { box_ = &box; }

  std::string AskText(std::string_view prompt, std::string_view title,
                      std::string_view /*default_text*/) override {
    if (!wanted_) {
      wanted_ = Step{box_ != nullptr ? *box_ : OutputBox{}, StepOutcome::kPrompt,
                     std::string(prompt), std::string(title)};
    }
    return {};
  }

  [[nodiscard]] std::optional<Step>& Wanted() { return wanted_; }

 private:
  const OutputBox* box_ = nullptr;
  std::optional<Step> wanted_;
};

StepOutcome OutcomeOfRun(Outcome run) {
  switch (run) {
    case Outcome::kResult:
      return StepOutcome::kResult;
    case Outcome::kMessage:
      return StepOutcome::kMessage;
    case Outcome::kCancelled:
      return StepOutcome::kCancelled;
  }
  return StepOutcome::kMessage;
}

// Runs `run` on a shell whose prompter gives the answers, then wants the next prompt.
template <typename Run>
Step Replay(std::span<const std::string> answers, const Clock& clock, const DateSettings& settings,
            Run run) {
  WantedPrompt wanted;
  ScriptedPrompter prompter(std::vector<std::string>(answers.begin(), answers.end()), &wanted);
  Shell shell(prompter, clock, settings);
  wanted.Watch(shell.box);
  run(shell);
  if (wanted.Wanted()) {
    return std::move(*wanted.Wanted());
  }
  const StepOutcome outcome = OutcomeOfRun(shell.box.outcome);
  return Step{std::move(shell.box), outcome, {}, {}};
}

}  // namespace

Step RunStep(const Feature& feature, std::span<const std::string> answers, const Clock& clock,
             const DateSettings& settings) {
  return Replay(answers, clock, settings, [&feature](Shell& shell) { feature.show(shell); });
}

Step RunRenderedStep(const Feature& feature, std::span<const std::string> answers,
                     const Clock& clock, const DateSettings& settings,
                     const std::function<std::string(const FeatureValue&)>& render) {
  return Replay(answers, clock, settings,
                [&feature, &render](Shell& shell) { RunFeatureValue(feature, shell, render); });
}

}  // namespace tallimere::wasm
