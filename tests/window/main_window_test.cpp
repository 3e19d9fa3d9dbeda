// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as the user first meets it: its controls, their places, fonts and colours,
// the keyboard order, the clock, the focus return, resizing and copying the output.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QWheelEvent>
#include <chrono>
#include <cmath>
#include <map>
#include <stdexcept>
#include <vector>

#include "window/look/three_d_widgets.h"
#include "window/output/output_view.h"
#include "window_fixture.h"

namespace tallimere::testing {
namespace {

using namespace std::chrono_literals;

// 15 twips to the pixel, to the nearest pixel.
int Px(int twips) {
  // lround takes the nearest pixel where a plain cast would cut the fraction off: 2112 twips is
  // 140.8 and gives 141, 1188 twips is 79.2 and gives 79.
  return static_cast<int>(std::lround(twips / 15.0));
}

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kLightGrey(192, 192, 192);

// Read at each call because the palette belongs to the running application; a constant at file
// level would be set before main has started.
QColor WindowTextColour() {
  return QGuiApplication::palette().color(QPalette::WindowText);
}

// Every control of the design, in the order the window creates them.
struct DesignRow {
  // The Qt object name, which the tests use to find the control in the window.
  const char* name;
  int left, top, width, height;  // twips
  // The family asked for, not the one that is drawn; kResolvedFaces maps it to the faces accepted
  // in its place.
  const char* family;
  double points;
  bool italic;
};
// Timer1 has no row, since a timer has neither place nor font; only the creation order test names
// it. A family used here also needs an entry in kResolvedFaces, or the lookup in the font test
// throws.
constexpr DesignRow kDesign[] = {
    {"Frame3D1", 0, 0, 9255, 8295, "Arial", 24, true},
    {"Text3", 240, 360, 1332, 420, "Arial", 12, true},
    {"Text2", 7680, 360, 1332, 420, "Arial", 12, true},
    {"Command3D8", 7080, 1920, 1932, 852, "Arial", 9, false},
    {"Command3D7", 4800, 1920, 1932, 852, "Arial", 9, false},
    {"Text1", 240, 3000, 8775, 2655, "Courier New", 12, false},
    {"Command3D1", 240, 840, 1932, 852, "Arial", 9, false},
    {"Command3D6", 240, 1920, 1932, 852, "Arial", 9, false},
    {"Command3D5", 2520, 1920, 1932, 852, "Arial", 9, false},
    {"Command3D4", 7080, 840, 1932, 852, "Arial", 9, false},
    {"Command3D3", 4800, 840, 1932, 852, "Arial", 9, false},
    {"Command3D2", 2520, 840, 1932, 852, "Arial", 9, false},
    {"Label2", 240, 6120, 8775, 495, "Arial", 12, false},
    {"Label1", 240, 5760, 8775, 375, "Arial", 12, false},
};

// The faces fontconfig may give for the design's: the font itself or its metric-compatible
// stand-in.
const std::map<QString, QStringList> kResolvedFaces{
    {QStringLiteral("Arial"), {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")}},
    {QStringLiteral("Courier New"),
     {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}},
};

// Each of the four numbers is rounded on its own, so the right edge is the rounded left plus the
// rounded width. Text2, at 7680, 360 and sized 1332 by 420, becomes 512, 24, 89 and 28 pixels.
QRect DesignRect(const DesignRow& row) {
  return {Px(row.left), Px(row.top), Px(row.width), Px(row.height)};
}

// Geometry of every control relative to the window's client area.
std::map<QString, QRect> Places(QWidget& window) {
  std::map<QString, QRect> places;
  for (const DesignRow& row : kDesign) {
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(row.name));
    // A control that is not found is left out without a failure, so a caller that needs one must
    // check for its name before it calls at().
    if (control != nullptr) {
      // The controls are children of the frame and pos() would be relative to it, so mapTo carries
      // the top left corner into the window's own coordinates.
      places[control->objectName()] = QRect(control->mapTo(&window, QPoint(0, 0)), control->size());
    }
  }
  return places;
}

// A text of numbered lines long enough to scroll.
std::string LongResult(int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) {
    // Each line ends in a break, the last one too, so the view shows one more row than there are
    // lines: 400 lines give 401 rows, the last of them empty.
    text += "Line " + std::to_string(i) + "\r\n";
  }
  return text;
}

// What assistive technology reads of a text box.
QAccessibleTextInterface& AccessibleText(QWidget& box) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&box);
  // Throws because googletest's ASSERT macros can only return from a void function; the exception
  // still fails the test that called. Past this check both pointers may be followed.
  if (accessible == nullptr || accessible->textInterface() == nullptr) {
    throw std::runtime_error("no accessible text");
  }
  return *accessible->textInterface();
}

