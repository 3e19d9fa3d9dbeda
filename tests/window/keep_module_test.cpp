// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window program's printing and saving as a module of their own, tallimere-keep.so, loaded
// at the first Print... or Save As...: found where it was built, missed where it is not (or is
// no such module) with the reason said in a message box and no crash, and, loaded, saving the
// bytes tallimere-cli writes, iCalendar too (libical, which only the module links).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "modal_driver.h"
#include "support/cli.h"
#include "window/keep/keeping.h"
#include "window/keep/keeping_module.h"
#include "window/main_window.h"
#include "window_fixture.h"
#include "without_stamps.h"

namespace tallimere::testing {
namespace {

// Where the build put the module (CMake's TALLIMERE_KEEPING_MODULE_FOLDER).
QString BuiltModuleFolder() {
  return QStringLiteral(TALLIMERE_KEEPING_MODULE_FOLDER);
}

std::string ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

TEST(KeepingModuleTest, LoadsFromItsFolderAndSaysWhyWhereThereIsNone) {
  const QTemporaryDir empty;
  const QTemporaryDir not_a_library;
  {
    QFile file(QDir(not_a_library.path()).filePath(QString::fromLatin1(kKeepingModuleFile)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a shared object\n");
  }
  // A loadable module without the entry (module_without_entry.cpp), under the module's name.
  const QTemporaryDir other_library;
  ASSERT_TRUE(
      QFile::copy(QStringLiteral(TALLIMERE_MODULE_WITHOUT_ENTRY),
                  QDir(other_library.path()).filePath(QString::fromLatin1(kKeepingModuleFile))));
  struct Case {
    const char* what;
    QString folder;
    bool loads;
    const char* reason_names;  // a part of the reason, when it does not load
  };
  const std::vector<Case> cases{
      {"the built module", BuiltModuleFolder(), true, ""},
      {"where the built program looks",
       KeepingModuleFolder(QStringLiteral(TALLIMERE_PROGRAM_FOLDER)), true, ""},
      {"a folder without it", empty.path(), false, kKeepingModuleFile},
      {"a file that is no library", not_a_library.path(), false, kKeepingModuleFile},
      {"a library without the entry", other_library.path(), false, kKeepingModuleEntry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString reason;
    const std::unique_ptr<Keeping> keeping = LoadKeeping(c.folder, reason);
    EXPECT_EQ(keeping != nullptr, c.loads) << reason.toStdString();
    if (!c.loads) {
      EXPECT_TRUE(reason.contains(QString::fromLatin1(c.reason_names))) << reason.toStdString();
    }
  }
}

// A window whose printing and saving come from the module in a folder, as the program's do.
class KeepModuleWindowTest : public ::testing::Test {
 protected:
  void Open(const QString& folder) {
    window_ = std::make_unique<MainWindow>(
        clock_, UkSettings(), nullptr,
        [folder](QString& reason) { return LoadKeeping(folder, reason); });
    window_->show();
    BackToTheWindow();
  }

  void BackToTheWindow() {
    QCoreApplication::processEvents();
    if (!window_->isActiveWindow()) {
      window_->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
  }

  void Press(int number, std::vector<Answer> answers) {
    auto* button = window_->findChild<QPushButton*>(
        QString::fromStdString("Command3D" + std::to_string(number)));
    ASSERT_NE(button, nullptr);
    {
      const DialogDriver driver(std::move(answers));
      button->click();
    }
    BackToTheWindow();
  }

  // Ctrl+S or Ctrl+P, the dialogs that open then handled by the steps.
  std::size_t Keys(Qt::Key key, std::vector<ModalDriver::Step> steps) {
    const ModalDriver driver(std::move(steps));
    QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
    BackToTheWindow();
    return driver.seen();
  }

  SteppingClock clock_{Noon(1998, 12, 25)};
  std::unique_ptr<MainWindow> window_;
  QTemporaryDir folder_;
};

TEST_F(KeepModuleWindowTest, SavesThroughTheModuleWhatTheCommandLineWrites) {
  Open(BuiltModuleFolder());
  Press(4, {Typed("2027")});
  const QString path = folder_.filePath(QStringLiteral("festivals.ics"));
  const std::size_t seen = Keys(Qt::Key_S, {[&path](QWidget& dialog) {
                                  auto& save = dynamic_cast<QFileDialog&>(dialog);
                                  save.selectNameFilter(QStringLiteral("iCalendar (*.ics)"));
                                  auto* name =
                                      save.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                  ASSERT_NE(name, nullptr);
                                  name->setText(path);
                                  static_cast<QDialog&>(save).accept();
                                }});
  EXPECT_EQ(seen, 1U);
  const ProcessResult cli = RunCli(
      {"--today", "1998-12-25", "--locale", "en_GB", "--format", "ics", "festivals", "2027"});
  ASSERT_EQ(cli.exit_code, 0) << cli.err;
  const std::string saved = ReadAll(path);
  EXPECT_NE(saved.find("BEGIN:VEVENT"), std::string::npos);
  EXPECT_EQ(WithoutStamps(saved), WithoutStamps(cli.out));
}

TEST_F(KeepModuleWindowTest, AMissingModuleIsSaidAtEachPrintOrSaveAndNothingElseOpens) {
  const QTemporaryDir empty;
  Open(empty.path());
  Press(8, {Typed("2000")});
  for (const Qt::Key key : {Qt::Key_S, Qt::Key_P, Qt::Key_S}) {
    SCOPED_TRACE(key == Qt::Key_S ? "Save As" : "Print");
    QString name;
    QString detail;
    const std::size_t seen = Keys(key, {[&](QWidget& dialog) {
                                    auto& box = dynamic_cast<QMessageBox&>(dialog);
                                    name = box.objectName();
                                    detail = box.informativeText();
                                    box.accept();
                                  }});
    EXPECT_EQ(seen, 1U);  // the message, and no save or print dialog after it
    EXPECT_EQ(name, "KeepingMissing");
    EXPECT_TRUE(detail.contains(QString::fromLatin1(kKeepingModuleFile))) << detail.toStdString();
  }
  EXPECT_TRUE(QDir(folder_.path()).isEmpty());
}

}  // namespace
}  // namespace tallimere::testing
