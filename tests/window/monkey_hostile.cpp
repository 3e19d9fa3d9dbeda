// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey_hostile.h"

#include <QChar>
#include <initializer_list>

namespace tallimere::testing::monkey {
namespace {

QString Repeated(const QString& piece, qsizetype length) {
  QString text;
  text.reserve(length + piece.size());
  while (text.size() < length) {
    text += piece;
  }
  text.truncate(length);
  return text;
}
QString Chars(std::initializer_list<char16_t> units) {
  QString text;
  for (const char16_t unit : units) {
    text += QChar(unit);
  }
  return text;
}

}  // namespace

const std::vector<Hostile>& HostileTexts() {
  static const std::vector<Hostile> rows{
      {"100 KB of words",
       [] { return Repeated(QStringLiteral("lorem ipsum "), qsizetype{100} * 1024); }, End::kNoDate,
       End::kNotNumeric, End::kNoSlash},
      {"100 KB of dates",
       [] { return Repeated(QStringLiteral("25/12/1998 "), qsizetype{100} * 1024); }, End::kNoDate,
       End::kNotNumeric, End::kBadMonth},
      {"a date and 40000 blanks",
       [] { return QStringLiteral("25/12/1998") + QString(40000, u' '); }, End::kRead,
       End::kNotNumeric, End::kBadMonth, DateRead(kToday)},
      {"invalid UTF-8",
       [] {
         return QString::fromUtf8(
             "\xff\xfe\xc0\xaf\xed\xa0\x80"
             "1998");
       },
       End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"lone surrogates", [] { return Chars({0xD800}) + QStringLiteral("1998") + Chars({0xDC00}); },
       End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"control characters",
       [] {
         return QString::fromLatin1(
             "\x01\x02\x1b[2J\x07"
             "1998\x7f");
       },
       End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"a date and a line feed", [] { return QStringLiteral("25/12/1998\n"); }, End::kNoDate,
       End::kNotNumeric, End::kBadMonth},
      {"a year and CR LF", [] { return QStringLiteral("1998\r\n"); }, End::kNoDate,
       End::kNotNumeric, End::kNoSlash},
      {"a tab and a year", [] { return QStringLiteral("\t1998"); }, End::kNoDate, End::kNotNumeric,
       End::kNoSlash},
      {"a year and NUL", [] { return QStringLiteral("1998") + QChar(u'\0'); }, End::kNoDate,
       End::kNotNumeric, End::kNoSlash},
      {"a date and NUL", [] { return QStringLiteral("25/12/1998") + QChar(u'\0'); }, End::kNoDate,
       End::kNotNumeric, End::kBadMonth},
      {"NUL in the month",
       [] { return QStringLiteral("6") + QChar(u'\0') + QStringLiteral("/1998"); }, End::kNoDate,
       End::kNotNumeric, End::kMonthNotNumeric},
      {"NUL alone", [] { return QString(QChar(u'\0')); }, End::kNoDate, End::kNotNumeric,
       End::kNoSlash},
      {"blanks only", [] { return QString(10, u' '); }, End::kNoDate, End::kNotNumeric,
       End::kNoSlash},
      {"one blank", [] { return QStringLiteral(" "); }, End::kNoDate, End::kNotNumeric,
       End::kNoSlash},
      {"1e400", [] { return QStringLiteral("1e400"); }, End::kNoDate, End::kTooLarge,
       End::kNoSlash},
      {"-1e400", [] { return QStringLiteral("-1e400"); }, End::kNoDate, End::kTooSmall,
       End::kNoSlash},
      {"1e-400", [] { return QStringLiteral("1e-400"); }, End::kNoDate, End::kNotInteger,
       End::kNoSlash},
      {"1e400/1e400", [] { return QStringLiteral("1e400/1e400"); }, End::kNoDate, End::kNotNumeric,
       End::kBadMonth},
      {"NaN", [] { return QStringLiteral("NaN"); }, End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"nan/1998", [] { return QStringLiteral("nan/1998"); }, End::kNoDate, End::kNotNumeric,
       End::kMonthNotNumeric},
      {"6/NaN", [] { return QStringLiteral("6/NaN"); }, End::kNoDate, End::kNotNumeric,
       End::kNotNumeric},
      {"Infinity", [] { return QStringLiteral("Infinity"); }, End::kNoDate, End::kNotNumeric,
       End::kNoSlash},
      {"-inf", [] { return QStringLiteral("-inf"); }, End::kNoDate, End::kNotNumeric,
       End::kNoSlash},
      {"0x7D0", [] { return QStringLiteral("0x7D0"); }, End::kNoDate, End::kNotNumeric,
       End::kNoSlash},
      {"0x6/0x7D0", [] { return QStringLiteral("0x6/0x7D0"); }, End::kNoDate, End::kNotNumeric,
       End::kMonthNotNumeric},
      {"Arabic-Indic year",
       [] {
         return Chars({0x0661, 0x0669, 0x0669, 0x0668});
       },
       End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"Arabic-Indic date",
       [] {
         return Chars({0x0662, 0x0665}) + u'/' + Chars({0x0661, 0x0662}) + u'/' +
                Chars({0x0661, 0x0669, 0x0669, 0x0668});
       },
       End::kNoDate, End::kNotNumeric, End::kMonthNotNumeric},
      {"fullwidth year",
       [] {
         return Chars({0xFF11, 0xFF19, 0xFF19, 0xFF18});
       },
       End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"Devanagari m/yyyy",
       [] {
         return Chars({0x096C}) + u'/' + Chars({0x0967, 0x096F, 0x096F, 0x096E});
       },
       End::kNoDate, End::kNotNumeric, End::kMonthNotNumeric},
      {"5000 nines", [] { return QString(5000, u'9'); }, End::kNoDate, End::kTooLarge,
       End::kNoSlash},
      {"6/ and 5000 nines", [] { return QStringLiteral("6/") + QString(5000, u'9'); }, End::kNoDate,
       End::kNotNumeric, End::kTooLarge},
      {"5000 nines/1998", [] { return QString(5000, u'9') + QStringLiteral("/1998"); },
       End::kNoDate, End::kNotNumeric, End::kBadMonth},
      {"5000 zeros and 1998", [] { return QString(5000, u'0') + QStringLiteral("1998"); },
       End::kNoDate, End::kRead, End::kNoSlash, YearRead(1998)},
      {"zero-padded m/yyyy",
       [] { return QString(3000, u'0') + QStringLiteral("6/") + QString(3000, u'0') + "1998"; },
       End::kNoDate, End::kNotNumeric, End::kRead, MonthYearRead(chr::year{1998} / chr::June)},
      {"1998 and 5000 zeros after the point",
       [] { return QStringLiteral("1998.") + QString(5000, u'0'); }, End::kNoDate, End::kRead,
       End::kNoSlash, YearRead(1998)},
      {"9999.0000000001", [] { return QStringLiteral("9999.0000000001"); }, End::kNoDate,
       End::kNotInteger, End::kNoSlash},
      {"the largest double", [] { return QStringLiteral("1.7976931348623157e308"); }, End::kNoDate,
       End::kTooLarge, End::kNoSlash},
      {"twenty nines, negative", [] { return QStringLiteral("-99999999999999999999"); },
       End::kNoDate, End::kTooSmall, End::kNoSlash},
      {"right-to-left mark and a date", [] { return Chars({0x200F}) + "25/12/1998"; }, End::kNoDate,
       End::kNotNumeric, End::kMonthNotNumeric},
      {"a year and a left-to-right mark", [] { return QStringLiteral("1998") + Chars({0x200E}); },
       End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"right-to-left override",
       [] { return Chars({0x202E}) + QStringLiteral("8991") + Chars({0x202C}); }, End::kNoDate,
       End::kNotNumeric, End::kNoSlash},
      {"emoji around a date", [] { return QString::fromUtf8("\U0001F4C5 25/12/1998 \U0001F384"); },
       End::kNoDate, End::kNotNumeric, End::kMonthNotNumeric},
      {"emoji as the month", [] { return QString::fromUtf8("\U0001F382/1998"); }, End::kNoDate,
       End::kNotNumeric, End::kMonthNotNumeric},
      {"a family emoji",
       [] {
         return QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466");
       },
       End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"format directives", [] { return QStringLiteral("%s%s%n%x/%d"); }, End::kNoDate,
       End::kNotNumeric, End::kMonthNotNumeric},
      {"markup", [] { return QStringLiteral("<b>1998</b>"); }, End::kNoDate, End::kNotNumeric,
       End::kMonthNotNumeric},
      {"a combining accent", [] { return QStringLiteral("1998") + Chars({0x0301}); }, End::kNoDate,
       End::kNotNumeric, End::kNoSlash},
      {"no-break spaces", [] { return Chars({0x00A0}) + QStringLiteral("1998") + Chars({0x00A0}); },
       End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"a doubled sign", [] { return QStringLiteral("+-1998"); }, End::kNoDate, End::kNotNumeric,
       End::kNoSlash},
      {"SQL", [] { return QStringLiteral("1998'; DROP TABLE dates; --"); }, End::kNoDate,
       End::kNotNumeric, End::kNoSlash},
      {"a path", [] { return QStringLiteral("../../etc/passwd"); }, End::kNoDate, End::kNotNumeric,
       End::kMonthNotNumeric},
      {"an accented month name", [] { return QString::fromUtf8("D\u00E9cembre 25, 1998"); },
       End::kNoDate, End::kNotNumeric, End::kNoSlash},
      {"a date and a time", [] { return QStringLiteral("25/12/1998 12:00"); }, End::kNoDate,
       End::kNotNumeric, End::kBadMonth},
      {"signed m/yyyy", [] { return QStringLiteral("+6/+1998"); }, End::kNoDate, End::kNotNumeric,
       End::kRead, MonthYearRead(chr::year{1998} / chr::June)},
  };
  return rows;
}

}  // namespace tallimere::testing::monkey
