// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixed-pitch layouts of the result texts: lines ended by CR LF, and columns made with
// blanks. A name is followed by blanks up to its column's width; a number is right-aligned in
// its field by the blanks written before it.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tallimere {

// Ends every line of a result text, as the output box shows it.
inline constexpr std::string_view kCrLf = "\r\n";

// Appends one line: the pieces one after another, then CR LF.
inline void AppendLine(std::string& out, std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    out += piece;
  }
  out += kCrLf;
}

// Appends the text, then blanks up to `width` characters (none when it is already as wide).
inline void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) {
    out.append(width - text.size(), ' ');
  }
}

// Appends the number's digits right-aligned in a field of `width` characters (no blank when the
// digits are as wide or wider).
inline void AppendRightAligned(std::string& out, int number, std::size_t width) {
  std::array<char, 12> digits{};  // "-2147483648" and one to spare
  const char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  const auto length = static_cast<std::size_t>(end - digits.data());
  if (length < width) {
    out.append(width - length, ' ');
  }
  out.append(digits.data(), length);
}

}  // namespace tallimere
