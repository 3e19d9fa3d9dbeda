// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// One step of a feature run for the browser, by replay: the page keeps the answers given so
// far and runs the feature again with them each time. A handler is deterministic for fixed
// answers, clock and settings, so every run asks the same prompts in the same order; a run
// that needs one answer more than it was given stops there and says what it wants to ask. The
// page shows that prompt and runs the feature once more with the answer added.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "features/catalog.h"
#include "shell/shell.h"

namespace tallimere::wasm {

// How a step ended: as the run did (its box's outcome), or wanting one more answer.
enum class StepOutcome : std::uint8_t {
  kResult = 0,     // the feature showed its result
  kMessage = 1,    // it showed a one-line message in red
  kCancelled = 2,  // a prompt got the empty answer (Cancel); the box shows what it then holds
  kPrompt = 3,     // it wants one more answer: the prompt below
};

struct Step {
  OutputBox box;  // for kPrompt: the box as the user sees it while the prompt is open
  StepOutcome outcome = StepOutcome::kResult;
  std::string prompt;  // for kPrompt: the prompt's text and title
  std::string title;
};

// Runs the feature with the given answers, the clock and the settings, up to its end or to the
// first prompt beyond the answers. Answers beyond those the feature asks for are not used.
Step RunStep(const Feature& feature, std::span<const std::string> answers, const Clock& clock,
             const DateSettings& settings);

// The same step, but a result's box holds what `render` makes of the feature's value instead
// of its text (RunFeatureValue): the same prompts, messages and cancel as RunStep.
Step RunRenderedStep(const Feature& feature, std::span<const std::string> answers,
                     const Clock& clock, const DateSettings& settings,
                     const std::function<std::string(const FeatureValue&)>& render);

}  // namespace tallimere::wasm
