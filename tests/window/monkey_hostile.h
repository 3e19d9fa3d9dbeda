// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The hostile texts the monkey types: huge, malformed, foreign, invisible and tricky answers,
// each with the way a date, a year and a month-and-year prompt take it.
#pragma once

#include <QString>
#include <vector>

#include "monkey_plan.h"

namespace tallimere::testing::monkey {

// A text meant to hurt, and how each kind of prompt takes it.
struct Hostile {
  // The prompts' ends in the order of the table's columns: a date's, a year's, a month and
  // year's. The oracle reads each back from what its prompt did, so a row with two of them
  // swapped fails the run.
  // NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
  Hostile(const char* name_in, QString (*text_in)(), End date_in, End year_in, End month_year_in,
          Meaning read_in = {})
      : name(name_in),
        text(text_in),
        date(date_in),
        year(year_in),
        month_year(month_year_in),
        read(read_in) {}

  const char* name;
  QString (*text)();
  End date;
  End year;
  End month_year;
  Meaning read;  // what the one prompt that reads the text reads
};

// Every hostile text, each named for the failure report.
const std::vector<Hostile>& HostileTexts();

}  // namespace tallimere::testing::monkey
