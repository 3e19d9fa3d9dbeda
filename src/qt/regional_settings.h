// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The machine's regional settings, read from Qt's locale into the DateSettings the features
// use. Both front ends take them from here.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "calendar/date_services.h"

namespace tallimere {

// The field order, separator and display pattern of the locale's numeric short date, and its
// clock time with seconds. A locale without a numeric short date (C, POSIX) reads and shows
// dates as day/month/year, dd/MM/yyyy. A two-digit year in the display pattern is shown with
// four digits, since a date of another century would otherwise be ambiguous.
DateSettings DateSettingsFromLocale(const QLocale& locale);

// The locale a name stands for, spelt as the environment spells it: a language code, then a
// script and a territory code after '_' or '-' ("en_GB", "sr-Latn-RS"), with any codeset and
// modifier ignored ("en_GB.UTF-8@euro"); C and POSIX in any letter case. Nothing when Qt does
// not know the language, the script or the territory ("xx", "en_XX").
std::optional<QLocale> LocaleFromName(const QString& name);

// The locale named by the environment for dates: LC_ALL, else LC_TIME, else LANG; the C
// locale when none is set. A name Qt does not know in full gives its nearest locale.
QLocale LocaleFromEnvironment();

}  // namespace tallimere
