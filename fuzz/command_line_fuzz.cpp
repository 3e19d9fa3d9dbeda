// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the command line as a whole: RunCommandLine on fuzzed arguments, standard input and
// regional settings. An input is
//
//   byte 0     bits 0-1: how the locale is given (0: not at all, so C; 1: --locale NAME;
//              2: LC_ALL=NAME.UTF-8; 3: LANG=NAME@euro); bit 2: standard input is a terminal;
//              bits 3-7: NAME, from kLocaleNames
//   bytes 1-2  today's date, given as --today: every 45th day from 1 January 1753 to 9827
//   byte 3     bits 0-2: how many arguments follow (at most 7); bits 3-4: the --format given
//              before them (0: none, so text; 1: text; 2: json; 3: ics); bit 5: --each given
//              before them; bit 6: standard input is a regular file of the input's size and
//              standard error a terminal, so --each draws its progress line there (unless bit 2
//              made standard input a terminal), again at most once an hour and after each
//              message; bit 7: standard input comes a few bytes at a time, as a pipe gives
//              what its writer has written so far (so every read may wait)
//   then       the arguments, each ended by a NUL byte (a command line holds no NUL), and
//              everything after them is standard input (with --each, its first eight lines).
//
// The fuzzed arguments come after the generated options, so they may set --today or --locale
// again, or give any other option. A run must end as the command line promises: exit 0, 1 or
// 2; on exit 1 nothing on standard output and exactly one known message line on standard
// error (a feature's, or the command line's own for an over-long answer or for a value without
// events in --format ics); on exit 2 nothing on standard output and the usage text on standard
// error; on exit 0 nothing on standard error unless the prompts were shown there, and on
// standard output, with --format json, nothing (a cancelled run), the help or version text, or
// one JSON object on one line that Qt's JSON reader reads; with --format ics the same, but a
// VCALENDAR that libical reads, whose events each have DTSTART;VALUE=DATE, SUMMARY, UID and
// DTSTAMP. When a fuzzed argument may give the format itself, any output that starts as a JSON
// object or a calendar must be one.
//
// With --each the input's lines are the runs (a byte-order mark at its start belongs to none):
// on exit 0 or 1 (1 exactly when a line was refused), one record per input line in the
// format's framing (text: each record ends with a form feed and a line break, a refused line's
// record is "line N: refused"; json: one object a line, a refused or cancelled line's naming
// its line number, a refused line's message a known one without the program's name; ics:
// nothing or one calendar, each UID once), and on standard error only "tallimere-cli: line
// N: " and a known message for each line refused in text or ics, after the typing hint when
// standard input is a terminal, and around them the progress lines where they are drawn
// (each after a CR and before the erase to the end of the line). When a fuzzed argument may
// give --each, the output must be sound one way or the other.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/command_line.h"
#include "known_messages.h"
#include "rendered_outputs.h"

