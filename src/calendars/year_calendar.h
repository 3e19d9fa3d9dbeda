#pragma once

namespace tallimere {

struct Shell;

// Asks for a year and shows it as four bands of three months.
void ShowYearCalendar(Shell& shell);

}  // namespace tallimere
