// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey_answers.h"

#include <QChar>
#include <QLatin1Char>
#include <QString>
#include <array>
#include <chrono>
#include <iterator>
#include <string>
#include <string_view>

#include "features/yearfacts/calendar_facts.h"
#include "monkey_hostile.h"
#include "shell/shell.h"

namespace tallimere::testing::monkey {
namespace {

QString Number(int value, int width = 0) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}
QString Latin(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

int LastDay(int year, int month) {
  const chr::year_month_day_last last{
      chr::year{year}, chr::month_day_last{chr::month{static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

// A date that exists, written in one of the forms a UK machine reads.
Reply ValidDate(Ask ask, Random& rng) {
  static const std::array<chr::year_month_day, 9> kSpecial{
      kToday,           Ymd(1998, 12, 26), Ymd(2000, 2, 29),
      Ymd(1753, 1, 1),  Ymd(9999, 12, 31), Ymd(1998, 11, 13),
      Ymd(1900, 2, 28), Ymd(2400, 2, 29),  Ymd(1998, 12, 24)};
  chr::year_month_day date{};
  if (Chance(rng, 0.1)) {
    date = kSpecial[Pick(rng, kSpecial.size())];
  } else {
    const int year =
        Chance(rng, 0.5) ? Between(rng, MinYear, 2030) : Between(rng, MinYear, MaxYear);
    const int month = Between(rng, 1, 12);
    date = Ymd(year, month, Between(rng, 1, LastDay(year, month)));
  }
  const int y = static_cast<int>(date.year());
  const int m = static_cast<int>(static_cast<unsigned>(date.month()));
  const int d = static_cast<int>(static_cast<unsigned>(date.day()));
  QString text;
  switch (Between(rng, 0, 7)) {
    case 0:
      text = QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(y);
      break;
    case 1:
      text = QStringLiteral("%1/%2/%3").arg(Number(d, 2), Number(m, 2), Number(y));
      break;
    case 2:
      text = QStringLiteral("%1-%2-%3").arg(d).arg(m).arg(y);
      break;
    case 3:
      text = QStringLiteral("%1.%2.%3").arg(d).arg(m).arg(y);
      break;
    case 4:
      text = QStringLiteral("  %1 / %2 /  %3 ").arg(d).arg(m).arg(y);
      break;
    case 5:
      text = QStringLiteral("%1-%2-%3").arg(Number(y), Number(m, 2), Number(d, 2));
      break;
    case 6: {
      QString name = Latin(kMonthNames[static_cast<std::size_t>(m - 1)]);
      if (Chance(rng, 0.5)) {
        name.truncate(3);
      }
      if (Chance(rng, 0.3)) {
        name = Chance(rng, 0.5) ? name.toUpper() : name.toLower();
      }
      text = QStringLiteral("%1 %2,%3%4")
                 .arg(name)
                 .arg(d)
                 .arg(Chance(rng, 0.5) ? QStringLiteral(" ") : QStringLiteral("  "))
                 .arg(y);
      break;
    }
    default: {
      // Two digits stand for 1930 to 2029, and in a date of birth for the hundred years up to
      // this one.
      const int last_year_of_two_digits =
          ask == Ask::kBirthDate ? static_cast<int>(kToday.year()) : 2029;
      text = y > last_year_of_two_digits - 100 && y <= last_year_of_two_digits
                 ? QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(Number(y % 100, 2))
                 : QStringLiteral("%1/%2/%3").arg(d).arg(m).arg(y);
      break;
    }
  }
  return GivenReply(text, DateRead(date), "valid date");
}

struct Refusal {
  const char* text;
  End end;
};

Reply FromRefusals(Random& rng, const Refusal* first, std::size_t count, const char* kind) {
  const Refusal& row = first[Pick(rng, count)];
  return GivenReply(Latin(row.text), Refused(row.end), kind);
}

QString RandomLetters(Random& rng) {
  QString text;
  const int length = Between(rng, 1, 20);
  for (int i = 0; i < length; ++i) {
    text += QChar(static_cast<char16_t>((Chance(rng, 0.5) ? u'a' : u'A') + Between(rng, 0, 25)));
  }
  return text;
}

Reply InvalidDate(Random& rng) {
  static constexpr Refusal kRows[] = {
      {"31/2/2001", End::kNoDate},    {"29/2/1900", End::kNoDate},
      {"31/4/1998", End::kNoDate},    {"32/1/1998", End::kNoDate},
      {"0/1/1998", End::kNoDate},     {"1/13/1998", End::kNoDate},
      {"1/0/1998", End::kNoDate},     {"25/12", End::kNoDate},
      {"25/12/", End::kNoDate},       {"25//12/1998", End::kNoDate},
      {"25/12-1998", End::kNoDate},   {"1998/12/25", End::kNoDate},
      {"125/12/1998", End::kNoDate},  {"25/12/19988", End::kNoDate},
      {"1/1/000", End::kNoDate},      {"25/12/10000", End::kNoDate},
      {"29/2/30", End::kNoDate},      {"Jun 31, 1998", End::kNoDate},
      {"Feb 29, 1900", End::kNoDate}, {"June 5 1998", End::kNoDate},
      {"Christmas", End::kNoDate},    {"1.5", End::kNoDate},
      {"1752", End::kNoDate},         {"1998", End::kNoDate},
      {"/1998", End::kNoDate},        {"13/1998", End::kNoDate},
      {"1/1/1752", End::kTooSmall},   {"31/12/1000", End::kTooSmall},
      {"1/1/0001", End::kTooSmall},   {"14/9/1752", End::kTooSmall},
      {"1752-09-14", End::kTooSmall}, {"Sep 2, 1752", End::kTooSmall},
      {"25/12/998", End::kTooSmall},  {"Jan 1, 999", End::kTooSmall},
  };
  if (Chance(rng, 0.15)) {
    return GivenReply(RandomLetters(rng), Refused(End::kNoDate), "invalid date: letters");
  }
  return FromRefusals(rng, kRows, std::size(kRows), "invalid date");
}

Reply ValidYear(Random& rng) {
  static constexpr std::array<int, 7> kSpecial{MinYear, MaxYear, HolidayTableYear, 1989, 2000,
                                               1900,    1998};
  const int year =
      Chance(rng, 0.1) ? kSpecial[Pick(rng, kSpecial.size())] : Between(rng, MinYear, MaxYear);
  QString text = Number(year);
  switch (Between(rng, 0, 9)) {
    case 0:
      text = QStringLiteral("  %1 ").arg(year);
      break;
    case 1:
      text += QStringLiteral(".0");
      break;
    case 2:
      text += u'.';
      break;
    case 3:
      text.prepend(u'+');
      break;
    case 4:  // 1998 as 1.998e3
      text = text.left(1) + u'.' + text.mid(1) + QStringLiteral("e3");
      break;
    default:
      break;
  }
  return GivenReply(text, YearRead(year), "valid year");
}

Reply InvalidYear(Random& rng) {
  static constexpr Refusal kRows[] = {
      {"1752", End::kTooSmall},         {"0", End::kTooSmall},        {"-5", End::kTooSmall},
      {"-1998", End::kTooSmall},        {"1e3", End::kTooSmall},      {"-0", End::kTooSmall},
      {"10000", End::kTooLarge},        {"1e4", End::kTooLarge},      {"32768", End::kTooLarge},
      {"65536", End::kTooLarge},        {"1.5", End::kNotInteger},    {"1998.5", End::kNotInteger},
      {"-0.5", End::kNotInteger},       {".5", End::kNotInteger},     {"1752.5", End::kNotInteger},
      {"10000.5", End::kNotInteger},    {"abc", End::kNotNumeric},    {"19 98", End::kNotNumeric},
      {"1998a", End::kNotNumeric},      {"/1998", End::kNotNumeric},  {"13/1998", End::kNotNumeric},
      {"25/12/1998", End::kNotNumeric}, {"1,998", End::kNotNumeric},  {"1998..", End::kNotNumeric},
      {"e5", End::kNotNumeric},         {"1e", End::kNotNumeric},     {".", End::kNotNumeric},
      {"+", End::kNotNumeric},          {"- 1998", End::kNotNumeric}, {"$1998", End::kNotNumeric},
      {"1998 AD", End::kNotNumeric},    {"1998-", End::kNotNumeric},
  };
  switch (Between(rng, 0, 5)) {
    case 0: {
      const int year = Between(rng, -99999, MinYear - 1);
      return GivenReply(Number(year), Refused(End::kTooSmall), "invalid year: too small");
    }
    case 1: {
      const int year = Between(rng, MaxYear + 1, 999999);
      return GivenReply(Number(year), Refused(End::kTooLarge), "invalid year: too large");
    }
    case 2: {
      const QString text =
          QStringLiteral("%1.%2").arg(Between(rng, MinYear, MaxYear)).arg(Between(rng, 1, 999));
      return GivenReply(text, Refused(End::kNotInteger), "invalid year: fraction");
    }
    default:
      return FromRefusals(rng, kRows, std::size(kRows), "invalid year");
  }
}

Reply ValidMonthYear(Random& rng) {
  const int month = Between(rng, 1, 12);
  const int year = Between(rng, MinYear, MaxYear);
  QString text;
  switch (Between(rng, 0, 5)) {
    case 0:
      text = QStringLiteral("%1/%2").arg(Number(month, 2), Number(year));
      break;
    case 1:
      text = QStringLiteral(" %1 / %2 ").arg(month).arg(year);
      break;
    case 2:
      text = QStringLiteral("%1.0/%2").arg(month).arg(year);
      break;
    case 3:
      text = QStringLiteral("+%1/%2.0").arg(month).arg(year);
      break;
    default:
      text = QStringLiteral("%1/%2").arg(month).arg(year);
      break;
  }
  return GivenReply(text, MonthYearRead(chr::year{year} / chr::month{static_cast<unsigned>(month)}),
                    "valid m/yyyy");
}

Reply InvalidMonthYear(Random& rng) {
  static constexpr Refusal kRows[] = {
      {"1998", End::kNoSlash},
      {"6-1998", End::kNoSlash},
      {"6 1998", End::kNoSlash},
      {"June 1998", End::kNoSlash},
      {"abc", End::kNoSlash},
      {"6\\1998", End::kNoSlash},
      {"13/1998", End::kBadMonth},
      {"0/1998", End::kBadMonth},
      {"-1/1998", End::kBadMonth},
      {"99/1998", End::kBadMonth},
      {"25/12/1998", End::kBadMonth},
      {"1e2/1998", End::kBadMonth},
      {"/1998", End::kMonthNotNumeric},
      {"a/1998", End::kMonthNotNumeric},
      {"June/1998", End::kMonthNotNumeric},
      {" /1998", End::kMonthNotNumeric},
      {"6a/1998", End::kMonthNotNumeric},
      {"1.5/1998", End::kMonthNotInteger},
      {"6.5/1998", End::kMonthNotInteger},
      {"0.5/1998", End::kMonthNotInteger},
      {"6/1752", End::kTooSmall},
      {"6/0", End::kTooSmall},
      {"6/10000", End::kTooLarge},
      {"6/abc", End::kNotNumeric},
      {"6/", End::kNotNumeric},
      {"6/1998/1", End::kNotNumeric},
      {"6/1998.5", End::kNotInteger},
      {"6//1998", End::kNotNumeric},
  };
  return FromRefusals(rng, kRows, std::size(kRows), "invalid m/yyyy");
}

Reply HostileReply(Ask ask, Random& rng) {
  const Hostile& row = HostileTexts()[Pick(rng, HostileTexts().size())];
  Meaning meaning;
  switch (ask) {
    case Ask::kDate:
    case Ask::kBirthDate:
      meaning = row.date == End::kRead ? row.read : Refused(row.date);
      break;
    case Ask::kYear:
      meaning = row.year == End::kRead ? row.read : Refused(row.year);
      break;
    case Ask::kMonthYear:
      meaning = row.month_year == End::kRead ? row.read : Refused(row.month_year);
      break;
  }
  return Reply{row.text(), true, Finish::kOk, false, meaning, std::string("hostile: ") + row.name};
}

Reply CancelReply(Ask ask, Random& rng) {
  switch (Between(rng, 0, 5)) {
    case 0:
      return Reply{{}, false, Finish::kOk, false, {}, "cancel: OK on nothing"};
    case 1:
      return Reply{{}, false, Finish::kEnter, false, {}, "cancel: Enter on nothing"};
    case 2:
      return Reply{{}, false, Finish::kEscape, false, {}, "cancel: Escape"};
    case 3:
      return Reply{{}, false, Finish::kClose, false, {}, "cancel: close"};
    default: {
      // Something typed first: Cancel still gives nothing.
      Reply typed = ask == Ask::kYear        ? ValidYear(rng)
                    : ask == Ask::kMonthYear ? ValidMonthYear(rng)
                                             : ValidDate(ask, rng);
      typed.finish = Finish::kCancel;
      typed.kind = "cancel: Cancel after typing";
      return typed;
    }
  }
}

}  // namespace

Reply RandomReply(Ask ask, Random& rng) {
  Reply reply;
  const int roll = Between(rng, 0, 99);
  if (roll < 40) {
    reply = ask == Ask::kYear        ? ValidYear(rng)
            : ask == Ask::kMonthYear ? ValidMonthYear(rng)
                                     : ValidDate(ask, rng);
  } else if (roll < 65) {
    reply = ask == Ask::kYear        ? InvalidYear(rng)
            : ask == Ask::kMonthYear ? InvalidMonthYear(rng)
                                     : InvalidDate(rng);
  } else if (roll < 87) {
    reply = HostileReply(ask, rng);
  } else {
    return CancelReply(ask, rng);
  }
  if (reply.finish == Finish::kOk && Chance(rng, 0.3)) {
    reply.finish = Finish::kEnter;
  }
  // Short plain texts are mostly typed key by key; anything else is put in whole.
  bool plain = reply.text.size() <= 40;
  for (const QChar c : reply.text) {
    plain = plain && c.unicode() >= 0x20 && c.unicode() < 0x7F;
  }
  reply.pasted = !plain || Chance(rng, 0.2);
  reply.tick = Chance(rng, 0.1);
  return reply;
}

}  // namespace tallimere::testing::monkey