// Googletest builds a new fixture object for each test, so scrolling, focus and output do not
// carry over. The clipboard belongs to the application, which is why the tests clear it before
// each copy.
class MainWindowTest : public WindowTest {};

TEST_F(MainWindowTest, OpensWithTheHintAndTheFocusOnDayOfTheWeek) {
  EXPECT_EQ(window_.objectName(), "Form1");
  EXPECT_EQ(window_.windowTitle(), "Tallimere");
  EXPECT_FALSE(window_.windowIcon().pixmap(32, 32).isNull());
  EXPECT_EQ(Output().text(), "Left-click on any command button.");
  EXPECT_EQ(Output().palette().color(QPalette::Text), WindowTextColour());
  EXPECT_DOUBLE_EQ(Output().font().pointSizeF(), 12.0);
  EXPECT_EQ(FocusName(), "Command3D1");
  EXPECT_EQ(Button(1).text(), "Day of the Week");
}

TEST_F(MainWindowTest, MakesEveryControlOfTheDesignInItsOrder) {
  QStringList made;
  // Qt lists children in the order they were added, so this reads the creation order. Only direct
  // children are listed, which includes the timer but not the frame itself; children without a
  // name are passed over.
  for (const QObject* child : Control("Frame3D1").children()) {
    if (!child->objectName().isEmpty()) {
      made << child->objectName();
    }
  }
  EXPECT_EQ(made, (QStringList{"Text3", "Text2", "Timer1", "Command3D8", "Command3D7", "Text1",
                               "Command3D1", "Command3D6", "Command3D5", "Command3D4", "Command3D3",
                               "Command3D2", "Label2", "Label1"}));
  const QStringList captions{"Day of the Week",     "Days Apart",     "Friday the 13th.",
                             "Religious Festivals", "Calendar Facts", "This is Your Life",
                             "Month Calendar",      "Year Calendar"};
  // Buttons are numbered from 1 and the captions from 0, hence the shift by one: Command3D8
  // carries the last caption.
  for (int number = 1; number <= 8; ++number) {
    EXPECT_EQ(Button(number).text(), captions[number - 1]) << number;
  }
}

TEST_F(MainWindowTest, PlacesEveryControlAsDesignedInTwips) {
  // 616.8 by 444.8 pixels, which rounds to 617 by 445. The frame's 9255 twips also make 617, so it
  // fills the width exactly.
  EXPECT_EQ(window_.size(), QSize(Px(9252), Px(6672)));
  const std::map<QString, QRect> places = Places(window_);
  for (const DesignRow& row : kDesign) {
    SCOPED_TRACE(row.name);
    // Ends the test at a missing control, because at() on the next line would throw for a name the
    // map does not hold.
    ASSERT_TRUE(places.contains(QString::fromLatin1(row.name)));
    EXPECT_EQ(places.at(QString::fromLatin1(row.name)), DesignRect(row));
  }
  // The frame runs past the bottom of the client area; the clock boxes keep 240 twips from
  // either side.
  EXPECT_GT(Control("Frame3D1").geometry().bottom(), window_.height());
  // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge: 512 +
  // 89 is 601, and the 16 pixels of margin make 617.
  EXPECT_EQ(Control("Text2").geometry().right() + 1 + Px(240), window_.width());
}

