// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A seeded monkey on the main window: thousands of presses of random buttons, by click, mouse or
// key, each prompt answered with a random text (valid, invalid or hostile) or cancelled. After
// every press the output box holds either a result in the normal colour or exactly one message
// line in red at 12 points, and the one that the answers call for; from press to press the
// process does not grow.
//
// TALLIMERE_MONKEY_SEED and TALLIMERE_MONKEY_RUNS override the seed and the number of presses.
// With the same standard library a seed replays the same presses, and a failure names the seed,
// the press and its answers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPixmapCache>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/date_services.h"
#include "dialog_driver.h"
#include "monkey_answers.h"
#include "monkey_hostile.h"
#include "monkey_memory.h"
#include "monkey_oracle.h"
#include "monkey_plan.h"
#include "window_fixture.h"

namespace tallimere::testing::monkey {
namespace {

constexpr std::uint32_t kDefaultSeed = 19981225;
constexpr std::uint32_t kDefaultPresses = 3000;
constexpr std::uint32_t kMostWarmUpPresses = 300;
constexpr int kMostReportedFailures = 5;

// How far the process may grow from the end of the warm-up to the last press. The heap is what
// the program holds: a leak of 100 bytes a press, one short string, already shows over a few
// thousand presses, and a leaked dialog or result text shows at once. The resident size also
// counts memory outside the heap's books (images, mapped memory) and the allocator's
// fragmentation, so it gets a wider margin; measured growth is well under 1 MB for both.
constexpr double kHeapAllowanceMb = 0.125;
constexpr double kHeapBytesPerPress = 40.0;
constexpr double kMostResidentGrowthMb = 8.0;

std::optional<std::uint32_t> Setting(const char* name, std::uint32_t fallback) {
  const QString text = qEnvironmentVariable(name);
  if (text.isEmpty()) {
    return fallback;
  }
  bool ok = false;
  const uint value = text.trimmed().toUInt(&ok);
  if (!ok) {
    return std::nullopt;
  }
  return value;
}

// For the failure report.
QString Shorten(const QString& text) {
  QString shown;
  for (const QChar c : text.left(48)) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
      shown += c;
    } else {
      shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
  }
  if (text.size() > 48) {
    shown += QStringLiteral("... (%1 characters)").arg(text.size());
  }
  return shown;
}

const char* FinishName(Finish finish) {
  switch (finish) {
    case Finish::kOk:
      return "OK";
    case Finish::kEnter:
      return "Enter";
    case Finish::kCancel:
      return "Cancel";
    case Finish::kEscape:
      return "Escape";
    case Finish::kClose:
      return "close";
  }
  return "?";
}

const char* PushName(Push push) {
  switch (push) {
    case Push::kClick:
      return "click";
    case Push::kMouse:
      return "mouse";
    case Push::kSpace:
      return "Space";
    case Push::kReturn:
      return "Return";
  }
  return "?";
}

class WindowMonkeyTest : public WindowTest {
 protected:
  // Qt's pixmap cache keeps the key of every style pixmap it evicts until a sweep every 30
  // seconds, and each new length of result gives the box's scroll bar a new one: presses quicker
  // than the sweep would count those keys as growth. The style draws the same without the cache.
  void SetUp() override {
    WindowTest::SetUp();
    pixmap_cache_limit_ = QPixmapCache::cacheLimit();
    QPixmapCache::setCacheLimit(0);
  }
  void TearDown() override { QPixmapCache::setCacheLimit(pixmap_cache_limit_); }

  // Presses the button, answers its prompts, and checks what the box then shows. Returns false
  // when the press went wrong.
  bool PressAndCheck(std::size_t button, Push push, const std::vector<Reply>& replies,
                     std::uint32_t seed, std::uint32_t press) {
    const ButtonPlan& plan = kButtons[button];
    std::vector<Answer> answers;
    answers.reserve(replies.size());
    for (const Reply& reply : replies) {
      answers.push_back(reply.pasted ? Answer{std::nullopt, reply.finish}
                                     : Answer{reply.text, reply.finish});
    }
    std::vector<QString> answered(replies.size());
    DialogDriver driver(std::move(answers), &Output());
    driver.onOpen([&](PromptDialog& dialog) {
      const std::size_t index = driver.seen().size() - 1;
      if (index >= replies.size()) {
        return;
      }
      const Reply& reply = replies[index];
      auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("Answer"));
      if (reply.pasted && field != nullptr) {
        field->setText(reply.text);
      }
      if (reply.Given()) {
        answered[index] = reply.pasted && field != nullptr ? field->text() : reply.text;
      }
      if (reply.tick) {
        Tick(Control<QTimer>("Timer1"));
      }
    });
    Press(Button(static_cast<int>(button + 1)), push);

