// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The table of renderings: the text is the handler's box with the platform's line ends, a value
// without events has nothing to write as a calendar (and only a feature whose values can hold
// events is offered one), and a stream of values is one calendar holding each event once.
// The renderers' bytes themselves are held against tallimere-cli's files in
// golden_renderings_test.cpp.
#include "formats/renderings.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "formats/icalendar_format.h"
#include "formats/json_format.h"
#include "support/feature_named.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::FeatureNamed;
using testing::HandlerRun;

constexpr chr::sys_seconds kStamp{chr::sys_days{chr::year{2027} / chr::March / 1}};

const Rendering& kText = RenderingNamed("text");
const Rendering& kJson = RenderingNamed("json");
const Rendering& kCalendar = RenderingNamed("ics");

std::size_t FeatureIndex(std::string_view command) {
  return static_cast<std::size_t>(&FeatureNamed(command) - kFeatures.data());
}

struct FeatureRun {
  std::string_view feature;
  std::vector<std::string> answers;
};

// Every feature on answers that give a result, a year with holidays and one without among them.
const std::vector<FeatureRun>& Runs() {
  static const std::vector<FeatureRun> runs{
      {"day-of-week", {"25/12/1998"}},
      {"day-of-week", {"13/2/1998"}},
      {"days-apart", {"1/1/1998", "25/12/1998"}},
      {"friday-13th", {"1998", "2000"}},
      {"festivals", {"2000"}},
      {"facts", {"1989"}},
      {"facts", {"1990"}},
      {"life", {"12/5/1960"}},
      {"month", {"2/2000"}},
      {"year", {"2000"}},
  };
  return runs;
}

// The feature's value for the answers, as its handler computes it, and the box it shows.
struct Ran {
  std::optional<FeatureValue> value;
  OutputBox box;
};

Ran RunFeature(const FeatureRun& run) {
  HandlerRun by_handler(run.answers);
  kFeatures[FeatureIndex(run.feature)].show(by_handler.shell);
  HandlerRun by_value(run.answers);
  Ran ran{std::nullopt, by_handler.shell.box};
  RunFeatureValue(kFeatures[FeatureIndex(run.feature)], by_value.shell,
                  [&ran](const FeatureValue& value) {
                    ran.value = value;
                    return std::string();
                  });
  return ran;
}

// The text is the handler's box with a line feed for each CR LF and one at its end.
TEST(RenderingsTest, TheTextIsTheHandlersBoxWithLineFeeds) {
  for (const FeatureRun& run : Runs()) {
    SCOPED_TRACE(std::string(run.feature) + " " + run.answers.front());
    const Ran ran = RunFeature(run);
    ASSERT_TRUE(ran.value);
    std::string expected = ran.box.text;
    for (std::size_t at = expected.find("\r\n"); at != std::string::npos;
         at = expected.find("\r\n", at)) {
      expected.erase(at, 1);
    }
    if (!expected.ends_with('\n')) {
      expected += '\n';  // and one at its end
    }
    std::string bytes = "kept\r\n";
    EXPECT_TRUE(kText.append(RenderingInput{*ran.value, testing::UkSettings(), kStamp}, bytes));
    EXPECT_EQ(bytes, "kept\r\n" + expected);
  }
}

// A calendar is offered for a feature exactly where one of its values holds events.
TEST(RenderingsTest, ACalendarIsOfferedForTheFeaturesWhoseValuesHoldEvents) {
  std::array<bool, kFeatures.size()> holds_events{};
  for (const FeatureRun& run : Runs()) {
    const Ran ran = RunFeature(run);
    ASSERT_TRUE(ran.value) << run.feature;
    holds_events[FeatureIndex(run.feature)] =
        holds_events[FeatureIndex(run.feature)] || !CalendarEventsOf(*ran.value).empty();
  }
  for (std::size_t feature = 0; feature < kFeatures.size(); ++feature) {
    EXPECT_EQ(IsOffered(kCalendar, kFeatures[feature]), holds_events[feature])
        << kFeatures[feature].command;
    EXPECT_TRUE(IsOffered(kText, kFeatures[feature]));
    EXPECT_TRUE(IsOffered(kJson, kFeatures[feature]));
  }
}

// The one check of "no calendar": a value without events writes nothing as one, alone or in a
// stream, and leaves the stream closed; its text and JSON are written as any value's.
TEST(RenderingsTest, AValueWithoutEventsHasNothingToWriteAsACalendar) {
  const DateSettings settings = testing::UkSettings();
  const FeatureValue without = CalendarFactsOf(1989);
  const FeatureValue with = CalendarFactsOf(1990);
  std::string out = "kept";
  EXPECT_FALSE(kCalendar.append(RenderingInput{without, settings, kStamp}, out));
  RenderingStream stream;
  EXPECT_FALSE(AppendToStream(kCalendar, RenderingInput{without, settings, kStamp}, stream, out));
  EXPECT_FALSE(stream.open);
  EXPECT_EQ(out, "kept");
  EXPECT_TRUE(kText.append(RenderingInput{without, settings, kStamp}, out));
  EXPECT_TRUE(kJson.append(RenderingInput{without, settings, kStamp}, out));

  std::string calendar;
  EXPECT_TRUE(kCalendar.append(RenderingInput{with, settings, kStamp}, calendar));
  EXPECT_EQ(calendar, ICalendarText(with, kStamp));
}

// Many values in one stream: one calendar holding every event once, in the order they came,
// and JSON objects one after another.
TEST(RenderingsTest, AStreamOfValuesIsOneCalendarOfEachEventOnce) {
  const DateSettings settings = testing::UkSettings();
  const FeatureValue first = FestivalsOf(2000);
  const FeatureValue second = FestivalsOf(2001);
  std::string calendar;
  std::string json;
  RenderingStream calendar_stream;
  RenderingStream json_stream;
  for (const FeatureValue* value : {&first, &first, &second}) {
    const RenderingInput input{*value, settings, kStamp};
    EXPECT_TRUE(AppendToStream(kCalendar, input, calendar_stream, calendar));
    EXPECT_TRUE(AppendToStream(kJson, input, json_stream, json));
  }
  EndStream(kCalendar, calendar_stream, calendar);
  EndStream(kJson, json_stream, json);

  // The first year's calendar up to its end, the second's events, then the end.
  const std::string head = ICalendarHead();
  const std::string first_calendar = ICalendarText(first, kStamp);
  const std::string second_calendar = ICalendarText(second, kStamp);
  const std::string expected =
      first_calendar.substr(0, first_calendar.size() - kICalendarTail.size()) +
      second_calendar.substr(head.size(),
                             second_calendar.size() - head.size() - kICalendarTail.size()) +
      std::string(kICalendarTail);
  EXPECT_EQ(calendar, expected);
  EXPECT_EQ(json, JsonText(first) + JsonText(first) + JsonText(second));
}

}  // namespace
}  // namespace tallimere
