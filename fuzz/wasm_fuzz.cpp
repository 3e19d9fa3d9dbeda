// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the C functions the browser page calls (wasm/binding.h) with any arguments they can
// be given. An input is
//
//   byte 0       bits 0-1: the call (tallimere_run, tallimere_render, tallimere_clock_samples,
//                tallimere_clock); bit 2: the answers are the input's own packed bytes rather
//                than lines the target packs
//   byte 1       the feature (run, render) or the box (samples): bit 7 clear, a number in range
//                (bits 0-2; bit 0 for the box); set, bits 0-6 less 64: -64 to 63
//   byte 2       the rendering (render): as byte 1, bit 0 in range; the form (samples): bit 7
//                clear, bits 0-2 (0 to 7), set, bits 0-6 times 2^57 (up to beyond 2^62)
//   bytes 3-11   `now`, a moment (below)
//   bytes 12-20  the calendar's stamp (render), a moment; or (clock) the fit masks of the date
//                box and of the time box, bytes 13-16 and 17-20, little-endian
//   then         the short date pattern and the short time pattern, each up to a line feed,
//                and the answers: at most eight lines, or the packed bytes as they stand.
//
// A moment is a kind byte and eight bytes: kind bits 0-1 0, a second of the years 1 to 9999
// (the eight bytes as a count modulo the years' seconds) plus kind bits 2-7 in 64ths; 1, the
// eight bytes as a double, any at all; 2, one of the edges below by the first byte; 3, an edge
// plus or minus up to 2^23 seconds.
//
// What every call must give:
//   - a null reply exactly when an argument is out of range: a feature other than 0 to 7, a
//     `now` that is no moment of the years 1 to 9999 (NaN, the infinities, before or after),
//     a rendering other than 0 and 1 or one of iCalendar for a feature without events, a
//     stamp that is not finite, a box other than 0 and 1, a form past its chain's end;
//   - a step: outcome 0 to 3 and its three texts; a message (outcome 1) exactly when the box
//     is red, at 12 points, and then one known message; a prompt with the feature's caption
//     as its title and a text, and no prompt text otherwise; a rendering's step the same
//     outcome as the text's run, and for any but a result the same texts; a result's JSON one
//     object on one line, its calendar empty or one VCALENDAR of CR LF lines;
//   - the clock: two texts, the date not empty and the time not all blanks, after four blanks
//     where the first form fits (later forms may have fewer); the samples a text for each
//     sample moment (24 dates, 48 times), the time's first form after four blanks;
//   - a date the clock shows under a date pattern with one run each of d, M and y, in a form
//     with four digits of year, is read back by Day of the Week under the same patterns as
//     the same date, or refused with a known message;
//   - every text ends in a NUL at its size, and a text number out of range is the empty text.
#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "known_messages.h"
#include "scripted_answers.h"
#include "shell/shell.h"
#include "wasm/binding.h"

namespace {

namespace chr = std::chrono;
using tallimere::fuzzing::IsKnownMessage;

[[noreturn]] void Finding() {
  __builtin_trap();
}

// The first second of the year 1 and the end of the year 9999, in seconds from 1970 (worked
// out by hand: 719162 and 2932897 days before and after 1 January 1970), checked with chrono.
constexpr double kFirstSecond = -62135596800.0;
constexpr double kEndSecond = 253402300800.0;
static_assert(chr::sys_seconds{chr::sys_days{chr::year{1} / 1 / 1}}.time_since_epoch().count() ==
              -62135596800LL);
static_assert(
    chr::sys_seconds{chr::sys_days{chr::year{10000} / 1 / 1}}.time_since_epoch().count() ==
    253402300800LL);
constexpr std::uint64_t kSeconds = 315537897600ULL;  // kEndSecond - kFirstSecond

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::array<double, 16> kEdges{
    kFirstSecond,
    kEndSecond,
    kEndSecond - 0.5,
    kFirstSecond - 0.5,
    0.0,
    -0.0,
    kNaN,
    -kNaN,
    kInfinity,
    -kInfinity,
    1e300,
    -1e300,
    0x1p40,
    -0x1p40,
    0x1p63,
    std::numeric_limits<double>::denorm_min(),
};

struct ReplyDeleter {
  void operator()(TallimereReply* reply) const { tallimere_free_reply(reply); }
};
using Reply = std::unique_ptr<TallimereReply, ReplyDeleter>;

// Bytes in the core's own memory, as the page passes its arguments (tallimere_alloc).
class CoreBytes {
 public:
  explicit CoreBytes(std::string_view bytes)
      : memory_(static_cast<char*>(tallimere_alloc(bytes.size()))), size_(bytes.size()) {
    if (memory_ == nullptr) {
      Finding();
    }
    if (!bytes.empty()) {
      std::memcpy(memory_.get(), bytes.data(), bytes.size());
    }
  }
  std::string_view View() const { return {memory_.get(), size_}; }

