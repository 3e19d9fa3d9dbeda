// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The iCalendar rendering: which events each value holds, their UIDs, and the calendar text
// libical makes of them, read back line by line.
#include "formats/icalendar_format.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::Date;

constexpr chr::sys_seconds kStamp = chr::sys_days{chr::year{2027} / chr::March / 1} +
                                    chr::hours{12} + chr::minutes{34} + chr::seconds{56};

// The content lines of a calendar text: every physical line must end in CR LF and hold at
// most 75 octets; a line that starts with a blank continues the one before.
std::vector<std::string> ContentLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "no CR LF after " << text.substr(start);
    if (end == std::string::npos) {
      break;
    }
    const std::string line = text.substr(start, end - start);
    EXPECT_LE(line.size(), 75U) << line;
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    if (!line.empty() && line.front() == ' ') {
      EXPECT_FALSE(lines.empty());
      if (!lines.empty()) {
        lines.back() += line.substr(1);
      }
    } else {
      lines.push_back(line);
    }
    start = end + 2;
  }
  return lines;
}

// The values of the property in each event, in order.
std::vector<std::string> EventValues(const std::vector<std::string>& lines,
                                     std::string_view property) {
  std::vector<std::string> values;
  for (const std::string& line : lines) {
    if (line.starts_with(property) &&
        (line[property.size()] == ':' || line[property.size()] == ';')) {
      values.push_back(line.substr(line.find(':') + 1));
    }
  }
  return values;
}

std::string Compact(chr::year_month_day date) {
  return std::to_string(static_cast<int>(date.year()) * 10000 +
                        static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
                        static_cast<int>(static_cast<unsigned>(date.day())));
}

TEST(CalendarEventsTest, TheEventsAreTheValuesDates) {
  const FestivalList festivals = FestivalsOf(2027);
  const std::vector<CalendarEvent> feasts = CalendarEventsOf(festivals);
  ASSERT_EQ(feasts.size(), 27U);
  for (std::size_t i = 0; i < feasts.size(); ++i) {
    EXPECT_EQ(feasts[i].date, festivals.festivals[i].date) << i;
    EXPECT_EQ(feasts[i].summary, festivals.festivals[i].name) << i;
    EXPECT_TRUE(feasts[i].categories.empty());
  }
  EXPECT_EQ(feasts[0].uid, "festival-2027-01-06-epiphany@tallimere");

  const CalendarFacts facts = CalendarFactsOf(1990);
  const std::vector<CalendarEvent> holidays = CalendarEventsOf(facts);
  ASSERT_EQ(holidays.size(), 37U);
  for (std::size_t i = 0; i < holidays.size(); ++i) {
    EXPECT_EQ(holidays[i].date, facts.holidays[i].date) << i;
    EXPECT_EQ(holidays[i].categories, HolidayCountries(facts.holidays[i].country)) << i;
  }
  EXPECT_EQ(holidays[20].summary, "Father's Day (UK and USA)");
  EXPECT_EQ(holidays[20].uid, "holiday-1990-06-17-uk-and-usa-fathers-day@tallimere");
  EXPECT_TRUE(CalendarEventsOf(CalendarFactsOf(1989)).empty());  // no table before 1990

  const std::vector<CalendarEvent> fridays = CalendarEventsOf(FridaysThe13th(1998, 1998));
  ASSERT_EQ(fridays.size(), 3U);
  EXPECT_EQ(fridays[0].date, Date(1998, 2, 13));
  EXPECT_EQ(fridays[2].date, Date(1998, 11, 13));
  EXPECT_EQ(fridays[1].summary, "Friday the 13th");
  EXPECT_EQ(fridays[1].uid, "friday-13th-1998-03-13@tallimere");

  const std::vector<CalendarEvent> life =
      CalendarEventsOf(LifeFactsOf({"12/5/1960", Date(1960, 5, 12)}, Date(1996, 6, 15)));
  ASSERT_EQ(life.size(), 2U);
  EXPECT_EQ(life[0].date, Date(1997, 5, 12));
  EXPECT_EQ(life[0].summary, "Birthday: 37 years old");
  EXPECT_EQ(life[1].date, Date(2015, 2, 13));
  EXPECT_EQ(life[1].summary, "20000 days lived");

  // Seen from the last accepted day, both lie after 9999, where iCalendar has no dates.
  EXPECT_TRUE(
      CalendarEventsOf(LifeFactsOf({"1/1/1753", Date(1753, 1, 1)}, Date(9999, 12, 31))).empty());
  const std::vector<CalendarEvent> late =
      CalendarEventsOf(LifeFactsOf({"31/12/1753", Date(1753, 12, 31)}, Date(9999, 12, 30)));
  ASSERT_EQ(late.size(), 1U);  // the birthday on the last day; the milestone lies beyond
  EXPECT_EQ(late[0].date, Date(9999, 12, 31));

  for (const FeatureValue& none : {FeatureValue{DayOfWeekFactsOf({"1/1/2000", Date(2000, 1, 1)})},
                                   FeatureValue{MonthCalendarOf(chr::year{2000} / chr::February)},
                                   FeatureValue{YearCalendarOf(2000)}}) {
    EXPECT_TRUE(CalendarEventsOf(none).empty());
  }
}

