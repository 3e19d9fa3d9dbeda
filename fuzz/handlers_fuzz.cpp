// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes every feature handler with scripted answers and a fixed clock. An input is
//
//   byte 0     bits 0-2: the feature, its place in kFeatures; bits 3-5: the regional settings,
//              from kShortDates
//   bytes 1-2  today's date: every third day from 1 January 1753 on, over about 540 years
//   then       the answers, split at line feeds (at most four); a prompt past them is answered
//              with Cancel, as the end of standard input answers on the command line.
//
// A run is judged by the outcome the box reports, as every front end acts on it:
//   - a result: the normal colour, the feature's own size, a text that is no message, and
//     every prompt of the feature asked and answered;
//   - a message: exactly one known message line in the error colour at 12 points, shown for
//     the answer to the last prompt asked (no prompt follows a rejected answer);
//   - cancelled: the normal colour, the feature's own size, the box empty (This is Your Life:
//     one CR LF), and the last prompt answered with the empty text.
// Every prompt carries the feature's caption as its title and an empty default answer.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "known_messages.h"
#include "scripted_answers.h"
#include "shell/scripted_prompter.h"
#include "shell/shell.h"
#include "short_dates.h"

namespace {

namespace chr = std::chrono;
using tallimere::DateSettings;
using tallimere::Outcome;
using tallimere::fuzzing::IsKnownMessage;
using tallimere::fuzzing::kShortDates;
using tallimere::fuzzing::ShortDate;

[[noreturn]] void Finding() {
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 3;
  constexpr std::size_t kMaxAnswers = 4;
  if (size < kHeader) {
    return 0;
  }
  const tallimere::Feature& feature = tallimere::kFeatures[data[0] % tallimere::kFeatures.size()];
  const ShortDate& short_date = kShortDates[(data[0] >> 3U) % kShortDates.size()];
  const DateSettings settings = tallimere::DateSettingsFromPatterns(
      {.date = short_date.date_pattern, .time = short_date.time_pattern});
  const int offset = 3 * static_cast<int>(data[1] | (data[2] << 8U));
  const tallimere::DateValue first{chr::year{1753} / chr::January / 1};
  const tallimere::DateTimeValue now =
      tallimere::DateTimeValue{first + chr::days{offset}} + chr::hours{12};

  const std::vector<std::string> answers = tallimere::fuzzing::ScriptedAnswersOf(
      std::string_view(reinterpret_cast<const char*>(data + kHeader), size - kHeader), kMaxAnswers);

  tallimere::ScriptedPrompter prompter(answers);
  const tallimere::FixedClock clock(now);
  tallimere::Shell shell(prompter, clock, settings);
  feature.show(shell);

  const std::vector<tallimere::AskedPrompt>& asked = prompter.Asked();
  if (asked.empty() || asked.size() > static_cast<std::size_t>(feature.answers)) {
    Finding();
  }
  for (const tallimere::AskedPrompt& prompt : asked) {
    if (prompt.title != feature.caption || prompt.prompt.empty() || !prompt.default_text.empty()) {
      Finding();
    }
  }
  // The answer the last prompt got: the script's, or Cancel past its end.
  const std::size_t last = asked.size() - 1;
  const bool last_cancelled = last >= answers.size() || answers[last].empty();

  const tallimere::OutputBox& box = shell.box;
  const double feature_size = feature.show == &tallimere::ShowYearCalendar
                                  ? tallimere::kYearCalendarPointSize
                                  : tallimere::kNormalPointSize;
  bool sound = false;
  if (box.outcome == Outcome::kResult) {
    sound = box.colour == tallimere::NormalColour && box.point_size == feature_size &&
            !box.text.empty() && !IsKnownMessage(box.text) &&
            asked.size() == static_cast<std::size_t>(feature.answers) && !last_cancelled;
  } else if (box.outcome == Outcome::kMessage) {
    sound = box.colour == tallimere::ErrorColour && box.point_size == tallimere::kNormalPointSize &&
            IsKnownMessage(box.text) && !last_cancelled;
  } else if (box.outcome == Outcome::kCancelled) {
    const bool leaves_line_break = feature.show == &tallimere::ShowThisIsYourLife;
    sound = box.colour == tallimere::NormalColour && box.point_size == feature_size &&
            box.text == (leaves_line_break ? "\r\n" : "") && last_cancelled;
  }
  if (!sound) {
    Finding();
  }
  return 0;
}
