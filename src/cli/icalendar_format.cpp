// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/icalendar_format.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>

#include "calendar/ascii_text.h"
#include "cli/iso_date.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

constexpr std::string_view kUidDomain = "@tallimere";

// The libical objects this file makes, each freed by its owner.
struct ComponentFree {
  void operator()(icalcomponent* component) const noexcept { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct PropertyFree {
  void operator()(icalproperty* property) const noexcept { icalproperty_free(property); }
};
using Property = std::unique_ptr<icalproperty, PropertyFree>;

struct ValueFree {
  void operator()(icalvalue* value) const noexcept { icalvalue_free(value); }
};
using Value = std::unique_ptr<icalvalue, ValueFree>;

struct TextFree {
  void operator()(char* text) const noexcept { std::free(text); }
};
using Text = std::unique_ptr<char, TextFree>;

// libical reports a failure (out of memory, or a value it cannot read) by giving no object.
template <typename T>
T* Made(T* made) {
  if (made == nullptr) {
    throw std::runtime_error("libical made no object");
  }
  return made;
}

Component NewComponent(icalcomponent* made) {
  return Component(Made(made));
}

void Add(icalcomponent* component, icalproperty* property) {
  icalcomponent_add_property(component, Made(property));
}

// Appends the text as a part of a UID: letters and digits in lower case, an apostrophe left out,
// every other run of characters one hyphen ("St. Andrew's Day" is "st-andrews-day").
void AppendUidPart(std::string& uid, std::string_view text) {
  bool gap = !uid.empty();
  for (const char c : text) {
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
      if (gap) {
        uid += '-';
        gap = false;
      }
      uid += AsciiLower(c);
    } else if (c != '\'') {
      gap = !uid.empty();
    }
  }
}

std::string Uid(std::initializer_list<std::string_view> parts) {
  std::string uid;
  for (const std::string_view part : parts) {
    AppendUidPart(uid, part);
  }
  uid += kUidDomain;
  return uid;
}

CalendarEvent DayEvent(std::string uid, std::string summary, DateValue date,
                       std::vector<std::string_view> categories = {}) {
  return CalendarEvent{std::move(uid), std::move(summary), date, std::move(categories)};
}

void AddEvents(const FridayList& list, std::vector<CalendarEvent>& events) {
  events.reserve(list.months.size());
  for (const chr::year_month month : list.months) {
    const DateValue date{month / chr::day{13}};
    events.push_back(DayEvent(Uid({"friday-13th", IsoDate(date)}), "Friday the 13th", date));
  }
}

void AddEvents(const FestivalList& list, std::vector<CalendarEvent>& events) {
  for (const Festival& festival : list.festivals) {
    events.push_back(DayEvent(Uid({"festival", IsoDate(festival.date), festival.name}),
                              std::string(festival.name), festival.date));
  }
}

void AddEvents(const CalendarFacts& facts, std::vector<CalendarEvent>& events) {
  for (const HolidayRow& row : facts.holidays) {
    std::string summary(row.event);
    summary += " (";
    summary += row.country;
    summary += ')';
    events.push_back(DayEvent(Uid({"holiday", IsoDate(row.date), row.country, row.event}),
                              std::move(summary), row.date, HolidayCountries(row.country)));
  }
}

// The events of one life carry its birth date in their UIDs, so that the same birthday or
// milestone keeps its UID from one day to the next.
void AddEvents(const LifeFacts& facts, std::vector<CalendarEvent>& events) {
  const std::string birth = IsoDate(facts.birth);
  const std::string age = std::to_string(facts.age);
  const std::string milestone = std::to_string(facts.milestone);
  events.push_back(DayEvent(Uid({"birthday", birth, "age", age}),
                            "Birthday: " + age + (facts.age == 1 ? " year old" : " years old"),
                            facts.next_birthday));
  events.push_back(DayEvent(Uid({"milestone", birth, milestone, "days"}), milestone + " days lived",
                            facts.milestone_date));
}

template <typename Value>
void AddEvents(const Value& /*value*/, std::vector<CalendarEvent>& /*events*/) {}

// iCalendar's basic forms of a date, yyyymmdd, and of a UTC time, yyyymmddThhmmssZ.
std::string BasicDate(DateValue date) {
  std::string text = IsoDate(date);
  std::erase(text, '-');
  return text;
}

std::string BasicUtcTime(chr::sys_seconds when) {
  const DateValue day = chr::floor<chr::days>(when);
  const chr::hh_mm_ss<chr::seconds> clock{when - day};
  std::string text = BasicDate(day);
  text += 'T';
  for (const auto field : {clock.hours().count(), clock.minutes().count(),
                           static_cast<chr::seconds::rep>(clock.seconds().count())}) {
    text += static_cast<char>('0' + field / 10);
    text += static_cast<char>('0' + field % 10);
  }
  text += 'Z';
  return text;
}

// A date or time property made from the value's text. libical's own time type holds no year
// after 3000 (it writes such a time as zeros), but its reader takes every four-digit year, so
// the value goes in through the reader.
icalproperty* TimeProperty(icalproperty_kind kind, icalvalue_kind value_kind,
                           const std::string& text) {
  Value value(Made(icalvalue_new_from_string(value_kind, text.c_str())));
  icalproperty* property = Made(icalproperty_new(kind));
  icalproperty_set_value(property, value.release());
  return property;
}

// `stamp` is the DTSTAMP property every event gets a copy of.
Component EventComponent(const CalendarEvent& event, icalproperty* stamp) {
  Component component = NewComponent(icalcomponent_new_vevent());
  icalcomponent* vevent = component.get();
  Add(vevent, icalproperty_new_uid(event.uid.c_str()));
  Add(vevent, icalproperty_new_clone(stamp));
  Add(vevent, TimeProperty(ICAL_DTSTART_PROPERTY, ICAL_DATE_VALUE, BasicDate(event.date)));
  Add(vevent, icalproperty_new_summary(event.summary.c_str()));
  if (!event.categories.empty()) {
    std::string categories;
    for (const std::string_view category : event.categories) {
      if (!categories.empty()) {
        categories += ',';
      }
      categories += category;
    }
    Add(vevent, icalproperty_new_categories(categories.c_str()));
  }
  return component;
}

}  // namespace