namespace {

namespace chr = std::chrono;

// Locales with each field order and separator style: ISO-like, dotted with a trailing dot,
// a quoted literal (bg_BG), two-digit years, non-Latin digits, and C, POSIX and names that no
// locale has.
constexpr std::array<const char*, 32> kLocaleNames = {
    "C",     "POSIX", "en_GB", "en_US", "de_DE", "fr_FR", "sv_SE", "ja_JP",
    "hu_HU", "bg_BG", "zh_CN", "ko_KR", "ar_EG", "fa_IR", "he_IL", "ru_RU",
    "pl_PL", "nl_NL", "fi_FI", "cs_CZ", "lt_LT", "lv_LV", "sk_SK", "hr_HR",
    "sr_RS", "th_TH", "hi_IN", "my_MM", "en_CA", "es_US", "xx_YY", "en_ZZ"};

// The name the program writes before its own messages (not the features').
constexpr std::string_view kProgram = "tallimere-cli: ";
// The command line's message for an answer over its limit of 4 MiB on standard input.
constexpr std::string_view kTooLong = "an answer on standard input is longer than 4194304 bytes.";
// Its message for a value without events in --format ics, which has no calendar.
constexpr std::string_view kNoEvents = "the result has no dates to write as iCalendar events.";
constexpr std::string_view kUsagePrefix = kProgram;

// The --format each value of byte 3's bits 3-4 gives, none for the first.
constexpr std::array<std::string_view, 4> kFormats = {"", "text", "json", "ics"};
constexpr unsigned kEachBit = 1U << 5U;
constexpr unsigned kProgressBit = 1U << 6U;
constexpr unsigned kPiecesBit = 1U << 7U;
// The messages of a line of --each with too many answers and with too few, as they begin and
// end.
constexpr std::string_view kTooManyPrefix = "too many answers for ";
constexpr std::string_view kMissingSuffix = " a line, separated by a tab: the second is missing.";
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

[[noreturn]] void Finding() {
  __builtin_trap();
}

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// YYYY-MM-DD of a date of years 1753 to 9999.
QString IsoText(chr::year_month_day date) {
  const auto year = static_cast<int>(date.year());
  const auto month = static_cast<unsigned>(date.month());
  const auto day = static_cast<unsigned>(date.day());
  return QStringLiteral("%1-%2-%3")
      .arg(year, 4, 10, QLatin1Char('0'))
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(day, 2, 10, QLatin1Char('0'));
}

// Clears LC_ALL, LC_TIME and LANG and sets the one given, so that no run sees the settings of
// the run before.
void SetLocaleEnvironment(const char* variable, const QByteArray& value) {
  for (const char* name : {"LC_ALL", "LC_TIME", "LANG"}) {
    qunsetenv(name);
  }
  if (variable != nullptr) {
    qputenv(variable, value);
  }
}

// True when the text is one known message line, after the prompts when they were shown (each
// prompt ends in ": " without a line break).
bool EndsWithOneMessage(std::string_view text, bool interactive) {
  if (!text.ends_with('\n') || text.find('\n') != text.size() - 1) {
    return false;
  }
  text.remove_suffix(1);
  std::vector<std::string> messages = tallimere::fuzzing::KnownMessages();
  messages.push_back(std::string(kProgram) + std::string(kTooLong));
  messages.push_back(std::string(kProgram) + std::string(kNoEvents));
  return std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
    if (!text.ends_with(message)) {
      return false;
    }
    const std::string_view prompts = text.substr(0, text.size() - message.size());
    return prompts.empty() || (interactive && prompts.ends_with(": "));
  });
}

// True for the texts of --help and --version, which any format writes as they are.
bool IsHelpOrVersion(std::string_view text) {
  return text.starts_with("Usage: tallimere-cli ") || text.starts_with("tallimere-cli ");
}

// True when the standard output of a run that exited 0 is what the format promises. `format` is
// the one the harness gave, or empty when a fuzzed argument may have given one.
bool SoundOutput(const std::string& out, std::string_view format) {
  const bool json = tallimere::fuzzing::ReadJsonLine(out).has_value();
  const bool calendar = tallimere::fuzzing::ReadCalendar(out).has_value();
  if (format == "json") {
    return out.empty() || IsHelpOrVersion(out) || json;
  }
  if (format == "ics") {
    return out.empty() || IsHelpOrVersion(out) || calendar;
  }
  if (out.starts_with('{')) {
    return json;
  }
  if (out.starts_with("BEGIN:VCALENDAR")) {
    return calendar;
  }
  return true;
}

// The most lines of standard input a run with --each is given.
constexpr std::size_t kMaxEachLines = 8;

// The text up to the end of its line number `lines`, line feed included.
std::string_view FirstLines(std::string_view text, std::size_t lines) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < lines && end < text.size(); ++line) {
    const std::size_t feed = text.find('\n', end);
    end = feed == std::string_view::npos ? text.size() : feed + 1;
  }
  return text.substr(0, end);
}

// The lines --each reads in the input: a byte-order mark at its start is no part of one, and a
// last one without a line feed counts.
std::size_t InputLines(std::string_view input) {
  if (input.starts_with(kByteOrderMark)) {
    input.remove_prefix(kByteOrderMark.size());
  }
  const auto feeds = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
  return feeds + (input.empty() || input.ends_with('\n') ? 0 : 1);
}

