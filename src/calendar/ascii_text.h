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

constexpr bool IsBlank(char c) {
  return c == ' ';
}

// A blank or other white space: tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsAsciiWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// The text without its leading and trailing blanks (other white space stays), or without the
// characters that `trimmed` picks at its ends.
constexpr std::string_view TrimBlanks(std::string_view text, bool (*trimmed)(char) = IsBlank) {
  std::size_t first = 0;
  std::size_t end = text.size();
  while (first < end && trimmed(text[first])) {
    ++first;
  }
  while (end > first && trimmed(text[end - 1])) {
    --end;
  }
  return text.substr(first, end - first);
}

static_assert(TrimBlanks("  1998 ") == "1998" && TrimBlanks("   ").empty());
static_assert(TrimBlanks("\t1998 ") == "\t1998" &&
              TrimBlanks("\t1998\r\n", IsAsciiWhiteSpace) == "1998");

}  // namespace tallimere
