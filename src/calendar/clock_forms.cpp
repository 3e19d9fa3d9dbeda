// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calendar/clock_forms.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "calendar/date_pattern.h"
#include "calendar/date_services.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

// The pattern letters of one kind of field: a date's or a time's.
struct FieldLetters {
  std::string_view letters;
};
constexpr FieldLetters kDateFields{"dMy"};
constexpr FieldLetters kTimeFields{"Hhms"};

// The pattern from its first field to its last, without the blanks outside quoted text: the
// literal text the settings put around a date or time goes ("yyyy. M. d." becomes "yyyy.M.d",
// "H:mm:ss 'ч'." becomes "H:mm:ss"); quoted text between fields stays.
std::string FieldsOnly(std::string_view pattern, FieldLetters fields) {
  std::string kept;
  std::string pending;  // literal text since the last field, kept once a field follows
  for (const PatternPiece& piece : PatternPieces(pattern)) {
    if (piece.kind == PatternPiece::Kind::kRun &&
        fields.letters.find(piece.Letter()) != std::string_view::npos) {
      if (!kept.empty()) {
        kept += pending;
      }
      pending.clear();
      kept += piece.source;
    } else if (!piece.IsRunOf(' ')) {
      pending += piece.source;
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

// The first form that fits, or the last where none does.
std::string FittingForm(const DateSettings& settings, ClockBox box, const ClockFormFits& fits) {
  const std::vector<std::string> forms = ClockForms(settings, box);
  for (std::size_t index = 0; index < forms.size(); ++index) {
    if (fits(box, index, forms[index])) {
      return forms[index];
    }
  }
  return forms.back();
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
  std::vector<std::string> patterns;
  AddForm(patterns, settings.time_pattern);
  if (!IsTwelveHourPattern(settings.time_pattern)) {
    AddForm(patterns, FieldsOnly(settings.time_pattern, kTimeFields));
  }
  AddForm(patterns, "HH:mm:ss");
  AddForm(patterns, "HH:mm");
  std::vector<std::string> forms;
  for (const std::string& pattern : patterns) {
    for (std::size_t blanks = kClockTimeIndent.size() + 1; blanks-- > 0;) {
      AddForm(forms, std::string(kClockTimeIndent.substr(0, blanks)) + pattern);
    }
  }
  return forms;
}

std::vector<std::string> ClockForms(const DateSettings& settings, ClockBox box) {
  return box == ClockBox::kDate ? ClockDateForms(settings) : ClockTimeForms(settings);
}

std::vector<std::string> ClockSampleTexts(const DateSettings& settings, ClockBox box,
                                          std::string_view form) {
  DateSettings shown = settings;
  std::vector<std::string> texts;
  if (box == ClockBox::kDate) {
    shown.short_date_pattern = form;
    for (const DateValue date : SampleDates()) {
      texts.push_back(ShortDateText(date, shown));
    }
  } else {
    shown.time_pattern = form;
    for (const DateTimeValue time : SampleTimes()) {
      texts.push_back(TimeText(time, shown));
    }
  }
  return texts;
}

DateSettings WithFittingClockForms(const DateSettings& settings, const ClockFormFits& fits) {
  DateSettings chosen = settings;
  chosen.short_date_pattern = FittingForm(settings, ClockBox::kDate, fits);
  chosen.time_pattern = FittingForm(settings, ClockBox::kTime, fits);
  return chosen;
}

DateSettings ChooseClockForms(const DateSettings& settings, const FitsClockBox& date_fits,
                              const FitsClockBox& time_fits) {
  return WithFittingClockForms(
      settings, [&](ClockBox box, std::size_t /*index*/, std::string_view form) {
        const std::vector<std::string> texts = ClockSampleTexts(settings, box, form);
        const FitsClockBox& fits = box == ClockBox::kDate ? date_fits : time_fits;
        return std::all_of(texts.begin(), texts.end(),
                           [&](const std::string& text) { return fits(text); });
      });
}

}  // namespace tallimere
