// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Friday the 13th: every month with a Friday the 13th in a range of years, and their count.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "shell/shell.h"

namespace tallimere {

struct FridayList {
  std::int16_t start;  // the range of years, start <= end
  std::int16_t end;
  std::vector<std::chrono::year_month> months;  // each month whose 13th is a Friday, in order
};

// The years may come in either order.
FridayList FridaysThe13th(std::int16_t first_year, std::int16_t second_year);

// The heading, an empty line, one 18-character line for each month, an empty line and the
// count with the remark, each line ended by CR LF.
std::string FridayListText(const FridayList& list);

// Asks for a range of years and gives its Friday the 13ths; nothing when the run must stop (the
// box says why).
std::optional<FridayList> AskUnluckyFridays(Shell& shell);

// Asks for a range of years and lists every Friday the 13th in it, with their count.
void ShowUnluckyFridays(Shell& shell);

}  // namespace tallimere
