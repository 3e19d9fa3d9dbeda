// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/queries/day_of_week.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "features/queries/day_notes.h"
#include "shell/shell.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::CrLfLines;
using testing::HandlerRun;
using testing::UkSettings;
using testing::UsSettings;

// Compared word for word with what the prompter was asked in
// AsksOnceWithItsTitleAndClearsAnOldResult, so a change of wording in the handler has to be made
// here as well.
constexpr const char* kPrompt =
    "Input a date in your national short date format (e.g. d/m/y in the UK)";

// Runs the handler with a single typed answer on a fixed clock, noon on 15 June 1996, and returns
// the box it left. The box is returned by value because the run, and the shell inside it, end with
// this function.
OutputBox DayOfWeek(const std::string& answer, DateSettings settings = UkSettings()) {
  HandlerRun run({answer}, testing::Noon(1996, 6, 15), std::move(settings));
  ShowDayOfWeek(run.shell);
  // EXPECT and not ASSERT: a fatal gtest assertion needs a function that returns void, and this
  // one returns the box.
  EXPECT_EQ(run.prompter.Asked().size(), 1U);
  return run.shell.box;
}

// Compares the whole box, so colour and point size count as well as the text.
TEST(ShowDayOfWeekTest, Results) {
  struct Case {
    const char* answer;
    std::string expected;
  };
  // The rows can be checked against each other. 13/1/1998 is day 13 and number 2450827; 25/12/1998
  // is day 359, so 346 days later, and 2450827 + 346 = 2451173. 31/12/2000 is day 366 because 2000
  // is a leap year. 13/1/1998 is a Tuesday and gets no fourth line, so a thirteenth alone does not
  // bring the remark. 1/1/1753 and 31/12/9999 are the two ends of the accepted range.
  const Case kCases[] = {
      {"25/12/1998", CrLfLines({"25/12/1998 is a Friday.", "It is day 359 of the year.",
                                "Its Julian Date at noon on that day is 2451173.",
                                "December 25 is Christmas Day."})},
      {"13/2/1998", CrLfLines({"13/2/1998 is a Friday.", "It is day 44 of the year.",
                               "Its Julian Date at noon on that day is 2450858.",
                               "Unlucky Friday the Thirteenth?"})},
      {"13/1/1998", CrLfLines({"13/1/1998 is a Tuesday.", "It is day 13 of the year.",
                               "Its Julian Date at noon on that day is 2450827."})},
      {"1/1/1753", CrLfLines({"1/1/1753 is a Monday.", "It is day 1 of the year.",
                              "Its Julian Date at noon on that day is 2361331.",
                              "January 1 is New Year's Day."})},
      {"31/12/2000", CrLfLines({"31/12/2000 is a Sunday.", "It is day 366 of the year.",
                                "Its Julian Date at noon on that day is 2451910.",
                                "Tonight is Hogmanay in Scotland."})},
      {"31/12/9999", CrLfLines({"31/12/9999 is a Friday.", "It is day 365 of the year.",
                                "Its Julian Date at noon on that day is 5373484.",
                                "Tonight is Hogmanay in Scotland."})},
      // The typed text comes back exactly as typed, blanks and separators included.
      {" 25-12-98 ", CrLfLines({" 25-12-98  is a Friday.", "It is day 359 of the year.",
                                "Its Julian Date at noon on that day is 2451173.",
                                "December 25 is Christmas Day."})},
      {"Jan 1,  2000", CrLfLines({"Jan 1,  2000 is a Saturday.", "It is day 1 of the year.",
                                  "Its Julian Date at noon on that day is 2451545.",
                                  "January 1 is New Year's Day."})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(DayOfWeek(c.answer), testing::ResultBox(c.expected));
  }
}

// The same text under two settings. Month first, 12/25/1998 is Christmas Day; day first, it would
// need a month 25, and it is refused rather than read the other way round.
TEST(ShowDayOfWeekTest, FollowsTheRegionalFieldOrder) {
  const OutputBox us = DayOfWeek("12/25/1998", UsSettings());
  EXPECT_EQ(us.text, CrLfLines({"12/25/1998 is a Friday.", "It is day 359 of the year.",
                                "Its Julian Date at noon on that day is 2451173.",
                                "December 25 is Christmas Day."}));
  EXPECT_EQ(DayOfWeek("12/25/1998", UkSettings()).text, "Invalid date.");
}

TEST(ShowDayOfWeekTest, Failures) {
  struct Case {
    const char* answer;
    OutputBox expected;
  };
  // 31/12/1752 is the last day refused, next to 1/1/1753, which Results accepts. The year 0001 has
  // four digits and is taken as year 1, so it fails on the limit and not as unreadable text.
  // 31/2/2001 has the right shape but is no day of the calendar, and gets the same message as
  // plain words.
  const Case kCases[] = {
      {"", testing::CancelledBox()},
      {"hello", testing::MessageBox("Invalid date.")},
      {"31/2/2001", testing::MessageBox("Invalid date.")},
      {"31/12/1752", testing::MessageBox("Year must be greater than 1752.")},
      {"1/1/0001", testing::MessageBox("Year must be greater than 1752.")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(DayOfWeek(c.answer), c.expected);
  }
}

TEST(ShowDayOfWeekTest, AsksOnceWithItsTitleAndClearsAnOldResult) {
  HandlerRun run({""});
  // The box starts with an old error, so the comparison below fails if an empty answer merely
  // leaves the box alone.
  run.shell.box = OutputBox{"Invalid date.", ErrorColour, kNormalPointSize};
  ShowDayOfWeek(run.shell);
  EXPECT_EQ(run.shell.box, testing::CancelledBox());
  EXPECT_EQ(run.prompter.Asked(), testing::AskedOnce(kPrompt, "Day of the Week"));
}

// Returns the line with the given index, counted from 0, without its line break. The text must
// hold at least that many line breaks. For "a\r\nbc\r\n" and index 1, the first break is at 1, so
// start becomes 3; the next break is at 5, and the two characters "bc" come back.
std::string Line(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = text.find("\r\n", start) + 2;
  }
  return text.substr(start, text.find("\r\n", start) - start);
}

// Every day of the whole range
// round), checked against the standard library: weekday, day of year, day number, and the
// Friday-the-13th remark.
TEST(ShowDayOfWeekTest, SweepAgreesWithChrono) {
  // Sunday comes first because weekday::c_encoding() gives 0 for Sunday and 6 for Saturday.
  constexpr const char* kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};
  const chr::sys_days first{chr::year{1753} / chr::January / 1};
  const chr::sys_days last{chr::year{9999} / chr::December / 31};
  // One handler run for each day. By the day numbers in Results that is 5373484 - 2361331 + 1 =
  // 3012154 runs, so work added to this loop is paid for three million times.
  for (chr::sys_days day = first; day <= last; day += chr::days{1}) {
    const chr::year_month_day ymd{day};
    // Day, month, year without leading zeros. HandlerRun gets no settings here, so this order has
    // to match its default ones.
    const std::string typed = std::to_string(static_cast<unsigned>(ymd.day())) + "/" +
                              std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
                              std::to_string(static_cast<int>(ymd.year()));
    HandlerRun run({typed});
    ShowDayOfWeek(run.shell);
    const std::string& text = run.shell.box.text;
    const chr::weekday weekday{day};
    // The difference from 1 January is 0 on that day itself, hence the 1 added: 25/12/1998 is 358
    // days later and so day 359.
    const auto day_of_year = (day - chr::sys_days{ymd.year() / chr::January / 1}).count() + 1;
    // The chrono count is 0 on 1 January 1970, so the constant is the day number of that date. 1
    // January 2000 has the count 10957, and 10957 + 2440588 = 2451545, as in Results.
    const auto julian = day.time_since_epoch().count() + 2440588;
    const bool friday_13th = weekday == chr::Friday && ymd.day() == chr::day{13};
    const std::string expected_first = typed + " is a " + kDays[weekday.c_encoding()] + ".";
    const std::string expected_second =
        "It is day " + std::to_string(day_of_year) + " of the year.";
    const std::string expected_third =
        "Its Julian Date at noon on that day is " + std::to_string(julian) + ".";
    // The search result is compared with the flag, so a missing remark fails as well as one on the
    // wrong day. The sweep stops at the first day that differs; otherwise one mistake could print
    // a failure for every day of the range.
    if (Line(text, 0) != expected_first || Line(text, 1) != expected_second ||
        Line(text, 2) != expected_third ||
        (text.find("Unlucky Friday the Thirteenth?\r\n") != std::string::npos) != friday_13th) {
      ADD_FAILURE() << typed << ":\n" << text;
      return;
    }
  }
}

