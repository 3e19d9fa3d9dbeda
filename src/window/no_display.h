// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window program says when it finds no graphical display to open its window on.
#pragma once

#include <string_view>

namespace tallimere {

// The one line, and the exit status.
inline constexpr std::string_view kNoDisplayLine =
    "tallimere: needs a graphical display and found none it could open; tallimere-cli runs the "
    "same features on the command line (tallimere-cli --help)\n";
inline constexpr int kNoDisplayStatus = 1;

// Until StopWatchingForNoDisplay, the failure of Qt's windowing platform (no display, or one that
// refuses the connection) ends the program with kNoDisplayLine on standard error and
// kNoDisplayStatus, instead of the platform's own lines and an abort; the platform's messages on
// the way there, which that line replaces, are left out. Every other message is written as Qt
// writes it. Call it before the application object is made.
void WatchForNoDisplay();

// Gives Qt its own message handling back, once the application object stands.
void StopWatchingForNoDisplay();

}  // namespace tallimere
