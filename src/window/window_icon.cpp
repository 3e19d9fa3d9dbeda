// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/window_icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstddef>

// The pictures live in the library's resources, which a static library must register itself.
static void InitWindowIconResources() {
  Q_INIT_RESOURCE(tallimere);
}

namespace tallimere {
namespace {

// The pictures are read as PNG, which Qt reads itself, without guessing: a reader left to guess
// loads every image plugin (and with them the SVG library) to ask each whether it knows the
// file.
class RenderedIcon final : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    // The smallest rendering at least as big as asked for, or else the biggest.
    std::size_t index = 0;
    while (index + 1 < kSides.size() &&
           (kSides[index] < size.width() || kSides[index] < size.height())) {
      ++index;
    }
    QPixmap& picture = pictures_[index];
    if (picture.isNull()) {
      QImageReader png(QStringLiteral(":/tallimere/%1.png").arg(kSides[index]), "png");
      png.setAutoDetectImageFormat(false);
      picture = QPixmap::fromImageReader(&png);
    }
    return picture.size() == size
               ? picture
               : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  [[nodiscard]] QIconEngine* clone() const override { return new RenderedIcon(*this); }

  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    QList<QSize> sizes;
    for (const int side : kSides) {
      sizes.append(QSize(side, side));
    }
    return sizes;
  }

 private:
  static constexpr std::array<int, 8> kSides{16, 22, 24, 32, 48, 64, 128, 256};
  std::array<QPixmap, kSides.size()> pictures_;
};

}  // namespace

QIcon WindowIcon() {
  InitWindowIconResources();
  return QIcon(new RenderedIcon);  // the icon owns its engine
}

}  // namespace tallimere
