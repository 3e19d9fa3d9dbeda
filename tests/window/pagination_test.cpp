// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Cutting a printed result into pages: worked cases, and every small case against what a page
// break may and must do.
#include "window/keep/pagination.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace tallimere::testing {
namespace {

std::string Shown(const std::vector<RowRun>& pages) {
  std::string text;
  for (const RowRun& page : pages) {
    text += "[" + std::to_string(page.first) + "+" + std::to_string(page.count) + "]";
  }
  return text;
}

TEST(PaginationTest, FillsEachPageAndMovesARunThatWouldBeSplit) {
  struct Case {
    const char* what;
    std::size_t rows;
    std::size_t per_page;
    std::vector<RowRun> kept;
    std::vector<RowRun> pages;
  };
  const std::vector<Case> cases{
      {"no rows: one empty page", 0, 10, {}, {{0, 0}}},
      {"fewer rows than a page", 4, 10, {}, {{0, 4}}},
      {"exactly a page", 10, 10, {}, {{0, 10}}},
      {"a page and one row", 11, 10, {}, {{0, 10}, {10, 1}}},
      {"no room is taken as one row a page", 3, 0, {}, {{0, 1}, {1, 1}, {2, 1}}},
      // The Year Calendar on a page of 26 rows: the title and two bands fill 20, the third band
      // (rows 20 to 27) would cross the break, so it starts the second page.
      {"year calendar bands", 38, 26, {{2, 8}, {11, 8}, {20, 8}, {29, 8}}, {{0, 20}, {20, 18}}},
      {"a run ending where the page ends stays", 20, 10, {{6, 4}}, {{0, 10}, {10, 10}}},
      {"a run starting the next page", 20, 10, {{10, 4}}, {{0, 10}, {10, 10}}},
      {"a run across the break moves whole", 20, 10, {{8, 4}}, {{0, 8}, {8, 10}, {18, 2}}},
      {"a run of a whole page", 25, 10, {{5, 10}}, {{0, 5}, {5, 10}, {15, 10}}},
      {"a run longer than a page is cut where full",
       25,
       10,
       {{5, 12}},
       {{0, 10}, {10, 10}, {20, 5}}},
      {"one row runs and empty runs change nothing", 12, 10, {{9, 1}, {9, 0}}, {{0, 10}, {10, 2}}},
      {"nested runs: the outer one decides", 20, 10, {{6, 6}, {7, 2}}, {{0, 6}, {6, 10}, {16, 4}}},
      {"overlapping runs: the break before both", 9, 4, {{1, 3}, {3, 2}}, {{0, 1}, {1, 4}, {5, 4}}},
      // Every break the first page could take (before rows 1 to 4) lies inside a run.
      {"overlapping runs leave no break: cut where full",
       10,
       4,
       {{0, 3}, {2, 3}},
       {{0, 4}, {4, 4}, {8, 2}}},
      {"runs past the end are ignored", 12, 10, {{11, 5}, {40, 3}}, {{0, 10}, {10, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Shown(Paginate(c.rows, c.kept, c.per_page)), Shown(c.pages));
  }
}

// What the pages must be, checked without cutting them: in order, every row once, none over
// full, no break inside a run that fits on a page unless the page had no other, and no page
// that could have ended later: the pages first, then what Paginate was given, in its order.
void ExpectGoodPages(const std::vector<RowRun>& pages, std::size_t rows,
                     const std::vector<RowRun>& kept, std::size_t per_page) {
  const auto forbidden = [&](std::size_t row) {  // a break before the row splits a run
    for (const RowRun& run : kept) {
      if (run.count <= per_page && run.first < row && row < run.first + run.count && row < rows) {
        return true;
      }
    }
    return false;
  };
  ASSERT_FALSE(pages.empty());
  std::size_t next = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const RowRun& page = pages[i];
    EXPECT_EQ(page.first, next) << i;
    EXPECT_LE(page.count, per_page) << i;
    next = page.first + page.count;
    if (next == rows) {
      EXPECT_EQ(i + 1, pages.size());
      break;
    }
    EXPECT_GT(page.count, 0U) << i;
    // The latest break the page could take.
    std::size_t latest = page.first;
    for (std::size_t end = page.first + 1; end <= std::min(rows, page.first + per_page); ++end) {
      if (!forbidden(end)) {
        latest = end;
      }
    }
    if (latest > page.first) {
      EXPECT_EQ(next, latest) << "page " << i;
    } else {
      EXPECT_EQ(page.count, per_page) << "page " << i << " had no break: full";
    }
  }
  EXPECT_EQ(next, rows);
}

TEST(PaginationTest, EverySmallCaseMakesGoodPages) {
  // A fixed seed on purpose: the same cases every run, so a failure can be replayed.
  std::mt19937 random(20270106);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  for (int trial = 0; trial < 3000; ++trial) {
    const std::size_t rows = random() % 40;
    const std::size_t per_page = 1 + random() % 12;
    std::vector<RowRun> kept(random() % 5);
    for (RowRun& run : kept) {
      run = RowRun{random() % 42, random() % 14};
    }
    SCOPED_TRACE("trial " + std::to_string(trial) + ": " + std::to_string(rows) + " rows, " +
                 std::to_string(per_page) + " a page, runs " + Shown(kept));
    ExpectGoodPages(Paginate(rows, kept, per_page), rows, kept, per_page);
    if (HasFatalFailure() || HasNonfatalFailure()) {
      break;
    }
  }
}

}  // namespace
}  // namespace tallimere::testing
