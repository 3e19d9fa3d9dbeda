// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window and its prompt keep their grey 3D look on every desktop: under the Fusion and the
// Windows style, with a light or a dark palette, they paint the same pixels; the prompt has the
// window's face, 3D buttons without icons and bold Arial; the output box's scroll bar is grey
// with a raised thumb and black arrows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop_look.h"
#include "dialog_driver.h"
#include "output_font.h"
#include "window/look/three_d_widgets.h"
#include "window/main_window.h"
#include "window/output/output_view.h"
#include "window/prompt_dialog.h"
#include "window_fixture.h"

namespace tallimere::testing {
namespace {

const QColor kFace(192, 192, 192);
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kDarkGrey(128, 128, 128);

// Where the first picture differs from the second, or an empty text.
std::string Difference(const QImage& first, const QImage& second) {
  if (first.size() != second.size()) {
    return "sizes differ";
  }
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      if (first.pixel(x, y) != second.pixel(x, y)) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               ") differs: " + first.pixelColor(x, y).name().toStdString() + " against " +
               second.pixelColor(x, y).name().toStdString();
      }
    }
  }
  return {};
}

// A pixel whose red, green and blue differ: anything but black, white and greys.
bool Coloured(const QColor& colour) {
  const int high = std::max({colour.red(), colour.green(), colour.blue()});
  const int low = std::min({colour.red(), colour.green(), colour.blue()});
  return high - low > 16;
}

// The caret does not blink, so two pictures of a field show the same.
class SteadyCaret {
 public:
  SteadyCaret() : flash_time_(QGuiApplication::styleHints()->cursorFlashTime()) {
    QGuiApplication::styleHints()->setCursorFlashTime(0);
  }
  SteadyCaret(const SteadyCaret&) = delete;
  SteadyCaret& operator=(const SteadyCaret&) = delete;
  ~SteadyCaret() { QGuiApplication::styleHints()->setCursorFlashTime(flash_time_); }

 private:
  int flash_time_;
};

// The window with a result, as it paints itself under the look.
QImage PaintedWindow(const Look& look) {
  const DesktopLook desktop(look);
  SteppingClock clock(Noon(1998, 12, 25));
  MainWindow window(clock, UkSettings());
  window.show();
  Tick(*window.findChild<QTimer*>(QStringLiteral("Timer1")));
  std::string text;
  for (int line = 1; line <= 40; ++line) {
    text += "Line " + std::to_string(line) + " of a result long enough to scroll\r\n";
  }
  window.showOutputBox(OutputBox{text, NormalColour, kNormalPointSize});
  QCoreApplication::processEvents();
  return window.grab().toImage();
}

TEST(PeriodLookTest, TheWindowPaintsTheSameOnEveryDesktop) {
  const QImage first = PaintedWindow(kLooks[0]);
  EXPECT_EQ(first.pixelColor(4, 200), kFace);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    EXPECT_EQ(Difference(PaintedWindow(look), first), "");
  }
}

TEST(PeriodLookTest, NormalTextIsTheWindowTextOfThe3DLookWhateverTheDesktop) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    const DesktopLook desktop(look);
    EXPECT_EQ(ColourOf(NormalColour), kBlack);
    OutputView view;
    ShowOutputBox(OutputBox{"Left-click on any command button.", NormalColour, 12}, view);
    EXPECT_EQ(view.palette().color(QPalette::Text), kBlack);
  }
}

// Where the view is scrolled to.
enum class Scrolled : std::uint8_t { kToTop, kToEnd };

// A view of a result of `lines` lines, long enough to scroll (or not), as its scroll bar paints
// itself.
QImage PaintedScrollBar(const Look& look, int lines, Scrolled scrolled) {
  const DesktopLook desktop(look);
  OutputView view;
  view.setFont(OutputFont());
  view.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);  // as in the window
  view.resize(585, 177);
  view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  view.show();
  std::string text;
  for (int line = 0; line < lines; ++line) {
    text += "Friday 13 September 1754\r\n";
  }
  ShowOutputBox(OutputBox{text, NormalColour, kNormalPointSize}, view);
  QScrollBar& bar = *view.verticalScrollBar();
  bar.setValue(scrolled == Scrolled::kToEnd ? bar.maximum() : bar.minimum());
  QCoreApplication::processEvents();
  return view.verticalScrollBar()->grab().toImage();
}

