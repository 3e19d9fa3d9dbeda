// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the JSON and iCalendar renderings of every feature's value: each feature runs its ask
// on scripted answers, as the command line's --format json and ics run it, and the value is
// rendered both ways. An input is
//
//   byte 0     bits 0-2: the feature, its place in kFeatures; bits 3-5: the regional settings,
//              from kShortDates
//   bytes 1-3  today's date: any day of the years 1 to 9999 (the command line's --today)
//   byte 4     the time zone the calendar's DTSTAMP is made in: a UTC offset of -14 to +14 hours
//              in quarter hours, taken from local noon
//   then       the answers, split at line feeds (at most four); a prompt past them is answered
//              with Cancel.
//
// A run that gives a value must render it: the JSON is one object on one line that Qt's JSON
// reader reads, every date in it an ISO date; the calendar is one VCALENDAR that libical reads
// without an error, whose events are exactly the value's events, each with its UID, SUMMARY,
// DTSTART;VALUE=DATE and the run's DTSTAMP (UTC, kept within the years 1 to 9999); and the
// dates both renderings give of the value's events agree. A run that gives no value ends as
// the handler does: one known message in red, or cancelled with nothing in the box but This
// is Your Life's one CR LF.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "formats/icalendar_format.h"
#include "formats/json_format.h"
#include "known_messages.h"
#include "rendered_outputs.h"
#include "scripted_answers.h"
#include "shell/scripted_prompter.h"
#include "shell/shell.h"
#include "short_dates.h"

