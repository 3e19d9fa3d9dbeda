// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The JSON rendering of each feature's value: the worked examples of the texts, as objects.
#include "formats/json_format.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <chrono>
#include <string>
#include <vector>

#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::Date;

// The checks here record a failure but do not stop the test. On text that does not parse, or whose
// top level is an array, the caller gets an empty object, and the comparisons that follow then
// fail as well.
QJsonObject Parsed(const std::string& json) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
  EXPECT_TRUE(document.isObject()) << json;
  return document.object();
}

// A JSON value written out in one way (keys in order, no blanks), to compare and to show.
std::string Canonical(const QJsonValue& value) {
  // A QJsonDocument has an object or an array at its top, so a bare string or number could not be
  // written by itself. The one-item array around it gets past that: BA comes out as ["BA"]. Both
  // sides of a comparison carry the same brackets.
  return QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}
// Takes the text of a whole object. Expected texts go through the same parser as the rendering, so
// the line breaks and indentation of the raw strings do not count.
std::string Canonical(const std::string& json) {
  return Canonical(QJsonValue(Parsed(json)));
}
// For expected text that may be an array or a bare string, which Parsed would reject: it is made
// the member of an object and taken out again.
std::string CanonicalValue(const std::string& json) {
  return Canonical(Parsed(R"({"value": )" + json + "}")["value"]);
}

// The figures can be checked against each other. 25 December 1998 is day 359 of its year, so it
// lies 358 days from 1 January, and the count stays positive with the later date first. The
// milestones are the next multiple of 10000 days: 13183 gives 20000 and 3012153 gives 3020000.
// Weeks begin on Sunday, so February 2000, which began on a Tuesday, opens with two nulls.
TEST(JsonFormatTest, EachFeatureAsOneObjectOnOneLine) {
  struct Case {
    const char* name;
    // One type holds the result of whichever feature made it, so a single table can cover them
    // all.
    FeatureValue value;
    std::string expected;
  };
  const std::vector<Case> cases{
      {"Christmas 1998", DayOfWeekFactsOf({"25/12/1998", Date(1998, 12, 25)}),
       R"({"date": "1998-12-25", "weekday": "Friday", "dayOfYear": 359, "julianDay": 2451173,
           "note": "Christmas Day", "unluckyFriday": false})"},
      {"a Friday the 13th without a note", DayOfWeekFactsOf({"13/2/1998", Date(1998, 2, 13)}),
       R"({"date": "1998-02-13", "weekday": "Friday", "dayOfYear": 44, "julianDay": 2450858,
           "note": null, "unluckyFriday": true})"},
      {"days apart, the later first",
       DaysApartOf({"25/12/1998", Date(1998, 12, 25)}, {"1/1/1998", Date(1998, 1, 1)}),
       R"({"first": "1998-12-25", "second": "1998-01-01", "days": 358})"},
      {"the Fridays of 1998", FridaysThe13th(1998, 1998),
       R"({"start": 1998, "end": 1998, "count": 3,
           "dates": ["1998-02-13", "1998-03-13", "1998-11-13"]})"},
      {"the calendar facts of 1989", CalendarFactsOf(1989),
       R"({"year": 1989, "leapYear": false, "firstWeekday": "Sunday",
           "christmasWeekday": "Monday", "dominicalLetters": "A", "julianPeriod": 6702,
           "goldenNumber": 14, "solarCycle": 10, "romanIndiction": 12, "holidays": []})"},
      {"a life", LifeFactsOf({"12/5/1960", Date(1960, 5, 12)}, Date(1996, 6, 15)),
       R"({"birthDate": "1960-05-12", "today": "1996-06-15", "birthWeekday": "Thursday",
           "daysLived": 13183, "milestone": {"days": 20000, "date": "2015-02-13"},
           "nextBirthday": {"date": "1997-05-12", "weekday": "Monday", "age": 37,
                            "isToday": false},
           "zodiacSigns": ["Taurus"], "eternalLife": false, "note": null})"},
      {"a birthday today on the cusp of two signs",
       LifeFactsOf({"20/4/1900", Date(1900, 4, 20)}, Date(2025, 4, 20)),
       R"({"birthDate": "1900-04-20", "today": "2025-04-20", "birthWeekday": "Friday",
           "daysLived": 45656, "milestone": {"days": 50000, "date": "2037-03-12"},
           "nextBirthday": {"date": "2025-04-20", "weekday": "Sunday", "age": 125,
                            "isToday": true},
           "zodiacSigns": ["Aries", "Taurus"], "eternalLife": false, "note": null})"},
      // Dates after 9999 in ISO 8601's expanded form.
      {"a life seen from the last day",
       LifeFactsOf({"1/1/1753", Date(1753, 1, 1)}, Date(9999, 12, 31)),
       R"({"birthDate": "1753-01-01", "today": "9999-12-31", "birthWeekday": "Monday",
           "daysLived": 3012153, "milestone": {"days": 3020000, "date": "+10021-06-25"},
           "nextBirthday": {"date": "+10000-01-01", "weekday": "Saturday", "age": 8247,
                            "isToday": false},
           "zodiacSigns": ["Capricorn"], "eternalLife": true, "note": "New Year's Day"})"},
      {"February 2000", MonthCalendarOf(chr::year{2000} / chr::February),
       R"({"year": 2000, "month": 2, "monthName": "February",
           "weeks": [[null, null, 1, 2, 3, 4, 5], [6, 7, 8, 9, 10, 11, 12],
                     [13, 14, 15, 16, 17, 18, 19], [20, 21, 22, 23, 24, 25, 26],
                     [27, 28, 29, null, null, null, null]]})"},
      // Four weeks only: the two rows of the grid that hold no day are left out.
      {"February 2015", MonthCalendarOf(chr::year{2015} / chr::February),
       R"({"year": 2015, "month": 2, "monthName": "February",
           "weeks": [[1, 2, 3, 4, 5, 6, 7], [8, 9, 10, 11, 12, 13, 14],
                     [15, 16, 17, 18, 19, 20, 21], [22, 23, 24, 25, 26, 27, 28]]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string json = JsonText(c.value);
    // Must stop the test: for an empty text, find gives npos and size() - 1 wraps round to the
    // same number, so the next check would pass.
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(json.find('\n'), json.size() - 1) << json;  // one line, ended by a line feed
    // Parsing drops the order of the keys, so a change of order passes here; json_oracle_test.cpp
    // compares the exact bytes.
    EXPECT_EQ(Canonical(QJsonValue(Parsed(json))), Canonical(c.expected));
  }
}

