#pragma once

namespace tallimere {

struct Shell;

// Asks for a month and a year (m/yyyy) and shows the month as a text grid.
void ShowMonthCalendar(Shell& shell);

}  // namespace tallimere
