// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar/date_services.h"

#include <array>
#include <ctime>
#include <optional>

#include "calendar/ascii_text.h"
#include "calendar/date_pattern.h"
#include "calendar/runtime_error.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

// English month names for the English date form; the first three letters are the abbreviation.
constexpr std::array<std::string_view, 12> kEnglishMonths{
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};
constexpr std::size_t kAbbreviationLength = 3;

constexpr std::size_t kMaxYearDigits = 4;
constexpr std::size_t kMaxDayDigits = 2;       // and month digits
constexpr std::size_t kMinFullYearDigits = 3;  // fewer are completed in the year window
constexpr int kCentury = 100;
constexpr int kMinReadYear = 1;
constexpr int kMaxReadYear = 9999;

// A number typed as digits, and how many digits it had.
struct DigitRun {
  int value;
  std::size_t length;
};

// A cursor over the text being read.
class Reader {
 public:
  explicit Reader(std::string_view text) : rest_(text) {}

  [[nodiscard]] bool AtEnd() const { return rest_.empty(); }
  [[nodiscard]] char Peek() const { return rest_.empty() ? '\0' : rest_.front(); }

  // Reads a run of ASCII digits of at most max_digits.
  std::optional<DigitRun> Digits(std::size_t max_digits) {
    std::size_t length = 0;
    int value = 0;
    while (length < rest_.size() && IsAsciiDigit(rest_[length])) {
      if (length == max_digits) {
        return std::nullopt;  // too many digits for the field
      }
      value = value * 10 + (rest_[length] - '0');
      ++length;
    }
    if (length == 0) {
      return std::nullopt;
    }
    rest_.remove_prefix(length);
    return DigitRun{value, length};
  }

  std::string_view Letters() {
    std::size_t length = 0;
    while (length < rest_.size() && IsAsciiLetter(rest_[length])) {
      ++length;
    }
    const std::string_view word = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return word;
  }

  bool Skip(std::string_view literal) {
    // The first characters are compared on their own: most literals tried do not fit.
    if (literal.empty() || Peek() != literal.front() || !rest_.starts_with(literal)) {
      return false;
    }
    rest_.remove_prefix(literal.size());
    return true;
  }

  std::size_t SkipBlanks() {
    std::size_t count = 0;
    while (!rest_.empty() && rest_.front() == ' ') {
      rest_.remove_prefix(1);
      ++count;
    }
    return count;
  }

 private:
  std::string_view rest_;
};

[[noreturn]] void InvalidDate() {
  throw RuntimeError(RuntimeErrorNumber::kTypeMismatch);
}

DateValue CheckedDate(int year, int month, int day) {
  if (year < kMinReadYear || year > kMaxReadYear) {
    InvalidDate();
  }
  const chr::year_month_day ymd{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                chr::day{static_cast<unsigned>(day)}};
  if (!ymd.ok()) {
    InvalidDate();
  }
  return DateValue{ymd};
}

std::optional<int> EnglishMonth(std::string_view word) {
  for (std::size_t index = 0; index < kEnglishMonths.size(); ++index) {
    const std::string_view name = kEnglishMonths[index];
    const bool full = word.size() == name.size();
    const bool abbreviated = word.size() == kAbbreviationLength;
    if (!full && !abbreviated) {
      continue;
    }
    bool same = true;
    for (std::size_t pos = 0; pos < word.size(); ++pos) {
      same = same && AsciiLower(word[pos]) == name[pos];
    }
    if (same) {
      return static_cast<int>(index) + 1;
    }
  }
  return std::nullopt;
}

// A typed year: three or four digits as they stand, one or two completed in the window.
int FullYear(DigitRun year, YearWindow window) {
  if (year.length >= kMinFullYearDigits) {
    return year.value;
  }
  const int offset = ((year.value - window.first) % kCentury + kCentury) % kCentury;  // [0, 99]
  return window.first + offset;
}

