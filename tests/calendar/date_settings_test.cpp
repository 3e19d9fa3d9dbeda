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
      {"yy. M. d.", FieldOrder::kYearMonthDay, "yyyy. M. d.", "."},      // blanks trimmed
      {"d'/'M'/'yyyy", FieldOrder::kDayMonthYear, "d'/'M'/'yyyy", "/"},  // quoted separator
      // No numeric day, month and year, or an order nobody types: the defaults.
      {"d MMM yyyy", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"dd/MM", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"MM/yyyy/dd", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern);
    const DateSettings settings = DateSettingsFromPatterns(c.pattern, "HH:mm");
    EXPECT_EQ(settings.order, c.order);
    EXPECT_EQ(settings.short_date_pattern, c.display);
    EXPECT_EQ(settings.separator, c.separator);
  }
}

TEST(DateSettingsFromPatternsTest, TheClockShowsSecondsAndNoTimeZone) {
  struct Case {
    const char* pattern;
    const char* clock;
  };
  constexpr Case kCases[] = {
      {"HH:mm", "HH:mm:ss"},   {"h:mm AP", "h:mm:ss AP"}, {"HH:mm:ss", "HH:mm:ss"},
      {"HH:mm t", "HH:mm:ss"}, {"AP h:mm", "AP h:mm:ss"}, {"H.mm", "H.mm:ss"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(DateSettingsFromPatterns("dd/MM/yyyy", c.pattern).time_pattern, c.clock);
  }
}

}  // namespace
}  // namespace tallimere
