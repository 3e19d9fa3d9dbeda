// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The dated events of a feature's value as an iCalendar (RFC 5545) calendar, written by
// libical: tallimere-cli's --format ics, and what the window and the page save as iCalendar.
//
// Each event is an all-day VEVENT: its date as DTSTART;VALUE=DATE (with no DTEND, the event
// lasts that one day), a SUMMARY, a UID that follows from the event alone (the same from run to
// run, so a calendar program that goes by the UID updates the event on a second import), the
// DTSTAMP its caller gives (the front end decides when the calendar was made), and CATEGORIES
// for the countries of a national holiday.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "features/catalog.h"

namespace tallimere {

struct CalendarEvent {
  std::string uid;
  std::string summary;
  DateValue date;
  std::vector<std::string_view> categories;
};

// The events of the value in its own order: every Friday the 13th of the list, every feast of
// the festivals, every row of the holiday table (none before HolidayTableYear), the next
// birthday and the coming milestone of a life. The other values hold none. An event after the
// year 9999, which iCalendar's four-digit years cannot date, is left out.
std::vector<CalendarEvent> CalendarEventsOf(const FeatureValue& value);

// One VCALENDAR (PRODID, VERSION 2.0) holding the value's events, with `stamp` (a UTC time, kept
// within the years 1 to 9999: before them the first second of the year 1, after them the last
// second of 9999) as every event's DTSTAMP. Lines end with CR LF and are folded at 75 octets. A
// value without events gives the calendar without any, which RFC 5545 does not allow (a
// VCALENDAR holds at least one component): the table of renderings (renderings.h) writes no
// calendar for it.
std::string ICalendarText(const FeatureValue& value, std::chrono::sys_seconds stamp);

// The same calendar written piece by piece, for a calendar of many runs (tallimere-cli --each):
// ICalendarHead, then the VEVENTs of ICalendarEventsText in any number of parts, then
// kICalendarTail, are the bytes of ICalendarText holding the same events.
std::string ICalendarHead();
std::string ICalendarEventsText(const std::vector<CalendarEvent>& events,
                                std::chrono::sys_seconds stamp);
inline constexpr std::string_view kICalendarTail = "END:VCALENDAR\r\n";

// The value's events appended to a calendar being written in `out`: ICalendarHead first while
// `open` is false (which it then sets), then the VEVENTs of the events whose UIDs `written`
// does not hold yet, each UID added to it (null: of every event). False, and nothing
// appended, for a value without events: it has no calendar, which must hold one. A failure
// leaves `open` and `written` as they were.
bool AppendCalendarEvents(const FeatureValue& value, std::chrono::sys_seconds stamp, bool& open,
                          std::unordered_set<std::string>* written, std::string& out);

}  // namespace tallimere
