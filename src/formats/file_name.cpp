// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/file_name.h"

#include <string>
#include <string_view>
#include <variant>

#include "calendar/ascii_text.h"
#include "formats/iso_date.h"

namespace tallimere {
namespace {

// The answers as the value holds them, in the order they were asked, each after a hyphen.
struct AnswersPart {
  std::string operator()(const DayOfWeekFacts& facts) const { return "-" + IsoDate(facts.date); }
  std::string operator()(const DaysApart& apart) const {
    return "-" + IsoDate(apart.first.date) + "-" + IsoDate(apart.second.date);
  }
  std::string operator()(const FridayList& list) const {
    return "-" + std::to_string(list.start) + "-" + std::to_string(list.end);
  }
  std::string operator()(const FestivalList& list) const { return "-" + std::to_string(list.year); }
  std::string operator()(const CalendarFacts& facts) const {
    return "-" + std::to_string(facts.year);
  }
  std::string operator()(const LifeFacts& facts) const { return "-" + IsoDate(facts.birth); }
  std::string operator()(const MonthCalendar& month) const {
    // yyyy-mm, as ISO 8601 writes a month (the years are MinYear to MaxYear: four digits)
    return "-" + std::to_string(month.year) + (month.month < 10 ? "-0" : "-") +
           std::to_string(month.month);
  }
  std::string operator()(const YearCalendar& year) const { return "-" + std::to_string(year.year); }
};

}  // namespace

std::string FileNamePart(std::string_view caption) {
  std::string part;
  bool gap = false;
  for (const char c : caption) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
      if (gap && !part.empty()) {
        part += '-';
      }
      part += AsciiLower(c);
      gap = false;
    } else {
      gap = true;
    }
  }
  return part;
}

std::string SavedFileName(const Feature& feature, const FeatureValue& value,
                          const Rendering& rendering) {
  std::string name = FileNamePart(feature.caption);
  name += std::visit(AnswersPart{}, value);
  name += '.';
  name += rendering.extension;
  return name;
}

}  // namespace tallimere
