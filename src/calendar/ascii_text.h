// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Tests on the bytes of a typed text. Only ASCII counts: no byte of a multi-byte UTF-8
// character is an ASCII digit, letter or blank, so other scripts' digits and letters are never
// taken for ours.
#pragma once

#include <cstddef>
#include <string_view>

namespace tallimere {

constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

inline constexpr std::string_view kBlank = " ";
inline constexpr std::string_view kAsciiWhiteSpace = " \t\n\r\f\v";

// The text without its leading and trailing blanks (other white space stays), or without the
// given characters at its ends.
constexpr std::string_view TrimBlanks(std::string_view text, std::string_view blanks = kBlank) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

static_assert(TrimBlanks("  1998 ") == "1998" && TrimBlanks("   ").empty());
static_assert(TrimBlanks("\t1998 ") == "\t1998" &&
              TrimBlanks("\t1998 ", kAsciiWhiteSpace) == "1998");

}  // namespace tallimere
