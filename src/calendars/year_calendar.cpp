#include "calendars/year_calendar.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/numbers.h"
#include "app/shell.h"
#include "calendars/month_grid.h"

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
void AppendBandTitle(std::int16_t first_month, std::string& text) {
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
void AppendBand(std::int16_t year, std::int16_t first_month, std::int16_t& first_weekday,
                std::string& text) {
  std::array<MonthGrid, kMonthsPerBand> grids{};
  for (std::size_t i = 0; i < kMonthsPerBand; ++i) {
    const auto month = static_cast<std::int16_t>(first_month + static_cast<std::int16_t>(i));
    const std::int16_t length = MonthLength(year, month);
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

// The title, an empty line and four bands (January to March ... October to December), 38
// lines each ended by CR LF. Only 1 January is looked up; every later month starts on the
// weekday after the end of the month before.
std::string YearCalendarText(std::int16_t year) {
  std::string text;
  text.reserve(16 + kBands * (kWeeksShown + 3) * (kBandWidth + kCrLf.size()));
  text += "Calendar for ";
  text += std::to_string(year);
  text += kCrLf;
  text += kCrLf;
  std::int16_t first_weekday = WeekdayOf(MakeDate(year, 1, 1));
  for (std::int16_t band = 0; band < kBands; ++band) {
    const auto first_month = static_cast<std::int16_t>(1 + band * 3);
    AppendBand(year, first_month, first_weekday, text);
  }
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
    shell.box.text = YearCalendarText(year);
  });
}

}  // namespace tallimere
