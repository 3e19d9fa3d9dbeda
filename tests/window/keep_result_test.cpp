// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeping a result: the output box's menu (a right-click, the Menu key, Shift+F10) with Copy,
// Print... and Save As..., their keys, and what they make. A result printed to a PDF file reads
// back (pdftotext) as the box's text, line for line, on the pages it should take; a result
// saved as text, JSON or iCalendar holds the bytes tallimere-cli writes for the same answers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "file_size_limit.h"
#include "formats/renderings.h"
#include "modal_driver.h"
#include "support/cli.h"
#include "support/run_process.h"
#include "window_fixture.h"
#include "without_stamps.h"

namespace tallimere::testing {
namespace {

// One run of each feature, with what tallimere-cli calls it and the name a file of it is
// offered under. The window runs on 25 December 1998 in UK settings, so the command line gets
// --today 1998-12-25 --locale en_GB.
struct FeatureRun {
  int button;
  std::vector<QString> answers;
  std::vector<std::string> command;  // the feature and its answers for tallimere-cli
  const char* file_stem;
  bool has_events;
};

const std::vector<FeatureRun>& FeatureRuns() {
  static const std::vector<FeatureRun> runs{
      {1, {"25/12/1998"}, {"day-of-week", "25/12/1998"}, "day-of-the-week-1998-12-25", false},
      {2,
       {"1/1/1998", "25/12/1998"},
       {"days-apart", "1/1/1998", "25/12/1998"},
       "days-apart-1998-01-01-1998-12-25",
       false},
      {3, {"1998", "2000"}, {"friday-13th", "1998", "2000"}, "friday-the-13th-1998-2000", true},
      {4, {"2027"}, {"festivals", "2027"}, "religious-festivals-2027", true},
      {5, {"1990"}, {"facts", "1990"}, "calendar-facts-1990", true},
      {6, {"12/5/1960"}, {"life", "12/5/1960"}, "this-is-your-life-1960-05-12", true},
      {7, {"2/2000"}, {"month", "2/2000"}, "month-calendar-2000-02", false},
      {8, {"2000"}, {"year", "2000"}, "year-calendar-2000", false},
  };
  return runs;
}

std::vector<std::string> CliArguments(const std::vector<std::string>& options,
                                      const std::vector<std::string>& command) {
  std::vector<std::string> arguments{"--today", "1998-12-25", "--locale", "en_GB"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), command.begin(), command.end());
  return arguments;
}

// The file type a rendering is offered as in the save dialog: "JSON (*.json)".
QString FilterOf(const Rendering& format) {
  return QString::fromStdString(std::string(format.title) + " (*." + std::string(format.extension) +
                                ")");
}

// The renderings a result is offered in, in the table's order: all but those that may have
// nothing to write (a calendar), when the result has no events.
std::vector<const Rendering*> OfferedFor(bool has_events) {
  std::vector<const Rendering*> offered;
  for (const Rendering& format : kRenderings) {
    if (has_events || format.nothing_to_write.empty()) {
      offered.push_back(&format);
    }
  }
  return offered;
}

std::string ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return "(unreadable " + path.toStdString() + ")";
  }
  return file.readAll().toStdString();
}

void WriteAll(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
            static_cast<qint64>(bytes.size()));
}

// Every DTSTAMP value of the file, read as UTC.
std::vector<std::chrono::sys_seconds> StampsOf(const std::string& ics) {
  std::vector<std::chrono::sys_seconds> stamps;
  static const QRegularExpression kStamp(
      QStringLiteral("^DTSTAMP:(\\d{4})(\\d\\d)(\\d\\d)T(\\d\\d)(\\d\\d)(\\d\\d)Z\\r$"),
      QRegularExpression::MultilineOption);
  auto matches = kStamp.globalMatch(QString::fromStdString(ics));
  while (matches.hasNext()) {
    const auto match = matches.next();
    const auto field = [&match](int i) { return match.captured(i).toInt(); };
    const std::chrono::sys_days day{std::chrono::year{field(1)} /
                                    std::chrono::month{static_cast<unsigned>(field(2))} /
                                    std::chrono::day{static_cast<unsigned>(field(3))}};
    stamps.push_back(day + std::chrono::hours{field(4)} + std::chrono::minutes{field(5)} +
                     std::chrono::seconds{field(6)});
  }
  return stamps;
}

// The files of the folder, hidden ones included.
QStringList AllFiles(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

std::chrono::sys_seconds UtcNow() {
  return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

// What the window's print dialog was set to when the result went to a PDF file.
struct PrintedPdf {
  QString path;
  int preview_pages = 0;  // the pages the print preview showed
  double pitch = 0;       // points from one character to the next in the box's face and size
  double left = 0;        // points from the paper's left edge to the text
  bool printed = false;   // the print dialog was accepted
  QString suggested;      // the file the print dialog offered
};

// Where a program of poppler-utils is, or the empty text.
std::string PopplerTool(const char* name) {
  return QStandardPaths::findExecutable(QString::fromLatin1(name)).toStdString();
}

bool PdfToolsMissing() {
  return PopplerTool("pdftotext").empty() || PopplerTool("pdfinfo").empty();
}

// The pages of a PDF file as pdftotext reads them in the given pitch, each split into its lines
// without trailing blanks; nothing when pdftotext is missing.
std::optional<std::vector<QStringList>> PdfPages(const QString& path, double pitch) {
  const ProcessResult read = RunProcess({PopplerTool("pdftotext"), "-layout", "-fixed",
                                         std::to_string(pitch), path.toStdString(), "-"});
  if (read.exit_code != 0) {
    return std::nullopt;
  }
  QStringList texts = QString::fromStdString(read.out).split(u'\f');
  if (!texts.isEmpty() && texts.back().trimmed().isEmpty()) {
    texts.removeLast();  // after the last page's form feed
  }
  std::vector<QStringList> pages;
  for (const QString& text : texts) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
      while (line.endsWith(u' ')) {
        line.chop(1);
      }
    }
    while (!lines.isEmpty() && lines.back().isEmpty()) {
      lines.removeLast();
    }
    pages.push_back(lines);
  }
  return pages;
}