    QStringList problems;
    const std::vector<SeenDialog>& seen = driver.seen();
    for (std::size_t i = 0; i < seen.size(); ++i) {
      if (seen[i].title != plan.title) {
        problems << QStringLiteral("dialog %1 is titled \"%2\"").arg(i + 1).arg(seen[i].title);
      }
      if (!seen[i].output_meanwhile.isEmpty()) {
        problems << QStringLiteral("the box was not empty behind dialog %1").arg(i + 1);
      }
    }
    if (seen.empty()) {
      problems << QStringLiteral("the press showed no dialog");
    } else {
      const Expected expected = Predict(plan, replies, answered);
      ++endings_[static_cast<std::size_t>(expected.kind)];
      if (seen.size() != expected.dialogs) {
        problems << QStringLiteral("%1 dialogs, not %2").arg(seen.size()).arg(expected.dialogs);
      } else {
        const QString problem =
            BoxProblem(button, expected, answered,
                       ShownBox{Output().text(), Output().palette().color(QPalette::Text),
                                Output().font().pointSizeF()});
        if (!problem.isEmpty()) {
          problems << problem;
        }
      }
    }
    if (problems.isEmpty()) {
      return true;
    }
    QString report =
        QStringLiteral("seed %1, press %2: %3 \"%4\" by %5")
            .arg(seed)
            .arg(press)
            .arg(QStringLiteral("Command3D%1").arg(button + 1), plan.title, PushName(push));
    for (std::size_t i = 0; i < replies.size() && i < plan.asks; ++i) {
      report += QStringLiteral("\n  answer %1: %2, \"%3\", %4%5")
                    .arg(i + 1)
                    .arg(QString::fromStdString(replies[i].kind), Shorten(replies[i].text),
                         replies[i].pasted ? "pasted, " : "typed, ", FinishName(replies[i].finish));
    }
    report += QStringLiteral("\n  box: \"%1\" in %2 at %3 points")
                  .arg(Shorten(Output().text()), Output().palette().color(QPalette::Text).name())
                  .arg(Output().font().pointSizeF());
    report += "\n  " + problems.join(QStringLiteral("\n  "));
    ADD_FAILURE() << report.toStdString();
    return false;
  }

  void Press(QPushButton& button, Push push) {
    switch (push) {
      case Push::kClick:
        button.click();
        break;
      case Push::kMouse:
        QTest::mouseClick(&button, Qt::LeftButton);
        break;
      case Push::kSpace:
      case Push::kReturn:
        if (!window_.isActiveWindow()) {
          window_.activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        }
        button.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&button, push == Push::kSpace ? Qt::Key_Space : Qt::Key_Return);
        break;
    }
  }

  // The box emptied by a cancelled run, and the objects of closed dialogs gone, so that two
  // measurements see the same window.
  MemoryUse Settle(std::uint32_t seed) {
    PressAndCheck(kDayOfWeek, Push::kClick,
                  {Reply{{}, false, Finish::kCancel, false, {}, "cancel"}}, seed, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    return MeasureMemory();
  }

  // How the presses ended, for the log.
  std::array<int, 3> endings_{};

 private:
  int pixmap_cache_limit_ = 0;
};

QString HostileText(std::string_view name) {
  for (const Hostile& row : HostileTexts()) {
    if (row.name == name) {
      return row.text();
    }
  }
  ADD_FAILURE() << "no hostile text " << name;
  return {};
}

Reply WarmUp(const QString& text, Meaning meaning) {
  return Reply{text, true, Finish::kOk, false, meaning, "warm-up"};
}

// One random press: the button, how it is pressed, and an answer for every prompt it may show.
struct RandomPress {
  std::size_t button;
  Push push;
  std::vector<Reply> replies;
};

RandomPress NextPress(Random& rng) {
  RandomPress press{Pick(rng, kButtons.size()), static_cast<Push>(Pick(rng, 4)), {}};
  const ButtonPlan& plan = kButtons[press.button];
  for (std::size_t i = 0; i < plan.asks; ++i) {
    press.replies.push_back(RandomReply(plan.ask[i], rng));
  }
  return press;
}

