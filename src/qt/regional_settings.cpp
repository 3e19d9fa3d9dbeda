// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/regional_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <memory>
#include <type_traits>
#include <utility>

#include "calendar/ascii_text.h"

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

// The conversions of strftime that PatternFromStrftime writes, each as the pattern letters that
// write the same; `unpadded` is the same after GNU's "-" flag (no padding), empty where the
// letters have no such form.
struct Conversion {
  char letter;
  std::string_view padded;
  std::string_view unpadded;
};
constexpr std::array<Conversion, 18> kConversions{{
    {'d', "dd", "d"},
    {'e', "d", "d"},
    {'m', "MM", "M"},
    {'Y', "yyyy", "yyyy"},
    {'y', "yy", ""},
    {'F', "yyyy-MM-dd", ""},
    {'D', "MM/dd/yy", ""},
    {'H', "HH", "H"},
    {'k', "H", "H"},
    {'I', "hh", "h"},
    {'l', "h", "h"},
    {'M', "mm", "m"},
    {'S', "ss", "s"},
    {'p', "AP", ""},
    {'P', "ap", ""},
    {'T', "HH:mm:ss", ""},
    {'R', "HH:mm", ""},
    {'r', "hh:mm:ss AP", ""},
}};

// A name as the C library's locales are named, language[_territory][.codeset][@modifier] in
// letters, digits and those marks, and nothing else: no path, no blank, no other text.
bool IsCLibraryLocaleName(const QString& name) {
  constexpr qsizetype kLongestName = 64;
  if (name.isEmpty() || name.size() > kLongestName || !IsAsciiLetter(name.front().toLatin1())) {
    return false;
  }
  for (const QChar c : name) {
    const char ascii = c.toLatin1();
    if (c.unicode() > 0x7f || !(IsAsciiLetter(ascii) || IsAsciiDigit(ascii) || ascii == '_' ||
                                ascii == '-' || ascii == '.' || ascii == '@')) {
      return false;
    }
  }
  return true;
}

struct LocaleFree {
  void operator()(locale_t locale) const noexcept { freelocale(locale); }
};
using CLibraryLocale = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleFree>;

// The settings of the C library's locale of that name in UTF-8, if the machine has it.
std::optional<DateSettings> CLibrarySettings(const QString& name) {
  if (!IsCLibraryLocaleName(name)) {
    return std::nullopt;
  }
  const qsizetype at = name.indexOf(u'@');
  const QString modifier = at < 0 ? QString() : name.mid(at);
  const QByteArray utf8_name =
      (WithoutCodesetAndModifier(name) + QStringLiteral(".UTF-8") + modifier).toLatin1();
  const CLibraryLocale locale(newlocale(LC_TIME_MASK, utf8_name.constData(), locale_t{}));
  if (!locale) {
    return std::nullopt;
  }
  constexpr std::string_view kClockPattern = "HH:mm:ss";
  const std::optional<std::string> date = PatternFromStrftime(nl_langinfo_l(D_FMT, locale.get()));
  const std::optional<std::string> time = PatternFromStrftime(nl_langinfo_l(T_FMT, locale.get()));
  return DateSettingsFromPatterns({.date = date.value_or(std::string{}),
                                   .time = time ? std::string_view(*time) : kClockPattern});
}

}  // namespace

DateSettings DateSettingsFromLocale(const QLocale& locale) {
  return DateSettingsFromPatterns({.date = locale.dateFormat(QLocale::ShortFormat).toStdString(),
                                   .time = locale.timeFormat(QLocale::ShortFormat).toStdString()});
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

std::optional<DateSettings> DateSettingsFromName(const QString& name) {
  if (const std::optional<QLocale> locale = LocaleFromName(name)) {
    return DateSettingsFromLocale(*locale);
  }
  return CLibrarySettings(name);
}

std::optional<std::string> PatternFromStrftime(std::string_view format) {
  std::string pattern;
  bool quoted = false;  // inside a quoted run of literal letters
  const auto end_quote = [&pattern, &quoted] {
    if (quoted) {
      pattern += '\'';
      quoted = false;
    }
  };
  for (std::size_t pos = 0; pos < format.size(); ++pos) {
    const char c = format[pos];
    if (c != '%') {
      if (IsAsciiLetter(c)) {
        if (!quoted) {
          pattern += '\'';
          quoted = true;
        }
        pattern += c;
      } else if (c == '\'') {
        pattern += "''";  // a quote, inside quoted text or outside it
      } else {
        end_quote();
        pattern += c;
      }
      continue;
    }
    end_quote();
    const bool unpadded = pos + 1 < format.size() && format[pos + 1] == '-';
    pos += unpadded ? 2 : 1;
    if (pos == format.size()) {
      return std::nullopt;
    }
    const char letter = format[pos];
    if (letter == '%') {
      pattern += '%';
      continue;
    }
    if (letter == 'Z' || letter == 'z') {
      continue;  // the time zone: not shown
    }
    const auto* conversion =
        std::find_if(kConversions.begin(), kConversions.end(),
                     [letter](const Conversion& known) { return known.letter == letter; });
    if (conversion == kConversions.end()) {
      return std::nullopt;
    }
    const std::string_view letters = unpadded ? conversion->unpadded : conversion->padded;
    if (letters.empty()) {
      return std::nullopt;
    }
    pattern += letters;
  }
  end_quote();
  return pattern;
}

std::optional<LocaleVariable> LocaleVariableFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    QString value = qEnvironmentVariable(variable);
    if (!value.isEmpty()) {
      return LocaleVariable{variable, std::move(value)};
    }
  }
  return std::nullopt;
}

}  // namespace tallimere
