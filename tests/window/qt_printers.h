// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// How a test's failure shows Qt's texts: as the text in quotes, not as the bytes of UTF-16.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>

// In the namespace of the types, where GoogleTest's printer looks for them.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* out) {
  *out << '{';
  for (qsizetype i = 0; i < texts.size(); ++i) {
    *out << (i > 0 ? ", " : "") << '"' << texts[i].toStdString() << '"';
  }
  *out << '}';
}
