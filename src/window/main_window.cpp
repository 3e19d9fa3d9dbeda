// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main_window.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "calendar/clock_forms.h"
#include "features/catalog.h"
#include "qt/qt_text.h"
#include "window/contact_lines.h"
#include "window/form_geometry.h"
#include "window/keep/keep_menu.h"
#include "window/keep/saved_formats.h"
#include "window/look/three_d_widgets.h"
#include "window/output/announcer.h"
#include "window/output/output_view.h"
#include "window/window_icon.h"

namespace tallimere {
namespace {

static_assert(kFeatures.size() == kButtonCount && form::kButtons.size() == kButtonCount);
static_assert(form::kOutputFont.points == kNormalPointSize);

constexpr std::string_view kProductName = "Tallimere";
constexpr std::string_view kStartHint = "Left-click on any command button.";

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

}  // namespace

MainWindow::MainWindow(const Clock& clock, DateSettings settings, QWidget* parent,
                       KeepingMaker make_keeping)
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
  for (const form::Control& control : form::kControls) {
    createControl(control);
  }
  showContrast();
  createTabOrder();
  keep_ = new KeepMenu(*this, *output_, std::move(make_keeping));
  announcer_ = new Announcer(*this);
  // The line Home or End reaches in the output box, said as a result's first line is.
  connect(output_, &OutputView::lineToSay, announcer_,
          [this](const QString& line) { announcer_->announce(line); });
  startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::createControl(const form::Control& control) {
  switch (control.kind) {
    case form::Kind::kFrame3D:
      createFrame(control);
      return;
    case form::Kind::kDateDisplay:
      date_box_ = createClockBox(control);
      date_box_->setAccessibleName(tr("Today's date"));
      date_box_->setAccessibleDescription(tr("Today's date, brought up to date every second"));
      return;
    case form::Kind::kTimeDisplay:
      time_box_ = createClockBox(control);
      time_box_->setAccessibleName(tr("Current time"));
      time_box_->setAccessibleDescription(tr("The time of day, brought up to date every second"));
      return;
    case form::Kind::kTimer:
      createTimer(control);
      return;
    case form::Kind::kButton:
      createButton(control);
      return;
    case form::Kind::kOutput:
      createOutputBox(control);
      return;
    case form::Kind::kContact:
      contact_lines_[0] = createContactLine(control, kContactLine1);
      return;
    case form::Kind::kEmail:
      contact_lines_[1] = createContactLine(control, kContactLine2);
      return;
  }
}

void MainWindow::createFrame(const form::Control& control) {
  frame_ = new ThreeDFrame(ToQString(kProductName), this);
  frame_->setObjectName(ToQString(control.name));
  frame_->setGeometry(PixelRect(*control.place));  // taller than the client area
  frame_->setFont(DesignFont(*control.font));
  frame_->setCaptionColour(DesignColour(*control.colours.text));
  frame_->setAccessibleName(ToQString(kProductName));
  frame_->setAccessibleDescription(tr("Frame holding every control of the window"));
}

ThreeDTextBox* MainWindow::createClockBox(const form::Control& control) {
  auto* box = new ThreeDTextBox(frame_);
  box->setObjectName(ToQString(control.name));
  box->setGeometry(PixelRect(*control.place));
  box->setFont(DesignFont(*control.font));
  QPalette colours = box->palette();
  colours.setColor(QPalette::Base, DesignColour(*control.colours.background));
  colours.setColor(QPalette::Text, DesignColour(*control.colours.text));
  box->setPalette(colours);
  // Displays only: Tab reaches them, a click hands the focus back to the first button.
  box->setFocusPolicy(Qt::TabFocus);
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->installEventFilter(this);
  return box;
}

void MainWindow::createTimer(const form::Control& control) {
  timer_ = new QTimer(frame_);
  timer_->setObjectName(ToQString(control.name));
  timer_->setInterval(form::kClockIntervalMs);
  timer_->setTimerType(Qt::PreciseTimer);  // a coarse timer may slip a tick past the second
  connect(timer_, &QTimer::timeout, this, &MainWindow::updateClock);
  timer_->start();
}

void MainWindow::createButton(const form::Control& control) {
  const std::size_t index = control.button;
  const Feature& feature = kFeatures[index];
  auto* button = new ThreeDButton(ToQString(feature.caption), frame_);
  button->setObjectName(ToQString(control.name));
  button->setGeometry(PixelRect(*control.place));
  button->setFont(DesignFont(*control.font));
  button->setAccessibleName(ToQString(feature.caption));
  button->setAccessibleDescription(FeatureDescription(feature.summary));
  connect(button, &QPushButton::clicked, this, [this, index] { runFeature(index); });
  buttons_[index] = button;
}

void MainWindow::createOutputBox(const form::Control& control) {
  output_ = new OutputView(frame_);
  output_->setObjectName(ToQString(control.name));
  output_->setGeometry(PixelRect(*control.place));
  output_->setFont(DesignFont(*control.font));
  output_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  output_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  output_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  output_->setFocusPolicy(Qt::TabFocus);
  // Its menu is the window's (the KeepMenu), opened by a right-click on the text or from the
  // keyboard wherever the focus is.
  output_->setContextMenuPolicy(Qt::NoContextMenu);
  // Clicks land on the viewport; the scroll bar is a widget of its own and keeps working.
  output_->viewport()->installEventFilter(this);
  // Where the menu is, said while the pointer rests on the box: the box shows nothing of it.
  output_->setToolTip(
      tr("Right-click, or press the Menu key or Shift+F10, to copy, print or save the result "
         "(Ctrl+C, Ctrl+P, Ctrl+S)"));
  output_->setAccessibleName(tr("Result"));
  output_->setAccessibleDescription(
      tr("The result of the last function, or its message; Ctrl+C copies all of it, Ctrl+P "
         "prints it, Ctrl+S saves it, and the context menu offers the same"));
}

QLabel* MainWindow::createContactLine(const form::Control& control, std::string_view text) {
  auto* label = new FaceLabel(frame_);
  label->setObjectName(ToQString(control.name));
  label->setTextFormat(Qt::PlainText);
  label->setText(ToQString(text));
  label->setGeometry(PixelRect(*control.place));
  label->setFont(DesignFont(*control.font));
  label->setAlignment(Qt::AlignCenter);
  label->setAccessibleName(ToQString(text));
  label->setAccessibleDescription(tr("How to reach the supplier of this program"));
  return label;
}

void MainWindow::showContrast() {
  const Contrast asked = contrast_->asked();
  const QPalette desktop = QGuiApplication::palette();
  for (QLabel* label : contact_lines_) {
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText,
                     RedOn(colours.color(QPalette::Active, QPalette::Window), asked));
    label->setPalette(colours);
  }
  // What the design leaves to the system: the buttons' 3D look and the output box's window
  // colours, the desktop's where it asks for more contrast.
  const QPalette look = ThreeDPalette();
  const QPalette buttons =
      asked == Contrast::kMore ? WithDesktopButtonColours(look, desktop) : look;
  for (ThreeDButton* button : buttons_) {
    button->setPalette(buttons);
  }
  output_->setPalette(asked == Contrast::kMore ? WithDesktopWindowColours(look, desktop) : look);
  ShowOutputColour(OutputBox{{}, shown_colour_, kNormalPointSize}, *output_, asked);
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
  keep_->keep(std::nullopt);
  // The handler's run, keeping the value its text is made from for the other formats.
  std::optional<FeatureValue> value;
  RunFeatureValue(kFeatures[feature], shell_, [this, &value](const FeatureValue& computed) {
    value = computed;
    return FeatureValueText(computed, shell_.settings);
  });
  showOutputBox(shell_.box);
  if (value && shell_.box.outcome == Outcome::kResult) {
    keep_->keep(KeptResult{feature, std::move(*value), shell_.box, shell_.settings});
  }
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

void MainWindow::showKeepMenuAtTheBox() {
  keep_->popup(output_->viewport()->mapToGlobal(QPoint(0, 0)));
}

void MainWindow::contextMenuEvent(QContextMenuEvent* event) {
  // The Menu key (or Shift+F10 where the platform makes it one) wherever the focus is: the
  // output box's menu at the output box. A right-click elsewhere in the window has no menu.
  if (event->reason() == QContextMenuEvent::Keyboard) {
    showKeepMenuAtTheBox();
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
    showKeepMenuAtTheBox();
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
    keep_->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tallimere
