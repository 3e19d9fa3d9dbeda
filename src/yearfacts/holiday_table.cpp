#include "yearfacts/holiday_table.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "app/tables.h"
#include "calendar/arithmetic.h"
#include "calendar/date_services.h"
#include "yearfacts/text_columns.h"

namespace tallimere {
namespace {

// A row: the country in 18 characters, the event in 30, then the date as "Mmm dd" (the
// month's three-letter abbreviation and the day right-aligned in two).
constexpr std::size_t kCountryWidth = 18;
constexpr std::size_t kEventWidth = 30;
constexpr std::size_t kDayWidth = 2;

// Month numbers, named as the table writes them.
enum Month : std::int16_t { kJan = 1, kFeb, kMar, kApr, kMay, kJun, kJul, kAug, kSep, kOct, kNov };
enum Weekday : std::int16_t { kSunday = 1, kMonday = 2, kThursday = 5 };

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
  std::int16_t month = 0;
  std::int16_t day_or_n = 0;  // the day (kFixed) or n (kNthWeekday)
  std::int16_t weekday = 0;   // kNthWeekday only
};

// Every step in output order: calendar order in every year. Rows that share a date stand in
// this order; the two groups order their rows by the year.
constexpr std::array<Step, 35> kSteps{{
    {"Various", "New Year's Day", Rule::kFixed, kJan, 1},
    {"USA", "Martin Luther King Jr.'s Day", Rule::kNthWeekday, kJan, 3, kMonday},
    {"Australia", "Australia Day", Rule::kFixed, kJan, 26},
    {"New Zealand", "Waitangi Day", Rule::kFixed, kFeb, 6},
    {"USA", "Lincoln's Birthday", Rule::kFixed, kFeb, 12},
    {"USA", "President's Day", Rule::kNthWeekday, kFeb, 3, kMonday},
    {"UK", "Mothering Sunday", Rule::kMotheringSunday},
    {"Australia", "Anzac Day", Rule::kFixed, kApr, 25},
    {"New Zealand", "Anzac Day", Rule::kFixed, kApr, 25},
    {"Italy", "Liberation Day", Rule::kFixed, kApr, 25},
    {"Netherlands", "Queen's Birthday", Rule::kFixed, kApr, 30},
    {"Various", "Labour Day", Rule::kFixed, kMay, 1},
    {"", "", Rule::kMayGroup},
    {"France", "Victory Day", Rule::kFixed, kMay, 8},
    {"USA", "Mother's Day", Rule::kNthWeekday, kMay, 2, kSunday},
    {"Canada", "Victoria Day", Rule::kMondayBeforeLastMonday, kMay},
    {"UK", "Spring Bank Holiday", Rule::kLastMonday, kMay},
    {"USA", "Memorial Day", Rule::kLastMonday, kMay},
    {"Italy", "Republic Day", Rule::kFixed, kJun, 7},
    {"UK and USA", "Father's Day", Rule::kNthWeekday, kJun, 3, kSunday},
    {"Luxembourg", "National Day", Rule::kFixed, kJun, 23},
    {"Canada", "Canada Day", Rule::kFixed, kJul, 1},
    {"USA", "Independence Day", Rule::kFixed, kJul, 4},
    {"Belgium", "Day of the Flemish region", Rule::kFixed, kJul, 11},
    {"France", "National Day", Rule::kFixed, kJul, 14},
    {"Belgium", "National Day", Rule::kFixed, kJul, 21},
    {"Scotland", "August Bank Holiday", Rule::kNthWeekday, kAug, 1, kMonday},
    {"UK (not Scotland)", "Summer Bank Holiday", Rule::kLastMonday, kAug},
    {"Canada and USA", "Labor Day", Rule::kNthWeekday, kSep, 1, kMonday},
    {"Belgium", "Day of the Walloon region", Rule::kFixed, kSep, 27},
    {"Germany", "Day of German Unity", Rule::kFixed, kOct, 3},
    {"Canada", "Thanksgiving Day", Rule::kNthWeekday, kOct, 2, kMonday},
    {"USA", "Columbus Day", Rule::kNthWeekday, kOct, 2, kMonday},
    {"", "", Rule::kNovemberGroup},
    {"USA", "Thanksgiving Day", Rule::kNthWeekday, kNov, 4, kThursday},
}};

// Days from the 1st of the month to its first `weekday`, 0 to 6.
int WeekdayOffset(std::int16_t year, std::int16_t month, std::int16_t weekday) {
  const std::int16_t first = WeekdayOf(MakeDate(year, month, 1));  // [1, 7]
  return (weekday - first + 7) % 7;
}

// The day of the n-th `weekday` of the month (n from 1 to 4).
int NthWeekday(std::int16_t year, std::int16_t month, std::int16_t n, std::int16_t weekday) {
  return 1 + 7 * (n - 1) + WeekdayOffset(year, month, weekday);
}

// The day of the month's last Monday: the first Monday plus as many whole weeks as fit.
int LastMonday(std::int16_t year, std::int16_t month) {
  const int first = NthWeekday(year, month, 1, kMonday);  // [1, 7]
  const int length = MonthDays[static_cast<std::size_t>(month)];
  return first + 7 * ((length - first) / 7);
}

void AppendRow(std::string& report, std::string_view country, std::string_view event,
               std::int16_t month, int day) {
  report += kCrLf;
  AppendLeftAligned(report, country, kCountryWidth);
  AppendLeftAligned(report, event, kEventWidth);
  report += MonthName[static_cast<std::size_t>(month)].substr(0, 3);
  report += ' ';
  AppendRightAligned(report, day, kDayWidth);
}

// Scotland and the rest of the UK part when 1 May is a Monday: Scotland keeps 1 May and the
// rest of the UK takes 8 May. Otherwise the UK holiday is the first Monday of May, listed
// before Liberation Day (5 May) up to and including the 5th.
void AppendMayGroup(std::int16_t year, std::string& report) {
  constexpr std::string_view kMayBankHoliday = "May Bank Holiday";
  constexpr auto kLiberationDay = [](std::string& text) {
    AppendRow(text, "Netherlands", "Liberation Day", kMay, 5);
  };
  const int first_monday = NthWeekday(year, kMay, 1, kMonday);  // [1, 7]
  if (first_monday == 1) {
    AppendRow(report, "Scotland", kMayBankHoliday, kMay, 1);
    kLiberationDay(report);
    AppendRow(report, "UK (not Scotland)", kMayBankHoliday, kMay, 8);
  } else if (first_monday <= 5) {
    AppendRow(report, "UK", kMayBankHoliday, kMay, first_monday);
    kLiberationDay(report);
  } else {
    kLiberationDay(report);
    AppendRow(report, "UK", kMayBankHoliday, kMay, first_monday);
  }
}

// Remembrance Sunday, the second Sunday of November (8 to 14), and Armistice Day (11
// November) in date order; Armistice Day first when they coincide.
void AppendNovemberGroup(std::int16_t year, std::string& report) {
  const int remembrance = NthWeekday(year, kNov, 2, kSunday);
  constexpr int kArmisticeDay = 11;
  if (remembrance >= kArmisticeDay) {
    AppendRow(report, "Various", "Armistice Day", kNov, kArmisticeDay);
    AppendRow(report, "UK", "Remembrance Sunday", kNov, remembrance);
  } else {
    AppendRow(report, "UK", "Remembrance Sunday", kNov, remembrance);
    AppendRow(report, "Various", "Armistice Day", kNov, kArmisticeDay);
  }
}

void AppendStep(std::int16_t year, const Step& step, std::string& report) {
  switch (step.rule) {
    case Rule::kFixed:
      AppendRow(report, step.country, step.event, step.month, step.day_or_n);
      return;
    case Rule::kNthWeekday:
      AppendRow(report, step.country, step.event, step.month,
                NthWeekday(year, step.month, step.day_or_n, step.weekday));
      return;
    case Rule::kLastMonday:
      AppendRow(report, step.country, step.event, step.month, LastMonday(year, step.month));
      return;
    case Rule::kMondayBeforeLastMonday:
      AppendRow(report, step.country, step.event, step.month, LastMonday(year, step.month) - 7);
      return;
    case Rule::kMotheringSunday: {
      const MonthDay easter = EasterDate(year);
      const DateValue sunday = MakeDate(year, easter.month, easter.day) - std::chrono::weeks{3};
      AppendRow(report, step.country, step.event, MonthOf(sunday), DayOf(sunday));
      return;
    }
    case Rule::kMayGroup:
      AppendMayGroup(year, report);
      return;
    case Rule::kNovemberGroup:
      AppendNovemberGroup(year, report);
      return;
  }
}

}  // namespace

void AppendHolidayTable(std::int16_t year, std::string& report) {
  report += kCrLf;
  report += "Country           Event                         Date";
  report += kCrLf;
  report += "-------           -----                         ----";
  for (const Step& step : kSteps) {
    AppendStep(year, step, report);
  }
}

}  // namespace tallimere
