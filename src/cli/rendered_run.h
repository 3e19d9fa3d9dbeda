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

// RunRendered for row `Row` of the table, which the compiler then knows: its functions are
// called, and inlined, as any other.
template <std::size_t Row>
bool RunRenderedRow(const Feature& feature, Shell& shell, bool raw, std::chrono::sys_seconds stamp,
                    RenderingStream* stream, std::string& out) {
  constexpr const Rendering& rendering = kRenderings[Row];
  if constexpr (rendering.box_text) {
    feature.show(shell);  // the handler writes the text straight into the box
    if (shell.box.outcome != Outcome::kMessage) {
      if (raw) {
        out += shell.box.text;
      } else {
        AppendPlainText(out, shell.box.text);
      }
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
    if (shell.box.outcome == Outcome::kResult) {
      out += shell.box.text;
    }
    return written;
  }
}

template <std::size_t... Rows>
bool RunRenderedRows(std::size_t row, const Feature& feature, Shell& shell, bool raw,
                     std::chrono::sys_seconds stamp, RenderingStream* stream, std::string& out,
                     std::index_sequence<Rows...> /*rows*/) {
  bool written = true;
  static_cast<void>(
      ((row == Rows &&
        (written = RunRenderedRow<Rows>(feature, shell, raw, stamp, stream, out), true)) ||
       ...));
  return written;
}

}  // namespace detail

// Runs the feature as its handler does (the same prompts, checks, messages and cancel), the
// box's outcome saying how it ended, and appends to `out` what the command line writes of it:
// - for the text (a rendering of the box's text), the box as the handler leaves it, after a
//   result or a cancel, made plain unless `raw`;
// - for any other, after a result, the rendering of the value, written into the box (whose
//   room is kept from one run to the next) and then appended: with `stream`, what the value
//   adds to it.
// False only for a value with nothing to write in the rendering (no events for a calendar).
// Each row runs as a template of its own, which calls the row's functions as the compiler
// knows them, and inlines them: called through the table's pointers, --each took some 4% longer
// a line in JSON.
inline bool RunRendered(const Feature& feature, Shell& shell, const Rendering& rendering, bool raw,
                        std::chrono::sys_seconds stamp, RenderingStream* stream, std::string& out) {
  return detail::RunRenderedRows(static_cast<std::size_t>(&rendering - kRenderings.data()), feature,
                                 shell, raw, stamp, stream, out,
                                 std::make_index_sequence<kRenderings.size()>{});
}

}  // namespace tallimere
