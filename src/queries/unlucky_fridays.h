#pragma once

namespace tallimere {

struct Shell;

// Asks for a range of years and lists every Friday the 13th in it, with their count.
void ShowUnluckyFridays(Shell& shell);

}  // namespace tallimere
