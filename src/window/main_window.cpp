// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main_window.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMarginsF>
#include <QMenu>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/clock_forms.h"
#include "features/catalog.h"
#include "form/form_layout.h"
#include "qt/qt_text.h"
#include "window/contact_lines.h"
#include "window/form_geometry.h"
#include "window/look/three_d_widgets.h"
#include "window/output/announcer.h"
#include "window/output/output_view.h"
#include "window/output/row_wrapping.h"
#include "window/window_icon.h"

namespace tallimere {
namespace {

static_assert(kFeatures.size() == kButtonCount && form::kButtons.size() == kButtonCount);

constexpr std::string_view kProductName = "Tallimere";
constexpr std::string_view kStartHint = "Left-click on any command button.";

constexpr QColor kBlue{0, 0, 255};
constexpr QColor kLightGrey{192, 192, 192};

// The margins of a printed page, in millimetres, until the page setup changes them.
constexpr qreal kPrintMargin = 20;

// The least size of the print preview, in pixels, and the room around its toolbar.
constexpr QSize kPreviewSize{720, 640};
constexpr int kPreviewFrame = 24;

// The name filter of each format in the save dialog.
QString NameFilter(SavedFormat format) {
  switch (format) {
    case SavedFormat::kText:
      return MainWindow::tr("Text (*.txt)");
    case SavedFormat::kJson:
      return MainWindow::tr("JSON (*.json)");
    case SavedFormat::kICalendar:
      return MainWindow::tr("iCalendar (*.ics)");
  }
  return {};
}

// Where the window opens, in the coordinates of the primary screen.
QPoint OpeningPosition() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
  return origin + PixelPoint(form::kWindowLeft, form::kWindowTop);
}

// The accessible description of a button: the feature's summary as a sentence.
QString FeatureDescription(std::string_view summary) {
  QString description = ToQString(summary);
  if (!description.isEmpty()) {
    description[0] = description[0].toUpper();
    description += u'.';
  }
  return description;
}

// Writes all the bytes. A write cut short (the disk filled up during it) is followed by one for
// the rest, which fails with the reason the file's error string then gives.
bool WriteWhole(QSaveFile& file, const std::string& bytes) {
  const char* next = bytes.data();
  auto left = static_cast<qint64>(bytes.size());
  while (left > 0) {
    const qint64 written = file.write(next, left);
    if (written <= 0) {
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}

}  // namespace

MainWindow::MainWindow(const Clock& clock, DateSettings settings, QWidget* parent)
    : QWidget(parent),
      prompter_(*this, [this] { showOutputBox(shell_.box); }),
      shell_(prompter_, clock, std::move(settings)),
      contrast_(new ContrastWatch(this, [this](Contrast /*asked*/) { showContrast(); })) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ToQString(kProductName));
  setWindowIcon(WindowIcon());
  setAccessibleName(ToQString(kProductName));
  setAccessibleDescription(tr("Calendar utility: eight calendar functions and their results"));
  // The period look whole, whatever palette the desktop has: a dark desktop gets the same grey
  // window with black text on white as a light one.
  setPalette(ThreeDPalette());
  resize(PixelSize(form::kClientWidth, form::kClientHeight));
  move(OpeningPosition());

  // The controls in the order of the design, which is also their stacking order.
  createFrame();
  createClockBoxes();
  createTimer();
  createButton(7);  // Year Calendar
  createButton(6);  // Month Calendar
  createOutputBox();
  for (const std::size_t feature : {0U, 5U, 4U, 3U, 2U, 1U}) {
    createButton(feature);
  }
  createContactLines();
  createTabOrder();
  createKeepActions();
  announcer_ = new Announcer(*this);
  startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::createFrame() {
  frame_ = new ThreeDFrame(ToQString(kProductName), this);
  frame_->setObjectName(QStringLiteral("Frame3D1"));
  frame_->setGeometry(PixelRect(form::kFrame));  // taller than the client area
  frame_->setFont(ArialFont(24, Slant::kItalic));
  frame_->setCaptionColour(kBlue);
  frame_->setAccessibleName(ToQString(kProductName));
  frame_->setAccessibleDescription(tr("Frame holding every control of the window"));
}

void MainWindow::createClockBoxes() {
  const auto create = [this](const QString& name, const form::Place& place) {
    auto* box = new ThreeDTextBox(frame_);
    box->setObjectName(name);
    box->setGeometry(PixelRect(place));
    box->setFont(ArialFont(12, Slant::kItalic));
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, kLightGrey);
    colours.setColor(QPalette::Text, kBlue);
    box->setPalette(colours);
    // Displays only: Tab reaches them, a click hands the focus back to the first button.
    box->setFocusPolicy(Qt::TabFocus);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->installEventFilter(this);
    return box;
  };
  date_box_ = create(QStringLiteral("Text3"), form::kDateBox);
  date_box_->setAccessibleName(tr("Today's date"));
  date_box_->setAccessibleDescription(tr("Today's date, brought up to date every second"));
  time_box_ = create(QStringLiteral("Text2"), form::kTimeBox);
  time_box_->setAccessibleName(tr("Current time"));
  time_box_->setAccessibleDescription(tr("The time of day, brought up to date every second"));
}

