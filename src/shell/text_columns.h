// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The fixed-pitch layouts of the result texts: lines ended by CR LF, and columns made with
// blanks. A name is followed by blanks up to its column's width; a number is right-aligned in
// its field by the blanks written before it.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tallimere {

// Ends every line of a result text, as the output box shows it.
inline constexpr std::string_view kCrLf = "\r\n";

// The decimal digits of a number, held for as long as a line that shows it is being made:
// AppendLine(text, {"It is day ", DecimalText(day).View(), "."}).
class DecimalText {
 public:
  explicit DecimalText(int number)
      : length_(static_cast<std::size_t>(
            std::to_chars(digits_.data(), digits_.data() + digits_.size(), number).ptr -
            digits_.data())) {}

  [[nodiscard]] std::string_view View() const { return {digits_.data(), length_}; }

 private:
  std::array<char, 12> digits_{};  // "-2147483648" and one to spare
  std::size_t length_;
};

// Appends one line: the pieces one after another, then CR LF. The room for the whole line is
// made at once and the pieces copied into it.
inline void AppendLine(std::string& out, std::initializer_list<std::string_view> pieces) {
  std::size_t length = kCrLf.size();
  for (const std::string_view piece : pieces) {
    length += piece.size();
  }
  const std::size_t start = out.size();
  out.resize(start + length);
  char* next = out.data() + start;
  for (const std::string_view piece : pieces) {
    next = std::copy(piece.begin(), piece.end(), next);
  }
  std::copy(kCrLf.begin(), kCrLf.end(), next);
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
  const DecimalText digits(number);
  const std::string_view text = digits.View();
  if (text.size() < width) {
    out.append(width - text.size(), ' ');
  }
  out += text;
}

}  // namespace tallimere
