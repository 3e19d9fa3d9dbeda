// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Days Apart: the number of days between two dates, whichever is the later.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "shell/shell.h"

namespace tallimere {

struct DaysApart {
  TypedDate first;  // both as typed: the result echoes them in the order asked
  TypedDate second;
  std::int32_t days;  // [0, 3012153]: 1 January 1753 to 31 December 9999
};

DaysApart DaysApartOf(TypedDate first, TypedDate second);

// One line, with no line break at its end.
std::string DaysApartText(const DaysApart& apart);

// Asks for two dates and gives the days between them; nothing when the run must stop (the box
// says why).
std::optional<DaysApart> AskDaysApart(Shell& shell);

// Asks for two dates and shows the number of days between them.
void ShowDaysApart(Shell& shell);

}  // namespace tallimere
