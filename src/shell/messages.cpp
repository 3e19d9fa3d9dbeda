// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/messages.h"

#include "calendar/runtime_error.h"
#include "shell/shell.h"

namespace tallimere {

std::string InputErrorMessage(std::int16_t code) {
  switch (static_cast<InputError>(code)) {
    case InputError::kYearTooSmall:
      return "Year must be greater than " + std::to_string(MinYear - 1) + ".";
    case InputError::kBirthInFuture:
      return "Your date of birth cannot be in the future!";
    case InputError::kMissingSlash:
      return "Missing / between m and y.";
    case InputError::kInvalidMonth:
      return "Invalid month value.";
    case InputError::kYearTooLarge:
      return "Year must not exceed " + std::to_string(MaxYear) + ".";
    case InputError::kYearNotInteger:
      return "Year must be an integer value.";
    case InputError::kMonthNotInteger:
      return "Month must be an integer value.";
    case InputError::kYearNotNumeric:
      return "Year value must be numeric.";
    case InputError::kMonthNotNumeric:
      return "Month value must be numeric.";
  }
  return "Unknown internal error.";  // a code no feature raises
}

std::string RuntimeErrorMessage(std::int16_t number) {
  switch (static_cast<RuntimeErrorNumber>(number)) {
    case RuntimeErrorNumber::kIllegalFunctionCall:
      return "VB illegal function call.";
    case RuntimeErrorNumber::kOverflow:
      return "VB overflow error.";
    case RuntimeErrorNumber::kDivisionByZero:
      return "VB division by zero error.";
    case RuntimeErrorNumber::kTypeMismatch:
      return "Invalid date.";
    case RuntimeErrorNumber::kOutOfMemory:
    case RuntimeErrorNumber::kInternalError:
      break;
  }
  return "Unknown VB error.";  // a number without a message of its own
}

}  // namespace tallimere
