// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The machine's regional settings as far as dates and times go, and how they follow from a
// locale's short date and short time patterns. Every front end reads its locale's patterns in
// its own way (Qt's QLocale, the browser's Intl) and turns them into settings here, so that the
// same pattern gives the same settings everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tallimere {

// The order of the day, month and year fields in a typed numeric date.
enum class FieldOrder : std::uint8_t { kDayMonthYear, kMonthDayYear, kYearMonthDay };

// The members that describe most locales come first, so that {order, pattern, separator, time
// pattern} is a whole setting; the literal texts that few locales have follow, each with its
// default.
struct DateSettings {
  FieldOrder order = FieldOrder::kDayMonthYear;
  // Pattern of the short date display: d, dd, M, MM, yy, yyyy stand for the fields, text in
  // single quotes and every other character is copied as it stands.
  std::string short_date_pattern = "dd/MM/yyyy";
  // The locale's own separator between the first and the second field of a short date,
  // accepted when reading in addition to '/', '-' and '.'. Blanks at its ends do not count, as
  // a typed date may have blanks around any separator; a separator of blanks alone is " ".
  // Empty when the locale has none of its own.
  std::string separator = "/";
  // Pattern of the clock's time: h, hh (12-hour), H, HH (24-hour), m, mm, s, ss, AP or ap.
  std::string time_pattern = "HH:mm:ss";
  // The locale's own separator between the second and the third field where it differs from
  // the first ("dd/MM yyyy"); empty when it is the same.
  std::string second_separator{};
  // The literal text of the short date before its first field and after its last, without
  // blanks at its ends: "." for "yyyy. MM. dd.", "г." for "d.MM.yy 'г'.". A typed date may
  // have it or leave it out.
  std::string prefix{};
  std::string suffix{};

  friend bool operator==(const DateSettings&, const DateSettings&) = default;
};

// Day-month-year settings with the dd/MM/yyyy display: what a locale without a numeric short
// date of its own (C, POSIX) gets.
DateSettings DefaultDateSettings();

// A locale's short date and short time patterns in the pattern letters above (UTF-8; quoted
// text is literal), each named where it is given ({.date = "dd/MM/yyyy", .time = "HH:mm"}).
struct ShortPatterns {
  std::string_view date;
  std::string_view time;
};

// The settings of a locale with those short patterns. The field order, the separators, the
// literal text before and after the fields, and the display come from the date pattern when it
// has a numeric day, month and year in one of the three orders people type, with no digit in
// the text around them; otherwise the defaults stay. A year of one or two letters in the
// display is shown with four digits, since a date of another century would otherwise be
// ambiguous. The clock's time is the short time with seconds added after the minutes, without
// a time zone.
DateSettings DateSettingsFromPatterns(const ShortPatterns& patterns);

}  // namespace tallimere