std::vector<CalendarEvent> CalendarEventsOf(const FeatureValue& value) {
  std::vector<CalendarEvent> events;
  std::visit([&events](const auto& alternative) { AddEvents(alternative, events); }, value);
  // iCalendar writes a year in four digits: an event after 9999 (a far milestone) has no date
  // there, and is left out.
  std::erase_if(events, [](const CalendarEvent& event) {
    return static_cast<int>(chr::year_month_day{event.date}.year()) > kLastFourDigitYear;
  });
  return events;
}

std::string ICalendarText(const FeatureValue& value, chr::sys_seconds stamp) {
  const std::string product = "-//Tallimere developers//Tallimere " TALLIMERE_VERSION "//EN";
  Component calendar = NewComponent(icalcomponent_new_vcalendar());
  Add(calendar.get(), icalproperty_new_prodid(product.c_str()));
  Add(calendar.get(), icalproperty_new_version("2.0"));
  const std::vector<CalendarEvent> events = CalendarEventsOf(value);
  if (!events.empty()) {
    // A time stamp from anywhere (SOURCE_DATE_EPOCH, a clock far off) is kept within the years
    // iCalendar's four digits write.
    constexpr chr::sys_seconds kFirstStamp{chr::sys_days{chr::year{1} / 1 / 1}};
    constexpr chr::sys_seconds kLastStamp{chr::sys_days{chr::year{kLastFourDigitYear} / 12 / 31} +
                                          chr::days{1} - chr::seconds{1}};
    const Property stamp_property(
        TimeProperty(ICAL_DTSTAMP_PROPERTY, ICAL_DATETIME_VALUE,
                     BasicUtcTime(std::clamp(stamp, kFirstStamp, kLastStamp))));
    for (const CalendarEvent& event : events) {
      icalcomponent_add_component(calendar.get(),
                                  EventComponent(event, stamp_property.get()).release());
    }
  }
  const Text text(Made(icalcomponent_as_ical_string_r(calendar.get())));
  return text.get();
}

std::string ICalendarHead() {
  const std::string product = "-//Tallimere developers//Tallimere " TALLIMERE_VERSION "//EN";
  const Component calendar = NewComponent(icalcomponent_new_vcalendar());
  Add(calendar.get(), icalproperty_new_prodid(product.c_str()));
  Add(calendar.get(), icalproperty_new_version("2.0"));
  std::string text = Text(Made(icalcomponent_as_ical_string_r(calendar.get()))).get();
  if (!text.ends_with(kICalendarTail)) {
    throw std::runtime_error("libical ended a calendar otherwise");
  }
  text.resize(text.size() - kICalendarTail.size());
  return text;
}

std::string ICalendarEventsText(const std::vector<CalendarEvent>& events, chr::sys_seconds stamp) {
  std::string text;
  if (events.empty()) {
    return text;
  }
  constexpr chr::sys_seconds kFirstStamp{chr::sys_days{chr::year{1} / 1 / 1}};
  constexpr chr::sys_seconds kLastStamp{chr::sys_days{chr::year{kLastFourDigitYear} / 12 / 31} +
                                        chr::days{1} - chr::seconds{1}};
  const Property stamp_property(
      TimeProperty(ICAL_DTSTAMP_PROPERTY, ICAL_DATETIME_VALUE,
                   BasicUtcTime(std::clamp(stamp, kFirstStamp, kLastStamp))));
  for (const CalendarEvent& event : events) {
    const Component component = EventComponent(event, stamp_property.get());
    text += Text(Made(icalcomponent_as_ical_string_r(component.get()))).get();
  }
  return text;
}

}  // namespace tallimere
