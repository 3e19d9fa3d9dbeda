#include "queries/unlucky_fridays.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "shell/numbers.h"
#include "shell/shell.h"
#include "shell/tables.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

constexpr std::string_view kTitle = "Friday the 13th.";
constexpr chr::day kThirteenth{13};
constexpr std::size_t kMonthColumnWidth = 10;  // the longest name, "September", has 9 letters
constexpr std::size_t kMostFridaysInAYear = 3;
constexpr std::string_view kRemark =
    "Surprisingly, the 13th. day of a month is slightly more likely"
    " to occur on a Friday than on any other day of the week.";

// Every month name padded with blanks to the month column: "May       ".
using MonthColumn = std::array<char, kMonthColumnWidth>;
constexpr std::array<MonthColumn, 13> kMonthColumns = [] {
  std::array<MonthColumn, 13> columns{};
  for (std::size_t month = 0; month < columns.size(); ++month) {
    columns[month].fill(' ');
    std::copy(MonthName[month].begin(), MonthName[month].end(), columns[month].begin());
  }
  return columns;
}();
static_assert(std::string_view(kMonthColumns[9].data(), kMonthColumnWidth) == "September ");

// What follows the month on every list line of one year: "13, 1998" and CR LF.
using LineTail = std::array<char, 10>;
static_assert(MinYear >= 1000 && MaxYear <= 9999, "every year has four digits");

LineTail TailOf(std::int16_t year) {
  LineTail tail{'1', '3', ',', ' ', '0', '0', '0', '0', '\r', '\n'};
  std::to_chars(tail.data() + 4, tail.data() + 8, year);
  return tail;
}

chr::days DaysIn(chr::year_month month) {
  return chr::days{static_cast<unsigned>((month / chr::last).day())};
}

// "September 13, 1998" and its CR LF.
constexpr std::size_t kListLineLength = kMonthColumnWidth + LineTail{}.size();

// Appends "May       13, 1998" and CR LF in one piece.
void AppendListLine(std::string& text, unsigned month, const LineTail& tail) {
  std::array<char, kListLineLength> line{};
  const MonthColumn& name = kMonthColumns[month];
  std::copy(name.begin(), name.end(), line.begin());
  std::copy(tail.begin(), tail.end(), line.begin() + kMonthColumnWidth);
  text.append(line.data(), line.size());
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

    // Only the first 13th is looked up: each later one falls as many weekdays on as its month
    // before has days.
    std::int32_t count = 0;
    chr::weekday thirteenth{chr::sys_days{chr::year{start} / chr::January / kThirteenth}};
    for (std::int16_t year = start; year <= end; ++year) {
      const LineTail tail = TailOf(year);
      for (unsigned month = 1; month <= 12; ++month) {
        if (thirteenth == chr::Friday) {
          AppendListLine(result, month, tail);
          ++count;
        }
        thirteenth += DaysIn(chr::year{year} / chr::month{month});
      }
    }

    result += kCrLf;
    result += "Count = ";
    result += std::to_string(count);
    result += ". ";
    result += kRemark;
    result += kCrLf;
    ShowResult(shell, std::move(result));
  });
}

}  // namespace tallimere
