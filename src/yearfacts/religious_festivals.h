#pragma once

namespace tallimere {

struct Shell;

// Asks for a year and lists its Christian feasts in date order.
void ShowReligiousFestivals(Shell& shell);

}  // namespace tallimere