// pdfinfo's count of the file's pages.
int PdfPageCount(const QString& path) {
  const ProcessResult info = RunProcess({PopplerTool("pdfinfo"), path.toStdString()});
  static const QRegularExpression kPages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                         QRegularExpression::MultilineOption);
  const auto match = kPages.match(QString::fromStdString(info.out));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The rows of the pages, after the page number at each foot and the margin's blanks, read as
// the box's lines: each line on one page, a line wider than the page continued on the rows
// after it where it was broken at blanks (the blanks at a break end the row, where they do not
// show). Empty lines where a page ends or starts leave no trace in the PDF and are passed over.
void ExpectPagesReadAsTheBox(const std::vector<QStringList>& pages, int margin_columns,
                             const QString& box_text) {
  QStringList lines = box_text.split(u'\n');
  for (QString& line : lines) {
    while (line.endsWith(u' ')) {
      line.chop(1);
    }
  }
  qsizetype next = 0;  // the box line the next row belongs to
  qsizetype at = 0;    // how much of it earlier rows held
  for (std::size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    QStringList rows = pages[page];
    ASSERT_FALSE(rows.isEmpty());
    const QString footer = QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages.size());
    EXPECT_EQ(rows.back().trimmed(), footer);
    rows.removeLast();
    while (!rows.isEmpty() && rows.back().isEmpty()) {
      rows.removeLast();
    }
    while (next < lines.size() && lines[next].isEmpty() && !rows.isEmpty() &&
           !rows.front().isEmpty()) {
      ++next;  // an empty line at the break, above the page's first row
    }
    for (const QString& shown : rows) {
      ASSERT_TRUE(shown.left(margin_columns).trimmed().isEmpty())
          << "in the margin: " << shown.toStdString();
      const QString row = shown.mid(margin_columns);
      ASSERT_LT(next, lines.size()) << "a row past the box's text: " << row.toStdString();
      const QString& line = lines[next];
      if (at > 0) {
        while (at < line.size() && line[at] == u' ') {
          ++at;  // the blanks at the break
        }
      }
      ASSERT_EQ(line.mid(at, row.size()), row) << "line " << next + 1;
      ASSERT_TRUE(at + row.size() == line.size() || line[at + row.size()] == u' ')
          << "line " << next + 1 << " broken inside a word";
      at += row.size();
      if (at == line.size()) {
        ++next;
        at = 0;
      }
    }
    EXPECT_EQ(at, 0) << "line " << next + 1 << " split across two pages";
  }
  while (next < lines.size() && lines[next].isEmpty()) {
    ++next;
  }
  EXPECT_EQ(next, lines.size()) << "lines missing from the PDF";
}

class KeepResultTest : public WindowTest {
 protected:
  void Press(int number, std::vector<Answer> answers) {
    {
      const DialogDriver driver(std::move(answers), &Output());
      Button(number).click();
    }
    BackToTheWindow();
  }

  // The offscreen platform makes every window it shows the active one and leaves none active
  // when a dialog or a popup closes, where a desktop gives the activation back to the window:
  // the window is made active again, and the focus comes back to the control that had it.
  void BackToTheWindow() {
    QCoreApplication::processEvents();
    if (!window_.isActiveWindow()) {
      window_.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
  }
  void Press(const FeatureRun& run) {
    std::vector<Answer> answers;
    for (const QString& answer : run.answers) {
      answers.push_back(Typed(answer));
    }
    Press(run.button, std::move(answers));
  }

  QMenu& Menu() { return Control<QMenu>("ResultMenu"); }
  QAction& Action(const char* name) { return Control<QAction>(name); }
  static QWidget* FocusWidget() { return QApplication::focusWidget(); }

  // The menu as it is open now, or nullptr.
  QMenu* OpenMenu() {
    QCoreApplication::processEvents();
    return Menu().isVisible() ? &Menu() : nullptr;
  }
  // Closes the menu with Escape, if it is still open.
  void CloseMenu() {
    if (Menu().isVisible()) {
      QTest::keyClick(&Menu(), Qt::Key_Escape);
    }
    BackToTheWindow();
  }

  // A right-click inside the output box's text, as the platform delivers it: the press, then
  // the context menu event.
  void RightClickInTheBox() {
    QWidget& viewport = *Output().viewport();
    const QPoint inside(40, 20);
    QTest::mousePress(&viewport, Qt::RightButton, {}, inside);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, inside, viewport.mapToGlobal(inside));
    QCoreApplication::sendEvent(&viewport, &menu);
    QTest::mouseRelease(&viewport, Qt::RightButton, {}, inside);
  }