void MainWindow::createTimer() {
  timer_ = new QTimer(frame_);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(form::kClockIntervalMs);
  timer_->setTimerType(Qt::PreciseTimer);  // a coarse timer may slip a tick past the second
  connect(timer_, &QTimer::timeout, this, &MainWindow::updateClock);
  timer_->start();
}

void MainWindow::createButton(std::size_t index) {
  const Feature& feature = kFeatures[index];
  auto* button = new ThreeDButton(ToQString(feature.caption), frame_);
  button->setObjectName(QStringLiteral("Command3D%1").arg(index + 1));
  button->setGeometry(PixelRect(form::kButtons[index]));
  button->setFont(ArialFont(9));
  button->setAccessibleName(ToQString(feature.caption));
  button->setAccessibleDescription(FeatureDescription(feature.summary));
  connect(button, &QPushButton::clicked, this, [this, index] { runFeature(index); });
  buttons_[index] = button;
}

void MainWindow::createOutputBox() {
  output_ = new OutputView(frame_);
  output_->setObjectName(QStringLiteral("Text1"));
  output_->setGeometry(PixelRect(form::kOutputBox));
  output_->setFont(DesignFont(QStringLiteral("Courier New"), kNormalPointSize, Slant::kUpright));
  output_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  output_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  output_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  output_->setFocusPolicy(Qt::TabFocus);
  // Its menu is the window's (showKeepMenu), opened by a right-click on the text or from the
  // keyboard wherever the focus is.
  output_->setContextMenuPolicy(Qt::NoContextMenu);
  // Clicks land on the viewport; the scroll bar is a widget of its own and keeps working.
  output_->viewport()->installEventFilter(this);
  output_->setAccessibleName(tr("Result"));
  output_->setAccessibleDescription(
      tr("The result of the last function, or its message; Ctrl+C copies all of it, Ctrl+P "
         "prints it, Ctrl+S saves it, and the context menu offers the same"));
}

void MainWindow::createContactLines() {
  const auto create = [this](const QString& name, const form::Place& place, std::string_view text) {
    auto* label = new QLabel(frame_);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(ToQString(text));
    label->setGeometry(PixelRect(place));
    label->setFont(ArialFont(12));
    label->setAlignment(Qt::AlignCenter);
    label->setAccessibleName(ToQString(text));
    label->setAccessibleDescription(tr("How to reach the supplier of this program"));
    return label;
  };
  contact_lines_[1] = create(QStringLiteral("Label2"), form::kEmailLine, kContactLine2);
  contact_lines_[0] = create(QStringLiteral("Label1"), form::kContactLine, kContactLine1);
  showContrast();
}

void MainWindow::showContrast() {
  for (QLabel* label : contact_lines_) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, RedFor(contrast_->asked()));
    label->setPalette(colours);
  }
  if (output_ != nullptr) {
    ShowOutputColour(OutputBox{{}, shown_colour_, kNormalPointSize}, *output_, contrast_->asked());
  }
}

void MainWindow::createTabOrder() {
  // The buttons row by row, left to right, then the three boxes.
  QWidget* previous = buttons_[form::kButtonTabOrder[0]];
  for (std::size_t i = 1; i < form::kButtonTabOrder.size(); ++i) {
    QWidget::setTabOrder(previous, buttons_[form::kButtonTabOrder[i]]);
    previous = buttons_[form::kButtonTabOrder[i]];
  }
  for (QWidget* box : std::initializer_list<QWidget*>{date_box_, output_, time_box_}) {
    QWidget::setTabOrder(previous, box);
    previous = box;
  }
}

