// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/regional_settings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tallimere {
namespace {

// The name without its codeset and modifier: "en_GB.UTF-8@euro" names en_GB.
QString WithoutCodesetAndModifier(QString name) {
  for (qsizetype pos = 0; pos < name.size(); ++pos) {
    if (name[pos] == u'.' || name[pos] == u'@') {
      name.truncate(pos);
      break;
    }
  }
  return name;
}

bool IsCLocaleName(const QString& name) {
  return name.compare(u"C", Qt::CaseInsensitive) == 0 ||
         name.compare(u"POSIX", Qt::CaseInsensitive) == 0;
}

}  // namespace

DateSettings DateSettingsFromLocale(const QLocale& locale) {
  return DateSettingsFromPatterns(locale.dateFormat(QLocale::ShortFormat).toStdString(),
                                  locale.timeFormat(QLocale::ShortFormat).toStdString());
}

std::optional<QLocale> LocaleFromName(const QString& name) {
  const QString base = WithoutCodesetAndModifier(name);
  if (IsCLocaleName(base)) {
    return QLocale::c();
  }
  // language[_script][_territory]: a script has four letters, a territory two letters or
  // three digits.
  constexpr qsizetype kScriptCodeLength = 4;
  QStringList parts = QString(base).replace(u'-', u'_').split(u'_');
  if (QLocale::codeToLanguage(parts.takeFirst()) == QLocale::AnyLanguage) {
    return std::nullopt;
  }
  if (!parts.isEmpty() && parts.front().size() == kScriptCodeLength &&
      QLocale::codeToScript(parts.takeFirst()) == QLocale::AnyScript) {
    return std::nullopt;
  }
  if (parts.size() > 1 ||
      (parts.size() == 1 && QLocale::codeToTerritory(parts.front()) == QLocale::AnyTerritory)) {
    return std::nullopt;
  }
  const QLocale locale(base);
  if (locale.language() == QLocale::C) {
    return std::nullopt;  // a language code Qt knows but does not read in a name
  }
  return locale;
}

QLocale LocaleFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const QString value = qEnvironmentVariable(variable);
    if (value.isEmpty()) {
      continue;
    }
    // A name Qt does not know in full still gives its nearest locale, C at worst.
    const QString base = WithoutCodesetAndModifier(value);
    return IsCLocaleName(base) ? QLocale::c() : QLocale(base);
  }
  return QLocale::c();
}

}  // namespace tallimere
