// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/numbers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>

#include "calendar/ascii_text.h"
#include "calendar/vocabulary.h"
#include "shell/messages.h"
#include "shell/shell.h"

namespace tallimere {
namespace {

// A number that passed the test, split at its exponent letter: "-12.5e-3" is "-12.5" and -3.
struct DecimalParts {
  std::string_view mantissa;  // the sign, the digits and the decimal point
  long long exponent;         // 0 without an exponent
};

DecimalParts SplitExponent(std::string_view number) {
  const std::size_t letter = number.find_first_of("eE");
  DecimalParts parts{number.substr(0, letter), 0};
  if (letter == std::string_view::npos) {
    return parts;
  }
  std::size_t pos = letter + 1;
  bool negative = false;
  if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) {
    negative = number[pos] == '-';
    ++pos;
  }
  // Beyond the cap the exponent moves the point past every digit a text can hold, and far
  // beyond any double's range.
  constexpr long long kCap = 1'000'000'000'000;
  for (; pos < number.size(); ++pos) {
    parts.exponent = std::min(kCap, parts.exponent * 10 + (number[pos] - '0'));
  }
  if (negative) {
    parts.exponent = -parts.exponent;
  }
  return parts;
}

// Decimal exponent of the leading significant digit of a number that passed the test
// (1234.5 gives 3, 0.01 gives -2), or nothing when every digit is zero.
std::optional<long long> Magnitude(std::string_view number) {
  const DecimalParts parts = SplitExponent(number);
  const std::string_view mantissa = parts.mantissa;
  std::size_t pos = 0;
  while (pos < mantissa.size() && (mantissa[pos] == '+' || mantissa[pos] == '-')) {
    ++pos;
  }
  long long integer_digits = 0;
  long long leading_fraction_zeros = 0;
  bool seen_point = false;
  bool seen_significant = false;
  for (; pos < mantissa.size(); ++pos) {
    const char c = mantissa[pos];
    if (c == '.') {
      seen_point = true;
    } else if (!seen_significant && c == '0') {
      if (seen_point) {
        ++leading_fraction_zeros;
      }
    } else if (!seen_significant) {
      seen_significant = true;
      if (!seen_point) {
        integer_digits = 1;
      }
    } else if (!seen_point) {
      ++integer_digits;
    }
  }
  if (!seen_significant) {
    return std::nullopt;
  }
  return integer_digits > 0 ? integer_digits - 1 + parts.exponent
                            : -(leading_fraction_zeros + 1) + parts.exponent;
}

// Whether a number that passed the test is whole, decided on its decimal digits: every digit
// that the exponent leaves after the decimal point is zero. No rounding is involved, so
// 1752.99999999999999999 is a fraction however close it comes to 1753.
bool IsWholeNumber(std::string_view number) {
  const DecimalParts parts = SplitExponent(number);
  long long integer_digits = 0;  // before the decimal point
  for (const char c : parts.mantissa) {
    if (c == '.') {
      break;
    }
    integer_digits += IsAsciiDigit(c) ? 1 : 0;
  }
  const long long point = integer_digits + parts.exponent;  // digits before the moved point
  long long index = 0;                                      // of the digit, from 0
  for (const char c : parts.mantissa) {
    if (!IsAsciiDigit(c)) {
      continue;
    }
    if (index >= point && c != '0') {
      return false;
    }
    ++index;
  }
  return true;
}

// The C locale, for reading numbers whatever the program's own locale is (a Qt program sets the
// user's, whose decimal sign may be a comma).
class CLocale {
 public:
  CLocale() : handle_(newlocale(LC_ALL_MASK, "C", locale_t{})) {
    if (handle_ == locale_t{}) {
      throw std::bad_alloc();
    }
  }
  CLocale(const CLocale&) = delete;
  CLocale& operator=(const CLocale&) = delete;
  ~CLocale() { freelocale(handle_); }

  [[nodiscard]] locale_t Handle() const { return handle_; }

