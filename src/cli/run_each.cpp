// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/run_each.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cli/line_reader.h"
#include "formats/plain_text.h"
#include "features/catalog.h"
#include "formats/icalendar_format.h"
#include "formats/json_format.h"
#include "shell/shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

// The most answers a feature takes, and so the most fields of a line.
constexpr std::size_t kMaxAnswers = [] {
  std::size_t most = 0;
  for (const Feature& feature : kFeatures) {
    most = std::max(most, static_cast<std::size_t>(feature.answers));
  }
  return most;
}();

// Output is written when a block holds this much, and whenever input is waited for.
constexpr std::size_t kBlockBytes = 65536;
// The clock is looked at for the progress line once in this many lines (and before each wait).
constexpr std::uint64_t kLinesPerProgressCheck = 4096;

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// The answers of one line, handed out in order; when they run out, Cancel.
class LinePrompter final : public Prompter {
 public:
  void SetAnswers(const std::array<std::string_view, kMaxAnswers>& answers, std::size_t count) {
    answers_ = answers;
    count_ = count;
    next_ = 0;
  }

  std::string AskText(std::string_view /*prompt*/, std::string_view /*title*/,
                      std::string_view /*default_text*/) override {
    return next_ < count_ ? std::string(answers_[next_++]) : std::string();
  }

 private:
  std::array<std::string_view, kMaxAnswers> answers_{};
  std::size_t count_ = 0;
  std::size_t next_ = 0;
};

// A failed write of standard output, with the system's reason; it ends the run.
struct WriteFailure {
  std::string reason;
};

void AppendNumber(std::string& text, std::uint64_t number) {
  std::array<char, 24> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  static_cast<void>(error);  // 24 digits hold every 64-bit number
  text.append(digits.data(), end);
}

// The text as a JSON string, quotes included: the quote, the backslash and the control
// characters escaped, everything else (UTF-8 included) as it stands.
void AppendJsonString(std::string& json, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  json += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 0x20) {
      json += "\\u00";
      json += kHex[byte >> 4U];
      json += kHex[byte & 0xfU];
    } else {
      json += c;
    }
  }
  json += '"';
}

// The message of a line with more answers than the feature takes.
std::string TooManyAnswersMessage(const Feature& feature) {
  std::string message = "tallimere-cli: too many answers for ";
  message += feature.command;
  message +=
      feature.answers == 1 ? ": it takes one a line" : ": it takes two a line, separated by a tab";
  message += '.';
  return message;
}

// The hint shown once on standard error when the lines are typed on a terminal.
std::string TypingHint(const Feature& feature) {
  std::string answers(feature.answer_help);
  if (const std::size_t blank = answers.find(' '); blank != std::string::npos) {
    answers.replace(blank, 1, ", a tab, ");
  }
  std::string hint = "tallimere-cli: ";
  hint += feature.command;
  hint += " for each line typed (";
  hint += answers;
  hint += "); Ctrl+D ends.\n";
  return hint;
}

// The one line on standard error that tells how far a long run over a file has come: the share
// of the input read, the lines so far and the rate, drawn over itself and cleared at the end.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, std::uint64_t input_bytes, chr::milliseconds interval)
      : err_(err), input_bytes_(input_bytes), interval_(interval) {}

  void Update(std::uint64_t bytes_read, std::uint64_t lines) {
    const chr::steady_clock::time_point now = chr::steady_clock::now();
    if (shown_ && now - drawn_ < interval_) {
      return;
    }
    drawn_ = now;
    const std::uint64_t percent =
        input_bytes_ == 0 ? 100 : std::min<std::uint64_t>(100, bytes_read * 100 / input_bytes_);
    const double seconds = chr::duration<double>(now - start_).count();
    const auto rate =
        static_cast<std::uint64_t>(seconds > 0 ? static_cast<double>(lines) / seconds : 0.0);
    std::string text = "\rtallimere-cli: ";
    AppendNumber(text, percent);
    text += "% read, ";
    AppendNumber(text, lines);
    text += lines == 1 ? " line, " : " lines, ";
    AppendNumber(text, rate);
    text += " lines/s\x1b[K";  // the rest of an older, longer line erased
    err_ << text << std::flush;
    shown_ = true;
  }

  void Clear() {
    if (shown_) {
      err_ << "\r\x1b[K" << std::flush;
      shown_ = false;
    }
  }

 private:
  std::ostream& err_;
  std::uint64_t input_bytes_;
  chr::milliseconds interval_;
  chr::steady_clock::time_point start_ = chr::steady_clock::now();
  chr::steady_clock::time_point drawn_;
  bool shown_ = false;
};

