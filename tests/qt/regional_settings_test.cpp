// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/regional_settings.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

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

// The variable that names the locale, its name, and the settings that name stands for; the C
// locale's when no variable names one.
struct EnvironmentLocale {
  std::string variable;
  std::string name;
  std::optional<DateSettings> settings;
};

EnvironmentLocale LocaleOfEnvironment() {
  const std::optional<LocaleVariable> named = LocaleVariableFromEnvironment();
  if (!named) {
    return {"", "", DateSettingsFromLocale(QLocale::c())};
  }
  return {named->variable, named->name.toStdString(), DateSettingsFromName(named->name)};
}

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

DateSettings SettingsOf(const char* locale) {
  return DateSettingsFromLocale(QLocale(QString::fromLatin1(locale)));
}

TEST(LocaleVariableFromEnvironmentTest, PrecedenceOfTheVariables) {
  {
    const ScopedEnv all("LC_ALL", "de_DE.UTF-8");
    const ScopedEnv time("LC_TIME", "en_US.UTF-8");
    const ScopedEnv lang("LANG", "en_GB.UTF-8");
    const EnvironmentLocale found = LocaleOfEnvironment();
    EXPECT_EQ(found.variable, "LC_ALL");
    EXPECT_EQ(found.name, "de_DE.UTF-8");
    EXPECT_EQ(found.settings, SettingsOf("de_DE"));
  }
  {
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv time("LC_TIME", "en_US.UTF-8");
    const ScopedEnv lang("LANG", "en_GB.UTF-8");
    const EnvironmentLocale found = LocaleOfEnvironment();
    EXPECT_EQ(found.variable, "LC_TIME");
    EXPECT_EQ(found.settings, SettingsOf("en_US"));
  }
  {
    const ScopedEnv all("LC_ALL", "");  // set but empty: the next one counts
    const ScopedEnv time("LC_TIME", nullptr);
    const ScopedEnv lang("LANG", "C.UTF-8");
    const EnvironmentLocale found = LocaleOfEnvironment();
    EXPECT_EQ(found.variable, "LANG");
    EXPECT_EQ(found.settings, DateSettingsFromLocale(QLocale::c()));
  }
  {
    const ScopedEnv all("LC_ALL", nullptr);
    const ScopedEnv time("LC_TIME", nullptr);
    const ScopedEnv lang("LANG", nullptr);
    const EnvironmentLocale found = LocaleOfEnvironment();
    EXPECT_EQ(found.variable, "");
    EXPECT_EQ(found.settings, DateSettingsFromLocale(QLocale::c()));
  }
  {
    const ScopedEnv all("LC_ALL", "posix");
    EXPECT_EQ(LocaleOfEnvironment().settings, DateSettingsFromLocale(QLocale::c()));
  }
  {
    const ScopedEnv all("LC_ALL", "hu_HU.UTF-8@nothing");
    EXPECT_EQ(LocaleOfEnvironment().settings, SettingsOf("hu_HU"));
  }
  {
    // A name neither Qt nor the C library knows stands for nothing here as in --locale.
    const ScopedEnv all("LC_ALL", "en_XX.UTF-8");
    EXPECT_EQ(LocaleOfEnvironment().settings, std::nullopt);
  }
}

// The C library's patterns in the letters of DateSettings, checked against what each writes
// for one date and time: strftime for the C library's, ShortDateText and TimeText for ours.
TEST(PatternFromStrftimeTest, WritesWhatStrftimeWrites) {
  constexpr const char* kFormats[] = {
      "%d/%m/%Y",
      "%m/%d/%Y",
      "%d.%m.%Y",
      "%Y-%m-%d",
      "%d/%m/%y",
      "%-d/%-m/%y",
      "%F",
      "%D",
      "%e/%m/%Y",
      "%Y年%m月%d日",
      "%Y년 %m월 %d일",
      "%Y.%m.%d.",
      "%d de %m de %Y",
      "%H:%M:%S",
      "%T",
      "%I:%M:%S %p",
      "%r",
      "%R",
      "%H點%M分%S秒",
      "%-I:%M %p",
      "%l:%M %P",
      "%k:%M",
      "it's %d/%m/%Y",
      "100%% %d/%m/%Y",
  };
  // 5 February 2027, 07:08:09, and 17:08:09 for the twelve-hour clock's PM.
  std::tm morning{};
  morning.tm_year = 2027 - 1900;
  morning.tm_mon = 1;
  morning.tm_mday = 5;
  morning.tm_hour = 7;
  morning.tm_min = 8;
  morning.tm_sec = 9;
  std::tm evening = morning;
  evening.tm_hour = 17;
  const DateValue date{std::chrono::year{2027} / 2 / 5};
  for (const char* format : kFormats) {
    SCOPED_TRACE(format);
    const std::optional<std::string> pattern = PatternFromStrftime(format);
    ASSERT_TRUE(pattern.has_value());
    for (const std::tm& when : {morning, evening}) {
      std::array<char, 128> written{};
// The formats are the table's own constants, each one the C library's own conversions.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
      const std::size_t size = std::strftime(written.data(), written.size(), format, &when);
#pragma GCC diagnostic pop
      // Blanks at the ends do not count: %e pads the day with one, the display trims them.
      const std::string expected = Trimmed(std::string(written.data(), size));
      DateSettings settings;
      settings.short_date_pattern = *pattern;
      settings.time_pattern = *pattern;
      const auto shown = ShortDateText(date, settings);
      const auto time = TimeText(std::chrono::sys_days{date} + std::chrono::hours{when.tm_hour} +
                                     std::chrono::minutes{8} + std::chrono::seconds{9},
                                 settings);
      // A pattern is either a date's or a time's: the letters of the other are not there.
      const bool is_date = std::string_view(format).find_first_of("dmYyFDe") != std::string::npos;
      EXPECT_EQ(Trimmed(is_date ? shown : time), expected) << *pattern;
    }
  }
}

TEST(PatternFromStrftimeTest, TheTimeZoneIsLeftOut) {
  EXPECT_EQ(PatternFromStrftime("%I:%M:%S %p %Z"), "hh:mm:ss AP ");
}

TEST(PatternFromStrftimeTest, ConversionsTheLettersDoNotWrite) {
  for (const char* format :
       {"%A %d %b %Y", "%B", "%OC%Oy年%B%Od日", "%Ex", "%Ey", "%j", "%C%y", "%-y", "%", "%d/%"}) {
    SCOPED_TRACE(format);
    EXPECT_EQ(PatternFromStrftime(format), std::nullopt);
  }
}

}  // namespace
}  // namespace tallimere
