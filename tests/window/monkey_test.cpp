// A seeded monkey on the main window: thousands of presses of random buttons, by click, mouse or
// key, each prompt answered with a random text (valid, invalid or hostile) or cancelled. After
// every press the output box holds either a result in the normal colour or exactly one message
// line in red at 12 points, and the one that the answers call for; from press to press the
// process does not grow.
//
// TALLIMERE_MONKEY_SEED and TALLIMERE_MONKEY_RUNS override the seed and the number of presses.
// With the same standard library a seed replays the same presses, and a failure names the seed,
// the press and its answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPixmapCache>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/date_services.h"
#include "calendars/year_calendar.h"
#include "dialog_driver.h"
#include "shell/messages.h"
#include "shell/shell.h"
#include "support/reference_dates.h"
#include "window_fixture.h"
#include "yearfacts/calendar_facts.h"

#if defined(__SANITIZE_ADDRESS__)
#define TALLIMERE_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TALLIMERE_MONKEY_ASAN 1
#endif
#endif

#if defined(TALLIMERE_MONKEY_ASAN)
// The sanitizer's runtime counts what is allocated and not freed, quarantine aside. Declared
// here because GCC ships the sanitizer runtime without its interface headers.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

namespace tallimere::testing {
namespace {

namespace chr = std::chrono;

constexpr std::uint32_t kDefaultSeed = 19981225;
constexpr std::uint32_t kDefaultPresses = 3000;
constexpr std::uint32_t kMostWarmUpPresses = 300;
constexpr int kMostReportedFailures = 5;

// How far the process may grow from the end of the warm-up to the last press. The heap is what
// the program holds: a leak of 100 bytes a press, one short string, already shows over a few
// thousand presses, and a leaked dialog or result text shows at once. The resident size also
// counts memory outside the heap's books (images, mapped memory) and the allocator's
// fragmentation, so it gets a wider margin; measured growth is well under 1 MB for both.
constexpr double kHeapAllowanceMb = 0.125;
constexpr double kHeapBytesPerPress = 40.0;
constexpr double kMostResidentGrowthMb = 8.0;

// The fixture's clock stands at noon on this day.
constexpr chr::year_month_day kToday{chr::year{1998}, chr::December, chr::day{25}};

constexpr std::array<std::string_view, 7> kWeekdayNames{
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// ---------------------------------------------------------------------------------------------
// The buttons and what they ask

enum class Ask : std::uint8_t { kDate, kBirthDate, kYear, kMonthYear };

struct ButtonSpec {
  const char* title;
  std::size_t asks;  // the most prompts a run shows
  std::array<Ask, 2> ask;
  double point_size;  // of the box while the run is under way and of its result
};

constexpr std::size_t kDayOfWeek = 0;
constexpr std::size_t kDaysApart = 1;
constexpr std::size_t kFridays = 2;
constexpr std::size_t kFestivals = 3;
constexpr std::size_t kFacts = 4;
constexpr std::size_t kLife = 5;
constexpr std::size_t kMonthCalendar = 6;
constexpr std::size_t kYearCalendar = 7;

constexpr std::array<ButtonSpec, 8> kButtons{{
    {"Day of the Week", 1, {Ask::kDate, Ask::kDate}, kNormalPointSize},
    {"Days Apart", 2, {Ask::kDate, Ask::kDate}, kNormalPointSize},
    {"Friday the 13th.", 2, {Ask::kYear, Ask::kYear}, kNormalPointSize},
    {"Religious Festivals", 1, {Ask::kYear, Ask::kYear}, kNormalPointSize},
    {"Calendar Facts", 1, {Ask::kYear, Ask::kYear}, kNormalPointSize},
    {"This is Your Life", 1, {Ask::kBirthDate, Ask::kBirthDate}, kNormalPointSize},
    {"Month Calendar", 1, {Ask::kMonthYear, Ask::kMonthYear}, kNormalPointSize},
    {"Year Calendar", 1, {Ask::kYear, Ask::kYear}, kYearCalendarPointSize},
}};

// How a button is pressed.
enum class Push : std::uint8_t { kClick, kMouse, kSpace, kReturn };

// ---------------------------------------------------------------------------------------------
// What an answer calls for

// The way a given answer ends the run, or kRead when it is read and the run goes on.
enum class End : std::uint8_t {
  kRead,
  kNoDate,
  kTooSmall,
  kBirthInFuture,
  kNoSlash,
  kBadMonth,
  kTooLarge,
  kNotInteger,
  kMonthNotInteger,
  kNotNumeric,
  kMonthNotNumeric,
};

std::string MessageOf(End end) {
  switch (end) {
    case End::kNoDate:
      return RuntimeErrorMessage(13);
    case End::kTooSmall:
      return InputErrorMessage(InputError::kYearTooSmall);
    case End::kBirthInFuture:
      return InputErrorMessage(InputError::kBirthInFuture);
    case End::kNoSlash:
      return InputErrorMessage(InputError::kMissingSlash);
    case End::kBadMonth:
      return InputErrorMessage(InputError::kInvalidMonth);
    case End::kTooLarge:
      return InputErrorMessage(InputError::kYearTooLarge);
    case End::kNotInteger:
      return InputErrorMessage(InputError::kYearNotInteger);
    case End::kMonthNotInteger:
      return InputErrorMessage(InputError::kMonthNotInteger);
    case End::kNotNumeric:
      return InputErrorMessage(InputError::kYearNotNumeric);
    case End::kMonthNotNumeric:
      return InputErrorMessage(InputError::kMonthNotNumeric);
    case End::kRead:
      break;
  }
  return {};
}

// Every line a message can be.
const std::vector<QString>& KnownMessages() {
  static const std::vector<QString> messages = [] {
    std::vector<QString> all;
    for (std::int16_t code = 1; code <= 9; ++code) {
      all.push_back(QString::fromStdString(InputErrorMessage(code)));
    }
    for (const std::int16_t number :
         std::initializer_list<std::int16_t>{5, 6, 11, 13, 0}) {  // 0: any other number
      all.push_back(QString::fromStdString(RuntimeErrorMessage(number)));
    }
    return all;
  }();
  return messages;
}

bool IsKnownMessage(const QString& text) {
  const std::vector<QString>& known = KnownMessages();
  return std::find(known.begin(), known.end(), text) != known.end();
}

// What an answer means once it is given: how the run ends, or the value it is read as.
struct Meaning {
  End end = End::kRead;
  chr::year_month_day date{};  // a date read
  int year = 0;                // a year read, or the year of a month and year
  int month = 0;               // the month of a month and year
};

Meaning Refused(End end) {
  Meaning meaning;
  meaning.end = end;
  return meaning;
}
Meaning DateRead(chr::year_month_day date) {
  Meaning meaning;
  meaning.end = End::kRead;
  meaning.date = date;
  return meaning;
}
Meaning YearRead(int year) {
  Meaning meaning;
  meaning.end = End::kRead;
  meaning.year = year;
  return meaning;
}
Meaning MonthYearRead(int month, int year) {
  Meaning meaning = YearRead(year);
  meaning.month = month;
  return meaning;
}

// One answer to one prompt.
struct Reply {
  QString text;         // what goes into the field
  bool pasted = false;  // put into the field as a whole, as a paste would, not key by key
  Finish finish = Finish::kOk;
  bool tick = false;  // the clock ticks while the dialog is open
  Meaning meaning;    // what the text calls for when OK or Enter gives it
  std::string kind;   // valid, invalid, hostile: ... or cancel, for the failure report

  [[nodiscard]] bool Given() const { return finish == Finish::kOk || finish == Finish::kEnter; }
};

// An answer given with OK; RandomReply decides later how it is typed and given.
Reply GivenReply(QString text, Meaning meaning, std::string kind) {
  return Reply{std::move(text), false, Finish::kOk, false, meaning, std::move(kind)};
}

// ---------------------------------------------------------------------------------------------
// Random answers

using Random = std::mt19937;

int Between(Random& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}
std::size_t Pick(Random& rng, std::size_t count) {
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng);
}
bool Chance(Random& rng, double probability) {
  return std::bernoulli_distribution(probability)(rng);
}

QString Number(int value, int width = 0) {
  return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}
QString Repeated(const QString& piece, qsizetype length) {
  QString text;
  text.reserve(length + piece.size());
  while (text.size() < length) {
    text += piece;
  }
  text.truncate(length);
  return text;
}
QString Latin(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

int LastDay(int year, int month) {
  const chr::year_month_day_last last{
      chr::year{year}, chr::month_day_last{chr::month{static_cast<unsigned>(month)}}};
  return static_cast<int>(static_cast<unsigned>(last.day()));
}

chr::year_month_day Ymd(int year, int month, int day) {
  return {chr::year{year}, chr::month{static_cast<unsigned>(month)},
          chr::day{static_cast<unsigned>(day)}};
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
  return GivenReply(text, MonthYearRead(month, year), "valid m/yyyy");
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

// A text meant to hurt, and how each kind of prompt takes it.
struct Hostile {
  Hostile(const char* name_in, QString (*text_in)(), End date_in, End year_in, End month_year_in,
          Meaning read_in = {})
      : name(name_in),
        text(text_in),
        date(date_in),
        year(year_in),
        month_year(month_year_in),
        read(read_in) {}

  const char* name;
  QString (*text)();
  End date;
  End year;
  End month_year;
  Meaning read;  // what the one prompt that reads the text reads
};

QString Chars(std::initializer_list<char16_t> units) {
  QString text;
  for (const char16_t unit : units) {
    text += QChar(unit);
  }
  return text;
}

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
       End::kNoDate, End::kNotNumeric, End::kRead, MonthYearRead(6, 1998)},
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
       End::kRead, MonthYearRead(6, 1998)},
  };
  return rows;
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

// ---------------------------------------------------------------------------------------------
// What the box must show

chr::sys_days Days(const chr::year_month_day& date) {
  return chr::sys_days{date};
}

std::string_view WeekdayName(const chr::year_month_day& date) {
  return kWeekdayNames[chr::weekday{Days(date)}.c_encoding()];
}

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int FridaysThe13th(int first, int last) {
  int count = 0;
  for (int year = first; year <= last; ++year) {
    for (int month = 1; month <= 12; ++month) {
      count += chr::weekday{Days(Ymd(year, month, 13))} == chr::Friday ? 1 : 0;
    }
  }
  return count;
}

// Problems of a result against what the answers asked for; empty when it is right.
QString ResultProblem(std::size_t button, const std::vector<Meaning>& read,
                      const std::vector<QString>& answered, const QString& text) {
  const QStringList lines = text.split(u'\n');
  const auto line = [&lines](qsizetype index) {
    return index < lines.size() ? lines[index] : QStringLiteral("(no such line)");
  };
  const auto expect_line = [&line](qsizetype index, const QString& wanted) {
    return line(index) == wanted ? QString()
                                 : QStringLiteral("line %1 is \"%2\", not \"%3\"")
                                       .arg(index + 1)
                                       .arg(line(index).left(200), wanted.left(200));
  };
  switch (button) {
    case kDayOfWeek: {
      const chr::year_month_day date = read[0].date;
      const auto day_of_year =
          (Days(date) - chr::sys_days{date.year() / chr::January / 1}).count() + 1;
      const auto julian_day = Days(date).time_since_epoch().count() + 2440588;
      QString problem = expect_line(0, answered[0] + " is a " + FromView(WeekdayName(date)) + ".");
      if (problem.isEmpty()) {
        problem = expect_line(1, QStringLiteral("It is day %1 of the year.").arg(day_of_year));
      }
      if (problem.isEmpty()) {
        problem = expect_line(
            2, QStringLiteral("Its Julian Date at noon on that day is %1.").arg(julian_day));
      }
      return problem;
    }
    case kDaysApart: {
      const auto days = std::abs((Days(read[1].date) - Days(read[0].date)).count());
      return text == QStringLiteral("No. of days between %1 and %2 = %3")
                         .arg(answered[0], answered[1])
                         .arg(days)
                 ? QString()
                 : QStringLiteral("\"%1\" is not the days apart (%2)")
                       .arg(text.left(200))
                       .arg(days);
    }
    case kFridays: {
      const int first = std::min(read[0].year, read[1].year);
      const int last = std::max(read[0].year, read[1].year);
      QString problem =
          expect_line(0, QStringLiteral("Unlucky Fridays - %1 to %2").arg(first).arg(last));
      const QString count = QStringLiteral("\nCount = %1. ").arg(FridaysThe13th(first, last));
      if (problem.isEmpty() && !text.contains(count)) {
        problem = QStringLiteral("no \"%1\"").arg(count.mid(1));
      }
      return problem;
    }
    case kFestivals: {
      const chr::year_month_day easter = MeeusEaster(read[0].year);
      const auto month = static_cast<unsigned>(easter.month());
      const QString easter_line = QStringLiteral("Easter Day").leftJustified(30) +
                                  FromView(kMonthNames[month - 1]).leftJustified(8) +
                                  QStringLiteral("%1").arg(static_cast<unsigned>(easter.day()), 3);
      QString problem =
          expect_line(0, QStringLiteral("Religious Festivals in %1").arg(read[0].year));
      if (problem.isEmpty() && !lines.contains(easter_line)) {
        problem = QStringLiteral("no line \"%1\"").arg(easter_line);
      }
      if (problem.isEmpty() && lines.size() != 29) {
        problem = QStringLiteral("%1 lines, not 29").arg(lines.size());
      }
      return problem;
    }
    case kFacts:
      return expect_line(0, QStringLiteral("The year %1 is%2 a leap year.")
                                .arg(read[0].year)
                                .arg(chr::year{read[0].year}.is_leap() ? "" : " not"));
    case kLife: {
      const chr::year_month_day birth = read[0].date;
      const auto lived = (Days(kToday) - Days(birth)).count();
      QString problem = expect_line(0, answered[0]);
      if (problem.isEmpty()) {
        problem = expect_line(1, "You were born on a " + FromView(WeekdayName(birth)) + ". ");
      }
      if (problem.isEmpty()) {
        problem = expect_line(2, QStringLiteral("You have lived for %1 %2.")
                                     .arg(lived)
                                     .arg(lived == 1 ? "day" : "days"));
      }
      return problem;
    }
    case kMonthCalendar:
      return expect_line(
          0, QStringLiteral("Calendar for %1 %2")
                 .arg(FromView(kMonthNames[static_cast<std::size_t>(read[0].month - 1)]))
                 .arg(read[0].year));
    case kYearCalendar:
      return expect_line(0, QStringLiteral("Calendar for %1").arg(read[0].year));
    default:
      return QStringLiteral("no such button");
  }
}

// How the press must end, worked out from its answers.
struct Expected {
  enum class Kind : std::uint8_t { kSilent, kMessage, kResult } kind;
  std::size_t dialogs;  // how many it shows
  QString message;
  std::vector<Meaning> read;
};

Expected Predict(const ButtonSpec& spec, const std::vector<Reply>& replies,
                 const std::vector<QString>& answered) {
  std::vector<Meaning> read;
  for (std::size_t i = 0; i < spec.asks; ++i) {
    const Reply& reply = replies[i];
    if (!reply.Given() || answered[i].isEmpty()) {
      return {Expected::Kind::kSilent, i + 1, {}, {}};
    }
    Meaning meaning = reply.meaning;
    if (spec.ask[i] == Ask::kBirthDate && meaning.end == End::kRead &&
        Days(meaning.date) > Days(kToday)) {
      meaning = Refused(End::kBirthInFuture);
    }
    if (meaning.end != End::kRead) {
      return {Expected::Kind::kMessage, i + 1, QString::fromStdString(MessageOf(meaning.end)), {}};
    }
    read.push_back(meaning);
  }
  return {Expected::Kind::kResult, spec.asks, {}, std::move(read)};
}

QString Shorten(const QString& text) {
  QString shown;
  for (const QChar c : text.left(48)) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
      shown += c;
    } else {
      shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
  }
  if (text.size() > 48) {
    shown += QStringLiteral("... (%1 characters)").arg(text.size());
  }
  return shown;
}

