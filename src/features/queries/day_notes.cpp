// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/queries/day_notes.h"

#include <array>
#include <chrono>
#include <string_view>

#include "shell/text_columns.h"

namespace tallimere {
namespace {

struct DayNoteRow {
  std::int16_t month;
  std::int16_t day;
  std::string_view note;
  std::string_view name;  // the day's name, as the note says it
};

// At most one note a day; the 13th of a month never has one, so a note never meets the
// Friday-the-13th remark.
constexpr std::array<DayNoteRow, 12> DayNoteTable{{
    {1, 1, "January 1 is New Year's Day.", "New Year's Day"},
    {1, 25, "It is Burns Night in Scotland.", "Burns Night"},
    {2, 2, "February 2 is Candlemas.", "Candlemas"},
    {2, 14, "February 14 is St. Valentine's Day.", "St. Valentine's Day"},
    {4, 1, "April 1 is April Fool's Day.", "April Fool's Day"},
    {5, 1, "May 1 is May Day.", "May Day"},
    {7, 15, "July 15 is St. Swithin's Day.", "St. Swithin's Day"},
    {10, 31, "The evening of October 31 is Halloween.", "Halloween"},
    {11, 5, "November 5 is Guy Fawkes Day.", "Guy Fawkes Day"},
    {11, 11, "November 11 is Armistice Day.", "Armistice Day"},
    {12, 25, "December 25 is Christmas Day.", "Christmas Day"},
    {12, 31, "Tonight is Hogmanay in Scotland.", "Hogmanay"},
}};

constexpr bool NoNoteOnA13th() {
  for (const DayNoteRow& row : DayNoteTable) {
    if (row.day == 13) {
      return false;
    }
  }
  return true;
}
static_assert(NoNoteOnA13th());

constexpr bool EveryNoteSaysItsName() {
  for (const DayNoteRow& row : DayNoteTable) {
    if (row.name.empty() || row.note.find(row.name) == std::string_view::npos) {
      return false;
    }
  }
  return true;
}
static_assert(EveryNoteSaysItsName());

const DayNoteRow* RowOf(std::chrono::month_day day) {
  const auto month_number = static_cast<unsigned>(day.month());
  const auto day_number = static_cast<unsigned>(day.day());
  for (const DayNoteRow& row : DayNoteTable) {
    if (static_cast<unsigned>(row.month) == month_number &&
        static_cast<unsigned>(row.day) == day_number) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace

std::string_view DayNote(std::chrono::month_day day) {
  return TraditionalDayOf(day).note;
}

std::string_view TraditionalDayName(std::chrono::month_day day) {
  return TraditionalDayOf(day).name;
}

TraditionalDay TraditionalDayOf(std::chrono::month_day day) {
  const DayNoteRow* row = RowOf(day);
  return row == nullptr ? TraditionalDay{} : TraditionalDay{row->note, row->name};
}

void AppendDayNote(std::int16_t day, std::int16_t month, std::string& text) {
  AppendNoteLine(DayNote(std::chrono::month{static_cast<unsigned>(month)} /
                         std::chrono::day{static_cast<unsigned>(day)}),
                 text);
}

void AppendNoteLine(std::string_view note, std::string& text) {
  if (!note.empty()) {
    text += note;
    text += kCrLf;
  }
}

}  // namespace tallimere
