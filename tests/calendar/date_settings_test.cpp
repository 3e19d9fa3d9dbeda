// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar/date_settings.h"

#include <gtest/gtest.h>

namespace tallimere {
namespace {

TEST(DateSettingsFromPatternsTest, ShortDatePatterns) {
  struct Case {
    const char* pattern;
    FieldOrder order;
    const char* display;
    const char* separator;
  };
  constexpr Case kCases[] = {
      {"dd/MM/yyyy", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"M/d/yy", FieldOrder::kMonthDayYear, "M/d/yyyy", "/"},  // four-digit years shown
      {"yyyy-MM-dd", FieldOrder::kYearMonthDay, "yyyy-MM-dd", "-"},
      {"dd.MM.yy", FieldOrder::kDayMonthYear, "dd.MM.yyyy", "."},
      {"yy. M. d.", FieldOrder::kYearMonthDay, "yyyy. M. d.", "."},  // blanks trimmed
      {"d.M.y", FieldOrder::kDayMonthYear, "d.M.yyyy", "."},  // the year 5 shown as 0005, not 5
      {"d'/'M'/'yyyy", FieldOrder::kDayMonthYear, "d'/'M'/'yyyy", "/"},  // quoted separator
      // No numeric day, month and year, an order nobody types or digits around the fields: the
      // defaults.
      {"d MMM yyyy", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      // A run of three or more d is the weekday's name, of five or more y no year a short date
      // writes: no numeric day or year either.
      {"yyyy-MM-ddd", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"yyyyy-MM-dd", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"dd/MM", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"MM/yyyy/dd", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"yyyy.M2.d.", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},  // a digit between fields
      {"'1'dd/MM/yyyy", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern);
    const DateSettings settings = DateSettingsFromPatterns({.date = c.pattern, .time = "HH:mm"});
    EXPECT_EQ(settings.order, c.order);
    EXPECT_EQ(settings.short_date_pattern, c.display);
    EXPECT_EQ(settings.separator, c.separator);
  }
}

// The literal text around and between the fields, as the display shows it: quotes dropped,
// blanks at the ends trimmed, a separator of blanks kept as one blank.
TEST(DateSettingsFromPatternsTest, LiteralTextOfTheShortDate) {
  struct Case {
    const char* pattern;
    const char* prefix;
    const char* separator;
    const char* second_separator;  // empty: the same as the first
    const char* suffix;
  };
  constexpr Case kCases[] = {
      {"dd/MM/yyyy", "", "/", "", ""},
      {"yyyy. MM. dd.", "", ".", "", "."},              // hu_HU
      {"d.MM.yy 'г'.", "", ".", "", "г."},              // bg_BG
      {"d. M. yy.", "", ".", "", "."},                  // hr_BA
      {"dd/MM yyyy", "", "/", " ", ""},                 // kkj_CM
      {"dd MM yyyy", "", " ", "", ""},                  // blanks alone
      {"d\u200f/M\u200f/yyyy", "", "\u200f/", "", ""},  // Arabic: a right-to-left mark
      {"yyyy年M月d日", "", "年", "月", "日"},
      {"'le' d/M/yyyy", "le", "/", "", ""},
      {"d 'de' M 'de' yyyy", "", "de", "", ""},
      {"d''M''yyyy", "", "'", "", ""},  // '' is a quote
      {"yyyyMMdd", "", "", "", ""},     // no separator of its own
      // No numeric short date: the defaults.
      {"d MMM yyyy", "", "/", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern);
    const DateSettings settings = DateSettingsFromPatterns({.date = c.pattern, .time = "HH:mm"});
    EXPECT_EQ(settings.prefix, c.prefix);
    EXPECT_EQ(settings.separator, c.separator);
    EXPECT_EQ(settings.second_separator, c.second_separator);
    EXPECT_EQ(settings.suffix, c.suffix);
  }
  EXPECT_EQ(DateSettingsFromPatterns({.date = "dd/MM/yyyy", .time = "HH:mm"}),
            DefaultDateSettings());
}

TEST(DateSettingsFromPatternsTest, TheClockShowsSecondsAndNoTimeZone) {
  struct Case {
    const char* pattern;
    const char* clock;
  };
  constexpr Case kCases[] = {
      {"HH:mm", "HH:mm:ss"},
      {"h:mm AP", "h:mm:ss AP"},
      {"HH:mm:ss", "HH:mm:ss"},
      {"HH:mm t", "HH:mm:ss"},
      {"AP h:mm", "AP h:mm:ss"},
      {"H.mm", "H.mm:ss"},
      // No hours or no minutes to show: the default clock.
      {"", "HH:mm:ss"},
      {"'", "HH:mm:ss"},
      {"'HH:mm'", "HH:mm:ss"},
      {"AP", "HH:mm:ss"},
      {"mm:ss", "HH:mm:ss"},
      {"H 'h'", "HH:mm:ss"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(DateSettingsFromPatterns({.date = "dd/MM/yyyy", .time = c.pattern}).time_pattern,
              c.clock);
  }
}

}  // namespace
}  // namespace tallimere
