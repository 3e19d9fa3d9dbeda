// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of the window and of its prompt against its own background, measured from the
// rendered pixels: at least 4.5:1 (WCAG 2, level AA) under the Fusion and the Windows style,
// with a light or a dark desktop palette. Two colours of the design cannot reach it: the red
// (255, 0, 0) of the contact lines on the grey face and of messages on the white output box;
// they are named below with the ratio they have, so that any other text that falls short fails.
#include "window/look/contrast.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desktop_look.h"
#include "dialog_driver.h"
#include "rendered_pixels.h"
#include "window/look/three_d_widgets.h"
#include "window/main_window.h"
#include "window/output/output_view.h"
#include "window/prompt_dialog.h"
#include "window_fixture.h"

namespace tallimere::testing {
namespace {

constexpr double kLeastRatio = 4.5;

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kFace(192, 192, 192);

// One text as painted: where it is in the picture and the colours the design gives it.
struct TextPlace {
  std::string name;
  QRect area;
  QColor ink;
  QColor background;
};

struct Measured {
  std::string name;
  PaintedText painted;
  QColor ink;
  QColor background;
};

// The design's colours that fall short of 4.5:1 on their design background.
const std::map<std::string, double>& DesignExceptions() {
  static const std::map<std::string, double> exceptions{
      {"Label1 (contact line)", ContrastRatio(kRed, kFace)},
      {"Label2 (contact line)", ContrastRatio(kRed, kFace)},
      {"Text1, a message", ContrastRatio(kRed, kWhite)},
  };
  return exceptions;
}

QRect PlaceIn(const QWidget& control, const QWidget& window, int inset) {
  return QRect(control.mapTo(&window, QPoint(0, 0)), control.size())
      .adjusted(inset, inset, -inset, -inset);
}

std::vector<Measured> MeasureAll(const QImage& picture, const std::vector<TextPlace>& places) {
  std::vector<Measured> measured;
  measured.reserve(places.size());
  for (const TextPlace& place : places) {
    measured.push_back(
        {place.name, MeasurePaintedText(picture, place.area), place.ink, place.background});
  }
  return measured;
}

// The colours the window's texts should have: the contact lines', the output box's (a result's
// text, its background and a message's red) and the buttons'.
struct WindowColours {
  QColor contact_red = kRed;
  QColor box_ink = kBlack;
  QColor box_background = kWhite;
  QColor message_red = kRed;
  QColor button_ink = kBlack;
  QColor button_face = kFace;
};

// Every text of the window, with a result and then a message in the output box.
std::vector<Measured> MeasureWindow(const WindowColours& colours = {}) {
  SteppingClock clock(Noon(1998, 12, 25));
  MainWindow window(clock, UkSettings());
  window.show();
  Tick(*window.findChild<QTimer*>(QStringLiteral("Timer1")));
  window.showOutputBox(OutputBox{"25/12/1998 is a Friday.\r\nIt is day 359 of the year.",
                                 NormalColour, kNormalPointSize});
  const auto control = [&window](const char* name) -> QWidget& {
    return *window.findChild<QWidget*>(QString::fromLatin1(name));
  };
  auto& frame = *window.findChild<ThreeDFrame*>(QStringLiteral("Frame3D1"));
  const QWidget& viewport = *window.findChild<OutputView*>(QStringLiteral("Text1"))->viewport();

  std::vector<TextPlace> places{
      {"Frame3D1 (caption)", frame.captionRect(), kBlue, kFace},
      {"Text3 (date)", PlaceIn(control("Text3"), window, 3), kBlue, kFace},
      {"Text2 (time)", PlaceIn(control("Text2"), window, 3), kBlue, kFace},
      {"Label1 (contact line)", PlaceIn(control("Label1"), window, 0), colours.contact_red, kFace},
      {"Label2 (contact line)", PlaceIn(control("Label2"), window, 0), colours.contact_red, kFace},
      {"Text1, a result", PlaceIn(viewport, window, 0), colours.box_ink, colours.box_background},
  };
  for (int number = 1; number <= 8; ++number) {
    const std::string name = "Command3D" + std::to_string(number);
    places.push_back(
        {name, PlaceIn(control(name.c_str()), window, 4), colours.button_ink, colours.button_face});
  }
  std::vector<Measured> measured = MeasureAll(window.grab().toImage(), places);

  window.showOutputBox(OutputBox{"Invalid date.", ErrorColour, kNormalPointSize});
  const std::vector<Measured> message =
      MeasureAll(window.grab().toImage(), {{"Text1, a message", PlaceIn(viewport, window, 0),
                                            colours.message_red, colours.box_background}});
  measured.insert(measured.end(), message.begin(), message.end());
  return measured;
}

// The colours the prompt's texts should have: the answer's field (its text, background and
// selection) and the buttons'.
struct PromptColours {
  QColor field_ink = kBlack;
  QColor field_background = kWhite;
  QColor selected_ink = kWhite;
  QColor selection = QColor(0, 0, 128);
  QColor button_ink = kBlack;
  QColor button_face = kFace;
};

// Every text of the prompt, with an answer typed and then selected.
std::vector<Measured> MeasurePrompt(const PromptColours& colours = {}) {
  std::vector<Measured> measured;
  DialogDriver driver({Cancelled()});
  driver.onOpen([&measured, &colours](PromptDialog& dialog) {
    auto& field = *dialog.findChild<QLineEdit*>(QStringLiteral("Answer"));
    QTest::keyClicks(&field, QStringLiteral("25/12/1998"));
    const auto control = [&dialog](const char* name) -> QWidget& {
      return *dialog.findChild<QWidget*>(QString::fromLatin1(name));
    };
    measured = MeasureAll(
        dialog.grab().toImage(),
        {
            {"Prompt", PlaceIn(control("Prompt"), dialog, 0), kBlack, kFace},
            {"Answer", PlaceIn(field, dialog, 3), colours.field_ink, colours.field_background},
            {"OK", PlaceIn(control("OK"), dialog, 4), colours.button_ink, colours.button_face},
            {"Cancel", PlaceIn(control("Cancel"), dialog, 4), colours.button_ink,
             colours.button_face},
        });
    // The selected answer: its middle rows, from the start of the text to its end.
    field.selectAll();
    const int text_width = QFontMetrics(field.font()).horizontalAdvance(field.text());
    const QPoint origin = field.mapTo(&dialog, QPoint(0, 0));
    const QRect selected(origin.x() + 5, origin.y() + field.height() / 2 - 3, text_width - 2, 7);
    const std::vector<Measured> selection =
        MeasureAll(dialog.grab().toImage(),
                   {{"Answer, selected", selected, colours.selected_ink, colours.selection}});
    measured.insert(measured.end(), selection.begin(), selection.end());
  });
  AskAsDayOfTheWeek();
  return measured;
}

TEST(ContrastTest, EveryTextOfTheWindowAndThePromptStandsOutFromItsBackground) {
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    const DesktopLook desktop(look);
    std::vector<Measured> measured = MeasureWindow();
    const std::vector<Measured> prompt = MeasurePrompt();
    measured.insert(measured.end(), prompt.begin(), prompt.end());
    ASSERT_EQ(measured.size(), 20U);
    for (const Measured& text : measured) {
      SCOPED_TRACE(text.name);
      const double ratio = ContrastRatio(text.painted.text, text.painted.background);
      EXPECT_GE(text.painted.text_pixels, 4) << "no text painted";
      EXPECT_EQ(text.painted.text.name(), text.ink.name());
      EXPECT_EQ(text.painted.background.name(), text.background.name());
      const auto exception = DesignExceptions().find(text.name);
      if (exception == DesignExceptions().end()) {
        EXPECT_GE(ratio, kLeastRatio);
      } else {
        // A design colour kept as designed: it has the ratio its colours give, below the goal.
        EXPECT_NEAR(ratio, exception->second, 0.01);
        EXPECT_LT(ratio, kLeastRatio);
      }
      if (&look == &kLooks.front()) {
        std::cout << "contrast: " << text.name << " " << text.painted.text.name().toStdString()
                  << " on " << text.painted.background.name().toStdString() << " = " << ratio
                  << ":1" << std::endl;
      }
    }
  }
}

// Desktops in a high-contrast theme, what their palettes give windows, and the red that stands
// out more on their window colour: the dark red (128, 0, 0) on white, the design's on black.
struct HighContrastDesktop {
  const char* name;
  QColor text;
  QColor window;
  QColor red_on_window;
};
const HighContrastDesktop kHighContrastDesktops[] = {
    {"black on white", QColor(0, 0, 0), QColor(255, 255, 255), QColor(128, 0, 0)},
    {"white on black", QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 0, 0)},
    {"yellow on black", QColor(255, 255, 0), QColor(0, 0, 0), QColor(255, 0, 0)},
};

