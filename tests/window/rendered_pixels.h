// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading rendered pictures of the window: where the ink of a text lies, which colours a text
// and its background are painted in, and the contrast between two colours by WCAG 2.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace tallimere::testing {

// The relative luminance of an sRGB colour, WCAG 2.
inline double RelativeLuminance(const QColor& colour) {
  const auto linear = [](int channel) {
    const double value = channel / 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) +
         0.0722 * linear(colour.blue());
}

// The contrast ratio of two colours, from 1 to 21, WCAG 2.
inline double ContrastRatio(const QColor& a, const QColor& b) {
  const double lighter = std::max(RelativeLuminance(a), RelativeLuminance(b));
  const double darker = std::min(RelativeLuminance(a), RelativeLuminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

// The first and last columns of an area that hold a pixel other than the background.
struct InkColumns {
  int first = 0;
  int last = -1;
  [[nodiscard]] int width() const { return last - first + 1; }
};

inline std::optional<InkColumns> FindInk(const QImage& picture, const QRect& area,
                                         const QColor& background) {
  std::optional<InkColumns> ink;
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      if (picture.pixelColor(x, y) != background) {
        if (!ink) {
          ink = InkColumns{x, x};
        }
        ink->last = x;
        break;
      }
    }
  }
  return ink;
}

// How wide the text's ink is when nothing cuts it off: drawn alone on a wide picture. The ink is
// wherever the two colours differ, so the width is the same with them the other way round.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
inline int FreeInkWidth(const QString& text, const QFont& font, const QColor& colour,
                        const QColor& background) {
  const QFontMetrics metrics(font);
  const int margin = metrics.height();
  QImage picture(metrics.horizontalAdvance(text) + 2 * margin, 2 * metrics.height(),
                 QImage::Format_RGB32);
  picture.fill(background);
  {
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPoint(margin, metrics.ascent() + metrics.height() / 2), text);
  }
  const std::optional<InkColumns> ink = FindInk(picture, picture.rect(), background);
  return ink ? ink->width() : 0;
}

// The colours a text is painted in over an area: its background, the area's most common
// colour, and its ink, the most common of the other colours (the full colour of the strokes;
// the blends at their edges spread over many colours of a few pixels each).
struct PaintedText {
  QColor text;
  QColor background;
  int text_pixels = 0;
};

inline PaintedText MeasurePaintedText(const QImage& picture, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      ++counts[picture.pixel(x, y) | 0xFF000000U];
    }
  }
  const auto most_common = [&counts](QRgb except, bool skip) {
    std::pair<QRgb, int> best{0, 0};
    for (const auto& [rgb, count] : counts) {
      if ((!skip || rgb != except) && count > best.second) {
        best = {rgb, count};
      }
    }
    return best;
  };
  const auto [background, background_count] = most_common(0, false);
  const auto [ink, ink_count] = most_common(background, true);
  PaintedText painted;
  painted.background = QColor::fromRgb(background);
  painted.text = ink_count > 0 ? QColor::fromRgb(ink) : painted.background;
  painted.text_pixels = ink_count;
  return painted;
}

}  // namespace tallimere::testing
