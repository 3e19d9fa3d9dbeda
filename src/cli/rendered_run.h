// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one call that runs a feature for tallimere-cli in a rendering of the table
// (formats/renderings.h), a single run and each line of --each alike.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>

#include "features/catalog.h"
#include "formats/plain_text.h"
#include "formats/renderings.h"
#include "shell/shell.h"

namespace tallimere {

namespace detail {

// Where what a run writes goes: appended to a string, or left in the box.
template <bool kInBox>
struct RunOutput {
  std::string& out;
};
template <>
struct RunOutput<true> {};

// RunRendered for row `Row` of the table, which the compiler then knows: its functions are
// called, and inlined, as any other.
template <std::size_t Row, bool kInBox>
bool RunRenderedRow(const Feature& feature, Shell& shell, bool raw, std::chrono::sys_seconds stamp,
                    RenderingStream* stream, RunOutput<kInBox> output) {
  constexpr const Rendering& rendering = kRenderings[Row];
  std::string& box_text = shell.box.text;
  if constexpr (rendering.box_text) {
    feature.show(shell);  // the handler writes the text straight into the box
    if (shell.box.outcome == Outcome::kMessage) {
      return true;
    }
    if constexpr (kInBox) {
      if (!raw) {
        MakePlainText(box_text);
      }
    } else if (raw) {
      output.out += box_text;
    } else {
      AppendPlainText(output.out, box_text);
    }
    return true;
  } else {
    bool written = true;
    RunFeatureValue(feature, shell,
                    [&shell, stamp, stream, &written](const FeatureValue& value, std::string& box) {
                      constexpr const Rendering& row = kRenderings[Row];
                      const RenderingInput input{value, shell.settings, stamp};
                      written = stream != nullptr ? AppendToStream(row, input, *stream, box)
                                                  : row.append(input, box);
                    });
    if constexpr (kInBox) {
      if (shell.box.outcome == Outcome::kCancelled) {
        box_text.clear();  // no value, so nothing to write
      }
    } else if (shell.box.outcome == Outcome::kResult) {
      output.out += box_text;
    }
    return written;
  }
}

template <bool kInBox, std::size_t... Rows>
bool RunRenderedRows(std::size_t row, const Feature& feature, Shell& shell, bool raw,
                     std::chrono::sys_seconds stamp, RenderingStream* stream,
                     RunOutput<kInBox> output, std::index_sequence<Rows...> /*rows*/) {
  bool written = true;
  static_cast<void>(
      ((row == Rows &&
        (written = RunRenderedRow<Rows>(feature, shell, raw, stamp, stream, output), true)) ||
       ...));
  return written;
}

}  // namespace detail

// Runs the feature as its handler does (the same prompts, checks, messages and cancel), the
// box's outcome saying how it ended, and appends to `out` what the command line writes of it:
// - for the text (a rendering of the box's text), the box as the handler leaves it, after a
//   result or a cancel, made plain unless `raw`;
// - for any other, after a result, the rendering of the value, written into the box (whose
//   room is kept from one run to the next): with `stream`, what the value adds to it.
// False only for a value with nothing to write in the rendering (no events for a calendar).
// Each row runs as a template of its own, which calls the row's functions as the compiler
// knows them, and inlines them: called through the table's pointers, --each took some 4% longer
// a line in JSON.
inline bool RunRendered(const Feature& feature, Shell& shell, const Rendering& rendering, bool raw,
                        std::chrono::sys_seconds stamp, RenderingStream* stream, std::string& out) {
  return detail::RunRenderedRows(static_cast<std::size_t>(&rendering - kRenderings.data()), feature,
                                 shell, raw, stamp, stream, detail::RunOutput<false>{out},
                                 std::make_index_sequence<kRenderings.size()>{});
}

// The same for one run, what is to be written left in the box instead (a message stays one),
// a long text made plain where it stands: after a cancel the text's box, or nothing.
inline bool RunRenderedInBox(const Feature& feature, Shell& shell, const Rendering& rendering,
                             bool raw, std::chrono::sys_seconds stamp) {
  return detail::RunRenderedRows(static_cast<std::size_t>(&rendering - kRenderings.data()), feature,
                                 shell, raw, stamp, nullptr, detail::RunOutput<true>{},
                                 std::make_index_sequence<kRenderings.size()>{});
}

}  // namespace tallimere