// "Jan 1, 1990", "June 1,  1990": month name, one blank, day, comma, one or two blanks, year
// of three or four digits.
DateValue ReadEnglishDate(std::string_view text) {
  Reader reader(text);
  const auto month = EnglishMonth(reader.Letters());
  if (!month || !reader.Skip(" ")) {
    InvalidDate();
  }
  const auto day = reader.Digits(kMaxDayDigits);
  if (!day || !reader.Skip(",")) {
    InvalidDate();
  }
  const std::size_t blanks = reader.SkipBlanks();
  const auto year = reader.Digits(kMaxYearDigits);
  if (blanks < 1 || blanks > 2 || !year || year->length < kMinFullYearDigits || !reader.AtEnd()) {
    InvalidDate();
  }
  return CheckedDate(year->value, *month, day->value);
}

// A separator as the reader looks for it: its text without the blanks around it, or, where
// it is blanks alone, at least one blank; an empty one (a locale without a separator of its
// own) matches nothing.
struct Separator {
  constexpr explicit Separator(std::string_view separator)
      : text(TrimBlanks(separator)), blanks_alone(text.empty() && !separator.empty()) {}

  std::string_view text;
  bool blanks_alone;
};

// Reads one separator: blanks, its text, blanks.
bool SkipSeparator(Reader& reader, const Separator& separator) {
  const std::size_t blanks = reader.SkipBlanks();
  if (separator.text.empty()) {
    return separator.blanks_alone && blanks > 0;
  }
  if (!reader.Skip(separator.text)) {
    return false;
  }
  reader.SkipBlanks();
  return true;
}

// The texts between and after the fields of a numeric date.
struct Separators {
  Separator first;
  Separator second;
  std::string_view suffix;  // after the last field; it may be typed or left out
  bool year_first = false;  // only where the settings put the year first
};

// The three digit runs of a numeric date written with the given separators, or nothing when
// the text is not one: `first` is the run the text starts with, `reader` what follows it.
std::optional<std::array<DigitRun, 3>> SplitNumericDate(Reader reader, DigitRun first,
                                                        const Separators& separators) {
  if (!SkipSeparator(reader, separators.first)) {
    return std::nullopt;
  }
  const auto second = reader.Digits(kMaxDayDigits);
  if (!second || !SkipSeparator(reader, separators.second)) {
    return std::nullopt;
  }
  const auto third = reader.Digits(kMaxYearDigits);
  if (!third) {
    return std::nullopt;
  }
  if (!reader.AtEnd()) {
    reader.SkipBlanks();
    if (!reader.Skip(separators.suffix) || !reader.AtEnd()) {
      return std::nullopt;
    }
  }
  return std::array{first, *second, *third};
}

DateValue ReadNumericDate(std::string_view text, const DateSettings& settings, YearWindow window) {
  // The locale's own separators, then each of the common ones, the same both times; a date of
  // full stops may end in one too (13.02.2015., as Latvian writes it) where the locale has no
  // text of its own after the fields. Where the year comes
  // first, also the unit characters that follow each field in Chinese and Japanese
  // (2015年02月13日) and in Korean (2015년 02월 13일), as the C library writes those short dates.
  // Digits never separate, so every way that fits the text finds the same three numbers, and
  // the first of them is read once for all the ways.
  Reader reader(text);
  const auto first_field = reader.Digits(kMaxYearDigits);
  if (!first_field) {
    InvalidDate();
  }
  const std::array<Separators, 6> choices{{
      {Separator{settings.separator},
       Separator{settings.second_separator.empty() ? settings.separator
                                                   : settings.second_separator},
       ""},
      {Separator{"/"}, Separator{"/"}, ""},
      {Separator{"-"}, Separator{"-"}, ""},
      {Separator{"."}, Separator{"."}, settings.suffix.empty() ? "." : ""},
      {Separator{"\u5e74"}, Separator{"\u6708"}, "\u65e5", true},  // 年 月 日
      {Separator{"\ub144"}, Separator{"\uc6d4"}, "\uc77c", true},  // 년 월 일
  }};
  for (const Separators& separators : choices) {
    if (separators.year_first && settings.order != FieldOrder::kYearMonthDay) {
      continue;  // the field order is the locale's own, whatever the text says
    }
    const auto fields = SplitNumericDate(reader, *first_field, separators);
    if (!fields) {
      continue;
    }
    const auto [first, second, third] = *fields;
    // ISO yyyy-mm-dd is read whatever the settings: a first field of more digits than a day
    // or month has can only be the year.
    const bool iso = first.length > kMaxDayDigits && separators.first.text == "-" &&
                     separators.second.text == "-";
    if (iso || settings.order == FieldOrder::kYearMonthDay) {
      if (third.length > kMaxDayDigits) {
        InvalidDate();
      }
      return CheckedDate(FullYear(first, window), second.value, third.value);
    }
    if (first.length > kMaxDayDigits) {
      InvalidDate();
    }
    if (settings.order == FieldOrder::kDayMonthYear) {
      return CheckedDate(FullYear(third, window), second.value, first.value);
    }
    return CheckedDate(FullYear(third, window), first.value, second.value);
  }
  InvalidDate();
}

