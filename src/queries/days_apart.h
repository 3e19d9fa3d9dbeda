#pragma once

namespace tallimere {

struct Shell;

// Asks for two dates and shows the number of days between them.
void ShowDaysApart(Shell& shell);

}  // namespace tallimere
