// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pieces both calendars are made of: a month laid out as six week rows of seven days, and
// the texts of the weekday header and of one week row.
//
// Laying out is plain data (day numbers in cells); rendering turns a row into text. The year
// calendar puts three months side by side, so it lays out and renders month by month too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/vocabulary.h"
#include "shell/text_columns.h"

namespace tallimere {

inline constexpr std::size_t kWeeksShown = 6;  // enough for 31 days starting on a Saturday
inline constexpr std::size_t kCellWidth = 3;   // a day right-aligned in three characters
inline constexpr std::size_t kWeekWidth = std::size_t{kDaysPerWeek} * kCellWidth;

// The weekday letters above the cells, Sunday first.
inline constexpr std::string_view kWeekHeader = "  S  M  T  W  T  F  S";
static_assert(kWeekHeader.size() == kWeekWidth);

// The day numbers of one week, Sunday to Saturday; 0 marks a cell that holds no day.
using WeekRow = std::array<std::int16_t, kDaysPerWeek>;
using MonthGrid = std::array<WeekRow, kWeeksShown>;

// Lays out the month (1 to 12) of a year of the kind: day 1 in the column of its weekday
// (Sunday first) in the first row, each later day in the next cell, wrapping to the next row
// after Saturday.
inline MonthGrid LayOutMonth(YearKind kind, std::int16_t month) {
  MonthGrid grid{};
  std::size_t row = 0;
  auto column = static_cast<std::size_t>(FirstWeekdayOf(kind, month) - 1);  // [0, 6]
  const std::int16_t length = kind.MonthLength(month);
  for (std::int16_t day = 1; day <= length; ++day) {
    grid[row][column] = day;
    if (++column == grid[row].size()) {
      column = 0;
      ++row;
    }
  }
  return grid;
}

// Appends the seven cells of the week side by side (21 characters); a cell with no day is
// three blanks, so a week holding no day is 21 blanks.
inline void AppendWeek(const WeekRow& week, std::string& text) {
  for (const std::int16_t day : week) {  // [0, 31]
    if (day == 0) {
      text.append(kCellWidth, ' ');
    } else {
      AppendRightAligned(text, day, kCellWidth);
    }
  }
}

}  // namespace tallimere
