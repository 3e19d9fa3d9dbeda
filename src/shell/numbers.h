// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The numeric test and value of a typed text, the year check every feature shares, and the
// Month Calendar's month check, which works as the year check does.
#pragma once

#include <cstdint>
#include <string_view>
#include <version>

namespace tallimere {

struct Shell;

// True when the text, apart from leading and trailing blanks, is one decimal number: an
// optional sign, ASCII digits with at most one decimal point (at least one digit), and an
// optional exponent (E or e, an optional sign, digits). Nothing else is a number: no
// thousands separators, no hexadecimal, no other scripts' digits, no "inf" or "nan".
bool IsNumberText(std::string_view text);

// The value of a text that passed IsNumberText. A magnitude beyond the range of a double is
// infinite (1e400 is above every year); one too small for it is 0.
double NumberValue(std::string_view text);

namespace detail {
// The two ways NumberValue can read the digits of a number: std::from_chars, where the
// standard library has it for double (GCC's does, the WebAssembly build's libc++ does not), and
// strtod in the C locale, which every C library has. Both give the same value for every text
// that passed IsNumberText; the tests check it wherever both exist.
enum class DecimalReader : bool { kFromChars, kStrtod };
inline constexpr bool kHasFloatFromChars =
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    true;
#else
    false;
#endif
inline constexpr DecimalReader kDecimalReader =
    kHasFloatFromChars ? DecimalReader::kFromChars : DecimalReader::kStrtod;

// NumberValue with the given reader; kFromChars only where kHasFloatFromChars.
double NumberValueWith(std::string_view text, DecimalReader reader);
}  // namespace detail

// The year of a typed text, 1753 to 9999, or 0 when the text is rejected; then the message is
// already in the output box. Checks, the first failure deciding: numeric (code 8), whole
// (code 6), not below MinYear (code 1), not above MaxYear (code 5).
std::int16_t ParseYear(Shell& shell, std::string_view text);

// The month of a typed text, 1 to 12, or 0 when the text is rejected; then the message is
// already in the output box. Checks, the first failure deciding: numeric (code 9), whole on
// its digits as a year is (code 7), from 1 to 12 (code 4).
std::int16_t ParseMonth(Shell& shell, std::string_view text);

}  // namespace tallimere
