#include "window/clock_forms.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "calendar/date_services.h"
#include "regional/qt_text.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

constexpr std::string_view kDateFields = "dMy";
constexpr std::string_view kTimeFields = "Hhms";

// The pattern from its first field to its last, without the blanks outside quoted text: the
// literal text the settings put around a date or time goes ("yyyy. M. d." becomes "yyyy.M.d",
// "H:mm:ss 'ч'." becomes "H:mm:ss"); quoted text between fields stays.
std::string FieldsOnly(std::string_view pattern, std::string_view fields) {
  std::string kept;
  std::string pending;  // literal text since the last field, kept once a field follows
  bool quoted = false;
  for (const char c : pattern) {
    if (c == '\'') {
      quoted = !quoted;
      pending += c;
    } else if (!quoted && fields.find(c) != std::string_view::npos) {
      if (!kept.empty()) {
        kept += pending;
      }
      pending.clear();
      kept += c;
    } else if (quoted || c != ' ') {
      pending += c;
    }
  }
  return kept;
}

void AddForm(std::vector<std::string>& forms, std::string form) {
  if (!form.empty() && std::find(forms.begin(), forms.end(), form) == forms.end()) {
    forms.push_back(std::move(form));
  }
}

// Dates that take the most room in a numeric form: every month, on a one-digit and a
// two-digit day, in a year of four wide digits.
std::vector<DateValue> SampleDates() {
  std::vector<DateValue> dates;
  for (unsigned month = 1; month <= 12; ++month) {
    for (const unsigned day : {8U, 28U}) {
      dates.emplace_back(chr::year{2088} / chr::month{month} / chr::day{day});
    }
  }
  return dates;
}

// Every hour of a day, at a narrow and a wide minute and second.
std::vector<DateTimeValue> SampleTimes() {
  std::vector<DateTimeValue> times;
  const DateTimeValue midnight{DateValue{chr::year{2088} / chr::December / chr::day{28}}};
  for (int hour = 0; hour < 24; ++hour) {
    for (const int minute : {8, 58}) {
      times.push_back(midnight + chr::hours{hour} + chr::minutes{minute} + chr::seconds{minute});
    }
  }
  return times;
}

}  // namespace

std::vector<std::string> ClockDateForms(const DateSettings& settings) {
  std::vector<std::string> forms;
  AddForm(forms, settings.short_date_pattern);
  AddForm(forms, FieldsOnly(settings.short_date_pattern, kDateFields));
  switch (settings.order) {
    case FieldOrder::kDayMonthYear:
      AddForm(forms, "d/M/yyyy");
      AddForm(forms, "d/M/yy");
      break;
    case FieldOrder::kMonthDayYear:
      AddForm(forms, "M/d/yyyy");
      AddForm(forms, "M/d/yy");
      break;
    case FieldOrder::kYearMonthDay:
      AddForm(forms, "yyyy-M-d");
      AddForm(forms, "yy-M-d");
      break;
  }
  return forms;
}

std::vector<std::string> ClockTimeForms(const DateSettings& settings) {
  std::vector<std::string> forms;
  AddForm(forms, settings.time_pattern);
  const bool twelve_hour = settings.time_pattern.find_first_of("aA") != std::string::npos;
  if (!twelve_hour) {
    AddForm(forms, FieldsOnly(settings.time_pattern, kTimeFields));
  }
  AddForm(forms, "HH:mm:ss");
  AddForm(forms, "HH:mm");
  return forms;
}

DateSettings ClockSettings(const DateSettings& settings, const FitsBox& date_fits,
                           std::string_view time_indent, const FitsBox& time_fits) {
  DateSettings chosen = settings;
  const std::vector<std::string> date_forms = ClockDateForms(settings);
  const std::vector<DateValue> dates = SampleDates();
  for (const std::string& form : date_forms) {
    chosen.short_date_pattern = form;
    if (std::all_of(dates.begin(), dates.end(), [&](DateValue date) {
          return date_fits(ToQString(ShortDateText(date, chosen)));
        })) {
      break;
    }
  }
  const std::vector<std::string> time_forms = ClockTimeForms(settings);
  const std::vector<DateTimeValue> times = SampleTimes();
  const QString indent = ToQString(time_indent);
  for (const std::string& form : time_forms) {
    chosen.time_pattern = form;
    if (std::all_of(times.begin(), times.end(), [&](DateTimeValue time) {
          return time_fits(indent + ToQString(TimeText(time, chosen)));
        })) {
      break;
    }
  }
  return chosen;
}

}  // namespace tallimere
