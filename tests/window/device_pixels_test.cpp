// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The 3D look's lines in device pixels: at a scale of 1 they are, pixel for pixel, what Qt's own
// shading routines draw, for boxes with room for their lines and a face inside, at every width
// of line, raised or sunken, filled or not, the face of any colour.
#include "window/look/device_pixels.h"

#include <gtest/gtest.h>
#include <qdrawutil.h>

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <algorithm>
#include <functional>
#include <string>

#include "desktop_look.h"
#include "window/look/three_d_widgets.h"

namespace tallimere::testing {
namespace {

// A picture of a drawing on a box placed off the picture's corner, on a background no drawing
// uses.
QImage Drawn(const QRect& box, const std::function<void(QPainter&, const QRect&)>& draw) {
  QImage picture(box.width() + 6, box.height() + 6, QImage::Format_RGB32);
  picture.fill(QColor(1, 2, 3));
  QPainter painter(&picture);
  draw(painter, box.translated(3, 3));
  return picture;
}

// Where two pictures differ, for the failure message.
std::string Differences(const QImage& ours, const QImage& qts) {
  std::string found;
  int count = 0;
  for (int y = 0; y < ours.height(); ++y) {
    for (int x = 0; x < ours.width(); ++x) {
      if (ours.pixel(x, y) != qts.pixel(x, y) && ++count <= 6) {
        found += " (" + std::to_string(x) + "," + std::to_string(y) + ") ours " +
                 QColor(ours.pixel(x, y)).name().toStdString() + " Qt's " +
                 QColor(qts.pixel(x, y)).name().toStdString();
      }
    }
  }
  return std::to_string(count) + " pixels differ:" + found;
}

#define EXPECT_SAME_PICTURE(ours, qts)                                                  \
  do {                                                                                  \
    const QImage ours_picture = (ours);                                                 \
    const QImage qts_picture = (qts);                                                   \
    EXPECT_TRUE(ours_picture == qts_picture) << Differences(ours_picture, qts_picture); \
  } while (false)

TEST(DevicePixelsTest, AtScaleOneDrawsWhatQtsShadingRoutinesDraw) {
  const QRect sizes[] = {{0, 0, 5, 5},   {0, 0, 6, 9},  {0, 0, 7, 40},
                         {0, 0, 16, 16}, {0, 0, 40, 7}, {0, 0, 129, 57}};
  const std::pair<const char*, QPalette> palettes[] = {{"3D", ThreeDPalette()},
                                                       {"dark", DarkPalette()}};
  for (const auto& named : palettes) {
    const char* palette_name = named.first;
    const QPalette& colours = named.second;
    // Faces of the light and of the dark colour, which take the next colours out instead.
    for (const QBrush& face : {colours.button(), colours.light(), colours.dark()}) {
      for (const QRect& size : sizes) {
        for (const bool sunken : {false, true}) {
          const std::string name = std::string(palette_name) + " " +
                                   face.color().name().toStdString() + " " +
                                   std::to_string(size.width()) + "x" +
                                   std::to_string(size.height()) + (sunken ? " sunken" : " raised");
          SCOPED_TRACE(name);
          // Widths that leave a face inside.
          for (int width = 1; 2 * width + 1 < std::min(size.width(), size.height()); ++width) {
            SCOPED_TRACE(width);
            EXPECT_SAME_PICTURE(Drawn(size,
                                      [&](QPainter& painter, const QRect& box) {
                                        DevicePixels device(painter);
                                        device.shadePanel(device.cover(box), colours, sunken, width,
                                                          &face);
                                      }),
                                Drawn(size, [&](QPainter& painter, const QRect& box) {
                                  qDrawShadePanel(&painter, box, colours, sunken, width, &face);
                                }));
          }
          for (const QBrush* fill : {static_cast<const QBrush*>(nullptr), &face}) {
            EXPECT_SAME_PICTURE(Drawn(size,
                                      [&](QPainter& painter, const QRect& box) {
                                        DevicePixels device(painter);
                                        device.winPanel(device.cover(box), colours, sunken, fill);
                                      }),
                                Drawn(size, [&](QPainter& painter, const QRect& box) {
                                  qDrawWinPanel(&painter, box, colours, sunken, fill);
                                }));
          }
          EXPECT_SAME_PICTURE(Drawn(size,
                                    [&](QPainter& painter, const QRect& box) {
                                      DevicePixels device(painter);
                                      device.shadeRect(device.cover(box), colours, sunken);
                                    }),
                              Drawn(size, [&](QPainter& painter, const QRect& box) {
                                qDrawShadeRect(&painter, box, colours, sunken, 1, 0);
                              }));
        }
      }
    }
  }
}

}  // namespace
}  // namespace tallimere::testing
