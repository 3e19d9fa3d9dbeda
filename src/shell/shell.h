// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window-free shell every feature handler runs in: the output box it writes, the prompter
// it asks, the regional settings, the clock, and the number of the last runtime error.
//
// A feature has an ask, `std::optional<Value> AskXxx(Shell& shell)`, which asks (AskYear,
// AskDate) and computes the feature's value, and a handler, `void ShowXxx(Shell& shell)`, which
// is that ask followed by the value's text (ShowResult) inside RunFeature: RunFeature prepares
// the box and traps every runtime error once, so nothing of a half-built result is ever shown.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "calendar/date_services.h"
#include "shell/messages.h"

namespace tallimere {

// A colour of the output box: either a system colour number with the top bit set, or a plain
// value 0x00BBGGRR.
using Colour = std::uint32_t;
inline constexpr Colour NormalColour = 0x80000008;  // system colour 8: the window-text colour
inline constexpr Colour ErrorColour = 255;          // pure red

// The font size of the output box, in points, for every result but the year calendar's and for
// every message.
inline constexpr double kNormalPointSize = 12.0;

// The years a feature accepts.
inline constexpr std::int16_t MinYear = 1753;
inline constexpr std::int16_t MaxYear = 9999;

// How a run ended. The front ends act on it: the command line's exit status follows it, and a
// front end that replays a run learns from it whether the run stopped for want of an answer.
enum class Outcome : std::uint8_t {
  kResult,     // the feature's result is in the box
  kMessage,    // one input or runtime error message is in the box, in ErrorColour
  kCancelled,  // an empty answer ended the run; the box holds what the feature leaves then
};

// What the output box shows: the text (lines separated by CR LF), its colour and font size, and
// how the run that filled it ended.
struct OutputBox {
  std::string text;
  Colour colour = NormalColour;
  double point_size = kNormalPointSize;
  Outcome outcome = Outcome::kResult;

  friend bool operator==(const OutputBox&, const OutputBox&) = default;
};

// Asks the user for one answer. The empty text means Cancel (or OK with nothing typed).
class Prompter {
 public:
  Prompter() = default;
  Prompter(const Prompter&) = delete;
  Prompter& operator=(const Prompter&) = delete;
  virtual ~Prompter() = default;

  // Returns the answer exactly as typed, not trimmed.
  virtual std::string AskText(std::string_view prompt, std::string_view title,
                              std::string_view default_text) = 0;
};

struct Shell {
  Shell(Prompter& prompter_in, const Clock& clock_in, DateSettings settings_in)
      : prompter(prompter_in), clock(clock_in), settings(std::move(settings_in)) {}

  OutputBox box;
  Prompter& prompter;
  const Clock& clock;
  DateSettings settings;
  std::int16_t err_code = 0;  // the last runtime error's number; never reset
};

// Asks with an empty default answer and gives the answer exactly as typed.
std::string AskText(Shell& shell, std::string_view prompt, std::string_view title);

// The opening every handler shares: ask, and stop the run on an empty answer (Cancel). Each
// gives nothing when the run must stop; the box then says why: an empty answer marks the run
// cancelled, a rejected answer has put its message in the box.

// The answer exactly as typed, or nothing for an empty one.
std::optional<std::string> AskAnswer(Shell& shell, std::string_view prompt, std::string_view title);

// The prompt of the features that ask for one year.
inline constexpr std::string_view kYearPrompt = "Input a year (yyyy)";

// A year from MinYear to MaxYear, checked by ParseYear.
std::optional<std::int16_t> AskYear(Shell& shell, std::string_view prompt, std::string_view title);

// The ask of a feature that asks for one year and computes its value from it: the value of
// the year, or nothing when the run must stop.
template <typename Compute>
auto AskYearValue(Shell& shell, std::string_view title, Compute compute)
    -> std::optional<decltype(compute(std::int16_t{}))> {
  const std::optional<std::int16_t> year = AskYear(shell, kYearPrompt, title);
  if (!year) {
    return std::nullopt;
  }
  return compute(*year);
}

// A date as typed and as read in the shell's regional settings (ReadDate); a year below MinYear
// is refused with input error 1. A text that is no date raises runtime error 13, which the trap
// of the run shows. One- and two-digit years are completed in the window.
struct TypedDate {
  std::string typed;  // exactly as typed: the results echo it
  DateValue date;
};
std::optional<TypedDate> AskDate(Shell& shell, std::string_view prompt, std::string_view title,
                                 YearWindow window = kPresentYearWindow);

// Puts the result into the box, in the colour and size the run prepared.
void ShowResult(Shell& shell, std::string text);

// Replace the whole box by the message, in ErrorColour at 12 points.
void ShowInputError(Shell& shell, std::int16_t code);
void ShowInputError(Shell& shell, InputError code);
void ShowRuntimeError(Shell& shell, std::int16_t number);

namespace detail {
// Stores the number of the exception in flight in err_code and shows its message. Called only
// from inside a catch block.
void TrapCurrentException(Shell& shell) noexcept;
}  // namespace detail

// The run pattern of every feature: arm the trap, clear the box (NormalColour, the given
// size), run the body, and on a runtime error show only its message. A run that ends without a
// result or a message was cancelled.
template <typename Body>
void RunFeature(Shell& shell, double point_size, Body&& body) noexcept {
  try {
    shell.box.text.clear();  // its room is kept for the next text
    shell.box.colour = NormalColour;
    shell.box.point_size = point_size;
    shell.box.outcome = Outcome::kCancelled;
    body();
  } catch (...) {
    detail::TrapCurrentException(shell);
  }
}

// The whole run of a handler: the run pattern around the feature's ask, `ask(shell)`, which gives
// an optional value, and the text `text_of(value)` as the result when there is a value. Another
// rendering of the same value (a front end's own) runs the same way. A `text_of(value, text)`
// that appends to a string writes straight into the box, in the room the run before left: a
// caller that runs a feature again and again makes no new text for each run.
template <typename Ask, typename TextOf>
void RunAndShow(Shell& shell, double point_size, Ask&& ask, TextOf&& text_of) noexcept {
  RunFeature(shell, point_size, [&shell, &ask, &text_of] {
    const auto value = ask(shell);
    if (!value) {
      return;
    }
    if constexpr (std::is_invocable_v<TextOf&, decltype(*value), std::string&>) {
      text_of(*value, shell.box.text);
      shell.box.outcome = Outcome::kResult;
    } else {
      ShowResult(shell, text_of(*value));
    }
  });
}

}  // namespace tallimere
