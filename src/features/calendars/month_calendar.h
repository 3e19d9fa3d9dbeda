// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Month Calendar: a month as a text grid, weeks starting on Sunday.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "features/calendars/month_grid.h"
#include "shell/shell.h"

namespace tallimere {

struct MonthCalendar {
  std::int16_t month;  // [1, 12]
  std::int16_t year;   // [MinYear, MaxYear]
  MonthGrid grid;
};

// The month of the year (std::chrono::year{2000} / std::chrono::February) laid out; the year
// from MinYear to MaxYear.
MonthCalendar MonthCalendarOf(std::chrono::year_month month);

// The title, an empty line, the weekday header and six week rows, each line ended by CR LF.
std::string MonthCalendarText(const MonthCalendar& calendar);

// Asks for a month and a year (m/yyyy) and gives the month laid out; nothing when the run must
// stop (the box says why).
std::optional<MonthCalendar> AskMonthCalendar(Shell& shell);

// Asks for a month and a year (m/yyyy) and shows the month as a text grid.
void ShowMonthCalendar(Shell& shell);

}  // namespace tallimere
