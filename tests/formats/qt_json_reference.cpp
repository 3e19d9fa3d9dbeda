// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The JSON renderer tallimere-cli had before its own writer, on QJsonDocument, kept as the
// oracle of json_oracle_test.cpp: the writer's bytes must be these, whatever the value.
#include "qt_json_reference.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string_view>
#include <variant>

#include "calendar/vocabulary.h"
#include "formats/iso_date.h"
#include "qt/qt_text.h"

namespace tallimere {
namespace {

// The core's texts are UTF-8; an ASCII one (every name the features use) is handed over as
// Latin-1, which QJsonValue keeps as it is instead of converting it twice.
QJsonValue Text(std::string_view text) {
  // The cast matters where char is signed: a byte of 0x80 or more would be negative there and pass
  // as ASCII. An empty text passes the test too and becomes an empty string, not null.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    // Built from pointer and length, because a string_view need not end in a zero byte.
    return QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()));
  }
  return ToQString(text);
}

// An ISO date holds only digits, hyphens and perhaps a plus sign, so it can skip the ASCII test in
// Text. The view points into the local string, but the QJsonValue returned is made from it, with
// its own copy, before that string goes away.
QJsonValue Date(DateValue date) {
  const std::string iso = IsoDate(date);
  return QLatin1StringView(iso.data(), static_cast<qsizetype>(iso.size()));
}

QJsonValue Weekday(std::int16_t weekday) {
  return Text(WeekdayName(weekday));
}

// A traditional day's name, or null when the day has none.
QJsonValue NoteName(std::string_view name) {
  // Without this choice a day with no name would be written as "" instead of null.
  return name.empty() ? QJsonValue(QJsonValue::Null) : Text(name);
}

// The weeks of a month, Sunday first, each an array of seven day numbers with null for a cell
// that holds no day; the weeks that hold no day at all are left out.
QJsonArray Weeks(const MonthGrid& grid) {
  // A grid has a fixed number of rows, whatever the month needs. February 2015 fills four weeks
  // exactly, so its last two rows are dropped, while the first week of February 2000 is kept as
  // null, null, 1, 2, 3, 4, 5.
  QJsonArray weeks;
  for (const WeekRow& week : grid) {
    QJsonArray days;
    bool any = false;
    for (const std::int16_t day : week) {
      // Zero marks a cell outside the month, and it still takes a place in the array so that the
      // position keeps giving the weekday.
      if (day == 0) {
        days.append(QJsonValue(QJsonValue::Null));
      } else {
        days.append(day);
        any = true;
      }
    }
    if (any) {
      weeks.append(days);
    }
  }
  return weeks;
}

// Shared by the month and year calendars, so it leaves the year to its callers. The month number
// indexes MonthName directly, with no 1 taken off: 2 gives "February".
QJsonObject MonthObject(std::int16_t month, const MonthGrid& grid) {
  return QJsonObject{
      {QStringLiteral("month"), month},
      {QStringLiteral("monthName"), Text(MonthName[static_cast<std::size_t>(month)])},
      {QStringLiteral("weeks"), Weeks(grid)},
  };
}

// The ObjectOf overloads are chosen by type in QtJsonText, so each alternative of FeatureValue
// needs one that accepts it, or the visit doesn't compile. The order of members in the lists is
// for the reader: QJsonObject keeps its keys sorted, so this one is written date, dayOfYear,
// julianDay, note, unluckyFriday, weekday.
QJsonObject ObjectOf(const DayOfWeekFacts& facts) {
  return QJsonObject{
      {QStringLiteral("date"), Date(facts.date)},
      {QStringLiteral("weekday"), Weekday(facts.weekday)},
      {QStringLiteral("dayOfYear"), facts.day_of_year},
      {QStringLiteral("julianDay"), facts.julian_day},
      {QStringLiteral("note"), NoteName(facts.traditional_day)},
      {QStringLiteral("unluckyFriday"), facts.friday_13th},
  };
}

// The dates stay in the order they were given, the later one first if need be, as with 1998-12-25
// and 1998-01-01, 358 days apart.
QJsonObject ObjectOf(const DaysApart& apart) {
  return QJsonObject{
      {QStringLiteral("first"), Date(apart.first.date)},
      {QStringLiteral("second"), Date(apart.second.date)},
      {QStringLiteral("days"), apart.days},
  };
}

// The list holds only years and months; the 13 is put back here to make full dates. No months at
// all gives a count of 0 and an empty array. The count is cast because QJsonValue has no
// constructor for std::size_t and the choice among its number types would be ambiguous.
QJsonObject ObjectOf(const FridayList& list) {
  QJsonArray dates;
  for (const std::chrono::year_month month : list.months) {
    dates.append(Date(DateValue{month / std::chrono::day{13}}));
  }
  return QJsonObject{
      {QStringLiteral("start"), list.start},
      {QStringLiteral("end"), list.end},
      {QStringLiteral("count"), static_cast<qint64>(list.months.size())},
      {QStringLiteral("dates"), dates},
  };
}

