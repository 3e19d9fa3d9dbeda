// Fuzzes every feature handler with scripted answers and a fixed clock. The first byte picks
// the feature and the regional settings, the next two today's date; the rest, split at line
// feeds, are the answers. A run ends either as the feature's result in the normal colour or as
// exactly one known message line in the error colour, never a mix.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "known_messages.h"
#include "shell/shell.h"

namespace {

namespace chr = std::chrono;
using tallimere::DateSettings;
using tallimere::FieldOrder;
using tallimere::fuzzing::IsKnownMessage;

class ScriptPrompter final : public tallimere::Prompter {
 public:
  explicit ScriptPrompter(std::vector<std::string> answers) : answers_(std::move(answers)) {}
  std::string AskText(std::string_view, std::string_view, std::string_view) override {
    return next_ < answers_.size() ? answers_[next_++] : std::string{};
  }

 private:
  std::vector<std::string> answers_;
  std::size_t next_ = 0;
};

[[noreturn]] void Finding() {
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 3;
  if (size < kHeader) {
    return 0;
  }
  const tallimere::Feature& feature = tallimere::kFeatures[data[0] % tallimere::kFeatures.size()];
  const DateSettings settings =
      (data[0] & 0x80) != 0
          ? DateSettings{FieldOrder::kMonthDayYear, "M/d/yyyy", "/", "h:mm:ss AP"}
          : DateSettings{FieldOrder::kDayMonthYear, "dd/MM/yyyy", "/", "HH:mm:ss"};
  // Today: every third day from 1 January 1753 on, over about 540 years.
  const int offset = 3 * static_cast<int>(data[1] | (data[2] << 8));
  const tallimere::DateValue first{chr::year{1753} / chr::January / 1};
  const tallimere::DateTimeValue now =
      tallimere::DateTimeValue{first + chr::days{offset}} + chr::hours{12};

  std::vector<std::string> answers;
  std::string_view rest(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
  while (!rest.empty() && answers.size() < 4) {
    const std::size_t end = rest.find('\n');
    answers.emplace_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }

  ScriptPrompter prompter(std::move(answers));
  const tallimere::FixedClock clock(now);
  tallimere::Shell shell(prompter, clock, settings);
  feature.show(shell);

  const tallimere::OutputBox& box = shell.box;
  if (box.colour == tallimere::ErrorColour) {
    if (box.point_size != tallimere::kNormalPointSize || !IsKnownMessage(box.text)) {
      Finding();
    }
  } else if (box.colour != tallimere::NormalColour || IsKnownMessage(box.text)) {
    Finding();
  }
  return 0;
}
