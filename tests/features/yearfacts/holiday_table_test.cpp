// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The national holiday table: 1990 byte for byte, the year-dependent orders of the May and
// November rows, and every year to 9999 compared with a table built from std::chrono.
#include "features/yearfacts/holiday_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "support/expected_output.h"
#include "support/reference_dates.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::SplitCrLf;

// Appends the holiday table to a report that already holds one line and splits the result, so
// index 0 is that line, 1 is empty, 2 and 3 are the header and dashes, and rows start at 4. The
// tests with chosen years cut out a group of rows with RowsBetween and compare it with rows laid
// out by Row. The two sweeps from 1990 to 9999 compare the whole table with ExpectedTable, once as
// text and once as the values from HolidayRowsOf. A final test covers how HolidayCountries splits
// the country column.
std::vector<std::string> TableLines(int year) {
  std::string report = "report so far\r\n";
  AppendHolidayTable(static_cast<std::int16_t>(year), report);
  return SplitCrLf(report);
}

// A row as the table shows it: country in 18 characters, event in 30, then "Mmm dd". Three
// texts in the table's order: a row written with two of them swapped fails its test.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::string Row(std::string_view country, std::string_view event, std::string_view date) {
  // resize pads with blanks but would also cut a longer text; the longest country used here, "UK
  // (not Scotland)", has 17 characters. The event ends at column 48 = 18 + 30, and a six-character
  // date brings the row to 54.
  std::string row(country);
  row.resize(18, ' ');
  row += event;
  row.resize(48, ' ');
  row += date;
  return row;
}

// The rows after the first row of event `after`, up to the next row of event `before`; none
// when the two are swapped, which fails the test.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::vector<std::string> RowsBetween(const std::vector<std::string>& lines, std::string_view after,
                                     std::string_view before) {
  // Builds a predicate for one event name. The length test comes first because substr throws when
  // a line is shorter than 18 characters, as the empty line is; it also rules out the 52-character
  // header and dash lines.
  const auto event_is = [](std::string_view event) {
    return [event](const std::string& line) {
      return line.size() == 54 && testing::TrimRight(line.substr(18, 30)) == event;
    };
  };
  const auto first = std::find_if(lines.begin(), lines.end(), event_is(after));
  if (first == lines.end()) {
    return {};
  }
  // The search starts after the first match because event names repeat. Between "Columbus Day" and
  // "Thanksgiving Day" this passes over Canada's Thanksgiving row in October, which stands before
  // Columbus Day, and stops at the November one.
  const auto last = std::find_if(first + 1, lines.end(), event_is(before));
  if (last == lines.end()) {
    return {};
  }
  return {first + 1, last};
}

// The text already in the report must stay as it is, with one empty line between it and the
// header.
TEST(HolidayTableTest, Table1990MatchesTheWorkedExample) {
  std::string report = "line 9\r\n";
  AppendHolidayTable(1990, report);
  EXPECT_EQ(report, "line 9\r\n\r\n" + testing::ExpectedOutput("texts/holiday-table-1990.txt"));
}

