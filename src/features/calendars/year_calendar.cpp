// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/calendars/year_calendar.h"

#include <string>
#include <string_view>

namespace tallimere {
namespace {

constexpr std::string_view kMonthGap = "   ";  // between two months of a band
constexpr std::size_t kBandWidth =
    kMonthsPerBand * kWeekWidth + (kMonthsPerBand - 1) * kMonthGap.size();
static_assert(kBandWidth == 69);

// Title line of a band: each month name stands over its month, offset by P = (19 - length) / 2
// of its own name. The blanks before the names are P1 + 2, P1 + P2 + 6 and P2 + P3 + 5: the
// last gap is one blank narrower than the middle one.
void AppendBandTitle(std::size_t first_month, std::string& text) {
  constexpr std::array<std::size_t, kMonthsPerBand> kGapConstant{2, 6, 5};
  std::size_t previous_offset = 0;
  for (std::size_t i = 0; i < kMonthsPerBand; ++i) {
    const std::string_view name = MonthName[first_month + i];
    const std::size_t offset = (19 - name.size()) / 2;
    text.append(previous_offset + offset + kGapConstant[i], ' ');
    text += name;
    previous_offset = offset;
  }
  text += kCrLf;
}

void AppendBand(const BandGrid& band, std::size_t first_month, std::string& text) {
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
      AppendWeek(band[i][row], text);
    }
    text += kCrLf;
  }
  text += kCrLf;
}

}  // namespace

// Only 1 January is looked up: every later month starts on the weekday after the end of the
// month before.
YearCalendar YearCalendarOf(std::int16_t year) {
  const YearKind kind = KindOf(year);
  YearCalendar calendar{year, {}};
  for (std::int16_t month = kJanuary; month <= kDecember; ++month) {
    const auto index = static_cast<std::size_t>(month - kJanuary);  // [0, 11]
    calendar.bands[index / kMonthsPerBand][index % kMonthsPerBand] = LayOutMonth(kind, month);
  }
  return calendar;
}

std::string YearCalendarText(const YearCalendar& calendar) {
  std::string text;
  text.reserve(32 + kBands * kBandLines * (kBandWidth + kCrLf.size()));
  text += "Calendar for ";
  text += std::to_string(calendar.year);
  text += kCrLf;
  text += kCrLf;
  for (std::size_t band = 0; band < kBands; ++band) {
    AppendBand(calendar.bands[band], kJanuary + band * kMonthsPerBand, text);
  }
  return text;
}

std::optional<YearCalendar> AskYearCalendar(Shell& shell) {
  return AskYearValue(shell, "Year Calendar", YearCalendarOf);
}

void ShowYearCalendar(Shell& shell) {
  RunAndShow(shell, kYearCalendarPointSize, AskYearCalendar, YearCalendarText);
}

}  // namespace tallimere
