// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a text calendar back: splitting it into lines, and checking the week rows of one
// month against std::chrono, which knows nothing of how the calendars are made.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "features/calendars/month_grid.h"
#include "support/test_shell.h"

namespace tallimere::testing {

inline constexpr std::array<std::string_view, 13> kMonthNames{
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

inline constexpr std::string_view kHeader = "  S  M  T  W  T  F  S";

// A day right-aligned in three characters; 0 gives three blanks.
inline std::string DayCell(unsigned day) {
  if (day == 0) {
    return "   ";
  }
  std::string digits = std::to_string(day);
  return std::string(3 - digits.size(), ' ') + digits;
}

// Checks the 7 cells at `offset` of each of the six week lines: every day of the month where
// its weekday and week put it, blanks everywhere else. Gives the first mismatch, or "".
inline std::string CheckMonthCells(const std::vector<std::string>& weeks, std::size_t offset,
                                   int year, unsigned month) {
  namespace chr = std::chrono;
  const chr::year_month ym{chr::year{year}, chr::month{month}};
  const unsigned first = chr::weekday{chr::sys_days{ym / 1}}.c_encoding();  // 0 = Sunday
  const unsigned length = static_cast<unsigned>((ym / chr::last).day());
  if (weeks.size() != 6) {
    return "expected six week lines";
  }
  for (std::size_t row = 0; row < 6; ++row) {
    for (std::size_t column = 0; column < 7; ++column) {
      const auto index = static_cast<unsigned>(row * 7 + column);
      const unsigned day = index >= first && index - first < length ? index - first + 1 : 0;
      const std::string cell = weeks[row].substr(offset + column * 3, 3);
      if (cell != DayCell(day)) {
        return std::to_string(year) + "-" + std::to_string(month) + " row " +
               std::to_string(row + 1) + " column " + std::to_string(column + 1) + ": \"" + cell +
               "\" where \"" + DayCell(day) + "\" belongs";
      }
    }
  }
  return {};
}

// Checks a laid-out grid the same way: each day in its cell, 0 in every other. Gives the first
// mismatch, or "".
inline std::string CheckMonthGrid(const MonthGrid& grid, int year, unsigned month) {
  namespace chr = std::chrono;
  const chr::year_month ym{chr::year{year}, chr::month{month}};
  const unsigned first = chr::weekday{chr::sys_days{ym / 1}}.c_encoding();  // 0 = Sunday
  const unsigned length = static_cast<unsigned>((ym / chr::last).day());
  for (std::size_t row = 0; row < grid.size(); ++row) {
    for (std::size_t column = 0; column < grid[row].size(); ++column) {
      const auto index = static_cast<unsigned>(row * 7 + column);
      const unsigned day = index >= first && index - first < length ? index - first + 1 : 0;
      if (grid[row][column] != static_cast<std::int16_t>(day)) {
        return std::to_string(year) + "-" + std::to_string(month) + " row " +
               std::to_string(row + 1) + " column " + std::to_string(column + 1) + ": " +
               std::to_string(grid[row][column]) + " where " + std::to_string(day) + " belongs";
      }
    }
  }
  return {};
}

}  // namespace tallimere::testing
