// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The limit of `tallimere-cli --each`: the feature's handler run on every line of a file in one
// process, with nothing around it but what writing the same bytes needs. The file is read whole
// first; one shell serves every line, its prompter handing the line over as the answer; each
// result is made plain (CR LF to LF) and followed by the form feed line (text) or taken as
// the JSON object it is (json), gathered in a buffer and written in blocks of 64 KiB, as --each
// writes them. Every line must give a result: the benchmark's input holds valid answers only.
//
//   tallimere_bench_each_limit text|json FEATURE FILE > OUTPUT
//
// Dates are read as the C locale reads them (day/month/year, and ISO yyyy-mm-dd), today is
// 15 June 1996. scripts/bench checks that the output is the same, byte for byte, as
// tallimere-cli's under LC_ALL=C on the same file.
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "features/catalog.h"
#include "formats/json_format.h"
#include "formats/plain_text.h"
#include "shell/shell.h"

namespace {

namespace chr = std::chrono;

constexpr std::size_t kBlockBytes = 65536;

// Hands out the one answer it holds, then Cancel.
class OneAnswer final : public tallimere::Prompter {
 public:
  void Set(std::string_view answer) {
    answer_ = answer;
    given_ = false;
  }
  std::string AskText(std::string_view /*prompt*/, std::string_view /*title*/,
                      std::string_view /*default_text*/) override {
    if (given_) {
      return {};
    }
    given_ = true;
    return std::string(answer_);
  }

 private:
  std::string_view answer_;
  bool given_ = true;
};

bool WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fputs("usage: tallimere_bench_each_limit text|json FEATURE FILE\n", stderr);
    return 2;
  }
  const std::string_view format = argv[1];
  const std::string_view command = argv[2];
  const tallimere::Feature* feature = nullptr;
  for (const tallimere::Feature& candidate : tallimere::kFeatures) {
    if (candidate.command == command) {
      feature = &candidate;
    }
  }
  if (feature == nullptr || feature->answers != 1 || (format != "text" && format != "json")) {
    std::fputs("tallimere_bench_each_limit: a feature of one answer, text or json\n", stderr);
    return 2;
  }
  std::ifstream file(argv[3], std::ios::binary);
  std::ostringstream whole;
  if (!file || !(whole << file.rdbuf())) {
    std::fputs("tallimere_bench_each_limit: the file cannot be read\n", stderr);
    return 1;
  }
  const std::string input = std::move(whole).str();

  OneAnswer prompter;
  const tallimere::FixedClock clock(
      tallimere::DateTimeValue{chr::sys_days{chr::year{1996} / chr::June / 15}} + chr::hours{12});
  tallimere::Shell shell(
      prompter, clock,
      tallimere::DateSettings{tallimere::FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/", "HH:mm:ss"});
  const bool json = format == "json";
  std::string out;
  out.reserve(2 * kBlockBytes);
  std::string_view rest = input;
  while (!rest.empty()) {
    const std::size_t feed = rest.find('\n');
    prompter.Set(rest.substr(0, feed));
    rest.remove_prefix(feed == std::string_view::npos ? rest.size() : feed + 1);
    if (json) {
      tallimere::RunFeatureValue(*feature, shell, tallimere::AppendJsonText);
      out += shell.box.text;
    } else {
      feature->show(shell);
      tallimere::AppendPlainText(out, shell.box.text);
      out += "\f\n";
    }
    if (shell.box.outcome != tallimere::Outcome::kResult) {
      std::fputs("tallimere_bench_each_limit: a line gave no result\n", stderr);
      return 1;
    }
    if (out.size() >= kBlockBytes) {
      if (!WriteAll(out)) {
        return 1;
      }
      out.clear();
    }
  }
  return WriteAll(out) ? 0 : 1;
}
