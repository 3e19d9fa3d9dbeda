// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/regional_settings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <string>

namespace tallimere {
namespace {

TEST(DateSettingsFromLocaleTest, NumericShortDates) {
  struct Case {
    const char* locale;
    FieldOrder order;
    const char* pattern;
    const char* separator;
  };
  constexpr Case kCases[] = {
      {"en_GB", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
      {"en_US", FieldOrder::kMonthDayYear, "M/d/yyyy", "/"},  // "yy" shown with four digits
      {"de_DE", FieldOrder::kDayMonthYear, "dd.MM.yyyy", "."},
      {"nl_NL", FieldOrder::kDayMonthYear, "dd-MM-yyyy", "-"},
      {"sv_SE", FieldOrder::kYearMonthDay, "yyyy-MM-dd", "-"},
      {"ja_JP", FieldOrder::kYearMonthDay, "yyyy/MM/dd", "/"},
      // Locales without a numeric short date read and show day/month/year.
      {"C", FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.locale);
    const DateSettings settings = DateSettingsFromLocale(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(settings.order, c.order);
    EXPECT_EQ(settings.short_date_pattern, c.pattern);
    EXPECT_EQ(settings.separator, c.separator);
    EXPECT_NE(settings.time_pattern.find('s'), std::string::npos);  // the clock shows seconds
  }
}

// Locales whose short date has literal text: a quoted word after the fields (bg_BG), a full
// stop after them (hu_HU), a separator of its own between the second and third field (kkj_CM).
// The literal is kept in the display and may be typed or left out.
TEST(DateSettingsFromLocaleTest, LiteralsOfTheShortDate) {
  struct Case {
    const char* locale;
    const char* pattern;
    const char* separator;
    const char* second_separator;
    const char* suffix;
  };
  constexpr Case kCases[] = {
      {"bg_BG", "d.MM.yyyy 'г'.", ".", "", "г."},
      {"hu_HU", "yyyy. MM. dd.", ".", "", "."},
      {"kkj_CM", "dd/MM yyyy", "/", " ", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.locale);
    const DateSettings settings = DateSettingsFromLocale(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(settings.short_date_pattern, c.pattern);
    EXPECT_EQ(settings.separator, c.separator);
    EXPECT_EQ(settings.second_separator, c.second_separator);
    EXPECT_EQ(settings.prefix, "");
    EXPECT_EQ(settings.suffix, c.suffix);
  }
}

// Every spelling the environment uses names its locale; a language, script or territory that
// Qt does not know names none.
TEST(LocaleFromNameTest, SpellingsOfTheEnvironment) {
  struct Case {
    const char* name;
    const char* locale;  // nullptr: refused
  };
  constexpr Case kCases[] = {
      {"en_GB", "en_GB"},
      {"en_GB.UTF-8", "en_GB"},
      {"en_GB.UTF-8@euro", "en_GB"},
      {"de_DE@euro", "de_DE"},
      {"en-GB", "en_GB"},
      {"EN_gb", "en_GB"},
      {"sr_Latn_RS", "sr_RS"},
      {"sr-Latn-RS", "sr_RS"},
      {"es_419", "es_419"},
      {"en", "en_US"},  // a language alone: its most common territory
      {"C", "C"},
      {"c", "C"},
      {"POSIX", "C"},
      {"posix", "C"},
      {"C.UTF-8", "C"},
      {"C.utf8", "C"},
      {"en_XX", nullptr},  // no such territory
      {"xx", nullptr},     // no such language
      {"xx_GB", nullptr},
      {"sr_Xxxx_RS", nullptr},  // no such script
      {"en_GB_GB", nullptr},
      {"en_GB_Latn", nullptr},  // the script comes before the territory
      {"", nullptr},
      {".UTF-8", nullptr},
      {"_GB", nullptr},
      {"en_", nullptr},
      {"%s", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<QLocale> locale = LocaleFromName(QString::fromLatin1(c.name));
    ASSERT_EQ(locale.has_value(), c.locale != nullptr);
    if (locale) {
      EXPECT_EQ(locale->name(), QString::fromLatin1(c.locale));
    }
  }
  // The script part is not only checked but used.
  EXPECT_EQ(LocaleFromName(QStringLiteral("sr_Latn_RS"))->script(), QLocale::LatinScript);
  EXPECT_EQ(LocaleFromName(QStringLiteral("sr_Cyrl_RS"))->script(), QLocale::CyrillicScript);
}

// Sets an environment variable for the length of a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (qEnvironmentVariableIsSet(name)) {
      old_ = qgetenv(name);
    }
    if (value == nullptr) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (old_) {
      qputenv(name_, *old_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<QByteArray> old_;
};

TEST(LocaleFromEnvironmentTest, PrecedenceOfTheVariables) {
  {
    const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    const ScopedEnv time("LC_TIME", "en_US.UTF-8");
    const ScopedEnv lang("LANG", "en_GB.UTF-8");
    EXPECT_EQ(LocaleFromEnvironment().name(), QStringLiteral("de_DE"));
  }
  {
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv time("LC_TIME", "en_US.UTF-8");
    const ScopedEnv lang("LANG", "en_GB.UTF-8");
    EXPECT_EQ(LocaleFromEnvironment().name(), QStringLiteral("en_US"));
  }
  {
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv time("LC_TIME", nullptr);
    const ScopedEnv lang("LANG", "C.UTF-8");
    EXPECT_EQ(LocaleFromEnvironment().language(), QLocale::C);
  }
  {
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv time("LC_TIME", nullptr);
    const ScopedEnv lang("LANG", nullptr);
    EXPECT_EQ(LocaleFromEnvironment().language(), QLocale::C);
  }
  {
    const ScopedEnv all("LC_ALL", "posix");
    EXPECT_EQ(LocaleFromEnvironment().language(), QLocale::C);
  }
  {
    const ScopedEnv all("LC_ALL", "hu_HU.UTF-8@nothing");
    EXPECT_EQ(LocaleFromEnvironment().name(), QStringLiteral("hu_HU"));
  }
}

}  // namespace
}  // namespace tallimere
