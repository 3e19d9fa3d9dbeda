// Copying the shell's output box into a text view, and the colours of the box.
#include "window/output_view.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <string>

namespace tallimere::testing {
namespace {

TEST(OutputViewTest, CrLfAndLoneCarriageReturnsBecomeLineBreaks) {
  EXPECT_EQ(DisplayText("one\r\ntwo\r\n"), "one\ntwo\n");
  EXPECT_EQ(DisplayText("a\rb\nc"), "a\nb\nc");
  EXPECT_EQ(DisplayText(""), "");
  EXPECT_EQ(DisplayText("Stra\xc3\x9f"
                        "e"),
            QStringLiteral("Straße"));
}

TEST(OutputViewTest, ColoursAreTheSystemWindowTextOrPlainRedGreenBlue) {
  EXPECT_EQ(ColourOf(NormalColour), QGuiApplication::palette().color(QPalette::WindowText));
  EXPECT_EQ(ColourOf(ErrorColour), QColor(255, 0, 0));
  EXPECT_EQ(ColourOf(0x00FF8000), QColor(0x00, 0x80, 0xFF));  // 0x00BBGGRR
}

TEST(OutputViewTest, CopiesTextColourAndPointSizeKeepingTheFace) {
  QPlainTextEdit view;
  QFont face(QStringLiteral("Courier New"));
  face.setBold(true);
  face.setPointSizeF(12);
  view.setFont(face);

  ShowOutputBox(OutputBox{"  Jan\r\n  Feb\r\n", NormalColour, kYearCalendarPointSize}, view);
  EXPECT_EQ(view.toPlainText(), "  Jan\n  Feb\n");
  EXPECT_DOUBLE_EQ(view.font().pointSizeF(), 9.6);
  EXPECT_EQ(view.font().family(), "Courier New");
  EXPECT_TRUE(view.font().bold());
  EXPECT_EQ(view.palette().color(QPalette::Text), ColourOf(NormalColour));

  ShowOutputBox(OutputBox{"Invalid date.", ErrorColour, kNormalPointSize}, view);
  EXPECT_EQ(view.toPlainText(), "Invalid date.");
  EXPECT_DOUBLE_EQ(view.font().pointSizeF(), 12.0);
  EXPECT_EQ(view.palette().color(QPalette::Text), QColor(255, 0, 0));
}

TEST(OutputViewTest, TakesTheLongestResultWhole) {
  // Longer than the longest Friday-the-13th list of 1753 to 9999.
  constexpr int kLines = 12000;
  const std::string line = "Friday 13 September 1754    ";  // 28 characters
  std::string text;
  QString expected;
  for (int i = 0; i < kLines; ++i) {
    text += line + "\r\n";
    expected += QString::fromStdString(line) + u'\n';
  }
  ASSERT_GT(text.size(), 300000U);
  QPlainTextEdit view;
  ShowOutputBox(OutputBox{text, NormalColour, kNormalPointSize}, view);
  EXPECT_EQ(view.toPlainText(), expected);
  EXPECT_EQ(view.blockCount(), kLines + 1);
}

TEST(OutputViewTest, ClipboardTextHasThePlatformsLineBreaks) {
  QPlainTextEdit view;
  ShowOutputBox(OutputBox{"a\r\nb", NormalColour, kNormalPointSize}, view);
#ifdef Q_OS_WIN
  EXPECT_EQ(ClipboardText(view), "a\r\nb");
#else
  EXPECT_EQ(ClipboardText(view), "a\nb");
#endif
}

}  // namespace
}  // namespace tallimere::testing
