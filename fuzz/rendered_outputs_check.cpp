// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks the readers the fuzz targets judge the renderings with (rendered_outputs.h): they
// take what the renderings write, and refuse each fault a rendering could make, so that a
// fuzz run that passes means the outputs are sound. Run by the fuzz build's CTest; prints each
// case that goes wrong and exits 1.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "features/yearfacts/religious_festivals.h"
#include "formats/icalendar_format.h"
#include "formats/json_format.h"
#include "rendered_outputs.h"

namespace {

namespace chr = std::chrono;

// The text with the first `from` replaced by `to`; a text without `from` is a fault of the
// case itself.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  // Only the first occurrence changes, so in a calendar a single spoilt event or line has to be
  // enough for the refusal.
  const std::size_t at = text.find(from);
  if (at == std::string::npos) {
    // Throwing keeps a stale case apart from a reader's mistake: an unchanged text would be taken,
    // and the run would then blame the reader for missing a fault that was never put in.
    throw std::invalid_argument("no \"" + std::string(from) + "\" in the text");
  }
  return text.replace(at, from.size(), to);
}

// One trial of a reader: `change` gets the sound text by const reference and returns the altered
// copy, so no case builds on another's damage, and `taken` is the verdict the reader must reach.
struct Case {
  const char* name;
  std::function<std::string(const std::string&)> change;
  bool taken;
};

}  // namespace

