#include "queries/unlucky_fridays.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "app/numbers.h"
#include "app/shell.h"

namespace tallimere {
namespace {

constexpr std::string_view kTitle = "Friday the 13th.";
constexpr std::int16_t kFriday = 6;
constexpr std::int16_t kThirteenth = 13;
constexpr std::size_t kMonthColumnWidth = 10;  // the longest name, "September", has 9 letters
constexpr std::size_t kMostFridaysInAYear = 3;
// "September 13, 1998" and its CR LF.
constexpr std::size_t kListLineLength = kMonthColumnWidth + 8 + kCrLf.size();
constexpr std::string_view kRemark =
    "Surprisingly, the 13th. day of a month is slightly more likely"
    " to occur on a Friday than on any other day of the week.";

// Appends "May       13, 1998" and CR LF: the month name padded to its column, then the day
// and the year.
void AppendListLine(std::string& text, std::int16_t month, std::int16_t year) {
  const std::string_view name = MonthName[static_cast<std::size_t>(month)];
  text += name;
  text.append(kMonthColumnWidth - name.size(), ' ');
  text += "13, ";
  text += std::to_string(year);
  text += kCrLf;
}

}  // namespace

void ShowUnluckyFridays(Shell& shell) {
  RunFeature(shell, kNormalPointSize, [&shell] {
    const std::string start_text = AskText(shell, "Input start year (yyyy)", kTitle);
    if (start_text.empty()) {
      return;
    }
    std::int16_t start = ParseYear(shell, start_text);
    if (start == 0) {
      return;
    }
    const std::string end_text = AskText(shell, "Input end year (yyyy)", kTitle);
    if (end_text.empty()) {
      return;
    }
    std::int16_t end = ParseYear(shell, end_text);
    if (end == 0) {
      return;
    }
    if (end < start) {
      std::swap(start, end);
    }

    // Built in place with room for the most list lines the range can have, so even the whole
    // range of years (about 280,000 characters) is written once, without copying.
    const std::size_t years =
        static_cast<std::size_t>(end) - static_cast<std::size_t>(start) + 1;  // [1, 8247]
    std::string result;
    result.reserve(64 + years * kMostFridaysInAYear * kListLineLength + kRemark.size());
    result += "Unlucky Fridays - ";
    result += std::to_string(start);
    result += " to ";
    result += std::to_string(end);
    result += kCrLf;
    result += kCrLf;

    std::int32_t count = 0;
    for (std::int16_t year = start; year <= end; ++year) {
      for (std::int16_t month = 1; month <= 12; ++month) {
        if (WeekdayOf(MakeDate(year, month, kThirteenth)) == kFriday) {
          AppendListLine(result, month, year);
          ++count;
        }
      }
    }

    result += kCrLf;
    result += "Count = ";
    result += std::to_string(count);
    result += ". ";
    result += kRemark;
    result += kCrLf;
    shell.box.text = std::move(result);
  });
}

}  // namespace tallimere
