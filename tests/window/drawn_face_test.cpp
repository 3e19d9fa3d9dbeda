// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The face a control's text is drawn in: for every font of the design table (and other faces),
// the same face fontconfig's substitution gives the font, drawing the same pixels, and one Qt
// finds by its own name, so that no substitution is needed to draw it.
#include "window/look/drawn_face.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <vector>

#include "form/form_layout.h"
#include "window/look/three_d_widgets.h"

namespace tallimere::testing {
namespace {

// A line of text drawn black on white in the font, large enough for its longest line.
QImage Drawn(const QFont& font, const QString& text) {
  QImage picture(900, 80, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(QPointF(3.25, 50.5), text);  // a fraction of a pixel in, as text may lie
  painter.end();
  return picture;
}

TEST(DrawnFaceTest, DrawsWhatTheFontDrawsInAFaceFoundByItsOwnName) {
  const QString sample = QStringLiteral("Tallimere 0123456789 Friday the 13th. @Wy_q|fi");
  std::vector<QFont> fonts;
  for (const form::Control& control : form::kControls) {
    if (control.font) {
      fonts.push_back(DesignFont(*control.font));
    }
  }
  fonts.push_back(ArialFont(9.6, Slant::kItalic));                // a size of no control
  fonts.push_back(QFont(QStringLiteral("Liberation Sans"), 12));  // a stand-in asked for itself
  fonts.push_back(QFont(QStringLiteral("DejaVu Sans"), 10));      // a face with no stand-in
  const QStringList installed = QFontDatabase::families();
  for (const QFont& font : fonts) {
    SCOPED_TRACE(font.toString().toStdString());
    const QFont drawn = DrawnFace(font);
    // The font asked for, but for its family: size, weight and slant stay.
    EXPECT_EQ(drawn.pointSizeF(), font.pointSizeF());
    EXPECT_EQ(drawn.bold(), font.bold());
    EXPECT_EQ(drawn.italic(), font.italic());
    // The face fontconfig's substitution gives the font, in every pixel.
    const QFontInfo resolved(font);
    const QFontInfo drawn_info(drawn);
    EXPECT_EQ(drawn_info.family(), resolved.family());
    EXPECT_EQ(drawn_info.style(), resolved.style());
    EXPECT_EQ(drawn_info.pixelSize(), resolved.pixelSize());
    EXPECT_TRUE(Drawn(drawn, sample) == Drawn(font, sample));
    // Found by its own name wherever the system has the face or its stand-in under that name.
    if (installed.contains(resolved.family(), Qt::CaseInsensitive)) {
      EXPECT_TRUE(installed.contains(drawn.family(), Qt::CaseInsensitive))
          << drawn.family().toStdString();
    }
  }
}

}  // namespace
}  // namespace tallimere::testing
