#include "yearfacts/holiday_table.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/arithmetic.h"
#include "calendar/date_services.h"
#include "calendar/vocabulary.h"
#include "shell/text_columns.h"

namespace tallimere {
namespace {

// A row: the country in 18 characters, the event in 30, then the date as "Mmm dd" (the
// month's three-letter abbreviation and the day right-aligned in two).
constexpr std::size_t kCountryWidth = 18;
constexpr std::size_t kEventWidth = 30;
constexpr std::size_t kMonthWidth = 4;  // "Mmm" and a blank
constexpr std::size_t kDayWidth = 2;

// All of a row but the day: the CR LF before it, the country and the event, each padded with
// blanks to its column, and the month. A row's month is known before its day for every row, so
// these texts are all written while compiling.
using RowStart = std::array<char, kCrLf.size() + kCountryWidth + kEventWidth + kMonthWidth>;
constexpr std::size_t kRowLength = RowStart{}.size() + kDayWidth;

constexpr RowStart RowStartOf(std::string_view country, std::string_view event,
                              std::int16_t month) {
  RowStart start{};
  start.fill(' ');
  std::copy(kCrLf.begin(), kCrLf.end(), start.begin());
  std::copy(country.begin(), country.end(), start.begin() + kCrLf.size());
  std::copy(event.begin(), event.end(), start.begin() + kCrLf.size() + kCountryWidth);
  const std::string_view abbreviation = MonthName[static_cast<std::size_t>(month)].substr(0, 3);
  std::copy(abbreviation.begin(), abbreviation.end(),
            start.begin() + kCrLf.size() + kCountryWidth + kEventWidth);
  return start;
}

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

constexpr std::array<RowStart, kSteps.size()> kStepRowStarts = [] {
  std::array<RowStart, kSteps.size()> starts{};
  std::transform(kSteps.begin(), kSteps.end(), starts.begin(),
                 [](const Step& step) { return RowStartOf(step.country, step.event, step.month); });
  return starts;
}();

// The rows of the two groups.
constexpr std::string_view kMayBankHoliday = "May Bank Holiday";
constexpr RowStart kScotlandMayRow = RowStartOf("Scotland", kMayBankHoliday, kMay);
constexpr RowStart kRestOfUkMayRow = RowStartOf("UK (not Scotland)", kMayBankHoliday, kMay);
constexpr RowStart kUkMayRow = RowStartOf("UK", kMayBankHoliday, kMay);
constexpr RowStart kLiberationDayRow = RowStartOf("Netherlands", "Liberation Day", kMay);
constexpr RowStart kArmisticeDayRow = RowStartOf("Various", "Armistice Day", kNovember);
constexpr RowStart kRemembranceSundayRow = RowStartOf("UK", "Remembrance Sunday", kNovember);

// The most rows a table has: every step one, the May group three and the November group two.
constexpr std::size_t kMostRows = kSteps.size() - 2 + 3 + 2;

// The day of the n-th `weekday` of the month (n from 1 to 4).
constexpr int NthWeekday(const FirstWeekdays& firsts, std::int16_t month, std::int16_t n,
                         std::int16_t weekday) {
  const int first = firsts[static_cast<std::size_t>(month)];  // [1, 7]
  return 1 + 7 * (n - 1) + (weekday - first + 7) % 7;
}

// The day of the month's last Monday: the first Monday plus as many whole weeks as fit.
constexpr int LastMonday(const FirstWeekdays& firsts, std::int16_t month) {
  const int first = NthWeekday(firsts, month, 1, kMonday);  // [1, 7]
  const int length = MonthDays[static_cast<std::size_t>(month)];
  return first + 7 * ((length - first) / 7);
}

// Writes the day right-aligned in two places; day in [1, 31].
constexpr void WriteDay(int day, char* out) {
  out[0] = day >= 10 ? static_cast<char>('0' + day / 10) : ' ';
  out[1] = static_cast<char>('0' + day % 10);
}

// The rows of one table in output order, each as its start and then its day.
struct TableRows {
  std::array<char, kMostRows * kRowLength> text{};
  std::size_t length = 0;