  // Prints through Ctrl+P: the preview opens, gets the page layout given (or keeps its own),
  // then its Print button opens the print dialog, which prints to the PDF file.
  PrintedPdf PrintToPdf(const QString& path,
                        const std::optional<QPageLayout>& layout = std::nullopt) {
    PrintedPdf printed;
    printed.path = path;
    const QFont face = Output().font();
    ModalDriver driver({
        [&](QWidget& dialog) {
          auto& preview = dynamic_cast<QPrintPreviewDialog&>(dialog);
          QPrinter& printer = *preview.printer();
          printer.setOutputFileName(path);
          if (layout) {
            printer.setPageLayout(*layout);
          }
          auto* pages = preview.findChild<QPrintPreviewWidget*>();
          pages->updatePreview();
          printed.preview_pages = pages->pageCount();
          printed.pitch =
              QFontMetricsF(face, &printer).horizontalAdvance(u'M') * 72.0 / printer.resolution();
          printed.left = printer.pageRect(QPrinter::Point).left();
          for (QAction* action : preview.findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Print")) {
              action->trigger();
              return;
            }
          }
          ADD_FAILURE() << "no Print button in the preview";
          preview.reject();
        },
        [&](QWidget& dialog) {
          auto& print = dynamic_cast<QPrintDialog&>(dialog);
          EXPECT_EQ(print.printer()->outputFormat(), QPrinter::PdfFormat);
          // The file's name typed over the one offered.
          auto* file = print.findChild<QLineEdit*>(QStringLiteral("filename"));
          ASSERT_NE(file, nullptr);
          printed.suggested = file->text();
          file->setText(path);
          printed.printed = true;
          print.accept();
          EXPECT_EQ(print.printer()->outputFileName(), path);
        },
    });
    QTest::keyClick(FocusWidget(), Qt::Key_P, Qt::ControlModifier);
    BackToTheWindow();
    return printed;
  }

  // What the save dialog offered.
  struct Offered {
    QStringList filters;
    QString name;             // the file name suggested first
    QString name_for_format;  // after the format was chosen
  };

  // Saves through Ctrl+S in the format of the filter at `filter_index`, as `path`; the steps
  // after the save dialog's answer the questions and messages that follow it.
  Offered SaveAs(int filter_index, const QString& path, std::vector<ModalDriver::Step> after = {}) {
    Offered offered;
    std::vector<ModalDriver::Step> steps{[&](QWidget& dialog) {
      auto& save = dynamic_cast<QFileDialog&>(dialog);
      offered.filters = save.nameFilters();
      offered.name = QFileInfo(save.selectedFiles().value(0)).fileName();
      // The format chosen as a user chooses it, in the dialog's list of types.
      auto* types = save.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      if (types != nullptr && filter_index < types->count()) {
        types->setCurrentIndex(filter_index);
        types->activated(filter_index);  // NOLINT: a signal, emitted as the list does
      }
      offered.name_for_format = QFileInfo(save.selectedFiles().value(0)).fileName();
      // The whole path typed as the file's name.
      auto* name = save.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(path);
      static_cast<QDialog&>(save).accept();  // as the Save button does
    }};
    steps.insert(steps.end(), after.begin(), after.end());
    const ModalDriver driver(std::move(steps));
    QTest::keyClick(FocusWidget(), Qt::Key_S, Qt::ControlModifier);
    BackToTheWindow();
    return offered;
  }

  QTemporaryDir folder_;
};

TEST_F(KeepResultTest, TheMenuOpensOnARightClickInTheBoxAndTheFocusGoesBackToDayOfTheWeek) {
  Press(1, {Typed("25/12/1998")});
  Button(5).setFocus();
  RightClickInTheBox();
  QMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(window_.focusWidget(), nullptr);
  EXPECT_EQ(window_.focusWidget()->objectName(), "Command3D1");  // the click's focus rule holds
  QStringList items;
  for (const QAction* action : menu->actions()) {
    items << action->text() + u'\t' + action->shortcut().toString();
    EXPECT_TRUE(action->isEnabled()) << action->text().toStdString();
  }
  EXPECT_EQ(items, (QStringList{QStringLiteral("&Copy\tCtrl+C"), QStringLiteral("&Print…\tCtrl+P"),
                                QStringLiteral("Save &As…\tCtrl+S")}));
  // It opens where the click was.
  EXPECT_TRUE(menu->geometry().contains(Output().viewport()->mapToGlobal(QPoint(41, 21))));
  CloseMenu();
  EXPECT_EQ(FocusName(), "Command3D1");
  EXPECT_TRUE(Output().text().startsWith("25/12/1998 is a Friday."));  // nothing changed
}