// True for a message a line of --each may be refused with: a known one, without the program's
// name.
bool IsEachMessage(std::string_view text) {
  std::vector<std::string> messages = tallimere::fuzzing::KnownMessages();
  messages.emplace_back(kTooLong);
  messages.emplace_back(kNoEvents);
  return text.starts_with(kTooManyPrefix) ||
         (text.ends_with(kMissingSuffix) && text.find(" takes two ") != std::string_view::npos) ||
         std::find(messages.begin(), messages.end(), text) != messages.end();
}

// True for a progress line's text: "tallimere-cli: 42% read, 1234 lines, 5678 lines/s".
bool IsProgressText(std::string_view text) {
  const auto skip = [&text](std::string_view start) {
    if (!text.starts_with(start)) {
      return false;
    }
    text.remove_prefix(start.size());
    return true;
  };
  const auto number = [&text] {
    const std::size_t digits = text.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos) {
      return false;
    }
    text.remove_prefix(digits);
    return true;
  };
  return skip(kProgram) && number() && skip("% read, ") && number() &&
         (skip(" line, ") || skip(" lines, ")) && number() && skip(" lines/s") && text.empty();
}

// Standard error without the progress lines drawn and cleared on it (each after a CR, before
// the erase to the end of the line), or nothing when a CR begins anything else.
std::optional<std::string> WithoutProgress(std::string_view err) {
  constexpr std::string_view kErase = "\x1b[K";
  std::string rest;
  while (!err.empty()) {
    const std::size_t cr = err.find('\r');
    rest += err.substr(0, cr);
    if (cr == std::string_view::npos) {
      break;
    }
    err.remove_prefix(cr + 1);
    const std::size_t erase = err.find(kErase);
    if (erase == std::string_view::npos || (erase != 0 && !IsProgressText(err.substr(0, erase)))) {
      return std::nullopt;
    }
    err.remove_prefix(erase + kErase.size());
  }
  return rest;
}

// The numbers of the lines refused, from the messages on standard error ("tallimere-cli: line
// N: message"), or nothing when standard error holds anything else.
std::optional<std::vector<std::size_t>> RefusedLines(std::string_view err, bool interactive,
                                                     std::size_t lines) {
  if (interactive && err.starts_with(kProgram)) {
    const std::size_t end = err.find('\n');
    if (end == std::string_view::npos || !err.substr(0, end).ends_with("; Ctrl+D ends.")) {
      return std::nullopt;
    }
    err.remove_prefix(end + 1);
  }
  constexpr std::string_view kLinePrefix = "tallimere-cli: line ";
  std::vector<std::size_t> refused;
  while (!err.empty()) {
    const std::size_t end = err.find('\n');
    if (end == std::string_view::npos || !err.starts_with(kLinePrefix)) {
      return std::nullopt;
    }
    const std::string_view line = err.substr(kLinePrefix.size(), end - kLinePrefix.size());
    err.remove_prefix(end + 1);
    std::size_t number = 0;
    const auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), number);
    const std::string_view message = line.substr(static_cast<std::size_t>(rest - line.data()));
    if (error != std::errc{} || number == 0 || number > lines ||
        (!refused.empty() && number <= refused.back()) || !message.starts_with(": ")) {
      return std::nullopt;
    }
    if (!IsEachMessage(message.substr(2))) {
      return std::nullopt;
    }
    refused.push_back(number);
  }
  return refused;
}

// A run of --each: its input, and how it ended.
struct EachRun {
  std::string_view input;
  int status;
  const std::string& out;
  std::string_view err;
};

