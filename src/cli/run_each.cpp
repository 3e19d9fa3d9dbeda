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
#include <utility>

#include "cli/checked_output.h"
#include "cli/line_reader.h"
#include "cli/progress_line.h"
#include "cli/rendered_run.h"
#include "cli/standard_input.h"
#include "cli/today_clock.h"
#include "features/catalog.h"
#include "formats/json_writer.h"
#include "formats/plain_text.h"
#include "formats/renderings.h"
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

// Output is written when a block holds this much, whenever input is waited for, and when a
// while has passed since it was last written: a reader downstream sees each record promptly
// even when the lines come faster than the block fills (an ics line that adds no new event
// adds nothing to it).
constexpr std::size_t kBlockBytes = 65536;
constexpr chr::milliseconds kWriteInterval{100};
// The clock is looked at once in this many lines, for the write that is due and the progress
// line: a clock read costs about an eighth of the quickest line's work, and 32 of the slowest
// lines of all (every Friday the 13th of 1753 to 9999 again in ics, about a millisecond each)
// take well under the interval.
constexpr std::uint64_t kLinesPerClockCheck = 32;
static_assert((kLinesPerClockCheck & (kLinesPerClockCheck - 1)) == 0, "a mask, not a division");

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

// A failed write of standard output; it ends the run.
struct WriteFailure {
  WriteError error;
};

void AppendNumber(std::string& text, std::uint64_t number) {
  std::array<char, 24> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), number);
  static_cast<void>(error);  // 24 digits hold every 64-bit number
  text.append(digits.data(), end);
}

// The message of a line with more answers than the feature takes.
std::string TooManyAnswersMessage(const Feature& feature) {
  std::string message = "too many answers for ";
  message += feature.command;
  message +=
      feature.answers == 1 ? ": it takes one a line" : ": it takes two a line, separated by a tab";
  message += '.';
  return message;
}

