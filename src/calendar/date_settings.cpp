// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar/date_settings.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "calendar/ascii_text.h"
#include "calendar/date_pattern.h"

namespace tallimere {
namespace {

// The first run of each field letter outside quoted text.
struct PatternFields {
  std::optional<FieldRun> day;
  std::optional<FieldRun> month;
  std::optional<FieldRun> year;
};

PatternFields FindFields(std::string_view pattern) {
  return PatternFields{FirstRunOf(pattern, 'd'), FirstRunOf(pattern, 'M'),
                       FirstRunOf(pattern, 'y')};
}

bool IsNumericField(const std::optional<FieldRun>& field, std::size_t max_length) {
  return field && field->length <= max_length;
}

// The literal text of a stretch of the pattern between fields, as the display shows it, without
// white space at its ends. A stretch of white space alone is one blank when it separates two
// fields and nothing at either end of the pattern.
std::string LiteralText(std::string_view stretch, bool between_fields) {
  const std::string text = ShownText(stretch);
  const std::string_view trimmed = TrimBlanks(text, IsAsciiWhiteSpace);
  if (trimmed.empty() && !text.empty() && between_fields) {
    return " ";
  }
  return std::string(trimmed);
}

// Four-digit years in the display: "yy" becomes "yyyy", and so does "y" (as many digits as the
// year has), whose years 1 to 99 would read back as two-digit years of another century.
std::string WidenYear(std::string_view pattern, const FieldRun& year) {
  constexpr std::size_t kYearDigits = 4;
  std::string widened(pattern);
  if (year.length < kYearDigits) {
    widened.insert(year.position, kYearDigits - year.length, 'y');
  }
  return widened;
}

// The clock shows seconds: add them after the minutes when the short time has none, and drop
// the time zone. A short time without hours or minutes (none at all, or quoted text alone)
// would show no time: the clock keeps its default.
std::string ClockTimePattern(std::string_view short_time_pattern) {
  if ((!FirstRunOf(short_time_pattern, 'H') && !FirstRunOf(short_time_pattern, 'h')) ||
      !FirstRunOf(short_time_pattern, 'm')) {
    return DateSettings{}.time_pattern;
  }
  std::string without_zone;
  for (const PatternPiece& piece : PatternPieces(short_time_pattern)) {
    if (!piece.IsRunOf('t')) {
      without_zone += piece.source;
    }
  }
  std::string pattern(TrimBlanks(without_zone, IsAsciiWhiteSpace));
  if (!FirstRunOf(pattern, 's')) {
    if (const std::optional<FieldRun> minutes = FirstRunOf(pattern, 'm')) {
      pattern.insert(minutes->End(), ":ss");
    }
  }
  return pattern;
}

}  // namespace

DateSettings DefaultDateSettings() {
  return DateSettings{};
}

DateSettings DateSettingsFromPatterns(const ShortPatterns& patterns) {
  const std::string_view short_date_pattern = patterns.date;
  DateSettings settings = DefaultDateSettings();
  settings.time_pattern = ClockTimePattern(patterns.time);

  const PatternFields fields = FindFields(short_date_pattern);
  if (!IsNumericField(fields.day, 2) || !IsNumericField(fields.month, 2) ||
      !IsNumericField(fields.year, 4)) {
    return settings;
  }

  // The three fields in the order they stand in the pattern.
  const FieldRun& day = *fields.day;
  const FieldRun& month = *fields.month;
  const FieldRun& year = *fields.year;
  std::array<const FieldRun*, 3> in_order{};
  FieldOrder order = FieldOrder::kDayMonthYear;
  if (year.position < month.position && month.position < day.position) {
    order = FieldOrder::kYearMonthDay;
    in_order = {&year, &month, &day};
  } else if (month.position < day.position && day.position < year.position) {
    order = FieldOrder::kMonthDayYear;
    in_order = {&month, &day, &year};
  } else if (day.position < month.position && month.position < year.position) {
    order = FieldOrder::kDayMonthYear;
    in_order = {&day, &month, &year};
  } else {
    return settings;  // an order no one types; keep the defaults
  }

  const auto stretch = [short_date_pattern](std::size_t from, std::size_t to) {
    return short_date_pattern.substr(from, to - from);
  };
  const auto [first, second, third] = in_order;
  DateSettings read = settings;
  read.order = order;
  read.prefix = LiteralText(stretch(0, first->position), false);
  read.separator = LiteralText(stretch(first->End(), second->position), true);
  read.second_separator = LiteralText(stretch(second->End(), third->position), true);
  if (read.second_separator == read.separator) {
    read.second_separator.clear();
  }
  read.suffix = LiteralText(stretch(third->End(), short_date_pattern.size()), false);
  // A digit in the text around the fields would run into their digits ("yyyy.M2.d." shows
  // 5 December as "2015.122.5."): no one writes dates so; keep the defaults.
  for (const std::string* literal :
       {&read.prefix, &read.separator, &read.second_separator, &read.suffix}) {
    if (std::any_of(literal->begin(), literal->end(), IsAsciiDigit)) {
      return settings;
    }
  }
  read.short_date_pattern = WidenYear(short_date_pattern, year);
  return read;
}

}  // namespace tallimere
