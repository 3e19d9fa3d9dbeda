// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The machine's regional settings, read from Qt's locale into the DateSettings the features
// use. Both front ends take them from here.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/date_services.h"

namespace tallimere {

// The field order, separator and display pattern of the locale's numeric short date, and its
// clock time with seconds. A locale without a numeric short date (C, POSIX) reads and shows
// dates as day/month/year, dd/MM/yyyy. A two-digit year in the display pattern is shown with
// four digits, since a date of another century would otherwise be ambiguous.
DateSettings DateSettingsFromLocale(const QLocale& locale);

// The locale a name stands for in Qt's locale data, spelt as the environment spells it: a
// language code, then a script and a territory code after '_' or '-' ("en_GB", "sr-Latn-RS"),
// with any codeset and modifier ignored ("en_GB.UTF-8@euro"); C and POSIX in any letter case.
// Nothing when Qt does not know the language, the script or the territory ("xx", "en_XX").
std::optional<QLocale> LocaleFromName(const QString& name);

// The regional settings a locale name stands for, by one rule wherever the name comes from (an
// option or the environment):
//  - a name Qt knows (LocaleFromName) gives the settings of Qt's locale;
//  - otherwise a name of a locale the C library has on this machine (`locale -a`: ht_HT,
//    cmn_TW with locales-all installed) gives the settings of its short date and time, D_FMT
//    and T_FMT (`date +%x`, `date +%X`), read in UTF-8; a short date that is not a numeric day,
//    month and year reads and shows dates as day/month/year, dd/MM/yyyy, as C does;
//  - any other name stands for nothing.
// The name's codeset is ignored in both, and its modifier in Qt's ("sr_RS@latin" is sr_RS).
std::optional<DateSettings> DateSettingsFromName(const QString& name);

// A pattern of the C library's strftime (D_FMT, T_FMT) in DateSettings' pattern letters:
// %d dd, %e and %-d d, %m MM, %-m M, %Y yyyy, %y yy, %F, %D, %H HH, %-H and %k H, %I hh,
// %-I and %l h, %M mm, %S ss, %p AP, %T, %R and %r; %Z, the time zone, is left out and %% is
// a per cent sign. Literal letters are quoted. Nothing for any other conversion (a month name,
// alternative digits or eras), which those letters do not write.
std::optional<std::string> PatternFromStrftime(std::string_view format);

// The variable of the environment that names the locale for dates, with its value: the first
// of LC_ALL, LC_TIME and LANG that is set and not empty. Nothing when none is: the C locale.
struct LocaleVariable {
  const char* variable;
  QString name;
};
std::optional<LocaleVariable> LocaleVariableFromEnvironment();

}  // namespace tallimere