// These reports are too long to spell out, so the test checks their row counts and picks out
// single rows by position.
TEST(JsonFormatTest, TheYearReportsHoldEveryRow) {
  const QJsonObject festivals = Parsed(JsonText(FestivalsOf(2000)));
  // A wrong count ends the test here, because the positions used below would no longer mean the
  // same rows.
  ASSERT_EQ(festivals["festivals"].toArray().size(), 27);
  EXPECT_EQ(Canonical(festivals["festivals"][0]),
            CanonicalValue(R"({"name": "Epiphany", "date": "2000-01-06"})"));
  // A fixed feast on the day of a movable one comes after it.
  EXPECT_EQ(Canonical(festivals["festivals"][11]),
            CanonicalValue(R"({"name": "Easter Day", "date": "2000-04-23"})"));
  EXPECT_EQ(Canonical(festivals["festivals"][12]),
            CanonicalValue(R"({"name": "St. George's Day", "date": "2000-04-23"})"));

  const QJsonObject facts = Parsed(JsonText(CalendarFactsOf(1990)));
  const QJsonArray holidays = facts["holidays"].toArray();
  // 1995 is held against this count further down: it has one row more.
  ASSERT_EQ(holidays.size(), 37);
  EXPECT_EQ(Canonical(holidays[0]), CanonicalValue(R"({"name": "New Year's Day",
                                                       "date": "1990-01-01",
                                                       "countries": ["Various"]})"));
  // Countries that keep a holiday of the same name on the same day share one row, and the list
  // names them both.
  EXPECT_EQ(Canonical(holidays[20]), CanonicalValue(R"({"name": "Father's Day",
                                                        "date": "1990-06-17",
                                                        "countries": ["UK", "USA"]})"));
  // 1 May 1995 was a Monday: Scotland and the rest of the UK have a row each.
  EXPECT_EQ(Parsed(JsonText(CalendarFactsOf(1995)))["holidays"].toArray().size(), 38);
  // A leap year has two letters, the first up to the end of February and the second from March;
  // 1989 in the table above has only one.
  EXPECT_EQ(Canonical(Parsed(JsonText(CalendarFactsOf(2000)))["dominicalLetters"]),
            CanonicalValue(R"("BA")"));

  const QJsonArray months = Parsed(JsonText(YearCalendarOf(2000)))["months"].toArray();
  ASSERT_EQ(months.size(), 12);
  // 1 January 2000 was a Saturday, the last place in a week that begins on Sunday, so six nulls
  // come before it.
  EXPECT_EQ(Canonical(months[0]["weeks"][0]),
            CanonicalValue("[null, null, null, null, null, null, 1]"));
  // Each month of the year is the month calendar's object without its year.
  for (qsizetype index = 0; index < months.size(); ++index) {
    // Array positions start at 0 and months at 1, so position 0 is compared with January.
    QJsonObject month = Parsed(
        JsonText(MonthCalendarOf(chr::year{2000} / chr::month{static_cast<unsigned>(index + 1)})));
    // Without this every comparison would fail, as the months inside a year do not repeat it. That
    // a month on its own does carry its year is checked by the February cases above.
    month.remove(QStringLiteral("year"));
    EXPECT_EQ(Canonical(months[index]), Canonical(QJsonValue(month))) << index;
  }
}

}  // namespace
}  // namespace tallimere
