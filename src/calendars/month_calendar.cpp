#include "calendars/month_calendar.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendars/month_grid.h"
#include "shell/numbers.h"
#include "shell/shell.h"

namespace tallimere {
namespace {

struct MonthOfYear {
  std::int16_t month;  // [1, 12]
  std::int16_t year;   // [MinYear, MaxYear]
};

// Reads "m/yyyy": the month before the first slash, the year after it (further slashes stay
// in the year text, which then fails the year check). The first failing check shows its
// message and gives nothing.
std::optional<MonthOfYear> ReadMonthAndYear(Shell& shell, std::string_view typed) {
  const std::size_t slash = typed.find('/');
  if (slash == std::string_view::npos) {
    ShowInputError(shell, InputError::kMissingSlash);
    return std::nullopt;
  }
  const std::string_view month_text = typed.substr(0, slash);
  if (!IsNumberText(month_text)) {
    ShowInputError(shell, InputError::kMonthNotNumeric);
    return std::nullopt;
  }
  const double month = NumberValue(month_text);
  if (month != std::floor(month)) {
    ShowInputError(shell, InputError::kMonthNotInteger);
    return std::nullopt;
  }
  if (month < 1.0 || month > 12.0) {
    ShowInputError(shell, InputError::kInvalidMonth);
    return std::nullopt;
  }
  const std::int16_t year = ParseYear(shell, typed.substr(slash + 1));
  if (year == 0) {
    return std::nullopt;
  }
  return MonthOfYear{static_cast<std::int16_t>(month), year};
}

// The title, an empty line, the weekday header and six week rows, each line ended by CR LF.
std::string MonthCalendarText(MonthOfYear request) {
  const std::int16_t first_weekday = WeekdayOf(MakeDate(request.year, request.month, 1));
  const MonthGrid grid = LayOutMonth(first_weekday, MonthLength(request.year, request.month));

  std::string text;
  text.reserve(32 + (kWeeksShown + 1) * (kWeekWidth + kCrLf.size()));
  text += "Calendar for ";
  text += MonthName[static_cast<std::size_t>(request.month)];
  text += ' ';
  text += std::to_string(request.year);
  text += kCrLf;
  text += kCrLf;
  text += kWeekHeader;
  text += kCrLf;
  for (const WeekRow& week : grid) {
    AppendWeek(week, text);
    text += kCrLf;
  }
  return text;
}

}  // namespace

void ShowMonthCalendar(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [&shell] {
    const std::string typed = AskText(shell, "Input a month and a year (m/yyyy)", "Month Calendar");
    if (typed.empty()) {
      return;
    }
    const std::optional<MonthOfYear> request = ReadMonthAndYear(shell, typed);
    if (!request) {
      return;
    }
    ShowResult(shell, MonthCalendarText(*request));
  });
}

}  // namespace tallimere
