// The forms the clock boxes try, and the choice among them, with a box whose room is counted
// in characters so that the choice does not depend on a font.
#include "window/clock_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_shell.h"

namespace tallimere::testing {
namespace {

DateSettings WithPatterns(FieldOrder order, const char* date, const char* time) {
  DateSettings settings;
  settings.order = order;
  settings.short_date_pattern = date;
  settings.time_pattern = time;
  return settings;
}

TEST(ClockFormsTest, DatesTryTheLocalesOwnThenItsFieldsThenNumericForms) {
  struct Case {
    const char* name;
    FieldOrder order;
    const char* pattern;
    std::vector<std::string> forms;
  };
  const Case cases[] = {
      {"UK", FieldOrder::kDayMonthYear, "dd/MM/yyyy", {"dd/MM/yyyy", "d/M/yyyy", "d/M/yy"}},
      {"US", FieldOrder::kMonthDayYear, "M/d/yyyy", {"M/d/yyyy", "M/d/yy"}},
      {"Korean",
       FieldOrder::kYearMonthDay,
       "yyyy. M. d.",
       {"yyyy. M. d.", "yyyy.M.d", "yyyy-M-d", "yy-M-d"}},
      {"Bulgarian",
       FieldOrder::kDayMonthYear,
       "d.MM.yyyy 'г'.",
       {"d.MM.yyyy 'г'.", "d.MM.yyyy", "d/M/yyyy", "d/M/yy"}},
      {"quoted text between fields",
       FieldOrder::kYearMonthDay,
       "yyyy'年'M'月'd'日'",
       {"yyyy'年'M'月'd'日'", "yyyy'年'M'月'd", "yyyy-M-d", "yy-M-d"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ClockDateForms(WithPatterns(row.order, row.pattern, "HH:mm:ss")), row.forms);
  }
}

TEST(ClockFormsTest, TimesTryTheLocalesOwnThenItsFieldsThen24HourForms) {
  struct Case {
    const char* pattern;
    std::vector<std::string> forms;
  };
  const Case cases[] = {
      {"HH:mm:ss", {"HH:mm:ss", "HH:mm"}},
      {"H:mm:ss 'ч'.", {"H:mm:ss 'ч'.", "H:mm:ss", "HH:mm:ss", "HH:mm"}},
      {"'Kl'. H.mm:ss", {"'Kl'. H.mm:ss", "H.mm:ss", "HH:mm:ss", "HH:mm"}},
      // A 12-hour time keeps its AM or PM or becomes a 24-hour one.
      {"h:mm:ss AP", {"h:mm:ss AP", "HH:mm:ss", "HH:mm"}},
      {"AP h:mm:ss", {"AP h:mm:ss", "HH:mm:ss", "HH:mm"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.pattern);
    EXPECT_EQ(ClockTimeForms(WithPatterns(FieldOrder::kDayMonthYear, "dd/MM/yyyy", row.pattern)),
              row.forms);
  }
}

TEST(ClockFormsTest, TakesTheFirstFormThatFitsEveryMonthAndHourOrElseTheLast) {
  struct Case {
    const char* name;
    DateSettings settings;
    int date_room;  // characters
    int time_room;  // characters, the four blanks included
    const char* date_form;
    const char* time_form;
  };
  const Case cases[] = {
      {"the own forms fit", UsSettings(), 10, 15, "M/d/yyyy", "h:mm:ss AP"},
      // "12:58:58 PM" after four blanks is 15 characters.
      {"a 12-hour time is too wide", UsSettings(), 10, 14, "M/d/yyyy", "HH:mm:ss"},
      {"only hours and minutes fit", UsSettings(), 10, 11, "M/d/yyyy", "HH:mm"},
      {"nothing fits", UsSettings(), 3, 3, "M/d/yy", "HH:mm"},
      // "12/28/2088" is 10 characters; the shorter days and months of a narrower room do not
      // help, as every month has a two-digit day.
      {"a date one character too wide", UsSettings(), 9, 15, "M/d/yy", "h:mm:ss AP"},
      {"Korean", WithPatterns(FieldOrder::kYearMonthDay, "yyyy. M. d.", "HH:mm:ss"), 10, 12,
       "yyyy.M.d", "HH:mm:ss"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const auto room = [](int characters) {
      return [characters](const QString& text) { return text.size() <= characters; };
    };
    const DateSettings chosen =
        ClockSettings(row.settings, room(row.date_room), "    ", room(row.time_room));
    EXPECT_EQ(chosen.short_date_pattern, row.date_form);
    EXPECT_EQ(chosen.time_pattern, row.time_form);
    EXPECT_EQ(chosen.order, row.settings.order);
    EXPECT_EQ(chosen.separator, row.settings.separator);
  }
}

}  // namespace
}  // namespace tallimere::testing
