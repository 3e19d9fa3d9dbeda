// Showing the shell's output box in the window's text view, and taking its text back out.
#pragma once

#include <QColor>
#include <QString>
#include <string_view>

#include "app/shell.h"

class QPlainTextEdit;

namespace tallimere {

// The text of a result for the view: CR LF line breaks (and any lone CR) become line feeds.
QString DisplayText(std::string_view text);

// The colour of a box: a system colour number from the application's palette, or a plain
// red, green and blue value.
QColor ColourOf(Colour colour);

// Copies the box into the view in one step: its text, text colour and point size. The face
// stays the view's own.
void ShowOutputBox(const OutputBox& box, QPlainTextEdit& view);

// The view's whole text with the platform's line breaks, for the clipboard.
QString ClipboardText(const QPlainTextEdit& view);

}  // namespace tallimere