TEST_F(KeepResultTest, TheMenuKeyAndShiftF10OpenItAtTheBoxFromAButtonAndGiveTheFocusBack) {
  Press(4, {Typed("2027")});
  struct Way {
    const char* name;
    std::function<void(QWidget&)> press;
  };
  const Way ways[] = {
      {"Shift+F10",
       [](QWidget& focus) { QTest::keyClick(&focus, Qt::Key_F10, Qt::ShiftModifier); }},
      {"the Menu key", [](QWidget& focus) { QTest::keyClick(&focus, Qt::Key_Menu); }},
      // What the X11 platform makes of the Menu key: a context menu event for the focus.
      {"the platform's keyboard menu event",
       [](QWidget& focus) {
         QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                 focus.mapToGlobal(QPoint(2, 2)));
         QCoreApplication::sendEvent(&focus, &event);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    for (const int number : {3, 6}) {
      Button(number).setFocus(Qt::TabFocusReason);
      way.press(Button(number));
      QMenu* menu = OpenMenu();
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(menu->pos(), Output().viewport()->mapToGlobal(QPoint(0, 0)));
      // Reachable by the keyboard: it opens on its first item, the arrows walk the items,
      // Escape closes.
      EXPECT_EQ(menu->activeAction(), &Action("Copy"));
      QTest::keyClick(menu, Qt::Key_Down);
      EXPECT_EQ(menu->activeAction(), &Action("Print"));
      CloseMenu();
      EXPECT_FALSE(Menu().isVisible());
      EXPECT_EQ(FocusName(), QStringLiteral("Command3D%1").arg(number));
    }
  }
  // From the output box itself, reached with Tab.
  Output().setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Output(), Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  CloseMenu();
  EXPECT_EQ(FocusName(), "Text1");
}

TEST_F(KeepResultTest, TheBoxsToolTipNamesTheMenusKeysWhileThePointerRestsOnIt) {
  Press(4, {Typed("2027")});
  EXPECT_FALSE(QToolTip::isVisible());  // at rest the window is the design's
  QWidget& viewport = *Output().viewport();
  const QPoint inside(40, 20);
  QHelpEvent rest(QEvent::ToolTip, inside, viewport.mapToGlobal(inside));
  QCoreApplication::sendEvent(&viewport, &rest);
  ASSERT_TRUE(QToolTip::isVisible());
  const QString tip = QToolTip::text();
  for (const QString& way :
       {QStringLiteral("Right-click"), QStringLiteral("Menu key"), QStringLiteral("Shift+F10")}) {
    EXPECT_TRUE(tip.contains(way)) << way.toStdString();
  }
  // The keys it names are the actions' own.
  for (const char* name : {"Copy", "Print", "SaveAs"}) {
    EXPECT_TRUE(tip.contains(Action(name).shortcut().toString())) << name;
  }
  QToolTip::hideText();
}

TEST_F(KeepResultTest, ARightClickElsewhereOpensNoMenu) {
  Press(1, {Typed("25/12/1998")});
  for (QWidget* target :
       {static_cast<QWidget*>(&Button(2)), &Control("Frame3D1"), &Control("Label1")}) {
    SCOPED_TRACE(target->objectName().toStdString());
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            target->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(target, &event);
    EXPECT_EQ(OpenMenu(), nullptr);
    CloseMenu();
  }
}

TEST_F(KeepResultTest, PrintAndSaveAreForAResultOnlyAndCopyAlwaysCopiesTheBox) {
  struct Step {
    const char* what;
    std::function<void()> run;
    bool can_keep;
  };
  const Step steps[] = {
      {"the start-up hint", [] {}, false},
      {"a result", [this] { Press(1, {Typed("25/12/1998")}); }, true},
      {"a red message", [this] { Press(1, {Typed("hello")}); }, false},
      {"a result again", [this] { Press(8, {Typed("2000")}); }, true},
      {"a cancelled run", [this] { Press(4, {Cancelled()}); }, false},
      {"This is Your Life cancelled: one line break", [this] { Press(6, {Cancelled()}); }, false},
      {"a refused second answer",
       [this] {
         Press(3, {Typed("1998"), Typed("12345")});
       },
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    EXPECT_TRUE(Action("Copy").isEnabled());
    EXPECT_EQ(Action("Print").isEnabled(), step.can_keep);
    EXPECT_EQ(Action("SaveAs").isEnabled(), step.can_keep);

    RightClickInTheBox();
    ASSERT_NE(OpenMenu(), nullptr);
    QTest::keyClick(&Menu(), Qt::Key_C);  // the Copy item's letter
    EXPECT_FALSE(Menu().isVisible());
    CloseMenu();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), Output().text());

    if (!step.can_keep) {
      // Their keys open nothing.
      const ModalDriver driver({});
      QTest::keyClick(FocusWidget(), Qt::Key_P, Qt::ControlModifier);
      QTest::keyClick(FocusWidget(), Qt::Key_S, Qt::ControlModifier);
      QTest::qWait(20);
      EXPECT_EQ(driver.seen(), 0U);
    }
    QGuiApplication::clipboard()->clear();
  }
}

// The menu as a screen reader reads it. (The PopupMenuStart event it is announced by goes out
// only where assistive technology listens, which the offscreen platform never has.)
TEST_F(KeepResultTest, ScreenReadersReadTheMenuAndItsItems) {
  Button(2).setFocus(Qt::TabFocusReason);
  QTest::keyClick(&Button(2), Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_NE(OpenMenu(), nullptr);
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(&Menu());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
  EXPECT_EQ(menu->text(QAccessible::Name), "Result");
  ASSERT_EQ(menu->childCount(), 3);
  const char* const names[] = {"Copy", "Print…", "Save As…"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    QAccessibleInterface* item = menu->child(i);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), QString::fromUtf8(names[i]));
    // At start-up the box holds the hint: only Copy can be chosen.
    EXPECT_EQ(item->state().disabled, i > 0);
  }
  CloseMenu();
}

