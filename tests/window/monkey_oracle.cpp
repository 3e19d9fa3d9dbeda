// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey_oracle.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string_view>
#include <utility>

#include "qt/qt_text.h"
#include "shell/shell.h"
#include "support/reference_dates.h"

namespace tallimere::testing::monkey {
namespace {

// c_encoding() numbers the days from Sunday as 0 to Saturday as 6, the order kWeekdayNames is
// written in. 25 December 1998 gives 5, "Friday".
std::string_view WeekdayName(const chr::year_month_day& date) {
  return kWeekdayNames[chr::weekday{Days(date)}.c_encoding()];
}

// Both end years count, and a first year after the last gives 0, so the caller has to put them in
// order. 1998 alone gives 3: February, March and November.
int FridaysThe13th(int first, int last) {
  int count = 0;
  for (int year = first; year <= last; ++year) {
    for (int month = 1; month <= 12; ++month) {
      count += chr::weekday{Days(Ymd(year, month, 13))} == chr::Friday ? 1 : 0;
    }
  }
  return count;
}

// Problems of a result against what the answers asked for; empty when it is right.
QString ResultProblem(std::size_t button, const std::vector<Meaning>& read,
                      const std::vector<QString>& answered, const QString& text) {
  // split keeps empty pieces, so an index here matches a line of the box even after blank lines.
  const QStringList lines = text.split(u'\n');
  const auto line = [&lines](qsizetype index) {
    return index < lines.size() ? lines[index] : QStringLiteral("(no such line)");
  };
  // The index counts from 0 and the report from 1. Both texts are cut to 200 characters because an
  // answer, which some results repeat, can be tens of thousands long.
  const auto expect_line = [&line](qsizetype index, const QString& wanted) {
    return line(index) == wanted ? QString()
                                 : QStringLiteral("line %1 is \"%2\", not \"%3\"")
                                       .arg(index + 1)
                                       .arg(line(index).left(200), wanted.left(200));
  };
  switch (button) {
    case kDayOfWeek: {
      const chr::year_month_day date = read[0].date;
      // The difference from 1 January is 0 on that day itself, hence the 1 added: 25 December 1998
      // is day 359.
      const auto day_of_year =
          (Days(date) - chr::sys_days{date.year() / chr::January / 1}).count() + 1;
      // The count of days starts at 0 on 1 January 1970, so the constant is the number expected
      // for that day. 25 December 1998 is 10585 days later and gives 2451173.
      const auto julian_day = Days(date).time_since_epoch().count() + 2440588;
      // The line must repeat the answer as it was given, not the date in a form of its own. Later
      // lines are compared only while the earlier ones match, so the first mismatch is the one
      // reported.
      QString problem = expect_line(0, answered[0] + " is a " + ToQString(WeekdayName(date)) + ".");
      if (problem.isEmpty()) {
        problem = expect_line(1, QStringLiteral("It is day %1 of the year.").arg(day_of_year));
      }
      if (problem.isEmpty()) {
        problem = expect_line(
            2, QStringLiteral("Its Julian Date at noon on that day is %1.").arg(julian_day));
      }
      return problem;
    }
    case kDaysApart: {
      // The dates may be answered in either order, and the same date twice gives 0.
      const auto days = std::abs((Days(read[1].date) - Days(read[0].date)).count());
      // The whole text is compared, so an extra line or a trailing newline fails too.
      return text == QStringLiteral("No. of days between %1 and %2 = %3")
                         .arg(answered[0], answered[1])
                         .arg(days)
                 ? QString()
                 : QStringLiteral("\"%1\" is not the days apart (%2)")
                       .arg(text.left(200))
                       .arg(days);
    }
    case kFridays: {
      // The years may come in either order, but the heading names the smaller first and
      // FridaysThe13th needs them ascending.
      const int first = std::min(read[0].year, read[1].year);
      const int last = std::max(read[0].year, read[1].year);
      QString problem =
          expect_line(0, QStringLiteral("Unlucky Fridays - %1 to %2").arg(first).arg(last));
      // The leading newline ties the match to the start of a line, and the full stop after the
      // number keeps a count of 17 from matching 172. The report drops the newline.
      const QString count = QStringLiteral("\nCount = %1. ").arg(FridaysThe13th(first, last));
      if (problem.isEmpty() && !text.contains(count)) {
        problem = QStringLiteral("no \"%1\"").arg(count.mid(1));
      }
      return problem;
    }
    case kFestivals: {
      const chr::year_month_day easter = MeeusEaster(read[0].year);
      const auto month = static_cast<unsigned>(easter.month());
      // The name fills 30 columns, the month 8, and the day is right-aligned in 3: an Easter on 12
      // April ends in "April", three blanks and " 12".
      const QString easter_line = QStringLiteral("Easter Day").leftJustified(30) +
                                  ToQString(kMonthNames[month - 1]).leftJustified(8) +
                                  QStringLiteral("%1").arg(static_cast<unsigned>(easter.day()), 3);
      QString problem =
          expect_line(0, QStringLiteral("Religious Festivals in %1").arg(read[0].year));
      if (problem.isEmpty() && !lines.contains(easter_line)) {
        problem = QStringLiteral("no line \"%1\"").arg(easter_line);
      }
      // The 29 includes the heading and, if the text ends in a newline, the empty piece after it.
      if (problem.isEmpty() && lines.size() != 29) {
        problem = QStringLiteral("%1 lines, not 29").arg(lines.size());
      }
      return problem;
    }
    case kFacts:
      return expect_line(0, QStringLiteral("The year %1 is%2 a leap year.")
                                .arg(read[0].year)
                                .arg(chr::year{read[0].year}.is_leap() ? "" : " not"));
    case kLife: {
      const chr::year_month_day birth = read[0].date;
      // This cannot be negative, because Predict turns a birth after kToday into a message. A
      // birth on 24 December 1998 gives "1 day", one on the 25th "0 days".
      const auto lived = (Days(kToday) - Days(birth)).count();
      QString problem = expect_line(0, answered[0]);
      if (problem.isEmpty()) {
        problem = expect_line(1, "You were born on a " + ToQString(WeekdayName(birth)) + ". ");
      }
      if (problem.isEmpty()) {
        problem = expect_line(2, QStringLiteral("You have lived for %1 %2.")
                                     .arg(lived)
                                     .arg(lived == 1 ? "day" : "days"));
      }
      return problem;
    }
    case kMonthCalendar:
      return expect_line(
          0, QStringLiteral("Calendar for %1 %2")
                 .arg(ToQString(kMonthNames[static_cast<std::size_t>(read[0].month - 1)]))
                 .arg(read[0].year));
    case kYearCalendar:
      return expect_line(0, QStringLiteral("Calendar for %1").arg(read[0].year));
    default:
      return QStringLiteral("no such button");
  }
}

}  // namespace

// Follows the prompts in order and stops at the first answer that ends the run. Both vectors need
// an entry for each prompt reached.
Expected Predict(const ButtonPlan& plan, const std::vector<Reply>& replies,
                 const std::vector<QString>& answered) {
  std::vector<Meaning> read;
  for (std::size_t i = 0; i < plan.asks; ++i) {
    const Reply& reply = replies[i];
    // An empty answer ends the run as quietly as a cancel. The prompt that ended it was shown as
    // well, so cancelling the second of two gives 2 dialogs.
    if (!reply.Given() || answered[i].isEmpty()) {
      return {Expected::Kind::kSilent, i + 1, {}, {}};
    }
    Meaning meaning = reply.meaning;
    // A reply's meaning comes from its text alone, so the comparison with the clock's day is made
    // here. A birth on kToday itself is still read.
    if (plan.ask[i] == Ask::kBirthDate && meaning.end == End::kRead &&
        Days(meaning.date) > Days(kToday)) {
      meaning = Refused(End::kBirthInFuture);
    }
    if (meaning.end != End::kRead) {
      return {Expected::Kind::kMessage, i + 1, QString::fromStdString(MessageOf(meaning.end)), {}};
    }
    read.push_back(meaning);
  }
  // Here read holds one meaning for each of the plan's prompts, which is what lets ResultProblem
  // index it unchecked.
  return {Expected::Kind::kResult, plan.asks, {}, std::move(read)};
}

// Sorts the box by colour, size and text into message, result or nothing, then holds it against
// the expected kind. Only a result has its content worked out further.
QString BoxProblem(std::size_t button, const Expected& expected,
                   const std::vector<QString>& answered, const ShownBox& box) {
  const ButtonPlan& plan = kButtons[button];
  const QString& text = box.text;
  const QColor& colour = box.colour;
  const double size = box.point_size;
  const bool red = colour == QColor(255, 0, 0);
  const bool normal = colour == QGuiApplication::palette().color(QPalette::WindowText);
  const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };

