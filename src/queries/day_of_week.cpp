#include "queries/day_of_week.h"

#include <string>

#include "calendar/arithmetic.h"
#include "queries/day_notes.h"
#include "shell/shell.h"

namespace tallimere {

void ShowDayOfWeek(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [&shell] {
    const std::string typed =
        AskText(shell, "Input a date in your national short date format (e.g. d/m/y in the UK)",
                "Day of the Week");
    if (typed.empty()) {
      return;
    }
    const DateValue date = ReadDate(typed, shell.settings);
    const std::int16_t weekday = WeekdayOf(date);
    const std::int16_t day = DayOf(date);
    const std::int16_t month = MonthOf(date);
    const std::int16_t year = YearOf(date);
    if (year < MinYear) {
      ShowInputError(shell, InputError::kYearTooSmall);
      return;
    }
    const std::int16_t day_of_year = DayOfYearOf(date);
    const std::int32_t julian_day = DayNumber(day, month, year);

    std::string result;
    result.reserve(typed.size() + 160);
    result += typed;
    result += " is a ";
    result += DayName[static_cast<std::size_t>(weekday)];
    result += ".";
    result += kCrLf;
    result += "It is day ";
    result += std::to_string(day_of_year);
    result += " of the year.";
    result += kCrLf;
    result += "Its Julian Date at noon on that day is ";
    result += std::to_string(julian_day);
    result += ".";
    result += kCrLf;
    AppendDayNote(day, month, result);
    if (day == 13 && weekday == kFriday) {
      result += "Unlucky Friday the Thirteenth?";
      result += kCrLf;
    }
    ShowResult(shell, std::move(result));
  });
}

}  // namespace tallimere
