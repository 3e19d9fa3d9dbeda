// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/icalendar_format.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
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

// Whether the text is a part of a UID as it stands: lower-case letters and digits, with single
// hyphens between them (as "friday-13th" and an ISO date are).
bool IsUidForm(std::string_view text) {
  if (text.empty() || text.front() == '-' || text.back() == '-') {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '-' ? text[i - 1] == '-' : !(IsAsciiDigit(c) || (c >= 'a' && c <= 'z'))) {
      return false;
    }
  }
  return true;
}

// Appends the text as a part of a UID: letters and digits in lower case, an apostrophe left out,
// every other run of characters one hyphen ("St. Andrew's Day" is "st-andrews-day"). A text in
// that form already is appended in one piece.
void AppendUidPart(std::string& uid, std::string_view text) {
  if (IsUidForm(text)) {
    if (!uid.empty()) {
      uid += '-';
    }
    uid += text;
    return;
  }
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

// The UID of the parts, in place of what `uid` held (in the room it has).
void AssignUid(std::string& uid, std::initializer_list<std::string_view> parts) {
  std::size_t room = kUidDomain.size();
  for (const std::string_view part : parts) {
    room += part.size() + 1;
  }
  uid.clear();
  uid.reserve(room);
  for (const std::string_view part : parts) {
    AppendUidPart(uid, part);
  }
  uid += kUidDomain;
}

std::string Uid(std::initializer_list<std::string_view> parts) {
  std::string uid;
  AssignUid(uid, parts);
  return uid;
}

CalendarEvent DayEvent(std::string uid, std::string summary, DateValue date,
                       std::vector<std::string_view> categories = {}) {
  return CalendarEvent{std::move(uid), std::move(summary), date, std::move(categories)};
}

// Each AddEvents hands the value's events one by one to `take`, in their order, as an event
// `take` may move from.
template <typename Take>
void AddEvents(const FridayList& list, Take&& take) {
  // One event takes each Friday in turn, its UID written again in the room it has: the list is
  // long, and a UID made anew for each Friday was a tenth of the calendar's time.
  CalendarEvent event;
  for (const chr::year_month month : list.months) {
    event.date = DateValue{month / chr::day{13}};
    AssignUid(event.uid, {"friday-13th", IsoDateCharsOf(event.date).View()});
    event.summary = "Friday the 13th";
    event.categories.clear();
    take(event);
  }
}

template <typename Take>
void AddEvents(const FestivalList& list, Take&& take) {
  for (const Festival& festival : list.festivals) {
    CalendarEvent event =
        DayEvent(Uid({"festival", IsoDateCharsOf(festival.date).View(), festival.name}),
                 std::string(festival.name), festival.date);
    take(event);
  }
}

template <typename Take>
void AddEvents(const CalendarFacts& facts, Take&& take) {
  for (const HolidayRow& row : facts.holidays) {
    std::string summary(row.event);
    summary += " (";
    summary += row.country;
    summary += ')';
    CalendarEvent event =
        DayEvent(Uid({"holiday", IsoDateCharsOf(row.date).View(), row.country, row.event}),
                 std::move(summary), row.date, HolidayCountries(row.country));
    take(event);
  }
}

// The events of one life carry its birth date in their UIDs, so that the same birthday or
// milestone keeps its UID from one day to the next.
template <typename Take>
void AddEvents(const LifeFacts& facts, Take&& take) {
  const std::string birth = IsoDate(facts.birth);
  const std::string age = std::to_string(facts.age);
  const std::string milestone = std::to_string(facts.milestone);
  CalendarEvent birthday = DayEvent(
      Uid({"birthday", birth, "age", age}),
      "Birthday: " + age + (facts.age == 1 ? " year old" : " years old"), facts.next_birthday);
  take(birthday);
  CalendarEvent days = DayEvent(Uid({"milestone", birth, milestone, "days"}),
                                milestone + " days lived", facts.milestone_date);
  take(days);
}

template <typename Value, typename Take>
void AddEvents(const Value& /*value*/, Take&& /*take*/) {}

// At most how many events the value holds.
std::size_t EventsAtMost(const FeatureValue& value) {
  return std::visit(
      [](const auto& alternative) -> std::size_t {
        using Kind = std::decay_t<decltype(alternative)>;
        if constexpr (std::is_same_v<Kind, FridayList>) {
          return alternative.months.size();
        } else if constexpr (std::is_same_v<Kind, FestivalList>) {
          return alternative.festivals.size();
        } else if constexpr (std::is_same_v<Kind, CalendarFacts>) {
          return alternative.holidays.size();
        } else if constexpr (std::is_same_v<Kind, LifeFacts>) {
          return 2;  // the next birthday and the coming milestone
        } else {
          return 0;
        }
      },
      value);
}

// Hands the value's events to `take` one by one: iCalendar writes a year in four digits, so an
// event after 9999 (a far milestone), which has no date there, is left out.
template <typename Take>
void ForEachEvent(const FeatureValue& value, Take&& take) {
  std::visit(
      [&take](const auto& alternative) {
        AddEvents(alternative, [&take](CalendarEvent& event) {
          if (static_cast<int>(chr::year_month_day{event.date}.year()) <= kLastFourDigitYear) {
            take(event);
          }
        });
      },
      value);
}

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

// A date's value. Up to the year 3000 it goes in as libical's time type, which its writer takes
// as it is; after that, through the reader (TimeValue), which the type cannot stand in for. The
// two give the same text (every Friday the 13th of 1753 to 9999 is written both ways in the
// tests).
icalvalue* DateValueOf(DateValue date) {
  constexpr int kLastTimeTypeYear = 3000;
  const chr::year_month_day day{date};
  const int year = static_cast<int>(day.year());
  if (year < 1 || year > kLastTimeTypeYear) {
    return TimeValue(ICAL_DATE_VALUE, BasicDate(date));
  }
  icaltimetype time = icaltime_null_date();
  time.year = year;
  time.month = static_cast<int>(static_cast<unsigned>(day.month()));
  time.day = static_cast<int>(static_cast<unsigned>(day.day()));
  return Made(icalvalue_new_date(time));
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

// One VEVENT that takes each event's values in turn: the events' text is the same as that of a
// component made for every event, without making and freeing thousands of them. Its properties
// stand in the order UID, DTSTAMP (the run's, made once), DTSTART, SUMMARY and, for an event
// that has them, CATEGORIES.
//
// libical writes a component as its BEGIN line, each property's lines in turn and its END line,
// and most of an event's time went into writing the lines that are the same in every event
// (BEGIN, DTSTAMP and END, and SUMMARY and CATEGORIES in a list of one kind): those are written
// once and kept, and libical writes the lines of a property only when its value changes. The
// first event of each shape (with CATEGORIES or without) is written whole by libical as well,
// and should the pieces ever differ from it, every event is written whole from then on.
class EventWriter {
 public:
  explicit EventWriter(chr::sys_seconds stamp) : event_(NewComponent(icalcomponent_new_vevent())) {
    {
      const Text empty(Made(icalcomponent_as_ical_string_r(event_.get())));
      const std::string_view both = empty.get();
      const std::size_t end = both.find("END:");
      if (end == std::string_view::npos) {
        throw std::runtime_error("libical wrote an event in an unknown way");
      }
      begin_ = both.substr(0, end);
      end_ = both.substr(end);
    }
    uid_ = Added(icalproperty_new_uid(""));
    WrittenTo(stamp_line_, Added(StampProperty(stamp)));
    start_ = Added(TimeProperty(ICAL_DTSTART_PROPERTY, ICAL_DATE_VALUE, "00010101"));
    summary_ = Added(icalproperty_new_summary(""));
  }

  // Appends the event as libical writes it.
  void Append(const CalendarEvent& event, std::string& text) {
    icalproperty_set_value(uid_, Made(icalvalue_new_text(event.uid.c_str())));
    WrittenTo(uid_line_, uid_);
    icalproperty_set_value(start_, DateValueOf(event.date));
    WrittenTo(start_line_, start_);
    if (!summary_written_ || event.summary != summary_text_) {
      summary_text_ = event.summary;
      icalproperty_set_value(summary_, Made(icalvalue_new_text(summary_text_.c_str())));
      WrittenTo(summary_line_, summary_);
      summary_written_ = true;
    }
    std::string categories = Joined(event.categories);
    if (categories != categories_text_) {
      categories_text_ = std::move(categories);
      if (categories_ != nullptr) {
        icalcomponent_remove_property(event_.get(), categories_);
        icalproperty_free(categories_);
        categories_ = nullptr;
      }
      categories_line_.clear();
      if (!categories_text_.empty()) {
        categories_ = Added(icalproperty_new_categories(categories_text_.c_str()));
        WrittenTo(categories_line_, categories_);
      }
    }
    const std::size_t start = text.size();
    text += begin_;
    text += uid_line_;
    text += stamp_line_;
    text += start_line_;
    text += summary_line_;
    text += categories_line_;
    text += end_;
    bool& checked = categories_ != nullptr ? checked_with_categories_ : checked_without_;
    if (whole_ || !checked) {
      const Text written(Made(icalcomponent_as_ical_string_r(event_.get())));
      const std::string_view whole = written.get();
      if (std::string_view(text).substr(start) != whole) {
        whole_ = true;
        text.resize(start);
        text += whole;
      }
      checked = true;
    }
  }

 private:
  // The property, added at the end of the event.
  icalproperty* Added(icalproperty* property) {
    Add(event_.get(), property);
    return property;
  }

  // The property's lines as libical writes them, in place of what `lines` held.
  static void WrittenTo(std::string& lines, icalproperty* property) {
    const Text written(Made(icalproperty_as_ical_string_r(property)));
    lines.assign(written.get());
  }

  Component event_;
  // The event's properties, owned by it.
  icalproperty* uid_ = nullptr;
  icalproperty* start_ = nullptr;
  icalproperty* summary_ = nullptr;
  icalproperty* categories_ = nullptr;
  std::string summary_text_;
  bool summary_written_ = false;
  std::string categories_text_;
  // The lines of each piece as libical last wrote them.
  std::string begin_;
  std::string end_;
  std::string uid_line_;
  std::string stamp_line_;
  std::string start_line_;
  std::string summary_line_;
  std::string categories_line_;
  bool checked_without_ = false;          // an event without CATEGORIES written whole once
  bool checked_with_categories_ = false;  // and one with
  bool whole_ = false;                    // the pieces differed: every event written whole
};

// Appends VEVENTs to a text one by one. The events of a value are about as long as one another:
// after the first, room for the rest is made at once, so that a long calendar is not copied again
// and again as it grows (each copy into pages new to the process).
class EventsAppender {
 public:
  EventsAppender(chr::sys_seconds stamp, std::size_t at_most, std::string& text)
      : stamp_(stamp), at_most_(at_most), text_(text) {}

  void Append(const CalendarEvent& event) {
    if (writer_) {
      writer_->Append(event, text_);
      return;
    }
    writer_.emplace(stamp_);
    const std::size_t before = text_.size();
    writer_->Append(event, text_);
    const std::size_t first = text_.size() - before;
    const std::size_t rest = at_most_ > 1 ? at_most_ - 1 : 0;
    text_.reserve(text_.size() + rest * first + rest * first / 8);
  }

 private:
  chr::sys_seconds stamp_;
  std::size_t at_most_;
  std::string& text_;
  std::optional<EventWriter> writer_;  // made at the first event
};

}  // namespace

std::vector<CalendarEvent> CalendarEventsOf(const FeatureValue& value) {
  std::vector<CalendarEvent> events;
  events.reserve(EventsAtMost(value));
  ForEachEvent(value, [&events](CalendarEvent& event) { events.push_back(std::move(event)); });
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
  EventsAppender appender(stamp, events.size(), text);
  for (const CalendarEvent& event : events) {
    appender.Append(event);
  }
  return text;
}

bool AppendCalendarEvents(const FeatureValue& value, chr::sys_seconds stamp, bool& open,
                          std::unordered_set<std::string>* written, std::string& out) {
  // The events are written as they are made, straight into `out`: a long list is never held
  // whole, nor its calendar copied.
  const std::size_t before = out.size();
  std::vector<std::string> added;  // the UIDs this call added to `written`
  bool any = false;
  bool appended = false;
  try {
    EventsAppender appender(stamp, EventsAtMost(value), out);
    ForEachEvent(value, [&](const CalendarEvent& event) {
      any = true;
      if (written != nullptr) {
        if (!written->insert(event.uid).second) {
          return;  // in the calendar already
        }
        added.push_back(event.uid);
      }
      if (!appended && !open) {
        out += ICalendarHead();
      }
      appended = true;
      appender.Append(event);
    });
  } catch (...) {
    out.resize(before);  // nothing of a calendar that failed
    if (written != nullptr) {
      for (const std::string& uid : added) {
        written->erase(uid);  // not written after all
      }
    }
    throw;
  }
  if (appended) {
    open = true;
  }
  return any;  // without events, nothing was appended
}

std::string ICalendarText(const FeatureValue& value, chr::sys_seconds stamp) {
  std::string text = ICalendarHead();
  text += ICalendarEventsText(CalendarEventsOf(value), stamp);
  text += kICalendarTail;
  return text;
}

}  // namespace tallimere