QPalette PaletteOf(const HighContrastDesktop& desktop) {
  QPalette palette(desktop.window);
  palette.setColor(QPalette::Window, desktop.window);
  palette.setColor(QPalette::WindowText, desktop.text);
  palette.setColor(QPalette::Base, desktop.window);
  palette.setColor(QPalette::Text, desktop.text);
  palette.setColor(QPalette::Button, desktop.window);
  palette.setColor(QPalette::ButtonText, desktop.text);
  palette.setColor(QPalette::Highlight, desktop.text);
  palette.setColor(QPalette::HighlightedText, desktop.window);
  return palette;
}

// The desktop's palette for the length of a scope.
class DesktopPalette {
 public:
  explicit DesktopPalette(const QPalette& palette) : before_(QGuiApplication::palette()) {
    QApplication::setPalette(palette);
  }
  DesktopPalette(const DesktopPalette&) = delete;
  DesktopPalette& operator=(const DesktopPalette&) = delete;
  ~DesktopPalette() { QApplication::setPalette(before_); }

 private:
  QPalette before_;
};

TEST(ContrastTest, AHighContrastDesktopGivesTheBoxesAndButtonsItsColoursAndTheRedsReachTheGoal) {
  const QColor dark_red(128, 0, 0);
  for (const HighContrastDesktop& desktop : kHighContrastDesktops) {
    SCOPED_TRACE(desktop.name);
    const DesktopPalette palette(PaletteOf(desktop));
    // The output box and the answer field in the desktop's window colours, the buttons in its
    // button colours; the caption, the clocks and the contact lines in the design's, the red
    // darker on the grey.
    std::vector<Measured> measured =
        MeasureWindow({dark_red, desktop.text, desktop.window, desktop.red_on_window, desktop.text,
                       desktop.window});
    const std::vector<Measured> prompt = MeasurePrompt(
        {desktop.text, desktop.window, desktop.window, desktop.text, desktop.text, desktop.window});
    measured.insert(measured.end(), prompt.begin(), prompt.end());
    ASSERT_EQ(measured.size(), 20U);
    for (const Measured& text : measured) {
      SCOPED_TRACE(text.name);
      EXPECT_GE(text.painted.text_pixels, 4) << "no text painted";
      EXPECT_EQ(text.painted.text.name(), text.ink.name());
      EXPECT_EQ(text.painted.background.name(), text.background.name());
      EXPECT_GE(ContrastRatio(text.painted.text, text.painted.background), kLeastRatio);
    }
  }
}

