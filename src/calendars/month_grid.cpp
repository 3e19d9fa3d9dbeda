#include "calendars/month_grid.h"

namespace tallimere {

void AppendWeek(const WeekRow& week, std::string& text) {
  for (const std::int16_t day : week) {
    if (day == 0) {
      text.append(kCellWidth, ' ');
      continue;
    }
    const std::string digits = std::to_string(day);
    text.append(kCellWidth - digits.size(), ' ');
    text += digits;
  }
}

}  // namespace tallimere
