#include "calendars/year_calendar.h"

#include "app/shell.h"

namespace tallimere {

void ShowYearCalendar(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [] {});
}

}  // namespace tallimere