int main() {
  // The cases below search for text that follows from this year, such as 20270106 and the Epiphany
  // UID. With another year Replaced would throw, and those cases would count as wrong.
  const tallimere::FestivalList festivals = tallimere::FestivalsOf(2027);
  // Written as 20270301T120000Z, which the DTSTAMP cases search for; change them together.
  constexpr chr::sys_seconds kStamp{chr::sys_days{chr::year{2027} / chr::March / 1} +
                                    chr::hours{12}};
  const std::string calendar = tallimere::ICalendarText(festivals, kStamp);
  const std::string json = tallimere::JsonText(festivals);
  int wrong = 0;

  // The unaltered text heads both tables. Without it, a reader that refused everything would pass
  // every other case.
  const auto same = [](const std::string& text) { return text; };
  const std::vector<Case> calendar_cases = {
      {"the calendar as written", same, true},
      {"a DTSTART without VALUE=DATE",
       [](const std::string& text) { return Replaced(text, "DTSTART;VALUE=DATE:", "DTSTART:"); },
       false},
      {"a DTSTART of a date and time",
       [](const std::string& text) {
         return Replaced(text, "DTSTART;VALUE=DATE:20270106", "DTSTART:20270106T000000Z");
       },
       false},
      {"a day that does not exist",
       [](const std::string& text) { return Replaced(text, ":20270106", ":20270230"); }, false},
      {"an event without its UID",
       [](const std::string& text) {
         // The CR LF goes with the property, so the missing UID is the only fault left in the
         // text.
         return Replaced(text, "UID:festival-2027-01-06-epiphany@tallimere\r\n", "");
       },
       false},
      {"an event with two UIDs",
       [](const std::string& text) { return Replaced(text, "UID:", "UID:a@b\r\nUID:"); }, false},
      {"an event without its SUMMARY",
       [](const std::string& text) { return Replaced(text, "SUMMARY:Epiphany\r\n", ""); }, false},
      {"an empty SUMMARY",
       [](const std::string& text) { return Replaced(text, "SUMMARY:Epiphany", "SUMMARY:"); },
       false},
      {"an event without its DTSTAMP",
       [](const std::string& text) { return Replaced(text, "DTSTAMP:20270301T120000Z\r\n", ""); },
       false},
      {"a DTSTAMP in local time",
       [](const std::string& text) {
         return Replaced(text, "DTSTAMP:20270301T120000Z", "DTSTAMP:20270301T120000");
       },
       false},
      {"VERSION 1.0",
       [](const std::string& text) { return Replaced(text, "VERSION:2.0", "VERSION:1.0"); }, false},
      {"no PRODID",
       [](const std::string& text) {
         // Cuts from the property's name to the end of its line, so the case need not repeat the
         // product identifier; the 2 steps over the CR LF.
         const std::size_t start = text.find("PRODID:");
         return text.substr(0, start) + text.substr(text.find("\r\n", start) + 2);
       },
       false},
      {"a line that libical cannot read",
       [](const std::string& text) { return Replaced(text, "BEGIN:VEVENT", "X\r\nBEGIN:VEVENT"); },
       false},
      {"a to-do among the events",
       [](const std::string& text) {
         // The to-do is well formed. ReadCalendar refuses it because the count of all components
         // is then one more than the count of events.
         return Replaced(text, "END:VCALENDAR",
                         "BEGIN:VTODO\r\nUID:t@t\r\nEND:VTODO\r\nEND:VCALENDAR");
       },
       false},
      {"LF line ends", [](const std::string& text) { return Replaced(text, "\r\n", "\n"); }, false},
      {"a line of 76 octets",
       [](const std::string& text) {
         // "SUMMARY:" is 8 octets and 68 more make 76, one past the limit: FoldedLines finds the
         // CR LF at 76 and refuses the text before libical sees it.
         return Replaced(text, "SUMMARY:Epiphany", "SUMMARY:" + std::string(68, 'x'));
       },
       false},
      {"no END:VCALENDAR",
       [](const std::string& text) { return Replaced(text, "END:VCALENDAR\r\n", ""); }, false},
      {"an empty text", [](const std::string& /*text*/) { return std::string(); }, false},
  };
  for (const Case& check : calendar_cases) {
    // Caught inside the loop, so a case whose change cannot be made is counted as wrong and the
    // remaining cases still run.
    try {
      const std::optional<std::vector<tallimere::fuzzing::ReadEvent>> read =
          tallimere::fuzzing::ReadCalendar(check.change(calendar));
      // Reading without an error is not enough: a calendar that comes back with more or fewer
      // events than there are festivals counts as refused, so the unaltered text also shows that
      // no event gets lost.
      const bool taken = read.has_value() && read->size() == festivals.festivals.size();
      if (taken != check.taken) {
        // Prints what the reader did, which is the opposite of what the case expects.
        std::printf("ReadCalendar: %s: %s\n", check.name, taken ? "taken" : "refused");
        ++wrong;
      }
    } catch (const std::invalid_argument& error) {
      std::printf("ReadCalendar: %s: %s\n", check.name, error.what());
      ++wrong;
    }
  }

  // The array and the half text get their line feed back after the cut, so they pass the one-line
  // test and must be refused by what the JSON reader finds. The line feed after a comma is the
  // reverse: still valid JSON, refused only for being two lines.
  const std::vector<Case> json_cases = {
      {"the object as written", same, true},
      {"no line feed", [](const std::string& text) { return text.substr(0, text.size() - 1); },
       false},
      {"CR LF", [](const std::string& text) { return Replaced(text, "\n", "\r\n"); }, false},
      {"two lines", [](const std::string& text) { return Replaced(text, ",", ",\n"); }, false},
      {"an array",
       [](const std::string& text) { return "[" + text.substr(0, text.size() - 1) + "]\n"; },
       false},
      {"cut short", [](const std::string& text) { return text.substr(0, text.size() / 2) + "\n"; },
       false},
      {"something after the object",
       [](const std::string& text) { return Replaced(text, "}\n", "}}\n"); }, false},
  };
  for (const Case& check : json_cases) {
    try {
      // Only acceptance is judged here; the members of the object are not compared with the
      // festivals.
      const bool taken = tallimere::fuzzing::ReadJsonLine(check.change(json)).has_value();
      if (taken != check.taken) {
        std::printf("ReadJsonLine: %s: %s\n", check.name, taken ? "taken" : "refused");
        ++wrong;
      }
    } catch (const std::invalid_argument& error) {
      std::printf("ReadJsonLine: %s: %s\n", check.name, error.what());
      ++wrong;
    }
  }
  if (wrong == 0) {
    // The 2 taken off are the unaltered texts, one in each table: 18 and 7 cases give 23 faults.
    // Another case that expects to be taken would need this number raised.
    std::printf("the readers take both renderings and refuse %zu faults\n",
                calendar_cases.size() + json_cases.size() - 2);
  }
  return wrong == 0 ? 0 : 1;
}
