// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/yearfacts/holiday_table.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "calendar/arithmetic.h"
#include "calendar/vocabulary.h"
#include "shell/text_columns.h"

namespace tallimere {
namespace {

// A row: the country in 18 characters, the event in 30, then the date as "Mmm dd" (the
// month's three-letter abbreviation and the day right-aligned in two).
constexpr std::size_t kCountryWidth = 18;
constexpr std::size_t kEventWidth = 30;
constexpr std::size_t kAbbreviationLength = 3;
constexpr std::size_t kDayWidth = 2;

// How a step of the table finds its date.
enum class Rule : std::uint8_t {
  kFixed,                   // the given day of the month
  kNthWeekday,              // the n-th given weekday of the month
  kLastMonday,              // the last Monday of the month
  kMondayBeforeLastMonday,  // the Monday a week before the last one
  kMotheringSunday,         // three weeks before Easter Sunday
  kMayGroup,                // the May bank holidays and Liberation Day, two or three rows
  kNovemberGroup,           // Armistice Day and Remembrance Sunday
};

struct Step {
  std::string_view country;
  std::string_view event;
  Rule rule;
  Month month{};
  std::int16_t day_or_n = 0;  // the day (kFixed) or n (kNthWeekday)
  Weekday weekday{};          // kNthWeekday only
};

// Every step in output order: calendar order in every year. Rows that share a date stand in
// this order; the two groups order their rows by the year.
constexpr std::array<Step, 35> kSteps{{
    {"Various", "New Year's Day", Rule::kFixed, kJanuary, 1},
    {"USA", "Martin Luther King Jr.'s Day", Rule::kNthWeekday, kJanuary, 3, kMonday},
    {"Australia", "Australia Day", Rule::kFixed, kJanuary, 26},
    {"New Zealand", "Waitangi Day", Rule::kFixed, kFebruary, 6},
    {"USA", "Lincoln's Birthday", Rule::kFixed, kFebruary, 12},
    {"USA", "President's Day", Rule::kNthWeekday, kFebruary, 3, kMonday},
    {"UK", "Mothering Sunday", Rule::kMotheringSunday},
    {"Australia", "Anzac Day", Rule::kFixed, kApril, 25},
    {"New Zealand", "Anzac Day", Rule::kFixed, kApril, 25},
    {"Italy", "Liberation Day", Rule::kFixed, kApril, 25},
    {"Netherlands", "Queen's Birthday", Rule::kFixed, kApril, 30},
    {"Various", "Labour Day", Rule::kFixed, kMay, 1},
    {"", "", Rule::kMayGroup},
    {"France", "Victory Day", Rule::kFixed, kMay, 8},
    {"USA", "Mother's Day", Rule::kNthWeekday, kMay, 2, kSunday},
    {"Canada", "Victoria Day", Rule::kMondayBeforeLastMonday, kMay},
    {"UK", "Spring Bank Holiday", Rule::kLastMonday, kMay},
    {"USA", "Memorial Day", Rule::kLastMonday, kMay},
    {"Italy", "Republic Day", Rule::kFixed, kJune, 7},
    {"UK and USA", "Father's Day", Rule::kNthWeekday, kJune, 3, kSunday},
    {"Luxembourg", "National Day", Rule::kFixed, kJune, 23},
    {"Canada", "Canada Day", Rule::kFixed, kJuly, 1},
    {"USA", "Independence Day", Rule::kFixed, kJuly, 4},
    {"Belgium", "Day of the Flemish region", Rule::kFixed, kJuly, 11},
    {"France", "National Day", Rule::kFixed, kJuly, 14},
    {"Belgium", "National Day", Rule::kFixed, kJuly, 21},
    {"Scotland", "August Bank Holiday", Rule::kNthWeekday, kAugust, 1, kMonday},
    {"UK (not Scotland)", "Summer Bank Holiday", Rule::kLastMonday, kAugust},
    {"Canada and USA", "Labor Day", Rule::kNthWeekday, kSeptember, 1, kMonday},
    {"Belgium", "Day of the Walloon region", Rule::kFixed, kSeptember, 27},
    {"Germany", "Day of German Unity", Rule::kFixed, kOctober, 3},
    {"Canada", "Thanksgiving Day", Rule::kNthWeekday, kOctober, 2, kMonday},
    {"USA", "Columbus Day", Rule::kNthWeekday, kOctober, 2, kMonday},
    {"", "", Rule::kNovemberGroup},
    {"USA", "Thanksgiving Day", Rule::kNthWeekday, kNovember, 4, kThursday},
}};

static_assert(std::all_of(kSteps.begin(), kSteps.end(), [](const Step& step) {
  return step.country.size() < kCountryWidth && step.event.size() < kEventWidth;
}));

// The most rows a table has: every step one, the May group three and the November group two.
constexpr std::size_t kMostRows = kSteps.size() - 2 + 3 + 2;

// Finds the days of one year's rows. Every row but Mothering Sunday's follows from the kind of
// the year alone: the weekday of the 1st of each month.
class YearRows {
 public:
  explicit YearRows(std::int16_t year)
      : year_(year), kind_(KindOf(year)), firsts_(FirstWeekdaysOf(kind_)) {
    rows_.reserve(kMostRows);
  }

