#pragma once

namespace tallimere {

struct Shell;

// Asks for a date of birth and shows the personal report: days lived, the next milestone,
// the next birthday, the zodiac sign.
void ShowThisIsYourLife(Shell& shell);

}  // namespace tallimere
