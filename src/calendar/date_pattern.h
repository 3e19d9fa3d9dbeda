// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Reading a date or time pattern piece by piece: the one place that knows how its fields and
// its quoted text are written.
//
// A pattern is fields and literal text. A field is a run of one pattern letter (d, dd, M, MM,
// yy, yyyy; h, hh, H, HH, m, mm, s, ss, AP, ap, t); any other character outside quotes stands
// for itself. Text in single quotes is literal, so a letter can be shown as it is ("'h'"). Two
// single quotes are one quote, inside quoted text or outside it ("'o''clock'" shows o'clock),
// and a quote that is never closed quotes the rest of the pattern. Pattern letters are ASCII,
// and no byte of a multi-byte UTF-8 character is, so a pattern is read byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace tallimere {

inline constexpr char kPatternQuote = '\'';

// One piece of a pattern. The pieces' sources, one after another, are the whole pattern; their
// texts are what the pattern shows wherever no field is replaced by its value.
struct PatternPiece {
  enum class Kind : std::uint8_t {
    kRun,      // a run of one character outside quotes: a field when it is a pattern letter
    kLiteral,  // quoted text, or the one quote that two quotes stand for
    kQuote,    // a single quote that opens or closes quoted text: shows nothing
  };

  Kind kind;
  std::size_t position;     // where the source starts in the pattern
  std::string_view source;  // the piece as the pattern writes it
  std::string_view text;    // what it shows: the run itself, the quoted text, or one quote

  // Whether the piece is a run of the letter outside quotes ("yy" for 'y', not "'y'").
  [[nodiscard]] constexpr bool IsRunOf(char letter) const {
    return kind == Kind::kRun && text.front() == letter;
  }
  [[nodiscard]] constexpr char Letter() const { return text.front(); }  // of a run
};

// The pieces of a pattern, in order: `for (const PatternPiece& piece : PatternPieces(p))`.
class PatternPieces {
 public:
  class Iterator {
   public:
    using value_type = PatternPiece;
    using difference_type = std::ptrdiff_t;

    constexpr Iterator() = default;
    constexpr explicit Iterator(std::string_view pattern) : pattern_(pattern) { Read(); }

    constexpr const PatternPiece& operator*() const { return piece_; }
    constexpr Iterator& operator++() {
      Read();
      return *this;
    }
    constexpr bool operator==(std::default_sentinel_t /*end*/) const { return at_end_; }

   private:
    // Reads the piece that starts where the last one ended.
    constexpr void Read() {
      const std::size_t start = next_;
      if (start >= pattern_.size()) {
        at_end_ = true;
        return;
      }
      const auto piece = [&](PatternPiece::Kind kind, std::size_t length, std::size_t shown) {
        piece_ = PatternPiece{kind, start, pattern_.substr(start, length),
                              pattern_.substr(start, shown)};
        next_ = start + length;
      };
      const char c = pattern_[start];
      if (c == kPatternQuote) {
        if (start + 1 < pattern_.size() && pattern_[start + 1] == kPatternQuote) {
          piece(PatternPiece::Kind::kLiteral, 2, 1);  // '' shows one quote, quoted or not
        } else {
          quoted_ = !quoted_;
          piece(PatternPiece::Kind::kQuote, 1, 0);
        }
        return;
      }
      std::size_t end = start + 1;
      if (quoted_) {
        end = pattern_.find(kPatternQuote, start);
        end = end == std::string_view::npos ? pattern_.size() : end;
      } else {
        while (end < pattern_.size() && pattern_[end] == c) {
          ++end;
        }
      }
      piece(quoted_ ? PatternPiece::Kind::kLiteral : PatternPiece::Kind::kRun, end - start,
            end - start);
    }

    std::string_view pattern_;
    std::size_t next_ = 0;
    bool quoted_ = false;
    bool at_end_ = false;
    PatternPiece piece_{};
  };

  constexpr explicit PatternPieces(std::string_view pattern) : pattern_(pattern) {}

  [[nodiscard]] constexpr Iterator begin() const { return Iterator(pattern_); }
  [[nodiscard]] constexpr std::default_sentinel_t end() const { return std::default_sentinel; }

 private:
  std::string_view pattern_;
};

// A run of one field letter: where it starts in the pattern and how long it is.
struct FieldRun {
  std::size_t position;
  std::size_t length;

  [[nodiscard]] constexpr std::size_t End() const { return position + length; }
  friend constexpr bool operator==(const FieldRun&, const FieldRun&) = default;
};

// The first run of the letter outside quotes, if there is one.
constexpr std::optional<FieldRun> FirstRunOf(std::string_view pattern, char letter) {
  for (const PatternPiece& piece : PatternPieces(pattern)) {
    if (piece.IsRunOf(letter)) {
      return FieldRun{piece.position, piece.text.size()};
    }
  }
  return std::nullopt;
}

// Whether a time pattern has a 12-hour clock: an AM/PM field (AP or ap) outside quotes. Then
// h and hh count the hours 1 to 12; otherwise they count 0 to 23, as H and HH do.
constexpr bool IsTwelveHourPattern(std::string_view time_pattern) {
  for (const PatternPiece& piece : PatternPieces(time_pattern)) {
    if (piece.IsRunOf('A') || piece.IsRunOf('a')) {
      return true;
    }
  }
  return false;
}

// The text a stretch of pattern shows with its fields left as their letters: the quotes go and
// '' is one quote ("'de' " shows "de ").
std::string ShownText(std::string_view stretch);

static_assert(FirstRunOf("d 'of' MMMM yyyy", 'y') == FieldRun{12, 4});
static_assert(FirstRunOf("'yyyy' dd/MM", 'y') == std::nullopt);
static_assert(IsTwelveHourPattern("h:mm:ss AP") && !IsTwelveHourPattern("H:mm 'am'"));

}  // namespace tallimere
