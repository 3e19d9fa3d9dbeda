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
#include <string>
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
  // Whether its values can hold dates that belong in a calendar program; one may still hold
  // none (Calendar Facts before the holiday table's first year).
  bool may_have_events;
};

inline constexpr std::array<Feature, 8> kFeatures{{
    {
        .command = "day-of-week",
        .caption = "Day of the Week",
        .show = &ShowDayOfWeek,
        .answers = 1,
        .answer_help = "DATE",
        .summary = "weekday, day of the year and Julian day number of a date",
        .ask = &AskFeatureValue<&AskDayOfWeek>,
        .point_size = kNormalPointSize,
        .may_have_events = false,
    },
    {
        .command = "days-apart",
        .caption = "Days Apart",
        .show = &ShowDaysApart,
        .answers = 2,
        .answer_help = "DATE DATE",
        .summary = "days between two dates",
        .ask = &AskFeatureValue<&AskDaysApart>,
        .point_size = kNormalPointSize,
        .may_have_events = false,
    },
    {
        .command = "friday-13th",
        .caption = "Friday the 13th.",
        .show = &ShowUnluckyFridays,
        .answers = 2,
        .answer_help = "START END",
        .summary = "every Friday the 13th from one year to another",
        .ask = &AskFeatureValue<&AskUnluckyFridays>,
        .point_size = kNormalPointSize,
        .may_have_events = true,
    },
    {
        .command = "festivals",
        .caption = "Religious Festivals",
        .show = &ShowReligiousFestivals,
        .answers = 1,
        .answer_help = "YEAR",
        .summary = "the Christian feasts of a year in date order",
        .ask = &AskFeatureValue<&AskReligiousFestivals>,
        .point_size = kNormalPointSize,
        .may_have_events = true,
    },
    {
        .command = "facts",
        .caption = "Calendar Facts",
        .show = &ShowCalendarFacts,
        .answers = 1,
        .answer_help = "YEAR",
        .summary = "leap year, Dominical letters, cycles and national holidays of a year",
        .ask = &AskFeatureValue<&AskCalendarFacts>,
        .point_size = kNormalPointSize,
        .may_have_events = true,
    },
    {
        .command = "life",
        .caption = "This is Your Life",
        .show = &ShowThisIsYourLife,
        .answers = 1,
        .answer_help = "BIRTHDATE",
        .summary = "days lived, next milestone, next birthday and zodiac sign",
        .ask = &AskFeatureValue<&AskThisIsYourLife>,
        .point_size = kNormalPointSize,
        .may_have_events = true,
    },
    {
        .command = "month",
        .caption = "Month Calendar",
        .show = &ShowMonthCalendar,
        .answers = 1,
        .answer_help = "M/YYYY",
        .summary = "a month as a text grid",
        .ask = &AskFeatureValue<&AskMonthCalendar>,
        .point_size = kNormalPointSize,
        .may_have_events = false,
    },
    {
        .command = "year",
        .caption = "Year Calendar",
        .show = &ShowYearCalendar,
        .answers = 1,
        .answer_help = "YEAR",
        .summary = "a whole year as a text grid",
        .ask = &AskFeatureValue<&AskYearCalendar>,
        .point_size = kYearCalendarPointSize,
        .may_have_events = false,
    },
}};

// The text of a value, as its feature's handler shows it (This is Your Life writes its dates in
// the regional settings' short form), appended to `out`: Day of the Week's written straight
// into it, as its handler writes it; the others made, and moved into an empty `out`.
inline void AppendFeatureValueText(const FeatureValue& value, const DateSettings& settings,
                                   std::string& out) {
  struct TextOf {
    const DateSettings& settings;
    std::string& out;
    void Add(std::string text) const {
      if (out.empty()) {
        out = std::move(text);
      } else {
        out += text;
      }
    }
    void operator()(const DayOfWeekFacts& facts) const { AppendDayOfWeekText(facts, out); }
    void operator()(const DaysApart& apart) const { Add(DaysApartText(apart)); }
    void operator()(const FridayList& list) const { Add(FridayListText(list)); }
    void operator()(const FestivalList& list) const { Add(FestivalListText(list)); }
    void operator()(const CalendarFacts& facts) const { Add(CalendarFactsText(facts)); }
    void operator()(const LifeFacts& facts) const { Add(LifeFactsText(facts, settings)); }
    void operator()(const MonthCalendar& month) const { Add(MonthCalendarText(month)); }
    void operator()(const YearCalendar& year) const { Add(YearCalendarText(year)); }
  };
  std::visit(TextOf{settings, out}, value);
}

// The same text as a string of its own.
inline std::string FeatureValueText(const FeatureValue& value, const DateSettings& settings) {
  std::string text;
  AppendFeatureValueText(value, settings, text);
  return text;
}

// Runs the feature as its handler does (the same prompts, checks, messages and cancel) but
// shows what `render(value)` makes of the value instead of the value's text.
template <typename Render>
void RunFeatureValue(const Feature& feature, Shell& shell, Render&& render) noexcept {
  RunAndShow(shell, feature.point_size, feature.ask, std::forward<Render>(render));
}

}  // namespace tallimere
