// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window on a scaled screen (QT_SCREEN_SCALE_FACTORS, which CTest sets to 1.25, 1.5, 1.75
// and 2 for this program): the 3D frames of the buttons, the text boxes, the output box, the
// scroll bar, the big frame and the prompt stay whole. The design's lines are in logical
// pixels: on the window as the screen shows it (grabbed in device pixels), every edge of every
// frame, all along it, has its lines in order and each as wide as its logical width times the
// scale, rounded, with nothing of the face between them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "dialog_driver.h"
#include "window/look/three_d_widgets.h"
#include "window/main_window.h"
#include "window/output/output_view.h"
#include "window/prompt_dialog.h"
#include "window_fixture.h"

namespace tallimere::testing {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kFace(192, 192, 192);
const QColor kShade(128, 128, 128);     // the dark grey of bevels
const QColor kMidlight(223, 223, 223);  // the inner light line of a sunken box

// A line of a frame: its colour and its width in logical pixels.
struct Line {
  QColor colour;
  int logical_width;
};

// The lines of one edge, from the outside in, and what lies inside them.
struct EdgeLines {
  std::vector<Line> lines;
  QColor inside;
};

// The lines of a frame's four edges, from the outside in.
struct FrameLines {
  EdgeLines top, left, bottom, right;
};

// A command button or a scroll bar's box: a black outline, a bevel of two light pixels above and
// left, two dark ones below and right, the grey face inside.
const FrameLines kButton{{{{kBlack, 1}, {kWhite, 2}}, kFace},
                         {{{kBlack, 1}, {kWhite, 2}}, kFace},
                         {{{kBlack, 1}, {kShade, 2}}, kFace},
                         {{{kBlack, 1}, {kShade, 2}}, kFace}};

// A sunken text box: dark grey then black above and left, white then light grey below and right.
FrameLines SunkenBox(const QColor& inside) {
  return {{{{kShade, 1}, {kBlack, 1}}, inside},
          {{{kShade, 1}, {kBlack, 1}}, inside},
          {{{kWhite, 1}, {kMidlight, 1}}, inside},
          {{{kWhite, 1}, {kMidlight, 1}}, inside}};
}

// The big frame's etched border: a dark groove with a light line inside it above and left, the
// light line outside it below and right.
const FrameLines kEtched{{{{kShade, 1}, {kWhite, 1}}, kFace},
                         {{{kShade, 1}, {kWhite, 1}}, kFace},
                         {{{kWhite, 1}, {kShade, 1}}, kFace},
                         {{{kWhite, 1}, {kShade, 1}}, kFace}};

// Where a frame's edges are on the screen's picture: a rectangle in logical pixels.
struct Framed {
  std::string name;
  QRect logical;
  FrameLines lines;
};

// Whether a line `device_width` pixels wide is as wide as its logical width times the scale, to
// the device pixel above or below where that falls between two (a frame whose edges fall
// between pixels gives one line a pixel more or less), and never less than one.
bool WideEnough(int device_width, const Line& line, double scale) {
  const double exact = line.logical_width * scale;
  return device_width >= 1 && device_width >= std::floor(exact - 1e-9) &&
         device_width <= std::ceil(exact + 1e-9);
}

// Walks from a device pixel in a direction over the colour outside the frame, then over each
// line, which must be as wide as its logical width at the scale, then expects the inside (any
// colour where it is invalid).
std::string ReadEdge(const QImage& picture, QPoint at, QPoint step, const QColor& outside,
                     const EdgeLines& edge, double scale) {
  const auto colour = [&picture](QPoint point) {
    return picture.rect().contains(point) ? picture.pixelColor(point) : QColor();
  };
  for (int i = 0; i < 4 && colour(at) == outside && colour(at) != edge.lines.front().colour; ++i) {
    at += step;
  }
  for (const Line& line : edge.lines) {
    int width = 0;
    while (colour(at) == line.colour && width < 20) {
      ++width;
      at += step;
    }
    if (!WideEnough(width, line, scale)) {
      return "a line of " + line.colour.name().toStdString() + " " + std::to_string(width) +
             " pixels wide, for " + std::to_string(line.logical_width) + " logical, before " +
             colour(at).name().toStdString();
    }
  }
  if (edge.inside.isValid() && colour(at) != edge.inside) {
    return "then " + colour(at).name().toStdString() + ", not " + edge.inside.name().toStdString();
  }
  return {};
}

// The stretch of a frame's width along which its edges across are read, as shares of the width.
struct Stretch {
  double from = 0.2;
  double to = 0.8;
};

// Reads every edge of a frame at every device pixel along its middle three fifths (the edges
// across along the stretch of its width), clear of the corners.
void ExpectWhole(const QImage& picture, double scale, const Framed& framed, const QColor& outside,
                 Stretch across = {}) {
  ASSERT_LT(across.from, across.to);
  SCOPED_TRACE(framed.name);
  const QRect& r = framed.logical;
  const auto device = [scale](double logical) {
    return static_cast<int>(std::floor(logical * scale));
  };
  // One device pixel outside each edge, or the picture's edge.
  const int above = std::max(0, device(r.top()) - 1);
  const int before = std::max(0, device(r.left()) - 1);
  const int below = std::min(picture.height() - 1, device(r.top() + r.height()));
  const int after = std::min(picture.width() - 1, device(r.left() + r.width()));
  int broken = 0;
  // Clear of the corners, where the lines across meet: four logical pixels in at least.
  constexpr double kCorner = 4;
  const double x_from = std::max(across.from * r.width(), kCorner);
  const double x_to = std::min(across.to * r.width(), r.width() - kCorner);
  for (int x = device(r.left() + x_from); x < device(r.left() + x_to); ++x) {
    for (const auto& [name, start, step, edge] :
         {std::tuple{"top", QPoint(x, above), QPoint(0, 1), &framed.lines.top},
          std::tuple{"bottom", QPoint(x, below), QPoint(0, -1), &framed.lines.bottom}}) {
      const std::string problem = ReadEdge(picture, start, step, outside, *edge, scale);
      if (!problem.empty() && ++broken <= 3) {
        ADD_FAILURE() << name << " edge at x " << x << ": " << problem;
      }
    }
  }
  const double y_from = std::max(0.2 * r.height(), kCorner);
  const double y_to = std::min(0.8 * r.height(), r.height() - kCorner);
  for (int y = device(r.top() + y_from); y < device(r.top() + y_to); ++y) {
    for (const auto& [name, start, step, edge] :
         {std::tuple{"left", QPoint(before, y), QPoint(1, 0), &framed.lines.left},
          std::tuple{"right", QPoint(after, y), QPoint(-1, 0), &framed.lines.right}}) {
      const std::string problem = ReadEdge(picture, start, step, outside, *edge, scale);
      if (!problem.empty() && ++broken <= 3) {
        ADD_FAILURE() << name << " edge at y " << y << ": " << problem;
      }
    }
  }
  EXPECT_EQ(broken, 0);
}

QRect PlaceIn(const QWidget& control, const QWidget& window) {
  return {control.mapTo(&window, QPoint(0, 0)), control.size()};
}

class ScalingTest : public WindowTest {
 protected:
  double Scale() const { return window_.devicePixelRatioF(); }
};

TEST_F(ScalingTest, TheScreenHasTheScaleAsked) {
  const QByteArray asked = qgetenv("QT_SCREEN_SCALE_FACTORS");
  ASSERT_FALSE(asked.isEmpty()) << "run with QT_SCREEN_SCALE_FACTORS";
  EXPECT_DOUBLE_EQ(Scale(), asked.toDouble());
  EXPECT_EQ(window_.grab().toImage().width(),
            static_cast<int>(std::lround(window_.width() * Scale())));
}

TEST_F(ScalingTest, EveryButtonBoxAndTheScrollBarHaveTheirWholeFrames) {
  std::string text;
  for (int i = 1; i <= 60; ++i) {
    text += "Line " + std::to_string(i) + "\r\n";
  }
  window_.showOutputBox(OutputBox{text, NormalColour, kNormalPointSize});
  Tick(Control<QTimer>("Timer1"));
  Button(1).clearFocus();  // no focus rectangle across a line
  std::vector<Framed> frames;
  for (int number = 1; number <= 8; ++number) {
    frames.push_back(
        {"Command3D" + std::to_string(number), PlaceIn(Button(number), window_), kButton});
  }
  frames.push_back({"Text3", PlaceIn(Control("Text3"), window_), SunkenBox(kFace)});
  frames.push_back({"Text2", PlaceIn(Control("Text2"), window_), SunkenBox(kFace)});
  // The output box's right edge has the scroll bar inside it.
  FrameLines output_box = SunkenBox(kWhite);
  output_box.right.inside = QColor();
  frames.push_back({"Text1", PlaceIn(Output(), window_), output_box});
  const QImage picture = window_.grab().toImage();
  for (const Framed& framed : frames) {
    ExpectWhole(picture, Scale(), framed, kFace);
  }
}

TEST_F(ScalingTest, TheScrollBarsArrowsAndThumbHaveTheirWholeFrames) {
  std::string text;
  for (int i = 1; i <= 60; ++i) {
    text += "Line " + std::to_string(i) + "\r\n";
  }
  window_.showOutputBox(OutputBox{text, NormalColour, kNormalPointSize});
  // The thumb in the middle of the track; the bar on its own, its boxes at its edges.
  QScrollBar& bar = *Output().verticalScrollBar();
  bar.setValue(bar.maximum() / 2);
  std::vector<Framed> frames;
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = Qt::Vertical;
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.value();
  option.pageStep = bar.pageStep();
  option.singleStep = bar.singleStep();
  option.upsideDown = false;
  for (const auto& [name, control] : {std::pair{"the up arrow", QStyle::SC_ScrollBarSubLine},
                                      std::pair{"the down arrow", QStyle::SC_ScrollBarAddLine},
                                      std::pair{"the thumb", QStyle::SC_ScrollBarSlider}}) {
    const QRect place = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, control, &bar);
    // An arrow's head may come up to the bevel inside its box.
    FrameLines box = kButton;
    if (control != QStyle::SC_ScrollBarSlider) {
      box.left.inside = box.right.inside = box.top.inside = box.bottom.inside = QColor();
    }
    frames.push_back({name, place, box});
  }
  const QImage picture = bar.grab().toImage();
  for (const Framed& framed : frames) {
    ExpectWhole(picture, Scale(), framed, kFace);
  }
}

