// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

using testing::HandlerRun;

struct NumberTextCase {
  const char* text;
  bool number;
};
constexpr NumberTextCase kNumberTextCases[] = {
    {"1998", true},      {" 1998 ", true},  {"+5", true},     {"-5", true},
    {"1995.", true},     {".5", true},      {"1995.5", true}, {"2e3", true},
    {"2E+3", true},      {"2e-3", true},    {"1e400", true},  {"-0", true},
    {"", false},         {"   ", false},    {".", false},     {"+", false},
    {"1 998", false},    {"19 98", false},  {"1.2.3", false}, {"2e", false},
    {"e3", false},       {"1,998", false},  {"0x7D0", false}, {"NaN", false},
    {"Infinity", false}, {"inf", false},    {"abc", false},   {"1998a", false},
    {"\t1998", false},   {"1998\n", false}, {"--5", false},   {"\xd9\xa1\xd9\xa9", false},
};

TEST(IsNumberTextTest, DecimalNumbersOnly) {
  for (const NumberTextCase& c : kNumberTextCases) {
    EXPECT_EQ(IsNumberText(c.text), c.number) << '"' << c.text << '"';
  }
}

struct NumberValueCase {
  const char* text;
  double value;
};
constexpr NumberValueCase kNumberValueCases[] = {
    {"1998", 1998.0},  {" 1998 ", 1998.0}, {"+5", 5.0},           {"-5", -5.0},
    {"1995.", 1995.0}, {".5", 0.5},        {"2e3", 2000.0},       {"2E+3", 2000.0},
    {"25e-1", 2.5},    {"1e-400", 0.0},    {"0.0000e999999", 0.0}};

TEST(NumberValueTest, ValuesOfNumbers) {
  for (const NumberValueCase& c : kNumberValueCases) {
    EXPECT_EQ(NumberValue(c.text), c.value) << c.text;
  }
  EXPECT_EQ(NumberValue("1e400"), HUGE_VAL);
  EXPECT_EQ(NumberValue("-1e400"), -HUGE_VAL);
  EXPECT_EQ(NumberValue("123456789e99999999999999999999"), HUGE_VAL);
  EXPECT_EQ(NumberValue("0.001e310"), 1e307);
  EXPECT_TRUE(std::signbit(NumberValue("-0")));
}

// Digit runs too long for the tables above, at both edges of a double's range. The value of a
// text beyond the range is decided on the decimal exponent of its first significant digit
// (10 to the power -901 is 0, 10 to the power 396 is infinite); whether a year is whole, on its
// digits. Each case gives its value as a worked number.
TEST(NumberValueTest, LongDigitRunsAtTheEdgesOfTheRange) {
  const std::string thousand_zeros(1000, '0');
  struct Case {
    std::string text;
    double value;
    const char* message;  // ParseYear's; "" when the text is a year
  };
  const Case kCases[] = {
      // Only fraction digits: 10^-1001 * 10^100 underflows to 0, and is a fraction.
      {"0." + thousand_zeros + "1e100", 0.0, "Year must be an integer value."},
      {"-0." + thousand_zeros + "1e100", -0.0, "Year must be an integer value."},
      // Only fraction digits: 10^-4 * 10^400 overflows, and is whole.
      {"0.0001e400", HUGE_VAL, "Year must not exceed 9999."},
      {"-0.0001e400", -HUGE_VAL, "Year must be greater than 1752."},
      {".0001e400", HUGE_VAL, "Year must not exceed 9999."},
      // Integer digits too: 12.5 * 10^400 is whole and infinite.
      {"12.5e400", HUGE_VAL, "Year must not exceed 9999."},
      {"12.5e-400", 0.0, "Year must be an integer value."},
      // A written sign of the exponent: 10^-1001 * 10^+5 underflows, 10^1000 * 10^-5 overflows.
      {"0." + thousand_zeros + "1e+5", 0.0, "Year must be an integer value."},
      {"1" + thousand_zeros + "e-5", HUGE_VAL, "Year must not exceed 9999."},
      // Whole after a long fraction: the exponent moves the point past the last digit.
      {"0." + thousand_zeros + "1e1001", 1.0, "Year must be greater than 1752."},
      {"0." + thousand_zeros + "1995e1004", 1995.0, ""},
      {"0." + thousand_zeros + "1995e1003", 199.5, "Year must be an integer value."},
      {"1995." + thousand_zeros, 1995.0, ""},
      {"1995." + thousand_zeros + "1", 1995.0, "Year must be an integer value."},
      // Zeros alone are whole and 0, however far the exponent reaches.
      {"0." + thousand_zeros + "e-99999999999999999999", 0.0, "Year must be greater than 1752."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text.size() > 40
                     ? c.text.substr(0, 8) + "..." + c.text.substr(c.text.size() - 12)
                     : c.text);
    ASSERT_TRUE(IsNumberText(c.text));
    const double value = NumberValue(c.text);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(std::signbit(value), std::signbit(c.value));
    HandlerRun run({});
    const std::int16_t year = ParseYear(run.shell, c.text);
    EXPECT_EQ(run.shell.box.text, c.message);
    EXPECT_EQ(year, *c.message == '\0' ? static_cast<std::int16_t>(c.value) : 0);
  }
}

