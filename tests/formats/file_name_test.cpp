// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The names a result's files are offered under, in the window and on the page: the caption's
// words and the answers as the value holds them. Every feature's name from the window and the
// page is held in tests/window/keep_result_test.cpp and tests/web/browser/keep.test.mjs.
#include "formats/file_name.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "features/catalog.h"
#include "formats/renderings.h"
#include "support/feature_named.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::FeatureNamed;

TEST(FileNameTest, ACaptionsLettersAndDigitsInLowerCaseJoinedByHyphens) {
  struct Case {
    std::string_view caption;
    std::string part;
  };
  const Case kCases[] = {
      {"Friday the 13th.", "friday-the-13th"},
      {"  This is Your Life  ", "this-is-your-life"},
      {"D\xc3\xa9j\xc3\xa0 vu -- 2 weeks!", "d-j-vu-2-weeks"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(FileNamePart(c.caption), c.part) << c.caption;
  }
}

TEST(FileNameTest, TheAnswersFollowAsTheValueHoldsThemThenTheExtension) {
  EXPECT_EQ(SavedFileName(FeatureNamed("month"), MonthCalendarOf(chr::year{2000} / chr::February),
                          RenderingNamed("json")),
            "month-calendar-2000-02.json");
  EXPECT_EQ(SavedFileName(FeatureNamed("month"), MonthCalendarOf(chr::year{9999} / chr::December),
                          RenderingNamed("text")),
            "month-calendar-9999-12.txt");
  EXPECT_EQ(
      SavedFileName(FeatureNamed("friday-13th"), FridaysThe13th(1753, 9999), RenderingNamed("ics")),
      "friday-the-13th-1753-9999.ics");
}

}  // namespace
}  // namespace tallimere