 private:
  locale_t handle_;
};

// The checks of a typed whole number in a range, in the order they run, each failure with
// its message.
struct WholeNumberRule {
  InputError not_numeric;
  InputError not_whole;
  std::int16_t min;
  InputError below_min;
  std::int16_t max;
  InputError above_max;
};

constexpr WholeNumberRule kYearRule{
    .not_numeric = InputError::kYearNotNumeric,
    .not_whole = InputError::kYearNotInteger,
    .min = MinYear,
    .below_min = InputError::kYearTooSmall,
    .max = MaxYear,
    .above_max = InputError::kYearTooLarge,
};
constexpr WholeNumberRule kMonthRule{
    .not_numeric = InputError::kMonthNotNumeric,
    .not_whole = InputError::kMonthNotInteger,
    .min = kJanuary,
    .below_min = InputError::kInvalidMonth,
    .max = kDecember,
    .above_max = InputError::kInvalidMonth,
};

// The number of a typed text that the rule accepts, or 0 when the text is rejected; then the
// first failing check's message is in the output box. Whole is decided on the written digits.
std::int16_t ParseWholeNumber(Shell& shell, std::string_view text, const WholeNumberRule& rule) {
  if (!IsNumberText(text)) {
    ShowInputError(shell, rule.not_numeric);
    return 0;
  }
  if (!IsWholeNumber(TrimBlanks(text))) {
    ShowInputError(shell, rule.not_whole);
    return 0;
  }
  const double value = NumberValue(text);
  if (value < rule.min) {
    ShowInputError(shell, rule.below_min);
    return 0;
  }
  if (value > rule.max) {
    ShowInputError(shell, rule.above_max);
    return 0;
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace

bool IsNumberText(std::string_view text) {
  const std::string_view number = TrimBlanks(text);
  std::size_t pos = 0;
  if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) {
    ++pos;
  }
  std::size_t digits = 0;
  bool point = false;
  for (; pos < number.size(); ++pos) {
    if (IsAsciiDigit(number[pos])) {
      ++digits;
    } else if (number[pos] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) {
    return false;
  }
  if (pos < number.size() && (number[pos] == 'e' || number[pos] == 'E')) {
    ++pos;
    if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) {
      ++pos;
    }
    std::size_t exponent_digits = 0;
    while (pos < number.size() && IsAsciiDigit(number[pos])) {
      ++pos;
      ++exponent_digits;
    }
    if (exponent_digits == 0) {
      return false;
    }
  }
  return pos == number.size();
}

double NumberValue(std::string_view text) {
  return detail::NumberValueWith(text, detail::kDecimalReader);
}

namespace detail {

double NumberValueWith(std::string_view text, DecimalReader reader) {
  std::string_view number = TrimBlanks(text);
  bool negative = false;
  if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  // Each reader either gives the value or says that it lies beyond a double's range.
  double value = 0.0;
  bool out_of_range = false;
  bool read_whole = false;
  if (reader == DecimalReader::kFromChars) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    out_of_range = error == std::errc::result_out_of_range;
    read_whole = error == std::errc{} && end == number.data() + number.size();
#endif
  } else {
    const CLocale c_locale;
    const std::string digits(number);  // strtod reads up to a NUL
    char* end = nullptr;
    errno = 0;
    value = strtod_l(digits.c_str(), &end, c_locale.Handle());
    // strtod reports a range error for a value rounded to infinity or to zero; a denormal
    // value is kept, as from_chars keeps it.
    out_of_range = errno == ERANGE && (value == 0.0 || std::isinf(value));
    read_whole = !out_of_range && end == digits.c_str() + digits.size();
  }
  if (out_of_range) {
    const auto magnitude = Magnitude(number);
    value = magnitude && *magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (!read_whole) {
    value = 0.0;  // not reached for a text that passed the test
  }
  return negative ? -value : value;
}

}  // namespace detail

std::int16_t ParseYear(Shell& shell, std::string_view text) {
  return ParseWholeNumber(shell, text, kYearRule);
}

std::int16_t ParseMonth(Shell& shell, std::string_view text) {
  return ParseWholeNumber(shell, text, kMonthRule);
}

}  // namespace tallimere
