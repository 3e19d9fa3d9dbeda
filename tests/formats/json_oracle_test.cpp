// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The JSON writer against QJsonDocument, natively: every feature's value, over a table and
// sweeps of the answers, must come out byte for byte as the renderer on QJsonDocument wrote it
// (qt_json_reference.cpp), and as QJsonDocument writes the same text read back; and strings of
// any bytes as QJsonDocument writes them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QJsonValue>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "formats/json_format.h"
#include "formats/json_writer.h"
#include "qt/qt_text.h"
#include "qt_json_reference.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::Date;

// QJsonDocument's compact text of what it reads from `json` (without its line feed).
std::string ReadAndWrittenByQt(const std::string& json) {
  QJsonParseError error{};
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
  return document.toJson(QJsonDocument::Compact).toStdString() + '\n';
}

// The value's JSON against the renderer on QJsonDocument; false (with a failure recorded) when
// they differ.
bool SameAsQt(const FeatureValue& value) {
  const std::string json = JsonText(value);
  const std::string expected = QtJsonText(value);
  EXPECT_EQ(json, expected);
  return json == expected;
}

TEST(JsonOracleTest, EveryFeatureOnATableOfAnswers) {
  const DateValue today = Date(1996, 6, 15);
  const std::vector<FeatureValue> values{
      DayOfWeekFactsOf({"25/12/1998", Date(1998, 12, 25)}),
      DayOfWeekFactsOf({"13/2/1998", Date(1998, 2, 13)}),
      DayOfWeekFactsOf({"1/1/1753", Date(1753, 1, 1)}),
      DayOfWeekFactsOf({"31/12/9999", Date(9999, 12, 31)}),
      DaysApartOf({"25/12/1998", Date(1998, 12, 25)}, {"1/1/1998", Date(1998, 1, 1)}),
      DaysApartOf({"1/1/1753", Date(1753, 1, 1)}, {"31/12/9999", Date(9999, 12, 31)}),
      DaysApartOf({"1/1/2000", Date(2000, 1, 1)}, {"1/1/2000", Date(2000, 1, 1)}),
      FridaysThe13th(1998, 2000),
      FridaysThe13th(1753, 9999),
      FridaysThe13th(2001, 2001),
      FestivalsOf(2000),
      FestivalsOf(2027),
      CalendarFactsOf(1989),
      CalendarFactsOf(1990),
      CalendarFactsOf(1995),
      LifeFactsOf({"12/5/1960", Date(1960, 5, 12)}, today),
      LifeFactsOf({"20/4/1900", Date(1900, 4, 20)}, Date(2025, 4, 20)),
      LifeFactsOf({"1/1/1753", Date(1753, 1, 1)}, Date(9999, 12, 31)),
      LifeFactsOf({"25/12/1995", Date(1995, 12, 25)}, today),
      MonthCalendarOf(chr::year{2000} / chr::February),
      MonthCalendarOf(chr::year{2015} / chr::February),
      MonthCalendarOf(chr::year{9999} / chr::December),
      YearCalendarOf(1753),
      YearCalendarOf(2000),
  };
  for (std::size_t index = 0; index < values.size(); ++index) {
    SCOPED_TRACE(index);
    SameAsQt(values[index]);
    // And as QJsonDocument writes what it reads of it.
    const std::string json = JsonText(values[index]);
    EXPECT_EQ(ReadAndWrittenByQt(json), json);
  }
}

// Festivals, Calendar Facts and the Friday list of every accepted year.
TEST(JsonOracleTest, EveryYearsValues) {
  for (int year = MinYear; year <= MaxYear; ++year) {
    SCOPED_TRACE(year);
    const auto y = static_cast<std::int16_t>(year);
    const bool same =
        SameAsQt(FestivalsOf(y)) && SameAsQt(CalendarFactsOf(y)) && SameAsQt(FridaysThe13th(y, y));
    ASSERT_TRUE(same);
  }
}

