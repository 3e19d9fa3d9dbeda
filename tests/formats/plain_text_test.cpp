// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box's text made plain, in place and appended: CR LF becomes the line end (LF
// here), a CR of its own stays, and a text without a final line break gains one.
#include "formats/plain_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tallimere {
namespace {

TEST(PlainTextTest, CrLfBecomesLfInPlaceAndAppended) {
  struct Case {
    std::string box;
    std::string plain;
  };
  const Case kCases[] = {
      {"", ""},
      {"a", "a\n"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\r\nb", "a\nb\n"},
      {"\r\n", "\n"},
      {"a\rb", "a\rb\n"},
      {"a\r", "a\r\n"},
      {"a\r\r\nb", "a\r\nb\n"},
      {"\r\n\r\n\r\n", "\n\n\n"},
      {"a\n", "a\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.box);
    std::string in_place = c.box;
    MakePlainText(in_place);
    EXPECT_EQ(in_place, c.plain);
    // Made plain from a place on, the text before it stays as it is.
    std::string after_a_head = "head\r\n" + c.box;
    MakePlainText(after_a_head, 6);
    EXPECT_EQ(after_a_head, "head\r\n" + c.plain);
    std::string appended = "before\f\n";
    AppendPlainText(appended, c.box);
    EXPECT_EQ(appended, "before\f\n" + c.plain);
  }
}

}  // namespace
}  // namespace tallimere