const char* FinishName(Finish finish) {
  switch (finish) {
    case Finish::kOk:
      return "OK";
    case Finish::kEnter:
      return "Enter";
    case Finish::kCancel:
      return "Cancel";
    case Finish::kEscape:
      return "Escape";
    case Finish::kClose:
      return "close";
  }
  return "?";
}

const char* PushName(Push push) {
  switch (push) {
    case Push::kClick:
      return "click";
    case Push::kMouse:
      return "mouse";
    case Push::kSpace:
      return "Space";
    case Push::kReturn:
      return "Return";
  }
  return "?";
}

// ---------------------------------------------------------------------------------------------
// Memory

struct MemoryUse {
  double resident_mb = 0;
  double heap_mb = 0;  // held by the program: allocated and not yet freed
};

constexpr double kMb = 1024.0 * 1024.0;

MemoryUse MeasureMemory() {
  MemoryUse use;
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  if (statm >> pages >> resident) {
    use.resident_mb =
        static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMb;
  }
#if defined(TALLIMERE_MONKEY_ASAN)
  use.heap_mb = static_cast<double>(__sanitizer_get_current_allocated_bytes()) / kMb;
#elif defined(__GLIBC__)
  malloc_trim(0);  // hand freed pages back, so the resident size follows what is held
  const struct mallinfo2 info = mallinfo2();
  use.heap_mb = static_cast<double>(info.uordblks + info.hblkhd) / kMb;
#endif
  return use;
}

