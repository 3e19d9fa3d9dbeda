// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/icalendar_format.h"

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
#include "formats/iso_date.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

constexpr std::string_view kUidDomain = "@tallimere";

// The libical objects this file makes, each freed by its owner.
struct ComponentFree {
  void operator()(icalcomponent* component) const noexcept { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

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
  for (const long long field : {static_cast<long long>(clock.hours().count()),
                                static_cast<long long>(clock.minutes().count()),
                                static_cast<long long>(clock.seconds().count())}) {
    text += static_cast<char>('0' + field / 10);
    text += static_cast<char>('0' + field % 10);
  }
  text += 'Z';
  return text;
}

// A date or time value made from its text. libical's own time type holds no year after 3000
// (it writes such a time as zeros), but its reader takes every four-digit year, so the value
// goes in through the reader.
icalvalue* TimeValue(icalvalue_kind kind, const std::string& text) {
  return Made(icalvalue_new_from_string(kind, text.c_str()));
}

icalproperty* TimeProperty(icalproperty_kind kind, icalvalue_kind value_kind,
                           const std::string& text) {
  Value value(TimeValue(value_kind, text));
  icalproperty* property = Made(icalproperty_new(kind));
  icalproperty_set_value(property, value.release());
  return property;
}

// The time stamp, in UTC. libical reads its whole table of time zones the first time it
// meets UTC (the zone.tab of the system's zoneinfo: a quarter of the instructions of
// tallimere-cli's shorter ics runs), though UTC needs none of it. Told to take its built-in
// zones from a folder of no name, it finds no file to read and makes the table empty, without
// touching the file system (which the page's WebAssembly core does not have). No zone but UTC
// is ever used here, so nothing else changes.
icalproperty* StampProperty(chr::sys_seconds stamp) {
  icaltimezone_set_builtin_tzdata(1);
  set_zone_directory("");
  // A time stamp from anywhere (SOURCE_DATE_EPOCH, a clock far off) is kept within the years
  // iCalendar's four digits write.
  constexpr chr::sys_seconds kFirstStamp{chr::sys_days{chr::year{1} / 1 / 1}};
  constexpr chr::sys_seconds kLastStamp{chr::sys_days{chr::year{kLastFourDigitYear} / 12 / 31} +
                                        chr::days{1} - chr::seconds{1}};
  return TimeProperty(ICAL_DTSTAMP_PROPERTY, ICAL_DATETIME_VALUE,
                      BasicUtcTime(std::clamp(stamp, kFirstStamp, kLastStamp)));
}

std::string Joined(const std::vector<std::string_view>& categories) {
  std::string joined;
  for (const std::string_view category : categories) {
    if (!joined.empty()) {
      joined += ',';
    }
    joined += category;
  }
  return joined;
}

// One VEVENT that takes each event's values in turn and is written by libical after each:
// the events' text is the same as that of a component made for every event, without making
// and freeing thousands of them. Its properties stand in the order UID, DTSTAMP (the run's,
// made once), DTSTART, SUMMARY and, for an event that has them, CATEGORIES.
class EventWriter {
 public:
  explicit EventWriter(chr::sys_seconds stamp) : event_(NewComponent(icalcomponent_new_vevent())) {
    uid_ = Added(icalproperty_new_uid(""));
    Added(StampProperty(stamp));
    start_ = Added(TimeProperty(ICAL_DTSTART_PROPERTY, ICAL_DATE_VALUE, "00010101"));
    summary_ = Added(icalproperty_new_summary(""));
  }

  // Appends the event as libical writes it.
  void Append(const CalendarEvent& event, std::string& text) {
    icalproperty_set_value(uid_, Made(icalvalue_new_text(event.uid.c_str())));
    icalproperty_set_value(start_, TimeValue(ICAL_DATE_VALUE, BasicDate(event.date)));
    if (event.summary != summary_text_) {
      summary_text_ = event.summary;
      icalproperty_set_value(summary_, Made(icalvalue_new_text(summary_text_.c_str())));
    }
    std::string categories = Joined(event.categories);
    if (categories != categories_text_) {
      categories_text_ = std::move(categories);
      if (categories_ != nullptr) {
        icalcomponent_remove_property(event_.get(), categories_);
        icalproperty_free(categories_);
        categories_ = nullptr;
      }
      if (!categories_text_.empty()) {
        categories_ = Added(icalproperty_new_categories(categories_text_.c_str()));
      }
    }
    const Text written(Made(icalcomponent_as_ical_string_r(event_.get())));
    text += written.get();
  }

 private:
  // The property, added at the end of the event.
  icalproperty* Added(icalproperty* property) {
    Add(event_.get(), property);
    return property;
  }

  Component event_;
  // The event's properties, owned by it.
  icalproperty* uid_ = nullptr;
  icalproperty* start_ = nullptr;
  icalproperty* summary_ = nullptr;
  icalproperty* categories_ = nullptr;
  std::string summary_text_;
  std::string categories_text_;
};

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

std::string ICalendarHead() {
  const std::string product = "-//Tallimere developers//Tallimere " TALLIMERE_VERSION "//EN";
  Component calendar = NewComponent(icalcomponent_new_vcalendar());
  Add(calendar.get(), icalproperty_new_prodid(product.c_str()));
  Add(calendar.get(), icalproperty_new_version("2.0"));
  const Text written(Made(icalcomponent_as_ical_string_r(calendar.get())));
  // libical writes a component's properties, then its components, then its END line: the
  // events go before that line.
  std::string text = written.get();
  if (!text.ends_with(kICalendarTail)) {
    throw std::runtime_error("libical ended a calendar in an unknown way");
  }
  text.resize(text.size() - kICalendarTail.size());
  return text;
}

std::string ICalendarEventsText(const std::vector<CalendarEvent>& events, chr::sys_seconds stamp) {
  std::string text;
  if (!events.empty()) {
    EventWriter writer(stamp);
    for (const CalendarEvent& event : events) {
      writer.Append(event, text);
    }
  }
  return text;
}

bool AppendCalendarEvents(const FeatureValue& value, chr::sys_seconds stamp, bool& open,
                          std::unordered_set<std::string>* written, std::string& out) {
  std::vector<CalendarEvent> events = CalendarEventsOf(value);
  if (events.empty()) {
    return false;
  }
  std::vector<CalendarEvent> fresh;
  if (written == nullptr) {
    fresh = std::move(events);
  } else {
    fresh.reserve(events.size());
    for (CalendarEvent& event : events) {
      if (written->insert(event.uid).second) {
        fresh.push_back(std::move(event));
      }
    }
  }
  if (fresh.empty()) {
    return true;  // all of them written already, so the calendar is open
  }
  try {
    if (!open) {
      out += ICalendarHead();
    }
    out += ICalendarEventsText(fresh, stamp);
  } catch (...) {
    if (written != nullptr) {
      for (const CalendarEvent& event : fresh) {
        written->erase(event.uid);  // not written after all
      }
    }
    throw;
  }
  open = true;
  return true;
}

std::string ICalendarText(const FeatureValue& value, chr::sys_seconds stamp) {
  std::string text = ICalendarHead();
  text += ICalendarEventsText(CalendarEventsOf(value), stamp);
  text += kICalendarTail;
  return text;
}

}  // namespace tallimere