namespace {

namespace chr = std::chrono;
using tallimere::FeatureValue;
using tallimere::Outcome;
using tallimere::fuzzing::ReadEvent;

constexpr chr::sys_days kFirstToday{chr::year{1} / chr::January / 1};
constexpr int kTodays =
    (chr::sys_days{chr::year{9999} / chr::December / 31} - kFirstToday).count() + 1;
// The time stamps iCalendar's four-digit years write: a stamp outside them is kept at their
// first or last second.
constexpr chr::sys_seconds kFirstStamp{kFirstToday};
constexpr chr::sys_seconds kLastStamp{chr::sys_days{chr::year{9999} / chr::December / 31} +
                                      chr::days{1} - chr::seconds{1}};

[[noreturn]] void Finding() {
  __builtin_trap();
}

// True for "yyyy-mm-dd" with four digits, or "+" and five or more for a year past 9999, that
// names a real day.
bool IsIsoDate(const QString& text) {
  const qsizetype dash = text.indexOf(u'-', 1);
  if (dash < 4 || text.size() != dash + 6 || text[dash + 3] != u'-') {
    return false;
  }
  const bool expanded = text.startsWith(u'+');
  if (expanded != (dash > 4) || (expanded && dash < 6)) {
    return false;
  }
  bool year_read = false;
  bool month_read = false;
  bool day_read = false;
  const int year = text.mid(expanded ? 1 : 0, expanded ? dash - 1 : dash).toInt(&year_read);
  const int month = text.mid(dash + 1, 2).toInt(&month_read);
  const int day = text.mid(dash + 4, 2).toInt(&day_read);
  const bool digits = std::all_of(text.begin() + (expanded ? 1 : 0), text.end(),
                                  [](QChar c) { return c == u'-' || (c >= u'0' && c <= u'9'); });
  return digits && year_read && month_read && day_read && year >= 1 &&
         chr::year_month_day{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                             chr::day{static_cast<unsigned>(day)}}
             .ok();
}

// Every value under a key that names a date ("date", "first", "second", "today", "birthDate")
// is an ISO date, at any depth.
bool DatesAreIso(const QJsonObject& object) {
  for (auto entry = object.begin(); entry != object.end(); ++entry) {
    const QJsonValue value = entry.value();
    const QString key = entry.key();
    if (key == u"date" || key == u"first" || key == u"second" || key == u"today" ||
        key == u"birthDate") {
      if (!value.isString() || !IsIsoDate(value.toString())) {
        return false;
      }
    }
    if (value.isObject() && !DatesAreIso(value.toObject())) {
      return false;
    }
    if (value.isArray()) {
      for (const QJsonValue item : value.toArray()) {
        if (item.isObject() && !DatesAreIso(item.toObject())) {
          return false;
        }
      }
    }
  }
  return true;
}

// The dates of the events the JSON object shows, in its order: every Friday the 13th, feast
// and holiday, and a life's next birthday and milestone (in four-digit years only, as the
// calendar holds them).
std::vector<QString> EventDatesOf(const QJsonObject& object) {
  std::vector<QString> dates;
  if (object.contains(u"dates")) {
    for (const QJsonValue date : object[u"dates"].toArray()) {
      dates.push_back(date.toString());
    }
  }
  for (const char* list : {"festivals", "holidays"}) {
    for (const QJsonValue item : object[QLatin1StringView(list)].toArray()) {
      dates.push_back(item[u"date"].toString());
    }
  }
  if (object.contains(u"nextBirthday")) {
    for (const char* event : {"nextBirthday", "milestone"}) {
      const QString date = object[QLatin1StringView(event)][u"date"].toString();
      if (!date.startsWith(u'+')) {
        dates.push_back(date);
      }
    }
  }
  return dates;
}

QString IsoText(chr::year_month_day date) {
  return QStringLiteral("%1-%2-%3")
      .arg(static_cast<int>(date.year()), 4, 10, QLatin1Char('0'))
      .arg(static_cast<unsigned>(date.month()), 2, 10, QLatin1Char('0'))
      .arg(static_cast<unsigned>(date.day()), 2, 10, QLatin1Char('0'));
}

// Both renderings of one value, checked.
void CheckRenderings(const FeatureValue& value, const std::string& json,
                     const std::string& calendar, chr::sys_seconds stamp) {
  const std::optional<QJsonObject> object = tallimere::fuzzing::ReadJsonLine(json);
  if (!object || object->isEmpty() || !DatesAreIso(*object)) {
    Finding();
  }
  const std::optional<std::vector<ReadEvent>> read = tallimere::fuzzing::ReadCalendar(calendar);
  if (!read) {
    Finding();
  }
  const std::vector<tallimere::CalendarEvent> events = tallimere::CalendarEventsOf(value);
  const std::vector<QString> json_dates = EventDatesOf(*object);
  if (read->size() != events.size() || json_dates.size() != events.size()) {
    Finding();
  }
  const chr::sys_seconds expected_stamp = std::clamp(stamp, kFirstStamp, kLastStamp);
  for (std::size_t index = 0; index < events.size(); ++index) {
    const ReadEvent& event = (*read)[index];
    if (event.uid != events[index].uid || event.summary != events[index].summary ||
        event.date != chr::year_month_day{events[index].date} ||
        IsoText(event.date) != json_dates[index] || event.stamp != expected_stamp) {
      Finding();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 5;
  constexpr std::size_t kMaxAnswers = 4;
  constexpr int kQuarterHoursEachWay = 56;  // 14 hours
  if (size < kHeader) {
    return 0;
  }
  const tallimere::Feature& feature = tallimere::kFeatures[data[0] % tallimere::kFeatures.size()];
  const tallimere::fuzzing::ShortDate& short_date =
      tallimere::fuzzing::kShortDates[(data[0] >> 3U) % tallimere::fuzzing::kShortDates.size()];
  const tallimere::DateSettings settings = tallimere::DateSettingsFromPatterns(
      {.date = short_date.date_pattern, .time = short_date.time_pattern});
  const int offset = static_cast<int>(data[1] | (data[2] << 8U) | (data[3] << 16U)) % kTodays;
  const tallimere::DateTimeValue now =
      tallimere::DateTimeValue{kFirstToday + chr::days{offset}} + chr::hours{12};
  const int quarter_hours = data[4] % (2 * kQuarterHoursEachWay + 1) - kQuarterHoursEachWay;
  const chr::sys_seconds stamp = now - chr::minutes{15 * quarter_hours};

  const std::vector<std::string> answers = tallimere::fuzzing::ScriptedAnswersOf(
      std::string_view(reinterpret_cast<const char*>(data + kHeader), size - kHeader), kMaxAnswers);

  tallimere::ScriptedPrompter prompter(answers);
  const tallimere::FixedClock clock(now);
  tallimere::Shell shell(prompter, clock, settings);
  bool rendered = false;
  std::string calendar;
  // The JSON goes into the box as the command line's --format json puts it there; the
  // calendar is made beside it. An exception of either is trapped by the run and shows as a
  // message, which a value that was made must never give.
  tallimere::RunFeatureValue(feature, shell, [&](const FeatureValue& value) {
    rendered = true;
    std::string json = tallimere::JsonText(value);
    calendar = tallimere::ICalendarText(value, stamp);
    CheckRenderings(value, json, calendar, stamp);
    return json;
  });

  const tallimere::OutputBox& box = shell.box;
  const bool last_cancelled = prompter.Asked().empty() ||
                              prompter.Asked().size() > answers.size() ||
                              answers[prompter.Asked().size() - 1].empty();
  bool sound = false;
  if (box.outcome == Outcome::kResult) {
    sound = rendered && box.colour == tallimere::NormalColour &&
            box.point_size == feature.point_size && !last_cancelled;
  } else if (box.outcome == Outcome::kMessage) {
    sound = !rendered && box.colour == tallimere::ErrorColour &&
            box.point_size == tallimere::kNormalPointSize &&
            tallimere::fuzzing::IsKnownMessage(box.text) && !last_cancelled;
  } else if (box.outcome == Outcome::kCancelled) {
    // This is Your Life leaves its one CR LF, which the command line does not write.
    const bool leaves_line_break = feature.show == &tallimere::ShowThisIsYourLife;
    sound = !rendered && box.colour == tallimere::NormalColour &&
            box.point_size == feature.point_size && box.text == (leaves_line_break ? "\r\n" : "") &&
            last_cancelled;
  }
  if (!sound) {
    Finding();
  }
  return 0;
}