  void Add(const Step& step) {
    switch (step.rule) {
      case Rule::kFixed:
        Add(step.country, step.event, step.month, step.day_or_n);
        return;
      case Rule::kNthWeekday:
        Add(step.country, step.event, step.month,
            NthWeekday(step.month, step.day_or_n, step.weekday));
        return;
      case Rule::kLastMonday:
        Add(step.country, step.event, step.month, LastMonday(step.month));
        return;
      case Rule::kMondayBeforeLastMonday:
        Add(step.country, step.event, step.month, LastMonday(step.month) - kDaysPerWeek);
        return;
      case Rule::kMotheringSunday:
        AddMotheringSunday(step);
        return;
      case Rule::kMayGroup:
        AddMayGroup();
        return;
      case Rule::kNovemberGroup:
        AddNovemberGroup();
        return;
    }
  }

  std::vector<HolidayRow> Rows() && { return std::move(rows_); }

 private:
  void Add(std::string_view country, std::string_view event, std::int16_t month, int day) {
    rows_.push_back({country, event, MakeDate(year_, month, static_cast<std::int16_t>(day))});
  }

  // The day of the n-th `weekday` of the month (n from 1 to 4).
  [[nodiscard]] int NthWeekday(Month month, std::int16_t n, Weekday weekday) const {
    const int first = firsts_[static_cast<std::size_t>(month)];  // [1, 7]
    return 1 + kDaysPerWeek * (n - 1) + (weekday - first + kDaysPerWeek) % kDaysPerWeek;
  }

  // The day of the month's last Monday: the first Monday plus as many whole weeks as fit.
  [[nodiscard]] int LastMonday(Month month) const {
    const int first = NthWeekday(month, 1, kMonday);  // [1, 7]
    return first + kDaysPerWeek * ((kind_.MonthLength(month) - first) / kDaysPerWeek);
  }

  // Three weeks before Easter Sunday: 1 March to 4 April.
  void AddMotheringSunday(const Step& step) {
    const MonthDay easter = EasterDate(year_);
    const DateValue sunday = MakeDate(year_, easter.month, easter.day) - std::chrono::weeks{3};
    rows_.push_back({step.country, step.event, sunday});
  }

  // Scotland and the rest of the UK part when 1 May is a Monday: Scotland keeps 1 May and the
  // rest of the UK takes 8 May. Otherwise the UK holiday is the first Monday of May, listed
  // before Liberation Day (5 May) up to and including the 5th.
  void AddMayGroup() {
    constexpr std::string_view kMayBankHoliday = "May Bank Holiday";
    constexpr int kLiberationDay = 5;
    const int first_monday = NthWeekday(kMay, 1, kMonday);  // [1, 7]
    if (first_monday == 1) {
      Add("Scotland", kMayBankHoliday, kMay, 1);
      Add("Netherlands", "Liberation Day", kMay, kLiberationDay);
      Add("UK (not Scotland)", kMayBankHoliday, kMay, 8);
    } else if (first_monday <= kLiberationDay) {
      Add("UK", kMayBankHoliday, kMay, first_monday);
      Add("Netherlands", "Liberation Day", kMay, kLiberationDay);
    } else {
      Add("Netherlands", "Liberation Day", kMay, kLiberationDay);
      Add("UK", kMayBankHoliday, kMay, first_monday);
    }
  }

  // Remembrance Sunday, the second Sunday of November (8 to 14), and Armistice Day (11
  // November) in date order; Armistice Day first when they coincide.
  void AddNovemberGroup() {
    constexpr int kArmisticeDay = 11;
    const int remembrance = NthWeekday(kNovember, 2, kSunday);
    if (remembrance >= kArmisticeDay) {
      Add("Various", "Armistice Day", kNovember, kArmisticeDay);
      Add("UK", "Remembrance Sunday", kNovember, remembrance);
    } else {
      Add("UK", "Remembrance Sunday", kNovember, remembrance);
      Add("Various", "Armistice Day", kNovember, kArmisticeDay);
    }
  }

  std::int16_t year_;
  YearKind kind_;
  FirstWeekdays firsts_;
  std::vector<HolidayRow> rows_;
};

}  // namespace

std::vector<HolidayRow> HolidayRowsOf(std::int16_t year) {
  YearRows rows(year);
  for (const Step& step : kSteps) {
    rows.Add(step);
  }
  return std::move(rows).Rows();
}

std::vector<std::string_view> HolidayCountries(std::string_view country) {
  constexpr std::string_view kAnd = " and ";
  const std::size_t joint = country.find(kAnd);
  if (joint == std::string_view::npos) {
    return {country};
  }
  return {country.substr(0, joint), country.substr(joint + kAnd.size())};
}

void AppendHolidayTable(std::span<const HolidayRow> rows, std::string& report) {
  report += kCrLf;
  report += "Country           Event                         Date";
  report += kCrLf;
  report += "-------           -----                         ----";
  for (const HolidayRow& row : rows) {
    report += kCrLf;
    AppendLeftAligned(report, row.country, kCountryWidth);
    AppendLeftAligned(report, row.event, kEventWidth);
    report += MonthName[static_cast<std::size_t>(MonthOf(row.date))].substr(0, kAbbreviationLength);
    report += ' ';
    AppendRightAligned(report, DayOf(row.date), kDayWidth);
  }
}

void AppendHolidayTable(std::int16_t year, std::string& report) {
  AppendHolidayTable(HolidayRowsOf(year), report);
}

}  // namespace tallimere