TEST(ContrastTest, TheColoursFollowTheDesktopWhenItsPaletteChanges) {
  SteppingClock clock(Noon(1998, 12, 25));
  MainWindow window(clock, UkSettings());
  window.show();
  window.showOutputBox(OutputBox{"Invalid date.", ErrorColour, kNormalPointSize});
  struct Shown {
    QColor contact;
    QColor box_text;
    QColor box_background;
    QColor button_face;
    bool operator==(const Shown&) const = default;
  };
  const auto shown = [&window] {
    const QPalette box = window.findChild<OutputView*>(QStringLiteral("Text1"))->palette();
    return Shown{
        window.findChild<QLabel*>(QStringLiteral("Label1"))->palette().color(QPalette::WindowText),
        box.color(QPalette::Text), box.color(QPalette::Base),
        window.findChild<QPushButton*>(QStringLiteral("Command3D1"))
            ->palette()
            .color(QPalette::Button)};
  };
  EXPECT_TRUE(shown() == (Shown{kRed, kRed, kWhite, kFace}));
  {
    const DesktopPalette palette(PaletteOf(kHighContrastDesktops[1]));  // white on black
    EXPECT_TRUE(shown() == (Shown{QColor(128, 0, 0), kRed, kBlack, kBlack}));
    // A result in the desktop's window-text colour.
    window.showOutputBox(OutputBox{"25/12/1998 is a Friday.", NormalColour, kNormalPointSize});
    EXPECT_EQ(shown().box_text, kWhite);
    window.showOutputBox(OutputBox{"Invalid date.", ErrorColour, kNormalPointSize});
  }
  EXPECT_TRUE(shown() == (Shown{kRed, kRed, kWhite, kFace}));
}

