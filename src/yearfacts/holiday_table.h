#pragma once

#include <cstdint>
#include <string>

namespace tallimere {

// Appends the national holiday table of the year (1990 or later) to the report: the header,
// the dash line and every row, each preceded by CR LF; nothing follows the last row.
void AppendHolidayTable(std::int16_t year, std::string& report);

}  // namespace tallimere
