// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Running feature handlers without a window: scripted answers (the shell's ScriptedPrompter
// records every prompt asked), a fixed clock, ready-made regional settings, and the boxes a run
// can end with.
#pragma once

#include <array>
#include <chrono>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/date_services.h"
#include "features/calendars/year_calendar.h"  // kYearCalendarPointSize, the size other than 12
#include "shell/scripted_prompter.h"
#include "shell/shell.h"

namespace tallimere {

// Shows a box in a failure message as its fields, the text escaped.
inline void PrintTo(const OutputBox& box, std::ostream* out) {
  constexpr std::array<std::string_view, 3> kOutcomes{"result", "message", "cancelled"};
  *out << "{\"";
  for (const char c : box.text) {
    if (c == '\r') {
      *out << "\\r";
    } else if (c == '\n') {
      *out << "\\n";
    } else {
      *out << c;
    }
  }
  *out << "\", colour " << box.colour << ", " << box.point_size << " pt, "
       << kOutcomes[static_cast<std::size_t>(box.outcome)] << "}";
}

inline void PrintTo(const AskedPrompt& asked, std::ostream* out) {
  *out << "{\"" << asked.prompt << "\", title \"" << asked.title << "\", default \""
       << asked.default_text << "\"}";
}

}  // namespace tallimere

namespace tallimere::testing {

// What the box holds after a run, by how the run ended.
inline OutputBox ResultBox(std::string text, double point_size = kNormalPointSize) {
  return OutputBox{std::move(text), NormalColour, point_size, Outcome::kResult};
}
inline OutputBox MessageBox(std::string message) {
  return OutputBox{std::move(message), ErrorColour, kNormalPointSize, Outcome::kMessage};
}
inline OutputBox CancelledBox(double point_size = kNormalPointSize, std::string text = {}) {
  return OutputBox{std::move(text), NormalColour, point_size, Outcome::kCancelled};
}

// The prompts of a run that asked once, with the given text and title and the empty default
// answer every prompt has: EXPECT_EQ(run.prompter.Asked(), AskedOnce(prompt, title)).
inline std::vector<AskedPrompt> AskedOnce(std::string_view prompt, std::string_view title) {
  return {AskedPrompt{std::string(prompt), std::string(title), ""}};
}

inline DateValue Date(int year, unsigned month, unsigned day) {
  return DateValue{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
}

// Noon of the given day, so that a test never sits on midnight.
inline DateTimeValue Noon(int year, unsigned month, unsigned day) {
  return DateTimeValue{Date(year, month, day)} + std::chrono::hours{12};
}

inline DateSettings UkSettings() {
  return DateSettings{FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/", "HH:mm:ss"};
}
inline DateSettings UsSettings() {
  return DateSettings{FieldOrder::kMonthDayYear, "M/d/yyyy", "/", "h:mm:ss AP"};
}
inline DateSettings IsoSettings() {
  return DateSettings{FieldOrder::kYearMonthDay, "yyyy-MM-dd", "-", "HH:mm:ss"};
}
inline DateSettings GermanSettings() {
  return DateSettings{FieldOrder::kDayMonthYear, "dd.MM.yyyy", ".", "HH:mm:ss"};
}

// Lines joined and each ended by CR LF.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (const std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// The pieces of the text between the CR LFs; a text ending in CR LF ends in an empty piece.
inline std::vector<std::string> SplitCrLf(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find("\r\n"); end != std::string_view::npos;
       end = text.find("\r\n", start)) {
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  lines.emplace_back(text.substr(start));
  return lines;
}

// The text without its trailing blanks.
inline std::string TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{}
                                                    : text.substr(0, last + 1));
}

// What one handler run needs: scripted answers, today fixed, UK settings unless told otherwise.
// A test calls the handler on `shell` and then looks at the box and the prompts asked.
struct HandlerRun {
  explicit HandlerRun(std::vector<std::string> answers, DateTimeValue now = Noon(1996, 6, 15),
                      DateSettings settings = UkSettings())
      : prompter(std::move(answers)), clock(now), shell(prompter, clock, std::move(settings)) {}

  HandlerRun(const HandlerRun&) = delete;
  HandlerRun& operator=(const HandlerRun&) = delete;

  ScriptedPrompter prompter;
  FixedClock clock;
  Shell shell;
};

}  // namespace tallimere::testing
