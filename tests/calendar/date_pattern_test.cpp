// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pattern walker: its pieces for the patterns locales write and for every way of placing
// quotes, checked against a second reading that counts quotes instead of walking pieces; the
// first run of a field and the 12-hour test on top of it.
#include "calendar/date_pattern.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tallimere {
namespace {

using Kind = PatternPiece::Kind;

struct Piece {
  Kind kind;
  std::string source;
  std::string text;

  friend bool operator==(const Piece&, const Piece&) = default;
};

void PrintTo(const Piece& piece, std::ostream* out) {
  constexpr const char* kKinds[] = {"run", "literal", "quote"};
  *out << kKinds[static_cast<int>(piece.kind)] << " [" << piece.source << "] shows [" << piece.text
       << "]";
}

std::vector<Piece> PiecesOf(std::string_view pattern) {
  std::vector<Piece> pieces;
  for (const PatternPiece& piece : PatternPieces(pattern)) {
    pieces.push_back({piece.kind, std::string(piece.source), std::string(piece.text)});
  }
  return pieces;
}

TEST(PatternPiecesTest, PiecesOfLocalesAndQuotes) {
  struct Case {
    const char* pattern;
    std::vector<Piece> pieces;
  };
  const Case cases[] = {
      {"dd/MM/yyyy",
       {{Kind::kRun, "dd", "dd"},
        {Kind::kRun, "/", "/"},
        {Kind::kRun, "MM", "MM"},
        {Kind::kRun, "/", "/"},
        {Kind::kRun, "yyyy", "yyyy"}}},
      {"H:mm 'ч'.",  // bg_BG: quoted UTF-8 text
       {{Kind::kRun, "H", "H"},
        {Kind::kRun, ":", ":"},
        {Kind::kRun, "mm", "mm"},
        {Kind::kRun, " ", " "},
        {Kind::kQuote, "'", ""},
        {Kind::kLiteral, "ч", "ч"},
        {Kind::kQuote, "'", ""},
        {Kind::kRun, ".", "."}}},
      {"HH 'h' mm",  // fr_CA: a letter in quotes is no field
       {{Kind::kRun, "HH", "HH"},
        {Kind::kRun, " ", " "},
        {Kind::kQuote, "'", ""},
        {Kind::kLiteral, "h", "h"},
        {Kind::kQuote, "'", ""},
        {Kind::kRun, " ", " "},
        {Kind::kRun, "mm", "mm"}}},
      {"'o''clock' h",  // two quotes in quoted text are one quote, and the text goes on
       {{Kind::kQuote, "'", ""},
        {Kind::kLiteral, "o", "o"},
        {Kind::kLiteral, "''", "'"},
        {Kind::kLiteral, "clock", "clock"},
        {Kind::kQuote, "'", ""},
        {Kind::kRun, " ", " "},
        {Kind::kRun, "h", "h"}}},
      {"h''mm",  // and outside it
       {{Kind::kRun, "h", "h"}, {Kind::kLiteral, "''", "'"}, {Kind::kRun, "mm", "mm"}}},
      {"'''", {{Kind::kLiteral, "''", "'"}, {Kind::kQuote, "'", ""}}},
      {"d 'of",
       {{Kind::kRun, "d", "d"},
        {Kind::kRun, " ", " "},
        {Kind::kQuote, "'", ""},
        {Kind::kLiteral, "of", "of"}}},  // a quote never closed runs to the end
      {"''''", {{Kind::kLiteral, "''", "'"}, {Kind::kLiteral, "''", "'"}}},
      {"'", {{Kind::kQuote, "'", ""}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(PiecesOf(c.pattern), c.pieces);
  }
}

// A second reading of a pattern, character by character: a character is quoted when an odd
// number of quotes stand before it, and the text shown drops every quote except that two in a
// row show one.
struct QuoteCount {
  std::vector<bool> quoted;  // of each character
  std::string shown;
};

QuoteCount CountQuotes(std::string_view pattern) {
  QuoteCount count;
  bool quoted = false;
  for (std::size_t pos = 0; pos < pattern.size(); ++pos) {
    count.quoted.push_back(quoted);
    if (pattern[pos] != '\'') {
      count.shown += pattern[pos];
    } else if (pos + 1 < pattern.size() && pattern[pos + 1] == '\'') {
      count.shown += '\'';
      count.quoted.push_back(quoted);
      ++pos;
    } else {
      quoted = !quoted;
    }
  }
  return count;
}

// Every pattern of up to seven characters made of a field letter, a blank, a separator and the
// quote: the pieces follow one another through the whole pattern, runs are whole runs outside
// quotes, literals are inside quotes or are a pair of quotes, and the texts shown are the
// second reading's.
TEST(PatternPiecesTest, EveryPlacingOfQuotesAgreesWithCountingThem) {
  constexpr std::string_view kAlphabet = "d '/";
  constexpr std::size_t kMaxLength = 7;
  std::vector<std::string> patterns{""};
  for (std::size_t length = 1; length <= kMaxLength; ++length) {
    const std::size_t shorter = patterns.size();
    for (std::size_t i = 0; i < shorter; ++i) {
      if (patterns[i].size() == length - 1) {
        for (const char c : kAlphabet) {
          patterns.push_back(patterns[i] + c);
        }
      }
    }
  }
  ASSERT_EQ(patterns.size(), 21845U);  // 4^0 + ... + 4^7
  for (const std::string& pattern : patterns) {
    SCOPED_TRACE("[" + pattern + "]");
    const QuoteCount count = CountQuotes(pattern);
    std::size_t next = 0;
    std::string shown;
    for (const PatternPiece& piece : PatternPieces(pattern)) {
      ASSERT_EQ(piece.position, next);
      ASSERT_EQ(pattern.substr(piece.position, piece.source.size()), piece.source);
      ASSERT_FALSE(piece.source.empty());
      next += piece.source.size();
      shown += piece.text;
      const bool quoted = count.quoted[piece.position];
      switch (piece.kind) {
        case Kind::kRun:
          ASSERT_FALSE(quoted);
          ASSERT_EQ(piece.source, piece.text);
          ASSERT_EQ(piece.source.find_first_not_of(piece.Letter()), std::string_view::npos);
          ASSERT_NE(piece.Letter(), '\'');
          ASSERT_FALSE(next < pattern.size() && pattern[next] == piece.Letter());  // whole run
          break;
        case Kind::kLiteral:
          if (piece.source == "''") {
            ASSERT_EQ(piece.text, "'");
          } else {
            ASSERT_TRUE(quoted);
            ASSERT_EQ(piece.source, piece.text);
            ASSERT_EQ(piece.source.find('\''), std::string_view::npos);
          }
          break;
        case Kind::kQuote:
          ASSERT_EQ(piece.source, "'");
          ASSERT_TRUE(piece.text.empty());
          break;
      }
    }
    ASSERT_EQ(next, pattern.size());
    ASSERT_EQ(shown, count.shown);
    ASSERT_EQ(ShownText(pattern), count.shown);
  }
}

TEST(FirstRunOfTest, TheFirstRunOutsideQuotes) {
  struct Case {
    const char* pattern;
    char letter;
    std::optional<FieldRun> run;
  };
  const Case cases[] = {
      {"dd/MM/yyyy", 'd', FieldRun{0, 2}},
      {"dd/MM/yyyy", 'M', FieldRun{3, 2}},
      {"dd/MM/yyyy", 'y', FieldRun{6, 4}},
      {"yyyy. M. d.", 'd', FieldRun{9, 1}},
      {"'d' d/M/y", 'd', FieldRun{4, 1}},            // not the quoted one
      {"d'/'M'/'yyyy", 'M', FieldRun{4, 1}},         // quoted separators
      {"yyyy'年'M'月'd'日'", 'd', FieldRun{15, 1}},  // positions count UTF-8 bytes
      {"d/M/yy d", 'd', FieldRun{0, 1}},             // the first of two
      {"H:mm 'ch'", 'h', std::nullopt},
      {"'it''s m'", 'm', std::nullopt},  // quoted text goes on after two quotes
      {"", 'd', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.letter);
    EXPECT_EQ(FirstRunOf(c.pattern, c.letter), c.run);
  }
}

TEST(IsTwelveHourPatternTest, AnAmPmFieldOutsideQuotes) {
  struct Case {
    const char* pattern;
    bool twelve_hour;
  };
  constexpr Case kCases[] = {
      {"h:mm:ss AP", true},    // en_US
      {"AP h:mm", true},       // ko_KR
      {"AP 'ga' h:mm", true},  // ee_GH: an a in quotes beside the field
      {"h:mm ap", true},
      {"HH:mm:ss", false},       // en_GB, de_DE
      {"H:mm 'ч'.", false},      // bg_BG
      {"'Kl'. H.mm", false},     // nds_DE
      {"H:mm 'Uhr am'", false},  // letters in quotes are text
      {"", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(IsTwelveHourPattern(c.pattern), c.twelve_hour);
  }
}

}  // namespace
}  // namespace tallimere
