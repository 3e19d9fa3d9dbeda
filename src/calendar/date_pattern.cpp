// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar/date_pattern.h"

namespace tallimere {

std::string ShownText(std::string_view stretch) {
  std::string text;
  text.reserve(stretch.size());
  for (const PatternPiece& piece : PatternPieces(stretch)) {
    text += piece.text;
  }
  return text;
}

}  // namespace tallimere
