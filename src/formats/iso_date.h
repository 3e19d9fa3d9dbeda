// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// ISO 8601 dates, as the JSON and the iCalendar renderings of a feature's value both write
// them, and as tallimere-cli reads its --today.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_services.h"

namespace tallimere {

// The last year that four digits write.
inline constexpr int kLastFourDigitYear = 9999;

// An ISO date's characters, as IsoDateChars writes them: at most a sign, five digits of year
// and "-mm-dd".
struct IsoDateChars {
  std::array<char, 16> chars{};
  std::size_t size = 0;

  [[nodiscard]] std::string_view View() const { return {chars.data(), size}; }
};

// "yyyy-mm-dd", ISO 8601's date. A year past 9999 (a milestone or a birthday of This is Your
// Life can lie there) is written in the standard's expanded form, a plus sign and all its
// digits: "+10021-06-25". Dates before the year 1 do not occur.
inline IsoDateChars IsoDateCharsOf(std::chrono::year_month_day date) {
  const auto year = static_cast<int>(date.year());
  const auto month = static_cast<unsigned>(date.month());
  const auto day = static_cast<unsigned>(date.day());
  IsoDateChars text;
  char* at = text.chars.data();
  if (year > kLastFourDigitYear) {
    *at++ = '+';
  }
  for (int power = 1000; power > 1 && year < power; power /= 10) {
    *at++ = '0';  // at least four digits
  }
  at = std::to_chars(at, text.chars.data() + text.chars.size(), year).ptr;
  *at++ = '-';
  *at++ = static_cast<char>('0' + month / 10);
  *at++ = static_cast<char>('0' + month % 10);
  *at++ = '-';
  *at++ = static_cast<char>('0' + day / 10);
  *at++ = static_cast<char>('0' + day % 10);
  text.size = static_cast<std::size_t>(at - text.chars.data());
  return text;
}

inline std::string IsoDate(std::chrono::year_month_day date) {
  return std::string(IsoDateCharsOf(date).View());
}

inline std::string IsoDate(DateValue date) {
  return IsoDate(std::chrono::year_month_day{date});
}

// The date of a text that is exactly "yyyy-mm-dd", of the years 1 to 9999: ten ASCII
// characters, digits but for the two hyphens, a date the calendar has. Nothing for any other
// text.
inline std::optional<DateValue> ReadIsoDate(std::string_view text) {
  constexpr std::size_t kLength = 10;  // yyyy-mm-dd
  if (text.size() != kLength || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  const auto number = [text](std::size_t from, std::size_t length) -> std::optional<int> {
    const std::string_view digits = text.substr(from, length);
    int value = 0;
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
        std::from_chars(digits.data(), digits.data() + digits.size(), value).ptr !=
            digits.data() + digits.size()) {
      return std::nullopt;
    }
    return value;
  };
  const std::optional<int> year = number(0, 4);
  const std::optional<int> month = number(5, 2);
  const std::optional<int> day = number(8, 2);
  if (!year || !month || !day || *year < 1) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{*year},
                                         std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  if (!date.ok()) {
    return std::nullopt;
  }
  return DateValue{date};
}

}  // namespace tallimere
