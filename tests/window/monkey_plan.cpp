// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "monkey_plan.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "shell/messages.h"

namespace tallimere::testing::monkey {
namespace {

// Every line a message can be.
const std::vector<QString>& KnownMessages() {
  // The list is built on the first call and then shared, so checking every line of a long result
  // does not build the messages again.
  static const std::vector<QString> messages = [] {
    std::vector<QString> all;
    // A message with a code beyond 9 would have to be added here, or BoxProblem would reject the
    // box that shows it.
    for (std::int16_t code = 1; code <= 9; ++code) {
      all.push_back(QString::fromStdString(InputErrorMessage(code)));
    }
    // 13 has to stay in this list, since MessageOf gives that message for kNoDate.
    for (const std::int16_t number :
         std::initializer_list<std::int16_t>{5, 6, 11, 13, 0}) {  // 0: any other number
      all.push_back(QString::fromStdString(RuntimeErrorMessage(number)));
    }
    return all;
  }();
  return messages;
}

}  // namespace

// The match is exact, including case and blanks, so a message with anything before or after it is
// not known.
bool IsKnownMessage(const QString& text) {
  const std::vector<QString>& known = KnownMessages();
  return std::find(known.begin(), known.end(), text) != known.end();
}

// The switch has no default, so a compiler that warns about unhandled enumerators will point here
// when End gains a value.
std::string MessageOf(End end) {
  switch (end) {
    case End::kNoDate:
      return RuntimeErrorMessage(13);
    case End::kTooSmall:
      return InputErrorMessage(InputError::kYearTooSmall);
    case End::kBirthInFuture:
      return InputErrorMessage(InputError::kBirthInFuture);
    case End::kNoSlash:
      return InputErrorMessage(InputError::kMissingSlash);
    case End::kBadMonth:
      return InputErrorMessage(InputError::kInvalidMonth);
    case End::kTooLarge:
      return InputErrorMessage(InputError::kYearTooLarge);
    case End::kNotInteger:
      return InputErrorMessage(InputError::kYearNotInteger);
    case End::kMonthNotInteger:
      return InputErrorMessage(InputError::kMonthNotInteger);
    case End::kNotNumeric:
      return InputErrorMessage(InputError::kYearNotNumeric);
    case End::kMonthNotNumeric:
      return InputErrorMessage(InputError::kMonthNotNumeric);
    // An answer that was read has no message, so it falls through to the empty string below.
    case End::kRead:
      break;
  }
  return {};
}

}  // namespace tallimere::testing::monkey
