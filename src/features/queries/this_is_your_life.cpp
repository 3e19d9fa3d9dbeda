// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/queries/this_is_your_life.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calendar/vocabulary.h"
#include "features/queries/day_notes.h"
#include "shell/text_columns.h"

namespace tallimere {
namespace {

// The signs in calendar order from Aquarius (entries 1 to 12), each with its first day written
// as month * 100 + day. Entry 0 repeats entry 12 and entry 13 repeats entry 1, so the lookup
// can always step one entry back or forward.
constexpr std::size_t kZodiacEntries = 14;
constexpr std::array<std::string_view, kZodiacEntries> ZodiacName{
    "Capricorn", "Aquarius", "Pisces", "Aries",   "Taurus",      "Gemini",    "Cancer",
    "Leo",       "Virgo",    "Libra",  "Scorpio", "Sagittarius", "Capricorn", "Aquarius"};
constexpr std::array<std::int16_t, kZodiacEntries> ZodiacStart{
    1222, 120, 219, 321, 420, 521, 622, 723, 823, 923, 1023, 1122, 1222, 120};

static_assert(ZodiacName[0] == ZodiacName[12] && ZodiacStart[0] == ZodiacStart[12]);
static_assert(ZodiacName[13] == ZodiacName[1] && ZodiacStart[13] == ZodiacStart[1]);

constexpr std::int32_t kMilestoneStep = 10000;  // days
constexpr std::int16_t kEternalAge = 125;       // older than this is remarkable

// One sign, or the two neighbouring signs of the day before and the first day of a sign.
struct ZodiacSigns {
  std::string_view first;
  std::string_view second;  // empty when there is only one
};

constexpr ZodiacSigns SignsOf(std::int16_t month, std::int16_t day) {
  const auto key = static_cast<std::int16_t>(month * 100 + day);  // [101, 1231]
  // The sign the day falls in: the last one whose first day is not after the key, found as
  // the entry before the first one that starts after it (12 when that is entry 1 or none).
  std::size_t index = 13;
  for (std::size_t candidate = 1; candidate <= 12; ++candidate) {
    if (key < ZodiacStart[candidate]) {
      index = candidate;
      break;
    }
  }
  index = index == 1 ? 12 : index - 1;
  if (key == ZodiacStart[index]) {
    return {ZodiacName[index - 1], ZodiacName[index]};  // the first day of the sign
  }
  if (key == ZodiacStart[index + 1] - 1) {
    return {ZodiacName[index], ZodiacName[index + 1]};  // the last day of the sign
  }
  return {ZodiacName[index], {}};
}

static_assert(SignsOf(1, 18).first == "Capricorn" && SignsOf(1, 18).second.empty());
static_assert(SignsOf(1, 19).first == "Capricorn" && SignsOf(1, 19).second == "Aquarius");
static_assert(SignsOf(12, 22).first == "Sagittarius" && SignsOf(12, 22).second == "Capricorn");

std::string_view YearUnit(std::int16_t age) {
  return age == 1 ? " year" : " years";
}

constexpr std::string_view kTitle = "This is Your Life";

}  // namespace

LifeFacts LifeFactsOf(TypedDate birth, DateValue today) {
  const std::int16_t birth_day = DayOf(birth.date);
  const std::int16_t birth_month = MonthOf(birth.date);
  const std::int16_t birth_year = YearOf(birth.date);
  // At most 9999-12-31 minus 1753-01-01: 3,012,153 days.
  const auto days_lived = static_cast<std::int32_t>((today - birth.date).count());

  // The first multiple of 10000 days not below the days lived (never less than 10000).
  std::int32_t days_to_go = kMilestoneStep - days_lived;
  std::int16_t milestones = 1;  // [1, 302]
  while (days_to_go < 0) {
    days_to_go += kMilestoneStep;
    ++milestones;
  }

  const std::int16_t today_year = YearOf(today);
  const bool birthday_today = birth_day == DayOf(today) && birth_month == MonthOf(today);
  DateValue next_birthday = today;
  auto age = static_cast<std::int16_t>(today_year - birth_year);
  if (!birthday_today) {
    // A 29 February birthday in a common year carries into 1 March.
    next_birthday = MakeDate(today_year, birth_month, birth_day);
    if (next_birthday <= today) {
      const auto next_year = static_cast<std::int16_t>(today_year + 1);
      next_birthday = MakeDate(next_year, birth_month, birth_day);
      age = static_cast<std::int16_t>(next_year - birth_year);
    }
  }

  const ZodiacSigns signs = SignsOf(birth_month, birth_day);
  const TraditionalDay traditional =
      TraditionalDayOf(std::chrono::month{static_cast<unsigned>(birth_month)} /
                       std::chrono::day{static_cast<unsigned>(birth_day)});
  return LifeFacts{
      .typed = std::move(birth.typed),
      .birth = birth.date,
      .today = today,
      .birth_weekday = WeekdayOf(birth.date),
      .days_lived = days_lived,
      .milestone = kMilestoneStep * milestones,
      .milestone_date = today + std::chrono::days{days_to_go},
      .birthday_today = birthday_today,
      .next_birthday = next_birthday,
      .next_birthday_weekday = WeekdayOf(next_birthday),
      .age = age,
      .sign = signs.first,
      .second_sign = signs.second,
      .eternal_life = age > kEternalAge,
      .note = traditional.note,
      .traditional_day = traditional.name,
  };
}

std::string LifeFactsText(const LifeFacts& facts, const DateSettings& settings) {
  const std::string age = std::to_string(facts.age);
  std::string report;
  report.reserve(facts.typed.size() + 400);
  AppendLine(report, {facts.typed});
  AppendLine(report, {"You were born on a ", WeekdayName(facts.birth_weekday), ". "});
  AppendLine(report, {"You have lived for ", std::to_string(facts.days_lived),
                      facts.days_lived == 1 ? " day." : " days."});
  // A date that ends in a full stop ("2051. 07. 22.") takes no second one.
  const std::string milestone_date = ShortDateText(facts.milestone_date, settings);
  AppendLine(report, {"You will have lived for ", std::to_string(facts.milestone), " days on ",
                      milestone_date, milestone_date.ends_with('.') ? "" : "."});
  if (facts.birthday_today) {
    AppendLine(report, {"Happy birthday! You are ", age, YearUnit(facts.age), " old today."});
  } else {
    AppendLine(report,
               {"Your next birthday is on a ", WeekdayName(facts.next_birthday_weekday), "."});
    AppendLine(report, {"You will be ", age, YearUnit(facts.age), " old on that day."});
  }
  if (facts.second_sign.empty()) {
    AppendLine(report, {"You were born under the Zodiac sign ", facts.sign, "."});
  } else {
    AppendLine(report, {"You were born under the Zodiac sign ", facts.sign, " or ",
                        facts.second_sign, "."});
  }
  if (facts.eternal_life) {
    AppendLine(report, {"You have evidently discovered the secret of eternal life!"});
  }
  AppendNoteLine(facts.note, report);
  return report;
}

std::optional<LifeFacts> AskThisIsYourLife(Shell& shell) {
  // One reading of the clock for the whole run, so midnight cannot pass half-way.
  const DateValue today = TodayDate(shell.clock);
  // A two-digit year of birth is the latest such year not after this one.
  std::optional<TypedDate> birth = AskDate(
      shell, "Input your date of birth in your national short date format (e.g. d/m/y in the UK)",
      kTitle, YearWindowEndingIn(YearOf(today)));
  if (!birth) {
    if (shell.box.outcome == Outcome::kCancelled) {
      // An empty answer still leaves a report of one line break, with no day to note.
      shell.box.text = kCrLf;
    }
    return std::nullopt;
  }
  // Midnight at the start of the birth date: born today is accepted, tomorrow is not.
  if (birth->date > today) {
    ShowInputError(shell, InputError::kBirthInFuture);
    return std::nullopt;
  }
  return LifeFactsOf(std::move(*birth), today);
}

void ShowThisIsYourLife(Shell& shell) {
  RunAndShow(shell, kNormalPointSize, AskThisIsYourLife,
             [&shell](const LifeFacts& facts) { return LifeFactsText(facts, shell.settings); });
}

}  // namespace tallimere