TEST(AppendDayNoteTest, Notes) {
  struct Case {
    std::int16_t day, month;
    const char* appended;
  };
  // The rows without a note include near misses, such as 25/2 and 1/3, which share a day number
  // with noted dates. 0/0 and 1/0 are no dates at all and must also add nothing.
  constexpr Case kCases[] = {
      {1, 1, "January 1 is New Year's Day.\r\n"},
      {25, 1, "It is Burns Night in Scotland.\r\n"},
      {2, 2, "February 2 is Candlemas.\r\n"},
      {14, 2, "February 14 is St. Valentine's Day.\r\n"},
      {1, 4, "April 1 is April Fool's Day.\r\n"},
      {1, 5, "May 1 is May Day.\r\n"},
      {15, 7, "July 15 is St. Swithin's Day.\r\n"},
      {31, 10, "The evening of October 31 is Halloween.\r\n"},
      {5, 11, "November 5 is Guy Fawkes Day.\r\n"},
      {11, 11, "November 11 is Armistice Day.\r\n"},
      {25, 12, "December 25 is Christmas Day.\r\n"},
      {31, 12, "Tonight is Hogmanay in Scotland.\r\n"},
      {25, 2, ""},
      {1, 3, ""},
      {15, 6, ""},
      {13, 1, ""},
      {0, 0, ""},
      {1, 0, ""},
  };
  for (const Case& c : kCases) {
    // Starts with a line already in the string, to show that the note goes after it and that a day
    // without a note adds not even a line break.
    std::string text = "line\r\n";
    AppendDayNote(c.day, c.month, text);
    EXPECT_EQ(text, std::string("line\r\n") + c.appended) << c.day << "/" << c.month;
  }
}

