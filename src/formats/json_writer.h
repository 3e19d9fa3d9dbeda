// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A writer of JSON (RFC 8259) in its compact form: no blanks between the tokens, integers as
// integers, the members of an object in the order they are written.
//
// Strings are UTF-8. The writer escapes what JSON must have escaped and nothing more, the way
// tallimere-cli has always written its JSON: a quotation mark and a reverse solidus with a
// backslash, the control characters U+0008, U+0009, U+000A, U+000C and U+000D as \b \t \n \f \r
// and the others below U+0020 as \u00xx (lower-case hex digits); every other character, DEL and
// non-ASCII included, stays as it is. A byte that begins no well-formed UTF-8 sequence (a stray
// continuation byte, a truncated, overlong or surrogate sequence, one beyond U+10FFFF) becomes
// U+FFFD, each byte on its own, and a byte-order mark at the very start of a string is left out,
// so that whatever the bytes, the output is UTF-8 and reads back as the same characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tallimere {

// Whether JSON can hold the byte as it is in a string: printable ASCII and DEL, other than
// '"' and '\\'.
constexpr bool IsPlainJsonByte(unsigned char byte) {
  return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// Whether a string can stand in JSON as it is.
constexpr bool IsPlainJsonText(std::string_view text) {
  for (const char character : text) {
    if (!IsPlainJsonByte(static_cast<unsigned char>(character))) {
      return false;
    }
  }
  return true;
}

// The name of an object member, written in the source as a literal. Whether it needs escaping
// is settled when the program is built, so a plain name, as every name the formats write is,
// is copied as it stands.
class JsonKey {
 public:
  // Implicit, so that a member's name is written as the literal it is: json.Key("date").
  consteval JsonKey(const char* name) : name_(name), plain_(IsPlainJsonText(name_)) {}

  [[nodiscard]] constexpr std::string_view Name() const { return name_; }
  [[nodiscard]] constexpr bool Plain() const { return plain_; }

 private:
  std::string_view name_;
  bool plain_;
};

class JsonWriter {
 public:
  // Appends to `out`, which must outlive the writer.
  explicit JsonWriter(std::string& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();

  // The name of the object member whose value comes next.
  void Key(JsonKey key);

  void String(std::string_view text);
  void Number(std::int64_t number);
  void Bool(bool value);
  void Null();

 private:
  // A comma before every value and key but the first of its array or object.
  void Separate();

  std::string& out_;
  bool comma_ = false;
};

// The text as a JSON string, quotation marks included, appended to `out`.
void AppendJsonString(std::string_view text, std::string& out);

}  // namespace tallimere