// The text without the settings' literal prefix and suffix, where it has them.
std::string_view WithoutLiterals(std::string_view text, const DateSettings& settings) {
  const std::string_view prefix = TrimBlanks(settings.prefix);
  const std::string_view suffix = TrimBlanks(settings.suffix);
  if (!prefix.empty() && text.starts_with(prefix)) {
    text = TrimBlanks(text.substr(prefix.size()));
  }
  if (!suffix.empty() && text.ends_with(suffix)) {
    text = TrimBlanks(text.substr(0, text.size() - suffix.size()));
  }
  return text;
}

chr::year_month_day Fields(DateValue date) {
  return chr::year_month_day{date};
}

void AppendNumber(std::string& out, long long value, std::size_t min_width) {
  const std::string digits = std::to_string(value);
  if (digits.size() < min_width) {
    out.append(min_width - digits.size(), '0');
  }
  out += digits;
}

// The pattern with its fields shown: append_field(out, letter, run length) appends the value
// of a field and returns true, or returns false for a run that is no field of its kind, which
// is then shown as written, as the literal text is.
template <typename AppendField>
std::string RenderPattern(std::string_view pattern, AppendField append_field) {
  std::string out;
  for (const PatternPiece& piece : PatternPieces(pattern)) {
    if (piece.kind != PatternPiece::Kind::kRun ||
        !append_field(out, piece.Letter(), piece.text.size())) {
      out += piece.text;
    }
  }
  return out;
}

}  // namespace

DateTimeValue SystemClock::Now() const {
  const std::time_t now = chr::system_clock::to_time_t(chr::system_clock::now());
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    return chr::floor<chr::seconds>(chr::system_clock::now());
  }
  const chr::year_month_day ymd{chr::year{local.tm_year + 1900},
                                chr::month{static_cast<unsigned>(local.tm_mon + 1)},
                                chr::day{static_cast<unsigned>(local.tm_mday)}};
  return DateTimeValue{DateValue{ymd}} + chr::hours{local.tm_hour} + chr::minutes{local.tm_min} +
         chr::seconds{local.tm_sec};
}

DateValue ReadDate(std::string_view text, const DateSettings& settings, YearWindow window) {
  const std::string_view trimmed = TrimBlanks(text);
  if (trimmed.empty()) {
    InvalidDate();
  }
  const std::string_view numeric = WithoutLiterals(trimmed, settings);
  if (!numeric.empty() && IsAsciiDigit(numeric.front())) {
    return ReadNumericDate(numeric, settings, window);
  }
  return ReadEnglishDate(trimmed);
}

// Plain numbers in the calendar's own order, year, month, day: every feature builds its dates
// from fields it has computed as numbers (a month past a carry, a day past the month's end), so
// the date services' maker has taken them so from the start.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
DateValue MakeDate(std::int16_t year, std::int16_t month, std::int16_t day) {
  const chr::year_month_day first{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                  chr::day{1}};
  return DateValue{first} + chr::days{day - 1};
}

