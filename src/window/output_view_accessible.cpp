// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/output_view_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QObject>
#include <QRect>
#include <QString>
#include <algorithm>
#include <climits>

#include "window/output_view.h"

namespace tallimere {
namespace {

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

}  // namespace

QAccessibleInterface* OutputViewAccessibleFactory(const QString& key, QObject* object) {
  auto* view = qobject_cast<OutputView*>(object);
  if (view != nullptr && key == QLatin1String(OutputView::staticMetaObject.className())) {
    return new OutputViewAccessible(view);
  }
  return nullptr;
}

}  // namespace tallimere
