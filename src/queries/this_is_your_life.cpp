#include "queries/this_is_your_life.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "queries/day_notes.h"
#include "shell/shell.h"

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

}  // namespace

void ShowThisIsYourLife(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [&shell] {
    const std::string typed = AskText(shell,
                                      "Input your date of birth in your national short date format "
                                      "(e.g. d/m/y in the UK)",
                                      "This is Your Life");
    std::string report;
    std::int16_t birth_day = 0;
    std::int16_t birth_month = 0;
    if (!typed.empty()) {
      // One reading of the clock for the whole run, so midnight cannot pass half-way.
      const DateValue today = TodayDate(shell.clock);
      const DateValue birth = ReadDate(typed, shell.settings);
      const std::int16_t birth_weekday = WeekdayOf(birth);
      birth_day = DayOf(birth);
      birth_month = MonthOf(birth);
      const std::int16_t birth_year = YearOf(birth);
      if (birth_year < MinYear) {
        ShowInputError(shell, InputError::kYearTooSmall);
        return;
      }
      // Midnight at the start of the birth date: born today is accepted, tomorrow is not.
      if (birth > today) {
        ShowInputError(shell, InputError::kBirthInFuture);
        return;
      }

      report.reserve(typed.size() + 400);
      report += typed;
      report += kCrLf;

      // At most 9999-12-31 minus 1753-01-01: 3,012,153 days.
      const auto days_lived = static_cast<std::int32_t>((today - birth).count());
      report += "You were born on a ";
      report += DayName[static_cast<std::size_t>(birth_weekday)];
      report += ". ";
      report += kCrLf;
      report += "You have lived for ";
      report += std::to_string(days_lived);
      report += days_lived == 1 ? " day." : " days.";

      // The first multiple of 10000 days not below the days lived (never less than 10000).
      std::int32_t days_to_go = kMilestoneStep - days_lived;
      std::int16_t milestones = 1;  // [1, 302]
      while (days_to_go < 0) {
        days_to_go += kMilestoneStep;
        ++milestones;
      }
      report += kCrLf;
      report += "You will have lived for ";
      report += std::to_string(kMilestoneStep * milestones);
      report += " days on ";
      report += ShortDateText(today + std::chrono::days{days_to_go}, shell.settings);
      report += ".";

      const std::int16_t today_day = DayOf(today);
      const std::int16_t today_month = MonthOf(today);
      const std::int16_t today_year = YearOf(today);
      std::int16_t age = 0;
      if (birth_day == today_day && birth_month == today_month) {
        age = static_cast<std::int16_t>(today_year - birth_year);
        report += kCrLf;
        report += "Happy birthday! You are ";
        report += std::to_string(age);
        report += YearUnit(age);
        report += " old today.";
      } else {
        // A 29 February birthday in a common year carries into 1 March.
        DateValue next = MakeDate(today_year, birth_month, birth_day);
        age = static_cast<std::int16_t>(today_year - birth_year);
        if (next <= today) {
          const auto next_year = static_cast<std::int16_t>(today_year + 1);
          next = MakeDate(next_year, birth_month, birth_day);
          age = static_cast<std::int16_t>(next_year - birth_year);
        }
        report += kCrLf;
        report += "Your next birthday is on a ";
        report += DayName[static_cast<std::size_t>(WeekdayOf(next))];
        report += ".";
        report += kCrLf;
        report += "You will be ";
        report += std::to_string(age);
        report += YearUnit(age);
        report += " old on that day.";
      }

      const ZodiacSigns signs = SignsOf(birth_month, birth_day);
      report += kCrLf;
      report += "You were born under the Zodiac sign ";
      report += signs.first;
      if (!signs.second.empty()) {
        report += " or ";
        report += signs.second;
      }
      report += ".";

      if (age > kEternalAge) {
        report += kCrLf;
        report += "You have evidently discovered the secret of eternal life!";
      }
    }
    // An empty answer leaves a report of one line break, with no day and month to note.
    report += kCrLf;
    AppendDayNote(birth_day, birth_month, report);
    if (typed.empty()) {
      shell.box.text = std::move(report);  // cancelled
    } else {
      ShowResult(shell, std::move(report));
    }
  });
}

}  // namespace tallimere
