// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The renderings of a run's value and the files the Keep menu saves (tallimere_render and
// tallimere_file), apart from the rest of the binding: the page loads them as a WebAssembly
// module of their own at the first Keep, since only saving needs them (and libical with them).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/date_settings.h"
#include "features/catalog.h"
#include "formats/file_name.h"
#include "formats/renderings.h"
#include "wasm/binding.h"
#include "wasm/binding_reply.h"
#include "wasm/replay.h"

namespace tallimere::wasm {
namespace {

namespace chr = std::chrono;

// A DTSTAMP's moment: any finite number of seconds; those far beyond the years 1 to 9999
// (which the renderer keeps it within) are taken as the nearest that still counts exactly.
std::optional<chr::sys_seconds> StampTime(double stamp) {
  constexpr double kFarSeconds = 1LL << 40;
  if (!std::isfinite(stamp)) {
    return std::nullopt;
  }
  return chr::sys_seconds{chr::seconds{
      static_cast<long long>(std::floor(std::clamp(stamp, -kFarSeconds, kFarSeconds)))}};
}

// The two times of a rendered run, as the page gives them, each named where it is given.
struct RenderTimes {
  double now;    // the moment of the run, as tallimere_run takes it
  double stamp;  // a calendar's DTSTAMP
};

// A run as tallimere_run's, but a result's box holds the rendering of its value, and with
// `name` the reply's text kFileNameText the name of its file. Null for a feature, time or stamp
// out of range and for a rendering the feature's values never have.
TallimereReply* RenderedReply(int feature, const Rendering& rendering, bool name,
                              std::string_view answers, RenderTimes times,
                              const DateSettings& settings) {
  const auto local_time = LocalTime(times.now);
  const auto stamp_time = StampTime(times.stamp);
  if (feature < 0 || static_cast<std::size_t>(feature) >= kFeatures.size() || !local_time ||
      !stamp_time) {
    return nullptr;
  }
  const Feature& chosen = kFeatures[static_cast<std::size_t>(feature)];
  if (!IsOffered(rendering, chosen)) {
    return nullptr;
  }
  try {
    const std::vector<std::string> given = UnpackAnswers(answers);
    const FixedClock clock(*local_time);
    std::string file_name;
    const auto render = [&](const FeatureValue& value) -> std::string {
      std::string bytes;
      rendering.append(RenderingInput{value, settings, *stamp_time}, bytes);
      if (name) {
        file_name = SavedFileName(chosen, value, rendering);
      }
      return bytes;
    };
    std::unique_ptr<TallimereReply> reply =
        StepReply(RunRenderedStep(chosen, given, clock, settings, render));
    if (name) {
      static_assert(kFileNameText == 3);  // after the step's texts
      reply->texts.push_back(std::move(file_name));
    }
    return reply.release();
  } catch (...) {
    return nullptr;  // out of memory outside the feature's own trap
  }
}

}  // namespace
}  // namespace tallimere::wasm

extern "C" {

TallimereReply* tallimere_render(int feature, int rendering, const char* answers,
                                 std::size_t answers_size, double now, double stamp,
                                 const char* date_pattern, std::size_t date_pattern_size,
                                 const char* time_pattern, std::size_t time_pattern_size) {
  using namespace tallimere;
  if (rendering < 0 || rendering >= wasm::kValueRenderings) {
    return nullptr;
  }
  return wasm::RenderedReply(
      feature, kRenderings[static_cast<std::size_t>(rendering) + 1], false,
      wasm::Bytes(answers, answers_size), {.now = now, .stamp = stamp},
      wasm::Settings(date_pattern, date_pattern_size, time_pattern, time_pattern_size));
}

TallimereReply* tallimere_file(int feature, int rendering, const char* answers,
                               std::size_t answers_size, double now, double stamp,
                               const char* date_pattern, std::size_t date_pattern_size,
                               const char* time_pattern, std::size_t time_pattern_size) {
  using namespace tallimere;
  if (rendering < 0 || static_cast<std::size_t>(rendering) >= kRenderings.size()) {
    return nullptr;
  }
  return wasm::RenderedReply(
      feature, kRenderings[static_cast<std::size_t>(rendering)], true,
      wasm::Bytes(answers, answers_size), {.now = now, .stamp = stamp},
      wasm::Settings(date_pattern, date_pattern_size, time_pattern, time_pattern_size));
}
}
