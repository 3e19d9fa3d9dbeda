// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The monkey's answers: random valid, invalid and hostile texts for each kind of prompt, and
// the ways a prompt is cancelled, each with what it calls for.
#pragma once

#include <cstddef>
#include <random>

#include "monkey_plan.h"

namespace tallimere::testing::monkey {

// The presses and answers follow from one seeded generator, so a seed replays them.
using Random = std::mt19937;

inline int Between(Random& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}
inline std::size_t Pick(Random& rng, std::size_t count) {
  return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng);
}
inline bool Chance(Random& rng, double probability) {
  return std::bernoulli_distribution(probability)(rng);
}

// A random answer to a prompt of the given kind: valid, invalid, hostile or a cancel, typed key
// by key or pasted, given with OK or Enter, sometimes with a clock tick while it is open.
Reply RandomReply(Ask ask, Random& rng);

}  // namespace tallimere::testing::monkey
