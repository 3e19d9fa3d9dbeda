#pragma once

namespace tallimere {

struct Shell;

// Asks for a date and shows its weekday, day of the year and Julian day number, with the
// traditional-day note and the Friday-the-13th remark where they apply.
void ShowDayOfWeek(Shell& shell);

}  // namespace tallimere