// Every text that passes the numeric test has a finite or infinite value, never NaN.
TEST(NumberValueTest, AgreesWithTheTest) {
  for (const char* text : {"1", "1.", ".1", "1e1", "-.1e-1", "+000", "9e9999", "1e-9999"}) {
    ASSERT_TRUE(IsNumberText(text)) << text;
    EXPECT_FALSE(std::isnan(NumberValue(text))) << text;
  }
}

struct ParseYearCase {
  const char* text;
  std::int16_t year;    // 0: rejected
  const char* message;  // the box's text after the call
};
constexpr ParseYearCase kParseYearCases[] = {
    {"1753", 1753, ""},
    {"9999", 9999, ""},
    {"1995.0", 1995, ""},
    {"1995.", 1995, ""},
    {" 1995 ", 1995, ""},
    {"2e3", 2000, ""},
    {"1752", 0, "Year must be greater than 1752."},
    {"10000", 0, "Year must not exceed 9999."},
    {"1995.5", 0, "Year must be an integer value."},
    {"17525.5", 0, "Year must be an integer value."},  // whole-number test comes first
    {"abc", 0, "Year value must be numeric."},
    {"19 95", 0, "Year value must be numeric."},
    {"", 0, "Year value must be numeric."},
    {"-5", 0, "Year must be greater than 1752."},
    {"0", 0, "Year must be greater than 1752."},
    {"-0", 0, "Year must be greater than 1752."},
    {"1e400", 0, "Year must not exceed 9999."},
    {"-1e400", 0, "Year must be greater than 1752."},
    {"1e-400", 0, "Year must be an integer value."},  // 10 to the power -400: a fraction
    {"0x7D0", 0, "Year value must be numeric."},
    // Whole or not is decided on the digits, not on a rounded value.
    {"1752.99999999999999999", 0, "Year must be an integer value."},
    {"9999.00000000000001", 0, "Year must be an integer value."},
    {"1995.000", 1995, ""},
    {"1.7530e3", 1753, ""},
    {"17530e-1", 1753, ""},
    {"19950000e-4", 1995, ""},
    {"17535e-1", 0, "Year must be an integer value."},
    {"1.99501e3", 0, "Year must be an integer value."},
    {".1995e4", 1995, ""},
    {"100000000000000000000000.5", 0, "Year must be an integer value."},
    {"0.5e1", 0, "Year must be greater than 1752."},
    {"0e-5", 0, "Year must be greater than 1752."},
    {"0.000e-99999999999999999999", 0, "Year must be greater than 1752."},
    {"-0.0", 0, "Year must be greater than 1752."},
    {"1e99999999999999999999", 0, "Year must not exceed 9999."},
    {"1e-99999999999999999999", 0, "Year must be an integer value."},
    {"2e+3", 2000, ""},
};

TEST(ParseYearTest, AcceptsAndRejectsInOrder) {
  for (const ParseYearCase& c : kParseYearCases) {
    SCOPED_TRACE(c.text);
    HandlerRun run({});
    run.shell.box.point_size = kYearCalendarPointSize;
    EXPECT_EQ(ParseYear(run.shell, c.text), c.year);
    EXPECT_EQ(run.shell.box.text, c.message);
    if (c.year == 0) {
      EXPECT_EQ(run.shell.box.colour, ErrorColour);
      EXPECT_EQ(run.shell.box.point_size, kNormalPointSize);
    } else {
      EXPECT_EQ(run.shell.box.colour, NormalColour);
      EXPECT_EQ(run.shell.box.point_size, kYearCalendarPointSize);  // untouched
    }
  }
}

