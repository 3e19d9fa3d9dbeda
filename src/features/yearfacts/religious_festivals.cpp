// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/yearfacts/religious_festivals.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <utility>

#include "calendar/arithmetic.h"
#include "calendar/vocabulary.h"
#include "shell/text_columns.h"

namespace tallimere {
namespace {

// The movable feasts in calendar order, each as days after Easter Sunday (negative: before it).
struct MovableFeast {
  std::int16_t offset;
  std::string_view name;
};
constexpr std::array<MovableFeast, 14> kMovableFeasts{{
    {-47, "Shrove Tuesday (Mardi Gras)"},
    {-46, "Ash Wednesday"},
    {-42, "First Sunday in Lent"},
    {-14, "Fifth Sunday in Lent"},
    {-7, "Palm Sunday"},
    {-3, "Maundy Thursday"},
    {-2, "Good Friday"},
    {0, "Easter Day"},
    {1, "Easter Monday"},
    {35, "Rogation Sunday"},
    {39, "Ascension Day"},
    {49, "Pentecost (Whit Sunday)"},
    {56, "Trinity Sunday"},
    {60, "Corpus Christi"},
}};

// The offsets rise strictly: the spring feasts are merged in by walking the movable ones in
// this order.
static_assert(std::adjacent_find(kMovableFeasts.begin(), kMovableFeasts.end(),
                                 [](const MovableFeast& a, const MovableFeast& b) {
                                   return a.offset >= b.offset;
                                 }) == kMovableFeasts.end());
static_assert(kMovableFeasts[7].name == "Easter Day" && kMovableFeasts[7].offset == 0);

struct FixedFeast {
  std::string_view name;
  std::int16_t month;
  std::int16_t day;
};

constexpr FixedFeast kEpiphany{"Epiphany", kJanuary, 6};
// The fixed feasts that can fall among the movable ones, in date order.
constexpr std::array<FixedFeast, 4> kSpringFeasts{{{"St. David's Day", kMarch, 1},
                                                   {"St. Patrick's Day", kMarch, 17},
                                                   {"The Annunciation", kMarch, 25},
                                                   {"St. George's Day", kApril, 23}}};
constexpr std::array<FixedFeast, 3> kAutumnFeasts{{{"Assumption Day", kAugust, 15},
                                                   {"All Saints' Day", kNovember, 1},
                                                   {"All Souls' Day", kNovember, 2}}};
constexpr FixedFeast kStAndrewsDay{"St. Andrew's Day", kNovember, 30};
constexpr std::array<FixedFeast, 3> kYearEndFeasts{{{"Immaculate Conception", kDecember, 8},
                                                    {"Christmas Day", kDecember, 25},
                                                    {"St. Stephen's Day", kDecember, 26}}};
constexpr std::string_view kAdventSunday = "Advent Sunday";

// An entry: the feast's name, the month's name and the day, in columns of 30, 8 and 3.
constexpr std::size_t kFeastWidth = 30;
constexpr std::size_t kMonthWidth = 8;
constexpr std::size_t kDayWidth = 3;

// Adds the feasts of one year in date order.
class YearFeasts {
 public:
  explicit YearFeasts(std::int16_t year) : year_(year) { list_.festivals.reserve(kFestivalCount); }

  void Add(const FixedFeast& feast) { Add(feast.name, MakeDate(year_, feast.month, feast.day)); }
  void Add(std::string_view name, DateValue date) { list_.festivals.push_back({name, date}); }

  // The movable feasts hang on Easter Sunday; the spring feasts are merged in as the walk
  // passes their dates. A spring feast is listed before a movable feast only when it is
  // strictly earlier, so one on the same date comes after it (23 April 2000: Easter Day, then
  // St. George's Day). Every spring feast is listed by the end: the last movable feast, Easter
  // Sunday + 60, is 21 May at the earliest.
  void AddEasterCycle() {
    const MonthDay easter_day = EasterDate(year_);
    const DateValue easter = MakeDate(year_, easter_day.month, easter_day.day);
    std::size_t next_spring = 0;
    for (const MovableFeast& feast : kMovableFeasts) {
      const DateValue date = easter + std::chrono::days{feast.offset};
      for (; next_spring < kSpringFeasts.size() && Date(kSpringFeasts[next_spring]) < date;
           ++next_spring) {
        Add(kSpringFeasts[next_spring]);
      }
      Add(feast.name, date);
    }
  }

  // Advent Sunday, the fourth Sunday before Christmas Day (27 November to 3 December), and
  // St. Andrew's Day (30 November), in date order: Advent Sunday first only when it is earlier.
  void AddAdventAndStAndrew() {
    const DateValue christmas = MakeDate(year_, kDecember, 25);
    const std::int16_t weekday = WeekdayOf(christmas);
    DateValue advent = christmas - std::chrono::days{weekday - 1} - std::chrono::weeks{3};
    if (weekday == kSunday) {
      advent -= std::chrono::weeks{1};
    }
    if (advent < Date(kStAndrewsDay)) {
      Add(kAdventSunday, advent);
      Add(kStAndrewsDay);
    } else {
      Add(kStAndrewsDay);
      Add(kAdventSunday, advent);
    }
  }

  FestivalList List() && { return std::move(list_); }

 private:
  [[nodiscard]] DateValue Date(const FixedFeast& feast) const {
    return MakeDate(year_, feast.month, feast.day);
  }

  std::int16_t year_;
  FestivalList list_{year_, {}};
};

}  // namespace

FestivalList FestivalsOf(std::int16_t year) {
  YearFeasts feasts(year);
  feasts.Add(kEpiphany);
  feasts.AddEasterCycle();
  for (const FixedFeast& feast : kAutumnFeasts) {
    feasts.Add(feast);
  }
  feasts.AddAdventAndStAndrew();
  for (const FixedFeast& feast : kYearEndFeasts) {
    feasts.Add(feast);
  }
  return std::move(feasts).List();
}

std::string FestivalListText(const FestivalList& list) {
  std::string text;
  text.reserve(32 + list.festivals.size() * (kCrLf.size() + kFeastWidth + kMonthWidth + kDayWidth));
  text += "Religious Festivals in ";
  text += std::to_string(list.year);
  text += kCrLf;
  for (const Festival& festival : list.festivals) {
    text += kCrLf;
    AppendLeftAligned(text, festival.name, kFeastWidth);
    AppendLeftAligned(text, MonthName[static_cast<std::size_t>(MonthOf(festival.date))],
                      kMonthWidth);
    AppendRightAligned(text, DayOf(festival.date), kDayWidth);
  }
  return text;
}

std::optional<FestivalList> AskReligiousFestivals(Shell& shell) {
  return AskYearValue(shell, "Religious Festivals", FestivalsOf);
}

void ShowReligiousFestivals(Shell& shell) {
  RunAndShow(shell, kNormalPointSize, AskReligiousFestivals, FestivalListText);
}

}  // namespace tallimere
