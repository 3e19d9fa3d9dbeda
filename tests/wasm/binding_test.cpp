// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wasm/binding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/clock_forms.h"
#include "features/catalog.h"
#include "formats/icalendar_format.h"
#include "formats/renderings.h"
#include "shell/shell.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

using testing::HandlerRun;

struct ReplyDeleter {
  void operator()(TallimereReply* reply) const { tallimere_free_reply(reply); }
};
using Reply = std::unique_ptr<TallimereReply, ReplyDeleter>;

constexpr std::uint32_t kAllFit = 0xFFFFFFFF;  // every form of a clock chain fits its box

// Seconds of local civil time, as the page passes them: worked out with std::chrono.
double Seconds(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  // From seconds on, so no sum passes through a 32-bit count of minutes (long is 32 bits in
  // WebAssembly).
  const chr::sys_seconds moment =
      chr::sys_seconds{chr::sys_days{chr::year{year} / chr::month{month} / chr::day{day}}} +
      chr::hours{hour} + chr::minutes{minute} + chr::seconds{second};
  return static_cast<double>(moment.time_since_epoch().count());
}

// Each answer as the page packs it: four bytes of length, little-endian, then the bytes.
std::string Pack(const std::vector<std::string>& answers) {
  std::string packed;
  for (const std::string& answer : answers) {
    for (int byte = 0; byte < 4; ++byte) {
      packed += static_cast<char>((answer.size() >> (8 * byte)) & 0xFF);
    }
    packed += answer;
  }
  return packed;
}

std::string Text(const TallimereReply* reply, int which) {
  return {tallimere_text(reply, which), tallimere_text_size(reply, which)};
}

Reply RunThrough(int feature, const std::string& packed, double now,
                 std::string_view date_pattern = "dd/MM/yyyy",
                 std::string_view time_pattern = "HH:mm") {
  return Reply(tallimere_run(feature, packed.data(), packed.size(), now, date_pattern.data(),
                             date_pattern.size(), time_pattern.data(), time_pattern.size()));
}

Reply RenderThrough(int feature, int rendering, const std::string& packed, double now, double stamp,
                    std::string_view date_pattern = "dd/MM/yyyy") {
  constexpr std::string_view kTimePattern = "HH:mm";
  return Reply(tallimere_render(feature, rendering, packed.data(), packed.size(), now, stamp,
                                date_pattern.data(), date_pattern.size(), kTimePattern.data(),
                                kTimePattern.size()));
}

Reply FileThrough(int feature, int rendering, const std::string& packed, double now, double stamp) {
  constexpr std::string_view kDatePattern = "dd/MM/yyyy";
  constexpr std::string_view kTimePattern = "HH:mm";
  return Reply(tallimere_file(feature, rendering, packed.data(), packed.size(), now, stamp,
                              kDatePattern.data(), kDatePattern.size(), kTimePattern.data(),
                              kTimePattern.size()));
}

// A run through the C functions gives the box of a direct run of the same feature, with the
// same answers, day and settings (taken from the patterns as the other front ends take them).
TEST(BindingTest, RunsAFeatureAsADirectRunDoes) {
  struct Case {
    int feature;
    int outcome;
    std::string_view date_pattern;
    std::vector<std::string> answers;
  };
  const Case cases[] = {
      {0, 0, "dd/MM/yyyy", {"25/12/1998"}},
      {0, 0, "M/d/yy", {"12/25/1998"}},
      {0, 0, "yyyy'. 'MM'. 'dd'.'", {"1998. 12. 25"}},
      {1, 0, "dd/MM/yyyy", {"1/1/1998", "25/12/1998"}},
      {1, 2, "dd/MM/yyyy", {"1/1/1998", ""}},
      {2, 0, "dd/MM/yyyy", {"1753", "9999"}},
      {5, 0, "dd.MM.yy", {"12/5/1960"}},
      {5, 2, "dd/MM/yyyy", {""}},
      {6, 1, "dd/MM/yyyy", {"2/2000x"}},
      {7, 0, "dd/MM/yyyy", {"2000"}},
  };
  const double now = Seconds(1996, 6, 15, 12, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.front());
    HandlerRun direct(c.answers, testing::Noon(1996, 6, 15),
                      DateSettingsFromPatterns({.date = c.date_pattern, .time = "HH:mm"}));
    kFeatures[static_cast<std::size_t>(c.feature)].show(direct.shell);

    const Reply reply = RunThrough(c.feature, Pack(c.answers), now, c.date_pattern);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(tallimere_outcome(reply.get()), c.outcome);
    EXPECT_EQ(Text(reply.get(), 0), direct.shell.box.text);
    EXPECT_EQ(tallimere_colour(reply.get()), direct.shell.box.colour);
    EXPECT_EQ(tallimere_point_size(reply.get()), direct.shell.box.point_size);
    EXPECT_EQ(Text(reply.get(), 1), "");
  }
}