TEST_F(MainWindowTest, OpensAtItsDesignedPlaceOnTheScreen) {
  // The primary screen need not begin at 0, 0 on a desktop with several screens, so the designed
  // place of 141, 79 is counted from its corner.
  const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
  EXPECT_EQ(window_.pos(), origin + QPoint(Px(2112), Px(1188)));
}

TEST_F(MainWindowTest, UsesTheDesignedBoldFaces) {
  for (const DesignRow& row : kDesign) {
    SCOPED_TRACE(row.name);
    const QFont font = Control(row.name).font();
    EXPECT_EQ(font.family(), row.family);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.italic(), row.italic);
    EXPECT_DOUBLE_EQ(font.pointSizeF(), row.points);
    // QFont only repeats what was asked for; QFontInfo tells which face the system really found.
    // Both are checked, so a missing font shows up here rather than as a wrong width elsewhere.
    const QFontInfo resolved(font);
    EXPECT_TRUE(kResolvedFaces.at(QString::fromLatin1(row.family)).contains(resolved.family()))
        << resolved.family().toStdString();
    EXPECT_TRUE(resolved.bold());
  }
  EXPECT_TRUE(QFontInfo(Output().font()).fixedPitch());
}

TEST_F(MainWindowTest, UsesTheDesignedColours) {
  auto& frame = Control<ThreeDFrame>("Frame3D1");
  EXPECT_EQ(frame.caption(), "Tallimere");
  EXPECT_EQ(frame.captionColour(), kBlue);
  for (const char* name : {"Text3", "Text2"}) {
    SCOPED_TRACE(name);
    const QPalette colours = Control(name).palette();
    EXPECT_EQ(colours.color(QPalette::Base), kLightGrey);
    EXPECT_EQ(colours.color(QPalette::Text), kBlue);
  }
  for (const char* name : {"Label1", "Label2"}) {
    SCOPED_TRACE(name);
    auto& label = Control<QLabel>(name);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), kRed);
    EXPECT_EQ(label.alignment(), Qt::AlignCenter);
    EXPECT_FALSE(label.text().isEmpty());
  }
  EXPECT_EQ(Output().palette().color(QPalette::Text), WindowTextColour());
}