TEST_F(KeepResultTest, EveryFeaturePrintsToAPdfFileThatReadsAsTheBox) {
  if (PdfToolsMissing()) {
    GTEST_SKIP() << "pdftotext and pdfinfo are missing: scripts/install-deps --print";
  }
  for (const FeatureRun& run : FeatureRuns()) {
    SCOPED_TRACE(run.file_stem);
    Press(run);
    const QString pdf = folder_.filePath(QString::fromLatin1(run.file_stem) + ".pdf");
    const PrintedPdf printed = PrintToPdf(pdf);
    ASSERT_TRUE(printed.printed);
    const std::optional<std::vector<QStringList>> pages = PdfPages(pdf, printed.pitch);
    ASSERT_TRUE(pages.has_value());
    EXPECT_EQ(static_cast<int>(pages->size()), PdfPageCount(pdf));
    EXPECT_EQ(printed.preview_pages, PdfPageCount(pdf));
    ExpectPagesReadAsTheBox(*pages, static_cast<int>(std::lround(printed.left / printed.pitch)),
                            Output().text());
  }
}

TEST_F(KeepResultTest, TheFridaysFrom1753To9999TakeAsManyPagesAsTheyNeed) {
  if (PdfToolsMissing()) {
    GTEST_SKIP() << "pdftotext and pdfinfo are missing: scripts/install-deps --print";
  }
  Press(3, {Typed("1753"), Typed("9999")});
  const QString pdf = folder_.filePath(QStringLiteral("fridays.pdf"));
  const PrintedPdf printed =
      PrintToPdf(pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
  ASSERT_TRUE(printed.printed);
  // A4 less 20 mm margins leaves 257 mm (728.5 points) of height. A row of Liberation Mono
  // at 12 points is 1.1328 em (ascent 1705 and descent 615 of 2048 units): 13.59 points, 227
  // dots at 1200 dpi; 53 rows fit, and 51 once the page number has its two. The 14,189 lines
  // of the list, the count's line wrapped into 3 rows of the 66 columns and the empty line
  // after its line break are 14,193 rows: 278 full pages and 15 rows on the 279th.
  EXPECT_EQ(PdfPageCount(pdf), 279);
  EXPECT_EQ(printed.preview_pages, 279);
  const std::optional<std::vector<QStringList>> pages = PdfPages(pdf, printed.pitch);
  ASSERT_TRUE(pages.has_value());
  ASSERT_EQ(pages->size(), 279U);
  // Every page but the last is full: 51 rows, an empty one and the page number.
  for (std::size_t page = 1; page + 1 < pages->size(); ++page) {
    EXPECT_EQ((*pages)[page].size(), 53) << "page " << page + 1;
  }
  ExpectPagesReadAsTheBox(*pages, static_cast<int>(std::lround(printed.left / printed.pitch)),
                          Output().text());
}

TEST_F(KeepResultTest, AYearCalendarKeepsEachBandOfThreeMonthsOnOnePage) {
  if (PdfToolsMissing()) {
    GTEST_SKIP() << "pdftotext and pdfinfo are missing: scripts/install-deps --print";
  }
  Press(8, {Typed("2000")});
  struct Paper {
    const char* what;
    QPageLayout layout;
    std::vector<QString> first_lines;  // of each page, without the margin
  };
  const Paper papers[] = {
      // 38 lines of 9.6 points (10.92 points a row) on 257 mm: one page.
      {"A4",
       QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                   QPageLayout::Millimeter),
       {"Calendar for 2000"}},
      // 108 mm of height hold 28 rows, 26 of text: the title and two bands take 20, the third
      // band's 8 rows would end on the 28th, so it starts the second page.
      {"A5 landscape",
       QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(20, 20, 20, 20),
                   QPageLayout::Millimeter),
       {"Calendar for 2000", "July                   August                September"}},
  };
  for (const Paper& paper : papers) {
    SCOPED_TRACE(paper.what);
    const QString pdf = folder_.filePath(QString::fromLatin1(paper.what) + ".pdf");
    const PrintedPdf printed = PrintToPdf(pdf, paper.layout);
    ASSERT_TRUE(printed.printed);
    const std::optional<std::vector<QStringList>> pages = PdfPages(pdf, printed.pitch);
    ASSERT_TRUE(pages.has_value());
    ASSERT_EQ(pages->size(), paper.first_lines.size());
    EXPECT_EQ(printed.preview_pages, static_cast<int>(paper.first_lines.size()));
    for (std::size_t page = 0; page < pages->size(); ++page) {
      EXPECT_EQ((*pages)[page].front().trimmed(), paper.first_lines[page]) << page + 1;
    }
    ExpectPagesReadAsTheBox(*pages, static_cast<int>(std::lround(printed.left / printed.pitch)),
                            Output().text());
  }
}

