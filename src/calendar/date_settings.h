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

struct DateSettings {
  FieldOrder order = FieldOrder::kDayMonthYear;
  // Pattern of the short date display: d, dd, M, MM, yy, yyyy stand for the fields, text in
  // single quotes and every other character is copied as it stands.
  std::string short_date_pattern = "dd/MM/yyyy";
  // The locale's own separator between the fields of a short date, accepted when reading in
  // addition to '/', '-' and '.'. Empty when the locale has none of its own.
  std::string separator = "/";
  // Pattern of the clock's time: h, hh (12-hour), H, HH (24-hour), m, mm, s, ss, AP or ap.
  std::string time_pattern = "HH:mm:ss";

  friend bool operator==(const DateSettings&, const DateSettings&) = default;
};

// Day-month-year settings with the dd/MM/yyyy display: what a locale without a numeric short
// date of its own (C, POSIX) gets.
DateSettings DefaultDateSettings();

// The settings of a locale whose short date and short time patterns are given in the pattern
// letters above (UTF-8; quoted text is literal). The field order, separator and display come
// from the date pattern when it has a numeric day, month and year in one of the three orders
// people type; otherwise the defaults stay. A two-digit year in the display is shown with four
// digits, since a date of another century would otherwise be ambiguous. The clock's time is the
// short time with seconds added after the minutes, without a time zone.
DateSettings DateSettingsFromPatterns(std::string_view short_date_pattern,
                                      std::string_view short_time_pattern);

}  // namespace tallimere
