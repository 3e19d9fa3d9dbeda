// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's plan: the buttons it presses and what each asks, how it presses them, and what
// an answer it gives calls for.
#pragma once

#include <QString>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "dialog_driver.h"
#include "features/calendars/year_calendar.h"
#include "shell/shell.h"

namespace tallimere::testing::monkey {

namespace chr = std::chrono;

// The fixture's clock stands at noon on this day.
inline constexpr chr::year_month_day kToday{chr::year{1998}, chr::December, chr::day{25}};

inline constexpr std::array<std::string_view, 7> kWeekdayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
inline constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The buttons and what they ask: the plan the presses follow.

enum class Ask : std::uint8_t { kDate, kBirthDate, kYear, kMonthYear };

struct ButtonPlan {
  const char* title;
  std::size_t asks;  // the most prompts a run shows
  std::array<Ask, 2> ask;
  double point_size;  // of the box while the run is under way and of its result
};

inline constexpr std::size_t kDayOfWeek = 0;
inline constexpr std::size_t kDaysApart = 1;
inline constexpr std::size_t kFridays = 2;
inline constexpr std::size_t kFestivals = 3;
inline constexpr std::size_t kFacts = 4;
inline constexpr std::size_t kLife = 5;
inline constexpr std::size_t kMonthCalendar = 6;
inline constexpr std::size_t kYearCalendar = 7;

inline constexpr std::array<ButtonPlan, 8> kButtons{{
    {"Day of the Week", 1, {Ask::kDate, Ask::kDate}, kNormalPointSize},
    {"Days Apart", 2, {Ask::kDate, Ask::kDate}, kNormalPointSize},
    {"Friday the 13th.", 2, {Ask::kYear, Ask::kYear}, kNormalPointSize},
    {"Religious Festivals", 1, {Ask::kYear, Ask::kYear}, kNormalPointSize},
    {"Calendar Facts", 1, {Ask::kYear, Ask::kYear}, kNormalPointSize},
    {"This is Your Life", 1, {Ask::kBirthDate, Ask::kBirthDate}, kNormalPointSize},
    {"Month Calendar", 1, {Ask::kMonthYear, Ask::kMonthYear}, kNormalPointSize},
    {"Year Calendar", 1, {Ask::kYear, Ask::kYear}, kYearCalendarPointSize},
}};

// How a button is pressed.
enum class Push : std::uint8_t { kClick, kMouse, kSpace, kReturn };

// What an answer calls for.

// The way a given answer ends the run, or kRead when it is read and the run goes on.
enum class End : std::uint8_t {
  kRead,
  kNoDate,
  kTooSmall,
  kBirthInFuture,
  kNoSlash,
  kBadMonth,
  kTooLarge,
  kNotInteger,
  kMonthNotInteger,
  kNotNumeric,
  kMonthNotNumeric,
};

// The one line the box shows for an answer that ends the run; empty for kRead.
std::string MessageOf(End end);

// Whether the text is one of the lines a message can be.
bool IsKnownMessage(const QString& text);

// What an answer means once it is given: how the run ends, or the value it is read as.
struct Meaning {
  End end = End::kRead;
  chr::year_month_day date{};  // a date read
  int year = 0;                // a year read, or the year of a month and year
  int month = 0;               // the month of a month and year
};

inline Meaning Refused(End end) {
  Meaning meaning;
  meaning.end = end;
  return meaning;
}
inline Meaning DateRead(chr::year_month_day date) {
  Meaning meaning;
  meaning.end = End::kRead;
  meaning.date = date;
  return meaning;
}
inline Meaning YearRead(int year) {
  Meaning meaning;
  meaning.end = End::kRead;
  meaning.year = year;
  return meaning;
}
inline Meaning MonthYearRead(chr::year_month month) {
  Meaning meaning = YearRead(static_cast<int>(month.year()));
  meaning.month = static_cast<int>(static_cast<unsigned>(month.month()));
  return meaning;
}

// One answer to one prompt.
struct Reply {
  QString text;         // what goes into the field
  bool pasted = false;  // put into the field as a whole, as a paste would, not key by key
  Finish finish = Finish::kOk;
  bool tick = false;  // the clock ticks while the dialog is open
  Meaning meaning;    // what the text calls for when OK or Enter gives it
  std::string kind;   // valid, invalid, hostile: ... or cancel, for the failure report

  [[nodiscard]] bool Given() const { return finish == Finish::kOk || finish == Finish::kEnter; }
};

// An answer given with OK; RandomReply decides later how it is typed and given.
inline Reply GivenReply(QString text, Meaning meaning, std::string kind) {
  return Reply{std::move(text), false, Finish::kOk, false, meaning, std::move(kind)};
}

inline chr::sys_days Days(const chr::year_month_day& date) {
  return chr::sys_days{date};
}

inline chr::year_month_day Ymd(int year, int month, int day) {
  return {chr::year{year}, chr::month{static_cast<unsigned>(month)},
          chr::day{static_cast<unsigned>(day)}};
}

}  // namespace tallimere::testing::monkey
