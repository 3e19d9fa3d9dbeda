// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/shell.h"

#include <exception>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "calendar/runtime_error.h"
#include "shell/numbers.h"

namespace tallimere {
namespace {

// Turns answers, results and failures into the state of the shell's box. AskYear and AskDate build
// on AskAnswer, and an empty optional passes back up once the run must stop. Both kinds of error
// go through ShowMessage, which sets every field of the box, while ShowResult leaves colour and
// size as they were. Exceptions end in TrapCurrentException, which turns them into a number and
// then a message.
void ShowMessage(Shell& shell, std::string message) {
  shell.box.colour = ErrorColour;
  shell.box.point_size = kNormalPointSize;
  shell.box.text = std::move(message);
  shell.box.outcome = Outcome::kMessage;
}

// Internal failures that are not runtime errors of their own map to the nearest number.
RuntimeErrorNumber NumberOfCurrentException() noexcept {
  try {
    // Throws the exception in flight again so that the handlers can sort it by type; with none in
    // flight this would end the program.
    throw;
  } catch (const RuntimeError& error) {
    return error.Number();
  } catch (const std::bad_alloc&) {
    return RuntimeErrorNumber::kOutOfMemory;
  } catch (const std::out_of_range&) {
    return RuntimeErrorNumber::kIllegalFunctionCall;
  } catch (const std::length_error&) {
    return RuntimeErrorNumber::kIllegalFunctionCall;
  } catch (const std::invalid_argument&) {
    return RuntimeErrorNumber::kIllegalFunctionCall;
  } catch (const std::overflow_error&) {
    return RuntimeErrorNumber::kOverflow;
  } catch (const std::range_error&) {
    return RuntimeErrorNumber::kOverflow;
  } catch (...) {
    return RuntimeErrorNumber::kInternalError;
  }
}

}  // namespace

std::string AskText(Shell& shell, std::string_view prompt, std::string_view title) {
  return shell.prompter.AskText(prompt, title, "");
}

std::optional<std::string> AskAnswer(Shell& shell, std::string_view prompt,
                                     std::string_view title) {
  std::string answer = AskText(shell, prompt, title);
  // Only a text of no characters cancels: a single blank counts as an answer and goes on to the
  // caller's parsing.
  if (answer.empty()) {
    shell.box.outcome = Outcome::kCancelled;
    return std::nullopt;
  }
  return answer;
}

std::optional<std::int16_t> AskYear(Shell& shell, std::string_view prompt, std::string_view title) {
  const std::optional<std::string> answer = AskAnswer(shell, prompt, title);
  if (!answer) {
    return std::nullopt;
  }
  const std::int16_t year = ParseYear(shell, *answer);
  // Zero is free to mean a refused answer, since accepted years start at 1753.
  if (year == 0) {
    return std::nullopt;
  }
  return year;
}

std::optional<TypedDate> AskDate(Shell& shell, std::string_view prompt, std::string_view title,
                                 YearWindow window) {
  std::optional<std::string> answer = AskAnswer(shell, prompt, title);
  if (!answer) {
    return std::nullopt;
  }
  const DateValue date = ReadDate(*answer, shell.settings, window);
  if (YearOf(date) < MinYear) {
    ShowInputError(shell, InputError::kYearTooSmall);
    return std::nullopt;
  }
  // The typed text is moved out only now that ReadDate has finished with it.
  return TypedDate{std::move(*answer), date};
}

void ShowResult(Shell& shell, std::string text) {
  shell.box.text = std::move(text);
  shell.box.outcome = Outcome::kResult;
}

void ShowInputError(Shell& shell, std::int16_t code) {
  ShowMessage(shell, InputErrorMessage(code));
}

void ShowInputError(Shell& shell, InputError code) {
  ShowInputError(shell, static_cast<std::int16_t>(code));
}

void ShowRuntimeError(Shell& shell, std::int16_t number) {
  ShowMessage(shell, RuntimeErrorMessage(number));
}

namespace detail {

void TrapCurrentException(Shell& shell) noexcept {
  // Stored before the message is built, so the number survives even when building the text throws.
  shell.err_code = static_cast<std::int16_t>(NumberOfCurrentException());
  try {
    ShowRuntimeError(shell, shell.err_code);
  } catch (...) {
    // Out of memory even for the message: leave an empty box in the error colour.
    shell.box.text.clear();
    // Clearing and plain assignments need no memory, so nothing can throw here and leave this
    // noexcept function.
    shell.box.colour = ErrorColour;
    shell.box.point_size = kNormalPointSize;
    shell.box.outcome = Outcome::kMessage;
  }
}

}  // namespace detail

}  // namespace tallimere
