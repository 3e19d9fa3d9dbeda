#include "queries/day_of_week.h"

#include <optional>
#include <string>
#include <utility>

#include "calendar/arithmetic.h"
#include "calendar/vocabulary.h"
#include "queries/day_notes.h"
#include "shell/text_columns.h"

namespace tallimere {

DayOfWeekFacts DayOfWeekFactsOf(TypedDate date) {
  const std::int16_t weekday = WeekdayOf(date.date);
  const std::int16_t day = DayOf(date.date);
  const std::int16_t month = MonthOf(date.date);
  const std::int16_t year = YearOf(date.date);
  return DayOfWeekFacts{std::move(date.typed),
                        date.date,
                        weekday,
                        DayOfYearOf(date.date),
                        DayNumber(day, month, year),
                        DayNote(day, month),
                        day == 13 && weekday == kFriday};
}

std::string DayOfWeekText(const DayOfWeekFacts& facts) {
  std::string text;
  text.reserve(facts.typed.size() + 160);
  text += facts.typed;
  text += " is a ";
  text += DayName[static_cast<std::size_t>(facts.weekday)];
  text += ".";
  text += kCrLf;
  text += "It is day ";
  text += std::to_string(facts.day_of_year);
  text += " of the year.";
  text += kCrLf;
  text += "Its Julian Date at noon on that day is ";
  text += std::to_string(facts.julian_day);
  text += ".";
  text += kCrLf;
  AppendDayNote(DayOf(facts.date), MonthOf(facts.date), text);
  if (facts.friday_13th) {
    text += "Unlucky Friday the Thirteenth?";
    text += kCrLf;
  }
  return text;
}

void ShowDayOfWeek(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [&shell] {
    std::optional<TypedDate> date =
        AskDate(shell, "Input a date in your national short date format (e.g. d/m/y in the UK)",
                "Day of the Week");
    if (!date) {
      return;
    }
    ShowResult(shell, DayOfWeekText(DayOfWeekFactsOf(std::move(*date))));
  });
}

}  // namespace tallimere