// A UID names the event alone: the same in every run and on every day it is asked, and
// different for every event of a calendar.
TEST(CalendarEventsTest, UidsFollowFromTheEventAlone) {
  const auto uids = [](const FeatureValue& value) {
    std::vector<std::string> found;
    for (const CalendarEvent& event : CalendarEventsOf(value)) {
      found.push_back(event.uid);
    }
    return found;
  };
  for (const int year : {1753, 1990, 1995, 2000, 2027, 2038, 2400, 9999}) {
    SCOPED_TRACE(year);
    const auto y = static_cast<std::int16_t>(year);
    std::set<std::string> all;
    for (const FeatureValue& value :
         {FeatureValue{FestivalsOf(y)}, FeatureValue{CalendarFactsOf(y)},
          FeatureValue{FridaysThe13th(y, y)}}) {
      const std::vector<std::string> found = uids(value);
      EXPECT_EQ(found, uids(value));
      for (const std::string& uid : found) {
        EXPECT_TRUE(all.insert(uid).second) << uid;
        EXPECT_TRUE(uid.ends_with("@tallimere")) << uid;
        EXPECT_EQ(uid.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-@"),
                  std::string::npos)
            << uid;
      }
    }
  }
  // The 37th birthday and the 20000th day are the same events in June as in December.
  const TypedDate birth{"12/5/1960", Date(1960, 5, 12)};
  EXPECT_EQ(uids(LifeFactsOf(birth, Date(1996, 6, 15))),
            uids(LifeFactsOf(birth, Date(1996, 12, 24))));
  EXPECT_NE(uids(LifeFactsOf(birth, Date(1996, 6, 15))),
            uids(LifeFactsOf({"13/5/1960", Date(1960, 5, 13)}, Date(1996, 6, 15))));
}

TEST(ICalendarTextTest, OneCalendarOfAllDayEvents) {
  const FestivalList festivals = FestivalsOf(2027);
  const std::vector<std::string> lines = ContentLines(ICalendarText(festivals, kStamp));
  ASSERT_GE(lines.size(), 2U);
  EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
  EXPECT_EQ(lines.back(), "END:VCALENDAR");
  EXPECT_EQ(EventValues(lines, "VERSION"), std::vector<std::string>{"2.0"});
  ASSERT_EQ(EventValues(lines, "PRODID").size(), 1U);
  EXPECT_TRUE(EventValues(lines, "PRODID")[0].starts_with("-//Tallimere developers//Tallimere "));

  const std::vector<std::string> starts = EventValues(lines, "DTSTART");
  ASSERT_EQ(starts.size(), 27U);
  ASSERT_EQ(EventValues(lines, "BEGIN").size(), 28U);  // the calendar and its events
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const chr::year_month_day date{festivals.festivals[i].date};
    EXPECT_EQ(starts[i], Compact(date)) << i;
    EXPECT_EQ(EventValues(lines, "DTSTAMP")[i], "20270301T123456Z") << i;
  }
  EXPECT_TRUE(EventValues(lines, "DTEND").empty());  // an all-day event lasts its one day
  for (const std::string& line : lines) {
    if (line.starts_with("DTSTART")) {
      EXPECT_TRUE(line.starts_with("DTSTART;VALUE=DATE:")) << line;
    }
  }
  // The names stand as they are: nothing in them needs escaping.
  EXPECT_EQ(EventValues(lines, "SUMMARY")[1], "Shrove Tuesday (Mardi Gras)");
  EXPECT_EQ(EventValues(lines, "SUMMARY")[26], "St. Stephen's Day");
}

