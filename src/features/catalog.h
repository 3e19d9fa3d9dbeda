// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The eight features in the order of their buttons (Command3D1 to Command3D8), with the
// names the command line knows them by.
//
// Each feature has a handler, which asks, computes and shows the value's text, and an ask,
// which asks and computes the value alone (the handler is that ask followed by the text). A
// front end that renders the value in a form of its own runs the ask through RunFeatureValue,
// so it asks the same prompts and shows the same messages as the handler.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "features/calendars/month_calendar.h"
#include "features/calendars/year_calendar.h"
#include "features/queries/day_of_week.h"
#include "features/queries/days_apart.h"
#include "features/queries/this_is_your_life.h"
#include "features/queries/unlucky_fridays.h"
#include "features/yearfacts/calendar_facts.h"
#include "features/yearfacts/religious_festivals.h"

namespace tallimere {

// The value a feature computes from its answers: one alternative per feature.
using FeatureValue = std::variant<DayOfWeekFacts, DaysApart, FridayList, FestivalList,
                                  CalendarFacts, LifeFacts, MonthCalendar, YearCalendar>;

// A feature's ask with its value made a FeatureValue.
template <auto Ask>
std::optional<FeatureValue> AskFeatureValue(Shell& shell) {
  auto value = Ask(shell);
  if (!value) {
    return std::nullopt;
  }
  return FeatureValue{std::move(*value)};
}

struct Feature {
  std::string_view command;                    // the command line's name
  std::string_view caption;                    // the button's caption
  void (*show)(Shell&);                        // the handler
  int answers;                                 // how many prompts it may show
  std::string_view answer_help;                // the answers, for the usage text
  std::string_view summary;                    // one line for the usage text
  std::optional<FeatureValue> (*ask)(Shell&);  // the handler's asking and computing
  double point_size;                           // the size the handler prepares the box at
  bool has_events;  // its value holds dates that belong in a calendar program
};

inline constexpr std::array<Feature, 8> kFeatures{{
    {"day-of-week", "Day of the Week", &ShowDayOfWeek, 1, "DATE",
     "weekday, day of the year and Julian day number of a date", &AskFeatureValue<&AskDayOfWeek>,
     kNormalPointSize, false},
    {"days-apart", "Days Apart", &ShowDaysApart, 2, "DATE DATE", "days between two dates",
     &AskFeatureValue<&AskDaysApart>, kNormalPointSize, false},
    {"friday-13th", "Friday the 13th.", &ShowUnluckyFridays, 2, "START END",
     "every Friday the 13th from one year to another", &AskFeatureValue<&AskUnluckyFridays>,
     kNormalPointSize, true},
    {"festivals", "Religious Festivals", &ShowReligiousFestivals, 1, "YEAR",
     "the Christian feasts of a year in date order", &AskFeatureValue<&AskReligiousFestivals>,
     kNormalPointSize, true},
    {"facts", "Calendar Facts", &ShowCalendarFacts, 1, "YEAR",
     "leap year, Dominical letters, cycles and national holidays of a year",
     &AskFeatureValue<&AskCalendarFacts>, kNormalPointSize, true},
    {"life", "This is Your Life", &ShowThisIsYourLife, 1, "BIRTHDATE",
     "days lived, next milestone, next birthday and zodiac sign",
     &AskFeatureValue<&AskThisIsYourLife>, kNormalPointSize, true},
    {"month", "Month Calendar", &ShowMonthCalendar, 1, "M/YYYY", "a month as a text grid",
     &AskFeatureValue<&AskMonthCalendar>, kNormalPointSize, false},
    {"year", "Year Calendar", &ShowYearCalendar, 1, "YEAR", "a whole year as a text grid",
     &AskFeatureValue<&AskYearCalendar>, kYearCalendarPointSize, false},
}};

// Runs the feature as its handler does (the same prompts, checks, messages and cancel) but
// shows what `render(value)` makes of the value instead of the value's text.
template <typename Render>
void RunFeatureValue(const Feature& feature, Shell& shell, Render&& render) noexcept {
  RunAndShow(shell, feature.point_size, feature.ask, std::forward<Render>(render));
}

}  // namespace tallimere
