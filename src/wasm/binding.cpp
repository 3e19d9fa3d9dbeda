// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "wasm/binding.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/clock_forms.h"
#include "calendar/date_settings.h"
#include "features/catalog.h"
#include "wasm/binding_reply.h"
#include "wasm/replay.h"

namespace tallimere::wasm {
namespace {

namespace chr = std::chrono;

// The earliest and latest moments of years 1 to 9999, in seconds of local civil time.
constexpr double kFirstSecond = static_cast<double>(
    chr::sys_seconds{chr::sys_days{chr::year{1} / 1 / 1}}.time_since_epoch().count());
// The bound is exclusive: it is the first second of year 10000, so any moment before that midnight
// still counts as year 9999.
constexpr double kEndSecond = static_cast<double>(
    chr::sys_seconds{chr::sys_days{chr::year{10000} / 1 / 1}}.time_since_epoch().count());

// Shared lookup behind tallimere_text and tallimere_text_size, so both treat a null reply or an
// index out of range alike. The result points into the reply and lives no longer than it does.
const std::string* TextOf(const TallimereReply* reply, int which) {
  if (reply == nullptr || which < 0 || static_cast<std::size_t>(which) >= reply->texts.size()) {
    return nullptr;
  }
  return &reply->texts[static_cast<std::size_t>(which)];
}

// Bit n of the mask, for form n; forms past the mask's bits do not fit.
bool FormFits(std::uint32_t mask, std::size_t form) {
  constexpr std::size_t kMaskBits = 32;
  // The range test must come first, because shifting a 32-bit value by 32 or more is undefined. A
  // mask of 5 (binary 101) accepts forms 0 and 2 and refuses form 1.
  return form < kMaskBits && ((mask >> form) & 1U) != 0;
}

}  // namespace

// A null pointer gives an empty view whatever the size says. Otherwise the view borrows the
// caller's bytes, which must stay in place while it is used.
std::string_view Bytes(const char* data, std::size_t size) {
  return data == nullptr ? std::string_view{} : std::string_view{data, size};
}

// Each pass removes at least the four length bytes, so the loop ends on any input. One to three
// bytes left at the end are dropped, and a length of 0 gives an empty answer, which a prompter's
// caller takes as Cancel.
std::vector<std::string> UnpackAnswers(std::string_view packed) {
  std::vector<std::string> answers;
  while (packed.size() >= kAnswerLengthBytes) {
    std::size_t length = 0;
    for (std::size_t byte = 0; byte < kAnswerLengthBytes; ++byte) {
      // The lowest byte comes first: 0x2C 0x01 0x00 0x00 is 44 + 256 = 300. Going through unsigned
      // char keeps a byte of 0x80 or more from turning negative and filling the upper bits.
      length |= std::size_t{static_cast<unsigned char>(packed[byte])} << (8 * byte);
    }
    packed.remove_prefix(kAnswerLengthBytes);
    // A length beyond the bytes that remain is cut to them: 10 announced with 3 left gives a
    // three-byte answer. Without this, remove_prefix below would run past the end of the view.
    length = std::min(length, packed.size());
    answers.emplace_back(packed.substr(0, length));
    packed.remove_prefix(length);
  }
  return answers;
}

std::optional<DateTimeValue> LocalTime(double now) {
  // NaN compares false with both bounds, so it needs the isfinite test. All of this precedes the
  // cast below, which is undefined for a value that long long cannot hold.
  if (!std::isfinite(now) || now < kFirstSecond || now >= kEndSecond) {
    return std::nullopt;
  }
  // Rounds down, before 1970 too: -0.5 becomes -1, the last second of 1969, where the cast alone
  // would give 0.
  return DateTimeValue{chr::seconds{static_cast<long long>(std::floor(now))}};
}

DateSettings Settings(const char* date_pattern, std::size_t date_pattern_size,
                      const char* time_pattern, std::size_t time_pattern_size) {
  return DateSettingsFromPatterns({.date = Bytes(date_pattern, date_pattern_size),
                                   .time = Bytes(time_pattern, time_pattern_size)});
}

std::unique_ptr<TallimereReply> StepReply(Step step) {
  auto reply = std::make_unique<TallimereReply>();
  reply->outcome = static_cast<int>(step.outcome);
  reply->colour = step.box.colour;
  reply->point_size = step.box.point_size;
  static_assert(kBoxText == 0 && kPromptText == 1 && kTitleText == 2);  // the order below
  // The position in this list is the number tallimere_text takes, so a reordering must change the
  // constants as well.
  reply->texts = {std::move(step.box.text), std::move(step.prompt), std::move(step.title)};
  return reply;
}

}  // namespace tallimere::wasm

