// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/queries/this_is_your_life.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "date_text.h"
#include "shell/shell.h"
#include "support/test_shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;
using testing::CrLfLines;
using testing::Date;
using testing::EnglishWeekday;
using testing::HandlerRun;
using testing::Noon;
using testing::ShownUk;
using testing::SplitLines;
using testing::TypedUk;

constexpr std::string_view kPrompt =
    "Input your date of birth in your national short date format (e.g. d/m/y in the UK)";
constexpr std::string_view kEternal = "You have evidently discovered the secret of eternal life!";

std::string Years(int age) {
  return std::to_string(age) + (age == 1 ? " year" : " years");
}

std::string RunLife(const std::string& answer, DateTimeValue now,
                    DateSettings settings = testing::UkSettings()) {
  HandlerRun run({answer}, now, std::move(settings));
  ShowThisIsYourLife(run.shell);
  EXPECT_EQ(run.shell.box.colour, NormalColour) << answer << ": " << run.shell.box.text;
  return run.shell.box.text;
}

TEST(ThisIsYourLifeTest, WorkedExampleBornIn1960) {
  HandlerRun run({"12/5/1960"});
  ShowThisIsYourLife(run.shell);

  EXPECT_EQ(run.shell.box,
            testing::ResultBox(CrLfLines(
                {"12/5/1960", "You were born on a Thursday. ", "You have lived for 13183 days.",
                 "You will have lived for 20000 days on 13/02/2015.",
                 "Your next birthday is on a Monday.", "You will be 37 years old on that day.",
                 "You were born under the Zodiac sign Taurus."})));
  const auto& asked = run.prompter.Asked();
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked[0].prompt, kPrompt);
  EXPECT_EQ(asked[0].title, "This is Your Life");
  EXPECT_EQ(asked[0].default_text, "");
}

TEST(ThisIsYourLifeTest, WorkedExampleAbove125EndsWithTheNote) {
  EXPECT_EQ(
      RunLife("25/12/1870", Noon(1996, 6, 15)),
      CrLfLines({"25/12/1870", "You were born on a Sunday. ", "You have lived for 45828 days.",
                 "You will have lived for 50000 days on 17/11/2007.",
                 "Your next birthday is on a Wednesday.", "You will be 126 years old on that day.",
                 "You were born under the Zodiac sign Capricorn.", kEternal,
                 "December 25 is Christmas Day."}));
}

// The milestone date is shown in the short date pattern of the settings.
TEST(ThisIsYourLifeTest, MilestoneDateFollowsTheSettings) {
  const std::string text = RunLife("5/12/1960", Noon(1996, 6, 15), testing::UsSettings());
  EXPECT_EQ(SplitLines(text).at(3), "You will have lived for 20000 days on 2/13/2015.");
  const std::string german = RunLife("12.5.1960", Noon(1996, 6, 15), testing::GermanSettings());
  EXPECT_EQ(SplitLines(german).at(3), "You will have lived for 20000 days on 13.02.2015.");
}

// The milestone line is the date and a full stop, but a date that ends in a full stop of its
// own takes no second one.
TEST(ThisIsYourLifeTest, MilestoneLineHasOneFullStop) {
  struct Case {
    const char* pattern;
    const char* birth;
    const char* line;
  };
  constexpr Case kCases[] = {
      {"yyyy. MM. dd.", "2024. 03. 05.", "You will have lived for 10000 days on 2051. 07. 22."},
      {"d.MM.yy 'г'.", "5.03.2024 г.", "You will have lived for 10000 days on 22.07.2051 г."},
      {"d.M.yy.", "5.3.2024.", "You will have lived for 10000 days on 22.7.2051."},
      {"yy. M. d.", "24. 3. 5.", "You will have lived for 10000 days on 2051. 7. 22."},
      {"dd/MM/yyyy", "5/3/2024", "You will have lived for 10000 days on 22/07/2051."},
      {"yyyy年M月d日", "2024年3月5日", "You will have lived for 10000 days on 2051年7月22日."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.pattern);
    const std::string text = RunLife(
        c.birth, Noon(2024, 3, 5), DateSettingsFromPatterns({.date = c.pattern, .time = "HH:mm"}));
    EXPECT_EQ(SplitLines(text).at(3), c.line);
  }
}

