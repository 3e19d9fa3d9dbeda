// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock boxes in every locale Qt knows: each shows its whole text inside its border at its
// font, in the locale's own form wherever that fits, at every hour and in every month; the time
// after the design's four blanks, or after as many of them as leave room for the locale's own
// form.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calendar/date_pattern.h"
#include "qt/qt_text.h"
#include "qt/regional_settings.h"
#include "rendered_pixels.h"
#include "window/look/three_d_widgets.h"
#include "window/main_window.h"
#include "window_fixture.h"

namespace tallimere::testing {
namespace {

namespace chr = std::chrono;

constexpr int kMostReportedLocales = 10;
constexpr int kDesignBlanks = 4;

// The room for text in a clock box: its width less the two-pixel sunken border and the
// one-pixel focus rectangle on either side.
int TextRoom(const QWidget& box) {
  return box.width() - 2 * (2 + 1);
}

// How wide a text shows at a font: from its leftmost ink, which an italic letter may lean
// before the start, to the end of its advance or of its ink, in whole pixels.
int MeasuredWidth(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font);
  const QRectF ink = metrics.boundingRect(text);
  const qreal start = std::min<qreal>(0, ink.left());
  const qreal end = std::max(metrics.horizontalAdvance(text), ink.right());
  return static_cast<int>(std::ceil(end - start - 1e-6));
}

// Every hour of a day, each in another month, on a one-digit and a two-digit day, at narrow and
// wide minutes: every width a clock text takes.
std::vector<DateTimeValue> Instants() {
  std::vector<DateTimeValue> instants;
  for (int hour = 0; hour < 24; ++hour) {
    const auto month = chr::month{static_cast<unsigned>(hour % 12 + 1)};
    for (const auto& [day, minute] : {std::pair{8U, 8}, std::pair{28U, 58}}) {
      const DateValue date{chr::year{2026} / month / chr::day{day}};
      instants.push_back(DateTimeValue{date} + chr::hours{hour} + chr::minutes{minute} +
                         chr::seconds{minute});
    }
  }
  return instants;
}

struct LocaleClock {
  QStringList problems;
  bool own_date_fits = true;
  // Whether the locale's own time fits after each number of blanks, none to four.
  std::array<bool, kDesignBlanks + 1> own_time_fits{true, true, true, true, true};
  [[nodiscard]] std::optional<int> mostBlanksOfOwnTime() const {
    for (int blanks = kDesignBlanks; blanks >= 0; --blanks) {
      if (own_time_fits[static_cast<std::size_t>(blanks)]) {
        return blanks;
      }
    }
    return std::nullopt;
  }
  QString shown_date;  // at the first instant
  QString shown_time;
  // How wide the ink of the shown texts is in the boxes as painted, and drawn alone.
  int date_ink = 0;
  int free_date_ink = 0;
  int time_ink = 0;
  int free_time_ink = 0;
};

// How wide the ink is inside the box's border and focus rectangle, as the box paints itself.
int PaintedInkWidth(ThreeDTextBox& box) {
  const QImage picture = box.grab().toImage();
  const QRect room = box.rect().adjusted(3, 3, -3, -3);
  const std::optional<InkColumns> ink = FindInk(picture, room, box.palette().color(QPalette::Base));
  return ink ? ink->width() : 0;
}

// Ticks a window in the locale's settings at every instant and compares what its boxes show
// with their room and with the locale's own texts.
LocaleClock CheckClock(const QLocale& locale, const std::vector<DateTimeValue>& instants) {
  const DateSettings own = DateSettingsFromLocale(locale);
  SteppingClock clock(instants.front());
  MainWindow window(clock, own);
  auto& date_box = *window.findChild<ThreeDTextBox*>(QStringLiteral("Text3"));
  auto& time_box = *window.findChild<ThreeDTextBox*>(QStringLiteral("Text2"));
  auto& timer = *window.findChild<QTimer*>(QStringLiteral("Timer1"));

  LocaleClock result;
  std::vector<std::pair<QString, QString>> shown_and_own;
  for (const DateTimeValue instant : instants) {
    clock.Set(instant);
    Tick(timer);
    const QString own_date = ToQString(CurrentDateText(clock, own));
    const QString own_time = ToQString(CurrentTimeText(clock, own));
    for (const ThreeDTextBox* box : {&date_box, &time_box}) {
      const int room = TextRoom(*box);
      const int width = MeasuredWidth(box->font(), box->text());
      if (width > room) {
        result.problems << QStringLiteral("%1 \"%2\" is %3 pixels wide, the box has %4")
                               .arg(box->objectName(), box->text())
                               .arg(width)
                               .arg(room);
      }
    }
    result.own_date_fits =
        result.own_date_fits && MeasuredWidth(date_box.font(), own_date) <= TextRoom(date_box);
    for (int blanks = 0; blanks <= kDesignBlanks; ++blanks) {
      bool& fits = result.own_time_fits[static_cast<std::size_t>(blanks)];
      fits = fits &&
             MeasuredWidth(time_box.font(), QString(blanks, u' ') + own_time) <= TextRoom(time_box);
    }
    shown_and_own.emplace_back(date_box.text(), own_date);
    shown_and_own.emplace_back(time_box.text(), own_time);
  }
  // Where the own forms fit, the boxes show them: the time after the most blanks that fit.
  const std::optional<int> blanks = result.mostBlanksOfOwnTime();
  for (std::size_t i = 0; i < shown_and_own.size(); ++i) {
    const bool date = i % 2 == 0;
    const bool own_fits = date ? result.own_date_fits : blanks.has_value();
    const QString expected = date ? shown_and_own[i].second
                                  : QString(blanks.value_or(0), u' ') + shown_and_own[i].second;
    if (own_fits && shown_and_own[i].first != expected) {
      result.problems << QStringLiteral("shows \"%1\" although the locale's \"%2\" fits")
                             .arg(shown_and_own[i].first, expected);
    }
  }
  result.shown_date = shown_and_own[0].first;
  result.shown_time = shown_and_own[1].first;
  for (const auto& [box, painted, free] :
       {std::tuple{&date_box, &result.date_ink, &result.free_date_ink},
        std::tuple{&time_box, &result.time_ink, &result.free_time_ink}}) {
    *painted = PaintedInkWidth(*box);
    *free = FreeInkWidth(box->text(), box->font(), box->palette().color(QPalette::Text),
                         box->palette().color(QPalette::Base));
  }
  return result;
}

TEST(ClockFitTest, EveryLocaleShowsItsWholeClockTextsAndItsOwnFormsWhereTheyFit) {
  const QList<QLocale> locales =
      QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
  ASSERT_GT(locales.size(), 300);
  const std::vector<DateTimeValue> instants = Instants();
  int failing = 0;
  int own_dates = 0;
  int own_times = 0;
  int own_times_after_four_blanks = 0;
  int twelve_hour = 0;
  int twelve_hour_own = 0;
  QStringList fewer_blanks;  // the locales whose own time shows after fewer than four blanks
  for (const QLocale& locale : locales) {
    const LocaleClock clock = CheckClock(locale, instants);
    const bool own_time = clock.mostBlanksOfOwnTime().has_value();
    own_dates += clock.own_date_fits ? 1 : 0;
    own_times += own_time ? 1 : 0;
    own_times_after_four_blanks += clock.mostBlanksOfOwnTime() == kDesignBlanks ? 1 : 0;
    if (own_time && clock.mostBlanksOfOwnTime() != kDesignBlanks) {
      fewer_blanks << locale.name();
    }
    if (IsTwelveHourPattern(DateSettingsFromLocale(locale).time_pattern)) {
      ++twelve_hour;
      twelve_hour_own += own_time ? 1 : 0;
    }
    if (!clock.problems.isEmpty() && ++failing <= kMostReportedLocales) {
      ADD_FAILURE() << locale.name().toStdString() << ": "
                    << clock.problems.mid(0, 3).join(QStringLiteral("; ")).toStdString();
    }
  }
  EXPECT_EQ(failing, 0) << "locales whose clock boxes cut their text";
  RecordProperty("locales", static_cast<int>(locales.size()));
  RecordProperty("own_date_forms", own_dates);
  RecordProperty("own_time_forms", own_times);
  RecordProperty("own_time_forms_after_four_blanks", own_times_after_four_blanks);
  RecordProperty("twelve_hour_locales", twelve_hour);
  RecordProperty("twelve_hour_own_time_forms", twelve_hour_own);
  RecordProperty("own_time_after_fewer_blanks", fewer_blanks.join(u' ').toStdString());
  // Most locales keep their own forms.
  EXPECT_GT(own_dates, locales.size() / 2);
  EXPECT_GT(own_times, locales.size() / 4);
  // Fewer blanks keep more locales' own time: none loses it.
  EXPECT_GE(own_times, own_times_after_four_blanks);
}

// The locales people found cut off, and what their boxes show now at 8:10:35 and 20:58:58 on
// 28 December 2026, painted whole.
TEST(ClockFitTest, TheLocalesThatWereCutOffShowThese) {
  struct Case {
    const char* locale;
    const char* morning_date;
    const char* morning_time;
    const char* evening_time;
  };
  const Case cases[] = {
      {"en_GB", "28/12/2026", "    08:10:35", "    20:58:58"},
      {"en_US", "12/28/2026", "    08:10:35", "    20:58:58"},  // 12-hour is too wide
      {"en_AU", "28/12/2026", "    08:10:35", "    20:58:58"},
      {"ko_KR", "2026.12.28", "    08:10:35", "    20:58:58"},  // "2026. 12. 28." is too wide
      {"hu_HU", "2026.12.28", "    8:10:35", "    20:58:58"},   // "2026. 12. 28." too
      {"bg_BG", "28.12.2026", "    8:10:35", "    20:58:58"},   // without " ч."
      {"hi_IN", "28/12/2026", "    08:10:35", "    20:58:58"},
      {"de_DE", "28.12.2026", "    08:10:35", "    20:58:58"},
  };
  const DateTimeValue morning =
      DateTimeValue{DateValue{chr::year{2026} / chr::December / chr::day{28}}} + chr::hours{8} +
      chr::minutes{10} + chr::seconds{35};
  const DateTimeValue evening = morning + chr::hours{12} + chr::minutes{48} + chr::seconds{23};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.locale);
    // Whether a form fits is judged over every hour and month, as the window judges it.
    std::vector<DateTimeValue> mornings = Instants();
    mornings.insert(mornings.begin(), morning);
    std::vector<DateTimeValue> evenings = Instants();
    evenings.insert(evenings.begin(), evening);
    const LocaleClock clock = CheckClock(QLocale(QString::fromLatin1(row.locale)), mornings);
    EXPECT_TRUE(clock.problems.isEmpty()) << clock.problems.join(u';').toStdString();
    // Nothing of the ink is cut off where the boxes paint it.
    EXPECT_GT(clock.date_ink, 0);
    EXPECT_EQ(clock.date_ink, clock.free_date_ink);
    EXPECT_GT(clock.time_ink, 0);
    EXPECT_EQ(clock.time_ink, clock.free_time_ink);
    EXPECT_EQ(clock.shown_date, row.morning_date);
    EXPECT_EQ(clock.shown_time, row.morning_time);
    EXPECT_EQ(CheckClock(QLocale(QString::fromLatin1(row.locale)), evenings).shown_time,
              row.evening_time);
  }
}

}  // namespace
}  // namespace tallimere::testing
