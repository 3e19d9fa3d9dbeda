// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runtime errors: a failure inside an operation that stops the whole feature run. The run
// pattern of the shell catches them once per feature and shows the message of the number.
#pragma once

#include <cstdint>
#include <exception>

namespace tallimere {

// The numbers a runtime error can carry. The messages belong to the shell.
enum class RuntimeErrorNumber : std::int16_t {
  kIllegalFunctionCall = 5,  // an argument outside the range an operation takes
  kOutOfMemory = 7,          // shown as an unknown error
  kOverflow = 6,             // an integer result that does not fit its width
  kDivisionByZero = 11,
  kTypeMismatch = 13,   // in practice: a typed text that is no date
  kInternalError = 51,  // any other failure; shown as an unknown error
};

class RuntimeError : public std::exception {
 public:
  explicit RuntimeError(RuntimeErrorNumber number) noexcept : number_(number) {}

  [[nodiscard]] RuntimeErrorNumber Number() const noexcept { return number_; }
  [[nodiscard]] const char* what() const noexcept override { return "runtime error"; }

 private:
  RuntimeErrorNumber number_;
};

}  // namespace tallimere
