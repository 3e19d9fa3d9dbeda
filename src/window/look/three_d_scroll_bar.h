// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box's scroll bar in the classic 3D look: a grey track, raised arrow buttons with
// black arrows and a raised thumb, each sinking while it is pressed.
#pragma once

#include <QScrollBar>
#include <memory>

class QCommonStyle;

namespace tallimere {

// Lays itself out and answers the mouse through Qt's common style, whatever the application's
// style, and paints itself in the 3D palette, whatever the desktop's palette: the same width,
// arrows and thumb everywhere. The thumb shows only while there is something to scroll.
class ThreeDScrollBar final : public QScrollBar {
  Q_OBJECT

 public:
  explicit ThreeDScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
  ThreeDScrollBar(const ThreeDScrollBar&) = delete;
  ThreeDScrollBar& operator=(const ThreeDScrollBar&) = delete;
  ~ThreeDScrollBar() override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<QCommonStyle> layout_style_;
};

}  // namespace tallimere