// Unlike an object's keys, array items keep the order in which they are appended, so the festivals
// come out in the order of the list.
QJsonObject ObjectOf(const FestivalList& list) {
  QJsonArray festivals;
  for (const Festival& festival : list.festivals) {
    festivals.append(QJsonObject{
        {QStringLiteral("name"), Text(festival.name)},
        {QStringLiteral("date"), Date(festival.date)},
    });
  }
  return QJsonObject{
      {QStringLiteral("year"), list.year},
      {QStringLiteral("festivals"), festivals},
  };
}

QJsonObject ObjectOf(const CalendarFacts& facts) {
  QJsonArray holidays;
  for (const HolidayRow& row : facts.holidays) {
    QJsonArray countries;
    // One row's country value can stand for several names: Father's Day in 1990 gives "UK" and
    // "USA".
    for (const std::string_view country : HolidayCountries(row.country)) {
      countries.append(Text(country));
    }
    holidays.append(QJsonObject{
        {QStringLiteral("name"), Text(row.event)},
        {QStringLiteral("date"), Date(row.date)},
        {QStringLiteral("countries"), countries},
    });
  }
  return QJsonObject{
      {QStringLiteral("year"), facts.year},
      {QStringLiteral("leapYear"), facts.leap_year},
      {QStringLiteral("firstWeekday"), Weekday(facts.first_weekday)},
      {QStringLiteral("christmasWeekday"), Weekday(facts.christmas_weekday)},
      {QStringLiteral("dominicalLetters"), Text(facts.dominical_letters)},
      {QStringLiteral("julianPeriod"), facts.julian_period},
      {QStringLiteral("goldenNumber"), facts.golden_number},
      {QStringLiteral("solarCycle"), facts.solar_cycle},
      {QStringLiteral("romanIndiction"), facts.roman_indiction},
      {QStringLiteral("holidays"), holidays},
  };
}

// The signs are an array even when there is one. An empty second_sign means the birth date is not
// on a cusp; 20 April 1900 is on one and gives Aries and Taurus. The age sits under nextBirthday
// because it is the age reached on that day, not the age today.
QJsonObject ObjectOf(const LifeFacts& facts) {
  QJsonArray signs{Text(facts.sign)};
  if (!facts.second_sign.empty()) {
    signs.append(Text(facts.second_sign));
  }
  return QJsonObject{
      {QStringLiteral("birthDate"), Date(facts.birth)},
      {QStringLiteral("today"), Date(facts.today)},
      {QStringLiteral("birthWeekday"), Weekday(facts.birth_weekday)},
      {QStringLiteral("daysLived"), facts.days_lived},
      {QStringLiteral("milestone"),
       QJsonObject{
           {QStringLiteral("days"), facts.milestone},
           {QStringLiteral("date"), Date(facts.milestone_date)},
       }},
      {QStringLiteral("nextBirthday"),
       QJsonObject{
           {QStringLiteral("date"), Date(facts.next_birthday)},
           {QStringLiteral("weekday"), Weekday(facts.next_birthday_weekday)},
           {QStringLiteral("age"), facts.age},
           {QStringLiteral("isToday"), facts.birthday_today},
       }},
      {QStringLiteral("zodiacSigns"), signs},
      {QStringLiteral("eternalLife"), facts.eternal_life},
      {QStringLiteral("note"), NoteName(facts.traditional_day)},
  };
}

// Adding the year last doesn't put it last in the text, since the keys are sorted.
QJsonObject ObjectOf(const MonthCalendar& calendar) {
  QJsonObject object = MonthObject(calendar.month, calendar.grid);
  object.insert(QStringLiteral("year"), calendar.year);
  return object;
}

// The grids don't carry their month, so the number is counted on through all the bands without
// starting again at each. This relies on bands and grids being in calendar order.
QJsonObject ObjectOf(const YearCalendar& calendar) {
  QJsonArray months;
  std::int16_t month = kJanuary;
  for (const BandGrid& band : calendar.bands) {
    for (const MonthGrid& grid : band) {
      months.append(MonthObject(month++, grid));
    }
  }
  return QJsonObject{
      {QStringLiteral("year"), calendar.year},
      {QStringLiteral("months"), months},
  };
}

}  // namespace

std::string QtJsonText(const FeatureValue& value) {
  const QJsonObject object =
      std::visit([](const auto& alternative) { return ObjectOf(alternative); }, value);
  const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
  std::string text;
  // One byte more than the JSON, for the line feed. The casts are there because QByteArray counts
  // in a signed type.
  text.reserve(static_cast<std::size_t>(json.size()) + 1);
  text.append(json.constData(), static_cast<std::size_t>(json.size()));
  // The compact form has no line feed of its own.
  text += '\n';
  return text;
}

}  // namespace tallimere