// A year of birth typed with one or two digits is the latest such year not after this one;
// the other features keep the window 1930-2029. The days lived come from std::chrono.
TEST(ThisIsYourLifeTest, ShortBirthYearsLieInThePast) {
  struct Case {
    const char* birth_text;
    DateTimeValue now;
    DateValue birth;      // read as this date, or
    const char* message;  // refused with this message
  };
  const Case kCases[] = {
      {"1/1/25", Noon(2024, 3, 5), Date(1925, 1, 1), nullptr},
      {"5/3/24", Noon(2024, 3, 5), Date(2024, 3, 5), nullptr},
      {"1/1/24", Noon(2024, 3, 5), Date(2024, 1, 1), nullptr},
      {"6/3/24", Noon(2024, 3, 5), {}, "Your date of birth cannot be in the future!"},
      {"1/1/0", Noon(2024, 3, 5), Date(2000, 1, 1), nullptr},
      {"1/1/5", Noon(2024, 3, 5), Date(2005, 1, 1), nullptr},
      {"31/12/99", Noon(2099, 12, 31), Date(2099, 12, 31), nullptr},
      {"1/1/00", Noon(2099, 12, 31), Date(2000, 1, 1), nullptr},
      {"1/1/60", Noon(1800, 6, 1), Date(1760, 1, 1), nullptr},
      {"1/1/01", Noon(1800, 6, 1), {}, "Year must be greater than 1752."},  // 1701
      {"1/1/999", Noon(2024, 3, 5), {}, "Year must be greater than 1752."},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.birth_text);
    HandlerRun run({c.birth_text}, c.now);
    ShowThisIsYourLife(run.shell);
    if (c.message != nullptr) {
      EXPECT_EQ(run.shell.box.text, c.message);
      continue;
    }
    const auto days_lived = (chr::floor<chr::days>(c.now) - c.birth).count();
    const std::vector<std::string> lines = SplitLines(run.shell.box.text);
    ASSERT_GT(lines.size(), 2U) << run.shell.box.text;
    EXPECT_EQ(lines[1], "You were born on a " + std::string(EnglishWeekday(c.birth)) + ". ");
    EXPECT_EQ(lines[2], "You have lived for " + std::to_string(days_lived) +
                            (days_lived == 1 ? " day." : " days."));
  }
}