// The message of a line that is not empty and has fewer answers than the feature takes: only a
// feature of two can have fewer but none, and those take two dates (days-apart) or two years
// (friday-13th).
static_assert(kMaxAnswers <= 2, "a line short of answers is short of its second");
std::string MissingAnswerMessage(const Feature& feature) {
  std::string message(feature.command);
  message += feature.answer_help.find("DATE") != std::string_view::npos ? " takes two dates"
                                                                        : " takes two years";
  message += " a line, separated by a tab: the second is missing.";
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

class EachRun {
 public:
  EachRun(const CommandLineRequest& request, CommandLineStreams streams)
      : request_(request),
        streams_(streams),
        feature_(*request.feature),
        rendering_(*request.rendering),
        text_records_(rendering_.box_text),
        json_records_(&rendering_ == &RenderingNamed("json")),
        clock_(RunClock(request.today)),
        shell_(prompter_, *clock_, request.settings),
        line_break_(request.raw ? std::string_view("\r\n") : kLineEnd),
        stamp_(request.stamp.value_or(chr::floor<chr::seconds>(chr::system_clock::now()))),
        too_many_message_(TooManyAnswersMessage(feature_)),
        missing_message_(MissingAnswerMessage(feature_)) {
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
        } else if ((line_ & (kLinesPerClockCheck - 1)) == 0) {
          LookAtTheClock();
        }
      }
      EndStream(rendering_, stream_, out_);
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
  // Runs the feature on the answers of one line (its line feed gone) and adds its record. An
  // empty line is a run cancelled at its first prompt, as an empty answer is; any other line is
  // split at every tab (one at its end too, before an empty last answer) and must hold as many
  // answers as the feature takes.
  void RunLine(std::string_view line) {
    line = AnswerLine(line, false);  // the reader has taken the input's byte-order mark
    std::array<std::string_view, kMaxAnswers> answers{};
    std::size_t count = 0;
    if (!line.empty()) {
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
      if (count < static_cast<std::size_t>(feature_.answers)) {
        Refuse(missing_message_);
        return;
      }
    }
    prompter_.SetAnswers(answers, count);

    const bool written =
        RunRendered(feature_, shell_, rendering_, request_.raw, stamp_, &stream_, out_);
    const OutputBox& box = shell_.box;
    if (box.outcome == Outcome::kMessage) {
      Refuse(box.text);
      return;
    }
    if (!written) {
      Refuse(nothing_message_);
      return;
    }
    if (box.outcome == Outcome::kCancelled && json_records_) {
      JsonWriter json(out_);
      json.BeginObject();
      json.Key("cancelled");
      json.Bool(true);
      json.Key("line");
      json.Number(static_cast<std::int64_t>(line_));
      json.EndObject();
      out_ += '\n';
    }
    if (text_records_) {
      EndTextRecord();  // after the text of a result or of a cancelled run alike
    }
  }

  void EndTextRecord() {
    out_ += '\f';
    out_ += line_break_;
  }

  // A refused line: its record and its message, each with its line number. The message is the
  // one a single run gives, without the program's name a single run puts before its own.
  void Refuse(std::string_view message) {
    refused_ = true;
    if (json_records_) {
      JsonWriter json(out_);
      json.BeginObject();
      json.Key("line");
      json.Number(static_cast<std::int64_t>(line_));
      json.Key("message");
      json.String(message);
      json.EndObject();
      out_ += '\n';
      return;
    }
    err_ += "tallimere-cli: line ";
    AppendNumber(err_, line_);
    err_ += ": ";
    err_ += message;
    err_ += '\n';
    if (text_records_) {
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
      progress_->Update({.bytes_read = reader_->BytesRead(), .lines = line_});
    }
  }

  // Every kLinesPerClockCheck lines: once kWriteInterval has passed since the last time, what
  // is done so far goes out, or with nothing to write, standard output is asked whether anyone
  // still reads it, so that a reader that has gone ends the run (| head) as a write would.
  void LookAtTheClock() {
    const chr::steady_clock::time_point now = chr::steady_clock::now();
    if (now < next_write_) {
      return;
    }
    next_write_ = now + kWriteInterval;
    if (out_.empty() && err_.empty()) {
      if (std::optional<WriteError> error = CheckStillRead(streams_.out)) {
        throw WriteFailure{std::move(*error)};
      }
    } else {
      Flush();
    }
    if (progress_) {
      progress_->Update({.bytes_read = reader_->BytesRead(), .lines = line_});
    }
  }

  // Writes the records so far to standard output, then their messages to standard error. A
  // failed write of standard output throws WriteFailure; standard error's failures are not
  // reported (there is nowhere to report them), as in a single run.
  void Flush() {
    if (!out_.empty()) {
      if (std::optional<WriteError> error = WriteAll(streams_.out, out_)) {
        throw WriteFailure{std::move(*error)};
      }
      out_.clear();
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
    streams_.err << WriteErrorLine(failure.error) << std::flush;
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
    streams_.err << ReadErrorLine(error) << std::flush;
    return kExitIoError;
  }

  const CommandLineRequest& request_;
  CommandLineStreams streams_;
  const Feature& feature_;
  const Rendering& rendering_;
  // The records of text and of JSON Lines: a text record ends with a line of one form feed,
  // and a refused or cancelled line has one; a JSON object stands for a refused or cancelled
  // line too. Any other rendering's records are the values' bytes alone.
  bool text_records_;
  bool json_records_;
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
  std::string too_many_message_;
  std::string missing_message_;
  std::string_view nothing_message_ = rendering_.nothing_to_write;
  chr::steady_clock::time_point next_write_ = chr::steady_clock::now() + kWriteInterval;
  const LineReader* reader_ = nullptr;  // the one Run reads with
  RenderingStream stream_;              // what the records written so far share (ics)
};

}  // namespace

int RunEach(const CommandLineRequest& request, CommandLineStreams streams) {
  EachRun run(request, streams);
  return run.Run();
}

}  // namespace tallimere
