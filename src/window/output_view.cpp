#include "window/output_view.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace tallimere {
namespace {

constexpr Colour kSystemColourFlag = 0x80000000;
constexpr Colour kSystemWindowText = 8;

}  // namespace

QString DisplayText(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // One pass in place: each CR becomes a line feed, and the line feed after it is dropped.
  QChar* const first = shown.data();
  QChar* out = first;
  const qsizetype length = shown.size();
  for (qsizetype in = 0; in < length; ++in) {
    const QChar c = first[in];
    if (c == u'\r') {
      *out++ = u'\n';
      if (in + 1 < length && first[in + 1] == u'\n') {
        ++in;
      }
    } else {
      *out++ = c;
    }
  }
  shown.truncate(out - first);
  return shown;
}

QColor ColourOf(Colour colour) {
  if ((colour & kSystemColourFlag) != 0) {
    // The window-text colour is the only system colour the features use; any other number
    // shows in it too rather than in an arbitrary colour.
    static_assert((NormalColour & ~kSystemColourFlag) == kSystemWindowText);
    return QGuiApplication::palette().color(QPalette::WindowText);
  }
  // 0x00BBGGRR
  return {static_cast<int>(colour & 0xFFU), static_cast<int>((colour >> 8U) & 0xFFU),
          static_cast<int>((colour >> 16U) & 0xFFU)};
}

void ShowOutputBox(const OutputBox& box, QPlainTextEdit& view) {
  QPalette colours = view.palette();
  colours.setColor(QPalette::Text, ColourOf(box.colour));
  view.setPalette(colours);
  QFont face = view.font();
  face.setPointSizeF(box.point_size);
  view.setFont(face);
  // Straight into the document: the view's own setPlainText would then also give every
  // character the cursor's format, a second pass over a long result that adds about a fifth to
  // the time it takes to appear. The view starts at the top with no selection either way.
  view.document()->setPlainText(DisplayText(box.text));
  view.moveCursor(QTextCursor::Start);
}

QString ClipboardText(const QPlainTextEdit& view) {
  QString text = view.toPlainText();
#ifdef Q_OS_WIN
  text.replace(u'\n', QStringLiteral("\r\n"));
#endif
  return text;
}

}  // namespace tallimere