  constexpr void Add(const RowStart& start, int day) {
    char* out = std::copy(start.begin(), start.end(), text.begin() + length);
    WriteDay(day, out);
    length += kRowLength;
  }
};

// Scotland and the rest of the UK part when 1 May is a Monday: Scotland keeps 1 May and the
// rest of the UK takes 8 May. Otherwise the UK holiday is the first Monday of May, listed
// before Liberation Day (5 May) up to and including the 5th.
constexpr void AddMayGroup(const FirstWeekdays& firsts, TableRows& rows) {
  constexpr int kLiberationDay = 5;
  const int first_monday = NthWeekday(firsts, kMay, 1, kMonday);  // [1, 7]
  if (first_monday == 1) {
    rows.Add(kScotlandMayRow, 1);
    rows.Add(kLiberationDayRow, kLiberationDay);
    rows.Add(kRestOfUkMayRow, 8);
  } else if (first_monday <= kLiberationDay) {
    rows.Add(kUkMayRow, first_monday);
    rows.Add(kLiberationDayRow, kLiberationDay);
  } else {
    rows.Add(kLiberationDayRow, kLiberationDay);
    rows.Add(kUkMayRow, first_monday);
  }
}

// Remembrance Sunday, the second Sunday of November (8 to 14), and Armistice Day (11
// November) in date order; Armistice Day first when they coincide.
constexpr void AddNovemberGroup(const FirstWeekdays& firsts, TableRows& rows) {
  const int remembrance = NthWeekday(firsts, kNovember, 2, kSunday);
  constexpr int kArmisticeDay = 11;
  if (remembrance >= kArmisticeDay) {
    rows.Add(kArmisticeDayRow, kArmisticeDay);
    rows.Add(kRemembranceSundayRow, remembrance);
  } else {
    rows.Add(kRemembranceSundayRow, remembrance);
    rows.Add(kArmisticeDayRow, kArmisticeDay);
  }
}

// Every row of a year of the kind. Mothering Sunday's row is left for the year itself to
// complete: it stands in March with day 1 until then.
constexpr TableRows RowsOf(YearKind kind) {
  const FirstWeekdays firsts = FirstWeekdaysOf(kind);
  TableRows rows;
  for (std::size_t index = 0; index < kSteps.size(); ++index) {
    const Step& step = kSteps[index];
    const RowStart& start = kStepRowStarts[index];
    switch (step.rule) {
      case Rule::kFixed:
        rows.Add(start, step.day_or_n);
        break;
      case Rule::kNthWeekday:
        rows.Add(start, NthWeekday(firsts, step.month, step.day_or_n, step.weekday));
        break;
      case Rule::kLastMonday:
        rows.Add(start, LastMonday(firsts, step.month));
        break;
      case Rule::kMondayBeforeLastMonday:
        rows.Add(start, LastMonday(firsts, step.month) - 7);
        break;
      case Rule::kMotheringSunday:
        rows.Add(RowStartOf(step.country, step.event, kMarch), 1);
        break;
      case Rule::kMayGroup:
        AddMayGroup(firsts, rows);
        break;
      case Rule::kNovemberGroup:
        AddNovemberGroup(firsts, rows);
        break;
    }
  }
  return rows;
}

// Mothering Sunday's row comes before both groups, after one row for each step before it.
constexpr std::size_t kMotheringSundayStep = 6;
static_assert(kSteps[kMotheringSundayStep].rule == Rule::kMotheringSunday);
static_assert(std::none_of(kSteps.begin(), kSteps.begin() + kMotheringSundayStep,
                           [](const Step& step) {
                             return step.rule == Rule::kMayGroup ||
                                    step.rule == Rule::kNovemberGroup;
                           }));
constexpr std::size_t kMotheringSundayMonth =
    kMotheringSundayStep * kRowLength + RowStart{}.size() - kMonthWidth;

// There are only fourteen kinds of year, so the tables of all of them are written while
// compiling, indexed by (first weekday - 1) * 2 + leap year.
constexpr std::array<TableRows, 14> kTables = [] {
  std::array<TableRows, 14> tables{};
  for (std::int16_t first_weekday = 1; first_weekday <= 7; ++first_weekday) {
    for (const bool leap_year : {false, true}) {
      tables[static_cast<std::size_t>(first_weekday - 1) * 2 + (leap_year ? 1 : 0)] =
          RowsOf(YearKind{first_weekday, leap_year});
    }
  }
  return tables;
}();

}  // namespace

void AppendHolidayTable(std::int16_t year, std::string& report) {
  constexpr std::string_view kHeading =
      "\r\nCountry           Event                         Date"
      "\r\n-------           -----                         ----";
  const std::int16_t first_weekday = WeekdayOf(MakeDate(year, kJanuary, 1));
  const TableRows& rows =
      kTables[static_cast<std::size_t>(first_weekday - 1) * 2 + (IsLeapYear(year) ? 1 : 0)];
  report.reserve(report.size() + kHeading.size() + rows.length);
  report += kHeading;
  const std::size_t table = report.size();
  report.append(rows.text.data(), rows.length);

  // Mothering Sunday: three weeks before Easter Sunday, in March or April.
  const MonthDay easter = EasterDate(year);
  const std::chrono::year_month_day sunday{MakeDate(year, easter.month, easter.day) -
                                           std::chrono::weeks{3}};
  const auto month = static_cast<unsigned>(sunday.month());
  const std::string_view abbreviation = MonthName[month].substr(0, 3);
  char* out = report.data() + table + kMotheringSundayMonth;
  std::copy(abbreviation.begin(), abbreviation.end(), out);
  WriteDay(static_cast<int>(static_cast<unsigned>(sunday.day())), out + kMonthWidth);
}

}  // namespace tallimere
