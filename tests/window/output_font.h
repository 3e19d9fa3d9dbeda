// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box's face for views and layouts a test makes on its own: Courier New, bold.
#pragma once

#include <QFont>

#include "shell/shell.h"

namespace tallimere::testing {

inline QFont OutputFont(double points = kNormalPointSize) {
  QFont face(QStringLiteral("Courier New"));
  face.setStyleHint(QFont::TypeWriter);
  face.setBold(true);
  face.setPointSizeF(points);
  return face;
}

}  // namespace tallimere::testing
