// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window under a real window manager: openbox on a virtual X server, started by
// scripts/under-window-manager, which CTest runs this program under. There the frames the
// window manager draws stand where the design puts them: the main window's at (2112, 1188)
// twips, the prompt's at (6100, 1500) twips, that is (141, 79) and (407, 100) pixels; the
// prompt shows the window's grey face and no colour; the clock boxes paint their whole text in
// the locales whose clocks were cut off; and a dark desktop palette changes no pixel of the
// window. The pictures are read back from the X server. The output box's menu, opened from the
// keyboard, leaves the window active under it and the focus where it was once it closes.
//
// With TALLIMERE_SCREENSHOT_DIR set, the dark-desktop test also writes its pictures there.
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "desktop_look.h"
#include "dialog_driver.h"
#include "qt/regional_settings.h"
#include "rendered_pixels.h"
#include "window/look/three_d_widgets.h"
#include "window/main_window.h"
#include "window_fixture.h"

namespace tallimere::testing {
namespace {

namespace chr = std::chrono;

constexpr int kWaitMs = 5000;
constexpr std::pair kWindowFrame(141, 79);   // (2112, 1188) twips
constexpr std::pair kPromptFrame(407, 100);  // (6100, 1500) twips
const QColor kFace(192, 192, 192);

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      GTEST_SKIP() << "needs an X server with a window manager (scripts/under-window-manager)";
    }
  }
};

// Waits until the window manager has framed the window and Qt knows the frame.
bool WaitForFrame(QWidget& window) {
  return QTest::qWaitForWindowExposed(&window, kWaitMs) &&
         QTest::qWaitFor([&window] { return window.frameGeometry() != window.geometry(); },
                         kWaitMs);
}

// What the X server shows in a rectangle of the screen.
QImage ScreenPixels(const QRect& area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Paints pending updates and lets the X server show them.
void LetItPaint(QWidget& window) {
  window.repaint();
  QCoreApplication::processEvents();
  QTest::qWait(100);
}

std::pair<int, int> TopLeft(const QRect& rect) {
  return {rect.x(), rect.y()};
}

QRect OnScreen(const QWidget& widget) {
  return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

bool Coloured(const QColor& colour) {
  const int high = std::max({colour.red(), colour.green(), colour.blue()});
  const int low = std::min({colour.red(), colour.green(), colour.blue()});
  return high - low > 16;
}

TEST_F(WindowManagerTest, TheFramesOfTheWindowAndOfThePromptStandWhereDesigned) {
  SteppingClock clock(Noon(1998, 12, 25));
  MainWindow window(clock, UkSettings());
  window.show();
  ASSERT_TRUE(WaitForFrame(window));
  EXPECT_EQ(TopLeft(window.frameGeometry()), kWindowFrame);
  EXPECT_GT(window.geometry().top(), kWindowFrame.second) << "no title bar above the window";

  std::optional<QRect> frame;
  std::optional<QRect> client;
  QImage face;
  DialogDriver driver({Cancelled()});
  driver.onOpen([&](PromptDialog& dialog) {
    if (WaitForFrame(dialog)) {
      LetItPaint(dialog);
      frame = dialog.frameGeometry();
      client = dialog.geometry();
      face = ScreenPixels(*client);
    }
  });
  window.findChild<QPushButton*>(QStringLiteral("Command3D1"))->click();
  ASSERT_EQ(driver.seen().size(), 1U);
  ASSERT_TRUE(frame.has_value()) << "the prompt was not framed";
  EXPECT_EQ(TopLeft(*frame), kPromptFrame);
  EXPECT_GT(client->top(), kPromptFrame.second) << "no title bar above the prompt";

  // The prompt's own pixels, as the X server shows them: grey, with no colour anywhere.
  ASSERT_FALSE(face.isNull());
  EXPECT_EQ(face.pixelColor(3, 3), kFace);
  int coloured = 0;
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) {
      coloured += Coloured(face.pixelColor(x, y)) ? 1 : 0;
    }
  }
  EXPECT_EQ(coloured, 0);
}