 private:
  struct Free {
    void operator()(char* memory) const { tallimere_free_bytes(memory); }
  };
  std::unique_ptr<char, Free> memory_;
  std::size_t size_;
};

// Reads the input's fixed fields front to back; past the end every byte is zero.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : std::uint8_t{0}; }

  std::uint64_t Word(int bytes) {
    std::uint64_t word = 0;
    for (int byte = 0; byte < bytes; ++byte) {
      word |= std::uint64_t{Byte()} << (8 * byte);
    }
    return word;
  }

  double Moment() {
    const std::uint8_t kind = Byte();
    const std::uint64_t bits = Word(8);
    switch (kind & 3U) {
      case 0:
        return kFirstSecond + static_cast<double>(bits % kSeconds) + (kind >> 2U) / 64.0;
      case 1:
        return std::bit_cast<double>(bits);
      case 2:
        return kEdges[(bits & 0xFFU) % kEdges.size()];
      default: {
        const double offset = static_cast<double>((bits >> 8U) % (1U << 23U));
        return kEdges[(bits & 0xFFU) % kEdges.size()] + ((kind & 4U) != 0 ? offset : -offset);
      }
    }
  }

  // The rest of the input up to a line feed (which is passed over), or to its end.
  std::string_view Line() {
    const std::string_view rest = Rest();
    const std::size_t end = rest.find('\n');
    at_ += end == std::string_view::npos ? rest.size() : end + 1;
    return rest.substr(0, end);
  }

  std::string_view Rest() const {
    return at_ < size_ ? std::string_view(reinterpret_cast<const char*>(data_ + at_), size_ - at_)
                       : std::string_view{};
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A small number in range (bit 7 clear: the low bits, `mask`), or any of -64 to 63.
int Number(std::uint8_t byte, unsigned mask) {
  return (byte & 0x80U) == 0 ? static_cast<int>(byte & mask) : static_cast<int>(byte & 0x7FU) - 64;
}

bool InYears(double now) {
  return std::isfinite(now) && now >= kFirstSecond && now < kEndSecond;
}

bool IsFeature(int feature) {
  return feature >= 0 && feature < static_cast<int>(tallimere::kFeatures.size());
}

std::string Pack(const std::vector<std::string>& answers) {
  std::string packed;
  for (const std::string& answer : answers) {
    for (std::size_t byte = 0; byte < tallimere::wasm::kAnswerLengthBytes; ++byte) {
      packed += static_cast<char>((answer.size() >> (8 * byte)) & 0xFFU);
    }
    packed += answer;
  }
  return packed;
}

std::string Text(const TallimereReply* reply, int which) {
  const char* text = tallimere_text(reply, which);
  const std::size_t size = tallimere_text_size(reply, which);
  if (text == nullptr || text[size] != '\0') {
    Finding();
  }
  return {text, size};
}

// The texts of a reply, with the empty text for numbers out of range.
std::vector<std::string> Texts(const TallimereReply* reply) {
  const int count = tallimere_text_count(reply);
  std::vector<std::string> texts;
  texts.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int which = 0; which < count; ++which) {
    texts.push_back(Text(reply, which));
  }
  for (const int which : {-1, count, std::numeric_limits<int>::max()}) {
    if (tallimere_text_size(reply, which) != 0 || *tallimere_text(reply, which) != '\0') {
      Finding();
    }
  }
  return texts;
}

// A step of a feature's run, as the page shows it.
void CheckStep(const TallimereReply* reply, int feature) {
  const std::vector<std::string> texts = Texts(reply);
  const int outcome = tallimere_outcome(reply);
  if (texts.size() != 3 || outcome < 0 || outcome > 3) {
    Finding();
  }
  const bool red = tallimere_colour(reply) == tallimere::ErrorColour;
  if ((outcome == 1) != red) {
    Finding();
  }
  if (red &&
      (!IsKnownMessage(texts[0]) || tallimere_point_size(reply) != tallimere::kNormalPointSize)) {
    Finding();
  }
  if (!red && tallimere_colour(reply) != tallimere::NormalColour) {
    Finding();
  }
  const std::string_view caption = tallimere::kFeatures[static_cast<std::size_t>(feature)].caption;
  if (outcome == 3 ? (texts[1].empty() || texts[2] != caption)
                   : (!texts[1].empty() || !texts[2].empty())) {
    Finding();
  }
}

void CheckRendering(const std::string& text, int rendering) {
  if (rendering == tallimere::wasm::kJsonRendering) {
    if (!text.starts_with('{') || !text.ends_with("}\n") || text.find('\n') != text.size() - 1) {
      Finding();
    }
    return;
  }
  if (text.empty()) {
    return;  // a value without events
  }
  if (!text.starts_with("BEGIN:VCALENDAR\r\n") || !text.ends_with("\r\nEND:VCALENDAR\r\n")) {
    Finding();
  }
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
    if (text[at - 1] != '\r') {
      Finding();
    }
  }
}

