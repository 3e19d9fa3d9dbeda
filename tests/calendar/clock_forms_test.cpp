// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The forms the clock boxes try, the texts they are tried on, and the choice among them, with a
// box whose room is counted in characters so that the choice does not depend on a font.
#include "calendar/clock_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_services.h"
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

TEST(ClockFormsTest, TimesTryTheLocalesOwnThenItsFieldsThen24HourFormsEachAfterFewerBlanks) {
  struct Case {
    const char* pattern;
    std::vector<std::string> forms;  // each after four blanks, then three, two, one and none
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
    std::vector<std::string> forms;
    for (const std::string& form : row.forms) {
      for (const char* blanks : {"    ", "   ", "  ", " ", ""}) {
        forms.push_back(blanks + form);
      }
    }
    EXPECT_EQ(ClockTimeForms(WithPatterns(FieldOrder::kDayMonthYear, "dd/MM/yyyy", row.pattern)),
              forms);
  }
  // The blanks go first: all of them before the form changes.
  const std::vector<std::string> twelve_hour =
      ClockTimeForms(WithPatterns(FieldOrder::kMonthDayYear, "M/d/yyyy", "h:mm:ss AP"));
  EXPECT_EQ(std::vector<std::string>(twelve_hour.begin(), twelve_hour.begin() + 6),
            (std::vector<std::string>{"    h:mm:ss AP", "   h:mm:ss AP", "  h:mm:ss AP",
                                      " h:mm:ss AP", "h:mm:ss AP", "    HH:mm:ss"}));
}

