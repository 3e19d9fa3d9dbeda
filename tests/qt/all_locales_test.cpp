// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every locale Qt knows reads back the short dates it shows, and the two-digit short dates of
// its own pattern.
#include <gtest/gtest.h>

#include <QDate>
#include <QLocale>
#include <algorithm>
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_services.h"
#include "calendar/runtime_error.h"
#include "qt/qt_text.h"
#include "qt/regional_settings.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::Date;

QDate ToQDate(DateValue date) {
  const chr::year_month_day ymd{date};
  return QDate(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
               static_cast<int>(static_cast<unsigned>(ymd.day())));
}

// The date read from the text, or nothing when it is refused.
std::optional<DateValue> Read(const std::string& text, const DateSettings& settings) {
  try {
    return ReadDate(text, settings);
  } catch (const RuntimeError&) {
    return std::nullopt;
  }
}

// The locales whose own short date pattern is not a numeric one (C: "d MMM yyyy"). They read
// and show dd/MM/yyyy instead, so what they show still reads back.
constexpr std::array<std::string_view, 1> kOwnPatternNotNumeric{"C"};

// For each locale and a spread of dates over 1753-9999 (the first and last days, 29 February,
// days and months of one and two digits):
//  - the shown short date is what Qt itself makes of the display pattern (with the C locale's
//    ASCII digits), a check of the display that does not go through our own pattern code;
//  - ReadDate reads the shown short date back to the same date;
//  - where the date lies in the two-digit window, the locale's own pattern with its own year
//    width (often two digits), as Qt writes it, reads back too, except in the locales above.
TEST(AllLocalesTest, EveryLocaleReadsBackItsShortDates) {
  const DateValue kDates[] = {
      Date(1753, 1, 1),   Date(1753, 12, 31), Date(1800, 2, 28),  Date(1904, 2, 29),
      Date(1930, 1, 1),   Date(1960, 5, 12),  Date(1999, 9, 9),   Date(2000, 2, 29),
      Date(2000, 10, 1),  Date(2024, 3, 5),   Date(2029, 12, 31), Date(2051, 7, 22),
      Date(5432, 11, 10), Date(9996, 2, 29),  Date(9999, 12, 31),
  };
  const DateValue kWindowStart = Date(kPresentYearWindow.first, 1, 1);
  const DateValue kWindowEnd = Date(kPresentYearWindow.first + 99, 12, 31);
  const QLocale ascii = QLocale::c();

  const QList<QLocale> locales =
      QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  ASSERT_GT(locales.size(), 500);  // Qt knows several hundred
  for (const QLocale& locale : locales) {
    const QString own_pattern = locale.dateFormat(QLocale::ShortFormat);
    const std::string name =
        QStringLiteral("%1 %2 \"%3\"")
            .arg(locale.name(), QLocale::scriptToCode(locale.script()), own_pattern)
            .toStdString();
    SCOPED_TRACE(name);
    const bool own_is_read = std::find(kOwnPatternNotNumeric.begin(), kOwnPatternNotNumeric.end(),
                                       locale.name().toStdString()) == kOwnPatternNotNumeric.end();
    const DateSettings settings = DateSettingsFromLocale(locale);
    bool own_read_everywhere = true;
    for (const DateValue date : kDates) {
      const std::string shown = ShortDateText(date, settings);
      SCOPED_TRACE(shown);
      const bool displayed =
          shown ==
          ascii.toString(ToQDate(date), ToQString(settings.short_date_pattern)).toStdString();
      const bool read_back = Read(shown, settings) == date;
      bool own_read_back = true;
      std::string own;
      if (date >= kWindowStart && date <= kWindowEnd) {
        own = ascii.toString(ToQDate(date), own_pattern).toStdString();
        own_read_back = Read(own, settings) == date;
        own_read_everywhere = own_read_everywhere && own_read_back;
      }
      if (!displayed || !read_back || (own_is_read && !own_read_back)) {
        ADD_FAILURE() << (displayed ? "" : "shown unlike Qt; ")
                      << (read_back ? "" : "not read back; ")
                      << (own_read_back ? "" : "own form \"" + own + "\" not read back");
        break;  // one failure per locale is enough to name it
      }
    }
    if (!own_is_read) {
      EXPECT_FALSE(own_read_everywhere) << "reads its own pattern: take it off the list";
    }
  }
}

}  // namespace
}  // namespace tallimere
