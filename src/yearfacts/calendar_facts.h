#pragma once

namespace tallimere {

struct Shell;

// Asks for a year and shows its calendar facts, from 1990 on with the national holiday table.
void ShowCalendarFacts(Shell& shell);

}  // namespace tallimere
