// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/look/drawn_face.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <array>

namespace tallimere {
namespace {

struct StandIn {
  const char* family;
  const char* stand_in;
};

constexpr std::array<StandIn, 2> kStandIns{{
    {"Arial", "Liberation Sans"},
    {"Courier New", "Liberation Mono"},
}};

// Whether Qt's font table holds the family by that very name (fontconfig's substitutions aside,
// which a font's own names are not).
bool Installed(const QString& family) {
  return !QFontDatabase::writingSystems(family).isEmpty();
}

}  // namespace

QFont DrawnFace(const QFont& font) {
  const QStringList families = font.families();
  if (families.size() != 1) {
    return font;
  }
  for (const StandIn& row : kStandIns) {
    if (families.front() == QLatin1String(row.family)) {
      const QString stand_in = QString::fromLatin1(row.stand_in);
      if (Installed(families.front()) || !Installed(stand_in)) {
        return font;
      }
      QFont drawn = font;
      drawn.setFamilies({stand_in});
      return drawn;
    }
  }
  return font;
}

}  // namespace tallimere