TEST_F(WindowManagerTest, TheClockBoxesPaintTheirWholeTextInTheLocalesThatWereCutOff) {
  const DateTimeValue morning =
      DateTimeValue{DateValue{chr::year{2026} / chr::December / chr::day{28}}} + chr::hours{8} +
      chr::minutes{10} + chr::seconds{35};
  for (const char* name :
       {"en_GB", "en_US", "en_AU", "ko_KR", "hu_HU", "bg_BG", "hi_IN", "de_DE"}) {
    for (const DateTimeValue when : {morning, morning + chr::hours{12} + chr::minutes{48}}) {
      SCOPED_TRACE(std::string(name) + (when == morning ? " in the morning" : " in the evening"));
      SteppingClock clock(when);
      MainWindow window(clock, DateSettingsFromLocale(QLocale(QString::fromLatin1(name))));
      window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kWaitMs));
      Tick(*window.findChild<QTimer*>(QStringLiteral("Timer1")));
      LetItPaint(window);
      for (const char* box_name : {"Text3", "Text2"}) {
        SCOPED_TRACE(box_name);
        auto& box = *window.findChild<ThreeDTextBox*>(QString::fromLatin1(box_name));
        ASSERT_FALSE(box.text().trimmed().isEmpty());
        const QImage shown = ScreenPixels(OnScreen(box));
        const QColor background = box.palette().color(QPalette::Base);
        const std::optional<InkColumns> ink =
            FindInk(shown, shown.rect().adjusted(3, 3, -3, -3), background);
        ASSERT_TRUE(ink.has_value());
        EXPECT_EQ(ink->width(), FreeInkWidth(box.text(), box.font(),
                                             box.palette().color(QPalette::Text), background))
            << box.text().toStdString();
      }
    }
  }
}

// The window with a result, and then the prompt over it, as the X server shows them.
struct Photographs {
  QImage window;  // its client area
  QImage framed;  // with its frame
  QImage prompt;  // the window and the prompt over it, with their frames
};

Photographs Photograph(const Look& look) {
  const DesktopLook desktop(look);
  SteppingClock clock(Noon(1998, 12, 25));
  MainWindow window(clock, UkSettings());
  window.show();
  Photographs photographs;
  if (!WaitForFrame(window)) {
    return photographs;
  }
  Tick(*window.findChild<QTimer*>(QStringLiteral("Timer1")));
  window.showOutputBox(
      OutputBox{"25/12/1998 is a Friday.\r\nIt is day 359 of the year.\r\nIts "
                "Julian Date at noon on that day is 2451173.\r\nDecember 25 is "
                "Christmas Day.\r\n",
                NormalColour, kNormalPointSize});
  LetItPaint(window);
  photographs.window = ScreenPixels(window.geometry());
  photographs.framed = ScreenPixels(window.frameGeometry());
  DialogDriver driver({Cancelled()});
  driver.onOpen([&](PromptDialog& dialog) {
    if (WaitForFrame(dialog)) {
      QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("Answer")),
                       QStringLiteral("25/12/1998"));
      LetItPaint(dialog);
      photographs.prompt = ScreenPixels(window.frameGeometry().united(dialog.frameGeometry()));
    }
  });
  window.findChild<QPushButton*>(QStringLiteral("Command3D2"))->click();
  return photographs;
}

TEST_F(WindowManagerTest, ADarkDesktopChangesNoPixelOfTheWindow) {
  const Photographs light = Photograph(kLooks[0]);
  const Photographs dark = Photograph(kLooks[1]);
  ASSERT_FALSE(light.window.isNull());
  ASSERT_FALSE(dark.window.isNull());
  EXPECT_TRUE(light.window == dark.window) << "the dark palette shows in the window";
  const QString folder = qEnvironmentVariable("TALLIMERE_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    for (const auto& [file, picture] :
         {std::pair{QStringLiteral("dark-desktop.png"), dark.framed},
          std::pair{QStringLiteral("dark-desktop-prompt.png"), dark.prompt}}) {
      const QString path = QDir(folder).filePath(file);
      EXPECT_TRUE(picture.save(path)) << path.toStdString();
    }
  }
}

TEST_F(WindowManagerTest, TheResultMenuKeepsTheWindowActiveAndGivesTheFocusBackWhenItCloses) {
  SteppingClock clock(Noon(1998, 12, 25));
  MainWindow window(clock, UkSettings());
  window.show();
  ASSERT_TRUE(WaitForFrame(window));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kWaitMs));
  auto* button = window.findChild<QPushButton*>(QStringLiteral("Command3D4"));
  auto* menu = window.findChild<QMenu*>(QStringLiteral("ResultMenu"));
  ASSERT_TRUE(button != nullptr && menu != nullptr);
  button->setFocus(Qt::TabFocusReason);
  QTest::keyClick(button, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, kWaitMs));
  EXPECT_EQ(QApplication::activePopupWidget(), menu);
  EXPECT_TRUE(window.isActiveWindow());
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, kWaitMs));
  EXPECT_TRUE(QTest::qWaitFor([button] { return QApplication::focusWidget() == button; }, kWaitMs))
      << "the focus is on "
      << (QApplication::focusWidget() != nullptr
              ? QApplication::focusWidget()->objectName().toStdString()
              : std::string("nothing"));
  EXPECT_TRUE(window.isActiveWindow());
}

}  // namespace
}  // namespace tallimere::testing
