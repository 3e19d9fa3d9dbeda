// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar/date_settings.h"

#include <array>
#include <cstddef>
#include <string>

namespace tallimere {
namespace {

constexpr std::size_t kNoPosition = std::string_view::npos;

struct FieldRun {
  std::size_t start = kNoPosition;
  std::size_t length = 0;
};

// The first run of each field letter outside quoted text.
struct PatternFields {
  FieldRun day;
  FieldRun month;
  FieldRun year;
};

// Pattern letters are ASCII, and no byte of a multi-byte UTF-8 character is, so the pattern
// can be read byte by byte.
PatternFields FindFields(std::string_view pattern) {
  PatternFields fields;
  bool quoted = false;
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    const char c = pattern[pos];
    if (c == '\'') {
      quoted = !quoted;
      ++pos;
      continue;
    }
    std::size_t run = 1;
    while (pos + run < pattern.size() && pattern[pos + run] == c) {
      ++run;
    }
    if (!quoted) {
      FieldRun* field = c == 'd'   ? &fields.day
                        : c == 'M' ? &fields.month
                        : c == 'y' ? &fields.year
                                   : nullptr;
      if (field != nullptr && field->start == kNoPosition) {
        *field = FieldRun{pos, run};
      }
    }
    pos += run;
  }
  return fields;
}

bool IsNumericField(const FieldRun& field, std::size_t max_length) {
  return field.start != kNoPosition && field.length <= max_length;
}

// Blanks (and other white space) at both ends of the text.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == kNoPosition) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

// The literal text of a stretch of the pattern between fields, as the display shows it (quotes
// dropped, '' a quote of its own), without blanks at its ends. A stretch of blanks alone is
// one blank when it separates two fields and nothing at either end of the pattern.
std::string LiteralText(std::string_view stretch, bool between_fields) {
  std::string text;
  for (std::size_t pos = 0; pos < stretch.size(); ++pos) {
    if (stretch[pos] != '\'') {
      text += stretch[pos];
    } else if (pos + 1 < stretch.size() && stretch[pos + 1] == '\'') {
      text += '\'';
      ++pos;
    }
  }
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty() && !text.empty() && between_fields) {
    return " ";
  }
  return std::string(trimmed);
}

// Four-digit years in the display: "yy" becomes "yyyy".
std::string WidenYear(std::string_view pattern, const FieldRun& year) {
  std::string widened(pattern);
  if (year.length == 2) {
    widened.insert(year.start, "yy");
  }
  return widened;
}

// The clock shows seconds: add them after the minutes when the short time has none, and drop
// the time zone.
std::string ClockTimePattern(std::string_view short_time_pattern) {
  std::string pattern;
  for (const char c : short_time_pattern) {
    if (c != 't') {
      pattern += c;
    }
  }
  pattern = std::string(Trimmed(pattern));
  if (pattern.find('s') == std::string::npos) {
    const std::size_t minutes = pattern.find('m');
    if (minutes != std::string::npos) {
      std::size_t end = minutes;
      while (end < pattern.size() && pattern[end] == 'm') {
        ++end;
      }
      pattern.insert(end, ":ss");
    }
  }
  return pattern;
}

}  // namespace

DateSettings DefaultDateSettings() {
  return DateSettings{};
}

DateSettings DateSettingsFromPatterns(std::string_view short_date_pattern,
                                      std::string_view short_time_pattern) {
  DateSettings settings = DefaultDateSettings();
  settings.time_pattern = ClockTimePattern(short_time_pattern);

  const PatternFields fields = FindFields(short_date_pattern);
  if (!IsNumericField(fields.day, 2) || !IsNumericField(fields.month, 2) ||
      !IsNumericField(fields.year, 4)) {
    return settings;
  }

  // The three fields in the order they stand in the pattern.
  const std::size_t day = fields.day.start;
  const std::size_t month = fields.month.start;
  const std::size_t year = fields.year.start;
  std::array<const FieldRun*, 3> in_order{};
  if (year < month && month < day) {
    settings.order = FieldOrder::kYearMonthDay;
    in_order = {&fields.year, &fields.month, &fields.day};
  } else if (month < day && day < year) {
    settings.order = FieldOrder::kMonthDayYear;
    in_order = {&fields.month, &fields.day, &fields.year};
  } else if (day < month && month < year) {
    settings.order = FieldOrder::kDayMonthYear;
    in_order = {&fields.day, &fields.month, &fields.year};
  } else {
    return settings;  // an order no one types; keep the defaults
  }

  const auto stretch = [short_date_pattern](std::size_t from, std::size_t to) {
    return short_date_pattern.substr(from, to - from);
  };
  const auto end_of = [](const FieldRun* field) { return field->start + field->length; };
  const auto [first, second, third] = in_order;
  settings.prefix = LiteralText(stretch(0, first->start), false);
  settings.separator = LiteralText(stretch(end_of(first), second->start), true);
  settings.second_separator = LiteralText(stretch(end_of(second), third->start), true);
  if (settings.second_separator == settings.separator) {
    settings.second_separator.clear();
  }
  settings.suffix = LiteralText(stretch(end_of(third), short_date_pattern.size()), false);
  settings.short_date_pattern = WidenYear(short_date_pattern, fields.year);
  return settings;
}

}  // namespace tallimere