// True when a run with --each in the format ended as it promises.
bool SoundEach(const EachRun& run, std::string_view format, bool interactive) {
  const auto [input, status, out, err] = run;
  if (status == tallimere::kExitUsage) {
    return out.empty() && err.starts_with(kUsagePrefix);
  }
  if (status != tallimere::kExitSuccess && status != tallimere::kExitFailure) {
    return false;
  }
  if (IsHelpOrVersion(out)) {
    return status == tallimere::kExitSuccess;
  }
  const std::size_t lines = InputLines(input);
  const std::optional<std::string> messages = WithoutProgress(err);
  if (!messages) {
    return false;
  }
  const std::optional<std::vector<std::size_t>> refused =
      RefusedLines(*messages, interactive, lines);
  if (!refused) {
    return false;
  }
  std::size_t refusals = refused->size();
  if (format == "json") {
    if (refusals != 0) {
      return false;  // the refused lines are records
    }
    std::size_t number = 0;
    for (std::string_view rest = out; !rest.empty();) {
      const std::size_t end = rest.find('\n');
      const std::optional<QJsonObject> record =
          tallimere::fuzzing::ReadJsonLine(rest.substr(0, end + 1));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      ++number;
      if (!record) {
        return false;
      }
      if (record->contains(QStringLiteral("line"))) {
        if (record->value(QStringLiteral("line")).toInteger() != static_cast<qint64>(number)) {
          return false;
        }
        if (record->contains(QStringLiteral("message"))) {
          if (!IsEachMessage(record->value(QStringLiteral("message")).toString().toStdString())) {
            return false;
          }
          ++refusals;
        }
      }
    }
    if (number != lines) {
      return false;
    }
  } else if (format == "ics") {
    if (!out.empty()) {
      const auto events = tallimere::fuzzing::ReadCalendar(out);
      if (!events || events->empty()) {
        return false;
      }
      std::vector<std::string> uids;
      for (const auto& event : *events) {
        uids.push_back(event.uid);
      }
      std::sort(uids.begin(), uids.end());
      if (std::adjacent_find(uids.begin(), uids.end()) != uids.end()) {
        return false;
      }
    }
  } else {
    // Each record ends with a form feed and a line break, which no result holds; a refused
    // line's record is its mark.
    std::size_t number = 0;
    std::size_t marks = 0;
    for (std::size_t start = 0; start < out.size();) {
      const std::size_t feed = out.find('\f', start);
      if (feed == std::string::npos) {
        return false;
      }
      const std::string_view record(out.data() + start, feed - start);
      const std::string_view rest(out.data() + feed + 1, out.size() - feed - 1);
      const std::size_t after = rest.starts_with("\r\n") ? 2 : rest.starts_with('\n') ? 1 : 0;
      if (after == 0) {
        return false;
      }
      ++number;
      const std::string mark = "line " + std::to_string(number) + ": refused";
      if (record.starts_with(mark) && record.size() <= mark.size() + 2) {
        if (std::find(refused->begin(), refused->end(), number) == refused->end()) {
          return false;
        }
        ++marks;
      }
      start = feed + 1 + after;
    }
    if (number != lines || marks != refusals) {
      return false;
    }
  }
  return status == (refusals == 0 ? tallimere::kExitSuccess : tallimere::kExitFailure);
}

