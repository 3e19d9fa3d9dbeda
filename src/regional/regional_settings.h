// The machine's regional settings, read from Qt's locale into the DateSettings the features
// use. Both front ends take them from here.
#pragma once

#include <QLocale>

#include "calendar/date_services.h"

namespace tallimere {

// The field order, separator and display pattern of the locale's numeric short date, and its
// clock time with seconds. A locale without a numeric short date (C, POSIX) reads and shows
// dates as day/month/year, dd/MM/yyyy. A two-digit year in the display pattern is shown with
// four digits, since a date of another century would otherwise be ambiguous.
DateSettings DateSettingsFromLocale(const QLocale& locale);

// The locale named by the environment for dates: LC_ALL, else LC_TIME, else LANG; the C
// locale when none is set.
QLocale LocaleFromEnvironment();

}  // namespace tallimere