constexpr bool kResidentSizeCounts =
#if defined(TALLIMERE_MONKEY_ASAN)
    false;  // the sanitizer keeps freed memory in quarantine
#else
    true;
#endif

// ---------------------------------------------------------------------------------------------
// The test

std::optional<std::uint32_t> Setting(const char* name, std::uint32_t fallback) {
  const QString text = qEnvironmentVariable(name);
  if (text.isEmpty()) {
    return fallback;
  }
  bool ok = false;
  const uint value = text.trimmed().toUInt(&ok);
  if (!ok) {
    return std::nullopt;
  }
  return value;
}

class WindowMonkeyTest : public WindowTest {
 protected:
  // Qt's pixmap cache keeps the key of every style pixmap it evicts until a sweep every 30
  // seconds, and each new length of result gives the box's scroll bar a new one: presses quicker
  // than the sweep would count those keys as growth. The style draws the same without the cache.
  void SetUp() override {
    WindowTest::SetUp();
    pixmap_cache_limit_ = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
  }
  void TearDown() override { QPixmapCache::setCacheLimit(pixmap_cache_limit_); }

  // Presses the button, answers its prompts, and checks what the box then shows. Returns false
  // when the press went wrong.
  bool PressAndCheck(std::size_t button, Push push, const std::vector<Reply>& replies,
                     std::uint32_t seed, std::uint32_t press) {
    const ButtonSpec& spec = kButtons[button];
    std::vector<Answer> answers;
    answers.reserve(replies.size());
    for (const Reply& reply : replies) {
      answers.push_back(reply.pasted ? Answer{std::nullopt, reply.finish}
                                     : Answer{reply.text, reply.finish});
    }
    std::vector<QString> answered(replies.size());
    DialogDriver driver(std::move(answers), &Output());
    driver.onOpen([&](PromptDialog& dialog) {
      const std::size_t index = driver.seen().size() - 1;
      if (index >= replies.size()) {
        return;
      }
      const Reply& reply = replies[index];
      auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("Answer"));
      if (reply.pasted && field != nullptr) {
        field->setText(reply.text);
      }
      if (reply.Given()) {
        answered[index] = reply.pasted && field != nullptr ? field->text() : reply.text;
      }
      if (reply.tick) {
        Tick(Control<QTimer>("Timer1"));
      }
    });
    Press(Button(static_cast<int>(button + 1)), push);

