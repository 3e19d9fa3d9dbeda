#include "window/main_window.h"

#include <QClipboard>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QSize>
#include <QTimer>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "features/catalog.h"
#include "features/form_layout.h"
#include "window/contact_lines.h"
#include "window/output_view.h"
#include "window/three_d_widgets.h"
#include "window/twips.h"

// The icon lives in the library's resources, which a static library must register itself.
static void InitWindowResources() {
  Q_INIT_RESOURCE(tallimere);
}

namespace tallimere {
namespace {

static_assert(kFeatures.size() == kButtonCount);

constexpr std::string_view kProductName = "Tallimere";
constexpr std::string_view kStartHint = "Left-click on any command button.";
constexpr int kClockIntervalMs = 1000;
constexpr std::string_view kTimeIndent = "    ";  // the time box shows four blanks first

// The design, in twips from the top-left corner of the client area (features/form_layout.h,
// which the browser page is laid out from too).
constexpr TwipsRect Twips(const form::Place& place) {
  return {place.left, place.top, place.width, place.height};
}
constexpr int kClientWidth = form::kClientWidth;
constexpr int kClientHeight = form::kClientHeight;
constexpr int kWindowLeft = form::kWindowLeft;  // on the screen
constexpr int kWindowTop = form::kWindowTop;
constexpr TwipsRect kFramePlace = Twips(form::kFrame);  // taller than the client area
constexpr TwipsRect kDateBoxPlace = Twips(form::kDateBox);
constexpr TwipsRect kTimeBoxPlace = Twips(form::kTimeBox);
constexpr TwipsRect kOutputBoxPlace = Twips(form::kOutputBox);
constexpr TwipsRect kEmailLinePlace = Twips(form::kEmailLine);
constexpr TwipsRect kContactLinePlace = Twips(form::kContactLine);

// Command3D1 to Command3D8, two rows of four.
constexpr std::array<TwipsRect, kButtonCount> kButtonPlaces = [] {
  std::array<TwipsRect, kButtonCount> places{};
  for (std::size_t i = 0; i < kButtonCount; ++i) {
    places[i] = Twips(form::kButtons[i]);
  }
  return places;
}();

// The buttons in keyboard focus order: row by row, left to right.
constexpr std::array<std::size_t, kButtonCount> kButtonTabOrder = form::kButtonTabOrder;

constexpr QColor kBlue{0, 0, 255};
constexpr QColor kRed{255, 0, 0};
constexpr QColor kLightGrey{192, 192, 192};

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

enum class Slant : bool { kUpright, kItalic };

// Every font of the window is bold. Arial and Courier New are asked for by name; where they
// are missing, fontconfig supplies their metric-compatible stand-ins.
QFont DesignFont(const QString& family, double points, Slant slant) {
  QFont font(family);
  font.setStyleHint(family == QStringLiteral("Courier New") ? QFont::TypeWriter : QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(true);
  font.setItalic(slant == Slant::kItalic);
  return font;
}

QFont ArialFont(double points, Slant slant = Slant::kUpright) {
  return DesignFont(QStringLiteral("Arial"), points, slant);
}

// The window icon: the calendar page as rendered from its drawing at the sizes desktops ask
// for, each picture read only when a size it serves is first wanted, so that reading them
// costs the start-up nothing. They are read as PNG, which Qt reads itself, without guessing: a
// reader left to guess loads every image plugin (and with them the SVG library) to ask each
// whether it knows the file.
class RenderedIcon final : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    // The smallest rendering at least as big as asked for, or else the biggest.
    std::size_t index = 0;
    while (index + 1 < kSides.size() &&
           (kSides[index] < size.width() || kSides[index] < size.height())) {
      ++index;
    }
    QPixmap& picture = pictures_[index];
    if (picture.isNull()) {
      QImageReader png(QStringLiteral(":/tallimere/%1.png").arg(kSides[index]), "png");
      png.setAutoDetectImageFormat(false);
      picture = QPixmap::fromImageReader(&png);
    }
    return picture.size() == size
               ? picture
               : picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

  [[nodiscard]] QIconEngine* clone() const override { return new RenderedIcon(*this); }

  QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
    QList<QSize> sizes;
    for (const int side : kSides) {
      sizes.append(QSize(side, side));
    }
    return sizes;
  }

 private:
  static constexpr std::array<int, 8> kSides{16, 22, 24, 32, 48, 64, 128, 256};
  std::array<QPixmap, kSides.size()> pictures_;
};

// Where the window opens, in the coordinates of the primary screen.
QPoint OpeningPosition() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint();
  return origin + PixelPoint(kWindowLeft, kWindowTop);
}

// The accessible description of a button: the feature's summary as a sentence.
QString FeatureDescription(std::string_view summary) {
  QString description = FromUtf8(summary);
  if (!description.isEmpty()) {
    description[0] = description[0].toUpper();
    description += u'.';
  }
  return description;
}

}  // namespace

MainWindow::MainWindow(const Clock& clock, DateSettings settings, QWidget* parent)
    : QWidget(parent),
      prompter_(*this, [this] { showOutputBox(shell_.box); }),
      shell_(prompter_, clock, std::move(settings)) {
  InitWindowResources();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(FromUtf8(kProductName));
  setWindowIcon(QIcon(new RenderedIcon));  // the icon owns its engine
  setAccessibleName(FromUtf8(kProductName));
  setAccessibleDescription(tr("Calendar utility: eight calendar functions and their results"));
  setPalette(ThreeDPalette(QGuiApplication::palette()));
  resize(PixelSize(kClientWidth, kClientHeight));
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
  createCopyShortcut();
  startUp();
}