class EachRun {
 public:
  EachRun(const CommandLineRequest& request, CommandLineStreams streams)
      : request_(request),
        streams_(streams),
        feature_(*request.feature),
        clock_(MakeClock(request)),
        shell_(prompter_, *clock_, request.settings),
        line_break_(request.raw ? "\r\n" : "\n"),
        stamp_(request.stamp.value_or(chr::floor<chr::seconds>(chr::system_clock::now()))),
        too_many_message_(TooManyAnswersMessage(feature_)) {
    out_.reserve(2 * kBlockBytes);
    if (streams.progress_input_bytes) {
      progress_.emplace(streams.err, *streams.progress_input_bytes, streams.progress_interval);
    }
  }

  int Run() {
    if (streams_.interactive) {
      streams_.err << TypingHint(feature_) << std::flush;
    }
    // A line holds the feature's answers, the tabs between them and a CR.
    LineReader reader(streams_.in.rdbuf(),
                      static_cast<std::size_t>(feature_.answers) * (kMaxAnswerBytes + 1),
                      [this] { BeforeWait(); });
    reader_ = &reader;
    try {
      for (;;) {
        const LineReader::Read read = reader.Next();
        if (read.status == LineReader::Status::kEnd) {
          break;
        }
        ++line_;
        if (read.status == LineReader::Status::kTooLong) {
          Refuse(kTooLongAnswerMessage);
        } else {
          RunLine(read.text);
        }
        if (out_.size() >= kBlockBytes || err_.size() >= kBlockBytes) {
          Flush();
        }
        if (progress_ && line_ % kLinesPerProgressCheck == 0) {
          progress_->Update(reader.BytesRead(), line_);
        }
      }
      if (calendar_open_) {
        out_ += kICalendarTail;
      }
      Flush();
    } catch (const WriteFailure& failure) {
      return ReportWriteFailure(failure);
    } catch (const std::system_error& error) {
      return ReportReadFailure(error);
    }
    if (progress_) {
      progress_->Clear();
    }
    return refused_ ? kExitFailure : kExitSuccess;
  }

 private:
  static std::unique_ptr<Clock> MakeClock(const CommandLineRequest& request) {
    if (request.today) {
      return std::make_unique<FixedClock>(DateTimeValue{*request.today} + chr::hours{12});
    }
    return std::make_unique<SystemClock>();
  }

  // Runs the feature on the answers of one line (its line feed gone) and adds its record.
  void RunLine(std::string_view line) {
    if (line.ends_with('\r')) {
      line.remove_suffix(1);  // CR LF line ends
    }
    if (line_ == 1 && line.starts_with(kByteOrderMark)) {
      line.remove_prefix(kByteOrderMark.size());
    }
    std::array<std::string_view, kMaxAnswers> answers{};
    std::size_t count = 0;
    for (;;) {
      const std::size_t tab = line.find('\t');
      if (count == static_cast<std::size_t>(feature_.answers)) {
        Refuse(too_many_message_);
        return;
      }
      answers[count++] = line.substr(0, tab);
      if (answers[count - 1].size() > kMaxAnswerBytes) {
        Refuse(kTooLongAnswerMessage);
        return;
      }
      if (tab == std::string_view::npos) {
        break;
      }
      line.remove_prefix(tab + 1);
    }
    prompter_.SetAnswers(answers, count);

    bool no_events = false;
    switch (request_.format) {
      case OutputFormat::kText:
        feature_.show(shell_);
        break;
      case OutputFormat::kJson:
        RunFeatureValue(feature_, shell_, AppendJsonText);
        break;
      case OutputFormat::kICalendar:
        RunFeatureValue(feature_, shell_, [this, &no_events](const FeatureValue& value) {
          return NewEventsText(value, no_events);
        });
        break;
    }

    OutputBox& box = shell_.box;
    if (box.outcome == Outcome::kMessage) {
      Refuse(box.text);
      return;
    }
    if (no_events) {
      Refuse(kNoEventsMessage);
      return;
    }
    switch (request_.format) {
      case OutputFormat::kText:
        // A cancelled run's record is what the box then holds, as a result's is.
        if (request_.raw) {
          out_ += box.text;
        } else {
          AppendPlainText(out_, box.text);
        }
        EndTextRecord();
        break;
      case OutputFormat::kJson:
        if (box.outcome == Outcome::kCancelled) {
          out_ += "{\"cancelled\":true,\"line\":";
          AppendNumber(out_, line_);
          out_ += "}\n";
        } else {
          out_ += box.text;
        }
        break;
      case OutputFormat::kICalendar:
        if (box.outcome == Outcome::kResult && !box.text.empty()) {
          out_ += box.text;
          calendar_open_ = true;
        }
        break;
    }
  }

