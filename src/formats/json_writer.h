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

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Writes one JSON value at a time into `out`: an object or an array is whole there once it ends,
// and so is a string, number, boolean or null written outside of them. Until then its bytes
// gather in the writer's own block (a token costs a few stores, where each append to a string
// checks its capacity and ends it anew) and go to `out` when the block is full.
class JsonWriter {
 public:
  // Appends to `out`, which must outlive the writer.
  explicit JsonWriter(std::string& out) : out_(out) {}
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;
  JsonWriter(JsonWriter&&) = delete;
  JsonWriter& operator=(JsonWriter&&) = delete;
  ~JsonWriter() = default;

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }

  // The name of the object member whose value comes next.
  void Key(JsonKey key) {
    const std::string_view name = key.Name();
    if (key.Plain() && name.size() <= kLongestPiece) {
      // The comma, the quoted name and the colon, of sizes the compiler knows for a literal.
      char* next = Room(name.size() + 4);
      next = Separate(next);
      *next++ = '"';
      std::memcpy(next, name.data(), name.size());
      next += name.size();
      *next++ = '"';
      *next++ = ':';
      next_ = next;
    } else {
      EscapedKey(name);
    }
    comma_ = false;
  }

  void String(std::string_view text);

  void Number(std::int64_t number) {
    // A comma, a sign and the 19 digits of the longest 64-bit number.
    constexpr std::size_t kLongestNumber = 21;
    char* next = Separate(Room(kLongestNumber));
    next_ = std::to_chars(next, next + kLongestNumber - 1, number).ptr;
    EndValue();
  }

  void Bool(bool value) { Word(value ? std::string_view("true") : std::string_view("false")); }
  void Null() { Word("null"); }

 private:
  static constexpr std::size_t kBlockBytes = 512;
  // The most a token puts into the block at once; a longer string goes to `out` straight.
  static constexpr std::size_t kLongestPiece = 128;

  // Where the next `bytes` go (at most kLongestPiece and a few): the block, emptied first into
  // `out` when they do not fit.
  char* Room(std::size_t bytes) {
    if (static_cast<std::size_t>(block_.data() + block_.size() - next_) < bytes) {
      Flush();
    }
    return next_;
  }
  // A comma before every value and key but the first of its array or object.
  char* Separate(char* next) const {
    *next = ',';
    return next + (comma_ ? 1 : 0);
  }
  void Open(char bracket) {
    char* next = Separate(Room(2));
    *next++ = bracket;
    next_ = next;
    comma_ = false;
    ++depth_;
  }
  void Close(char bracket) {
    *Room(1) = bracket;
    ++next_;
    --depth_;
    EndValue();
  }
  void Word(std::string_view word) {
    char* next = Separate(Room(word.size() + 1));
    std::memcpy(next, word.data(), word.size());
    next_ = next + word.size();
    EndValue();
  }
  // After a value: the next one is separated from it, and a value outside of any object or
  // array is whole in `out`.
  void EndValue() {
    comma_ = true;
    if (depth_ == 0) {
      Flush();
    }
  }
  void EscapedKey(std::string_view name);
  void Flush() {
    out_.append(block_.data(), static_cast<std::size_t>(next_ - block_.data()));
    next_ = block_.data();
  }

  std::string& out_;
  std::array<char, kBlockBytes> block_;  // written from the start up to next_ only
  char* next_ = block_.data();
  int depth_ = 0;  // the objects and arrays begun and not yet ended
  bool comma_ = false;
};

// The text as a JSON string, quotation marks included, appended to `out`.
void AppendJsonString(std::string_view text, std::string& out);

}  // namespace tallimere