struct ParseMonthCase {
  const char* text;
  std::int16_t month;   // 0: rejected
  const char* message;  // the box's text after the call
};
constexpr ParseMonthCase kParseMonthCases[] = {
    {"1", 1, ""},
    {"12", 12, ""},
    {" 02 ", 2, ""},
    {"+2", 2, ""},
    {"2.0", 2, ""},
    {"2.", 2, ""},
    {"0.2e1", 2, ""},
    {"", 0, "Month value must be numeric."},
    {" ", 0, "Month value must be numeric."},
    {"x", 0, "Month value must be numeric."},
    {"1 2", 0, "Month value must be numeric."},
    {"1.5", 0, "Month must be an integer value."},
    {"12.5", 0, "Month must be an integer value."},  // whole-number test comes first
    {"0", 0, "Invalid month value."},
    {"-0", 0, "Invalid month value."},
    {"13", 0, "Invalid month value."},
    {"-1", 0, "Invalid month value."},
    {"1e400", 0, "Invalid month value."},
    {"-1e400", 0, "Invalid month value."},
    // Whole or not is decided on the digits, as for a year: a double would round these to
    // whole months.
    {"1.00000000000000001", 0, "Month must be an integer value."},
    {"0.99999999999999999999", 0, "Month must be an integer value."},
    {"12.0000000000000001", 0, "Month must be an integer value."},
    {"1e-400", 0, "Month must be an integer value."},
    {"1.000000000000000000", 1, ""},
    {"120e-1", 12, ""},
};

TEST(ParseMonthTest, AcceptsAndRejectsInOrder) {
  for (const ParseMonthCase& c : kParseMonthCases) {
    SCOPED_TRACE(c.text);
    HandlerRun run({});
    EXPECT_EQ(ParseMonth(run.shell, c.text), c.month);
    EXPECT_EQ(run.shell.box.text, c.message);
    EXPECT_EQ(run.shell.box.colour, c.month == 0 ? ErrorColour : NormalColour);
  }
}

// A month and a year are whole alike: for every text of the two tables, the month check says
// "not an integer" exactly when the year check does.
TEST(ParseMonthTest, WholeExactlyWhenAYearIsWhole) {
  std::vector<std::string> texts;
  for (const ParseYearCase& c : kParseYearCases) {
    texts.emplace_back(c.text);
  }
  for (const ParseMonthCase& c : kParseMonthCases) {
    texts.emplace_back(c.text);
  }
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    HandlerRun year_run({});
    HandlerRun month_run({});
    ParseYear(year_run.shell, text);
    ParseMonth(month_run.shell, text);
    EXPECT_EQ(year_run.shell.box.text == "Year must be an integer value.",
              month_run.shell.box.text == "Month must be an integer value.");
    EXPECT_EQ(year_run.shell.box.text == "Year value must be numeric.",
              month_run.shell.box.text == "Month value must be numeric.");
  }
}

std::uint64_t Bits(double value) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Where the standard library reads doubles with from_chars, the portable reader (strtod in the C
// locale, what the WebAssembly build takes) gives the same bits for every number of the tables
// above and at the edges of a double's range: rounding halfway, the largest finite value and
// the first that rounds to infinity, denormals, and the first value that rounds to zero.
TEST(NumberValueTest, PortableReaderAgreesWithFromChars) {
  if constexpr (!detail::kHasFloatFromChars) {
    GTEST_SKIP() << "this standard library has no floating-point from_chars to compare with";
  }
  std::vector<std::string> texts;
  for (const NumberTextCase& c : kNumberTextCases) {
    texts.emplace_back(c.text);
  }
  for (const NumberValueCase& c : kNumberValueCases) {
    texts.emplace_back(c.text);
  }
  for (const ParseYearCase& c : kParseYearCases) {
    texts.emplace_back(c.text);
  }
  for (const char* edge :
       {"1e400", "-1e400", "123456789e99999999999999999999", "0.001e310", "-0", "9007199254740993",
        "0.1", "1995.000000000000000000001", "1.7976931348623157e308", "1.7976931348623159e308",
        "2.2250738585072014e-308", "4.9406564584124654e-324", "2.4703282292062328e-324",
        "2.4703282292062327e-324", "1e-310", "-1e-320", "0e-999999999999", "00001998.5000"}) {
    texts.emplace_back(edge);
  }
  for (const std::string& text : texts) {
    if (!IsNumberText(text)) {
      continue;
    }
    SCOPED_TRACE(text);
    const double from_chars = detail::NumberValueWith(text, detail::DecimalReader::kFromChars);
    const double portable = detail::NumberValueWith(text, detail::DecimalReader::kStrtod);
    EXPECT_EQ(Bits(portable), Bits(from_chars)) << from_chars << " against " << portable;
  }
}

}  // namespace
}  // namespace tallimere
