// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The national holiday table that ends the Calendar Facts report from 1990 on.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_services.h"

namespace tallimere {

struct HolidayRow {
  std::string_view country;
  std::string_view event;
  DateValue date;
};

// The countries a row's country column names, in its order: "UK and USA" names UK and USA;
// every other entry ("Various", "UK (not Scotland)") is one.
std::vector<std::string_view> HolidayCountries(std::string_view country);

// The rows of the year in calendar order: 37, or 38 when 1 May is a Monday. Rows that share a
// date stand in a fixed order.
std::vector<HolidayRow> HolidayRowsOf(std::int16_t year);

// Appends the header, the dash line and every row, each preceded by CR LF; nothing follows the
// last row. A row is the country in 18 characters, the event in 30 and the date as "Mmm dd".
void AppendHolidayTable(std::span<const HolidayRow> rows, std::string& report);

// The table of the year (1990 or later), appended to the report.
void AppendHolidayTable(std::int16_t year, std::string& report);

}  // namespace tallimere
