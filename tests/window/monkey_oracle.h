// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's second oracle: what the output box must show after a press, worked out from the
// answers alone, apart from the features' own code: std::chrono for weekdays, day counts and
// Fridays the 13th, and the shared reference algorithm for Easter.
#pragma once

#include <QColor>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "monkey_plan.h"

namespace tallimere::testing::monkey {

// How the press must end, worked out from its answers.
struct Expected {
  enum class Kind : std::uint8_t { kSilent, kMessage, kResult } kind;
  std::size_t dialogs;  // how many it shows
  QString message;
  std::vector<Meaning> read;
};

// How a press of the plan's button ends, from its replies and the texts they gave.
Expected Predict(const ButtonPlan& plan, const std::vector<Reply>& replies,
                 const std::vector<QString>& answered);

// What the output box showed after the press.
struct ShownBox {
  QString text;
  QColor colour;
  double point_size = 0;
};

// The box against the expected end of the run; empty when it is right.
QString BoxProblem(std::size_t button, const Expected& expected,
                   const std::vector<QString>& answered, const ShownBox& box);

}  // namespace tallimere::testing::monkey
