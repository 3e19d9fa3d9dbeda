// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The clock boxes in every locale Qt knows: each shows its whole text inside its border at its
// font, in the locale's own form wherever that fits, at every hour and in every month.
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
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "qt/qt_text.h"
#include "qt/regional_settings.h"
#include "rendered_pixels.h"
#include "window/main_window.h"
#include "window/three_d_widgets.h"
#include "window_fixture.h"

namespace tallimere::testing {
namespace {

namespace chr = std::chrono;

constexpr int kMostReportedLocales = 10;
const QString kTimeIndent = QStringLiteral("    ");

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
  bool own_time_fits = true;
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
    const QString own_time = kTimeIndent + ToQString(CurrentTimeText(clock, own));
    for (const auto& [box, own_text, own_fits] :
         {std::tuple{&date_box, own_date, &result.own_date_fits},
          std::tuple{&time_box, own_time, &result.own_time_fits}}) {
      const int room = TextRoom(*box);
      const int width = MeasuredWidth(box->font(), box->text());
      if (width > room) {
        result.problems << QStringLiteral("%1 \"%2\" is %3 pixels wide, the box has %4")
                               .arg(box->objectName(), box->text())
                               .arg(width)
                               .arg(room);
      }
      *own_fits = *own_fits && MeasuredWidth(box->font(), own_text) <= room;
    }
    shown_and_own.emplace_back(date_box.text(), own_date);
    shown_and_own.emplace_back(time_box.text(), own_time);
  }
  for (std::size_t i = 0; i < shown_and_own.size(); ++i) {
    const bool own_fits = i % 2 == 0 ? result.own_date_fits : result.own_time_fits;
    if (own_fits && shown_and_own[i].first != shown_and_own[i].second) {
      result.problems << QStringLiteral("shows \"%1\" although the locale's \"%2\" fits")
                             .arg(shown_and_own[i].first, shown_and_own[i].second);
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
  for (const QLocale& locale : locales) {
    const LocaleClock clock = CheckClock(locale, instants);
    own_dates += clock.own_date_fits ? 1 : 0;
    own_times += clock.own_time_fits ? 1 : 0;
    if (!clock.problems.isEmpty() && ++failing <= kMostReportedLocales) {
      ADD_FAILURE() << locale.name().toStdString() << ": "
                    << clock.problems.mid(0, 3).join(QStringLiteral("; ")).toStdString();
    }
  }
  EXPECT_EQ(failing, 0) << "locales whose clock boxes cut their text";
  RecordProperty("locales", static_cast<int>(locales.size()));
  RecordProperty("own_date_forms", own_dates);
  RecordProperty("own_time_forms", own_times);
  // Most locales keep their own forms.
  EXPECT_GT(own_dates, locales.size() / 2);
  EXPECT_GT(own_times, locales.size() / 4);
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
    const LocaleClock clock = CheckClock(QLocale(QString::fromLatin1(row.locale)), {morning});
    EXPECT_TRUE(clock.problems.isEmpty()) << clock.problems.join(u';').toStdString();
    // Nothing of the ink is cut off where the boxes paint it.
    EXPECT_GT(clock.date_ink, 0);
    EXPECT_EQ(clock.date_ink, clock.free_date_ink);
    EXPECT_GT(clock.time_ink, 0);
    EXPECT_EQ(clock.time_ink, clock.free_time_ink);
    EXPECT_EQ(clock.shown_date, row.morning_date);
    EXPECT_EQ(clock.shown_time, row.morning_time);
    EXPECT_EQ(CheckClock(QLocale(QString::fromLatin1(row.locale)), {evening}).shown_time,
              row.evening_time);
  }
}

}  // namespace
}  // namespace tallimere::testing