void MainWindow::createKeepActions() {
  // The window's own actions, so their keys work wherever the focus is in it.
  const auto create = [this](const QString& name, const QString& text,
                             QKeySequence::StandardKey key, void (MainWindow::*run)()) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, run);
    addAction(action);
    return action;
  };
  copy_ = create(QStringLiteral("Copy"), tr("&Copy"), QKeySequence::Copy, &MainWindow::copyOutput);
  print_ = create(QStringLiteral("Print"), tr("&Print\u2026"), QKeySequence::Print,
                  &MainWindow::printOutput);
  save_ = create(QStringLiteral("SaveAs"), tr("Save &As\u2026"), QKeySequence::Save,
                 &MainWindow::saveOutput);

  keep_menu_ = new QMenu(this);
  keep_menu_->setObjectName(QStringLiteral("ResultMenu"));
  keep_menu_->setAccessibleName(tr("Result"));
  keep_menu_->setAccessibleDescription(tr("Copy, print or save the result"));
  keep_menu_->addActions({copy_, print_, save_});
  updateKeepActions();
}

void MainWindow::startUp() {
  shell_.box = OutputBox{std::string(kStartHint), NormalColour, kNormalPointSize};
  showOutputBox(shell_.box);
  buttons_[0]->setFocus();
}

void MainWindow::showOutputBox(const OutputBox& box) {
  shown_colour_ = box.colour;
  ShowOutputBox(box, *output_, contrast_->asked());
}

void MainWindow::runFeature(std::size_t feature) {
  kept_.reset();
  updateKeepActions();
  // The handler's run, keeping the value its text is made from for the other formats.
  std::optional<FeatureValue> value;
  RunFeatureValue(kFeatures[feature], shell_, [this, &value](const FeatureValue& computed) {
    value = computed;
    return FeatureValueText(computed, shell_.settings);
  });
  if (value && shell_.box.outcome == Outcome::kResult) {
    kept_ = KeptResult{feature, std::move(*value), shell_.box};
  }
  showOutputBox(shell_.box);
  updateKeepActions();
  // The result's first line, or the message, said once while the focus stays on the button.
  announcer_->announce(FirstLine(output_->text()));
}

void MainWindow::updateClock() {
  if (!clock_settings_) {
    // The regional settings' own forms where they fit the boxes, shorter ones where not: found
    // at the first tick, which shows the boxes' first texts, not on the way to the window's
    // first paint, where the boxes are still empty.
    clock_settings_ = ChooseClockForms(
        shell_.settings, [this](std::string_view text) { return date_box_->fits(ToQString(text)); },
        [this](std::string_view text) { return time_box_->fits(ToQString(text)); });
  }
  time_box_->showText(ToQString(CurrentTimeText(shell_.clock, *clock_settings_)));
  date_box_->showText(ToQString(CurrentDateText(shell_.clock, *clock_settings_)));
}

void MainWindow::returnFocus() {
  buttons_[0]->setFocus(Qt::MouseFocusReason);
}

void MainWindow::copyOutput() {
  QGuiApplication::clipboard()->setText(ClipboardText(*output_));
}

void MainWindow::showKeepMenu(const QPoint& where) {
  if (!keep_menu_->isVisible()) {  // a platform may send both the key and its menu event
    keep_menu_->popup(where);
  }
}

void MainWindow::updateKeepActions() {
  // A message, the hint or a cancelled run has nothing to print or save.
  print_->setEnabled(kept_.has_value());
  save_->setEnabled(kept_.has_value());
}

PrintedResult MainWindow::printedResult() const {
  QFont face = output_->font();
  face.setPointSizeF(kept_->box.point_size);
  return PrintedResult{DisplayText(kept_->box.text), face, LinesKeptTogether(kept_->value)};
}

void MainWindow::printOutput() {
  if (!kept_) {
    return;
  }
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageMargins(QMarginsF(kPrintMargin, kPrintMargin, kPrintMargin, kPrintMargin),
                             QPageLayout::Millimeter);
    printer_->setCreator(ToQString(kProductName));
  }
  const QString name =
      QFileInfo(ToQString(SuggestedFileName(*kept_, SavedFormat::kText))).completeBaseName();
  printer_->setDocName(name);
  QPrintPreviewDialog preview(printer_.get(), this);
  preview.setObjectName(QStringLiteral("PrintPreview"));
  // Wide enough for its whole toolbar, whose last button prints, and tall enough to read a
  // page, within the screen.
  QSize size = preview.sizeHint().expandedTo(kPreviewSize);
  if (const auto* toolbar = preview.findChild<QToolBar*>()) {
    size.setWidth(std::max(size.width(), toolbar->sizeHint().width() + kPreviewFrame));
  }
  if (const QScreen* shown_on = screen()) {
    size = size.boundedTo(shown_on->availableGeometry().size());
  }
  preview.resize(size);
  const PrintedResult printed = printedResult();
  connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this, &printed](QPrinter* target) {
    if (!PrintResult(*target, printed)) {
      const QString where = target->outputFormat() == QPrinter::PdfFormat
                                ? QDir::toNativeSeparators(target->outputFileName())
                                : target->printerName();
      QMessageBox::warning(this, tr("Print"),
                           tr("The result could not be printed to \"%1\".").arg(where));
    }
  });
  preview.exec();
}

