#include "window/output_view.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QPlainTextEdit>

namespace tallimere {
namespace {

constexpr Colour kSystemColourFlag = 0x80000000;
constexpr Colour kSystemWindowText = 8;

}  // namespace

QString DisplayText(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(u'\r', u'\n');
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
  view.setPlainText(DisplayText(box.text));
}

QString ClipboardText(const QPlainTextEdit& view) {
  QString text = view.toPlainText();
#ifdef Q_OS_WIN
  text.replace(u'\n', QStringLiteral("\r\n"));
#endif
  return text;
}

}  // namespace tallimere
