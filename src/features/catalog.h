// The eight features in the order of their buttons (Command3D1 to Command3D8), with the
// names the command line knows them by.
#pragma once

#include <array>
#include <string_view>

#include "calendars/month_calendar.h"
#include "calendars/year_calendar.h"
#include "queries/day_of_week.h"
#include "queries/days_apart.h"
#include "queries/this_is_your_life.h"
#include "queries/unlucky_fridays.h"
#include "yearfacts/calendar_facts.h"
#include "yearfacts/religious_festivals.h"

namespace tallimere {

struct Feature {
  std::string_view command;      // the command line's name
  std::string_view caption;      // the button's caption
  void (*show)(Shell&);          // the handler
  int answers;                   // how many prompts it may show
  std::string_view answer_help;  // the answers, for the usage text
  std::string_view summary;      // one line for the usage text
};

inline constexpr std::array<Feature, 8> kFeatures{{
    {"day-of-week", "Day of the Week", &ShowDayOfWeek, 1, "DATE",
     "weekday, day of the year and Julian day number of a date"},
    {"days-apart", "Days Apart", &ShowDaysApart, 2, "DATE DATE", "days between two dates"},
    {"friday-13th", "Friday the 13th.", &ShowUnluckyFridays, 2, "START END",
     "every Friday the 13th from one year to another"},
    {"festivals", "Religious Festivals", &ShowReligiousFestivals, 1, "YEAR",
     "the Christian feasts of a year in date order"},
    {"facts", "Calendar Facts", &ShowCalendarFacts, 1, "YEAR",
     "leap year, Dominical letters, cycles and national holidays of a year"},
    {"life", "This is Your Life", &ShowThisIsYourLife, 1, "BIRTHDATE",
     "days lived, next milestone, next birthday and zodiac sign"},
    {"month", "Month Calendar", &ShowMonthCalendar, 1, "M/YYYY", "a month as a text grid"},
    {"year", "Year Calendar", &ShowYearCalendar, 1, "YEAR", "a whole year as a text grid"},
}};

}  // namespace tallimere