// Standard input a few bytes at a time: nothing more is there to read until what was handed
// out has been read, as with a pipe whose writer is slow.
class InPieces final : public std::streambuf {
 public:
  explicit InPieces(std::string text) : text_(std::move(text)) {}

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    if (next_ == text_.size()) {
      return traits_type::eof();
    }
    constexpr std::size_t kPieceBytes = 5;
    char* start = text_.data() + next_;
    const std::size_t count = std::min(kPieceBytes, text_.size() - next_);
    setg(start, start, start + count);
    next_ += count;
    return traits_type::to_int_type(*start);
  }

 private:
  std::string text_;
  std::size_t next_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 4;
  if (size < kHeader) {
    return 0;
  }
  const unsigned channel = data[0] & 3U;
  const bool interactive = (data[0] & 4U) != 0;
  const QByteArray locale_name(kLocaleNames[data[0] >> 3U]);
  const int offset = 45 * static_cast<int>(data[1] | (data[2] << 8U));
  const chr::year_month_day today{chr::sys_days{chr::year{1753} / chr::January / 1} +
                                  chr::days{offset}};
  const unsigned argument_count = data[3] % 8U;
  std::string_view format = kFormats[(data[3] >> 3U) % kFormats.size()];
  const bool each = (data[3] & kEachBit) != 0;
  const bool progress = !interactive && (data[3] & kProgressBit) != 0;
  bool each_unknown = false;    // a fuzzed argument may give --each
  bool format_unknown = false;  // or --format

  QStringList arguments{QStringLiteral("tallimere-cli"), QStringLiteral("--today"), IsoText(today)};
  switch (channel) {
    case 1:
      SetLocaleEnvironment(nullptr, {});
      arguments << QStringLiteral("--locale") << QString::fromLatin1(locale_name);
      break;
    case 2:
      SetLocaleEnvironment("LC_ALL", locale_name + ".UTF-8");
      break;
    case 3:
      SetLocaleEnvironment("LANG", locale_name + "@euro");
      break;
    default:
      SetLocaleEnvironment(nullptr, {});
      break;
  }

  if (!format.empty()) {
    arguments << QStringLiteral("--format") << FromUtf8(format);
  }
  if (each) {
    arguments << QStringLiteral("--each");
  }

  std::string_view rest(reinterpret_cast<const char*>(data + kHeader), size - kHeader);
  for (unsigned index = 0; index < argument_count && !rest.empty(); ++index) {
    const std::size_t end = rest.find('\0');
    // The program's arguments reach it as UTF-8, decoded as QCoreApplication does.
    const std::string_view argument = rest.substr(0, end);
    if (argument.find("format") != std::string_view::npos) {
      format = {};  // it may give a format of its own
      format_unknown = true;
    }
    if (argument.find("each") != std::string_view::npos) {
      each_unknown = true;
    }
    arguments << FromUtf8(argument);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }

  // With --each every line is a run of its own, and a line can ask for the heaviest value a
  // feature makes (every Friday the 13th from 1753 to 9999, some 14,000 events, read back by
  // libical): 4 KB of such lines take half a minute under the sanitizers, a false timeout.
  // Standard input is cut after kMaxEachLines lines, enough for every way --each frames its
  // records and refuses lines.
  const std::string input(each || each_unknown ? FirstLines(rest, kMaxEachLines) : rest);
  std::stringbuf whole{input};
  InPieces pieces{input};
  std::istream in((data[3] & kPiecesBit) != 0 ? static_cast<std::streambuf*>(&pieces) : &whole);
  std::ostringstream out;
  std::ostringstream err;
  tallimere::CommandLineStreams streams{in, out, err, interactive};
  if (progress) {
    streams.progress_input_bytes = input.size();
    streams.progress_interval = chr::hours{1};
  }
  const int status = tallimere::RunCommandLine(arguments, streams);
  const std::string out_text = out.str();
  const std::string err_text = err.str();

  if (each || each_unknown) {
    // The formats it may be in: the one given, or any when a fuzzed argument may give one.
    const std::array<std::string_view, 3> any_format = {"text", "json", "ics"};
    const bool sound_each =
        std::any_of(any_format.begin(), any_format.end(), [&](std::string_view candidate) {
          const std::string_view given = format.empty() ? "text" : format;
          return (format_unknown || candidate == given) &&
                 SoundEach({.input = input, .status = status, .out = out_text, .err = err_text},
                           candidate, interactive);
        });
    if (sound_each) {
      return 0;
    }
    if (each) {
      Finding();
    }
  }

  switch (status) {
    case tallimere::kExitSuccess:
      if ((!interactive && !err_text.empty()) || !SoundOutput(out_text, format)) {
        Finding();
      }
      break;
    case tallimere::kExitFailure:
      if (!out_text.empty() || !EndsWithOneMessage(err_text, interactive)) {
        Finding();
      }
      break;
    case tallimere::kExitUsage:
      if (!out_text.empty() || !std::string_view(err_text).starts_with(kUsagePrefix)) {
        Finding();
      }
      break;
    default:
      Finding();
  }
  return 0;
}
