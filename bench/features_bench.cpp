// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The feature handlers on typical answers, and the heaviest text, the Friday list over every
// accepted year, side by side with what the machine needs at least to produce the same bytes.
//
// Each pair is named <subject>/<what>: <subject>/handler is the product's code,
// <subject>/limit the bare work it is compared against, run in the same program so the two
// see the same machine, caches and clock.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calendar/date_services.h"
#include "features/catalog.h"
#include "formats/renderings.h"
#include "icalendar_limit.h"
#include "shell/scripted_prompter.h"
#include "shell/shell.h"

namespace tallimere::bench {
namespace {

namespace chr = std::chrono;

constexpr std::int16_t kFirstYear = 1753;
constexpr std::int16_t kLastYear = 9999;
// "September 13, 1998" and CR LF: the month name in ten columns, the day and the year.
constexpr std::size_t kFridayLineLength = 20;

DateSettings UkSettings() {
  return DateSettings{FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/", "HH:mm:ss"};
}

// 15 June 1996 at noon: every run sees the same today.
DateTimeValue FixedNow() {
  return DateTimeValue{chr::sys_days{chr::year{1996} / chr::June / chr::day{15}}} + chr::hours{12};
}

const Feature& FeatureNamed(std::string_view command) {
  for (const Feature& feature : kFeatures) {
    if (feature.command == command) {
      return feature;
    }
  }
  throw std::invalid_argument("no feature " + std::string(command));
}

// One handler with its prompter, clock and shell, run again and again on the same answers.
class HandlerRunner {
 public:
  HandlerRunner(std::string_view command, std::vector<std::string> answers)
      : show_(FeatureNamed(command).show),
        prompter_(std::move(answers)),
        clock_(FixedNow()),
        shell_(prompter_, clock_, UkSettings()) {}

  const OutputBox& Run() {
    prompter_.Rewind();
    show_(shell_);
    return shell_.box;
  }

 private:
  void (*show_)(Shell&);
  ScriptedPrompter prompter_;
  FixedClock clock_;
  Shell shell_;
};

// Runs the handler once outside the timing and fails the benchmark when it shows no result,
// so a broken handler cannot pass for a fast one.
bool CheckResult(benchmark::State& state, const OutputBox& box) {
  if (box.outcome != Outcome::kResult || box.text.empty()) {
    state.SkipWithError(("no result: " + box.text).c_str());
    return false;
  }
  return true;
}

void BM_Handler(benchmark::State& state, std::string_view command,
                std::vector<std::string> answers) {
  HandlerRunner runner(command, std::move(answers));
  if (!CheckResult(state, runner.Run())) {
    return;
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const OutputBox& box = runner.Run();
    benchmark::DoNotOptimize(box.text.data());
    bytes += box.text.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// --- Friday the 13th over every accepted year -------------------------------------------

std::string AllFridaysText() {
  HandlerRunner runner("friday-13th", {std::to_string(kFirstYear), std::to_string(kLastYear)});
  return runner.Run().text;
}

void BM_FridaysHandler(benchmark::State& state) {
  HandlerRunner runner("friday-13th", {std::to_string(kFirstYear), std::to_string(kLastYear)});
  if (!CheckResult(state, runner.Run())) {
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(runner.Run().text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(runner.Run().text.size()));
}

// The limit: the weekday of the 13th of each of the 98,964 months, found the cheapest way
// (each 13th falls as many weekdays after the one before as that month has days), and for
// each Friday the line's bytes copied from the finished list into a buffer reserved
// beforehand; the heading and the count line are copied too. No number is formatted and
// nothing is allocated.
std::size_t FindFridaysAndCopy(std::string_view finished, char* out) {
  const std::size_t heading = finished.find("\r\n\r\n") + 4;
  std::memcpy(out, finished.data(), heading);
  const char* line = finished.data() + heading;
  char* cursor = out + heading;
  std::size_t fridays = 0;
  chr::weekday thirteenth{chr::sys_days{chr::year{kFirstYear} / chr::January / 13}};
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (unsigned month = 1; month <= 12; ++month) {
      if (thirteenth == chr::Friday) {
        std::memcpy(cursor, line, kFridayLineLength);
        cursor += kFridayLineLength;
        line += kFridayLineLength;
        ++fridays;
      }
      const chr::year_month_day_last last{chr::year{year} / chr::month{month} / chr::last};
      thirteenth += chr::days{static_cast<unsigned>(last.day())};
    }
  }
  const std::size_t rest = finished.size() - static_cast<std::size_t>(line - finished.data());
  std::memcpy(cursor, line, rest);
  benchmark::DoNotOptimize(fridays);
  return static_cast<std::size_t>(cursor - out) + rest;
}

void BM_FridaysLimit(benchmark::State& state) {
  const std::string finished = AllFridaysText();
  const auto buffer = std::make_unique<char[]>(finished.size());
  // The same bytes as the handler's, or the comparison means nothing.
  if (FindFridaysAndCopy(finished, buffer.get()) != finished.size() ||
      std::memcmp(buffer.get(), finished.data(), finished.size()) != 0) {
    state.SkipWithError("the limit does not produce the handler's text");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(FindFridaysAndCopy(finished, buffer.get()));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(finished.size()));
}

// --- The same list as iCalendar ---------------------------------------------------------

// tallimere-cli's stamp for --today 2027-01-03.
constexpr chr::sys_seconds kStamp{chr::sys_days{chr::year{2027} / chr::January / chr::day{3}}};

// The renderer: the table's iCalendar rendering of the list's value, as tallimere-cli writes it
// (into the box's text, whose room a run keeps from the one before).
std::string& RenderFridays(const FeatureValue& value, std::string& out) {
  static constexpr const Rendering& kICalendar = RenderingNamed("ics");
  const DateSettings settings = UkSettings();
  out.clear();
  if (!kICalendar.append(RenderingInput{value, settings, kStamp}, out)) {
    throw std::runtime_error("the Friday list has no events");
  }
  return out;
}

void BM_ICalendarRenderer(benchmark::State& state) {
  const FeatureValue value = FridaysThe13th(kFirstYear, kLastYear);
  std::string out;
  // The limit's bytes, or the comparison means nothing.
  if (RenderFridays(value, out) != LibicalFridays(kFirstYear, kLastYear, kStamp)) {
    state.SkipWithError("the renderer does not write the limit's calendar");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(RenderFridays(value, out).data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(out.size()));
}

// The limit: the same calendar through libical alone (icalendar_limit.h).
void BM_ICalendarLimit(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = LibicalFridays(kFirstYear, kLastYear, kStamp);
    benchmark::DoNotOptimize(text.data());
    bytes += text.size();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

struct HandlerCase {
  std::string_view command;
  std::vector<std::string> answers;
};

void RegisterBenchmarks() {
  const std::array<HandlerCase, 8> handlers{{
      {"day-of-week", {"25/12/1998"}},
      {"days-apart", {"1/1/1998", "25/12/1998"}},
      {"friday-13th", {"1998", "2000"}},
      {"festivals", {"1996"}},
      {"facts", {"1990"}},
      {"life", {"12/5/1960"}},
      {"month", {"2/2000"}},
      {"year", {"2000"}},
  }};
  for (const HandlerCase& handler : handlers) {
    benchmark::RegisterBenchmark(("handler/" + std::string(handler.command)).c_str(), BM_Handler,
                                 handler.command, handler.answers);
  }
  benchmark::RegisterBenchmark("fridays-1753-9999/handler", BM_FridaysHandler)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("fridays-1753-9999/limit", BM_FridaysLimit)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("icalendar-fridays-1753-9999/renderer", BM_ICalendarRenderer)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("icalendar-fridays-1753-9999/libical-alone", BM_ICalendarLimit)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace tallimere::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  tallimere::bench::RegisterBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
