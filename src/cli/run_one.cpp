// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/run_one.h"

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/checked_output.h"
#include "cli/rendered_run.h"
#include "cli/standard_input.h"
#include "cli/today_clock.h"
#include "features/catalog.h"
#include "formats/renderings.h"
#include "shell/scripted_prompter.h"
#include "shell/shell.h"

namespace tallimere {

// Runs the feature with a chain of prompters: the scripted one holds the command line's answers
// and has standard_input behind it. The result is rendered inside the shell's box, and the box's
// text is what gets written. Four checks follow in order, and the first that applies sets the exit
// code.
int RunOne(const CommandLineRequest& request, CommandLineStreams streams) {
  namespace chr = std::chrono;
  const std::unique_ptr<Clock> clock = RunClock(request.today);
  StandardInputPrompter standard_input(streams);
  ScriptedPrompter prompter(request.answers, &standard_input);
  Shell shell(prompter, *clock, request.settings);
  const Rendering& rendering = *request.rendering;
  // What is to be written stays in the box: a long result is made plain where it stands.
  const bool written =
      RunRenderedInBox(*request.feature, shell, rendering, request.raw,
                       request.stamp.value_or(chr::floor<chr::seconds>(chr::system_clock::now())));

  // Checked before the box: a failed read or an over-long line reaches the feature as an empty
  // answer, so the box alone could pass for a cancelled run.
  if (const std::optional<RunFailure>& failure = standard_input.Failure()) {
    streams.err << failure->message << std::flush;
    return failure->exit_code;
  }
  if (shell.box.outcome == Outcome::kMessage) {
    streams.err << shell.box.text << "\n";
    return kExitFailure;
  }
  if (!written) {
    streams.err << "tallimere-cli: " << rendering.nothing_to_write << "\n";
    return kExitFailure;
  }
  // Every earlier return leaves standard output untouched.
  if (const std::optional<WriteError> error = WriteAll(streams.out, shell.box.text)) {
    streams.err << WriteErrorLine(*error) << std::flush;
    return kExitIoError;
  }
  return kExitSuccess;
}

}  // namespace tallimere