TEST(ClockFormsTest, TakesTheFirstFormThatFitsEveryMonthAndHourOrElseTheLast) {
  struct Case {
    const char* name;
    DateSettings settings;
    int date_room;  // characters
    int time_room;  // characters, the blanks included
    const char* date_form;
    const char* time_form;
  };
  const Case cases[] = {
      {"the own forms fit", UsSettings(), 10, 15, "M/d/yyyy", "    h:mm:ss AP"},
      // "12:58:58 PM" after four blanks is 15 characters: a blank goes first.
      {"a 12-hour time one too wide", UsSettings(), 10, 14, "M/d/yyyy", "   h:mm:ss AP"},
      {"a 12-hour time fits without blanks", UsSettings(), 10, 11, "M/d/yyyy", "h:mm:ss AP"},
      // Only then the form: "23:58:58" after two blanks.
      {"a 24-hour time fits", UsSettings(), 10, 10, "M/d/yyyy", "  HH:mm:ss"},
      {"only hours and minutes fit", UsSettings(), 10, 7, "M/d/yyyy", "  HH:mm"},
      {"nothing fits", UsSettings(), 3, 3, "M/d/yy", "HH:mm"},
      // "12/28/2088" is 10 characters; the shorter days and months of a narrower room do not
      // help, as every month has a two-digit day.
      {"a date one character too wide", UsSettings(), 9, 15, "M/d/yy", "    h:mm:ss AP"},
      {"Korean", WithPatterns(FieldOrder::kYearMonthDay, "yyyy. M. d.", "HH:mm:ss"), 10, 12,
       "yyyy.M.d", "    HH:mm:ss"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const auto room = [](int characters) {
      return [characters](std::string_view text) {
        return std::count_if(text.begin(), text.end(), [](char c) {
                 return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U;  // UTF-8 lead bytes
               }) <= characters;
      };
    };
    const DateSettings chosen =
        ChooseClockForms(row.settings, room(row.date_room), room(row.time_room));
    EXPECT_EQ(chosen.short_date_pattern, row.date_form);
    EXPECT_EQ(chosen.time_pattern, row.time_form);
    EXPECT_EQ(chosen.order, row.settings.order);
    EXPECT_EQ(chosen.separator, row.settings.separator);
  }
}

// The texts a form is tried on: the date on the 8th and the 28th of every month of 2088, the
// time after the blanks of its form at 8 and 58 minutes and seconds past every hour, each
// written out here from std::chrono's split of the time of day.
TEST(ClockFormsTest, SampleTextsAreEveryMonthAndEveryHourInTheForm) {
  namespace chr = std::chrono;
  const DateSettings settings = UsSettings();
  std::vector<std::string> dates;
  for (unsigned month = 1; month <= 12; ++month) {
    for (const unsigned day : {8U, 28U}) {
      dates.push_back(std::to_string(day) + "." + std::to_string(month) + ".88");
    }
  }
  EXPECT_EQ(ClockSampleTexts(settings, ClockBox::kDate, "d.M.yy"), dates);

  std::vector<std::string> times;
  for (int hour = 0; hour < 24; ++hour) {
    for (const int minute : {8, 58}) {
      const chr::hh_mm_ss split{chr::hours{hour} + chr::minutes{minute} + chr::seconds{minute}};
      const auto two_digits = [](auto count) {
        const auto value = static_cast<int>(count);
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
      };
      times.push_back("    " + two_digits(split.hours().count()) + ":" +
                      two_digits(split.minutes().count()) + ":" +
                      two_digits(split.seconds().count()));
    }
  }
  EXPECT_EQ(ClockSampleTexts(settings, ClockBox::kTime, "    HH:mm:ss"), times);
  EXPECT_EQ(ClockSampleTexts(settings, ClockBox::kTime, "    h:mm:ss AP")[47], "    11:58:58 PM");
  EXPECT_EQ(ClockSampleTexts(settings, ClockBox::kTime, "h:mm:ss AP")[47], "11:58:58 PM");
}

// The choice by the number of the form in its chain, as the browser page makes it from the
// widths it measured: the first form that fits, or the last.
TEST(ClockFormsTest, TakesTheFirstFittingFormByItsNumberInTheChain) {
  const DateSettings korean = WithPatterns(FieldOrder::kYearMonthDay, "yyyy. M. d.", "AP h:mm:ss");
  struct Case {
    const char* name;
    unsigned date_fits;  // bit n: form n of the date's chain fits
    unsigned time_fits;
    const char* date_form;
    const char* time_form;
    std::size_t measured;  // forms asked about, dates and times together
  };
  const Case cases[] = {
      // The time's chain: "AP h:mm:ss", "HH:mm:ss" and "HH:mm", each after four to no blanks.
      {"all fit", 0b1111, 0x7FFF, "yyyy. M. d.", "    AP h:mm:ss", 2},
      {"the second and later fit", 0b1110, 0x7FFE, "yyyy.M.d", "   AP h:mm:ss", 4},
      {"only without blanks", 0b1110, 0x7FF0, "yyyy.M.d", "AP h:mm:ss", 7},
      {"only in 24 hours", 0b1110, 0x7FE0, "yyyy.M.d", "    HH:mm:ss", 8},
      {"only the last fits", 0b1000, 0x4000, "yy-M-d", "HH:mm", 19},
      {"none fits", 0, 0, "yy-M-d", "HH:mm", 19},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> asked;
    const DateSettings chosen =
        WithFittingClockForms(korean, [&](ClockBox box, std::size_t index, std::string_view form) {
          const std::vector<std::string> chain = ClockForms(korean, box);
          EXPECT_LT(index, chain.size());
          EXPECT_EQ(form, chain[index]);
          asked.emplace_back(form);
          return (((box == ClockBox::kDate ? row.date_fits : row.time_fits) >> index) & 1U) != 0;
        });
    EXPECT_EQ(chosen.short_date_pattern, row.date_form);
    EXPECT_EQ(chosen.time_pattern, row.time_form);
    // In chain order, and none after the first that fits.
    EXPECT_EQ(asked.size(), row.measured);
    EXPECT_EQ(asked.front(), "yyyy. M. d.");
  }
}

}  // namespace
}  // namespace tallimere::testing
