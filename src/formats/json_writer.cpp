// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formats/json_writer.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace tallimere {
namespace {

constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";  // U+FFFD
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";         // U+FEFF

// IsPlainJsonByte as a table, which the loop over a string's bytes reads.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (std::size_t byte = 0; byte < plain.size(); ++byte) {
    plain[byte] = IsPlainJsonByte(static_cast<unsigned char>(byte));
  }
  return plain;
}();

constexpr bool IsPlain(unsigned char byte) {
  return kPlainBytes[byte];
}

constexpr bool IsContinuation(unsigned byte) {
  return byte >= 0x80 && byte <= 0xbf;
}

// The length of the well-formed UTF-8 sequence of two to four bytes at the start of `text`
// (Unicode's table of well-formed byte sequences), or 0 when none starts there.
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t at) -> unsigned {
    return at < text.size() ? static_cast<unsigned char>(text[at]) : 0U;
  };
  const unsigned lead = byte(0);
  // The range the second byte must lie in, which rules out overlong forms, surrogates and
  // code points past U+10FFFF.
  unsigned low = 0x80;
  unsigned high = 0xbf;
  std::size_t length = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    low = lead == 0xe0 ? 0xa0 : 0x80;
    high = lead == 0xed ? 0x9f : 0xbf;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    low = lead == 0xf0 ? 0x90 : 0x80;
    high = lead == 0xf4 ? 0x8f : 0xbf;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) {
    return 0;
  }
  for (std::size_t at = 2; at < length; ++at) {
    if (!IsContinuation(byte(at))) {
      return 0;
    }
  }
  return length;
}

void AppendEscaped(unsigned char byte, std::string& out) {
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  out += "\\u00";
  out += kHexDigits[byte >> 4U];
  out += kHexDigits[byte & 0xfU];
}

}  // namespace

void AppendJsonString(std::string_view text, std::string& out) {
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  const auto plain_length = [](std::string_view rest) {
    std::size_t plain = 0;
    while (plain < rest.size() && IsPlain(static_cast<unsigned char>(rest[plain]))) {
      ++plain;
    }
    return plain;
  };
  std::size_t plain = plain_length(text);
  if (plain == text.size()) {
    // Nothing to escape, as in every name and date the features write: the string in one
    // piece, quotation marks and all.
    const std::size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* const quoted = out.data() + at;
    quoted[0] = '"';
    text.copy(quoted + 1, text.size());
    quoted[text.size() + 1] = '"';
    return;
  }
  out += '"';
  for (;;) {
    out.append(text.data(), plain);
    text.remove_prefix(plain);
    if (text.empty()) {
      break;
    }
    const auto byte = static_cast<unsigned char>(text.front());
    if (byte < 0x80) {
      AppendEscaped(byte, out);
      text.remove_prefix(1);
    } else if (const std::size_t length = SequenceLength(text); length != 0) {
      out.append(text.data(), length);
      text.remove_prefix(length);
    } else {
      out += kReplacementCharacter;
      text.remove_prefix(1);
    }
    plain = plain_length(text);
  }
  out += '"';
}

void JsonWriter::String(std::string_view text) {
  std::size_t plain = 0;
  while (plain < text.size() && IsPlain(static_cast<unsigned char>(text[plain]))) {
    ++plain;
  }
  if (plain == text.size() && text.size() <= kLongestPiece) {
    // Nothing to escape, as in every name and date the features write: copied as it stands.
    char* next = Separate(Room(text.size() + 3));
    *next++ = '"';
    std::memcpy(next, text.data(), text.size());
    next += text.size();
    *next++ = '"';
    next_ = next;
  } else {
    if (comma_) {
      *Room(1) = ',';
      ++next_;
    }
    Flush();
    AppendJsonString(text, out_);
  }
  EndValue();
}

void JsonWriter::EscapedKey(std::string_view name) {
  if (comma_) {
    *Room(1) = ',';
    ++next_;
  }
  Flush();
  AppendJsonString(name, out_);
  out_ += ':';
}

}  // namespace tallimere