TEST_F(KeepResultTest, APrintToAFileThatCannotBeWrittenSaysWhyAndLeavesWhatWasThere) {
  Press(7, {Typed("2/2000")});
  struct Case {
    const char* what;
    const char* name;
    bool old_file;
    QString detail;
  };
  const Case cases[] = {
      {"a new name", "month.pdf", false, "File too large. Nothing was written."},
      {"an existing file", "old.pdf", true,
       "File too large. Nothing was written; the file that was there is unchanged."},
  };
  const std::string old_pdf = "%PDF-1.4 last year's calendar\n%%EOF\n";
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    const QString pdf = folder_.filePath(QString::fromLatin1(row.name));
    if (row.old_file) {
      WriteAll(pdf, old_pdf);
    }
    const QStringList before = AllFiles(folder_.path());
    QString text;
    QString detail;
    {
      // The print dialog checks that the file can be opened; the disk fills up as it is
      // written.
      const FileSizeLimit full_disk(2000);
      std::vector<ModalDriver::Step> steps{
          [&pdf](QWidget& dialog) {
            auto& preview = dynamic_cast<QPrintPreviewDialog&>(dialog);
            preview.printer()->setOutputFileName(pdf);
            for (QAction* action : preview.findChildren<QAction*>()) {
              if (action->text() == QStringLiteral("Print")) {
                action->trigger();
              }
            }
          },
          [&pdf](QWidget& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
            dynamic_cast<QPrintDialog&>(dialog).accept();
          },
      };
      steps.emplace_back([&text, &detail](QWidget& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        EXPECT_EQ(box.objectName(), "PrintFailed");
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        text = box.text();
        detail = box.informativeText();
        box.accept();
      });
      const ModalDriver driver(std::move(steps));
      QTest::keyClick(FocusWidget(), Qt::Key_P, Qt::ControlModifier);
      BackToTheWindow();
    }
    EXPECT_EQ(text, "The result could not be printed to \"" + pdf + "\".");
    EXPECT_EQ(detail, row.detail);
    if (row.old_file) {
      EXPECT_EQ(ReadAll(pdf), old_pdf);
    } else {
      EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    EXPECT_EQ(AllFiles(folder_.path()), before) << "a file left beside it";
  }
}

// The action a focused tool button of the preview stands for, by its text.
QString FocusedToolButton() {
  const auto* button = qobject_cast<const QToolButton*>(QApplication::focusWidget());
  return button != nullptr && button->defaultAction() != nullptr ? button->defaultAction()->text()
                                                                 : QStringLiteral("(no button)");
}

TEST_F(KeepResultTest, ThePrintPreviewOpensOnPrintAndTheKeyboardPrintsAndReachesPageSetup) {
  Press(4, {Typed("2027")});
  const QString focus_before = FocusName();
  QStringList path;       // the focus as the keys moved it
  int print_dialogs = 0;  // opened from the preview
  const auto print_dialog = [&print_dialogs](QWidget& dialog) {
    ++print_dialogs;
    dynamic_cast<QPrintDialog&>(dialog).reject();  // back to the preview
  };
  const ModalDriver driver({
      [&path](QWidget& dialog) {
        auto& preview = dynamic_cast<QPrintPreviewDialog&>(dialog);
        path << FocusedToolButton();
        // Its accessible name is what a screen reader says of it.
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(QApplication::focusWidget());
        path << (button != nullptr ? button->text(QAccessible::Name) : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        path << FocusedToolButton();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        path << FocusedToolButton();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the print dialog
        // Back in the preview (which the offscreen platform does not activate again).
        preview.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&preview));
        path << FocusedToolButton();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);  // again
        preview.reject();
      },
      print_dialog,
      print_dialog,
  });
  QTest::keyClick(FocusWidget(), Qt::Key_P, Qt::ControlModifier);
  BackToTheWindow();
  EXPECT_EQ(path, (QStringList{"Print", "Print", "Page setup", "Print", "Print"}));
  EXPECT_EQ(print_dialogs, 2);  // Enter, then Ctrl+P
  EXPECT_EQ(FocusName(), focus_before);
}

TEST_F(KeepResultTest, APrintToAFileIsOfferedWhereSaveAsOffersAndTheyFollowEachOther) {
  Press(4, {Typed("2027")});
  // The folder each dialog offers: the print dialog's file and the save dialog's folder.
  const auto offered_print = [this] {
    QString file;
    const ModalDriver driver({
        [](QWidget& dialog) {
          for (QAction* action : dialog.findChildren<QAction*>()) {
            if (action->text() == QStringLiteral("Print")) {
              action->trigger();
              break;
            }
          }
          dynamic_cast<QDialog&>(dialog).reject();
        },
        [&file](QWidget& dialog) {
          file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->text();
          dynamic_cast<QDialog&>(dialog).reject();
        },
    });
    QTest::keyClick(FocusWidget(), Qt::Key_P, Qt::ControlModifier);
    BackToTheWindow();
    return file;
  };
  const auto offered_save = [this] {
    QString folder;
    const ModalDriver driver({[&folder](QWidget& dialog) {
      auto& save = dynamic_cast<QFileDialog&>(dialog);
      folder = save.directory().absolutePath();
      save.reject();
    }});
    QTest::keyClick(FocusWidget(), Qt::Key_S, Qt::ControlModifier);
    BackToTheWindow();
    return folder;
  };
  // At first both the documents folder, or the home folder where there is none.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString first = QDir(documents).exists() ? documents : QDir::homePath();
  EXPECT_EQ(offered_save(), first);
  EXPECT_EQ(offered_print(), QDir(first).filePath(QStringLiteral("religious-festivals-2027.pdf")));
  // A file saved: a print offers its folder.
  SaveAs(0, folder_.filePath(QStringLiteral("festivals.txt")));
  EXPECT_EQ(offered_print(), folder_.filePath(QStringLiteral("religious-festivals-2027.pdf")));
  // A PDF printed elsewhere: Save As offers its folder.
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("printed")));
  const QString printed_in = folder_.filePath(QStringLiteral("printed"));
  ASSERT_TRUE(PrintToPdf(printed_in + QStringLiteral("/festivals.pdf")).printed);
  EXPECT_EQ(offered_save(), printed_in);
}

