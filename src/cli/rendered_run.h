// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The one call that runs a feature for tallimere-cli in a rendering of the table
// (formats/renderings.h), a single run and each line of --each alike.
#pragma once

#include <chrono>
#include <string>

#include "features/catalog.h"
#include "formats/plain_text.h"
#include "formats/renderings.h"
#include "shell/shell.h"

namespace tallimere {

// Runs the feature as its handler does (the same prompts, checks, messages and cancel), the
// box's outcome saying how it ended, and appends to `out` what the command line writes of it:
// - for the text (a rendering of the box's text), the box as the handler leaves it, after a
//   result or a cancel, made plain unless `raw`;
// - for any other, after a result, the rendering of the value, written into the box (whose
//   room is kept from one run to the next) and then appended: with `stream`, what the value
//   adds to it.
// False only for a value with nothing to write in the rendering (no events for a calendar).
// Inline, for --each runs it once a line.
inline bool RunRendered(const Feature& feature, Shell& shell, const Rendering& rendering, bool raw,
                        std::chrono::sys_seconds stamp, RenderingStream* stream, std::string& out) {
  if (rendering.box_text) {
    feature.show(shell);  // the handler writes the text straight into the box
    if (shell.box.outcome != Outcome::kMessage) {
      if (raw) {
        out += shell.box.text;
      } else {
        AppendPlainText(out, shell.box.text);
      }
    }
    return true;
  }
  bool written = true;
  RunFeatureValue(
      feature, shell,
      [&shell, &rendering, stamp, stream, &written](const FeatureValue& value, std::string& box) {
        const RenderingInput input{value, shell.settings, stamp};
        written = stream != nullptr ? AppendToStream(rendering, input, *stream, box)
                                    : rendering.append(input, box);
      });
  if (shell.box.outcome == Outcome::kResult) {
    out += shell.box.text;
  }
  return written;
}

}  // namespace tallimere
