// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The renderings of a feature's value, in one table that every front end reads: the command
// line's --format names a row, the window's Save As offers the rows as file types, the page's
// Keep menu as downloads (its numbers, names, extensions and media types come from the build,
// constants.js), and the WebAssembly binding numbers them. Each row writes a value's bytes, or
// nothing where there is nothing to write: a value without events has no calendar.
//
// A new rendering is a row here with its renderer (a function of the value, the regional
// settings and the stamp); the front ends offer it from then on.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>

#include "features/catalog.h"
#include "formats/icalendar_format.h"
#include "formats/json_format.h"
#include "formats/plain_text.h"

namespace tallimere {

// What a rendering writes from: a feature's value, the regional settings its text shows dates
// in, and the moment a calendar is made (its DTSTAMP, UTC).
struct RenderingInput {
  const FeatureValue& value;
  const DateSettings& settings;
  std::chrono::sys_seconds stamp;
};

// Many values written one after another as one output, as tallimere-cli --each writes them:
// what a rendering that frames them all (one calendar of every line's events) has written so
// far.
struct RenderingStream {
  bool open = false;                        // the frame's head is written, so its end must be
  std::unordered_set<std::string> written;  // what is written only once: the events' UIDs
};

struct Rendering {
  std::string_view name;        // --format's word, and the key of the page's items
  std::string_view title;       // the file type's name in Save As and the Keep menu
  std::string_view extension;   // a file's, without the dot
  std::string_view media_type;  // a download's
  // Whether its bytes are the output box's text as the feature's handler shows it, made plain:
  // a run then writes them with the handler itself, straight into the box, and a cancelled
  // run's box is written too.
  bool box_text;
  // Whether its bytes carry the moment they are made, the stamp (a calendar's DTSTAMP).
  bool stamped;
  // What --help says it writes, in brackets after its name ("the result as one JSON
  // object"); for the first row, the default, nothing.
  std::string_view help;
  // Whether the values of a feature can be written so at all: a feature whose values hold no
  // dates has no calendar. Null: every feature's can.
  bool (*offered)(const Feature& feature);
  // Appends the value's bytes to `out`: false, and nothing appended, when there is nothing to
  // write.
  bool (*append)(const RenderingInput& input, std::string& out);
  // Appends what the value adds to a stream of many (the same false); null for a rendering
  // whose stream is each value's bytes in turn, as `append` writes them.
  bool (*append_to_stream)(const RenderingInput& input, RenderingStream& stream, std::string& out);
  // What ends a stream whose frame is open.
  std::string_view stream_end;
  // Why a value may have nothing to write, for the command line's message.
  std::string_view nothing_to_write;
};

inline constexpr std::array kRenderings{
    Rendering{
        .name = "text",
        .title = "Text",
        .extension = "txt",
        .media_type = "text/plain;charset=utf-8",
        .box_text = true,
        .stamped = false,
        .help = "",
        .offered = nullptr,
        // The box's text as its handler shows it, with the platform's line ends.
        .append =
            [](const RenderingInput& input, std::string& out) {
              const std::size_t start = out.size();
              AppendFeatureValueText(input.value, input.settings, out);
              MakePlainText(out, start);
              return true;
            },
        .append_to_stream = nullptr,
        .stream_end = "",
        .nothing_to_write = "",
    },
    Rendering{
        .name = "json",
        .title = "JSON",
        .extension = "json",
        .media_type = "application/json",
        .box_text = false,
        .stamped = false,
        .help = "the result as one JSON object",
        .offered = nullptr,
        .append =
            [](const RenderingInput& input, std::string& out) {
              AppendJsonText(input.value, out);
              return true;
            },
        .append_to_stream = nullptr,
        .stream_end = "",
        .nothing_to_write = "",
    },
    Rendering{
        .name = "ics",
        .title = "iCalendar",
        .extension = "ics",
        .media_type = "text/calendar;charset=utf-8",
        .box_text = false,
        .stamped = true,
        .help = "its dates as iCalendar events",
        .offered = [](const Feature& feature) { return feature.may_have_events; },
        .append =
            [](const RenderingInput& input, std::string& out) {
              bool open = false;
              if (!AppendCalendarEvents(input.value, input.stamp, open, nullptr, out)) {
                return false;
              }
              out += kICalendarTail;
              return true;
            },
        // One calendar of every value's events, each event once.
        .append_to_stream =
            [](const RenderingInput& input, RenderingStream& stream, std::string& out) {
              return AppendCalendarEvents(input.value, input.stamp, stream.open, &stream.written,
                                          out);
            },
        .stream_end = kICalendarTail,
        .nothing_to_write = "the result has no dates to write as iCalendar events.",
    },
};

// The text comes first: the default of --format and the first file type offered. The binding
// numbers the others from 0, as the renderings besides the text that tallimere_run gives.
static_assert(kRenderings.front().name == "text");
// Each name and each extension once: --format goes by the names, the page's items by the
// extensions.
static_assert([] {
  for (std::size_t first = 0; first < kRenderings.size(); ++first) {
    for (std::size_t second = first + 1; second < kRenderings.size(); ++second) {
      if (kRenderings[first].name == kRenderings[second].name ||
          kRenderings[first].extension == kRenderings[second].extension) {
        return false;
      }
    }
  }
  return true;
}());

// The place of the rendering named `name` in kRenderings; past the end for none.
constexpr std::size_t RenderingIndex(std::string_view name) {
  std::size_t index = 0;
  while (index < kRenderings.size() && kRenderings[index].name != name) {
    ++index;
  }
  return index;
}

// The rendering named `name`, or null.
constexpr const Rendering* FindRendering(std::string_view name) {
  const std::size_t index = RenderingIndex(name);
  return index < kRenderings.size() ? &kRenderings[index] : nullptr;
}

// The rendering named `name`, which must be one, for the code that names one.
consteval const Rendering& RenderingNamed(std::string_view name) {
  const std::size_t index = RenderingIndex(name);
  if (index == kRenderings.size()) {
    throw std::logic_error("no such rendering");
  }
  return kRenderings[index];
}

// Whether the feature's values can be written in the rendering at all.
constexpr bool IsOffered(const Rendering& rendering, const Feature& feature) {
  return rendering.offered == nullptr || rendering.offered(feature);
}

// Appends what the value adds to the stream; false when it has nothing to write.
inline bool AppendToStream(const Rendering& rendering, const RenderingInput& input,
                           RenderingStream& stream, std::string& out) {
  return rendering.append_to_stream != nullptr ? rendering.append_to_stream(input, stream, out)
                                               : rendering.append(input, out);
}

// Appends what ends the stream, when its frame is open.
inline void EndStream(const Rendering& rendering, const RenderingStream& stream, std::string& out) {
  if (stream.open) {
    out += rendering.stream_end;
  }
}

}  // namespace tallimere
