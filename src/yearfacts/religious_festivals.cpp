#include "yearfacts/religious_festivals.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/arithmetic.h"
#include "shell/numbers.h"
#include "shell/shell.h"
#include "shell/text_columns.h"

namespace tallimere {
namespace {

// An entry: the feast's name, the month's name and the day, in columns of 30, 8 and 3.
constexpr std::size_t kFeastWidth = 30;
constexpr std::size_t kMonthWidth = 8;
constexpr std::size_t kDayWidth = 3;

struct FixedFeast {
  std::string_view name;
  std::int16_t month;
  std::int16_t day;
};

constexpr FixedFeast kEpiphany{"Epiphany", 1, 6};
// The fixed feasts that can fall among the movable ones, in date order.
constexpr std::array<FixedFeast, 4> kSpringFeasts{{{"St. David's Day", 3, 1},
                                                   {"St. Patrick's Day", 3, 17},
                                                   {"The Annunciation", 3, 25},
                                                   {"St. George's Day", 4, 23}}};
constexpr std::array<FixedFeast, 3> kAutumnFeasts{
    {{"Assumption Day", 8, 15}, {"All Saints' Day", 11, 1}, {"All Souls' Day", 11, 2}}};
constexpr FixedFeast kStAndrewsDay{"St. Andrew's Day", 11, 30};
constexpr std::array<FixedFeast, 3> kYearEndFeasts{
    {{"Immaculate Conception", 12, 8}, {"Christmas Day", 12, 25}, {"St. Stephen's Day", 12, 26}}};

// Appends CR LF and the entry's line of 41 characters.
void AppendEntry(std::string& list, std::string_view name, std::int16_t month, std::int16_t day) {
  list += kCrLf;
  AppendLeftAligned(list, name, kFeastWidth);
  AppendLeftAligned(list, MonthName[static_cast<std::size_t>(month)], kMonthWidth);
  AppendRightAligned(list, day, kDayWidth);
}

void AppendEntry(std::string& list, const FixedFeast& feast) {
  AppendEntry(list, feast.name, feast.month, feast.day);
}

void AppendEntry(std::string& list, std::string_view name, DateValue date) {
  AppendEntry(list, name, MonthOf(date), DayOf(date));
}

// The movable feasts hang on Easter Sunday; the spring feasts are merged in as the walk
// passes their dates. A spring feast is listed before a movable feast only when it is
// strictly earlier, so one on the same date comes after it (23 April 2000: Easter Day, then
// St. George's Day). Every spring feast is listed by the end: the last movable feast, Easter
// Sunday + 60, is 21 May at the earliest.
void AppendEasterCycle(std::int16_t year, std::string& list) {
  const MonthDay easter_day = EasterDate(year);
  const DateValue easter = MakeDate(year, easter_day.month, easter_day.day);
  std::array<DateValue, kSpringFeasts.size()> spring_dates{};
  std::array<bool, kSpringFeasts.size()> listed{};
  for (std::size_t s = 0; s < kSpringFeasts.size(); ++s) {
    spring_dates[s] = MakeDate(year, kSpringFeasts[s].month, kSpringFeasts[s].day);
  }
  for (std::size_t i = 0; i < kFeastCount; ++i) {
    const DateValue feast = easter + std::chrono::days{FeastOffset[i]};
    for (std::size_t s = 0; s < kSpringFeasts.size(); ++s) {
      if (!listed[s] && spring_dates[s] < feast) {
        AppendEntry(list, kSpringFeasts[s]);
        listed[s] = true;
      }
    }
    AppendEntry(list, FeastName[i], feast);
  }
}

// Advent Sunday, the fourth Sunday before Christmas Day (27 November to 3 December), and
// St. Andrew's Day (30 November), in date order: Advent Sunday first only when it is earlier.
void AppendAdventAndStAndrew(std::int16_t year, std::string& list) {
  const DateValue christmas = MakeDate(year, 12, 25);
  const std::int16_t weekday = WeekdayOf(christmas);
  DateValue advent = christmas - std::chrono::days{weekday - 1} - std::chrono::weeks{3};
  if (weekday == kSunday) {
    advent -= std::chrono::weeks{1};
  }
  constexpr std::string_view kAdventSunday = "Advent Sunday";
  if (MonthOf(advent) == 11 && DayOf(advent) < kStAndrewsDay.day) {
    AppendEntry(list, kAdventSunday, advent);
    AppendEntry(list, kStAndrewsDay);
  } else {
    AppendEntry(list, kStAndrewsDay);
    AppendEntry(list, kAdventSunday, advent);
  }
}

// The heading, an empty line and 27 entries in date order; no line break after the last.
std::string FestivalList(std::int16_t year) {
  std::string list;
  list.reserve(32 + 27 * 43);
  list += "Religious Festivals in ";
  list += std::to_string(year);
  list += kCrLf;
  AppendEntry(list, kEpiphany);
  AppendEasterCycle(year, list);
  for (const FixedFeast& feast : kAutumnFeasts) {
    AppendEntry(list, feast);
  }
  AppendAdventAndStAndrew(year, list);
  for (const FixedFeast& feast : kYearEndFeasts) {
    AppendEntry(list, feast);
  }
  return list;
}

}  // namespace

void ShowReligiousFestivals(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [&shell] {
    const std::string typed = AskText(shell, "Input a year (yyyy)", "Religious Festivals");
    if (typed.empty()) {
      return;
    }
    const std::int16_t year = ParseYear(shell, typed);
    if (year == 0) {
      return;
    }
    ShowResult(shell, FestivalList(year));
  });
}

}  // namespace tallimere
