// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/pagination.h"

#include <algorithm>
#include <vector>

namespace tallimere {

std::vector<RowRun> Paginate(std::size_t rows, std::span<const RowRun> kept_together,
                             std::size_t rows_per_page) {
  const std::size_t per_page = std::max<std::size_t>(1, rows_per_page);
  // breakable[i]: a page may end before row i. Only the runs that fit on a page forbid breaks.
  std::vector<bool> breakable(rows + 1, true);
  for (const RowRun& run : kept_together) {
    if (run.count < 2 || run.count > per_page || run.first >= rows) {
      continue;
    }
    const std::size_t end = std::min(rows, run.first + run.count);
    for (std::size_t row = run.first + 1; row < end; ++row) {
      breakable[row] = false;
    }
  }

  std::vector<RowRun> pages;
  std::size_t start = 0;
  do {
    const std::size_t full = std::min(rows, start + per_page);
    std::size_t end = full;
    while (end > start && !breakable[end]) {
      --end;
    }
    if (end == start) {
      end = full;  // no break allowed on this page: cut where it is full
    }
    pages.push_back(RowRun{start, end - start});
    start = end;
  } while (start < rows);
  return pages;
}

}  // namespace tallimere
