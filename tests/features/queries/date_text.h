// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Date texts and facts for the query tests, worked out with std::chrono alone.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tallimere::testing {

// d/m/yyyy without leading zeros, as a user in the UK types a date.
inline std::string TypedUk(std::chrono::sys_days date) {
  const std::chrono::year_month_day ymd{date};
  return std::to_string(static_cast<unsigned>(ymd.day())) + "/" +
         std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
         std::to_string(static_cast<int>(ymd.year()));
}

// dd/mm/yyyy, as the UK short date pattern shows a date.
inline std::string ShownUk(std::chrono::sys_days date) {
  const std::chrono::year_month_day ymd{date};
  const auto two_digits = [](unsigned value) {
    return std::string(value < 10 ? "0" : "") + std::to_string(value);
  };
  return two_digits(static_cast<unsigned>(ymd.day())) + "/" +
         two_digits(static_cast<unsigned>(ymd.month())) + "/" +
         std::to_string(static_cast<int>(ymd.year()));
}

inline std::string_view EnglishWeekday(std::chrono::sys_days date) {
  constexpr std::array<std::string_view, 7> kNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
  return kNames[std::chrono::weekday{date}.c_encoding()];
}

// The text split at every CR LF; a final CR LF gives no empty last piece.
inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace tallimere::testing
