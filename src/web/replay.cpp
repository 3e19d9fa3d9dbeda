#include "web/replay.h"

#include <utility>

namespace tallimere::web {

std::string ReplayPrompter::AskText(std::string_view prompt, std::string_view title,
                                    std::string_view /*default_text*/) {
  if (!wants_answer_ && next_ < answers_.size()) {
    const std::string& answer = answers_[next_++];
    gave_empty_answer_ = gave_empty_answer_ || answer.empty();
    return answer;
  }
  if (!wants_answer_) {
    wants_answer_ = true;
    wanted_.box = box_ != nullptr ? *box_ : OutputBox{};
    wanted_.outcome = Outcome::kPrompt;
    wanted_.prompt = std::string(prompt);
    wanted_.title = std::string(title);
  }
  return {};
}

Outcome OutcomeOf(const OutputBox& box, bool gave_empty_answer) {
  if (box.colour == ErrorColour) {
    return Outcome::kMessage;
  }
  return gave_empty_answer ? Outcome::kCancelled : Outcome::kResult;
}

Step RunStep(const Feature& feature, std::span<const std::string> answers, const Clock& clock,
             const DateSettings& settings) {
  ReplayPrompter prompter(answers);
  Shell shell(prompter, clock, settings);
  prompter.Watch(shell.box);
  feature.show(shell);
  if (prompter.WantsAnswer()) {
    return prompter.Wanted();
  }
  const Outcome outcome = OutcomeOf(shell.box, prompter.GaveEmptyAnswer());
  return Step{std::move(shell.box), outcome, {}, {}};
}

}  // namespace tallimere::web