extern "C" {

TallimereReply* tallimere_run(int feature, const char* answers, std::size_t answers_size,
                              double now, const char* date_pattern, std::size_t date_pattern_size,
                              const char* time_pattern, std::size_t time_pattern_size) {
  using namespace tallimere;
  const auto local_time = wasm::LocalTime(now);
  if (feature < 0 || static_cast<std::size_t>(feature) >= kFeatures.size() || !local_time) {
    return nullptr;
  }
  // Any exception ends here as a null reply, so none leaves through the C interface.
  try {
    const std::vector<std::string> given = wasm::UnpackAnswers(wasm::Bytes(answers, answers_size));
    const FixedClock clock(*local_time);
    return wasm::StepReply(wasm::RunStep(kFeatures[static_cast<std::size_t>(feature)], given, clock,
                                         wasm::Settings(date_pattern, date_pattern_size,
                                                        time_pattern, time_pattern_size)))
        .release();
  } catch (...) {
    return nullptr;  // out of memory outside the feature's own trap
  }
}

TallimereReply* tallimere_clock_samples(int box, std::size_t form, const char* date_pattern,
                                        std::size_t date_pattern_size, const char* time_pattern,
                                        std::size_t time_pattern_size) {
  using namespace tallimere;
  // Refused up front, because the choice below takes every number but the date box's as the time
  // box.
  if (box != wasm::kDateBoxNumber && box != wasm::kTimeBoxNumber) {
    return nullptr;
  }
  try {
    const ClockBox which = box == wasm::kDateBoxNumber ? ClockBox::kDate : ClockBox::kTime;
    const DateSettings settings =
        wasm::Settings(date_pattern, date_pattern_size, time_pattern, time_pattern_size);
    const std::vector<std::string> forms = ClockForms(settings, which);
    // This can be checked only once the chain is built, since the chain is made from the settings.
    if (form >= forms.size()) {
      return nullptr;
    }
    auto reply = std::make_unique<TallimereReply>();
    reply->texts = ClockSampleTexts(settings, which, forms[form]);
    return reply.release();
  } catch (...) {
    return nullptr;
  }
}

TallimereReply* tallimere_clock(double now, const char* date_pattern, std::size_t date_pattern_size,
                                const char* time_pattern, std::size_t time_pattern_size,
                                std::uint32_t date_fits, std::uint32_t time_fits) {
  using namespace tallimere;
  const auto local_time = wasm::LocalTime(now);
  if (!local_time) {
    return nullptr;
  }
  try {
    // One fixed clock serves both texts, so the date and the time belong to the same moment.
    const FixedClock clock(*local_time);
    const DateSettings settings = WithFittingClockForms(
        wasm::Settings(date_pattern, date_pattern_size, time_pattern, time_pattern_size),
        [&](ClockBox box, std::size_t form, std::string_view /*text*/) {
          // The text goes unused: the caller has already judged each form, and its verdict is the
          // form's bit in the mask of that box.
          return wasm::FormFits(box == ClockBox::kDate ? date_fits : time_fits, form);
        });
    auto reply = std::make_unique<TallimereReply>();
    static_assert(wasm::kDateText == 0 && wasm::kTimeText == 1);  // the order below
    reply->texts = {CurrentDateText(clock, settings), CurrentTimeText(clock, settings)};
    return reply.release();
  } catch (...) {
    return nullptr;
  }
}

int tallimere_outcome(const TallimereReply* reply) {
  return reply == nullptr ? -1 : reply->outcome;
}

std::uint32_t tallimere_colour(const TallimereReply* reply) {
  return reply == nullptr ? tallimere::NormalColour : reply->colour;
}

double tallimere_point_size(const TallimereReply* reply) {
  return reply == nullptr ? tallimere::kNormalPointSize : reply->point_size;
}

// The pointer belongs to the reply and ends with tallimere_free_reply; it is never null.
const char* tallimere_text(const TallimereReply* reply, int which) {
  const std::string* text = tallimere::wasm::TextOf(reply, which);
  return text == nullptr ? "" : text->c_str();
}

std::size_t tallimere_text_size(const TallimereReply* reply, int which) {
  const std::string* text = tallimere::wasm::TextOf(reply, which);
  return text == nullptr ? 0 : text->size();
}

int tallimere_text_count(const TallimereReply* reply) {
  return reply == nullptr ? 0 : static_cast<int>(reply->texts.size());
}

void* tallimere_alloc(std::size_t size) {
  // malloc(0) may return null, so an empty request takes one byte and null is left to mean that
  // memory ran out.
  return std::malloc(size == 0 ? 1 : size);
}

void tallimere_free_bytes(void* memory) {
  std::free(memory);
}

void tallimere_free_reply(TallimereReply* reply) {
  // Replies are made with new, so they must come here and not go to tallimere_free_bytes, which
  // pairs with malloc.
  delete reply;
}
}