  // A message is expected at the normal size whichever button was pressed, even one whose results
  // use another size.
  const bool shows_message = red && near(size, kNormalPointSize) && IsKnownMessage(text);
  bool message_inside = false;
  // Each line is tested by itself, so a message mixed into a result is caught even in the normal
  // colour.
  for (const QString& line : text.split(u'\n')) {
    message_inside = message_inside || IsKnownMessage(line);
  }
  const bool shows_result = normal && near(size, plan.point_size) && !text.isEmpty() &&
                            text != QStringLiteral("\n") && !message_inside;
  // For kLife the prepared box holds a single newline, for the other buttons nothing. A bare
  // newline therefore never passes as a result above.
  const bool shows_nothing = normal && near(size, plan.point_size) &&
                             text == (button == kLife ? QStringLiteral("\n") : QString());

  switch (expected.kind) {
    case Expected::Kind::kSilent:
      return shows_nothing ? QString() : QStringLiteral("the box is not empty as prepared");
    case Expected::Kind::kMessage:
      return shows_message && text == expected.message
                 ? QString()
                 : QStringLiteral("not the message \"%1\" in red at 12 points")
                       .arg(expected.message);
    case Expected::Kind::kResult:
      if (!shows_result) {
        return QStringLiteral("not a result in the normal colour at %1 points")
            .arg(plan.point_size);
      }
      return ResultProblem(button, expected.read, answered, text);
  }
  return QStringLiteral("?");
}

}  // namespace tallimere::testing::monkey
