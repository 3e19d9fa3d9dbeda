#include "regional/regional_settings.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <string>

namespace tallimere {
namespace {

struct FieldRun {
  qsizetype start = -1;
  qsizetype length = 0;
};

// The first run of each field letter outside quoted text.
struct PatternFields {
  FieldRun day;
  FieldRun month;
  FieldRun year;
};

PatternFields FindFields(const QString& pattern) {
  PatternFields fields;
  bool quoted = false;
  qsizetype pos = 0;
  while (pos < pattern.size()) {
    const QChar c = pattern[pos];
    if (c == u'\'') {
      quoted = !quoted;
      ++pos;
      continue;
    }
    qsizetype run = 1;
    while (pos + run < pattern.size() && pattern[pos + run] == c) {
      ++run;
    }
    if (!quoted) {
      FieldRun* field = c == u'd'   ? &fields.day
                        : c == u'M' ? &fields.month
                        : c == u'y' ? &fields.year
                                    : nullptr;
      if (field != nullptr && field->start < 0) {
        *field = FieldRun{pos, run};
      }
    }
    pos += run;
  }
  return fields;
}

bool IsNumericField(const FieldRun& field, qsizetype max_length) {
  return field.start >= 0 && field.length <= max_length;
}

// Four-digit years in the display: "yy" becomes "yyyy".
QString WidenYear(const QString& pattern, const FieldRun& year) {
  if (year.length != 2) {
    return pattern;
  }
  QString widened = pattern;
  widened.insert(year.start, QStringLiteral("yy"));
  return widened;
}

// The clock shows seconds: add them after the minutes when the locale's short time has none,
// and drop the time zone.
QString ClockTimePattern(const QLocale& locale) {
  QString pattern = locale.timeFormat(QLocale::ShortFormat);
  pattern.remove(u't');
  pattern = pattern.trimmed();
  if (!pattern.contains(u's')) {
    const qsizetype minutes = pattern.indexOf(u'm');
    if (minutes >= 0) {
      qsizetype end = minutes;
      while (end < pattern.size() && pattern[end] == u'm') {
        ++end;
      }
      pattern.insert(end, QStringLiteral(":ss"));
    }
  }
  return pattern;
}

}  // namespace

DateSettings DateSettingsFromLocale(const QLocale& locale) {
  DateSettings settings = DefaultDateSettings();
  settings.time_pattern = ClockTimePattern(locale).toStdString();

  const QString pattern = locale.dateFormat(QLocale::ShortFormat);
  const PatternFields fields = FindFields(pattern);
  if (!IsNumericField(fields.day, 2) || !IsNumericField(fields.month, 2) ||
      !IsNumericField(fields.year, 4)) {
    return settings;
  }

  const qsizetype day = fields.day.start;
  const qsizetype month = fields.month.start;
  const qsizetype year = fields.year.start;
  const FieldRun* first = nullptr;
  const FieldRun* second = nullptr;
  if (year < month && month < day) {
    settings.order = FieldOrder::kYearMonthDay;
    first = &fields.year;
    second = &fields.month;
  } else if (month < day && day < year) {
    settings.order = FieldOrder::kMonthDayYear;
    first = &fields.month;
    second = &fields.day;
  } else if (day < month && month < year) {
    settings.order = FieldOrder::kDayMonthYear;
    first = &fields.day;
    second = &fields.month;
  } else {
    return settings;  // an order no one types; keep the defaults
  }

  const qsizetype gap_start = first->start + first->length;
  QString separator = pattern.mid(gap_start, second->start - gap_start);
  separator.remove(u'\'');
  settings.separator = separator.trimmed().toStdString();
  settings.short_date_pattern = WidenYear(pattern, fields.year).toStdString();
  return settings;
}

QLocale LocaleFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    QByteArray value = qgetenv(variable);
    if (value.isEmpty()) {
      continue;
    }
    // "en_GB.UTF-8@euro" names the locale en_GB.
    const qsizetype cut = value.indexOf('.') >= 0 ? value.indexOf('.') : value.indexOf('@');
    if (cut >= 0) {
      value.truncate(cut);
    }
    if (value == "C" || value == "POSIX") {
      return QLocale::c();
    }
    return QLocale(QString::fromLatin1(value));
  }
  return QLocale::c();
}

}  // namespace tallimere
