#include "window/output_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>

namespace tallimere {
namespace {

constexpr Colour kSystemColourFlag = 0x80000000;
constexpr Colour kSystemWindowText = 8;

// The blank space around the text inside the view, in pixels: as much as a plain-text edit
// leaves around its document.
constexpr int kMargin = 4;

bool IsBlank(QChar c) {
  return c.isSpace();
}

// The height of a row: as a text layout sets its lines, in whole pixels.
qreal RowHeight(const QFontMetricsF& metrics) {
  return std::ceil(metrics.ascent() + metrics.descent());
}

// What assistive technology reads of the view: its name and description, and the whole text
// as its value and through the text interface, read-only.
class OutputViewAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit OutputViewAccessible(OutputView* view)
      : QAccessibleWidget(view, QAccessible::EditableText) {}

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? view().text() : QAccessibleWidget::text(kind);
  }

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.editable = false;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // The text interface: the text, with no selection and the cursor at the start.
  void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  [[nodiscard]] int selectionCount() const override { return 0; }
  void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
  void removeSelection(int /*selectionIndex*/) override {}
  void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
  [[nodiscard]] int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  [[nodiscard]] QString text(int startOffset, int endOffset) const override {
    const QString& whole = view().text();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
    const qsizetype end = std::clamp<qsizetype>(endOffset, start, whole.size());
    return whole.sliced(start, end - start);
  }
  [[nodiscard]] int characterCount() const override {
    return static_cast<int>(std::min<qsizetype>(view().text().size(), INT_MAX));
  }
  [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
  [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
  void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
  [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override {
    *startOffset = offset;
    *endOffset = offset;
    return {};
  }

 private:
  [[nodiscard]] const OutputView& view() const { return *static_cast<OutputView*>(widget()); }
};

QAccessibleInterface* OutputViewAccessibleFactory(const QString& key, QObject* object) {
  auto* view = qobject_cast<OutputView*>(object);
  if (view != nullptr && key == QLatin1String(OutputView::staticMetaObject.className())) {
    return new OutputViewAccessible(view);
  }
  return nullptr;
}

}  // namespace

QString DisplayText(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  // One pass in place: each CR becomes a line feed, and the line feed after it is dropped.
  QChar* const first = shown.data();
  QChar* out = first;
  const qsizetype length = shown.size();
  for (qsizetype in = 0; in < length; ++in) {
    const QChar c = first[in];
    if (c == u'\r') {
      *out++ = u'\n';
      if (in + 1 < length && first[in + 1] == u'\n') {
        ++in;
      }
    } else {
      *out++ = c;
    }
  }
  shown.truncate(out - first);
  return shown;
}

QColor ColourOf(Colour colour) {
  if ((colour & kSystemColourFlag) != 0) {
    // The window-text colour is the only system colour the features use; any other number
    // shows in it too rather than in an arbitrary colour.
    static_assert((NormalColour & ~kSystemColourFlag) == kSystemWindowText);
    return QGuiApplication::palette().color(QPalette::WindowText);
  }
  // 0x00BBGGRR
  return {static_cast<int>(colour & 0xFFU), static_cast<int>((colour >> 8U) & 0xFFU),
          static_cast<int>((colour >> 16U) & 0xFFU)};
}

std::vector<qsizetype> LineStarts(QStringView text) {
  std::vector<qsizetype> starts{0};
  for (qsizetype feed = text.indexOf(u'\n'); feed >= 0; feed = text.indexOf(u'\n', feed + 1)) {
    starts.push_back(feed + 1);
  }
  return starts;
}

void AppendRows(QStringView text, qsizetype line_start, qsizetype line_length, qsizetype columns,
                std::vector<Row>& rows) {
  const qsizetype end = line_start + line_length;
  qsizetype start = line_start;
  do {
    if (end - start <= columns) {
      rows.push_back(Row{start, end - start});
      return;
    }
    qsizetype next = start + columns;  // the first character past the row's width
    if (IsBlank(text[next])) {
      // The row is full at a word's end: the blanks after it stay on it.
      while (next < end && IsBlank(text[next])) {
        ++next;
      }
    } else {
      // The word that crosses the width goes to the next row, after the blanks before it,
      // unless the row holds nothing but blanks before it.
      qsizetype word = next;
      while (word > start && !IsBlank(text[word - 1])) {
        --word;
      }
      qsizetype content = word;
      while (content > start && IsBlank(text[content - 1])) {
        --content;
      }
      if (content > start) {
        next = word;
      } else {
        // A word that does not fit is cut at the width, keeping at least one character of it
        // on the row, but not inside a character.
        next = std::max(next, word + 1);
        if (next < end && text[next].isLowSurrogate() && next - 1 > word) {
          --next;
        }
        while (next < end && IsBlank(text[next])) {
          ++next;  // the blanks after the cut stay on its row
        }
      }
    }
    rows.push_back(Row{start, next - start});
    start = next;
  } while (start < end);
}

std::vector<Row> WrapRows(QStringView text, const std::vector<qsizetype>& line_starts,
                          qsizetype columns) {
  std::vector<Row> rows;
  rows.reserve(line_starts.size());
  for (std::size_t line = 0; line < line_starts.size(); ++line) {
    const qsizetype start = line_starts[line];
    const qsizetype end = line + 1 < line_starts.size() ? line_starts[line + 1] - 1 : text.size();
    AppendRows(text, start, end - start, columns, rows);
  }
  return rows;
}

OutputView::OutputView(QWidget* parent) : QAbstractScrollArea(parent) {
  static const bool accessible = [] {
    QAccessible::installFactory(&OutputViewAccessibleFactory);
    return true;
  }();
  Q_UNUSED(accessible)
  viewport()->setCursor(Qt::ArrowCursor);
}

void OutputView::setText(QString text) {
  text_ = std::move(text);
  line_starts_ = LineStarts(text_);
  laid_out_columns_ = 0;
  relayOut();
  verticalScrollBar()->setValue(0);
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleValueChangeEvent changed(this, text_);
    QAccessible::updateAccessibility(&changed);
  }
}

qsizetype OutputView::rowCount() const {
  return static_cast<qsizetype>(rows_.size());
}

qsizetype OutputView::columns() const {
  const qreal advance = QFontMetricsF(font()).horizontalAdvance(u'M');
  const qreal width = viewport()->width() - 2 * kMargin;
  const auto fitting = static_cast<qsizetype>(std::floor(width / advance + 1e-6));
  return std::max<qsizetype>(1, fitting);
}

qsizetype OutputView::visibleRows() const {
  // The rows that fit whole above the bottom margin, when the view is scrolled to its end, as
  // a plain-text edit counts them.
  const QFontMetricsF metrics(font());
  const qreal height = viewport()->height() - 2 * kMargin - 1;
  const auto fitting = static_cast<qsizetype>(height / RowHeight(metrics));
  return std::max<qsizetype>(1, fitting);
}

void OutputView::relayOut() {
  const qsizetype wanted = columns();
  if (wanted != laid_out_columns_) {
    const qsizetype top_start =
        rows_[std::min<std::size_t>(static_cast<std::size_t>(verticalScrollBar()->value()),
                                    rows_.size() - 1)]
            .start;
    rows_ = WrapRows(text_, line_starts_, wanted);
    laid_out_columns_ = wanted;
    updateScrollRange();
    // Keep the row that was at the top in sight.
    const auto top =
        std::upper_bound(rows_.begin(), rows_.end(), top_start,
                         [](qsizetype offset, const Row& row) { return offset < row.start; });
    verticalScrollBar()->setValue(
        static_cast<int>(std::max<std::ptrdiff_t>(0, std::distance(rows_.begin(), top) - 1)));
  } else {
    updateScrollRange();
  }
}

void OutputView::updateScrollRange() {
  const qsizetype page = visibleRows();
  QScrollBar& bar = *verticalScrollBar();
  const qsizetype most = std::max<qsizetype>(0, rowCount() - page);
  bar.setRange(0, static_cast<int>(std::min<qsizetype>(most, INT_MAX)));
  bar.setPageStep(static_cast<int>(page));
  bar.setSingleStep(1);
}

void OutputView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setFont(font());
  painter.setPen(palette().color(QPalette::Text));
  const QFontMetricsF metrics(font());
  const qreal row_height = RowHeight(metrics);
  const qreal bottom = event->rect().bottom() + 1;
  // The top margin is above the first row only, and scrolls away with it.
  const auto first = static_cast<std::size_t>(verticalScrollBar()->value());
  const qreal first_top = first == 0 ? kMargin : 0;
  for (std::size_t row = first; row < rows_.size(); ++row) {
    const qreal top = first_top + static_cast<qreal>(row - first) * row_height;
    if (top >= bottom) {
      break;
    }
    if (top + row_height > event->rect().top() && rows_[row].length > 0) {
      painter.drawText(QPointF(kMargin, top + metrics.ascent()),
                       text_.sliced(rows_[row].start, rows_[row].length));
    }
  }
}

void OutputView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  relayOut();
}

void OutputView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    relayOut();
    viewport()->update();
  }
}

void OutputView::keyPressEvent(QKeyEvent* event) {
  QScrollBar& bar = *verticalScrollBar();
  switch (event->key()) {
    case Qt::Key_Up:
      bar.triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Down:
      bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      bar.triggerAction(QAbstractSlider::SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
      break;
    case Qt::Key_Home:
      bar.triggerAction(QAbstractSlider::SliderToMinimum);
      break;
    case Qt::Key_End:
      bar.triggerAction(QAbstractSlider::SliderToMaximum);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void ShowOutputBox(const OutputBox& box, OutputView& view) {
  QPalette colours = view.palette();
  colours.setColor(QPalette::Text, ColourOf(box.colour));
  view.setPalette(colours);
  QFont face = view.font();
  face.setPointSizeF(box.point_size);
  view.setFont(face);
  view.setText(DisplayText(box.text));
}

QString ClipboardText(const OutputView& view) {
  QString text = view.text();
#ifdef Q_OS_WIN
  text.replace(u'\n', QStringLiteral("\r\n"));
#endif
  return text;
}

}  // namespace tallimere