// Whether a short date pattern has exactly one run each of d, M and y outside quoted text
// (a doubled quote is a quote character).
bool HasOneRunOfEachField(std::string_view pattern) {
  std::array<int, 3> runs{};
  bool quoted = false;
  char previous = '\0';
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    if (c == '\'') {
      if (at + 1 < pattern.size() && pattern[at + 1] == '\'') {
        ++at;
      } else {
        quoted = !quoted;
      }
      previous = '\0';
      continue;
    }
    const std::size_t field = quoted ? std::string_view::npos : std::string_view("dMy").find(c);
    if (field != std::string_view::npos && c != previous) {
      ++runs[field];
    }
    previous = quoted ? '\0' : c;
  }
  return runs == std::array<int, 3>{1, 1, 1};
}

// The number of forms in a box's chain: the samples' reply is null past its end.
std::size_t ChainLength(int box, std::string_view date_pattern, std::string_view time_pattern) {
  std::size_t forms = 0;
  while (Reply(tallimere_clock_samples(box, forms, date_pattern.data(), date_pattern.size(),
                                       time_pattern.data(), time_pattern.size())) != nullptr) {
    ++forms;
  }
  return forms;
}

// The ISO date of a moment, from chrono.
std::string IsoDateOf(double now) {
  const chr::sys_days day = chr::floor<chr::days>(
      chr::sys_seconds{chr::seconds{static_cast<long long>(std::floor(now))}});
  const chr::year_month_day date{day};
  std::array<char, 16> text{};
  const int length =
      std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                    static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return {text.data(), static_cast<std::size_t>(length)};
}

void CheckDateReadsBack(const std::string& date, double now, std::string_view date_pattern,
                        std::string_view time_pattern) {
  const std::string packed = Pack({date});
  const Reply reply(tallimere_render(
      0, tallimere::wasm::kJsonRendering, packed.data(), packed.size(), now, now,
      date_pattern.data(), date_pattern.size(), time_pattern.data(), time_pattern.size()));
  if (reply == nullptr) {
    Finding();
  }
  const int outcome = tallimere_outcome(reply.get());
  const std::string text = Text(reply.get(), tallimere::wasm::kBoxText);
  if (outcome == 1 && IsKnownMessage(text)) {
    return;  // refused
  }
  if (outcome != 0 || !text.starts_with("{\"date\":\"" + IsoDateOf(now) + "\",")) {
    Finding();
  }
}

