// One step of a feature run for the browser, by replay: the page keeps the answers given so
// far and runs the feature again with them each time. A handler is deterministic for fixed
// answers, clock and settings, so every run asks the same prompts in the same order; a run
// that needs one answer more than it was given stops there and says what it wants to ask. The
// page shows that prompt and runs the feature once more with the answer added.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "app/shell.h"
#include "features/catalog.h"

namespace tallimere::web {

// How a step ended.
enum class Outcome : std::uint8_t {
  kResult = 0,     // the feature showed its result
  kMessage = 1,    // it showed a one-line message in red
  kCancelled = 2,  // a prompt got the empty answer (Cancel); the box shows what it then holds
  kPrompt = 3,     // it wants one more answer: the prompt below
};

struct Step {
  OutputBox box;  // for kPrompt: the box as the user sees it while the prompt is open
  Outcome outcome = Outcome::kResult;
  std::string prompt;  // for kPrompt: the prompt's text and title
  std::string title;
};

// Hands out the answers given so far, in order. At the first prompt beyond them it keeps the
// prompt and the box as it stands, and answers Cancel to it and to any later prompt, so the run
// ends without asking the user anything.
class ReplayPrompter final : public Prompter {
 public:
  explicit ReplayPrompter(std::span<const std::string> answers) : answers_(answers) {}

  // The box that is copied when a prompt is wanted; it must outlive the run.
  void Watch(const OutputBox& box) { box_ = &box; }

  std::string AskText(std::string_view prompt, std::string_view title,
                      std::string_view default_text) override;

  [[nodiscard]] bool WantsAnswer() const { return wants_answer_; }
  // True when one of the answers handed out was the empty text.
  [[nodiscard]] bool GaveEmptyAnswer() const { return gave_empty_answer_; }
  [[nodiscard]] const Step& Wanted() const { return wanted_; }

 private:
  std::span<const std::string> answers_;
  std::size_t next_ = 0;
  const OutputBox* box_ = nullptr;
  bool wants_answer_ = false;
  bool gave_empty_answer_ = false;
  Step wanted_;
};

// The outcome of a finished run: a red box is a message; a run that got an empty answer was
// cancelled, whatever its box then holds (This is Your Life leaves a line break); else a result.
Outcome OutcomeOf(const OutputBox& box, bool gave_empty_answer);

// Runs the feature with the given answers, the clock and the settings, up to its end or to the
// first prompt beyond the answers. Answers beyond those the feature asks for are not used.
Step RunStep(const Feature& feature, std::span<const std::string> answers, const Clock& clock,
             const DateSettings& settings);

}  // namespace tallimere::web
