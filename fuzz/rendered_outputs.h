// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads back what the JSON and iCalendar renderings write, with readers of their own (Qt's
// JSON reader, libical's parser), for the fuzz targets' checks: a text either reads as what
// its format promises or is a finding.
#pragma once

#include <libical/ical.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallimere::fuzzing {

// One JSON object on one line, ended by a line feed: the object, or nothing when the text is
// anything else.
inline std::optional<QJsonObject> ReadJsonLine(std::string_view text) {
  if (!text.ends_with('\n') || text.find_first_of("\r\n") != text.size() - 1) {
    return std::nullopt;
  }
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(
      QByteArray(text.data(), static_cast<qsizetype>(text.size() - 1)), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return std::nullopt;
  }
  return document.object();
}

// An event as libical reads it back.
struct ReadEvent {
  std::string uid;
  std::string summary;
  std::chrono::year_month_day date;
  std::chrono::sys_seconds stamp;
};

namespace detail {

struct ComponentFree {
  void operator()(icalcomponent* component) const noexcept { icalcomponent_free(component); }
};

// True when every line of the text ends with CR LF and holds at most 75 octets (RFC 5545's
// folding), with no CR or LF elsewhere.
inline bool FoldedLines(std::string_view text) {
  while (!text.empty()) {
    const std::size_t end = text.find("\r\n");  // npos, past 75, when no CR LF is left
    if (end > 75 || text.substr(0, end).find_first_of("\r\n") != std::string_view::npos) {
      return false;
    }
    text.remove_prefix(end + 2);
  }
  return true;
}

// The one property of the kind in the component, or null when it has none or several.
inline icalproperty* OnlyProperty(icalcomponent* component, icalproperty_kind kind) {
  if (icalcomponent_count_properties(component, kind) != 1) {
    return nullptr;
  }
  return icalcomponent_get_first_property(component, kind);
}

inline bool HasText(const char* text) {
  return text != nullptr && *text != '\0';
}

// An event with exactly one each of UID, SUMMARY, DTSTART;VALUE=DATE and a UTC DTSTAMP.
inline std::optional<ReadEvent> ReadVevent(icalcomponent* event) {
  icalproperty* uid = OnlyProperty(event, ICAL_UID_PROPERTY);
  icalproperty* summary = OnlyProperty(event, ICAL_SUMMARY_PROPERTY);
  icalproperty* start = OnlyProperty(event, ICAL_DTSTART_PROPERTY);
  icalproperty* stamp = OnlyProperty(event, ICAL_DTSTAMP_PROPERTY);
  if (uid == nullptr || summary == nullptr || start == nullptr || stamp == nullptr ||
      !HasText(icalproperty_get_uid(uid)) || !HasText(icalproperty_get_summary(summary))) {
    return std::nullopt;
  }
  icalparameter* value_type = icalproperty_get_first_parameter(start, ICAL_VALUE_PARAMETER);
  if (value_type == nullptr || icalparameter_get_value(value_type) != ICAL_VALUE_DATE ||
      icalvalue_isa(icalproperty_get_value(start)) != ICAL_DATE_VALUE) {
    return std::nullopt;
  }
  const icaltimetype day = icalproperty_get_dtstart(start);
  const icaltimetype when = icalproperty_get_dtstamp(stamp);
  if (day.is_date == 0 || when.is_date != 0 || icaltime_is_utc(when) == 0) {
    return std::nullopt;
  }
  namespace chr = std::chrono;
  const chr::year_month_day date{chr::year{day.year}, chr::month{static_cast<unsigned>(day.month)},
                                 chr::day{static_cast<unsigned>(day.day)}};
  const chr::year_month_day stamp_date{chr::year{when.year},
                                       chr::month{static_cast<unsigned>(when.month)},
                                       chr::day{static_cast<unsigned>(when.day)}};
  if (!date.ok() || !stamp_date.ok()) {
    return std::nullopt;
  }
  return ReadEvent{icalproperty_get_uid(uid), icalproperty_get_summary(summary), date,
                   chr::sys_days{stamp_date} + chr::hours{when.hour} + chr::minutes{when.minute} +
                       chr::seconds{when.second}};
}

}  // namespace detail

// A VCALENDAR of RFC 5545's folded lines that libical reads without an error: its PRODID,
// VERSION 2.0, and events alone, each read by ReadVevent. The events, or nothing when the text
// is anything else.
inline std::optional<std::vector<ReadEvent>> ReadCalendar(const std::string& text) {
  if (!text.starts_with("BEGIN:VCALENDAR\r\n") || !text.ends_with("END:VCALENDAR\r\n") ||
      !detail::FoldedLines(text)) {
    return std::nullopt;
  }
  const std::unique_ptr<icalcomponent, detail::ComponentFree> calendar(
      icalparser_parse_string(text.c_str()));
  if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT ||
      icalcomponent_count_errors(calendar.get()) != 0) {
    return std::nullopt;
  }
  icalproperty* version = detail::OnlyProperty(calendar.get(), ICAL_VERSION_PROPERTY);
  icalproperty* product = detail::OnlyProperty(calendar.get(), ICAL_PRODID_PROPERTY);
  if (version == nullptr || product == nullptr ||
      !detail::HasText(icalproperty_get_version(version)) ||
      std::string_view(icalproperty_get_version(version)) != "2.0" ||
      !detail::HasText(icalproperty_get_prodid(product))) {
    return std::nullopt;
  }
  std::vector<ReadEvent> read_events;
  const int events = icalcomponent_count_components(calendar.get(), ICAL_VEVENT_COMPONENT);
  if (events != icalcomponent_count_components(calendar.get(), ICAL_ANY_COMPONENT)) {
    return std::nullopt;
  }
  for (icalcomponent* event =
           icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
       event != nullptr;
       event = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
    std::optional<ReadEvent> read = detail::ReadVevent(event);
    if (!read) {
      return std::nullopt;
    }
    read_events.push_back(std::move(*read));
  }
  return read_events;
}

}  // namespace tallimere::fuzzing