void Run(int feature, double now, std::string_view date_pattern, std::string_view time_pattern,
         const std::string& answers) {
  const Reply reply(tallimere_run(feature, answers.data(), answers.size(), now, date_pattern.data(),
                                  date_pattern.size(), time_pattern.data(), time_pattern.size()));
  if ((reply == nullptr) != (!IsFeature(feature) || !InYears(now))) {
    Finding();
  }
  if (reply != nullptr) {
    CheckStep(reply.get(), feature);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kMaxAnswers = 8;
  Reader input(data, size);
  const std::uint8_t call = input.Byte();
  const std::uint8_t first = input.Byte();
  const std::uint8_t second = input.Byte();
  const double now = input.Moment();
  Reader masks = input;  // the stamp's nine bytes, which the clock takes as its fit masks
  const double stamp = input.Moment();
  masks.Byte();
  const auto date_fits = static_cast<std::uint32_t>(masks.Word(4));
  const auto time_fits = static_cast<std::uint32_t>(masks.Word(4));
  // The patterns cross in the core's memory, as the page's do; the answers in the target's.
  const CoreBytes date_bytes(input.Line());
  const CoreBytes time_bytes(input.Line());
  const std::string_view date_pattern = date_bytes.View();
  const std::string_view time_pattern = time_bytes.View();
  const std::string answers =
      (call & 4U) != 0 ? std::string(input.Rest())
                       : Pack(tallimere::fuzzing::ScriptedAnswersOf(input.Rest(), kMaxAnswers));

  switch (call & 3U) {
    case 0: {
      Run(Number(first, 7), now, date_pattern, time_pattern, answers);
      break;
    }
    case 1: {
      const int feature = Number(first, 7);
      const int rendering = Number(second, 1);
      const Reply reply(tallimere_render(feature, rendering, answers.data(), answers.size(), now,
                                         stamp, date_pattern.data(), date_pattern.size(),
                                         time_pattern.data(), time_pattern.size()));
      const bool in_range =
          IsFeature(feature) && InYears(now) && std::isfinite(stamp) &&
          (rendering == tallimere::wasm::kJsonRendering ||
           (rendering == tallimere::wasm::kICalendarRendering &&
            tallimere::kFeatures[static_cast<std::size_t>(feature)].may_have_events));
      if ((reply == nullptr) == in_range) {
        Finding();
      }
      if (reply == nullptr) {
        break;
      }
      CheckStep(reply.get(), feature);
      // The same run for its text: the same steps, and the same texts but for a result's box.
      const Reply text(tallimere_run(feature, answers.data(), answers.size(), now,
                                     date_pattern.data(), date_pattern.size(), time_pattern.data(),
                                     time_pattern.size()));
      if (text == nullptr) {
        Finding();
      }
      const int outcome = tallimere_outcome(reply.get());
      const std::vector<std::string> rendered_texts = Texts(reply.get());
      const std::vector<std::string> run_texts = Texts(text.get());
      if (outcome != tallimere_outcome(text.get()) ||
          tallimere_colour(reply.get()) != tallimere_colour(text.get()) ||
          tallimere_point_size(reply.get()) != tallimere_point_size(text.get())) {
        Finding();
      }
      if (outcome == 0) {
        CheckRendering(rendered_texts[0], rendering);
      } else if (rendered_texts != run_texts) {
        Finding();
      }
      break;
    }
    case 2: {
      const int box = Number(first, 1);
      const std::size_t form =
          (second & 0x80U) == 0 ? std::size_t{second & 7U} : std::size_t{second & 0x7FU} << 57U;
      const Reply reply(tallimere_clock_samples(box, form, date_pattern.data(), date_pattern.size(),
                                                time_pattern.data(), time_pattern.size()));
      const bool is_box =
          box == tallimere::wasm::kDateBoxNumber || box == tallimere::wasm::kTimeBoxNumber;
      if (!is_box) {
        if (reply != nullptr) {
          Finding();
        }
        break;
      }
      if ((reply == nullptr) != (form >= ChainLength(box, date_pattern, time_pattern))) {
        Finding();
      }
      if (reply == nullptr) {
        break;
      }
      const std::vector<std::string> texts = Texts(reply.get());
      const std::size_t samples = box == tallimere::wasm::kDateBoxNumber ? 24 : 48;
      if (texts.size() != samples || tallimere_outcome(reply.get()) != -1) {
        Finding();
      }
      for (const std::string& text : texts) {
        if (box == tallimere::wasm::kTimeBoxNumber &&
            ((form == 0 && !text.starts_with("    ")) ||
             text.find_first_not_of(' ') == std::string::npos)) {
          Finding();
        }
      }
      break;
    }
    default: {
      const Reply reply(tallimere_clock(now, date_pattern.data(), date_pattern.size(),
                                        time_pattern.data(), time_pattern.size(), date_fits,
                                        time_fits));
      if ((reply == nullptr) != !InYears(now)) {
        Finding();
      }
      if (reply == nullptr) {
        break;
      }
      const std::vector<std::string> texts = Texts(reply.get());
      if (texts.size() != 2 || texts[0].empty() ||
          ((time_fits & 1U) != 0 && !texts[1].starts_with("    ")) ||
          texts[1].find_first_not_of(' ') == std::string::npos ||
          tallimere_outcome(reply.get()) != -1) {
        Finding();
      }
      // The form shown: the first whose bit is set, or the last; the last one of a date's
      // chain has a two-digit year, which cannot name every year.
      const std::size_t forms =
          ChainLength(tallimere::wasm::kDateBoxNumber, date_pattern, time_pattern);
      std::size_t shown = forms - 1;
      for (std::size_t form = 0; form < forms && form < 32; ++form) {
        if (((date_fits >> form) & 1U) != 0) {
          shown = form;
          break;
        }
      }
      if (shown + 1 < forms && HasOneRunOfEachField(date_pattern)) {
        CheckDateReadsBack(texts[0], now, date_pattern, time_pattern);
      }
      break;
    }
  }
  return 0;
}