TEST_F(KeepResultTest, TheNextSaveAsOffersTheTypeChosenLast) {
  Press(4, {Typed("2027")});
  SaveAs(2, folder_.filePath(QStringLiteral("festivals.ics")));
  // The next Save As has iCalendar chosen: a name typed without an extension gets .ics.
  QString filter;
  QString name;
  {
    const ModalDriver driver({[&](QWidget& dialog) {
      auto& save = dynamic_cast<QFileDialog&>(dialog);
      filter = save.selectedNameFilter();
      name = QFileInfo(save.selectedFiles().value(0)).fileName();
      save.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("new"));
      static_cast<QDialog&>(save).accept();
    }});
    QTest::keyClick(FocusWidget(), Qt::Key_S, Qt::ControlModifier);
    BackToTheWindow();
  }
  EXPECT_EQ(filter, "iCalendar (*.ics)");
  EXPECT_EQ(name, "religious-festivals-2027.ics");
  EXPECT_TRUE(ReadAll(folder_.filePath(QStringLiteral("new.ics"))).starts_with("BEGIN:VCALENDAR"));
  EXPECT_FALSE(QFileInfo::exists(folder_.filePath(QStringLiteral("new.txt"))));
  // A result that has no calendar offers its text first.
  Press(1, {Typed("25/12/1998")});
  const Offered offered = SaveAs(0, folder_.filePath(QStringLiteral("day.txt")));
  EXPECT_EQ(offered.name, "day-of-the-week-1998-12-25.txt");
}

TEST_F(KeepResultTest, SavedFilesHoldWhatTheCommandLineWritesForTheSameAnswers) {
  std::string last_extension = "txt";  // the type chosen last, which the next save offers first
  for (const FeatureRun& run : FeatureRuns()) {
    SCOPED_TRACE(run.file_stem);
    Press(run);
    const QString stem = QString::fromLatin1(run.file_stem);
    // Every rendering of the table is offered, in its order, but one that has nothing to write
    // for the result (a calendar of a result without events); each holds what --format writes.
    const std::vector<const Rendering*> formats = OfferedFor(run.has_events);
    QStringList filters;
    for (const Rendering* format : formats) {
      filters << FilterOf(*format);
    }
    for (int index = 0; index < static_cast<int>(formats.size()); ++index) {
      const Rendering& format = *formats[static_cast<std::size_t>(index)];
      const std::string extension(format.extension);
      SCOPED_TRACE(extension);
      const QString path = folder_.filePath(stem + u'.' + QString::fromStdString(extension));
      const auto before = UtcNow();
      const Offered offered = SaveAs(index, path);
      const auto after = UtcNow();
      EXPECT_EQ(offered.filters, filters);
      const bool has_last = std::any_of(formats.begin(), formats.end(), [&](const Rendering* row) {
        return row->extension == last_extension;
      });
      EXPECT_EQ(offered.name,
                stem + u'.' + QString::fromStdString(has_last ? last_extension : "txt"));
      last_extension = extension;
      EXPECT_EQ(offered.name_for_format, stem + u'.' + QString::fromStdString(extension));
      const std::string saved = ReadAll(path);
      std::vector<std::string> options;
      if (index != 0) {
        options = {"--format", std::string(format.name)};
      }
      const ProcessResult cli = RunCli(CliArguments(options, run.command));
      ASSERT_EQ(cli.exit_code, 0) << cli.err;
      if (index == 0) {
        EXPECT_EQ(saved, cli.out);
        // The box's text, byte for byte as --raw writes it, with LF for CR LF and a last line
        // end.
        std::string raw = RunCli(CliArguments({"--raw"}, run.command)).out;
        for (std::size_t at = raw.find("\r\n"); at != std::string::npos;
             at = raw.find("\r\n", at)) {
          raw.erase(at, 1);
        }
        if (!raw.ends_with('\n')) {
          raw += '\n';
        }
        EXPECT_EQ(saved, raw);
      } else if (!format.stamped) {
        EXPECT_EQ(saved, cli.out);
      } else {
        EXPECT_EQ(WithoutStamps(saved), WithoutStamps(cli.out));
        const std::vector<std::chrono::sys_seconds> stamps = StampsOf(saved);
        EXPECT_FALSE(stamps.empty());
        for (const auto stamp : stamps) {
          EXPECT_TRUE(before <= stamp && stamp <= after) << "DTSTAMP not the time of the save";
        }
      }
    }
  }
}

