#include "queries/days_apart.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/arithmetic.h"
#include "shell/shell.h"

namespace tallimere {
namespace {

constexpr std::string_view kTitle = "Days Apart";

// Reads a typed date and gives its Julian day number, or nothing when the year is below
// MinYear (the message is then in the box). A text that is no date raises runtime error 13.
std::optional<std::int32_t> ReadDayNumber(Shell& shell, std::string_view typed) {
  const DateValue date = ReadDate(typed, shell.settings);
  const std::int16_t day = DayOf(date);
  const std::int16_t month = MonthOf(date);
  const std::int16_t year = YearOf(date);
  if (year < MinYear) {
    ShowInputError(shell, InputError::kYearTooSmall);
    return std::nullopt;
  }
  return DayNumber(day, month, year);
}

}  // namespace

void ShowDaysApart(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [&shell] {
    const std::string first =
        AskText(shell, "Input first date in your national short date format (e.g. d/m/y in the UK)",
                kTitle);
    if (first.empty()) {
      return;
    }
    const std::optional<std::int32_t> first_day = ReadDayNumber(shell, first);
    if (!first_day) {
      return;
    }

    const std::string second = AskText(
        shell, "Input second date in your national short date format (e.g. d/m/y in the UK)",
        kTitle);
    if (second.empty()) {
      return;
    }
    const std::optional<std::int32_t> second_day = ReadDayNumber(shell, second);
    if (!second_day) {
      return;
    }

    // Both day numbers lie between those of 1753 and 9999, so the difference fits 32 bits.
    const std::int32_t days = std::abs(*second_day - *first_day);
    std::string result;
    result.reserve(first.size() + second.size() + 40);
    result += "No. of days between ";
    result += first;
    result += " and ";
    result += second;
    result += " = ";
    result += std::to_string(days);
    ShowResult(shell, std::move(result));
  });
}

}  // namespace tallimere
