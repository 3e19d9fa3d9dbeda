#include "regional/regional_settings.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tallimere {

DateSettings DateSettingsFromLocale(const QLocale& locale) {
  return DateSettingsFromPatterns(locale.dateFormat(QLocale::ShortFormat).toStdString(),
                                  locale.timeFormat(QLocale::ShortFormat).toStdString());
}

QLocale LocaleFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    QByteArray value = qgetenv(variable);
    if (value.isEmpty()) {
      continue;
    }
    // "en_GB.UTF-8@euro" names the locale en_GB.
    const qsizetype cut = value.indexOf('.') >= 0 ? value.indexOf('.') : value.indexOf('@');
    if (cut >= 0) {
      value.truncate(cut);
    }
    if (value == "C" || value == "POSIX") {
      return QLocale::c();
    }
    return QLocale(QString::fromLatin1(value));
  }
  return QLocale::c();
}

}  // namespace tallimere