// Whole reports on fixed days. The facts of each row are worked out by hand; the test checks
// the row's dates against std::chrono before it builds the expected text from them.
TEST(ThisIsYourLifeTest, ReportsOnFixedDays) {
  struct Case {
    const char* name;
    DateValue birth;
    DateValue today;
    int days_lived;
    int milestone;
    int days_to_milestone;
    std::optional<int> greeting_age;  // the birthday is today
    DateValue next_birthday;          // otherwise
    int next_age;
    std::string signs;
    bool eternal;
    std::string note;
  };
  constexpr DateValue kNone{};
  constexpr std::optional<int> kNoGreeting;
  const DateValue june15 = Date(1996, 6, 15);
  const DateValue leap_day = Date(1996, 2, 29);
  const std::vector<Case> cases{
      {"born today", june15, june15, 0, 10000, 10000, 0, kNone, 0, "Gemini", false, ""},
      {"born yesterday", Date(1996, 6, 14), june15, 1, 10000, 9999, kNoGreeting, Date(1997, 6, 14),
       1, "Gemini", false, ""},
      {"first birthday", Date(1995, 6, 15), june15, 366, 10000, 9634, 1, kNone, 0, "Gemini", false,
       ""},
      {"1 January 1753", Date(1753, 1, 1), june15, 88919, 90000, 1081, kNoGreeting,
       Date(1997, 1, 1), 244, "Capricorn", true, "January 1 is New Year's Day."},
      {"125 at the next birthday", Date(1871, 6, 16), june15, 45655, 50000, 4345, kNoGreeting,
       Date(1996, 6, 16), 125, "Gemini", false, ""},
      {"126 at the next birthday", Date(1870, 6, 16), june15, 46020, 50000, 3980, kNoGreeting,
       Date(1996, 6, 16), 126, "Gemini", true, ""},
      {"125 today", Date(1871, 6, 15), june15, 45656, 50000, 4344, 125, kNone, 0, "Gemini", false,
       ""},
      {"126 today", Date(1870, 6, 15), june15, 46021, 50000, 3979, 126, kNone, 0, "Gemini", true,
       ""},
      {"9999 days", Date(1969, 1, 29), june15, 9999, 10000, 1, kNoGreeting, Date(1997, 1, 29), 28,
       "Aquarius", false, ""},
      {"10000 days: the milestone is today", Date(1969, 1, 28), june15, 10000, 10000, 0,
       kNoGreeting, Date(1997, 1, 28), 28, "Aquarius", false, ""},
      {"10001 days", Date(1969, 1, 27), june15, 10001, 20000, 9999, kNoGreeting, Date(1997, 1, 27),
       28, "Aquarius", false, ""},
      {"20000 days", Date(1941, 9, 12), june15, 20000, 20000, 0, kNoGreeting, Date(1996, 9, 12), 55,
       "Virgo", false, ""},
      {"29 February, common year, before 1 March", leap_day, Date(1997, 2, 28), 365, 10000, 9635,
       kNoGreeting, Date(1997, 3, 1), 1, "Pisces", false, ""},
      {"29 February, common year, on 1 March", leap_day, Date(1997, 3, 1), 366, 10000, 9634,
       kNoGreeting, Date(1998, 3, 1), 2, "Pisces", false, ""},
      {"29 February, common year, after 1 March", leap_day, Date(1997, 3, 2), 367, 10000, 9633,
       kNoGreeting, Date(1998, 3, 1), 2, "Pisces", false, ""},
      {"29 February, next year a leap year", leap_day, Date(1999, 3, 1), 1096, 10000, 8904,
       kNoGreeting, Date(2000, 2, 29), 4, "Pisces", false, ""},
      {"29 February, leap year, before", leap_day, Date(2000, 2, 28), 1460, 10000, 8540,
       kNoGreeting, Date(2000, 2, 29), 4, "Pisces", false, ""},
      {"29 February, leap year, on the day", leap_day, Date(2000, 2, 29), 1461, 10000, 8539, 4,
       kNone, 0, "Pisces", false, ""},
      {"29 February, leap year, 1 March", leap_day, Date(2000, 3, 1), 1462, 10000, 8538,
       kNoGreeting, Date(2001, 3, 1), 5, "Pisces", false, ""},
      {"a traditional day", Date(1990, 1, 25), june15, 2333, 10000, 7667, kNoGreeting,
       Date(1997, 1, 25), 7, "Aquarius", false, "It is Burns Night in Scotland."},
      {"last day of Capricorn", Date(1980, 1, 19), june15, 5992, 10000, 4008, kNoGreeting,
       Date(1997, 1, 19), 17, "Capricorn or Aquarius", false, ""},
      {"today in 9999, next birthday in 10000", Date(9000, 1, 1), Date(9999, 12, 31), 365241,
       370000, 4759, kNoGreeting, Date(10000, 1, 1), 1000, "Capricorn", true,
       "January 1 is New Year's Day."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ((c.today - c.birth).count(), c.days_lived);
    ASSERT_EQ(c.milestone - c.days_lived, c.days_to_milestone);

    std::vector<std::string> lines{
        TypedUk(c.birth), "You were born on a " + std::string(EnglishWeekday(c.birth)) + ". ",
        "You have lived for " + std::to_string(c.days_lived) +
            (c.days_lived == 1 ? " day." : " days."),
        "You will have lived for " + std::to_string(c.milestone) + " days on " +
            ShownUk(c.today + chr::days{c.days_to_milestone}) + "."};
    if (c.greeting_age) {
      const chr::year_month_day born{c.birth};
      const chr::year_month_day now{c.today};
      ASSERT_TRUE(born.month() == now.month() && born.day() == now.day());
      lines.push_back("Happy birthday! You are " + Years(*c.greeting_age) + " old today.");
    } else {
      ASSERT_GT(c.next_birthday, c.today);
      ASSERT_LE(c.next_birthday, c.today + chr::days{366});
      lines.push_back("Your next birthday is on a " + std::string(EnglishWeekday(c.next_birthday)) +
                      ".");
      lines.push_back("You will be " + Years(c.next_age) + " old on that day.");
    }
    lines.push_back("You were born under the Zodiac sign " + c.signs + ".");
    if (c.eternal) {
      lines.emplace_back(kEternal);
    }
    if (!c.note.empty()) {
      lines.push_back(c.note);
    }
    std::string expected;
    for (const std::string& line : lines) {
      expected += line + "\r\n";
    }
    EXPECT_EQ(RunLife(TypedUk(c.birth), DateTimeValue{c.today} + chr::hours{12}), expected);
  }
}

TEST(ThisIsYourLifeTest, MilestoneDateTextsOnFixedDays) {
  struct Case {
    std::string birth;
    std::string line;
  };
  const std::vector<Case> cases{
      {"15/6/1996", "You will have lived for 10000 days on 01/11/2023."},
      {"29/1/1969", "You will have lived for 10000 days on 16/06/1996."},
      {"28/1/1969", "You will have lived for 10000 days on 15/06/1996."},
      {"27/1/1969", "You will have lived for 20000 days on 31/10/2023."},
      {"1/1/1753", "You will have lived for 90000 days on 01/06/1999."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.birth);
    EXPECT_EQ(SplitLines(RunLife(c.birth, Noon(1996, 6, 15))).at(3), c.line);
  }
}

// The time of day never counts: born today is accepted from midnight to midnight, tomorrow
// never is.
TEST(ThisIsYourLifeTest, TimeOfDayDoesNotCount) {
  const DateTimeValue midnight{Date(1996, 6, 15)};
  for (const DateTimeValue now : {midnight, midnight + chr::hours{24} - chr::seconds{1}}) {
    const std::vector<std::string> lines = SplitLines(RunLife("15/6/1996", now));
    ASSERT_GE(lines.size(), 3U);
    EXPECT_EQ(lines[2], "You have lived for 0 days.");
    HandlerRun tomorrow({"16/6/1996"}, now);
    ShowThisIsYourLife(tomorrow.shell);
    EXPECT_EQ(tomorrow.shell.box.text, "Your date of birth cannot be in the future!");
  }
}

// Every day of the year against the sign ranges, written out as ranges of days.
TEST(ThisIsYourLifeTest, ZodiacLineForEveryBirthDay) {
  struct Range {
    unsigned from_month;
    unsigned from_day;
    unsigned to_month;
    unsigned to_day;
    std::string_view signs;
  };
  constexpr std::array<Range, 25> kRanges{{
      {1, 1, 1, 18, "Capricorn"},      {1, 19, 1, 20, "Capricorn or Aquarius"},
      {1, 21, 2, 17, "Aquarius"},      {2, 18, 2, 19, "Aquarius or Pisces"},
      {2, 20, 3, 19, "Pisces"},        {3, 20, 3, 21, "Pisces or Aries"},
      {3, 22, 4, 18, "Aries"},         {4, 19, 4, 20, "Aries or Taurus"},
      {4, 21, 5, 19, "Taurus"},        {5, 20, 5, 21, "Taurus or Gemini"},
      {5, 22, 6, 20, "Gemini"},        {6, 21, 6, 22, "Gemini or Cancer"},
      {6, 23, 7, 21, "Cancer"},        {7, 22, 7, 23, "Cancer or Leo"},
      {7, 24, 8, 21, "Leo"},           {8, 22, 8, 23, "Leo or Virgo"},
      {8, 24, 9, 21, "Virgo"},         {9, 22, 9, 23, "Virgo or Libra"},
      {9, 24, 10, 21, "Libra"},        {10, 22, 10, 23, "Libra or Scorpio"},
      {10, 24, 11, 20, "Scorpio"},     {11, 21, 11, 22, "Scorpio or Sagittarius"},
      {11, 23, 12, 20, "Sagittarius"}, {12, 21, 12, 22, "Sagittarius or Capricorn"},
      {12, 23, 12, 31, "Capricorn"},
  }};
  constexpr int kLeapYear = 2000;
  std::size_t range = 0;
  int days = 0;
  for (DateValue birth = Date(kLeapYear, 1, 1); birth <= Date(kLeapYear, 12, 31);
       birth += chr::days{1}) {
    const chr::year_month_day ymd{birth};
    const auto past_range_end = [&] {
      const Range& r = kRanges[range];
      return ymd > chr::year{kLeapYear} / chr::month{r.to_month} / chr::day{r.to_day};
    };
    while (past_range_end()) {
      ++range;
    }
    ASSERT_LT(range, kRanges.size());
    SCOPED_TRACE(TypedUk(birth));
    const std::vector<std::string> lines = SplitLines(RunLife(TypedUk(birth), Noon(2024, 6, 15)));
    // The greeting takes one line, the next birthday two: the sign follows either.
    const std::size_t sign_line = ymd.month() == chr::June && ymd.day() == chr::day{15} ? 5 : 6;
    ASSERT_GT(lines.size(), sign_line);
    EXPECT_EQ(lines[sign_line],
              "You were born under the Zodiac sign " + std::string(kRanges[range].signs) + ".");
    ++days;
  }
  EXPECT_EQ(days, 366);
  EXPECT_EQ(range, kRanges.size() - 1);
}

// Reports over the whole range of birth dates, each line checked against std::chrono.
TEST(ThisIsYourLifeTest, SweepAgreesWithChrono) {
  const std::array<DateValue, 5> todays{Date(1996, 6, 15), Date(2000, 2, 29), Date(2023, 3, 1),
                                        Date(2100, 2, 28), Date(9999, 12, 31)};
  int checked = 0;
  for (const DateValue today : todays) {
    const chr::year_month_day now{today};
    for (DateValue birth = Date(1753, 1, 1); birth <= today; birth += chr::days{293}) {
      SCOPED_TRACE(TypedUk(birth) + " on " + TypedUk(today));
      const chr::year_month_day born{birth};
      const long lived = (today - birth).count();
      long milestone = 10000;
      while (milestone < lived) {
        milestone += 10000;
      }
      // Anniversaries: 29 February is kept on 1 March in a common year.
      const auto anniversary = [&born](chr::year year) {
        const chr::year_month_day day{year / born.month() / born.day()};
        return day.ok() ? chr::sys_days{day} : chr::sys_days{year / chr::March / 1};
      };
      const bool birthday = born.month() == now.month() && born.day() == now.day();
      DateValue next = anniversary(now.year());
      if (next <= today) {
        next = anniversary(now.year() + chr::years{1});
      }
      const chr::years years_old =
          (birthday ? now.year() : chr::year_month_day{next}.year()) - born.year();
      const auto age = static_cast<int>(years_old.count());

      const std::vector<std::string> lines =
          SplitLines(RunLife(TypedUk(birth), DateTimeValue{today} + chr::hours{12}));
      ASSERT_GE(lines.size(), 6U);
      EXPECT_EQ(lines[1], "You were born on a " + std::string(EnglishWeekday(birth)) + ". ");
      EXPECT_EQ(lines[2],
                "You have lived for " + std::to_string(lived) + (lived == 1 ? " day." : " days."));
      EXPECT_EQ(lines[3], "You will have lived for " + std::to_string(milestone) + " days on " +
                              ShownUk(today + chr::days{milestone - lived}) + ".");
      std::size_t line = 4;
      if (birthday) {
        EXPECT_EQ(lines[line++], "Happy birthday! You are " + Years(age) + " old today.");
      } else {
        EXPECT_EQ(lines[line++],
                  "Your next birthday is on a " + std::string(EnglishWeekday(next)) + ".");
        EXPECT_EQ(lines[line++], "You will be " + Years(age) + " old on that day.");
      }
      ASSERT_LT(line, lines.size());
      EXPECT_TRUE(lines[line++].starts_with("You were born under the Zodiac sign "));
      EXPECT_EQ(line < lines.size() && lines[line] == kEternal, age > 125);
      ++checked;
    }
  }
  EXPECT_GT(checked, 10000);
}

TEST(ThisIsYourLifeTest, FailuresShowOnlyTheirMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> answers;
    OutputBox box;
    std::int16_t err_code;
  };
  // An empty answer still leaves one line break in the box.
  const OutputBox cancelled = testing::CancelledBox(kNormalPointSize, "\r\n");
  const OutputBox invalid = testing::MessageBox("Invalid date.");
  const OutputBox too_early = testing::MessageBox("Year must be greater than 1752.");
  const OutputBox future = testing::MessageBox("Your date of birth cannot be in the future!");
  const std::vector<Case> cases{
      {"cancelled", {}, cancelled, 0},
      {"empty answer", {""}, cancelled, 0},
      {"no date", {"my birthday"}, invalid, 13},
      {"a date that does not exist", {"30/2/1990"}, invalid, 13},
      {"born in 1752", {"31/12/1752"}, too_early, 0},
      {"born long ago", {"12/5/1066"}, too_early, 0},
      {"born tomorrow", {"16/6/1996"}, future, 0},
      {"born in 9999", {"1/1/9999"}, future, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandlerRun run(c.answers);
    run.shell.box = OutputBox{"left over", ErrorColour, kYearCalendarPointSize};
    ShowThisIsYourLife(run.shell);
    EXPECT_EQ(run.shell.box, c.box);
    EXPECT_EQ(run.prompter.Asked().size(), 1U);
    EXPECT_EQ(run.shell.err_code, c.err_code);
  }
}

// The value on fixed days, each row's dates checked against std::chrono: the worked example, a
// birthday today, a 29 February birthday in common and leap years, and a milestone reached
// today.
TEST(ThisIsYourLifeTest, ValuesOnFixedDays) {
  struct Case {
    const char* name;
    DateValue birth;
    DateValue today;
    std::int32_t days_lived;
    std::int32_t milestone;
    DateValue milestone_date;
    bool birthday_today;
    DateValue next_birthday;
    std::int16_t age;
    const char* sign;
    const char* second_sign;
    bool eternal_life;
    const char* note;
  };
  const DateValue june15 = Date(1996, 6, 15);
  const std::vector<Case> cases{
      {"worked example", Date(1960, 5, 12), june15, 13183, 20000, Date(2015, 2, 13), false,
       Date(1997, 5, 12), 37, "Taurus", "", false, ""},
      {"birthday today", Date(1995, 6, 15), june15, 366, 10000, june15 + chr::days{9634}, true,
       june15, 1, "Gemini", "", false, ""},
      {"29 February before 1 March of a common year", Date(1996, 2, 29), Date(1997, 2, 28), 365,
       10000, Date(1997, 2, 28) + chr::days{9635}, false, Date(1997, 3, 1), 1, "Pisces", "", false,
       ""},
      {"29 February on 1 March of a common year", Date(1996, 2, 29), Date(1997, 3, 1), 366, 10000,
       Date(1997, 3, 1) + chr::days{9634}, false, Date(1998, 3, 1), 2, "Pisces", "", false, ""},
      {"29 February in a leap year", Date(1996, 2, 29), Date(2000, 2, 29), 1461, 10000,
       Date(2000, 2, 29) + chr::days{8539}, true, Date(2000, 2, 29), 4, "Pisces", "", false, ""},
      {"the milestone is today", Date(1969, 1, 28), june15, 10000, 10000, june15, false,
       Date(1997, 1, 28), 28, "Aquarius", "", false, ""},
      {"eternal life and a note", Date(1870, 12, 25), june15, 45828, 50000, Date(2007, 11, 17),
       false, Date(1996, 12, 25), 126, "Capricorn", "", true, "December 25 is Christmas Day."},
      {"the first day of a sign", Date(1990, 1, 20), june15, 2338, 10000, june15 + chr::days{7662},
       false, Date(1997, 1, 20), 7, "Capricorn", "Aquarius", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.days_lived, (c.today - c.birth).count());
    ASSERT_EQ(c.milestone_date, c.today + chr::days{c.milestone - c.days_lived});
    const LifeFacts facts = LifeFactsOf(TypedDate{"typed", c.birth}, c.today);
    EXPECT_EQ(facts.typed, "typed");
    EXPECT_EQ(facts.birth, c.birth);
    EXPECT_EQ(facts.today, c.today);
    EXPECT_EQ(facts.birth_weekday, chr::weekday{c.birth}.c_encoding() + 1);
    EXPECT_EQ(facts.days_lived, c.days_lived);
    EXPECT_EQ(facts.milestone, c.milestone);
    EXPECT_EQ(facts.milestone_date, c.milestone_date);
    EXPECT_EQ(facts.birthday_today, c.birthday_today);
    EXPECT_EQ(facts.next_birthday, c.next_birthday);
    EXPECT_EQ(facts.next_birthday_weekday, chr::weekday{c.next_birthday}.c_encoding() + 1);
    EXPECT_EQ(facts.age, c.age);
    EXPECT_EQ(facts.sign, c.sign);
    EXPECT_EQ(facts.second_sign, c.second_sign);
    EXPECT_EQ(facts.eternal_life, c.eternal_life);
    EXPECT_EQ(facts.note, c.note);
  }
}

}  // namespace
}  // namespace tallimere