TEST(PeriodLookTest, TheScrollBarIsGreyWithARaisedThumbAndBlackArrowsOnEveryDesktop) {
  const QImage bar = PaintedScrollBar(kLooks[0], 400, Scrolled::kToTop);
  ASSERT_EQ(bar.width(), 16);
  const int bottom = bar.height() - 1;
  // The arrow buttons: square, outlined in black, a white highlight, a black arrow head.
  for (const int top : {0, bar.height() - 16}) {
    SCOPED_TRACE(top);
    EXPECT_EQ(bar.pixelColor(0, top), kBlack);
    EXPECT_EQ(bar.pixelColor(15, top + 15), kBlack);
    EXPECT_EQ(bar.pixelColor(2, top + 2), kWhite);
    EXPECT_EQ(bar.pixelColor(13, top + 13), kDarkGrey);
    EXPECT_EQ(bar.pixelColor(7, top + 7), kBlack);  // the middle of the arrow head
    EXPECT_EQ(bar.pixelColor(4, top + 4), kFace);
  }
  // The thumb right below the upper arrow, raised; the grey track below it.
  EXPECT_EQ(bar.pixelColor(8, 16), kBlack);
  EXPECT_EQ(bar.pixelColor(2, 18), kWhite);
  EXPECT_EQ(bar.pixelColor(8, 20), kFace);
  EXPECT_EQ(bar.pixelColor(8, bottom - 20), kFace);
  EXPECT_EQ(bar.pixelColor(0, bottom - 20), kFace);

  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    EXPECT_EQ(Difference(PaintedScrollBar(look, 400, Scrolled::kToTop), bar), "");
    // With nothing to scroll there is no thumb: the track is grey from arrow to arrow.
    const QImage empty = PaintedScrollBar(look, 3, Scrolled::kToTop);
    for (int y = 16; y < empty.height() - 16; ++y) {
      ASSERT_EQ(empty.pixelColor(0, y), kFace) << y;
      ASSERT_EQ(empty.pixelColor(8, y), kFace) << y;
    }
  }
  // Scrolled to the end, the thumb sits on the lower arrow.
  const QImage end = PaintedScrollBar(kLooks[0], 400, Scrolled::kToEnd);
  EXPECT_EQ(end.pixelColor(8, bottom - 16), kBlack);
  EXPECT_EQ(end.pixelColor(8, 20), kFace);
}

TEST(PeriodLookTest, TheScrollBarsArrowsScrollByARowUnderEveryStyle) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    const DesktopLook desktop(look);
    OutputView view;
    view.setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view.resize(585, 177);
    view.show();
    std::string text;
    for (int line = 0; line < 100; ++line) {
      text += "Friday 13 September 1754\r\n";
    }
    ShowOutputBox(OutputBox{text, NormalColour, kNormalPointSize}, view);
    QCoreApplication::processEvents();
    QScrollBar& bar = *view.verticalScrollBar();
    EXPECT_EQ(bar.width(), 16);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(8, bar.height() - 8));
    EXPECT_EQ(bar.value(), 1);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_EQ(bar.value(), 0);
  }
}

// The prompt as it paints itself under the look, with an answer typed.
QImage PaintedPrompt(const Look& look) {
  const DesktopLook desktop(look);
  const SteadyCaret steady;
  QImage picture;
  DialogDriver driver({Cancelled()});
  driver.onOpen([&](PromptDialog& dialog) {
    QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("Answer")),
                     QStringLiteral("25/12/1998"));
    picture = dialog.grab().toImage();
  });
  AskAsDayOfTheWeek();
  return picture;
}

TEST(PeriodLookTest, ThePromptHasTheWindowsGreyFaceAndNoColourOnEveryDesktop) {
  const QImage first = PaintedPrompt(kLooks[0]);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.pixelColor(3, 3), kFace);
  int coloured = 0;
  int face = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) {
      coloured += Coloured(first.pixelColor(x, y)) ? 1 : 0;
      face += first.pixelColor(x, y) == kFace ? 1 : 0;
    }
  }
  EXPECT_EQ(coloured, 0) << "the prompt shows colour: an icon or a coloured frame";
  EXPECT_GT(face, first.width() * first.height() / 2);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    EXPECT_EQ(Difference(PaintedPrompt(look), first), "");
  }
}

TEST(PeriodLookTest, ThePromptsButtonsAre3DButtonsWithoutIconsInBoldArial) {
  QStringList seen;
  DialogDriver driver({Cancelled()});
  driver.onOpen([&](PromptDialog& dialog) {
    EXPECT_EQ(dialog.palette().color(QPalette::Window), kFace);
    for (const char* name : {"OK", "Cancel"}) {
      SCOPED_TRACE(name);
      auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
      ASSERT_NE(button, nullptr);
      EXPECT_NE(qobject_cast<ThreeDButton*>(button), nullptr);
      EXPECT_TRUE(button->icon().isNull());
      seen << button->text();
    }
    for (const QWidget* control : {static_cast<QWidget*>(dialog.findChild<QLabel*>()),
                                   static_cast<QWidget*>(dialog.findChild<QLineEdit*>()),
                                   static_cast<QWidget*>(dialog.findChild<QPushButton*>())}) {
      ASSERT_NE(control, nullptr);
      const QFontInfo face(control->font());
      EXPECT_TRUE(face.family() == "Arial" || face.family() == "Liberation Sans")
          << face.family().toStdString();
      EXPECT_TRUE(face.bold());
    }
  });
  PromptDialog::ask({.title = QStringLiteral("Title"), .prompt = QStringLiteral("Prompt")});
  EXPECT_EQ(seen, (QStringList{"OK", "Cancel"}));
}

}  // namespace
}  // namespace tallimere::testing
