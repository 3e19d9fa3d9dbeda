#include "regional/regional_settings.h"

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
}

}  // namespace
}  // namespace tallimere
