// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "features/queries/days_apart.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "calendar/arithmetic.h"

namespace tallimere {
namespace {

constexpr std::string_view kTitle = "Days Apart";

std::int32_t DayNumberOf(DateValue date) {
  return DayNumber(DayOf(date), MonthOf(date), YearOf(date));
}

}  // namespace

DaysApart DaysApartOf(TypedDate first, TypedDate second) {
  // Both day numbers lie between those of 1753 and 9999, so the difference fits 32 bits.
  const std::int32_t days = std::abs(DayNumberOf(second.date) - DayNumberOf(first.date));
  return DaysApart{std::move(first), std::move(second), days};
}

std::string DaysApartText(const DaysApart& apart) {
  std::string text;
  text.reserve(apart.first.typed.size() + apart.second.typed.size() + 40);
  text += "No. of days between ";
  text += apart.first.typed;
  text += " and ";
  text += apart.second.typed;
  text += " = ";
  text += std::to_string(apart.days);
  return text;
}

std::optional<DaysApart> AskDaysApart(Shell& shell) {
  std::optional<TypedDate> first = AskDate(
      shell, "Input first date in your national short date format (e.g. d/m/y in the UK)", kTitle);
  if (!first) {
    return std::nullopt;
  }
  std::optional<TypedDate> second = AskDate(
      shell, "Input second date in your national short date format (e.g. d/m/y in the UK)", kTitle);
  if (!second) {
    return std::nullopt;
  }
  return DaysApartOf(std::move(*first), std::move(*second));
}

void ShowDaysApart(Shell& shell) {
  RunAndShow(shell, kNormalPointSize, AskDaysApart, DaysApartText);
}

}  // namespace tallimere