void MainWindow::createFrame() {
  frame_ = new ThreeDFrame(FromUtf8(kProductName), this);
  frame_->setObjectName(QStringLiteral("Frame3D1"));
  frame_->setGeometry(kFramePlace.ToPixels());
  frame_->setFont(ArialFont(24, Slant::kItalic));
  frame_->setCaptionColour(kBlue);
  frame_->setAccessibleName(FromUtf8(kProductName));
  frame_->setAccessibleDescription(tr("Frame holding every control of the window"));
}

void MainWindow::createClockBoxes() {
  const auto create = [this](const QString& name, const TwipsRect& place) {
    auto* box = new ThreeDTextBox(frame_);
    box->setObjectName(name);
    box->setGeometry(place.ToPixels());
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
  date_box_ = create(QStringLiteral("Text3"), kDateBoxPlace);
  date_box_->setAccessibleName(tr("Today's date"));
  date_box_->setAccessibleDescription(tr("Today's date, brought up to date every second"));
  time_box_ = create(QStringLiteral("Text2"), kTimeBoxPlace);
  time_box_->setAccessibleName(tr("Current time"));
  time_box_->setAccessibleDescription(tr("The time of day, brought up to date every second"));
}

void MainWindow::createTimer() {
  timer_ = new QTimer(frame_);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(kClockIntervalMs);
  timer_->setTimerType(Qt::PreciseTimer);  // a coarse timer may slip a tick past the second
  connect(timer_, &QTimer::timeout, this, &MainWindow::updateClock);
  timer_->start();
}

void MainWindow::createButton(std::size_t feature) {
  const Feature& spec = kFeatures[feature];
  auto* button = new ThreeDButton(FromUtf8(spec.caption), frame_);
  button->setObjectName(QStringLiteral("Command3D%1").arg(feature + 1));
  button->setGeometry(kButtonPlaces[feature].ToPixels());
  button->setFont(ArialFont(9));
  button->setAccessibleName(FromUtf8(spec.caption));
  button->setAccessibleDescription(FeatureDescription(spec.summary));
  connect(button, &QPushButton::clicked, this, [this, feature] { runFeature(feature); });
  buttons_[feature] = button;
}

void MainWindow::createOutputBox() {
  output_ = new OutputView(frame_);
  output_->setObjectName(QStringLiteral("Text1"));
  output_->setGeometry(kOutputBoxPlace.ToPixels());
  output_->setFont(DesignFont(QStringLiteral("Courier New"), kNormalPointSize, Slant::kUpright));
  output_->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  output_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  output_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  output_->setFocusPolicy(Qt::TabFocus);
  output_->setContextMenuPolicy(Qt::NoContextMenu);
  // Clicks land on the viewport; the scroll bar is a widget of its own and keeps working.
  output_->viewport()->installEventFilter(this);
  output_->setAccessibleName(tr("Result"));
  output_->setAccessibleDescription(
      tr("The result of the last function, or its message; Ctrl+C copies all of it"));
}

void MainWindow::createContactLines() {
  const auto create = [this](const QString& name, const TwipsRect& place, std::string_view text) {
    auto* label = new QLabel(frame_);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(FromUtf8(text));
    label->setGeometry(place.ToPixels());
    label->setFont(ArialFont(12));
    label->setAlignment(Qt::AlignCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kRed);
    label->setPalette(colours);
    label->setAccessibleName(FromUtf8(text));
    label->setAccessibleDescription(tr("How to reach the supplier of this program"));
    return label;
  };
  email_line_ = create(QStringLiteral("Label2"), kEmailLinePlace, kContactLine2);
  contact_line_ = create(QStringLiteral("Label1"), kContactLinePlace, kContactLine1);
}

void MainWindow::createTabOrder() {
  QWidget* previous = buttons_[kButtonTabOrder[0]];
  for (std::size_t i = 1; i < kButtonTabOrder.size(); ++i) {
    QWidget::setTabOrder(previous, buttons_[kButtonTabOrder[i]]);
    previous = buttons_[kButtonTabOrder[i]];
  }
  for (QWidget* box : std::initializer_list<QWidget*>{date_box_, output_, time_box_}) {
    QWidget::setTabOrder(previous, box);
    previous = box;
  }
}

void MainWindow::createCopyShortcut() {
  auto* copy = new QShortcut(QKeySequence::Copy, this);
  connect(copy, &QShortcut::activated, this, &MainWindow::copyOutput);
}

void MainWindow::startUp() {
  shell_.box = OutputBox{std::string(kStartHint), NormalColour, kNormalPointSize};
  showOutputBox(shell_.box);
  buttons_[0]->setFocus();
}

void MainWindow::showOutputBox(const OutputBox& box) {
  ShowOutputBox(box, *output_);
}

void MainWindow::runFeature(std::size_t feature) {
  kFeatures[feature].show(shell_);
  showOutputBox(shell_.box);
}

void MainWindow::updateClock() {
  time_box_->showText(FromUtf8(kTimeIndent) +
                      QString::fromStdString(CurrentTimeText(shell_.clock, shell_.settings)));
  date_box_->showText(QString::fromStdString(CurrentDateText(shell_.clock, shell_.settings)));
}

void MainWindow::returnFocus() {
  buttons_[0]->setFocus(Qt::MouseFocusReason);
}

void MainWindow::copyOutput() {
  QGuiApplication::clipboard()->setText(ClipboardText(*output_));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  const bool text_box =
      watched == date_box_ || watched == time_box_ || watched == output_->viewport();
  if (text_box &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
    returnFocus();
    return true;  // the click changes nothing in the box
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace tallimere