TEST(ContrastTest, OnlyAHighContrastPaletteAsksForMore) {
  struct Case {
    const char* name;
    QPalette palette;
    Contrast asked;
  };
  const auto standard_palette = [](const char* style) {
    const std::unique_ptr<QStyle> made(QStyleFactory::create(QString::fromLatin1(style)));
    return made->standardPalette();
  };
  const Case cases[] = {
      {"Fusion", standard_palette("Fusion"), Contrast::kDesign},
      {"Windows", standard_palette("Windows"), Contrast::kDesign},
      {"a dark desktop", DarkPalette(), Contrast::kDesign},
      {"black on white", PaletteOf(kHighContrastDesktops[0]), Contrast::kMore},
      {"white on black", PaletteOf(kHighContrastDesktops[1]), Contrast::kMore},
      {"yellow on black", PaletteOf(kHighContrastDesktops[2]), Contrast::kMore},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ContrastAskedBy(row.palette), row.asked);
    // The window's own measure agrees with the tests'.
    EXPECT_NEAR(tallimere::ContrastRatio(row.palette.color(QPalette::WindowText),
                                         row.palette.color(QPalette::Window)),
                testing::ContrastRatio(row.palette.color(QPalette::WindowText),
                                       row.palette.color(QPalette::Window)),
                1e-9);
  }
}

TEST(ContrastTest, TheRatiosOfTheDesignColoursAreTheKnownOnes) {
  // A check of the measure itself, on colours whose ratios are published.
  EXPECT_NEAR(ContrastRatio(kBlack, kWhite), 21.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(kWhite, kWhite), 1.0, 1e-9);
  EXPECT_NEAR(ContrastRatio(QColor(118, 118, 118), kWhite), 4.54, 0.01);
  EXPECT_NEAR(ContrastRatio(kRed, kWhite), 4.00, 0.01);
  EXPECT_NEAR(ContrastRatio(kRed, kFace), 2.20, 0.01);
  EXPECT_NEAR(ContrastRatio(kBlue, kFace), 4.72, 0.01);
  EXPECT_NEAR(ContrastRatio(kBlack, kFace), 11.54, 0.01);
  // The red of more contrast, on the grey face and on white.
  EXPECT_NEAR(ContrastRatio(QColor(128, 0, 0), kFace), 6.02, 0.01);
  EXPECT_NEAR(ContrastRatio(QColor(128, 0, 0), kWhite), 10.95, 0.01);
}

}  // namespace
}  // namespace tallimere::testing
