// The window-free shell every feature handler runs in: the output box it writes, the prompter
// it asks, the regional settings, the clock, and the number of the last runtime error.
//
// A handler is `void ShowXxx(Shell& shell)`. It runs through RunFeature, which prepares the
// box and traps every runtime error once, so nothing of a half-built result is ever shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "calendar/date_services.h"
#include "shell/messages.h"
#include "shell/tables.h"

namespace tallimere {

// What the output box shows: the text (lines separated by CR LF), its colour and font size.
struct OutputBox {
  std::string text;
  Colour colour = NormalColour;
  double point_size = kNormalPointSize;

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

// Asks with an empty default answer.
std::string AskText(Shell& shell, std::string_view prompt, std::string_view title);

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
// size), run the body, and on a runtime error show only its message.
template <typename Body>
void RunFeature(Shell& shell, double point_size, Body&& body) noexcept {
  try {
    shell.box = OutputBox{std::string{}, NormalColour, point_size};
    body();
  } catch (...) {
    detail::TrapCurrentException(shell);
  }
}

}  // namespace tallimere