    QStringList problems;
    const std::vector<SeenDialog>& seen = driver.seen();
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (seen[i].title != spec.title) {
        problems << QStringLiteral("dialog %1 is titled \"%2\"").arg(i + 1).arg(seen[i].title);
      }
      if (!seen[i].output_meanwhile.isEmpty()) {
        problems << QStringLiteral("the box was not empty behind dialog %1").arg(i + 1);
      }
    }
    if (seen.empty()) {
      problems << QStringLiteral("the press showed no dialog");
    } else {
      const Expected expected = Predict(spec, replies, answered);
      ++endings_[static_cast<std::size_t>(expected.kind)];
      if (seen.size() != expected.dialogs) {
        problems << QStringLiteral("%1 dialogs, not %2").arg(seen.size()).arg(expected.dialogs);
      } else {
        const QString problem = BoxProblem(button, expected, answered);
        if (!problem.isEmpty()) {
          problems << problem;
        }
      }
    }
    if (problems.isEmpty()) {
      return true;
    }
    QString report =
        QStringLiteral("seed %1, press %2: %3 \"%4\" by %5")
            .arg(seed)
            .arg(press)
            .arg(QStringLiteral("Command3D%1").arg(button + 1), spec.title, PushName(push));
    for (std::size_t i = 0; i < replies.size() && i < spec.asks; ++i) {
      report += QStringLiteral("\n  answer %1: %2, \"%3\", %4%5")
                    .arg(i + 1)
                    .arg(QString::fromStdString(replies[i].kind), Shorten(replies[i].text),
                         replies[i].pasted ? "pasted, " : "typed, ", FinishName(replies[i].finish));
    }
    report += QStringLiteral("\n  box: \"%1\" in %2 at %3 points")
                  .arg(Shorten(Output().text()), Output().palette().color(QPalette::Text).name())
                  .arg(Output().font().pointSizeF());
    report += "\n  " + problems.join(QStringLiteral("\n  "));
    ADD_FAILURE() << report.toStdString();
    return false;
  }

  // The box against the expected end of the run; empty when it is right.
  QString BoxProblem(std::size_t button, const Expected& expected,
                     const std::vector<QString>& answered) {
    const ButtonSpec& spec = kButtons[button];
    const QString text = Output().text();
    const QColor colour = Output().palette().color(QPalette::Text);
    const double size = Output().font().pointSizeF();
    const bool red = colour == QColor(255, 0, 0);
    const bool normal = colour == QGuiApplication::palette().color(QPalette::WindowText);
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };

    const bool shows_message = red && near(size, kNormalPointSize) && IsKnownMessage(text);
    bool message_inside = false;
    for (const QString& line : text.split(u'\n')) {
      message_inside = message_inside || IsKnownMessage(line);
    }
    const bool shows_result = normal && near(size, spec.point_size) && !text.isEmpty() &&
                              text != QStringLiteral("\n") && !message_inside;
    const bool shows_nothing = normal && near(size, spec.point_size) &&
                               text == (button == kLife ? QStringLiteral("\n") : QString());

    switch (expected.kind) {
      case Expected::Kind::kSilent:
        return shows_nothing ? QString() : QStringLiteral("the box is not empty as prepared");
      case Expected::Kind::kMessage:
        return shows_message && text == expected.message
                   ? QString()
                   : QStringLiteral("not the message \"%1\" in red at 12 points")
                         .arg(expected.message);
      case Expected::Kind::kResult:
        if (!shows_result) {
          return QStringLiteral("not a result in the normal colour at %1 points")
              .arg(spec.point_size);
        }
        return ResultProblem(button, expected.read, answered, text);
    }
    return QStringLiteral("?");
  }

  void Press(QPushButton& button, Push push) {
    switch (push) {
      case Push::kClick:
        button.click();
        break;
      case Push::kMouse:
        QTest::mouseClick(&button, Qt::LeftButton);
        break;
      case Push::kSpace:
      case Push::kReturn:
        if (!window_.isActiveWindow()) {
          window_.activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        }
        button.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&button, push == Push::kSpace ? Qt::Key_Space : Qt::Key_Return);
        break;
    }
  }

  // The box emptied by a cancelled run, and the objects of closed dialogs gone, so that two
  // measurements see the same window.
  MemoryUse Settle(std::uint32_t seed) {
    PressAndCheck(kDayOfWeek, Push::kClick,
                  {Reply{{}, false, Finish::kCancel, false, {}, "cancel"}}, seed, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return MeasureMemory();
  }

  // How the presses ended, for the log.
  std::array<int, 3> endings_{};

 private:
  int pixmap_cache_limit_ = 0;
};