// Every accepted year, and a time stamp as late as --today reaches, is written with its own
// digits (libical's time type alone would write a year after 3000 as zeros); a stamp outside
// the years 1 to 9999 is kept at their first or last second.
TEST(ICalendarTextTest, EveryYearKeepsItsDigits) {
  struct Case {
    int year;
    chr::sys_seconds stamp;
    const char* stamp_text;
  };
  const Case kCases[] = {
      {1753, chr::sys_days{chr::year{1753} / 1 / 1} + chr::seconds{1}, "17530101T000001Z"},
      {3000, kStamp, "20270301T123456Z"},
      {3001, chr::sys_days{chr::year{3001} / 1 / 1} + chr::hours{23}, "30010101T230000Z"},
      {9999, chr::sys_days{chr::year{9999} / 12 / 31} + chr::hours{12} + chr::seconds{59},
       "99991231T120059Z"},
      {9999, chr::sys_days{chr::year{10000} / 1 / 1} + chr::hours{11}, "99991231T235959Z"},
      // Before the year 1 (a stamp of year 0 reads in libical but not in every reader): its
      // first second.
      {1753, chr::sys_days{chr::year{1} / 1 / 1} - chr::hours{2}, "00010101T000000Z"},
      {1753, chr::sys_days{chr::year{1} / 1 / 1}, "00010101T000000Z"},
      {1753, chr::sys_days{chr::year{1} / 1 / 1} + chr::seconds{1}, "00010101T000001Z"},
      {2000, chr::sys_seconds{chr::seconds{-(1LL << 40)}}, "00010101T000000Z"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.year);
    const FestivalList festivals = FestivalsOf(static_cast<std::int16_t>(c.year));
    const std::vector<std::string> lines = ContentLines(ICalendarText(festivals, c.stamp));
    const std::vector<std::string> starts = EventValues(lines, "DTSTART");
    ASSERT_EQ(starts.size(), festivals.festivals.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
      EXPECT_EQ(starts[i], Compact(chr::year_month_day{festivals.festivals[i].date})) << i;
      EXPECT_EQ(EventValues(lines, "DTSTAMP")[i], c.stamp_text) << i;
    }
  }
}

TEST(ICalendarTextTest, HolidaysCarryTheirCountriesAsCategories) {
  const std::vector<std::string> lines = ContentLines(ICalendarText(CalendarFactsOf(1990), kStamp));
  const std::vector<std::string> categories = EventValues(lines, "CATEGORIES");
  ASSERT_EQ(categories.size(), 37U);
  EXPECT_EQ(categories[0], "Various");
  EXPECT_EQ(categories[20], "UK,USA");
  EXPECT_EQ(categories[27], "Scotland");
  EXPECT_EQ(categories[28], "UK (not Scotland)");
  EXPECT_EQ(categories[29], "Canada,USA");
}

// Long lines are folded at 75 octets and read back whole; text is escaped as the RFC asks.
TEST(ICalendarTextTest, FoldsLongLinesAndEscapesText) {
  const std::string name =
      "A feast with a very long name, longer than any line may be; it goes on and on, "
      "past seventy-five octets, and then some more";
  const FestivalList list{2000, {{name, Date(2000, 8, 15)}}};
  const std::string text = ICalendarText(list, kStamp);
  EXPECT_NE(text.find("\r\n "), std::string::npos);  // folded
  const std::vector<std::string> lines = ContentLines(text);
  std::string escaped;
  for (const char c : name) {
    if (c == ',' || c == ';' || c == '\\') {
      escaped += '\\';
    }
    escaped += c;
  }
  EXPECT_EQ(EventValues(lines, "SUMMARY"), std::vector<std::string>{escaped});
}

TEST(ICalendarTextTest, AValueWithoutEventsGivesAnEmptyCalendar) {
  const std::vector<std::string> lines = ContentLines(ICalendarText(CalendarFactsOf(1989), kStamp));
  EXPECT_EQ(lines.front(), "BEGIN:VCALENDAR");
  EXPECT_EQ(lines.back(), "END:VCALENDAR");
  EXPECT_TRUE(EventValues(lines, "DTSTART").empty());
  EXPECT_EQ(EventValues(lines, "BEGIN").size(), 1U);
}

