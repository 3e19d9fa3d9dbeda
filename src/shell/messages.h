// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every message the features show: input errors by this program's codes, runtime errors by
// runtime error number. Each is one line, with no line break after it.
#pragma once

#include <cstdint>
#include <string>

namespace tallimere {

enum class InputError : std::int16_t {
  kYearTooSmall = 1,
  kBirthInFuture = 2,
  kMissingSlash = 3,
  kInvalidMonth = 4,
  kYearTooLarge = 5,
  kYearNotInteger = 6,
  kMonthNotInteger = 7,
  kYearNotNumeric = 8,
  kMonthNotNumeric = 9,
};

std::string InputErrorMessage(std::int16_t code);
inline std::string InputErrorMessage(InputError code) {
  return InputErrorMessage(static_cast<std::int16_t>(code));
}

std::string RuntimeErrorMessage(std::int16_t number);

}  // namespace tallimere
