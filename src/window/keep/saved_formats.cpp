// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/saved_formats.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calendar/ascii_text.h"
#include "formats/icalendar_format.h"
#include "formats/iso_date.h"
#include "formats/json_format.h"

namespace tallimere {
namespace {

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

// The box's text with the platform's line ends, ending with one. A CR of its own stays.
std::string PlainText(std::string_view text) {
  std::string plain;
  plain.reserve(text.size() + kLineEnd.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
      plain += kLineEnd;
      ++at;
    } else if (text[at] == '\n') {
      plain += kLineEnd;
    } else {
      plain += text[at];
    }
  }
  if (!plain.empty() && !std::string_view(plain).ends_with('\n')) {
    plain += kLineEnd;
  }
  return plain;
}

// "Friday the 13th." as "friday-the-13th": its letters and digits in lower case, each run of
// anything else one hyphen between them.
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

std::vector<SavedFormat> SavedFormatsOf(const KeptResult& result) {
  std::vector<SavedFormat> formats{SavedFormat::kText, SavedFormat::kJson};
  if (!CalendarEventsOf(result.value).empty()) {
    formats.push_back(SavedFormat::kICalendar);
  }
  return formats;
}

std::string_view FileExtension(SavedFormat format) {
  switch (format) {
    case SavedFormat::kText:
      return "txt";
    case SavedFormat::kJson:
      return "json";
    case SavedFormat::kICalendar:
      return "ics";
  }
  return "txt";
}

std::string SavedBytes(const KeptResult& result, SavedFormat format,
                       std::chrono::sys_seconds stamp) {
  switch (format) {
    case SavedFormat::kText:
      return PlainText(result.box.text);
    case SavedFormat::kJson:
      return JsonText(result.value);
    case SavedFormat::kICalendar:
      return ICalendarText(result.value, stamp);
  }
  return PlainText(result.box.text);
}

std::string SuggestedFileName(const KeptResult& result, SavedFormat format) {
  std::string name = FileNamePart(kFeatures.at(result.feature).caption);
  name += std::visit(AnswersPart{}, result.value);
  name += '.';
  name += FileExtension(format);
  return name;
}

}  // namespace tallimere
