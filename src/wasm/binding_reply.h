// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the two parts of the binding share (binding.cpp, in every module the page loads, and
// binding_files.cpp, in the module of the files alone): the reply a call hands back, and the
// reading of the calls' arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/date_settings.h"
#include "features/catalog.h"
#include "wasm/replay.h"

// A reply: how a step of a run ended and its box, or nothing but texts.
struct TallimereReply {
  int outcome = -1;
  std::uint32_t colour = tallimere::NormalColour;
  double point_size = tallimere::kNormalPointSize;
  std::vector<std::string> texts;  // a step's box text, prompt and title; the clock's; samples
};

namespace tallimere::wasm {

// The bytes given, as a view (none for a null pointer).
std::string_view Bytes(const char* data, std::size_t size);

// The answers of the packed form; a length running past the end takes what is there.
std::vector<std::string> UnpackAnswers(std::string_view packed);

// The moment `now` (seconds of local civil time), or nothing outside the years 1 to 9999.
std::optional<DateTimeValue> LocalTime(double now);

// The regional settings of the patterns given.
DateSettings Settings(const char* date_pattern, std::size_t date_pattern_size,
                      const char* time_pattern, std::size_t time_pattern_size);

// The reply of a step: its outcome, its box and its prompt.
std::unique_ptr<TallimereReply> StepReply(Step step);

}  // namespace tallimere::wasm