TEST(BindingTest, AStepThatWantsAnAnswerNamesItsPrompt) {
  const Reply first = RunThrough(1, Pack({}), Seconds(1996, 6, 15, 12, 0, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(tallimere_outcome(first.get()), 3);
  EXPECT_EQ(Text(first.get(), 1),
            "Input first date in your national short date format (e.g. d/m/y in the UK)");
  EXPECT_EQ(Text(first.get(), 2), "Days Apart");
  EXPECT_EQ(Text(first.get(), 0), "");

  const Reply second = RunThrough(7, Pack({}), Seconds(1996, 6, 15, 12, 0, 0));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(tallimere_point_size(second.get()), kYearCalendarPointSize);
  EXPECT_EQ(Text(second.get(), 2), "Year Calendar");
  EXPECT_EQ(Text(second.get(), 3), "");  // no such text
}

// Answers are bytes: NUL bytes, multi-byte UTF-8 and empty answers cross unchanged, and a length
// running past the end takes what is there.
TEST(BindingTest, AnswersCrossAsTheirBytes) {
  const double now = Seconds(1996, 6, 15, 12, 0, 0);
  struct Case {
    const char* name;
    std::string packed;
    int outcome;
    const char* text;
  };
  const Case cases[] = {
      {"a NUL inside", Pack({std::string("25/12/1998\0x", 12)}), 1, "Invalid date."},
      {"full-width digits", Pack({"\xef\xbc\x91\xef\xbc\x99\xef\xbc\x99\xef\xbc\x98"}), 1,
       "Year value must be numeric."},
      {"empty answer", Pack({""}), 2, ""},
      {"length past the end",
       std::string("\x10\x00\x00\x00"
                   "1998",
                   8),
       0, nullptr},
      {"a stray byte", std::string("\x01", 1), 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int feature = std::string_view(c.name) == "a NUL inside" ? 0 : 3;
    const Reply reply = RunThrough(feature, c.packed, now);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(tallimere_outcome(reply.get()), c.outcome);
    if (c.text != nullptr) {
      EXPECT_EQ(Text(reply.get(), 0), c.text);
    } else {
      EXPECT_TRUE(Text(reply.get(), 0).starts_with("Religious Festivals in 1998\r\n"));
    }
  }
}

TEST(BindingTest, RefusesAFeatureOrTimeOutOfRange) {
  const std::string packed = Pack({"2000"});
  const double ok = Seconds(2000, 1, 1, 0, 0, 0);
  EXPECT_EQ(RunThrough(-1, packed, ok), nullptr);
  EXPECT_EQ(RunThrough(static_cast<int>(kFeatures.size()), packed, ok), nullptr);
  for (const double now :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        Seconds(0, 12, 31, 23, 59, 59), Seconds(10000, 1, 1, 0, 0, 0), -1e300}) {
    SCOPED_TRACE(now);
    EXPECT_EQ(RunThrough(3, packed, now), nullptr);
    EXPECT_EQ(tallimere_clock(now, "", 0, "", 0, kAllFit, kAllFit), nullptr);
  }
  EXPECT_NE(RunThrough(3, packed, Seconds(1, 1, 1, 0, 0, 0)), nullptr);
  EXPECT_NE(RunThrough(3, packed, Seconds(9999, 12, 31, 23, 59, 59)), nullptr);
  // A null reply reads as nothing.
  EXPECT_EQ(tallimere_outcome(nullptr), -1);
  EXPECT_EQ(Text(nullptr, 0), "");
}

// The renderings of a run's value are the command line's bytes: the JSON of the worked
// examples as tallimere-cli --format json writes them, the calendar as ICalendarText writes
// it (tests/formats holds that against tallimere-cli's files) with the stamp given.
TEST(BindingTest, RendersTheValueOfARunAsJsonOrICalendar) {
  const double now = Seconds(1996, 6, 15, 12, 0, 0);
  const double stamp = Seconds(2027, 3, 1, 12, 34, 56);
  struct Case {
    int feature;
    std::vector<std::string> answers;
    std::string_view date_pattern;
    std::string json;
  };
  const Case cases[] = {
      {0,
       {"25/12/1998"},
       "dd/MM/yyyy",
       R"({"date":"1998-12-25","dayOfYear":359,"julianDay":2451173,"note":"Christmas Day",)"
       R"("unluckyFriday":false,"weekday":"Friday"})"},
      {0,
       {"12/25/1998"},
       "M/d/yy",
       R"({"date":"1998-12-25","dayOfYear":359,"julianDay":2451173,"note":"Christmas Day",)"
       R"("unluckyFriday":false,"weekday":"Friday"})"},
      {1,
       {"25/12/1998", "1/1/1998"},
       "dd/MM/yyyy",
       R"({"days":358,"first":"1998-12-25","second":"1998-01-01"})"},
      {2,
       {"1998", "1998"},
       "dd/MM/yyyy",
       R"({"count":3,"dates":["1998-02-13","1998-03-13","1998-11-13"],"end":1998,"start":1998})"},
      {5,
       {"12/5/1960"},
       "dd/MM/yyyy",
       R"({"birthDate":"1960-05-12","birthWeekday":"Thursday","daysLived":13183,)"
       R"("eternalLife":false,"milestone":{"date":"2015-02-13","days":20000},)"
       R"("nextBirthday":{"age":37,"date":"1997-05-12","isToday":false,"weekday":"Monday"},)"
       R"("note":null,"today":"1996-06-15","zodiacSigns":["Taurus"]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.front());
    const Reply json =
        RenderThrough(c.feature, wasm::kJsonRendering, Pack(c.answers), now, stamp, c.date_pattern);
    ASSERT_NE(json, nullptr);
    EXPECT_EQ(tallimere_outcome(json.get()), 0);
    EXPECT_EQ(Text(json.get(), 0), c.json + "\n");
    EXPECT_EQ(tallimere_point_size(json.get()), kNormalPointSize);
  }

  const FeatureValue festivals = FestivalsOf(2027);
  const Reply calendar = RenderThrough(3, wasm::kICalendarRendering, Pack({"2027"}), now, stamp);
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(tallimere_outcome(calendar.get()), 0);
  const std::string text = Text(calendar.get(), 0);
  EXPECT_EQ(text, ICalendarText(festivals, chr::sys_days{chr::year{2027} / 3 / 1} + chr::hours{12} +
                                               chr::minutes{34} + chr::seconds{56}));
  EXPECT_NE(text.find("\r\nDTSTAMP:20270301T123456Z\r\n"), std::string::npos);

  // The Year Calendar's JSON comes in the box at the Year Calendar's size, as its text does.
  const Reply year = RenderThrough(7, wasm::kJsonRendering, Pack({"2000"}), now, stamp);
  ASSERT_NE(year, nullptr);
  EXPECT_EQ(tallimere_point_size(year.get()), kYearCalendarPointSize);
  EXPECT_TRUE(Text(year.get(), 0).starts_with(R"({"months":[{"month":1,"monthName":"January",)"));
}

// A run that gives no value ends as tallimere_run's does, whatever the rendering; a value
// without events gives no calendar.
TEST(BindingTest, ARenderingsRunAsksAndFailsAsTheTextsDoes) {
  const double now = Seconds(1996, 6, 15, 12, 0, 0);
  struct Case {
    const char* name;
    int feature;
    int rendering;
    std::vector<std::string> answers;
    int outcome;
  };
  const Case cases[] = {
      {"a message", 6, wasm::kJsonRendering, {"2/2000x"}, 1},
      {"a year out of range", 3, wasm::kICalendarRendering, {"1752"}, 1},
      {"Cancel", 1, wasm::kJsonRendering, {"1/1/1998", ""}, 2},
      {"Cancel at once", 5, wasm::kICalendarRendering, {""}, 2},
      {"a prompt", 2, wasm::kICalendarRendering, {"1998"}, 3},
      {"a prompt first", 0, wasm::kJsonRendering, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply text = RunThrough(c.feature, Pack(c.answers), now);
    const Reply rendered = RenderThrough(c.feature, c.rendering, Pack(c.answers), now, now);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(rendered, nullptr);
    EXPECT_EQ(tallimere_outcome(rendered.get()), c.outcome);
    EXPECT_EQ(tallimere_outcome(rendered.get()), tallimere_outcome(text.get()));
    for (int which = 0; which < 3; ++which) {
      EXPECT_EQ(Text(rendered.get(), which), Text(text.get(), which)) << which;
    }
    EXPECT_EQ(tallimere_colour(rendered.get()), tallimere_colour(text.get()));
  }

  const Reply before_the_table =
      RenderThrough(4, wasm::kICalendarRendering, Pack({"1989"}), now, now);
  ASSERT_NE(before_the_table, nullptr);
  EXPECT_EQ(tallimere_outcome(before_the_table.get()), 0);
  EXPECT_EQ(Text(before_the_table.get(), 0), "");
}

// The stamp is any finite number of seconds, kept within the years 1 to 9999 as the command
// line keeps SOURCE_DATE_EPOCH; the rest is refused, as is a rendering the feature lacks.
TEST(BindingTest, RefusesARenderingOrStampOutOfRange) {
  const std::string packed = Pack({"2027"});
  const double now = Seconds(2027, 3, 1, 12, 0, 0);
  const auto stamp_line = [&packed, now](double stamp) {
    const Reply reply = RenderThrough(3, wasm::kICalendarRendering, packed, now, stamp);
    if (reply == nullptr) {
      return std::string("refused");
    }
    const std::string text = Text(reply.get(), 0);
    const std::size_t start = text.find("DTSTAMP:");
    return text.substr(start, text.find('\r', start) - start);
  };
  EXPECT_EQ(stamp_line(Seconds(2027, 3, 1, 12, 34, 56) + 0.9), "DTSTAMP:20270301T123456Z");
  EXPECT_EQ(stamp_line(-1.5), "DTSTAMP:19691231T235958Z");
  EXPECT_EQ(stamp_line(1e300), "DTSTAMP:99991231T235959Z");
  EXPECT_EQ(stamp_line(-1e300), "DTSTAMP:00010101T000000Z");
  EXPECT_EQ(stamp_line(std::numeric_limits<double>::quiet_NaN()), "refused");
  EXPECT_EQ(stamp_line(std::numeric_limits<double>::infinity()), "refused");

  // The renderings besides the text are numbered from 0.
  for (const int rendering : {-1, static_cast<int>(kRenderings.size()) - 1}) {
    EXPECT_EQ(RenderThrough(3, rendering, packed, now, now), nullptr);
  }
  EXPECT_EQ(RenderThrough(-1, wasm::kJsonRendering, packed, now, now), nullptr);
  EXPECT_EQ(
      RenderThrough(static_cast<int>(kFeatures.size()), wasm::kJsonRendering, packed, now, now),
      nullptr);
  EXPECT_EQ(RenderThrough(3, wasm::kJsonRendering, packed, Seconds(10000, 1, 1, 0, 0, 0), now),
            nullptr);
  // Features whose values hold no dates have JSON but no calendar.
  for (const int feature : {0, 1, 6, 7}) {
    SCOPED_TRACE(feature);
    EXPECT_NE(RenderThrough(feature, wasm::kJsonRendering, Pack({"1"}), now, now), nullptr);
    EXPECT_EQ(RenderThrough(feature, wasm::kICalendarRendering, Pack({"1"}), now, now), nullptr);
  }
}

// The Keep menu's files: for each row of the table of renderings, the run's result as that
// rendering (the text with a line feed for each CR LF and one at its end, the others as
// tallimere_render gives them) under the name the window offers; nothing to write, no file and a
// run without a value as for tallimere_render.
TEST(BindingTest, AFileIsTheRenderingOfTheResultUnderItsName) {
  const double now = Seconds(1996, 6, 15, 12, 0, 0);
  const double stamp = Seconds(2027, 3, 1, 12, 34, 56);
  const std::string festivals = Pack({"2027"});
  const Reply run = RunThrough(3, festivals, now);
  ASSERT_NE(run, nullptr);
  std::string plain = Text(run.get(), 0);
  for (std::size_t at = plain.find("\r\n"); at != std::string::npos; at = plain.find("\r\n", at)) {
    plain.erase(at, 1);
  }
  plain += '\n';  // the box's text ends without a line break
  struct Case {
    std::string_view rendering;
    std::string bytes;
    std::string name;
  };
  const Case cases[] = {
      {"text", plain, "religious-festivals-2027.txt"},
      {"json", Text(RenderThrough(3, wasm::kJsonRendering, festivals, now, stamp).get(), 0),
       "religious-festivals-2027.json"},
      {"ics", Text(RenderThrough(3, wasm::kICalendarRendering, festivals, now, stamp).get(), 0),
       "religious-festivals-2027.ics"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rendering);
    const Reply file =
        FileThrough(3, static_cast<int>(RenderingIndex(c.rendering)), festivals, now, stamp);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(tallimere_outcome(file.get()), 0);
    EXPECT_EQ(tallimere_text_count(file.get()), 4);
    EXPECT_EQ(Text(file.get(), wasm::kBoxText), c.bytes);
    EXPECT_EQ(Text(file.get(), wasm::kFileNameText), c.name);
  }
  const int calendar = static_cast<int>(RenderingIndex("ics"));
  // Calendar Facts before the holiday table: a file of no bytes, as it has no calendar.
  const Reply before_the_table = FileThrough(4, calendar, Pack({"1989"}), now, stamp);
  ASSERT_NE(before_the_table, nullptr);
  EXPECT_EQ(tallimere_outcome(before_the_table.get()), 0);
  EXPECT_EQ(Text(before_the_table.get(), wasm::kBoxText), "");
  EXPECT_EQ(Text(before_the_table.get(), wasm::kFileNameText), "calendar-facts-1989.ics");
  // A message is the run's.
  const Reply message = FileThrough(4, 0, Pack({"1752"}), now, stamp);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(tallimere_outcome(message.get()), 1);
  EXPECT_EQ(Text(message.get(), wasm::kBoxText), "Year must be greater than 1752.");
  // No calendar of a feature without dates, and no row out of the table.
  EXPECT_EQ(FileThrough(0, calendar, Pack({"25/12/1998"}), now, stamp), nullptr);
  for (const int rendering : {-1, static_cast<int>(kRenderings.size())}) {
    EXPECT_EQ(FileThrough(3, rendering, festivals, now, stamp), nullptr);
  }
  EXPECT_EQ(FileThrough(3, 0, festivals, now, std::numeric_limits<double>::quiet_NaN()), nullptr);
}

TEST(BindingTest, ClockTextsFollowThePatternsInTheFormsThatFit) {
  struct Case {
    std::string_view date_pattern;
    std::string_view time_pattern;
    std::uint32_t date_fits;
    std::uint32_t time_fits;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {"dd/MM/yyyy", "HH:mm", kAllFit, kAllFit, "22/12/2026", "    15:42:07"},
      {"M/d/yy", "h:mm AP", kAllFit, kAllFit, "12/22/2026", "    3:42:07 PM"},
      {"yyyy'. 'MM'. 'dd'.'", "H:mm", kAllFit, kAllFit, "2026. 12. 22.", "    15:42:07"},
      {"", "HH:mm", kAllFit, kAllFit, "22/12/2026", "    15:42:07"},  // no numeric date
      // The own forms too wide: the date without its blanks, the time after a blank fewer.
      {"yyyy. MM. dd.", "h:mm AP", 0b1110, 0b11110, "2026.12.22", "   3:42:07 PM"},
      // The own time too wide even without blanks: in 24 hours after the four blanks.
      {"yyyy. MM. dd.", "h:mm AP", 0b1110, ~0b11111U, "2026.12.22", "    15:42:07"},
      // Nothing fits: the last, shortest forms.
      {"yyyy. MM. dd.", "h:mm AP", 0, 0, "26-12-22", "15:42"},
  };
  const double now = Seconds(2026, 12, 22, 15, 42, 7) + 0.75;  // a fraction of a second
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.date_pattern) + " " + std::to_string(c.date_fits));
    const Reply reply(tallimere_clock(now, c.date_pattern.data(), c.date_pattern.size(),
                                      c.time_pattern.data(), c.time_pattern.size(), c.date_fits,
                                      c.time_fits));
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(tallimere_text_count(reply.get()), 2);
    EXPECT_EQ(Text(reply.get(), 0), c.date);
    EXPECT_EQ(Text(reply.get(), 1), c.time);
  }
}

// The sample texts of each form of both chains, as the core tries them, and nothing past the
// end of a chain or for a third box.
TEST(BindingTest, ClockSamplesAreThoseOfEachFormOfTheChains) {
  const std::string_view date_pattern = "yyyy. MM. dd.";
  const std::string_view time_pattern = "h:mm AP";
  const DateSettings settings =
      DateSettingsFromPatterns({.date = date_pattern, .time = time_pattern});
  const auto samples = [&](int box, std::size_t form) {
    return Reply(tallimere_clock_samples(box, form, date_pattern.data(), date_pattern.size(),
                                         time_pattern.data(), time_pattern.size()));
  };
  for (const auto& [box, which] : {std::pair{0, ClockBox::kDate}, std::pair{1, ClockBox::kTime}}) {
    const std::vector<std::string> forms = ClockForms(settings, which);
    for (std::size_t form = 0; form < forms.size(); ++form) {
      SCOPED_TRACE(forms[form]);
      const Reply reply = samples(box, form);
      ASSERT_NE(reply, nullptr);
      const int count = tallimere_text_count(reply.get());
      std::vector<std::string> texts;
      texts.reserve(static_cast<std::size_t>(count));
      for (int which_text = 0; which_text < count; ++which_text) {
        texts.push_back(Text(reply.get(), which_text));
      }
      EXPECT_EQ(texts, ClockSampleTexts(settings, which, forms[form]));
    }
    EXPECT_EQ(samples(box, forms.size()), nullptr);
  }
  // Worked out by hand: 8 January 2088, and 0:08:08 after the time box's four blanks, then
  // three, and in 24 hours once no blank is left.
  EXPECT_EQ(Text(samples(0, 0).get(), 0), "2088. 01. 08.");
  EXPECT_EQ(Text(samples(0, 1).get(), 0), "2088.01.08");
  EXPECT_EQ(Text(samples(1, 0).get(), 0), "    12:08:08 AM");
  EXPECT_EQ(Text(samples(1, 1).get(), 0), "   12:08:08 AM");
  EXPECT_EQ(Text(samples(1, 4).get(), 0), "12:08:08 AM");
  EXPECT_EQ(Text(samples(1, 5).get(), 0), "    00:08:08");
  EXPECT_EQ(samples(2, 0), nullptr);
  EXPECT_EQ(samples(-1, 0), nullptr);
}

TEST(BindingTest, MemoryForArguments) {
  void* memory = tallimere_alloc(0);
  EXPECT_NE(memory, nullptr);
  tallimere_free_bytes(memory);
  tallimere_free_reply(nullptr);
}

}  // namespace
}  // namespace tallimere