// The group lies between Labour Day on 1 May and Victory Day on 8 May, and takes one of three
// shapes. When 1 May is a Monday, Scotland keeps that day and the rest of the UK moves to 8 May,
// giving three rows. A first Monday from the 2nd to the 5th comes before Liberation Day, even when
// both fall on the 5th. On the 6th or 7th it comes after.
TEST(HolidayTableTest, MayGroupFollowsTheFirstMondayOfMay) {
  const std::string liberation = Row("Netherlands", "Liberation Day", "May  5");
  struct Case {
    int year;
    unsigned first_monday;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases{
      {1995,
       1,
       {Row("Scotland", "May Bank Holiday", "May  1"), liberation,
        Row("UK (not Scotland)", "May Bank Holiday", "May  8")}},
      {2000,
       1,
       {Row("Scotland", "May Bank Holiday", "May  1"), liberation,
        Row("UK (not Scotland)", "May Bank Holiday", "May  8")}},
      {1994, 2, {Row("UK", "May Bank Holiday", "May  2"), liberation}},
      {1993, 3, {Row("UK", "May Bank Holiday", "May  3"), liberation}},
      {1992, 4, {Row("UK", "May Bank Holiday", "May  4"), liberation}},
      {1997, 5, {Row("UK", "May Bank Holiday", "May  5"), liberation}},
      {2008, 5, {Row("UK", "May Bank Holiday", "May  5"), liberation}},
      {1991, 6, {liberation, Row("UK", "May Bank Holiday", "May  6")}},
      {1990, 7, {liberation, Row("UK", "May Bank Holiday", "May  7")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    // Checks the case itself against chrono, so a mistyped year or day is not mistaken for a fault
    // in the table.
    ASSERT_EQ(
        chr::year_month_day{chr::sys_days{chr::year{c.year} / chr::May / chr::Monday[1]}}.day(),
        chr::day{c.first_monday});
    const std::vector<std::string> lines = TableLines(c.year);
    EXPECT_EQ(RowsBetween(lines, "Labour Day", "Victory Day"), c.rows);
    // Outside this group 35 rows appear each year, so 1990 has 4 + 35 + 2 = 41 lines and 1995 has
    // 42.
    EXPECT_EQ(lines.size(), 4 + 35 + c.rows.size());  // the report, header, dashes, rows
  }
}

// Remembrance Sunday is the second Sunday of November and so falls on the 8th to the 14th; the
// cases cover each of those dates. Before the 11th it precedes Armistice Day, and on the 11th or
// later it follows.
TEST(HolidayTableTest, NovemberGroupOnBothSidesOfTheEleventh) {
  const std::string armistice = Row("Various", "Armistice Day", "Nov 11");
  struct Case {
    const char* remembrance;
    int year;
    bool armistice_first;
  };
  const Case cases[] = {
      {"Nov  8", 1992, false}, {"Nov  9", 1997, false}, {"Nov 10", 1991, false},
      {"Nov 11", 1990, true},  {"Nov 11", 2001, true},  {"Nov 12", 2000, true},
      {"Nov 13", 1994, true},  {"Nov 14", 1993, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const std::string remembrance = Row("UK", "Remembrance Sunday", c.remembrance);
    const std::vector<std::string> expected =
        c.armistice_first ? std::vector<std::string>{armistice, remembrance}
                          : std::vector<std::string>{remembrance, armistice};
    EXPECT_EQ(RowsBetween(TableLines(c.year), "Columbus Day", "Thanksgiving Day"), expected);
  }
}

// Rows of one date have a fixed order, not an accidental one: Victory Day before Mother's Day, and
// Spring Bank Holiday before Memorial Day.
TEST(HolidayTableTest, RowsSharingADateKeepTheirOrder) {
  struct Case {
    int year;
    const char* after;
    const char* before;
    std::vector<std::string> rows;
  };
  const std::vector<Case> cases{
      // Mother's Day on Victory Day.
      {1994,
       "Labour Day",
       "Victoria Day",
       {Row("UK", "May Bank Holiday", "May  2"), Row("Netherlands", "Liberation Day", "May  5"),
        Row("France", "Victory Day", "May  8"), Row("USA", "Mother's Day", "May  8")}},
      // The last Monday of May on the 31st, and Victoria Day a week before.
      {1993,
       "Mother's Day",
       "Republic Day",
       {Row("Canada", "Victoria Day", "May 24"), Row("UK", "Spring Bank Holiday", "May 31"),
        Row("USA", "Memorial Day", "May 31")}},
      // The last Monday of May on the 25th.
      {1992,
       "Mother's Day",
       "Republic Day",
       {Row("Canada", "Victoria Day", "May 18"), Row("UK", "Spring Bank Holiday", "May 25"),
        Row("USA", "Memorial Day", "May 25")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(RowsBetween(TableLines(c.year), c.after, c.before), c.rows);
  }
}

TEST(HolidayTableTest, MotheringSundayAtItsLimits) {
  struct Case {
    int year;
    const char* date;
  };
  // Mothering Sunday is three weeks before Easter. The earliest Easter, 22 March in 2285, gives 1
  // March, and the latest, 25 April in 2038, gives 4 April; the other two years lie between.
  const Case cases[] = {{2285, "Mar  1"}, {2038, "Apr  4"}, {1990, "Mar 25"}, {2024, "Mar 10"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    // At either limit it is the only row between President's Day and the first Anzac Day row, so
    // the expected list has one entry.
    EXPECT_EQ(RowsBetween(TableLines(c.year), "President's Day", "Anzac Day"),
              std::vector<std::string>{Row("UK", "Mothering Sunday", c.date)});
  }
}

// One expected row. The views refer to string literals, which last for the whole run, so entries
// can be copied and sorted freely.
struct Holiday {
  std::string_view country;
  std::string_view event;
  chr::sys_days date;
};

// The table of the year from std::chrono and the independent Easter: every holiday of the
// year on its date, in calendar order, holidays of one date in the order listed here.
std::vector<Holiday> ExpectedTable(int year) {
  const chr::year y{year};
  // Three converters from chrono's date forms to sys_days: a fixed date, the nth weekday of a
  // month, and the last weekday of a month.
  const auto on = [](chr::year_month_day date) { return chr::sys_days{date}; };
  const auto nth = [](chr::year_month_weekday date) { return chr::sys_days{date}; };
  const auto last = [](chr::year_month_weekday_last date) { return chr::sys_days{date}; };
  const bool may_day_is_monday = chr::weekday{on(y / chr::May / 1)} == chr::Monday;
  std::vector<Holiday> table{
      {"Various", "New Year's Day", on(y / chr::January / 1)},
      {"USA", "Martin Luther King Jr.'s Day", nth(y / chr::January / chr::Monday[3])},
      {"Australia", "Australia Day", on(y / chr::January / 26)},
      {"New Zealand", "Waitangi Day", on(y / chr::February / 6)},
      {"USA", "Lincoln's Birthday", on(y / chr::February / 12)},
      {"USA", "President's Day", nth(y / chr::February / chr::Monday[3])},
      {"UK", "Mothering Sunday", chr::sys_days{testing::MeeusEaster(year)} - chr::weeks{3}},
      {"Australia", "Anzac Day", on(y / chr::April / 25)},
      {"New Zealand", "Anzac Day", on(y / chr::April / 25)},
      {"Italy", "Liberation Day", on(y / chr::April / 25)},
      {"Netherlands", "Queen's Birthday", on(y / chr::April / 30)},
      {"Various", "Labour Day", on(y / chr::May / 1)},
  };
  // With 1 May on a Monday the bank holiday is split, with Scotland on the 1st and the rest of the
  // UK on the 8th; otherwise one UK row takes the first Monday. The pushes stand on both sides of
  // Liberation Day because insertion order decides ties.
  if (may_day_is_monday) {
    table.push_back({"Scotland", "May Bank Holiday", on(y / chr::May / 1)});
  } else {
    table.push_back({"UK", "May Bank Holiday", nth(y / chr::May / chr::Monday[1])});
  }
  table.push_back({"Netherlands", "Liberation Day", on(y / chr::May / 5)});
  if (may_day_is_monday) {
    table.push_back({"UK (not Scotland)", "May Bank Holiday", on(y / chr::May / 8)});
  }
  // Added after the May group so that the UK row of 8 May stands before Victory Day of the same
  // date. Victoria Day is taken as one week before the last Monday of May: 31 May 1993 gives the
  // 24th.
  const std::vector<Holiday> rest{
      {"France", "Victory Day", on(y / chr::May / 8)},
      {"USA", "Mother's Day", nth(y / chr::May / chr::Sunday[2])},
      {"Canada", "Victoria Day", last(y / chr::May / chr::Monday[chr::last]) - chr::weeks{1}},
      {"UK", "Spring Bank Holiday", last(y / chr::May / chr::Monday[chr::last])},
      {"USA", "Memorial Day", last(y / chr::May / chr::Monday[chr::last])},
      {"Italy", "Republic Day", on(y / chr::June / 7)},
      {"UK and USA", "Father's Day", nth(y / chr::June / chr::Sunday[3])},
      {"Luxembourg", "National Day", on(y / chr::June / 23)},
      {"Canada", "Canada Day", on(y / chr::July / 1)},
      {"USA", "Independence Day", on(y / chr::July / 4)},
      {"Belgium", "Day of the Flemish region", on(y / chr::July / 11)},
      {"France", "National Day", on(y / chr::July / 14)},
      {"Belgium", "National Day", on(y / chr::July / 21)},
      {"Scotland", "August Bank Holiday", nth(y / chr::August / chr::Monday[1])},
      {"UK (not Scotland)", "Summer Bank Holiday", last(y / chr::August / chr::Monday[chr::last])},
      {"Canada and USA", "Labor Day", nth(y / chr::September / chr::Monday[1])},
      {"Belgium", "Day of the Walloon region", on(y / chr::September / 27)},
      {"Germany", "Day of German Unity", on(y / chr::October / 3)},
      {"Canada", "Thanksgiving Day", nth(y / chr::October / chr::Monday[2])},
      {"USA", "Columbus Day", nth(y / chr::October / chr::Monday[2])},
      {"Various", "Armistice Day", on(y / chr::November / 11)},
      {"UK", "Remembrance Sunday", nth(y / chr::November / chr::Sunday[2])},
      {"USA", "Thanksgiving Day", nth(y / chr::November / chr::Thursday[4])},
  };
  table.insert(table.end(), rest.begin(), rest.end());
  // The sort must be stable, or rows sharing a date could change places. It moves the rows whose
  // place varies, such as a UK bank holiday on 6 or 7 May going behind Liberation Day, or a
  // Remembrance Sunday on the 8th going ahead of Armistice Day.
  std::stable_sort(table.begin(), table.end(),
                   [](const Holiday& a, const Holiday& b) { return a.date < b.date; });
  return table;
}

std::string DateText(chr::sys_days date) {
  constexpr std::array<const char*, 12> kAbbreviations{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const chr::year_month_day ymd{date};
  // A one-digit day gets a second blank below, so the text has six characters either way: "Nov
  // 8", "Nov 11".
  const unsigned day = static_cast<unsigned>(ymd.day());
  return std::string(kAbbreviations[static_cast<unsigned>(ymd.month()) - 1]) +
         (day < 10 ? "  " : " ") + std::to_string(day);
}

// Every year the table is shown for: the header and dash lines of 52 characters, then one
// 54-character row per holiday, on the date std::chrono gives, in calendar order.
TEST(HolidayTableTest, EveryYearAgreesWithChrono) {
  int failures = 0;
  for (int year = 1990; year <= 9999 && failures < 5; ++year) {
    const std::vector<std::string> lines = TableLines(year);
    const std::vector<Holiday> expected = ExpectedTable(year);
    std::string problem;
    // The size is tested first, so the four fixed lines and the rows indexed in the loop below
    // exist whenever they are read.
    if (lines.size() != 4 + expected.size() || lines[0] != "report so far" || !lines[1].empty() ||
        lines[2] != "Country           Event                         Date" ||
        lines[3] != "-------           -----                         ----") {
      problem = "header, dash line or row count";
    }
    for (std::size_t i = 0; i < expected.size() && problem.empty(); ++i) {
      const std::string& line = lines[4 + i];
      const Holiday& holiday = expected[i];
      // Comparing the complete line checks the column widths and padding along with the country,
      // event and date.
      if (line != Row(holiday.country, holiday.event, DateText(holiday.date))) {
        problem = "row " + std::to_string(i + 1) + " is \"" + line + "\" where \"" +
                  Row(holiday.country, holiday.event, DateText(holiday.date)) + "\" belongs";
      }
    }
    if (!problem.empty()) {
      // Reports the first bad row of a year and goes on; the loop condition ends the sweep after
      // five such years.
      ADD_FAILURE() << year << ": " << problem;
      ++failures;
    }
  }
}

// The rows as values, for every year the table is shown for: the same countries, events and
// dates as the table built from std::chrono, in its order.
TEST(HolidayTableTest, EveryYearsRowsAgreeWithChrono) {
  for (int year = 1990; year <= 9999; ++year) {
    const std::vector<HolidayRow> rows = HolidayRowsOf(static_cast<std::int16_t>(year));
    const std::vector<Holiday> expected = ExpectedTable(year);
    // Fatal, because the loop below uses the same index for both lists.
    ASSERT_EQ(rows.size(), expected.size()) << year;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      ASSERT_EQ(rows[i].country, expected[i].country) << year << " row " << i + 1;
      ASSERT_EQ(rows[i].event, expected[i].event) << year << " row " << i + 1;
      ASSERT_EQ(rows[i].date, expected[i].date) << year << " row " << i + 1;
    }
  }
}

// The country column names one country, or two joined by "and".
TEST(HolidayCountriesTest, SplitsTwoCountriesAndKeepsEveryOtherName) {
  struct Case {
    std::string_view country;
    std::vector<std::string_view> countries;
  };
  // Only the joined names are split. A name with blanks or a bracketed exception stays whole, so
  // "UK (not Scotland)" is one entry.
  const Case kCases[] = {
      {"UK and USA", {"UK", "USA"}},    {"Canada and USA", {"Canada", "USA"}},
      {"Various", {"Various"}},         {"UK (not Scotland)", {"UK (not Scotland)"}},
      {"New Zealand", {"New Zealand"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.country);
    EXPECT_EQ(HolidayCountries(c.country), c.countries);
  }
  // Every row of every kind of year names countries that are neither empty nor joined.
  for (int year = 1990; year < 2018; ++year) {
    // The 28 years from 1990 to 2017 contain each pairing of a leap or common year with a weekday
    // for 1 January, so both forms of the May bank holiday are included.
    for (const HolidayRow& row : HolidayRowsOf(static_cast<std::int16_t>(year))) {
      for (const std::string_view country : HolidayCountries(row.country)) {
        EXPECT_FALSE(country.empty()) << row.event;
        // The blanks around the word matter: Scotland, Netherlands and New Zealand contain the
        // letters "and" without being joined names.
        EXPECT_EQ(country.find(" and "), std::string_view::npos) << row.event;
        EXPECT_EQ(country.find(','), std::string_view::npos) << row.event;
      }
    }
  }
}

}  // namespace
}  // namespace tallimere