// A calendar written piece by piece, in parts of any size, is the calendar written at once;
// the stamp is kept within the years 1 to 9999 the same way.
TEST(ICalendarTextTest, PiecesMakeTheSameCalendar) {
  const chr::sys_seconds far_stamp{chr::sys_days{chr::year{12000} / 1 / 1}};
  for (const FeatureValue& value :
       {FeatureValue{FestivalsOf(2027)}, FeatureValue{CalendarFactsOf(1990)},
        FeatureValue{FridaysThe13th(1998, 2000)},
        FeatureValue{LifeFactsOf({"12/5/1960", Date(1960, 5, 12)}, Date(1996, 6, 15))}}) {
    for (const chr::sys_seconds stamp : {kStamp, far_stamp}) {
      const std::vector<CalendarEvent> events = CalendarEventsOf(value);
      const auto half = static_cast<std::ptrdiff_t>(events.size() / 2);
      const std::string pieces =
          ICalendarHead() +
          ICalendarEventsText(std::vector<CalendarEvent>(events.begin(), events.begin() + half),
                              stamp) +
          ICalendarEventsText({}, stamp) +
          ICalendarEventsText(std::vector<CalendarEvent>(events.begin() + half, events.end()),
                              stamp) +
          std::string(kICalendarTail);
      EXPECT_EQ(pieces, ICalendarText(value, stamp)) << events.front().uid;
    }
  }
}

// Every Friday the 13th of every accepted year, each its own event of the same six lines, found
// again here by std::chrono's weekdays: libical dates them two ways (its time type up to the
// year 3000, its reader after it), and writes the lines that differ for each of 14,186 events.
TEST(ICalendarTextTest, EveryFridayOfEveryYearIsAnEventOfItsOwn) {
  const std::vector<std::string> lines =
      ContentLines(ICalendarText(FridaysThe13th(1753, 9999), kStamp));
  std::vector<std::string> expected{"BEGIN:VCALENDAR"};
  for (int year = 1753; year <= 9999; ++year) {
    for (unsigned month = 1; month <= 12; ++month) {
      const chr::year_month_day day{chr::year{year}, chr::month{month}, chr::day{13}};
      if (chr::weekday{chr::sys_days{day}} == chr::Friday) {
        const std::string iso =
            std::to_string(year) + (month < 10 ? "-0" : "-") + std::to_string(month) + "-13";
        expected.insert(
            expected.end(),
            {"BEGIN:VEVENT", "UID:friday-13th-" + iso + "@tallimere", "DTSTAMP:20270301T123456Z",
             "DTSTART;VALUE=DATE:" + Compact(day), "SUMMARY:Friday the 13th", "END:VEVENT"});
      }
    }
  }
  expected.emplace_back("END:VCALENDAR");
  ASSERT_GE(lines.size(), 3U);
  // The calendar's PRODID and VERSION after its BEGIN line, then the events as found here.
  std::vector<std::string> shown{lines.front()};
  shown.insert(shown.end(), lines.begin() + 3, lines.end());
  EXPECT_EQ(shown.size(), expected.size());
  EXPECT_TRUE(shown == expected);
  EXPECT_EQ(EventValues(lines, "DTSTART").size(), 14186U);
}

// Events one after another in one calendar are each what libical writes of that event alone,
// however their summaries and categories change from one to the next (a holiday's countries, a
// feast without any, the same summary twice, two events alike but for the UID).
TEST(ICalendarTextTest, EachEventIsWrittenAsOnItsOwn) {
  const std::vector<CalendarEvent> events{
      {"a@tallimere", "Christmas Day", Date(2027, 12, 25), {"GB", "IE"}},
      {"b@tallimere", "Christmas Day", Date(2027, 12, 25), {"GB", "IE"}},
      {"c@tallimere", "Boxing Day", Date(2027, 12, 26), {"GB"}},
      {"d@tallimere", "Boxing Day", Date(3027, 12, 26), {}},
      {"e@tallimere", "St. Stephen's Day", Date(2027, 12, 26), {}},
      {"f@tallimere",
       "St. Stephen's Day, a name long enough to be folded over two lines",
       Date(9999, 12, 26),
       {"IE"}},
      {"g@tallimere", "Christmas Day", Date(1753, 12, 25), {}},
  };
  std::string alone;
  for (const CalendarEvent& event : events) {
    alone += ICalendarEventsText({event}, kStamp);
  }
  EXPECT_EQ(ICalendarEventsText(events, kStamp), alone);
}

}  // namespace
}  // namespace tallimere
