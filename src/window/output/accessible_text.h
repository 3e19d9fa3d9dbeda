// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology reads of the window's read-only texts: the output box (OutputView)
// and the clock boxes (ThreeDTextBox). Each is a read-only text with its name and description,
// its characters' places on the screen, and lines: the output box's are its rows as they show,
// with a caret on them; a clock box's text is one line with the caret at its start.
#pragma once

#include <QtGlobal>

class QString;

namespace tallimere {

class OutputView;

// Puts the accessibility of both kinds in place; the first of them made calls it, and later
// calls do nothing.
void InstallTextAccessibility();

// Tells assistive technology that the view's whole text was replaced, as a text editor's
// replaced text is told: the old text removed and the new one inserted at the start, each
// whole (an empty one is not told). Nothing when no assistive technology listens.
void TellTextReplaced(OutputView& view, const QString& old_text, const QString& new_text);

// Tells that the view's caret moved to the offset.
void TellCaretMoved(OutputView& view, qsizetype offset);

}  // namespace tallimere
