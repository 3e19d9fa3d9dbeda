#include "calendars/month_calendar.h"

#include "app/shell.h"

namespace tallimere {

void ShowMonthCalendar(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [] {});
}

}  // namespace tallimere
