// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// An iCalendar text without its DTSTAMP lines, the one part of a calendar file that follows the
// clock of the run that made it, so that a saved file and tallimere-cli's output compare.
#pragma once

#include <cstddef>
#include <string>

namespace tallimere::testing {

inline std::string WithoutStamps(const std::string& ics) {
  std::string kept;
  for (std::size_t start = 0; start < ics.size();) {
    std::size_t end = ics.find('\n', start);
    end = end == std::string::npos ? ics.size() : end + 1;
    if (ics.compare(start, 8, "DTSTAMP:") != 0) {
      kept.append(ics, start, end - start);
    }
    start = end;
  }
  return kept;
}

}  // namespace tallimere::testing