// The calendars of the fourteen kinds of year (the 28 years from 2000 hold each), and dates
// across the whole range: every 211th day for the Day of the Week (every weekday in turn),
// pairs of them apart and lives seen from them, and every day of one year with its notes.
TEST(JsonOracleTest, CalendarsAndDatesAcrossTheRange) {
  for (int year = 2000; year < 2028; ++year) {
    const auto y = static_cast<std::int16_t>(year);
    ASSERT_TRUE(SameAsQt(YearCalendarOf(y))) << year;
    for (int month = 1; month <= 12; ++month) {
      ASSERT_TRUE(
          SameAsQt(MonthCalendarOf(chr::year{year} / chr::month{static_cast<unsigned>(month)})))
          << month << "/" << year;
    }
  }
  const chr::sys_days first{chr::year{MinYear} / 1 / 1};
  const chr::sys_days last{chr::year{MaxYear} / 12 / 31};
  for (chr::sys_days day = first; day <= last; day += chr::days{211}) {
    const DateValue date{day};
    const TypedDate typed{"typed", date};
    ASSERT_TRUE(SameAsQt(DayOfWeekFactsOf(typed))) << (day - first).count();
    ASSERT_TRUE(SameAsQt(DaysApartOf(typed, {"other", DateValue{last - (day - first)}})));
    ASSERT_TRUE(SameAsQt(LifeFactsOf({"1/1/1753", Date(MinYear, 1, 1)}, date)));
    ASSERT_TRUE(SameAsQt(LifeFactsOf(typed, Date(MaxYear, 12, 31))));
  }
  for (chr::sys_days day{chr::year{1998} / 1 / 1}; day <= chr::sys_days{chr::year{1998} / 12 / 31};
       day += chr::days{1}) {
    ASSERT_TRUE(SameAsQt(DayOfWeekFactsOf({"typed", DateValue{day}})));
  }
}

// Strings of any bytes, as QJsonDocument writes them once they are a QString: the bytes that
// need a care of their own (control characters, quotes, DEL, the lead and continuation bytes
// of every length, the bytes no sequence uses, a byte-order mark) mixed at random.
TEST(JsonOracleTest, StringsOfAnyBytes) {
  const std::string_view pieces[] = {
      "a",        "\"",           "\\",           "/",        "\x7f",     std::string_view("\0", 1),
      "\x01",     "\b",           "\t",           "\n",       "\x0b",     "\f",
      "\r",       "\x1f",         "\x80",         "\xbf",     "\xc0",     "\xc1",
      "\xc2",     "\xdf",         "\xe0",         "\xe0\xa0", "\xed",     "\xed\x9f",
      "\xed\xa0", "\xef\xbb\xbf", "\xef\xbf\xbe", "\xf0",     "\xf0\x90", "\xf4",
      "\xf4\x8f", "\xf4\x90",     "\xf5",         "\xfe",     "\xff",     "\xc3\xa9",
  };
  // The same strings in every run, so that a failure repeats.
  std::mt19937 random(2027);  // NOLINT(cert-msc32-c,cert-msc51-cpp)
  std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
  std::uniform_int_distribution<int> length(0, 8);
  for (int round = 0; round < 50000; ++round) {
    std::string text;
    for (int count = length(random); count > 0; --count) {
      text += pieces[piece(random)];
    }
    std::string ours;
    AppendJsonString(text, ours);
    const QByteArray theirs =
        QJsonDocument(QJsonArray{ToQString(text)}).toJson(QJsonDocument::Compact);
    ASSERT_EQ("[" + ours + "]", theirs.toStdString())
        << QByteArray::fromStdString(text).toHex().toStdString();
  }
  // Every character of one to three bytes on its own, and a sample of the four-byte ones up to
  // the last.
  const auto check = [](char32_t code) {
    const std::string utf8 = code <= 0xffff
                                 ? QString(QChar(static_cast<char16_t>(code))).toStdString()
                                 : QString::fromUcs4(&code, 1).toStdString();
    std::string ours;
    AppendJsonString(utf8, ours);
    const QByteArray theirs =
        QJsonDocument(QJsonArray{ToQString(utf8)}).toJson(QJsonDocument::Compact);
    ASSERT_EQ("[" + ours + "]", theirs.toStdString()) << static_cast<std::uint32_t>(code);
  };
  for (char32_t code = 0; code < 0x10000; ++code) {
    if (code < 0xd800 || code > 0xdfff) {
      check(code);
    }
  }
  for (char32_t code = 0x10000; code < 0x110000; code += 251) {
    check(code);
  }
  check(0x10ffff);
}

TEST(JsonOracleTest, NumbersAsQtWritesThem) {
  for (const std::int64_t number :
       {std::int64_t{0}, std::int64_t{-1}, std::int64_t{2451173}, std::int64_t{-2147483648LL},
        std::int64_t{1} << 53, -(std::int64_t{1} << 53)}) {
    std::string ours;
    JsonWriter json(ours);
    json.BeginArray();
    json.Number(number);
    json.EndArray();
    EXPECT_EQ(ours, QJsonDocument(QJsonArray{QJsonValue(static_cast<qint64>(number))})
                        .toJson(QJsonDocument::Compact)
                        .toStdString());
  }
}

}  // namespace
}  // namespace tallimere