TEST_F(MainWindowTest, OutputBoxIsAReadOnlyWrappingViewWithAVerticalScrollBar) {
  OutputView& output = Output();
  EXPECT_EQ(output.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(output.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(output.frameStyle(), QFrame::WinPanel | QFrame::Sunken);

  // 300 letters with no break between them make a single line, so any further row can only come
  // from wrapping.
  window_.showOutputBox(OutputBox{std::string(300, 'x'), NormalColour, kNormalPointSize});
  QCoreApplication::processEvents();
  // One long line, wrapped at the box's width: a row holds what fits between the margins.
  const qsizetype columns = output.columns();
  const qreal advance = QFontMetricsF(output.font()).horizontalAdvance(u'x');
  const int text_width = output.viewport()->width() - 8;  // four pixels of margin either side
  // The two bounds together fix the column count as the largest whole number of letters that fits:
  // this many go into the text width, and one more would not.
  EXPECT_LE(static_cast<qreal>(columns) * advance, text_width);
  EXPECT_GT(static_cast<qreal>(columns + 1) * advance, text_width);
  EXPECT_EQ(output.lineCount(), 1);
  // Division rounded up, so a last row that is only partly filled still counts. With 70 columns it
  // would be 369 / 70, which is 5 rows: four full ones and one of 20 letters.
  EXPECT_EQ(output.rowCount(), (300 + columns - 1) / columns);
  EXPECT_GT(output.rowCount(), 1);

  // Typing into it changes nothing.
  output.setFocus(Qt::TabFocusReason);
  QTest::keyClicks(&output, QStringLiteral("abc"));
  QTest::keyClick(&output, Qt::Key_Delete);
  EXPECT_EQ(output.text(), QString(300, u'x'));
}

TEST_F(MainWindowTest, TheOutputBoxScrollsByTheKeyboardWhenTabbedTo) {
  // 400 lines make 401 rows, and they are too short to wrap. The scroll bar counts in rows, so its
  // maximum plus one page must come to that same 401.
  window_.showOutputBox(OutputBox{LongResult(400), NormalColour, kNormalPointSize});
  QCoreApplication::processEvents();
  OutputView& output = Output();
  output.setFocus(Qt::TabFocusReason);
  ASSERT_EQ(FocusName(), "Text1");
  QScrollBar& bar = *output.verticalScrollBar();
  ASSERT_EQ(bar.value(), 0);
  QTest::keyClick(&output, Qt::Key_Down);
  EXPECT_EQ(bar.value(), 1);
  QTest::keyClick(&output, Qt::Key_PageDown);
  EXPECT_EQ(bar.value(), 1 + bar.pageStep());
  QTest::keyClick(&output, Qt::Key_Up);
  // One row down, a page down and one row up again leave exactly one page.
  EXPECT_EQ(bar.value(), bar.pageStep());
  QTest::keyClick(&output, Qt::Key_End);
  EXPECT_EQ(bar.value(), bar.maximum());
  // The last row is in sight at the bottom: 401 rows, the last one empty.
  EXPECT_EQ(bar.maximum() + bar.pageStep(), 401);
  QTest::keyClick(&output, Qt::Key_PageUp);
  EXPECT_EQ(bar.value(), bar.maximum() - bar.pageStep());
  QTest::keyClick(&output, Qt::Key_Home);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(FocusName(), "Text1");

  // A new result shows from its top.
  QTest::keyClick(&output, Qt::Key_End);
  // The view stands at its end here, so a value of 0 can only come from the new result. No events
  // are processed before the check, so the jump to the top has to happen inside the call.
  window_.showOutputBox(OutputBox{LongResult(300), NormalColour, kNormalPointSize});
  EXPECT_EQ(bar.value(), 0);
}

TEST_F(MainWindowTest, TabWalksTheButtonsRowByRowThenTheTextBoxes) {
  ASSERT_EQ(FocusName(), "Command3D1");
  QStringList visited;
  // Eight buttons and three text boxes make eleven stops, so the eleventh Tab must come round to
  // the button where the walk began.
  for (int i = 0; i < 11; ++i) {
    // The key goes to whichever widget has the focus now, so this is looked up afresh at each
    // step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << FocusName();
  }
  // The second row goes 6, 5, 7, 8 because that is how those buttons stand from left to right; the
  // order follows their places, not their numbers.
  EXPECT_EQ(visited,
            (QStringList{"Command3D2", "Command3D3", "Command3D4", "Command3D6", "Command3D5",
                         "Command3D7", "Command3D8", "Text3", "Text1", "Text2", "Command3D1"}));
  // Going backwards from the first button wraps round to the last stop.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(FocusName(), "Text2");
  for (const char* name : {"Frame3D1", "Label1", "Label2"}) {
    EXPECT_EQ(Control(name).focusPolicy(), Qt::NoFocus) << name;
  }
}

TEST_F(MainWindowTest, ClockTicksEverySecondFromTheStart) {
  auto& timer = Control<QTimer>("Timer1");
  EXPECT_TRUE(timer.isActive());
  EXPECT_FALSE(timer.isSingleShot());
  EXPECT_EQ(timer.interval(), 1000);
  // remainingTime() gives -1 for a stopped timer and 0 for one that is overdue, so a value above 0
  // means the next tick is still to come.
  EXPECT_GT(timer.remainingTime(), 0);
  EXPECT_LE(timer.remainingTime(), 1000);
}

// One set of regional settings with two moments, and what the boxes must show after a tick at
// each.
struct ClockCase {
  const char* name;
  DateSettings settings;
  DateTimeValue first;
  const char* first_date;
  const char* first_time;
  DateTimeValue second;
  const char* second_date;
  const char* second_time;
};

TEST(MainWindowClockTest, BoxesAreEmptyUntilTheFirstTickThenShowDateAndTime) {
  // One second before the year turns, so that the second tick has to change day, month, year and
  // time together.
  const DateTimeValue last_second = DateTimeValue{Date(1998, 12, 31)} + 23h + 59min + 59s;
  const ClockCase cases[] = {
      {"UK", UkSettings(), last_second, "31/12/1998", "    23:59:59", last_second + 1s,
       "01/01/1999", "    00:00:00"},
      // A 12-hour time with seconds and AM or PM is wider than the box after the four blanks;
      // the box shows the 24-hour time instead.
      {"US", UsSettings(), Noon(2024, 2, 29) + 5min + 7s, "2/29/2024", "    12:05:07",
       Noon(2024, 3, 1) - 1h, "3/1/2024", "    11:00:00"},
  };
  for (const ClockCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Declared before the window, so it is destroyed after it. The window keeps reading this same
    // clock, which is how Set() further down reaches the second tick.
    SteppingClock clock(row.first);
    MainWindow window(clock, row.settings);
    window.show();
    auto* date_box = window.findChild<ThreeDTextBox*>(QStringLiteral("Text3"));
    auto* time_box = window.findChild<ThreeDTextBox*>(QStringLiteral("Text2"));
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(date_box != nullptr && time_box != nullptr && timer != nullptr);
    // Checked before the first Tick, so this is what building and showing the window alone leave
    // in the boxes.
    EXPECT_EQ(date_box->text(), "");
    EXPECT_EQ(time_box->text(), "");

    Tick(*timer);
    EXPECT_EQ(date_box->text(), row.first_date);
    EXPECT_EQ(time_box->text(), row.first_time);

    clock.Set(row.second);
    Tick(*timer);
    EXPECT_EQ(date_box->text(), row.second_date);
    EXPECT_EQ(time_box->text(), row.second_time);
    // Read from its first character.
    EXPECT_EQ(AccessibleText(*time_box).cursorPosition(), 0);
  }
}

TEST_F(MainWindowTest, AClickInsideATextBoxGivesTheFocusToDayOfTheWeek) {
  window_.showOutputBox(OutputBox{LongResult(50), NormalColour, kNormalPointSize});
  // Fills the clock boxes first, so that a click there lands on a box with text that could be
  // selected or changed.
  Tick(Control<QTimer>("Timer1"));
  for (const char* name : {"Text1", "Text2", "Text3"}) {
    SCOPED_TRACE(name);
    // The focus is moved away first; it starts on Command3D1, and without this step a click that
    // did nothing would pass too.
    Button(5).setFocus();
    ASSERT_EQ(FocusName(), "Command3D5");
    QWidget& box = Control(name);
    // The output view is a scroll area, whose mouse events arrive at its viewport, while a clock
    // box takes them itself. The name is compared as a std::string because == on two char pointers
    // would compare addresses.
    QWidget* target = name == std::string("Text1") ? Output().viewport() : &box;
    const QString before =
        name == std::string("Text1") ? Output().text() : static_cast<ThreeDTextBox&>(box).text();
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(FocusName(), "Command3D1");
    // In an ordinary text box a double click selects a word; here the focus must stay on the
    // button, and the check after the loop finds nothing selected in Text2.
    QTest::mouseDClick(target, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(FocusName(), "Command3D1");
    const QString after =
        name == std::string("Text1") ? Output().text() : static_cast<ThreeDTextBox&>(box).text();
    EXPECT_EQ(after, before);
  }
  EXPECT_EQ(AccessibleText(Control("Text2")).selectionCount(), 0);
}

// How many pixels of the row, from x = first to x = last, are of the colour.
int PixelsOfColour(const QImage& picture, int y, int first, int last, const QColor& colour) {
  int count = 0;
  for (int x = first; x <= last; ++x) {
    count += picture.pixelColor(x, y) == colour ? 1 : 0;
  }
  return count;
}

TEST_F(MainWindowTest, TabbedToATextBoxShowsADottedRectangleInsideItsBorderAndSelectsNothing) {
  window_.showOutputBox(OutputBox{LongResult(50), NormalColour, kNormalPointSize});
  Tick(Control<QTimer>("Timer1"));
  struct Box {
    const char* name;
    QWidget* painted;  // what paints the rectangle
    int inset;         // of the rectangle from the painted widget's edge
    QColor colour;
  };
  // Listed in tab order, because the loop presses Tab once for each box, starting from the last
  // button.
  const Box boxes[] = {
      {"Text3", &Control("Text3"), 2, kBlue},  // inside the two-pixel border
      {"Text1", Output().viewport(), 1, QColor(0, 0, 0)},
      {"Text2", &Control("Text2"), 2, kBlue},
  };
  Button(8).setFocus(Qt::TabFocusReason);
  for (const Box& box : boxes) {
    SCOPED_TRACE(box.name);
    // Taken while the focus is still on the control before, so the two pictures differ by what the
    // focus adds.
    const QImage before = box.painted->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(FocusName(), box.name);
    const QImage focused = box.painted->grab().toImage();
    const int top = box.inset;
    const int bottom = focused.height() - 1 - box.inset;
    const int right = focused.width() - 1 - box.inset;
    for (const int y : {top, bottom}) {
      // At one device pixel to the pixel, Text3 is 89 by 28, so the rows are y = 2 and y = 25 and
      // x runs from 2 to 86. Every other pixel gives 42 or 43 dots, between the bounds of 28 and
      // 56; a solid line would give 85.
      const int dots = PixelsOfColour(focused, y, box.inset, right, box.colour);
      // Dotted: about every other pixel, not a solid line.
      EXPECT_GT(dots, (right - box.inset) / 3) << y;
      EXPECT_LT(dots, (right - box.inset) * 2 / 3) << y;
      // The clock text is the same blue as the rectangle. A count of 0 without the focus shows
      // that no letters reach these rows, so the dots counted above are the rectangle's.
      EXPECT_EQ(PixelsOfColour(before, y, box.inset, right, box.colour), 0) << y;
    }
    EXPECT_EQ(AccessibleText(Control(box.name)).selectionCount(), 0);
    if (box.name != std::string("Text1")) {
      EXPECT_EQ(AccessibleText(Control(box.name)).cursorPosition(), 0);
    }
  }
  // Keys do nothing in a clock box; Ctrl+C copies the output box from there too.
  auto& date_box = Control<ThreeDTextBox>("Text3");
  date_box.setFocus(Qt::TabFocusReason);
  // Shift+End would select the whole date in an ordinary text box, and the letter typed next would
  // replace it.
  QTest::keyClick(&date_box, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClicks(&date_box, QStringLiteral("x"));
  EXPECT_EQ(AccessibleText(date_box).selectionCount(), 0);
  EXPECT_EQ(date_box.text(), "25/12/1998");
  // Emptied first, so text left from an earlier copy cannot pass for this one.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&date_box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), Output().text());
}

TEST_F(MainWindowTest, TheOutputBoxStillScrollsByItsScrollBarAndTheWheel) {
  window_.showOutputBox(OutputBox{LongResult(400), NormalColour, kNormalPointSize});
  QCoreApplication::processEvents();
  QScrollBar& bar = *Output().verticalScrollBar();
  // Without a range to scroll, the click and the wheel could move nothing, so the test stops here.
  ASSERT_GT(bar.maximum(), 0);
  ASSERT_EQ(bar.value(), 0);

  // A click in the trough below the handle pages down.
  QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(bar.width() / 2, bar.height() * 3 / 4));
  const int after_click = bar.value();
  EXPECT_GT(after_click, 0);
  EXPECT_EQ(FocusName(), "Command3D1");

  QWidget& viewport = *Output().viewport();
  const QPoint inside(20, 20);
  // Qt counts wheel turns in eighths of a degree: 120 is one notch of a common mouse wheel, and
  // the minus sign turns it towards the user, which scrolls down.
  QWheelEvent wheel(inside, viewport.mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&viewport, &wheel);
  EXPECT_GT(bar.value(), after_click);
}

TEST_F(MainWindowTest, ResizingMovesNothing) {
  const std::map<QString, QRect> before = Places(window_);
  // Larger than the design, smaller than it, and the designed size again.
  for (const QSize size : {QSize(900, 700), QSize(300, 200), QSize(617, 445)}) {
    SCOPED_TRACE(size.width());
    window_.resize(size);
    QCoreApplication::processEvents();
    // Shows that the window really took the size, 300 by 200 included; if it refused, unmoved
    // controls would prove nothing.
    EXPECT_EQ(window_.size(), size);
    EXPECT_EQ(Places(window_), before);
  }
}

TEST_F(MainWindowTest, CtrlCCopiesTheWholeOutputWithThePlatformsLineBreaks) {
#ifdef Q_OS_WIN
  const QString expected = QStringLiteral("First line\r\n  second line\r\n");
#else
  const QString expected = QStringLiteral("First line\n  second line\n");
#endif
  // The text goes in with CR LF on every platform. The error colour and the odd point size are
  // there because the copy is plain text and must not depend on the look.
  window_.showOutputBox(OutputBox{"First line\r\n  second line\r\n", ErrorColour, 9.6});
  QGuiApplication::clipboard()->clear();
  // Sent to the button that has the focus at the start, so the shortcut has to work from outside
  // the output box.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);

  // Also while the output box itself has the focus, reached with the keyboard.
  Output().setFocus(Qt::TabFocusReason);
  ASSERT_EQ(FocusName(), "Text1");
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&Output(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST_F(MainWindowTest, EveryControlHasAnAccessibleNameAndDescription) {
  std::vector<QWidget*> controls{&window_};
  for (const DesignRow& row : kDesign) {
    controls.push_back(&Control(row.name));
  }
  for (QWidget* control : controls) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_FALSE(control->accessibleName().isEmpty());
    EXPECT_FALSE(control->accessibleDescription().isEmpty());
  }
  // The name keeps the full stop of the button's caption.
  EXPECT_EQ(Button(3).accessibleName(), "Friday the 13th.");
}

TEST_F(MainWindowTest, AssistiveTechnologyReadsTheWholeOutputReadOnly) {
  window_.showOutputBox(OutputBox{"First line\r\n  second line\r\n", NormalColour, 12});
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&Output());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->role(), QAccessible::EditableText);
  EXPECT_TRUE(box->state().readOnly);
  EXPECT_TRUE(box->state().focusable);
  EXPECT_EQ(box->text(QAccessible::Name), "Result");
  EXPECT_EQ(box->text(QAccessible::Description), Output().accessibleDescription());
  // Each CR LF pair is read as a single line feed, whatever the platform, unlike the text that
  // goes to the clipboard.
  EXPECT_EQ(box->text(QAccessible::Value), "First line\n  second line\n");
  QAccessibleTextInterface* text = box->textInterface();
  ASSERT_NE(text, nullptr);
  // 10 letters and a break, then 13 characters and a break: 11 + 14 = 25. Counting CR and LF apart
  // would give 27.
  EXPECT_EQ(text->characterCount(), 25);
  EXPECT_EQ(text->text(0, 25), "First line\n  second line\n");
  // The end offset is not included. Offset 11 is the first character after the break, so the two
  // leading blanks come first and four letters follow, up to offset 16.
  EXPECT_EQ(text->text(11, 17), "  seco");
  // An end beyond the text is cut back to its length, leaving offsets 20 to 24.
  EXPECT_EQ(text->text(20, 99), "line\n");
}

}  // namespace
}  // namespace tallimere::testing
