// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How a printed result is cut into pages: rows of text of one height, a number of them to the
// page, and runs of rows that a page break must not split where they fit on one page.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tallimere {

// Consecutive rows (or lines): count of them from first.
struct RowRun {
  std::size_t first = 0;
  std::size_t count = 0;

  friend bool operator==(const RowRun&, const RowRun&) = default;
};

// The pages of `rows` rows, in order and together holding every row once: each page as full as
// it can be, at most rows_per_page rows (taken as 1 when 0), without a break inside a run of
// kept_together that fits on a page (the runs stand between the two counts, so that the one is
// never given for the other). Where every break a page could end at lies inside such a
// run (overlapping runs can do that), the page is cut where it is full; so is a run longer than
// a page. Runs may nest and overlap; rows past the end are ignored. No rows make one empty page,
// as a printer prints at least one.
std::vector<RowRun> Paginate(std::size_t rows, std::span<const RowRun> kept_together,
                             std::size_t rows_per_page);

}  // namespace tallimere