QString HostileText(std::string_view name) {
  for (const Hostile& row : HostileTexts()) {
    if (row.name == name) {
      return row.text();
    }
  }
  ADD_FAILURE() << "no hostile text " << name;
  return {};
}

Reply WarmUp(const QString& text, Meaning meaning) {
  return Reply{text, true, Finish::kOk, false, meaning, "warm-up"};
}

// One random press: the button, how it is pressed, and an answer for every prompt it may show.
struct RandomPress {
  std::size_t button;
  Push push;
  std::vector<Reply> replies;
};

RandomPress NextPress(Random& rng) {
  RandomPress press{Pick(rng, kButtons.size()), static_cast<Push>(Pick(rng, 4)), {}};
  const ButtonSpec& spec = kButtons[press.button];
  for (std::size_t i = 0; i < spec.asks; ++i) {
    press.replies.push_back(RandomReply(spec.ask[i], rng));
  }
  return press;
}

TEST_F(WindowMonkeyTest, RandomPressesEndInAResultOrOneMessageAndTheProcessDoesNotGrow) {
  const std::optional<std::uint32_t> seed = Setting("TALLIMERE_MONKEY_SEED", kDefaultSeed);
  const std::optional<std::uint32_t> presses = Setting("TALLIMERE_MONKEY_RUNS", kDefaultPresses);
  ASSERT_TRUE(seed.has_value()) << "TALLIMERE_MONKEY_SEED is not a number";
  ASSERT_TRUE(presses.has_value()) << "TALLIMERE_MONKEY_RUNS is not a number";
  ASSERT_EQ(TodayDate(clock_), chr::sys_days{kToday});
  std::cout << "monkey: seed " << *seed << ", " << *presses << " presses" << std::endl;
  RecordProperty("seed", std::to_string(*seed));
  RecordProperty("presses", std::to_string(*presses));

  // The warm-up starts with the largest results and the longest answers, so that the caches and
  // heap sizes they need are there before the first measurement.
  const QString words = HostileText("100 KB of words");
  const QString padded_date = HostileText("a date and 40000 blanks");
  const std::vector<std::pair<std::size_t, std::vector<Reply>>> largest{
      {kFridays, {WarmUp("1753", YearRead(1753)), WarmUp("9999", YearRead(9999))}},
      {kYearCalendar, {WarmUp("9999", YearRead(9999))}},
      {kDayOfWeek, {WarmUp(words, Refused(End::kNoDate))}},
      {kDaysApart, {WarmUp(padded_date, DateRead(kToday)), WarmUp(padded_date, DateRead(kToday))}},
      {kLife, {WarmUp(padded_date, DateRead(kToday))}},
      {kFestivals, {WarmUp("2000", YearRead(2000))}},
      {kFacts, {WarmUp("2000", YearRead(2000))}},
      {kMonthCalendar, {WarmUp(words, Refused(End::kNoSlash))}},
  };
  int failures = 0;
  for (const auto& [button, replies] : largest) {
    failures += PressAndCheck(button, Push::kClick, replies, *seed, 0) ? 0 : 1;
  }
  // Then every hostile text once, so the fonts of every script it holds are loaded.
  for (const Hostile& row : HostileTexts()) {
    const Meaning meaning = row.year == End::kRead ? row.read : Refused(row.year);
    failures +=
        PressAndCheck(kYearCalendar, Push::kClick, {WarmUp(row.text(), meaning)}, *seed, 0) ? 0 : 1;
  }

  Random rng(*seed);
  const std::uint32_t warm_up = std::min(kMostWarmUpPresses, *presses / 4);
  MemoryUse before;
  for (std::uint32_t press = 1; press <= *presses && failures < kMostReportedFailures; ++press) {
    const RandomPress next = NextPress(rng);
    failures += PressAndCheck(next.button, next.push, next.replies, *seed, press) ? 0 : 1;
    if (HasFatalFailure()) {
      return;
    }
    if (press == warm_up) {
      before = Settle(*seed);
    }
  }
  ASSERT_LT(failures, kMostReportedFailures) << "stopped after " << failures << " failed presses";
  const MemoryUse after = Settle(*seed);
  if (warm_up == 0) {
    before = after;
  }

  std::cout << "monkey: after " << warm_up << " warm-up presses: resident " << before.resident_mb
            << " MB, heap " << before.heap_mb << " MB; after " << *presses << " presses: resident "
            << after.resident_mb << " MB, heap " << after.heap_mb << " MB" << std::endl;
  RecordProperty("resident_mb_before", std::to_string(before.resident_mb));
  RecordProperty("resident_mb_after", std::to_string(after.resident_mb));
  RecordProperty("heap_mb_before", std::to_string(before.heap_mb));
  RecordProperty("heap_mb_after", std::to_string(after.heap_mb));
  std::cout << "monkey: " << endings_[0] << " presses ended empty, " << endings_[1]
            << " with a message, " << endings_[2] << " with a result" << std::endl;
  const std::uint32_t measured = *presses - warm_up;
  EXPECT_LT(after.heap_mb - before.heap_mb,
            kHeapAllowanceMb + kHeapBytesPerPress * static_cast<double>(measured) / kMb)
      << "the heap grew over " << measured << " presses";
  if (kResidentSizeCounts) {
    EXPECT_LT(after.resident_mb - before.resident_mb, kMostResidentGrowthMb)
        << "the resident size grew over " << measured << " presses";
  }
}

}  // namespace
}  // namespace tallimere::testing