TEST_F(WindowMonkeyTest, RandomPressesEndInAResultOrOneMessageAndTheProcessDoesNotGrow) {
  const std::optional<std::uint32_t> seed = Setting("TALLIMERE_MONKEY_SEED", kDefaultSeed);
  const std::optional<std::uint32_t> presses = Setting("TALLIMERE_MONKEY_RUNS", kDefaultPresses);
  ASSERT_TRUE(seed.has_value()) << "TALLIMERE_MONKEY_SEED is not a number";
  ASSERT_TRUE(presses.has_value()) << "TALLIMERE_MONKEY_RUNS is not a number";
  ASSERT_EQ(TodayDate(clock_), chr::sys_days{kToday});
  std::cout << "monkey: seed " << *seed << ", " << *presses << " presses" << std::endl;
  RecordProperty("seed", std::to_string(*seed));
  RecordProperty("presses", std::to_string(*presses));

  // The warm-up starts with the largest results and the longest answers, so that the caches and
  // heap sizes they need are there before the first measurement.
  const QString words = HostileText("100 KB of words");
  const QString padded_date = HostileText("a date and 40000 blanks");
  const std::vector<std::pair<std::size_t, std::vector<Reply>>> largest{
      {kFridays, {WarmUp("1753", YearRead(1753)), WarmUp("9999", YearRead(9999))}},
      {kYearCalendar, {WarmUp("9999", YearRead(9999))}},
      {kDayOfWeek, {WarmUp(words, Refused(End::kNoDate))}},
      {kDaysApart, {WarmUp(padded_date, DateRead(kToday)), WarmUp(padded_date, DateRead(kToday))}},
      {kLife, {WarmUp(padded_date, DateRead(kToday))}},
      {kFestivals, {WarmUp("2000", YearRead(2000))}},
      {kFacts, {WarmUp("2000", YearRead(2000))}},
      {kMonthCalendar, {WarmUp(words, Refused(End::kNoSlash))}},
  };
  int failures = 0;
  for (const auto& [button, replies] : largest) {
    failures += PressAndCheck(button, Push::kClick, replies, *seed, 0) ? 0 : 1;
  }
  // Then every hostile text once, so the fonts of every script it holds are loaded.
  for (const Hostile& row : HostileTexts()) {
    const Meaning meaning = row.year == End::kRead ? row.read : Refused(row.year);
    failures +=
        PressAndCheck(kYearCalendar, Push::kClick, {WarmUp(row.text(), meaning)}, *seed, 0) ? 0 : 1;
  }

  Random rng(*seed);
  const std::uint32_t warm_up = std::min(kMostWarmUpPresses, *presses / 4);
  MemoryUse before;
  for (std::uint32_t press = 1; press <= *presses && failures < kMostReportedFailures; ++press) {
    const RandomPress next = NextPress(rng);
    failures += PressAndCheck(next.button, next.push, next.replies, *seed, press) ? 0 : 1;
    if (HasFatalFailure()) {
      return;
    }
    if (press == warm_up) {
      before = Settle(*seed);
    }
  }
  ASSERT_LT(failures, kMostReportedFailures) << "stopped after " << failures << " failed presses";
  const MemoryUse after = Settle(*seed);
  if (warm_up == 0) {
    before = after;
  }

  std::cout << "monkey: after " << warm_up << " warm-up presses: resident " << before.resident_mb
            << " MB, heap " << before.heap_mb << " MB; after " << *presses << " presses: resident "
            << after.resident_mb << " MB, heap " << after.heap_mb << " MB" << std::endl;
  RecordProperty("resident_mb_before", std::to_string(before.resident_mb));
  RecordProperty("resident_mb_after", std::to_string(after.resident_mb));
  RecordProperty("heap_mb_before", std::to_string(before.heap_mb));
  RecordProperty("heap_mb_after", std::to_string(after.heap_mb));
  std::cout << "monkey: " << endings_[0] << " presses ended empty, " << endings_[1]
            << " with a message, " << endings_[2] << " with a result" << std::endl;
  const std::uint32_t measured = *presses - warm_up;
  EXPECT_LT(after.heap_mb - before.heap_mb,
            kHeapAllowanceMb + kHeapBytesPerPress * static_cast<double>(measured) / kMb)
      << "the heap grew over " << measured << " presses";
  if (ResidentSizeCounts()) {
    EXPECT_LT(after.resident_mb - before.resident_mb, kMostResidentGrowthMb)
        << "the resident size grew over " << measured << " presses";
  }
}

}  // namespace
}  // namespace tallimere::testing::monkey
