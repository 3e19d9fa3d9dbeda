// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/queries/unlucky_fridays.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "calendar/vocabulary.h"
#include "shell/text_columns.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

constexpr std::string_view kTitle = "Friday the 13th.";
constexpr std::size_t kMostFridaysInAYear = 3;
constexpr std::string_view kRemark =
    "Surprisingly, the 13th. day of a month is slightly more likely"
    " to occur on a Friday than on any other day of the week.";

// A list line, "September 13, 1998" and CR LF: the month name padded with blanks to ten
// characters (the longest name, "September", has nine), then "13, " and the year.
constexpr std::size_t kMonthColumnWidth = 10;
constexpr std::string_view kDayColumn = "13, ";
constexpr std::size_t kYearStart = kMonthColumnWidth + kDayColumn.size();
constexpr std::size_t kYearDigits = 4;
static_assert(MinYear >= 1000 && MaxYear <= 9999, "every year has four digits");
constexpr std::size_t kListLineLength = kYearStart + kYearDigits + kCrLf.size();

// Writes the lines one after another into one buffer: each month's line is made once, without
// its year, and each line is a copy of it with the year's four digits put in, written when the
// year moves on. Even the whole range of years (about 280,000 characters) is written in one
// pass into a text reserved beforehand.
class ListLines {
 public:
  ListLines() {
    for (std::size_t month = kJanuary; month <= kDecember; ++month) {
      Line& line = lines_[month];
      line.fill(' ');
      std::copy(MonthName[month].begin(), MonthName[month].end(), line.begin());
      std::copy(kDayColumn.begin(), kDayColumn.end(), line.begin() + kMonthColumnWidth);
      std::copy(kCrLf.begin(), kCrLf.end(), line.end() - kCrLf.size());
    }
  }

  void AppendTo(std::string& text, chr::year_month month) {
    const auto year = static_cast<int>(month.year());
    if (year != year_) {
      std::to_chars(year_digits_.data(), year_digits_.data() + year_digits_.size(), year);
      year_ = year;
    }
    const Line& line = lines_[static_cast<unsigned>(month.month())];
    const std::size_t start = text.size();
    text.append(line.data(), line.size());
    std::copy(year_digits_.begin(), year_digits_.end(),
              text.begin() + static_cast<std::ptrdiff_t>(start + kYearStart));
  }

 private:
  using Line = std::array<char, kListLineLength>;
  std::array<Line, kMonthsPerYear + 1> lines_{};  // indexed by month number, 1 to 12
  std::array<char, kYearDigits> year_digits_{};
  int year_ = 0;
};

// The months whose 13th is a Friday in a year of the kind, as bits 1 (January) to 12. The 13th
// falls 12 days after the 1st: on a Friday when the 1st is a Sunday.
std::uint16_t FridayMonthsOf(YearKind kind) {
  static const std::array<std::uint16_t, YearKind::kCount> kFridayMonths = [] {
    std::array<std::uint16_t, YearKind::kCount> months{};
    for (std::int16_t first_weekday = kSunday; first_weekday <= kSaturday; ++first_weekday) {
      for (const bool leap_year : {false, true}) {
        const YearKind each{first_weekday, leap_year};
        const FirstWeekdays firsts = FirstWeekdaysOf(each);
        for (std::int16_t month = kJanuary; month <= kDecember; ++month) {
          if (firsts[static_cast<std::size_t>(month)] == kSunday) {
            months[each.Index()] |= static_cast<std::uint16_t>(1U << month);
          }
        }
      }
    }
    return months;
  }();
  return kFridayMonths[kind.Index()];
}

}  // namespace

FridayList FridaysThe13th(std::int16_t first_year, std::int16_t second_year) {
  FridayList list{std::min(first_year, second_year), std::max(first_year, second_year), {}};
  list.months.reserve(static_cast<std::size_t>(list.end - list.start + 1) * kMostFridaysInAYear);
  for (std::int16_t year = list.start; year <= list.end; ++year) {
    // The months in order, from the lowest bit set up, each bit cleared once it is taken.
    for (unsigned months = FridayMonthsOf(KindOf(year)); months != 0; months &= months - 1) {
      const auto month = static_cast<unsigned>(std::countr_zero(months));  // [1, 12]
      list.months.emplace_back(chr::year{year}, chr::month{month});
    }
  }
  return list;
}

std::string FridayListText(const FridayList& list) {
  std::string text;
  text.reserve(64 + list.months.size() * kListLineLength + kRemark.size());
  text += "Unlucky Fridays - ";
  text += std::to_string(list.start);
  text += " to ";
  text += std::to_string(list.end);
  text += kCrLf;
  text += kCrLf;
  ListLines lines;
  for (const chr::year_month month : list.months) {
    lines.AppendTo(text, month);
  }
  text += kCrLf;
  text += "Count = ";
  text += std::to_string(list.months.size());
  text += ". ";
  text += kRemark;
  text += kCrLf;
  return text;
}

std::optional<FridayList> AskUnluckyFridays(Shell& shell) {
  const std::optional<std::int16_t> start = AskYear(shell, "Input start year (yyyy)", kTitle);
  if (!start) {
    return std::nullopt;
  }
  const std::optional<std::int16_t> end = AskYear(shell, "Input end year (yyyy)", kTitle);
  if (!end) {
    return std::nullopt;
  }
  return FridaysThe13th(*start, *end);
}

void ShowUnluckyFridays(Shell& shell) {
  RunAndShow(shell, kNormalPointSize, AskUnluckyFridays, FridayListText);
}

}  // namespace tallimere
