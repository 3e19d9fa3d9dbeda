// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "icalendar_limit.h"

#include <libical/ical.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace tallimere::bench {
namespace {

namespace chr = std::chrono;

// Deleter for the two kinds of thing libical hands over here: strings from its _r writers, which
// are malloc'ed and belong to the caller, and components, whose release also frees the properties
// and values attached to them.
struct Free {
  void operator()(char* text) const noexcept { std::free(text); }
  void operator()(icalcomponent* component) const noexcept { icalcomponent_free(component); }
};
using Text = std::unique_ptr<char, Free>;
using Component = std::unique_ptr<icalcomponent, Free>;

// Turns a null from libical into an exception, so callers can use the result without a check of
// their own.
template <typename T>
T* Made(T* made) {
  if (made == nullptr) {
    throw std::runtime_error("libical made no object");
  }
  return made;
}

// The last year libical's time type holds.
constexpr int kLastTimeTypeYear = 3000;

// Digits into a field of kWidth characters, from its end.
template <int kWidth>
void PutDigits(char* field, int number) {
  // Going from the last digit back pads with zeros on the left: PutDigits<2> with 6 writes "06". A
  // number too wide for the field loses its leading digits, and no terminating zero is written.
  for (int i = kWidth - 1; i >= 0; --i) {
    field[i] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
}

// The written property already ends in CR LF, so lines are joined without a separator.
void AppendWritten(std::string& out, icalproperty* property) {
  const Text written(Made(icalproperty_as_ical_string_r(property)));
  out += written.get();
}

}  // namespace

std::string LibicalFridays(int first_year, int last_year, chr::sys_seconds stamp) {
  // As the renderer: UTC's zone without reading the system's table of zones.
  icaltimezone_set_builtin_tzdata(1);
  set_zone_directory("");

  std::string out;
  {
    const Component calendar(Made(icalcomponent_new_vcalendar()));
    icalcomponent_add_property(
        calendar.get(), Made(icalproperty_new_prodid(
                            "-//Tallimere developers//Tallimere " TALLIMERE_VERSION "//EN")));
    icalcomponent_add_property(calendar.get(), Made(icalproperty_new_version("2.0")));
    const Text written(Made(icalcomponent_as_ical_string_r(calendar.get())));
    out = written.get();
  }
  constexpr std::string_view kTail = "END:VCALENDAR\r\n";
  // The empty calendar ends with its END line; cutting it off leaves the text open for events, and
  // the line goes back on after the last one.
  out.resize(out.size() - kTail.size());

  // The event and its lines, those that are the same in every event written once.
  const Component event(Made(icalcomponent_new_vevent()));
  std::string begin;
  std::string end;
  {
    const Text empty(Made(icalcomponent_as_ical_string_r(event.get())));
    const std::string_view both = empty.get();
    // An event without properties is only its BEGIN and END lines, so the split leaves
    // "BEGIN:VEVENT" in begin and "END:VEVENT" in end, each with its CR LF.
    const std::size_t split = both.find("END:");
    begin = both.substr(0, split);
    end = both.substr(split);
  }
  // Once added, a property belongs to the event. The raw pointers stay usable because the event
  // outlives the loop, and must not be freed here.
  icalproperty* uid = Made(icalproperty_new_uid("friday-13th"));
  icalcomponent_add_property(event.get(), uid);
  icalproperty* stamp_property = Made(icalproperty_new(ICAL_DTSTAMP_PROPERTY));
  {
    // Flooring to the day leaves the time of day as the remainder: midnight on 3 January 2027
    // becomes 20270103T000000Z.
    const chr::sys_days day = chr::floor<chr::days>(stamp);
    const chr::year_month_day date{day};
    const chr::hh_mm_ss<chr::seconds> clock{stamp - day};
    // Sixteen characters and the terminating zero that the empty initializer leaves in place.
    std::array<char, 17> text{};
    PutDigits<4>(&text[0], static_cast<int>(date.year()));
    PutDigits<2>(&text[4], static_cast<int>(static_cast<unsigned>(date.month())));
    PutDigits<2>(&text[6], static_cast<int>(static_cast<unsigned>(date.day())));
    text[8] = 'T';
    PutDigits<2>(&text[9], static_cast<int>(clock.hours().count()));
    PutDigits<2>(&text[11], static_cast<int>(clock.minutes().count()));
    PutDigits<2>(&text[13], static_cast<int>(clock.seconds().count()));
    text[15] = 'Z';
    icalproperty_set_value(stamp_property,
                           Made(icalvalue_new_from_string(ICAL_DATETIME_VALUE, text.data())));
  }
  icalcomponent_add_property(event.get(), stamp_property);
  icalproperty* start = Made(icalproperty_new(ICAL_DTSTART_PROPERTY));
  icalcomponent_add_property(event.get(), start);
  icalproperty* summary = Made(icalproperty_new_summary("Friday the 13th"));
  icalcomponent_add_property(event.get(), summary);
  std::string stamp_line;
  AppendWritten(stamp_line, stamp_property);
  std::string summary_line;
  AppendWritten(summary_line, summary);

  // "friday-13th-yyyy-mm-13@tallimere" and "yyyymm13".
  std::array<char, 34> uid_text{"friday-13th-yyyy-mm-13@tallimere"};
  std::array<char, 9> date_text{"yyyymm13"};
  // Room for every event at once (they are alike in length but for none), so that the calendar
  // is not copied as it grows.
  constexpr std::size_t kEventBytes = 144;    // "BEGIN:VEVENT" to "END:VEVENT", CR LF each
  constexpr std::size_t kFridaysPerYear = 2;  // 1.72 on average
  // For 1753 to 9999 this is 8247 * 2 * 144 = 2,375,136 bytes. The max keeps a reversed range from
  // turning into a huge unsigned size.
  out.reserve(out.size() +
              static_cast<std::size_t>(std::max(0, last_year - first_year + 1)) * kFridaysPerYear *
                  kEventBytes +
              kTail.size());
  chr::weekday thirteenth{chr::sys_days{chr::year{first_year} / chr::January / 13}};
  for (int year = first_year; year <= last_year; ++year) {
    for (unsigned month = 1; month <= 12; ++month) {
      if (thirteenth == chr::Friday) {
        PutDigits<4>(&uid_text[12], year);
        PutDigits<2>(&uid_text[17], static_cast<int>(month));
        // Setting a value frees the one before, so one property serves every event.
        icalproperty_set_value(uid, Made(icalvalue_new_text(uid_text.data())));
        icalvalue* date = nullptr;
        if (year <= kLastTimeTypeYear) {
          icaltimetype day = icaltime_null_date();
          day.year = year;
          day.month = static_cast<int>(month);
          day.day = 13;
          date = icalvalue_new_date(day);
        } else {
          PutDigits<4>(&date_text[0], year);
          PutDigits<2>(&date_text[4], static_cast<int>(month));
          date = icalvalue_new_from_string(ICAL_DATE_VALUE, date_text.data());
        }
        // One null check covers both ways of making the date.
        icalproperty_set_value(start, Made(date));
        // The order of these appends, not the order in which properties were added, fixes the
        // order of lines in the event.
        out += begin;
        AppendWritten(out, uid);
        out += stamp_line;
        AppendWritten(out, start);
        out += summary_line;
        out += end;
      }
      const chr::year_month_day_last last{chr::year{year} / chr::month{month} / chr::last};
      // Weekday addition wraps modulo 7: 13 January 1998 is a Tuesday, and 31 days on gives Friday
      // 13 February. This must follow the test, as it moves on to the next month.
      thirteenth += chr::days{static_cast<unsigned>(last.day())};
    }
  }
  out += kTail;
  return out;
}

}  // namespace tallimere::bench
