#include "yearfacts/holiday_table.h"

namespace tallimere {

void AppendHolidayTable(std::int16_t /*year*/, std::string& /*report*/) {}

}  // namespace tallimere
