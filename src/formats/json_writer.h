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

class JsonWriter {
 public:
  // Appends to `out`, which must outlive the writer.
  explicit JsonWriter(std::string& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();

  // The name of the object member whose value comes next.
  void Key(std::string_view key);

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
