// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the reading of typed dates under the regional settings of several locales. The first
// byte picks the locale's short date; the rest is the typed text. A text is either refused
// with the invalid-date error or read as a real date of years 1 to 9999 that reads back from
// its own ISO form and from the form the settings show it in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/date_services.h"
#include "calendar/runtime_error.h"

namespace {

using tallimere::DateSettings;
using tallimere::FieldOrder;

// Short date patterns, each read in its own way: the three field orders, a literal before the
// fields, after them (hu_HU, bg_BG) or as the separators (kanji, a word), a separator of its
// own between the second and third field (kkj_CM), a right-to-left mark in the separators,
// blanks alone, two-digit years, one-digit fields, and none at all (C).
constexpr std::array<std::string_view, 16> kShortDates{
    "dd/MM/yyyy",            // en_GB
    "M/d/yy",                // en_US
    "yyyy-MM-dd",            // sv_SE
    "yyyy. MM. dd.",         // hu_HU
    "d.MM.yy 'г'.",          // bg_BG
    "dd/MM yyyy",            // kkj_CM
    "dd.MM.yy",              // de_DE
    "",                      // C: no numeric short date
    "yyyy/MM/dd",            // ja_JP
    "yyyy年M月d日",          // kanji between and after the fields
    "'le' d/M/yyyy",         // a literal before the fields
    "d 'de' M 'de' yyyy",    // a word as the separator
    "d\u200f/M\u200f/yyyy",  // a right-to-left mark before each separator
    "dd MM yyyy",            // blanks alone
    "d. M. yy.",             // hr_BA
    "d-M-yyyy",              // one-digit fields
};

[[noreturn]] void Finding() {
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const DateSettings settings = tallimere::DateSettingsFromPatterns(
      {.date = kShortDates[data[0] % kShortDates.size()], .time = "HH:mm"});
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const tallimere::DateValue date = tallimere::ReadDate(text, settings);
    const std::int16_t year = tallimere::YearOf(date);
    if (year < 1 || year > 9999) {
      Finding();
    }
    const DateSettings iso{FieldOrder::kYearMonthDay, "yyyy-MM-dd", "-", "HH:mm:ss"};
    if (tallimere::ReadDate(tallimere::ShortDateText(date, iso), iso) != date) {
      Finding();
    }
    // The settings read back the dates they show.
    if (tallimere::ReadDate(tallimere::ShortDateText(date, settings), settings) != date) {
      Finding();
    }
  } catch (const tallimere::RuntimeError& error) {
    if (error.Number() != tallimere::RuntimeErrorNumber::kTypeMismatch) {
      Finding();
    }
  }
  return 0;
}