// The value, every third day of the range against std::chrono: weekday, day of the year, day
// number, the note and the Friday-the-13th flag; the typed text as typed.
TEST(DayOfWeekFactsTest, ValuesAgreeWithChrono) {
  const chr::sys_days first{chr::year{1753} / chr::January / 1};
  const chr::sys_days last{chr::year{9999} / chr::December / 31};
  // Three and seven have no common factor, so the steps go through all the weekdays. The range
  // spans 3012153 days, which is 3 times 1004051, so the last step lands exactly on 31/12/9999.
  for (chr::sys_days day = first; day <= last; day += chr::days{3}) {
    const chr::year_month_day ymd{day};
    // Year first and with a leading blank, unlike the text in the other sweep. The date is handed
    // over next to the text, and the text must come back unchanged.
    const std::string typed = " " + std::to_string(static_cast<int>(ymd.year())) + "-" +
                              std::to_string(static_cast<unsigned>(ymd.month())) + "-" +
                              std::to_string(static_cast<unsigned>(ymd.day()));
    const DayOfWeekFacts facts = DayOfWeekFactsOf(TypedDate{typed, day});
    // The expected note comes from DayNote itself, so this test shows that the facts carry it,
    // while the wording is checked in AppendDayNoteTest.
    const std::string_view note = DayNote(ymd.month() / ymd.day());
    ASSERT_EQ(facts.typed, typed);
    ASSERT_EQ(facts.date, day);
    // The facts count weekdays from 1 for Sunday to 7 for Saturday, one more than c_encoding(). A
    // Friday is 5 there and 6 here.
    ASSERT_EQ(facts.weekday, chr::weekday{day}.c_encoding() + 1) << typed;
    ASSERT_EQ(facts.day_of_year, (day - chr::sys_days{ymd.year() / 1 / 1}).count() + 1) << typed;
    ASSERT_EQ(facts.julian_day, day.time_since_epoch().count() + 2440588) << typed;
    ASSERT_EQ(facts.note, note) << typed;
    ASSERT_EQ(facts.friday_13th, chr::weekday{day} == chr::Friday && ymd.day() == chr::day{13})
        << typed;
  }
}

