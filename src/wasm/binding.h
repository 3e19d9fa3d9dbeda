// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The functions the page calls in the WebAssembly core, as plain C functions: text crosses as
// UTF-8 bytes and their length, and every reply belongs to the caller until tallimere_free_reply.
// The page's wrapper of the core (web/core.js) is their only caller; the tests call them too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formats/renderings.h"

// The numbers that cross with the calls below. The page's script takes them from the build
// (constants.js, written by tallimere_page_parts), so the two sides cannot drift apart.
namespace tallimere::wasm {

inline constexpr std::size_t kAnswerLengthBytes = 4;  // each packed answer starts with its length

// The clock boxes, as tallimere_clock_samples takes them.
inline constexpr int kDateBoxNumber = 0;  // Text3
inline constexpr int kTimeBoxNumber = 1;  // Text2

// The texts of a step's reply, and of the clock's.
inline constexpr int kBoxText = 0;
inline constexpr int kPromptText = 1;
inline constexpr int kTitleText = 2;
inline constexpr int kFileNameText = 3;  // after them in tallimere_file's
inline constexpr int kDateText = 0;
inline constexpr int kTimeText = 1;

// The renderings of a feature's value that tallimere_render gives: those of the table of
// renderings (formats/renderings.h) after the text, which tallimere_run gives, numbered from 0
// in its order. tallimere_file numbers the table's rows as they stand, the text 0.
constexpr int ValueRenderingNumber(std::string_view name) {
  return static_cast<int>(RenderingIndex(name)) - 1;
}
inline constexpr int kValueRenderings = static_cast<int>(kRenderings.size()) - 1;
inline constexpr int kJsonRendering = ValueRenderingNumber("json");      // one JSON object
inline constexpr int kICalendarRendering = ValueRenderingNumber("ics");  // a calendar of its events

}  // namespace tallimere::wasm

extern "C" {

// What a call hands back: a step of a feature run, the two clock texts, or the sample texts of
// a clock form.
struct TallimereReply;

// Runs feature number `feature` (0 to 7, Command3D1 to Command3D8) by replay with the answers
// packed in the `answers_size` bytes at `answers`: each answer is its length in bytes (four
// bytes, little-endian) followed by its UTF-8 bytes. `now` is the local date and time in
// seconds from 1 January 1970, 00:00, of local civil time (no time zone), in years 1 to 9999.
// The regional settings follow from the locale's short date and short time patterns. Returns
// null for a feature number or a time out of range.
TallimereReply* tallimere_run(int feature, const char* answers, std::size_t answers_size,
                              double now, const char* date_pattern, std::size_t date_pattern_size,
                              const char* time_pattern, std::size_t time_pattern_size);

// Runs feature number `feature` as tallimere_run does, with the same answers, time and
// patterns, but a result's box holds rendering `rendering` of the feature's value instead of
// its text: kJsonRendering the JSON object tallimere-cli --format json writes, with its line
// feed; kICalendarRendering the calendar of --format ics (CR LF line breaks), with `stamp`
// (seconds from 1 January 1970, 00:00 UTC, kept within the years 1 to 9999) as its DTSTAMP,
// byte for byte what the command line writes for the same answers and stamp. A calendar must
// hold an event: for a value without any (Calendar Facts before 1990) the result's text is
// empty. A message, a cancel and a prompt are the steps tallimere_run gives. Null for a
// feature, rendering, time or stamp out of range, and for kICalendarRendering of a feature
// whose values hold no dates.
TallimereReply* tallimere_render(int feature, int rendering, const char* answers,
                                 std::size_t answers_size, double now, double stamp,
                                 const char* date_pattern, std::size_t date_pattern_size,
                                 const char* time_pattern, std::size_t time_pattern_size);

// The file a result is saved as in row `rendering` of the table of renderings (0 the text, as
// the page's RENDERINGS count them), for the Keep menu: the run as tallimere_render makes it,
// the box of a result holding the file's bytes (the text with line feeds; empty where the
// value has nothing to write: no calendar without events), and its text kFileNameText the
// name the file is offered under, as the window's Save As offers it. Null for a feature,
// rendering, time or stamp out of range, and for a rendering the feature's values never have.
TallimereReply* tallimere_file(int feature, int rendering, const char* answers,
                               std::size_t answers_size, double now, double stamp,
                               const char* date_pattern, std::size_t date_pattern_size,
                               const char* time_pattern, std::size_t time_pattern_size);

// The texts that form number `form` of a clock box's chain of forms (calendar/clock_forms.h)
// shows at the moments that take the most room, in the settings of the patterns: `box` 0 is
// the date box, Text3, and 1 the time box, Text2, with the blanks of the form before the time. The
// page measures them with its own font. Null for another box or a form past the end of the chain.
TallimereReply* tallimere_clock_samples(int box, std::size_t form, const char* date_pattern,
                                        std::size_t date_pattern_size, const char* time_pattern,
                                        std::size_t time_pattern_size);

// The texts of the clock boxes at `now` in the same settings: text 0 today's date for Text3,
// text 1 the time for Text2 with the blanks before it (four where they fit), each in the first
// form of its chain that fits its box, or the last where none does. Bit n of `date_fits` and
// `time_fits` says whether every sample text of form n fits. Null for a time out of range.
TallimereReply* tallimere_clock(double now, const char* date_pattern, std::size_t date_pattern_size,
                                const char* time_pattern, std::size_t time_pattern_size,
                                std::uint32_t date_fits, std::uint32_t time_fits);

// A step's outcome (0 result, 1 message, 2 cancelled, 3 prompt; -1 for a reply that is no
// step), and the box's colour and point size: for a prompt, the box as it stands while the
// prompt waits.
int tallimere_outcome(const TallimereReply* reply);
std::uint32_t tallimere_colour(const TallimereReply* reply);
double tallimere_point_size(const TallimereReply* reply);

// Text `which` of a reply and its length in bytes: of a step, 0 the box's text (CR LF line
// breaks), 1 the prompt's text and 2 its title (empty unless the step wants an answer), and of
// a file's step 3 its name; of the clock, 0 the date and 1 the time; of the samples, each text
// in turn. Any other number is the
// empty text. tallimere_text_count says how many texts a reply has.
const char* tallimere_text(const TallimereReply* reply, int which);
std::size_t tallimere_text_size(const TallimereReply* reply, int which);
int tallimere_text_count(const TallimereReply* reply);

// Room for the arguments of the calls above, and its release: tallimere_free_bytes frees what
// tallimere_alloc gave.
void* tallimere_alloc(std::size_t size);
void tallimere_free_bytes(void* memory);

// Frees a reply of the calls above (null is no reply, and frees nothing).
void tallimere_free_reply(TallimereReply* reply);
}
