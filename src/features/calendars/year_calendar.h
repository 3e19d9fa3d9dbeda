// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Year Calendar: a whole year as four bands of three months side by side.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "features/calendars/month_grid.h"
#include "shell/shell.h"

namespace tallimere {

// The year calendar's font size, in points: a band line is 69 characters wide.
inline constexpr double kYearCalendarPointSize = 9.6;

inline constexpr std::size_t kMonthsPerBand = 3;
inline constexpr std::size_t kBands = 4;

// The text line by line: the title and an empty line, then each band's month names, weekday
// header, week rows and an empty line.
inline constexpr std::size_t kYearCalendarHeadLines = 2;
inline constexpr std::size_t kBandLines = kWeeksShown + 3;
static_assert(kYearCalendarHeadLines + kBands * kBandLines == 38);

// The months of one band, January to March ... October to December.
using BandGrid = std::array<MonthGrid, kMonthsPerBand>;

struct YearCalendar {
  std::int16_t year;
  std::array<BandGrid, kBands> bands;
};

YearCalendar YearCalendarOf(std::int16_t year);

// The title, an empty line and the four bands of nine lines (names, weekday header, six week
// rows, an empty line): 38 lines, each ended by CR LF.
std::string YearCalendarText(const YearCalendar& calendar);

// Asks for a year and gives its calendar laid out; nothing when the run must stop (the box says
// why).
std::optional<YearCalendar> AskYearCalendar(Shell& shell);

// Asks for a year and shows its calendar.
void ShowYearCalendar(Shell& shell);

}  // namespace tallimere
