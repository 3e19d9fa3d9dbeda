// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/output/accessible_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <utility>

#include "window/look/three_d_widgets.h"
#include "window/output/output_view.h"

namespace tallimere {
namespace {

// Offsets cross the accessibility interfaces as int; a text longer than that is read up to it.
int ToInt(qsizetype value) {
  return static_cast<int>(std::min<qsizetype>(value, INT_MAX));
}

// A read-only text for assistive technology: its name and description (the widget's), the whole
// text as its value and through the text interface, no selection, and lines as the derived class
// finds them. Nothing can be typed, selected or edited.
class ReadOnlyTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ReadOnlyTextAccessible(QWidget* widget)
      : QAccessibleWidget(widget, QAccessible::EditableText) {}

  [[nodiscard]] QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? wholeText() : QAccessibleWidget::text(kind);
  }

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) {
      return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // The text interface. Its functions give their ranges through Qt's two out-parameters.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
  void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  [[nodiscard]] int selectionCount() const override { return 0; }
  void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
  void removeSelection(int /*selectionIndex*/) override {}
  void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
  [[nodiscard]] QString text(int startOffset, int endOffset) const override {
    const QString& whole = wholeText();
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
    const qsizetype end = std::clamp<qsizetype>(endOffset, start, whole.size());
    if (start == 0 && end == whole.size()) {
      return whole;  // shared, not copied: the default boundaries ask for the whole text
    }
    return whole.sliced(start, end - start);
  }
  [[nodiscard]] int characterCount() const override { return ToInt(wholeText().size()); }
  // No attributes: one run over the whole text (a screen reader walks the runs to find the
  // text's language; runs of no characters would cost it a call per character and lose it the
  // last one).
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
  [[nodiscard]] QString attributes(int /*offset*/, int* startOffset,
                                   int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  // Lines as the derived class finds them; words, sentences and the rest as Qt finds them.
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    if (type != QAccessible::LineBoundary) {
      return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
    }
    const auto [start, end] = lineAround(Clamped(offset));
    if (start == 0) {
      return line(kNoLine, startOffset, endOffset);
    }
    return line(lineAround(start - 1), startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    if (type != QAccessible::LineBoundary) {
      return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
    }
    const auto [start, end] = lineAround(Clamped(offset));
    if (end >= wholeText().size() || end == start) {
      return line(kNoLine, startOffset, endOffset);
    }
    return line(lineAround(end), startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    if (type != QAccessible::LineBoundary) {
      return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
    }
    return line(lineAround(Clamped(offset)), startOffset, endOffset);
  }

 protected:
  [[nodiscard]] virtual const QString& wholeText() const = 0;
  // The line that holds the offset: where it starts, and where the next one starts (or the
  // text ends).
  [[nodiscard]] virtual std::pair<qsizetype, qsizetype> lineAround(qsizetype offset) const = 0;

  [[nodiscard]] QRect toScreen(const QWidget& drawn_on, const QRect& place) const {
    return place.isNull() ? QRect() : QRect(drawn_on.mapToGlobal(place.topLeft()), place.size());
  }

 private:
  [[nodiscard]] qsizetype Clamped(int offset) const {
    return std::clamp<qsizetype>(offset, 0, wholeText().size());
  }
  // No line before the first or after the last: both offsets -1, and the empty text.
  static constexpr std::pair<qsizetype, qsizetype> kNoLine{-1, -1};
  QString line(std::pair<qsizetype, qsizetype> bounds, int* startOffset, int* endOffset) const {
    *startOffset = ToInt(bounds.first);
    *endOffset = ToInt(bounds.second);
    return text(*startOffset, *endOffset);
  }
};

// The output box: its lines are the rows it shows, its caret the view's.
class OutputViewAccessible final : public ReadOnlyTextAccessible {
 public:
  explicit OutputViewAccessible(OutputView* view) : ReadOnlyTextAccessible(view) {}

  [[nodiscard]] QAccessible::State state() const override {
    QAccessible::State state = ReadOnlyTextAccessible::state();
    state.multiLine = true;
    return state;
  }

  [[nodiscard]] int cursorPosition() const override { return ToInt(view().caretOffset()); }
  void setCursorPosition(int position) override { view().setCaretOffset(position); }
  [[nodiscard]] QRect characterRect(int offset) const override {
    return toScreen(*view().viewport(), view().characterRect(offset));
  }
  [[nodiscard]] int offsetAtPoint(const QPoint& point) const override {
    return ToInt(view().offsetAt(view().viewport()->mapFromGlobal(point)));
  }
  void scrollToSubstring(int startIndex, int /*endIndex*/) override {
    view().setCaretOffset(startIndex);
  }

 protected:
  [[nodiscard]] const QString& wholeText() const override { return view().text(); }
  [[nodiscard]] std::pair<qsizetype, qsizetype> lineAround(qsizetype offset) const override {
    const qsizetype row = view().rowAt(offset);
    return {view().rowStart(row), view().rowEnd(row)};
  }

 private:
  [[nodiscard]] OutputView& view() const { return *static_cast<OutputView*>(widget()); }
};

// A clock box: one line, the caret at its start.
class TextBoxAccessible final : public ReadOnlyTextAccessible {
 public:
  explicit TextBoxAccessible(ThreeDTextBox* box) : ReadOnlyTextAccessible(box) {}

  [[nodiscard]] int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  [[nodiscard]] QRect characterRect(int offset) const override {
    return toScreen(box(), box().characterRect(offset));
  }
  [[nodiscard]] int offsetAtPoint(const QPoint& point) const override {
    const QPoint inside = box().mapFromGlobal(point);
    for (qsizetype offset = 0; offset < box().text().size(); ++offset) {
      if (box().characterRect(offset).contains(inside)) {
        return ToInt(offset);
      }
    }
    return -1;
  }
  void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}

 protected:
  [[nodiscard]] const QString& wholeText() const override { return box().text(); }
  [[nodiscard]] std::pair<qsizetype, qsizetype> lineAround(qsizetype /*offset*/) const override {
    return {0, box().text().size()};
  }

 private:
  [[nodiscard]] const ThreeDTextBox& box() const {
    return *static_cast<const ThreeDTextBox*>(widget());
  }
};

QAccessibleInterface* TextAccessibleFactory(const QString& key, QObject* object) {
  if (key == QLatin1String(OutputView::staticMetaObject.className())) {
    if (auto* view = qobject_cast<OutputView*>(object)) {
      return new OutputViewAccessible(view);
    }
  }
  if (key == QLatin1String(ThreeDTextBox::staticMetaObject.className())) {
    if (auto* box = qobject_cast<ThreeDTextBox*>(object)) {
      return new TextBoxAccessible(box);
    }
  }
  return nullptr;
}

}  // namespace

void InstallTextAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&TextAccessibleFactory);
    return true;
  }();
  Q_UNUSED(installed)
}

void TellTextReplaced(OutputView& view, const QString& old_text, const QString& new_text) {
  if (!QAccessible::isActive() || old_text == new_text) {
    return;
  }
  if (old_text.isEmpty()) {
    QAccessibleTextInsertEvent inserted(&view, 0, new_text);
    inserted.setCursorPosition(0);
    QAccessible::updateAccessibility(&inserted);
  } else if (new_text.isEmpty()) {
    QAccessibleTextRemoveEvent removed(&view, 0, old_text);
    removed.setCursorPosition(0);
    QAccessible::updateAccessibility(&removed);
  } else {
    QAccessibleTextUpdateEvent replaced(&view, 0, old_text, new_text);
    replaced.setCursorPosition(0);
    QAccessible::updateAccessibility(&replaced);
  }
}

void TellCaretMoved(OutputView& view, qsizetype offset) {
  if (QAccessible::isActive()) {
    QAccessibleTextCursorEvent moved(&view, ToInt(offset));
    QAccessible::updateAccessibility(&moved);
  }
}

}  // namespace tallimere
