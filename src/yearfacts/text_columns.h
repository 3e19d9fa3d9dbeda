// Column layouts made with blanks, for the fixed-pitch reports of this folder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tallimere {

// Appends the text, then blanks up to `width` characters (none when it is already as wide).
inline void AppendLeftAligned(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  if (text.size() < width) {
    out.append(width - text.size(), ' ');
  }
}

// Appends the number's digits right-aligned in a field of `width` characters.
inline void AppendRightAligned(std::string& out, int number, std::size_t width) {
  const std::string digits = std::to_string(number);
  if (digits.size() < width) {
    out.append(width - digits.size(), ' ');
  }
  out += digits;
}

}  // namespace tallimere