std::int16_t WeekdayOf(DateValue date) {
  return static_cast<std::int16_t>(chr::weekday{date}.c_encoding() + 1);
}

std::int16_t DayOf(DateValue date) {
  return static_cast<std::int16_t>(static_cast<unsigned>(Fields(date).day()));
}

std::int16_t MonthOf(DateValue date) {
  return static_cast<std::int16_t>(static_cast<unsigned>(Fields(date).month()));
}

std::int16_t YearOf(DateValue date) {
  return static_cast<std::int16_t>(static_cast<int>(Fields(date).year()));
}

std::int16_t DayOfYearOf(DateValue date) {
  const DateValue new_year{Fields(date).year() / chr::January / 1};
  return static_cast<std::int16_t>((date - new_year).count() + 1);
}

DateFields FieldsOf(DateValue date) {
  const chr::year_month_day ymd = Fields(date);
  const DateValue new_year{ymd.year() / chr::January / 1};
  return DateFields{static_cast<std::int16_t>(static_cast<int>(ymd.year())),
                    static_cast<std::int16_t>(static_cast<unsigned>(ymd.month())),
                    static_cast<std::int16_t>(static_cast<unsigned>(ymd.day())), WeekdayOf(date),
                    static_cast<std::int16_t>((date - new_year).count() + 1)};
}

DateTimeValue CurrentDateTime(const Clock& clock) {
  return clock.Now();
}

DateValue TodayDate(const Clock& clock) {
  return chr::floor<chr::days>(clock.Now());
}

std::string ShortDateText(DateValue date, const DateSettings& settings) {
  const chr::year_month_day ymd = Fields(date);
  return RenderPattern(settings.short_date_pattern,
                       [&ymd](std::string& out, char letter, std::size_t run) {
                         if (letter == 'd' && run <= 2) {
                           AppendNumber(out, static_cast<unsigned>(ymd.day()), run);
                         } else if (letter == 'M' && run <= 2) {
                           AppendNumber(out, static_cast<unsigned>(ymd.month()), run);
                         } else if (letter == 'y' && run == 2) {
                           AppendNumber(out, static_cast<int>(ymd.year()) % 100, 2);
                         } else if (letter == 'y') {
                           AppendNumber(out, static_cast<int>(ymd.year()), run == 1 ? 1 : 4);
                         } else {
                           return false;
                         }
                         return true;
                       });
}

std::string TimeText(DateTimeValue when, const DateSettings& settings) {
  const chr::hh_mm_ss time{when - chr::floor<chr::days>(when)};
  const long hours = time.hours().count();
  const long twelve_hour = hours % 12 == 0 ? 12 : hours % 12;
  const bool has_am_pm = IsTwelveHourPattern(settings.time_pattern);
  return RenderPattern(settings.time_pattern, [&](std::string& out, char letter, std::size_t run) {
    if (letter == 'H' || (letter == 'h' && !has_am_pm)) {
      AppendNumber(out, hours, run);
    } else if (letter == 'h') {
      AppendNumber(out, twelve_hour, run);
    } else if (letter == 'm') {
      AppendNumber(out, time.minutes().count(), run);
    } else if (letter == 's') {
      AppendNumber(out, static_cast<long>(time.seconds().count()), run);
    } else if (letter == 'A' || letter == 'a') {
      const bool upper = letter == 'A';
      out += hours < 12 ? (upper ? "AM" : "am") : (upper ? "PM" : "pm");
    } else if (letter == 'P' || letter == 'p' || letter == 't') {
      // The second letter of "AP"/"ap" and the time zone: nothing to show.
    } else {
      return false;
    }
    return true;
  });
}

std::string CurrentDateText(const Clock& clock, const DateSettings& settings) {
  return ShortDateText(TodayDate(clock), settings);
}

std::string CurrentTimeText(const Clock& clock, const DateSettings& settings) {
  return TimeText(CurrentDateTime(clock), settings);
}

}  // namespace tallimere