TEST(DayNoteTest, NotesOfTheTableAndNoneElsewhere) {
  int notes = 0;
  // Goes one step outside the calendar on each side, months 0 and 13 and days 0 and 32. A chrono
  // month_day can hold such values, and each pair must give the same answer by both routes, the
  // numbers and the looked-up note.
  for (std::int16_t month = 0; month <= 13; ++month) {
    for (std::int16_t day = 0; day <= 32; ++day) {
      const std::string_view note =
          DayNote(chr::month{static_cast<unsigned>(month)} / chr::day{static_cast<unsigned>(day)});
      std::string appended;
      AppendDayNote(day, month, appended);
      EXPECT_EQ(appended, note.empty() ? std::string() : std::string(note) + "\r\n");
      std::string looked_up;
      AppendNoteLine(note, looked_up);
      EXPECT_EQ(looked_up, appended);
      notes += note.empty() ? 0 : 1;
    }
  }
  // Matches the twelve rows with a text in AppendDayNoteTest, so a note added to or dropped from
  // the table shows up here even if no row names its day.
  EXPECT_EQ(notes, 12);
  EXPECT_EQ(DayNote(chr::December / 25), "December 25 is Christmas Day.");
}

// A day has a name exactly when it has a note, and its note says that name.
TEST(DayNoteTest, EveryNotedDayHasTheNameItsNoteSays) {
  struct Case {
    chr::month_day day;
    const char* name;
  };
  const Case kCases[] = {
      {chr::December / 25, "Christmas Day"},
      {chr::January / 1, "New Year's Day"},
      {chr::January / 25, "Burns Night"},
      {chr::October / 31, "Halloween"},
      {chr::December / 31, "Hogmanay"},
      {chr::February / 14, "St. Valentine's Day"},
      {chr::November / 11, "Armistice Day"},
      {chr::February / 13, ""},
      {chr::December / 24, ""},
      {chr::month{0} / 0, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(static_cast<unsigned>(c.day.day())) + "/" +
                 std::to_string(static_cast<unsigned>(c.day.month())));
    EXPECT_EQ(TraditionalDayName(c.day), c.name);
  }
  // Runs to day 31 in each month, so it also asks for pairs such as 31 February, where name and
  // note must agree too.
  for (unsigned month = 1; month <= 12; ++month) {
    for (unsigned day = 1; day <= 31; ++day) {
      const chr::month_day month_day = chr::month{month} / chr::day{day};
      const std::string_view note = DayNote(month_day);
      const std::string_view name = TraditionalDayName(month_day);
      EXPECT_EQ(name.empty(), note.empty()) << day << "/" << month;
      // An empty name is found at position 0 of any note, so this line says something only for
      // named days. The comparison above covers the others.
      EXPECT_NE(note.find(name), std::string_view::npos) << day << "/" << month;
    }
  }
  // The facts must carry the name too, not just the note.
  const DayOfWeekFacts christmas = DayOfWeekFactsOf({"25/12/1998", testing::Date(1998, 12, 25)});
  EXPECT_EQ(christmas.traditional_day, "Christmas Day");
}

}  // namespace
}  // namespace tallimere