TEST_F(KeepResultTest, CalendarFactsBeforeTheHolidayTableOfferNoCalendarFile) {
  Press(5, {Typed("1989")});
  const Offered offered = SaveAs(0, folder_.filePath(QStringLiteral("facts.txt")));
  EXPECT_FALSE(offered.filters.contains(QStringLiteral("iCalendar (*.ics)")));
  QStringList filters;
  for (const Rendering* format : OfferedFor(false)) {
    filters << FilterOf(*format);
  }
  EXPECT_EQ(offered.filters, filters);
  EXPECT_EQ(offered.name, "calendar-facts-1989.txt");
}

TEST_F(KeepResultTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  Press(4, {Typed("2027")});
  const QString path = folder_.filePath(QStringLiteral("festivals.txt"));
  WriteAll(path, "the parish newsletter\n");
  QString question;
  // No: the file stays and the save dialog is still open, to choose another name.
  SaveAs(0, path, {[&question](QWidget& dialog) {
           auto& box = dynamic_cast<QMessageBox&>(dialog);
           question = box.text();
           box.button(QMessageBox::No)->click();
           QTimer::singleShot(0, [] {
             if (auto* save = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
               save->reject();
             }
           });
         }});
  EXPECT_EQ(question, "festivals.txt already exists.\nDo you want to replace it?");
  EXPECT_EQ(ReadAll(path), "the parish newsletter\n");
  // Yes: replaced.
  SaveAs(0, path, {[](QWidget& dialog) {
           dynamic_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
         }});
  EXPECT_EQ(ReadAll(path), RunCli(CliArguments({}, {"festivals", "2027"})).out);
}

TEST_F(KeepResultTest, AFailedSaveSaysWhyAndLeavesWhatWasThere) {
  Press(8, {Typed("2000")});
  const std::string old_text = "last year's calendar\n";
  struct Failure {
    const char* what;
    QString path;
    rlim_t file_size_limit;  // 0: none
    QString reason;
    bool old_file;
  };
  std::vector<Failure> failures;
  // A folder no one can make a file in, root included: sysfs takes no new files.
  if (QFileInfo::exists(QStringLiteral("/sys/kernel"))) {
    failures.push_back({"a read-only folder", QStringLiteral("/sys/kernel/year-calendar-2000.txt"),
                        0, "Permission denied", false});
  }
  // A full disk, as a limit on the size of a file: the write fails part of the way.
  failures.push_back({"a full disk", folder_.filePath(QStringLiteral("calendar.txt")), 1000,
                      "File too large", true});
  // A folder its user may not write to, where the user is not root (root may write anywhere).
  if (geteuid() != 0) {
    const QString locked = folder_.filePath(QStringLiteral("locked"));
    QDir().mkpath(locked);
    failures.push_back({"a folder without write permission", locked + "/calendar.txt", 0,
                        "Permission denied", true});
  }
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    const QString folder = QFileInfo(failure.path).absolutePath();
    if (failure.old_file) {
      WriteAll(failure.path, old_text);
    }
    if (std::string(failure.what) == "a folder without write permission") {
      QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    const QStringList before = AllFiles(folder);
    QString text;
    QString informative;
    {
      std::optional<FileSizeLimit> limit;
      if (failure.file_size_limit > 0) {
        limit.emplace(failure.file_size_limit);
      }
      std::vector<ModalDriver::Step> after;
      if (failure.old_file) {
        after.emplace_back([](QWidget& dialog) {
          dynamic_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
        });
      }
      after.emplace_back([&text, &informative](QWidget& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        EXPECT_EQ(box.objectName(), "SaveFailed");
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        EXPECT_EQ(box.windowTitle(), "Save As");
        text = box.text();
        informative = box.informativeText();
        box.accept();
      });
      // Then the dialog comes back where it was, with the name it had, for another try.
      QString again;
      after.emplace_back([&again](QWidget& dialog) {
        auto& save = dynamic_cast<QFileDialog&>(dialog);
        again = save.selectedFiles().value(0);
        save.reject();
      });
      SaveAs(0, failure.path, std::move(after));
      EXPECT_EQ(again, failure.path);
    }
    EXPECT_EQ(text, "The result could not be saved as \"" + failure.path + "\".");
    // What it says of the file is true: there was one, unchanged, or there was none.
    EXPECT_EQ(informative, failure.reason + (failure.old_file ? ". Nothing was written; the file "
                                                                "that was there is unchanged."
                                                              : ". Nothing was written."));
    if (failure.old_file) {
      EXPECT_EQ(ReadAll(failure.path), old_text);
    } else {
      EXPECT_FALSE(QFileInfo::exists(failure.path));
    }
    EXPECT_EQ(AllFiles(folder), before) << "a temporary file left behind";
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // Nothing is lost in the window either: the next save works.
  const QString path = folder_.filePath(QStringLiteral("calendar.txt"));
  SaveAs(0, path, {[](QWidget& dialog) {
           dynamic_cast<QMessageBox&>(dialog).button(QMessageBox::Yes)->click();
         }});
  EXPECT_EQ(ReadAll(path), RunCli(CliArguments({}, {"year", "2000"})).out);
}

}  // namespace
}  // namespace tallimere::testing