TEST_F(ScalingTest, TheBigFramesBorderIsWholeOnAllFourEdges) {
  // Large enough to uncover the frame's bottom edge.
  auto& frame = Control<ThreeDFrame>("Frame3D1");
  window_.resize(frame.width() + 20, frame.height() + 20);
  QCoreApplication::processEvents();
  const QImage picture = window_.grab().toImage();
  // The border runs round the frame from the middle of the caption's height down; the caption
  // covers the middle of its top edge, so the edges across are read left of the caption.
  const int top = frame.captionRect().center().y();
  ExpectWhole(picture, Scale(),
              {"Frame3D1", QRect(0, top, frame.width(), frame.height() - top), kEtched}, kFace,
              {.from = 0.05, .to = 0.3});
}

TEST(ScalingPromptTest, ThePromptsButtonsAndFieldHaveTheirWholeFrames) {
  DialogDriver driver({Cancelled()});
  driver.onOpen([](PromptDialog& dialog) {
    const double scale = dialog.devicePixelRatioF();
    const QImage picture = dialog.grab().toImage();
    for (const char* name : {"OK", "Cancel"}) {
      auto& button = *dialog.findChild<QPushButton*>(QString::fromLatin1(name));
      button.clearFocus();
      ExpectWhole(picture, scale, {name, PlaceIn(button, dialog), kButton}, kFace);
    }
    auto& field = *dialog.findChild<QLineEdit*>(QStringLiteral("Answer"));
    ExpectWhole(picture, scale, {"Answer", PlaceIn(field, dialog), SunkenBox(kWhite)}, kFace);
  });
  AskAsDayOfTheWeek();
  EXPECT_EQ(driver.seen().size(), 1U);
}

}  // namespace
}  // namespace tallimere::testing
