#include "calendars/year_calendar.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/arithmetic.h"
#include "calendar/date_services.h"
#include "calendars/fixed_text.h"
#include "calendars/month_grid.h"
#include "shell/numbers.h"
#include "shell/shell.h"

namespace tallimere {
namespace {

inline constexpr std::size_t kMonthsPerBand = 3;
inline constexpr std::int16_t kBands = 4;
inline constexpr std::string_view kMonthGap = "   ";  // between two months of a band
inline constexpr std::size_t kBandWidth =
    kMonthsPerBand * kWeekWidth + (kMonthsPerBand - 1) * kMonthGap.size();
static_assert(kBandWidth == 69);

// Title line of a band: each month name stands over its month, offset by P = (19 - length) / 2
// of its own name. The blanks before the names are P1 + 2, P1 + P2 + 6 and P2 + P3 + 5: the
// last gap is one blank narrower than the middle one.
template <typename Text>
constexpr void AppendBandTitle(std::int16_t first_month, Text& text) {
  constexpr std::array<std::size_t, kMonthsPerBand> kGapConstant{2, 6, 5};
  std::size_t previous_offset = 0;
  for (std::size_t i = 0; i < kMonthsPerBand; ++i) {
    const std::string_view name = MonthName[static_cast<std::size_t>(first_month) + i];
    const std::size_t offset = (19 - name.size()) / 2;
    text.append(previous_offset + offset + kGapConstant[i], ' ');
    text += name;
    previous_offset = offset;
  }
  text += kCrLf;
}

// One band of three months from `first_month` on; `first_weekday` is the weekday of the 1st of
// that month, and on return the weekday of the 1st of the month after the band.
template <typename Text>
constexpr void AppendBand(bool leap_year, std::int16_t first_month, std::int16_t& first_weekday,
                          Text& text) {
  std::array<MonthGrid, kMonthsPerBand> grids{};
  for (std::size_t i = 0; i < kMonthsPerBand; ++i) {
    const auto month = static_cast<std::int16_t>(first_month + static_cast<std::int16_t>(i));
    const std::int16_t length = YearKind{first_weekday, leap_year}.MonthLength(month);
    grids[i] = LayOutMonth(first_weekday, length);
    first_weekday = WeekdayAfter(first_weekday, length);
  }

  AppendBandTitle(first_month, text);
  for (std::size_t i = 0; i < kMonthsPerBand; ++i) {
    if (i > 0) {
      text += kMonthGap;
    }
    text += kWeekHeader;
  }
  text += kCrLf;
  for (std::size_t row = 0; row < kWeeksShown; ++row) {
    for (std::size_t i = 0; i < kMonthsPerBand; ++i) {
      if (i > 0) {
        text += kMonthGap;
      }
      AppendWeek(grids[i][row], text);
    }
    text += kCrLf;
  }
  text += kCrLf;
}

// Everything below the title: four bands (January to March ... October to December) of nine
// lines each ended by CR LF. Every month starts on the weekday after the end of the month
// before, so the whole text follows from the weekday of 1 January and the length of February.
// Room for the body: four bands of nine lines, none longer than 69 characters and CR LF.
inline constexpr std::size_t kBodyCapacity = std::size_t{kBands} * 9 * (kBandWidth + 2);

constexpr FixedText<kBodyCapacity> YearBody(std::int16_t first_weekday, bool leap_year) {
  FixedText<kBodyCapacity> text;
  for (std::int16_t band = 0; band < kBands; ++band) {
    const auto first_month = static_cast<std::int16_t>(1 + band * 3);
    AppendBand(leap_year, first_month, first_weekday, text);
  }
  return text;
}

// There are only fourteen different bodies, one for each weekday of 1 January in a common and in
// a leap year, so they are all written while compiling; every band has the same length whatever
// the year, and so has every body.
constexpr std::size_t kBodyLength = YearBody(1, false).size();
static_assert(
    [] {
      for (std::int16_t first_weekday = 1; first_weekday <= 7; ++first_weekday) {
        for (const bool leap_year : {false, true}) {
          if (YearBody(first_weekday, leap_year).size() != kBodyLength) {
            return false;
          }
        }
      }
      return true;
    }(),
    "every year's body has the same length");
using YearBodyText = std::array<char, kBodyLength>;

constexpr std::size_t BodyIndex(std::int16_t first_weekday, bool leap_year) {
  return static_cast<std::size_t>(first_weekday - 1) * 2 + (leap_year ? 1 : 0);  // [0, 13]
}

constexpr std::array<YearBodyText, 14> kYearBodies = [] {
  std::array<YearBodyText, 14> bodies{};
  for (std::int16_t first_weekday = 1; first_weekday <= 7; ++first_weekday) {
    for (const bool leap_year : {false, true}) {
      const FixedText<kBodyCapacity> body = YearBody(first_weekday, leap_year);
      const std::string_view chars = body.View();
      std::copy(chars.begin(), chars.end(), bodies[BodyIndex(first_weekday, leap_year)].begin());
    }
  }
  return bodies;
}();

// The title, an empty line and the body of the year's kind.
std::string YearCalendarText(std::int16_t year) {
  constexpr std::string_view kTitle = "Calendar for ";
  const YearBodyText& body =
      kYearBodies[BodyIndex(WeekdayOf(MakeDate(year, 1, 1)), IsLeapYear(year))];
  std::string text;
  text.reserve(kTitle.size() + 4 + 2 * kCrLf.size() + body.size());
  text += kTitle;
  text += std::to_string(year);
  text += kCrLf;
  text += kCrLf;
  text.append(body.data(), body.size());
  return text;
}

}  // namespace

void ShowYearCalendar(Shell& shell) {
  RunFeature(shell, kYearCalendarPointSize, [&shell] {
    const std::string typed = AskText(shell, "Input a year (yyyy)", "Year Calendar");
    if (typed.empty()) {
      return;
    }
    const std::int16_t year = ParseYear(shell, typed);
    if (year == 0) {
      return;
    }
    ShowResult(shell, YearCalendarText(year));
  });
}

}  // namespace tallimere
