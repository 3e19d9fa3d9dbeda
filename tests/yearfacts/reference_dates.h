// Independent truths for the year reports: Easter Sunday by the anonymous Gregorian algorithm
// (Meeus, "Astronomical Algorithms", chapter 8), written apart from the program's own
// computation, and std::chrono for everything else.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace tallimere::testing {

// Easter Sunday of the Gregorian calendar.
//   a - year in the 19-year Metonic cycle      b, c - century and year of the century
//   d, e - leap-century count and remainder    f, g - lunar corrections of the century
//   h - epact-like count of days to the full moon
//   i, k - leap-year count and remainder within the century
//   l - days from the full moon to the next Sunday   m - correction of rare late dates
inline std::chrono::year_month_day MeeusEaster(int year) {
  const int a = year % 19;
  const int b = year / 100;
  const int c = year % 100;
  const int d = b / 4;
  const int e = b % 4;
  const int f = (b + 8) / 25;
  const int g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4;
  const int k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int n = h + l - 7 * m + 114;
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(n / 31)} /
         std::chrono::day{static_cast<unsigned>(n % 31 + 1)};
}

// The pieces of the text between the CR LFs; a text ending in CR LF ends in an empty piece.
inline std::vector<std::string> SplitCrLf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
       end = text.find("\r\n", start)) {
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

// The text without its trailing blanks.
inline std::string TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{}
                                                    : text.substr(0, last + 1));
}

}  // namespace tallimere::testing
