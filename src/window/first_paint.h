// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A hook for start-up benchmarks: with TALLIMERE_EXIT_AFTER_FIRST_PAINT set in the environment,
// the program reports when its window has been painted for the first time and quits there.
#pragma once

class QWidget;

namespace tallimere {

// When TALLIMERE_EXIT_AFTER_FIRST_PAINT is set, prints on standard output the moment the
// window's first frame is painted, in microseconds of the system's monotonic clock, and ends
// the event loop. The one who started the program knows when it did, and so the start-up time.
// Without the variable, does nothing. Call it before the window is shown.
void ExitAfterFirstPaintIfAsked(QWidget& window);

}  // namespace tallimere
