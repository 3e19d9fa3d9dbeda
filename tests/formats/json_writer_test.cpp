// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The JSON writer: its punctuation, numbers and strings, worked out by hand. (The native build
// also holds it against QJsonDocument, json_oracle_test.cpp.)
#include "formats/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tallimere {
namespace {

// AppendJsonString adds to the end of its output, quotes included, so starting from an empty
// string leaves just the quoted text.
std::string Quoted(std::string_view text) {
  std::string out;
  AppendJsonString(text, out);
  return out;
}

// Puts a value after each thing that could upset the comma state: an empty array, an empty object,
// a null, a nested array and a nested object. A value that follows its key takes a colon and no
// comma. The text is read straight from out, with no finishing call on the writer.
TEST(JsonWriterTest, CommasGoBetweenTheMembersAndItemsOnly) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("a");
  json.BeginArray();
  json.EndArray();
  json.Key("b");
  json.BeginObject();
  json.EndObject();
  json.Key("c");
  json.BeginArray();
  json.Number(1);
  json.Null();
  json.BeginArray();
  json.Bool(true);
  json.Bool(false);
  json.EndArray();
  json.BeginObject();
  json.Key("d");
  json.String("e");
  json.EndObject();
  json.String("");
  json.EndArray();
  json.EndObject();
  EXPECT_EQ(out, R"({"a":[],"b":{},"c":[1,null,[true,false],{"d":"e"},""]})");
}

// The limits matter most. Beyond 2^53 = 9007199254740992 a double no longer holds each integer, so
// the largest 64-bit value would come out rounded if it passed through one. The smallest has no
// positive counterpart in 64 bits, so it can't be written by negating it first.
TEST(JsonWriterTest, NumbersAreWrittenAsIntegers) {
  struct Case {
    std::int64_t number;
    const char* expected;
  };
  const Case kCases[] = {
      {0, "0"},
      {7, "7"},
      {-5, "-5"},
      {2451173, "2451173"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
      {std::int64_t{1} << 53, "9007199254740992"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.expected);
    // A fresh string and writer for each number, since a second value in the same writer would be
    // a further item.
    std::string out;
    JsonWriter json(out);
    json.Number(c.number);
    EXPECT_EQ(out, c.expected);
  }
}

TEST(JsonWriterTest, StringsEscapeWhatJsonAsksAndKeepTheRest) {
  struct Case {
    const char* name;
    // A std::string rather than a char pointer, so that the row with a zero byte can give its
    // length, 4, and not end at once.
    std::string text;
    std::string expected;
  };
  // Some literals are split in two because a hex escape takes in all the hex digits that follow:
  // "\x9fe" would be read as one escape, not as the byte 9f and the letter e. In the expected
  // texts \xef\xbf\xbd is U+FFFD, so the cut-off \xe2\x82 before z gives two of them and then the
  // z.
  const std::vector<Case> cases{
      {"plain", "St. Stephen's Day", R"("St. Stephen's Day")"},
      {"empty", "", R"("")"},
      {"quote and backslash", R"(a"b\c)", R"("a\"b\\c")"},
      {"a solidus stays", "1/2", R"("1/2")"},
      {"the short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
      {"other control characters", std::string("\x00\x01\x0b\x1f", 4),
       R"("\u0000\u0001\u000b\u001f")"},
      {"DEL stays", "\x7f", "\"\x7f\""},
      {"two-byte characters",
       "Stra\xc3\x9f"
       "e \xc2\x80",
       "\"Stra\xc3\x9f"
       "e \xc2\x80\""},
      {"three and four bytes", "\xe2\x80\xa8\xef\xbf\xbf\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf",
       "\"\xe2\x80\xa8\xef\xbf\xbf\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\""},
      {"a byte-order mark at the start is left out",
       "\xef\xbb\xbf"
       "a",
       R"("a")"},
      {"one elsewhere stays", "a\xef\xbb\xbf", "\"a\xef\xbb\xbf\""},
      // Each byte of an ill-formed sequence becomes U+FFFD on its own.
      {"a stray continuation byte", "a\x80z", "\"a\xef\xbf\xbdz\""},
      {"a truncated sequence", "\xe2\x82z", "\"\xef\xbf\xbd\xef\xbf\xbdz\""},
      {"truncated at the end", "\xf0\x9f\x98", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
      {"overlong", "\xc0\x80\xe0\x80\x80",
       "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
      {"a surrogate", "\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80",
       "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
      {"bytes no sequence begins with", "\xf5\xff", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
      {"a control character after a bad byte", "\xc3\n", "\"\xef\xbf\xbd\\n\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Quoted(c.text), c.expected);
  }
}

// A key found plain when the program is built is copied as it stands: the bytes it may hold
// are exactly those the writer leaves unescaped.
TEST(JsonWriterTest, PlainBytesAreThoseTheWriterLeavesAsTheyAre) {
  // Covers all 256 byte values. One from 0x80 up is ill-formed on its own and is replaced, so it
  // doesn't count as plain.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text(1, static_cast<char>(byte));
    // The expected answer is taken from the writer's own output, so the test fails if either the
    // writer or the predicate changes alone.
    const bool kept = Quoted(text) == "\"" + text + "\"";
    EXPECT_EQ(IsPlainJsonByte(static_cast<unsigned char>(byte)), kept) << "byte " << byte;
    // The prefix makes sure the whole text is looked at and not just its first byte.
    EXPECT_EQ(IsPlainJsonText("ab" + text), kept) << "byte " << byte;
  }
  // Checked while compiling, so Plain() has to stay usable in constant expressions or the build
  // stops here.
  static_assert(JsonKey("julianDay").Plain() && !JsonKey("a\"b").Plain());
}

// This key holds a quote, so it is not plain and has to be escaped instead of copied.
TEST(JsonWriterTest, KeysAreStringsToo) {
  std::string out;
  JsonWriter json(out);
  json.BeginObject();
  json.Key("a\"b");
  json.Number(1);
  json.EndObject();
  EXPECT_EQ(out, R"({"a\"b":1})");
}

// Whatever the sizes of its pieces, a value is written whole and in order, after what `out`
// held: strings plain and not, of every length around the most the writer copies at once, in
// objects and arrays long enough to take several of its blocks, each against the string of the
// same pieces put together one by one.
TEST(JsonWriterTest, LongValuesAreWrittenWholeAfterWhatWasThere) {
  std::string out = "kept:";
  std::string expected = out;
  JsonWriter json(out);
  json.BeginArray();
  expected += '[';
  for (std::size_t length = 100; length <= 600; length += 7) {
    const std::string plain(length, static_cast<char>('a' + length % 26));
    const std::string escaped = plain.substr(0, length / 2) + "\"\n" + plain.substr(length / 2);
    json.BeginObject();
    json.Key("plain");
    json.String(plain);
    json.Key("escaped");
    json.String(escaped);
    json.Key("n");
    json.Number(static_cast<std::int64_t>(length));
    json.EndObject();
    expected += (length == 100 ? "" : ",") + std::string(R"({"plain":)") + Quoted(plain) +
                R"(,"escaped":)" + Quoted(escaped) + R"(,"n":)" + std::to_string(length) + "}";
  }
  json.Bool(false);
  json.EndArray();
  expected += ",false]";
  EXPECT_EQ(out, expected);
}

}  // namespace
}  // namespace tallimere