  // The VEVENTs of the value's events not written before, which count as written from now on,
  // after the calendar's head when they are the first. Sets `no_events` for a value without
  // any: it has no calendar. Runs inside the run's trap, as every rendering does.
  std::string NewEventsText(const FeatureValue& value, bool& no_events) {
    std::vector<CalendarEvent> events = CalendarEventsOf(value);
    if (events.empty()) {
      no_events = true;
      return {};
    }
    std::vector<CalendarEvent> fresh;
    fresh.reserve(events.size());
    for (CalendarEvent& event : events) {
      if (written_.insert(event.uid).second) {
        fresh.push_back(std::move(event));
      }
    }
    if (fresh.empty()) {
      return {};  // all of them written already, so the calendar is open
    }
    try {
      std::string text = calendar_open_ ? std::string() : ICalendarHead();
      text += ICalendarEventsText(fresh, stamp_);
      return text;
    } catch (...) {
      for (const CalendarEvent& event : fresh) {
        written_.erase(event.uid);  // not written after all
      }
      throw;
    }
  }

  void EndTextRecord() {
    out_ += '\f';
    out_ += line_break_;
  }

  // A refused line: its record and its message, each with its line number.
  void Refuse(std::string_view message) {
    refused_ = true;
    if (request_.format == OutputFormat::kJson) {
      out_ += "{\"line\":";
      AppendNumber(out_, line_);
      out_ += ",\"message\":";
      AppendJsonString(out_, message);
      out_ += "}\n";
      return;
    }
    err_ += "line ";
    AppendNumber(err_, line_);
    err_ += ": ";
    err_ += message;
    err_ += '\n';
    if (request_.format == OutputFormat::kText) {
      out_ += "line ";
      AppendNumber(out_, line_);
      out_ += ": refused";
      out_ += line_break_;
      EndTextRecord();
    }
  }

  // Called by the reader before it waits for input: what is done so far goes out first.
  void BeforeWait() {
    Flush();
    if (progress_) {
      progress_->Update(reader_->BytesRead(), line_);
    }
  }

  // Writes the records so far to standard output, then their messages to standard error. A
  // failed write of standard output throws WriteFailure; standard error's failures are not
  // reported (there is nowhere to report them), as in a single run.
  void Flush() {
    if (!out_.empty()) {
      std::string reason;
      try {
        std::streambuf* out = streams_.out.rdbuf();
        const auto size = static_cast<std::streamsize>(out_.size());
        if (out != nullptr && streams_.out.good() && out->sputn(out_.data(), size) == size &&
            out->pubsync() == 0) {
          out_.clear();
        }
      } catch (const std::system_error& error) {
        reason = ": " + error.code().message();
      }
      if (!out_.empty()) {
        throw WriteFailure{reason};
      }
    }
    if (!err_.empty()) {
      if (progress_) {
        progress_->Clear();
      }
      streams_.err << err_ << std::flush;
      err_.clear();
    }
  }

  int ReportWriteFailure(const WriteFailure& failure) {
    if (progress_) {
      progress_->Clear();
    }
    streams_.err << "tallimere-cli: write error" << failure.reason << "\n" << std::flush;
    return kExitIoError;
  }

  // What was answered before the failed read still goes out, the calendar left unclosed.
  int ReportReadFailure(const std::system_error& error) {
    try {
      Flush();
    } catch (const WriteFailure& failure) {
      ReportWriteFailure(failure);
    }
    if (progress_) {
      progress_->Clear();
    }
    streams_.err << "tallimere-cli: read error: " << error.code().message() << "\n" << std::flush;
    return kExitIoError;
  }

  const CommandLineRequest& request_;
  CommandLineStreams streams_;
  const Feature& feature_;
  std::unique_ptr<Clock> clock_;
  LinePrompter prompter_;
  Shell shell_;
  std::string_view line_break_;
  chr::sys_seconds stamp_;
  std::optional<ProgressLine> progress_;
  std::string out_;  // records not yet written
  std::string err_;  // messages not yet written
  std::uint64_t line_ = 0;
  bool refused_ = false;
  bool calendar_open_ = false;
  std::string too_many_message_;
  const LineReader* reader_ = nullptr;       // the one Run reads with
  std::unordered_set<std::string> written_;  // the UIDs of the events written (ics)
};

}  // namespace

int RunEach(const CommandLineRequest& request, CommandLineStreams streams) {
  EachRun run(request, streams);
  return run.Run();
}

}  // namespace tallimere