void MainWindow::saveOutput() {
  if (!kept_) {
    return;
  }
  const std::vector<SavedFormat> formats = SavedFormatsOf(*kept_);
  QStringList filters;
  for (const SavedFormat format : formats) {
    filters << NameFilter(format);
  }
  if (save_folder_.isEmpty()) {
    // The documents folder, or the home folder where there is none.
    save_folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(save_folder_).exists()) {
      save_folder_ = QDir::homePath();
    }
  }

  QFileDialog dialog(this, tr("Save As"));
  dialog.setObjectName(QStringLiteral("SaveAs"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before replacing a file
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  dialog.setDirectory(save_folder_);
  dialog.setDefaultSuffix(ToQString(FileExtension(formats.front())));
  dialog.selectFile(ToQString(SuggestedFileName(*kept_, formats.front())));
  // Another format takes the name its extension: festivals-2027.txt becomes festivals-2027.ics.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    const auto chosen = static_cast<std::size_t>(std::max<qsizetype>(0, filters.indexOf(filter)));
    const QString suffix = ToQString(FileExtension(formats[chosen]));
    dialog.setDefaultSuffix(suffix);
    const QStringList selected = dialog.selectedFiles();
    if (!selected.isEmpty()) {
      const QFileInfo typed(selected.front());
      bool known = false;
      for (const SavedFormat format : formats) {
        known = known || typed.suffix() == ToQString(FileExtension(format));
      }
      if (known) {
        dialog.selectFile(typed.completeBaseName() + u'.' + suffix);
      }
    }
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return;
  }
  const QString path = dialog.selectedFiles().front();
  const auto chosen = static_cast<std::size_t>(
      std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter())));
  save_folder_ = QFileInfo(path).absolutePath();
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  writeFile(path, SavedBytes(*kept_, formats[chosen], now));
}

void MainWindow::writeFile(const QString& path, const std::string& bytes) {
  QSaveFile file(path);
  // Unbuffered: the commit of Qt 6.4 does not notice a write that fails in the flush it starts
  // with, and would put a cut-off file in place of the old one; a write straight to the file
  // fails at once. Not committed, the temporary file is removed.
  if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteWhole(file, bytes) &&
      file.commit()) {
    return;
  }
  const QString reason = file.errorString();
  file.cancelWriting();
  QMessageBox message(
      QMessageBox::Warning, tr("Save As"),
      tr("The result could not be saved as \"%1\".").arg(QDir::toNativeSeparators(path)),
      QMessageBox::Ok, this);
  message.setObjectName(QStringLiteral("SaveFailed"));
  message.setInformativeText(
      tr("%1. A file of that name that was there before is unchanged.").arg(reason));
  message.exec();
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  // The Menu key (or Shift+F10 where the platform makes it one) wherever the focus is: the
  // output box's menu at the output box. A right-click elsewhere in the window has no menu.
  if (event->reason() == QContextMenuEvent::Keyboard) {
    showKeepMenu(output_->viewport()->mapToGlobal(QPoint(0, 0)));
    event->accept();
    return;
  }
  event->ignore();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // The keys reach here from a button or a box that leaves them: the Menu key where the
  // platform sends it as a key only, and Shift+F10.
  const bool menu_key = event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier;
  const bool shift_f10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
  if (menu_key || shift_f10) {
    showKeepMenu(output_->viewport()->mapToGlobal(QPoint(0, 0)));
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool text_box =
      watched == date_box_ || watched == time_box_ || watched == output_->viewport();
  if (text_box &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    returnFocus();
    return true;  // the click changes nothing in the box
  }
  if (watched == output_->viewport() && event->type() == QEvent::ContextMenu) {
    showKeepMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tallimere
