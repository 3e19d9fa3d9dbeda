// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/json_format.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "calendar/vocabulary.h"
#include "formats/iso_date.h"
#include "formats/json_writer.h"

// Every object below writes its members with their keys in alphabetical order (of their
// characters' codes, so "birthDate" before "birthWeekday"), the order tallimere-cli has always
// written them in.

namespace tallimere {
namespace {

// Turns each kind of feature value into one line of JSON. AppendJsonText reserves room, then
// std::visit picks the Write overload for the type the variant holds, and that overload walks the
// facts in order, calling the small helpers for dates, weekdays, notes and month grids. They all
// share one JsonWriter, which appends straight to the caller's string and cannot go back. So a key
// must come directly before its value, each Begin needs its End, and the order of the calls is the
// order of the output.
void Date(JsonWriter& json, std::chrono::year_month_day date) {
  json.String(IsoDateCharsOf(date).View());
}

// The conversion has to be spelt out: passing the DateValue on as it is would pick this same
// overload again and never end.
void Date(JsonWriter& json, DateValue date) {
  Date(json, std::chrono::year_month_day{date});
}

void Weekday(JsonWriter& json, std::int16_t weekday) {
  json.String(WeekdayName(weekday));
}

// A traditional day's name, or null when the day has none.
void NoteName(JsonWriter& json, std::string_view name) {
  if (name.empty()) {
    json.Null();
  } else {
    json.String(name);
  }
}

// The weeks of a month, Sunday first, each an array of seven day numbers with null for a cell
// that holds no day; the weeks that hold no day at all are left out.
void Weeks(JsonWriter& json, const MonthGrid& grid) {
  json.BeginArray();
  for (const WeekRow& week : grid) {
    // Whether the week holds a day must be known before its bracket is written, since the writer
    // cannot take one back. A month that starts on a Wednesday gives [null,null,null,1,2,3,4] as
    // its first week, while a row of seven zeros gives nothing.
    bool any = false;
    for (const std::int16_t day : week) {
      any = any || day != 0;
    }
    if (!any) {
      continue;
    }
    json.BeginArray();
    for (const std::int16_t day : week) {
      if (day == 0) {
        json.Null();
      } else {
        json.Number(day);
      }
    }
    json.EndArray();
  }
  json.EndArray();
}

// The members of a month's object, which the month calendar's object follows with its year.
void MonthMembers(JsonWriter& json, std::int16_t month, const MonthGrid& grid) {
  // No braces are written here: the caller opens and closes the object, and any key it adds
  // afterwards must sort after "weeks", as "year" does.
  json.Key("month");
  json.Number(month);
  json.Key("monthName");
  // The month number is the index itself, with nothing subtracted, so it must lie within the
  // MonthName table.
  json.String(MonthName[static_cast<std::size_t>(month)]);
  json.Key("weeks");
  Weeks(json, grid);
}

void Write(JsonWriter& json, const DayOfWeekFacts& facts) {
  json.BeginObject();
  json.Key("date");
  Date(json, facts.date);
  json.Key("dayOfYear");
  json.Number(facts.day_of_year);
  json.Key("julianDay");
  json.Number(facts.julian_day);
  json.Key("note");
  NoteName(json, facts.traditional_day);
  json.Key("unluckyFriday");
  json.Bool(facts.friday_13th);
  json.Key("weekday");
  Weekday(json, facts.weekday);
  json.EndObject();
}

void Write(JsonWriter& json, const DaysApart& apart) {
  json.BeginObject();
  json.Key("days");
  json.Number(apart.days);
  json.Key("first");
  Date(json, apart.first.date);
  json.Key("second");
  Date(json, apart.second.date);
  json.EndObject();
}

void Write(JsonWriter& json, const FridayList& list) {
  json.BeginObject();
  json.Key("count");
  // The count comes before the array it describes because "count" sorts before "dates"; it matches
  // the array's length, as the loop writes one date for each month.
  json.Number(static_cast<std::int64_t>(list.months.size()));
  json.Key("dates");
  json.BeginArray();
  for (const std::chrono::year_month month : list.months) {
    // The list keeps only year and month, and the day is put in here: February 2026 becomes
    // "2026-02-13".
    Date(json, month / std::chrono::day{13});
  }
  json.EndArray();
  json.Key("end");
  json.Number(list.end);
  json.Key("start");
  json.Number(list.start);
  json.EndObject();
}

void Write(JsonWriter& json, const FestivalList& list) {
  json.BeginObject();
  json.Key("festivals");
  json.BeginArray();
  for (const Festival& festival : list.festivals) {
    json.BeginObject();
    json.Key("date");
    Date(json, festival.date);
    json.Key("name");
    json.String(festival.name);
    json.EndObject();
  }
  json.EndArray();
  json.Key("year");
  json.Number(list.year);
  json.EndObject();
}

void Write(JsonWriter& json, const CalendarFacts& facts) {
  json.BeginObject();
  json.Key("christmasWeekday");
  Weekday(json, facts.christmas_weekday);
  json.Key("dominicalLetters");
  json.String(facts.dominical_letters);
  json.Key("firstWeekday");
  Weekday(json, facts.first_weekday);
  json.Key("goldenNumber");
  json.Number(facts.golden_number);
  json.Key("holidays");
  json.BeginArray();
  // The key is written even when there are no rows, so a reader finds an empty array and not a
  // missing member.
  for (const HolidayRow& row : facts.holidays) {
    json.BeginObject();
    json.Key("countries");
    json.BeginArray();
    for (const std::string_view country : HolidayCountries(row.country)) {
      json.String(country);
    }
    json.EndArray();
    json.Key("date");
    Date(json, row.date);
    json.Key("name");
    json.String(row.event);
    json.EndObject();
  }
  json.EndArray();
  json.Key("julianPeriod");
  json.Number(facts.julian_period);
  json.Key("leapYear");
  json.Bool(facts.leap_year);
  json.Key("romanIndiction");
  json.Number(facts.roman_indiction);
  json.Key("solarCycle");
  json.Number(facts.solar_cycle);
  json.Key("year");
  json.Number(facts.year);
  json.EndObject();
}

void Write(JsonWriter& json, const LifeFacts& facts) {
  json.BeginObject();
  json.Key("birthDate");
  Date(json, facts.birth);
  json.Key("birthWeekday");
  Weekday(json, facts.birth_weekday);
  json.Key("daysLived");
  json.Number(facts.days_lived);
  json.Key("eternalLife");
  json.Bool(facts.eternal_life);
  json.Key("milestone");
  // The nested object keeps its own alphabetical order, apart from that of the outer keys: "date"
  // precedes "days" because 't' comes before 'y'.
  json.BeginObject();
  json.Key("date");
  Date(json, facts.milestone_date);
  json.Key("days");
  json.Number(facts.milestone);
  json.EndObject();
  json.Key("nextBirthday");
  json.BeginObject();
  json.Key("age");
  json.Number(facts.age);
  json.Key("date");
  Date(json, facts.next_birthday);
  json.Key("isToday");
  json.Bool(facts.birthday_today);
  json.Key("weekday");
  Weekday(json, facts.next_birthday_weekday);
  json.EndObject();
  json.Key("note");
  NoteName(json, facts.traditional_day);
  json.Key("today");
  Date(json, facts.today);
  json.Key("zodiacSigns");
  json.BeginArray();
  json.String(facts.sign);
  // An empty second sign means there is just one, so the array holds one name or two and never an
  // empty string.
  if (!facts.second_sign.empty()) {
    json.String(facts.second_sign);
  }
  json.EndArray();
  json.EndObject();
}

void Write(JsonWriter& json, const MonthCalendar& calendar) {
  json.BeginObject();
  MonthMembers(json, calendar.month, calendar.grid);
  json.Key("year");
  json.Number(calendar.year);
  json.EndObject();
}

void Write(JsonWriter& json, const YearCalendar& calendar) {
  json.BeginObject();
  json.Key("months");
  json.BeginArray();
  // The grids do not say which month they are, so the number follows from their position. It runs
  // on from band to band without starting again, which relies on the bands and the grids in them
  // being in calendar order.
  std::int16_t month = kJanuary;
  for (const BandGrid& band : calendar.bands) {
    for (const MonthGrid& grid : band) {
      json.BeginObject();
      MonthMembers(json, month++, grid);
      json.EndObject();
    }
  }
  json.EndArray();
  json.Key("year");
  json.Number(calendar.year);
  json.EndObject();
}

// Room for the text of a value at once: a Friday the 13th's date takes 13 bytes of the list.
std::size_t ExpectedSize(const FeatureValue& value) {
  constexpr std::size_t kSmallObject = 1024;
  // Ten characters of a four-digit year's date, two quotation marks and a comma.
  constexpr std::size_t kBytesPerFriday = 13;
  if (const auto* list = std::get_if<FridayList>(&value)) {
    // A list of 100 Fridays reserves 1024 + 13 * 100 = 2324 bytes. This is only a reservation: a
    // text that turns out longer still grows the string.
    return kSmallObject + kBytesPerFriday * list->months.size();
  }
  return kSmallObject;
}

}  // namespace

std::string JsonText(const FeatureValue& value) {
  std::string text;
  AppendJsonText(value, text);
  return text;
}

void AppendJsonText(const FeatureValue& value, std::string& out) {
  // reserve takes the total capacity, not the extra room, so the text already in the string has to
  // be counted too.
  out.reserve(out.size() + ExpectedSize(value));
  // A new writer has no comma pending, so the object starts without one even when the string
  // already holds earlier text.
  JsonWriter json(out);
  // The generic lambda is compiled for every alternative of FeatureValue, so a type added there
  // needs a Write overload above.
  std::visit([&json](const auto& alternative) { Write(json, alternative); }, value);
  // The writer escapes line feeds inside strings, so this is the only raw one, and repeated calls
  // on the same string give one object per line.
  out += '\n';
}

}  // namespace tallimere
