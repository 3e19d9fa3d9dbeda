#include "web/binding.h"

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

#include "calendar/date_settings.h"
#include "features/catalog.h"
#include "web/replay.h"

// A reply: a step of a run, or the clock texts as the step's box text (the date) and prompt
// (the time).
struct TallimereReply {
  tallimere::web::Step step;
};

namespace tallimere::web {
namespace {

namespace chr = std::chrono;

constexpr std::string_view kTimeIndent = "    ";  // the time box shows four blanks first
constexpr std::size_t kLengthBytes = 4;           // each packed answer starts with its length

// The earliest and latest moments of years 1 to 9999, in seconds of local civil time.
constexpr double kFirstSecond = static_cast<double>(
    chr::sys_seconds{chr::sys_days{chr::year{1} / 1 / 1}}.time_since_epoch().count());
constexpr double kEndSecond = static_cast<double>(
    chr::sys_seconds{chr::sys_days{chr::year{10000} / 1 / 1}}.time_since_epoch().count());

std::string_view Bytes(const char* data, std::size_t size) {
  return data == nullptr ? std::string_view{} : std::string_view{data, size};
}

// The answers of the packed form; a length running past the end takes what is there.
std::vector<std::string> UnpackAnswers(std::string_view packed) {
  std::vector<std::string> answers;
  while (packed.size() >= kLengthBytes) {
    std::size_t length = 0;
    for (std::size_t byte = 0; byte < kLengthBytes; ++byte) {
      length |= std::size_t{static_cast<unsigned char>(packed[byte])} << (8 * byte);
    }
    packed.remove_prefix(kLengthBytes);
    length = std::min(length, packed.size());
    answers.emplace_back(packed.substr(0, length));
    packed.remove_prefix(length);
  }
  return answers;
}

std::optional<DateTimeValue> LocalTime(double now) {
  if (!std::isfinite(now) || now < kFirstSecond || now >= kEndSecond) {
    return std::nullopt;
  }
  return DateTimeValue{chr::seconds{static_cast<long long>(std::floor(now))}};
}

DateSettings Settings(const char* date_pattern, std::size_t date_pattern_size,
                      const char* time_pattern, std::size_t time_pattern_size) {
  return DateSettingsFromPatterns(Bytes(date_pattern, date_pattern_size),
                                  Bytes(time_pattern, time_pattern_size));
}

const std::string* TextOf(const TallimereReply* reply, int which) {
  if (reply == nullptr) {
    return nullptr;
  }
  switch (which) {
    case 0:
      return &reply->step.box.text;
    case 1:
      return &reply->step.prompt;
    case 2:
      return &reply->step.title;
    default:
      return nullptr;
  }
}

}  // namespace
}  // namespace tallimere::web

extern "C" {

TallimereReply* tallimere_run(int feature, const char* answers, std::size_t answers_size,
                              double now, const char* date_pattern, std::size_t date_pattern_size,
                              const char* time_pattern, std::size_t time_pattern_size) {
  using namespace tallimere;
  const auto local_time = web::LocalTime(now);
  if (feature < 0 || static_cast<std::size_t>(feature) >= kFeatures.size() || !local_time) {
    return nullptr;
  }
  try {
    const std::vector<std::string> given = web::UnpackAnswers(web::Bytes(answers, answers_size));
    const FixedClock clock(*local_time);
    return new TallimereReply{web::RunStep(
        kFeatures[static_cast<std::size_t>(feature)], given, clock,
        web::Settings(date_pattern, date_pattern_size, time_pattern, time_pattern_size))};
  } catch (...) {
    return nullptr;  // out of memory outside the feature's own trap
  }
}

TallimereReply* tallimere_clock(double now, const char* date_pattern, std::size_t date_pattern_size,
                                const char* time_pattern, std::size_t time_pattern_size) {
  using namespace tallimere;
  const auto local_time = web::LocalTime(now);
  if (!local_time) {
    return nullptr;
  }
  try {
    const FixedClock clock(*local_time);
    const DateSettings settings =
        web::Settings(date_pattern, date_pattern_size, time_pattern, time_pattern_size);
    auto reply = std::make_unique<TallimereReply>();
    reply->step.box.text = CurrentDateText(clock, settings);
    reply->step.prompt = std::string(web::kTimeIndent) + CurrentTimeText(clock, settings);
    return reply.release();
  } catch (...) {
    return nullptr;
  }
}

int tallimere_outcome(const TallimereReply* reply) {
  return reply == nullptr ? -1 : static_cast<int>(reply->step.outcome);
}

std::uint32_t tallimere_colour(const TallimereReply* reply) {
  return reply == nullptr ? tallimere::NormalColour : reply->step.box.colour;
}

double tallimere_point_size(const TallimereReply* reply) {
  return reply == nullptr ? tallimere::kNormalPointSize : reply->step.box.point_size;
}

const char* tallimere_text(const TallimereReply* reply, int which) {
  const std::string* text = tallimere::web::TextOf(reply, which);
  return text == nullptr ? "" : text->c_str();
}

std::size_t tallimere_text_size(const TallimereReply* reply, int which) {
  const std::string* text = tallimere::web::TextOf(reply, which);
  return text == nullptr ? 0 : text->size();
}

void* tallimere_alloc(std::size_t size) {
  return std::malloc(size == 0 ? 1 : size);
}

void tallimere_release(void* memory) {
  std::free(memory);
}

void tallimere_free(TallimereReply* reply) {
  delete reply;
}
}
