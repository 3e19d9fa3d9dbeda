// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/icalendar_format.h"
#include "cli/json_format.h"
#include "features/catalog.h"
#include "qt/qt_text.h"
#include "qt/regional_settings.h"
#include "shell/scripted_prompter.h"
#include "shell/shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

// The longest answer read from standard input: far beyond any date or year anyone types.
constexpr std::size_t kMaxAnswerBytes = std::size_t{4} << 20;

// Reads the answers the command line did not give from standard input, one line each; the end
// of input answers Cancel. The prompt goes to standard error when standard input is a terminal.
class StandardInputPrompter final : public Prompter {
 public:
  explicit StandardInputPrompter(CommandLineStreams streams) : streams_(streams) {}

  std::string AskText(std::string_view prompt, std::string_view /*title*/,
                      std::string_view /*default_text*/) override {
    if (streams_.interactive) {
      streams_.err << prompt << ": " << std::flush;
    }
    std::string line;
    if (!ReadLine(line)) {
      return {};
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();  // CR LF line ends
    }
    return line;
  }

  // True when an answer on standard input was longer than the longest one taken.
  [[nodiscard]] bool AnswerTooLong() const { return too_long_; }

 private:
  // Reads one line without its line feed. A line longer than kMaxAnswerBytes is not read on:
  // the run is cancelled and the command line reports it, so no input can exhaust memory.
  bool ReadLine(std::string& line) {
    std::streambuf* input = streams_.in.rdbuf();
    bool any = false;
    for (int c = input->sbumpc(); c != std::char_traits<char>::eof(); c = input->sbumpc()) {
      any = true;
      if (c == '\n') {
        return true;
      }
      if (line.size() == kMaxAnswerBytes) {
        too_long_ = true;
        line.clear();
        return false;
      }
      line += static_cast<char>(c);
    }
    return any;
  }

  CommandLineStreams streams_;
  bool too_long_ = false;
};

QString UsageText() {
  QString text = QStringLiteral(
      "Usage: tallimere-cli [OPTIONS] FEATURE [ANSWER...]\n"
      "\n"
      "Runs one Tallimere feature. The answers are given in the order the feature asks for\n"
      "them; a missing answer is read as one line from standard input, and the end of input\n"
      "cancels.\n"
      "\n"
      "Features:\n");
  for (const Feature& feature : kFeatures) {
    const QString name = ToQString(feature.command) + u' ' + ToQString(feature.answer_help);
    text += QStringLiteral("  %1  %2\n").arg(name, -24).arg(ToQString(feature.summary));
  }
  text += QStringLiteral(
      "\n"
      "Options:\n"
      "  --locale NAME        regional settings for reading and showing dates, e.g. en_GB,\n"
      "                       en_US, de_DE (default: LC_ALL, LC_TIME or LANG)\n"
      "  --today YYYY-MM-DD   the date taken as today (default: the local date)\n"
      "  --format FORMAT      text (the default), json (the result as one JSON object) or\n"
      "                       ics (its dates as iCalendar events: friday-13th, festivals,\n"
      "                       facts and life)\n"
      "  --raw                write the text byte for byte, with CR LF line breaks\n"
      "  -h, --help           show this text\n"
      "  --version            show the version\n"
      "\n"
      "Exit status: 0 for a result (or a cancelled prompt), 1 for an input error, whose\n"
      "message goes to standard error, 2 for a usage error.\n");
  return text;
}

int UsageError(CommandLineStreams streams, const QString& problem) {
  streams.err << "tallimere-cli: " << problem.toStdString() << "\n"
              << "Usage: tallimere-cli [OPTIONS] FEATURE [ANSWER...]\n"
              << "Try 'tallimere-cli --help' for the features and options.\n";
  return kExitUsage;
}

const Feature* FindFeature(const QString& name) {
  const std::string wanted = name.toStdString();
  const auto found = std::find_if(kFeatures.begin(), kFeatures.end(),
                                  [&wanted](const Feature& f) { return f.command == wanted; });
  return found == kFeatures.end() ? nullptr : &*found;
}

enum class OutputFormat : std::uint8_t { kText, kJson, kICalendar };

std::optional<OutputFormat> FormatNamed(const QString& name) {
  if (name == u"text") {
    return OutputFormat::kText;
  }
  if (name == u"json") {
    return OutputFormat::kJson;
  }
  if (name == u"ics") {
    return OutputFormat::kICalendar;
  }
  return std::nullopt;
}

// Makes each CR LF of the text LF and ends it with a line break when it lacks one: one pass,
// in place, copying the pieces between the CRs found with memchr.
void MakePlainText(std::string& text) {
  char* const begin = text.data();
  const char* const end = begin + text.size();
  char* kept = begin;
  const char* next = begin;
  while (next != end) {
    const auto* found =
        static_cast<const char*>(std::memchr(next, '\r', static_cast<std::size_t>(end - next)));
    const char* piece_end = found == nullptr ? end : found;
    const auto length = static_cast<std::size_t>(piece_end - next);
    if (kept != next) {
      std::memmove(kept, next, length);
    }
    kept += length;
    next = piece_end;
    if (found != nullptr) {
      ++next;
      if (next == end || *next != '\n') {
        *kept++ = '\r';  // a CR of its own stays
      }
    }
  }
  text.resize(static_cast<std::size_t>(kept - begin));
  if (!text.empty() && text.back() != '\n') {
    text += '\n';
  }
}

// The run's now as UTC: the clock counts local time, which the time zone of the machine turns
// into UTC, for the iCalendar time stamps.
std::chrono::sys_seconds UtcOf(DateTimeValue local) {
  const DateValue day = chr::floor<chr::days>(local);
  const chr::year_month_day date{day};
  const chr::hh_mm_ss<chr::seconds> time{local - day};
  const QDateTime when(
      QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))),
      QTime(static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())),
      Qt::LocalTime);
  return chr::sys_seconds{chr::seconds{when.toSecsSinceEpoch()}};
}

}  // namespace

int RunCommandLine(const QStringList& arguments, CommandLineStreams streams) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  const QCommandLineOption locale_option(QStringLiteral("locale"), QString(),
                                         QStringLiteral("NAME"));
  const QCommandLineOption today_option(QStringLiteral("today"), QString(),
                                        QStringLiteral("YYYY-MM-DD"));
  const QCommandLineOption raw_option(QStringLiteral("raw"));
  const QCommandLineOption format_option(QStringLiteral("format"), QString(),
                                         QStringLiteral("FORMAT"), QStringLiteral("text"));
  const QCommandLineOption help_option(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version_option(QStringLiteral("version"));
  parser.addOptions(
      {locale_option, today_option, raw_option, format_option, help_option, version_option});

  if (!parser.parse(arguments)) {
    return UsageError(streams, parser.errorText());
  }
  if (parser.isSet(help_option)) {
    streams.out << UsageText().toStdString();
    return kExitSuccess;
  }
  if (parser.isSet(version_option)) {
    streams.out << "tallimere-cli " << TALLIMERE_VERSION << "\n";
    return kExitSuccess;
  }

  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) {
    return UsageError(streams, QStringLiteral("no feature given"));
  }
  const Feature* feature = FindFeature(positional.front());
  if (feature == nullptr) {
    return UsageError(streams, QStringLiteral("unknown feature \"%1\"").arg(positional.front()));
  }
  if (positional.size() - 1 > feature->answers) {
    return UsageError(streams, QStringLiteral("too many answers for %1").arg(positional.front()));
  }

  const std::optional<OutputFormat> format = FormatNamed(parser.value(format_option));
  if (!format) {
    return UsageError(streams,
                      QStringLiteral("unknown format \"%1\"").arg(parser.value(format_option)));
  }
  if (*format != OutputFormat::kText && parser.isSet(raw_option)) {
    return UsageError(streams, QStringLiteral("--raw applies to --format text only"));
  }
  if (*format == OutputFormat::kICalendar && !feature->has_events) {
    return UsageError(streams,
                      QStringLiteral("%1 has no dates for --format ics").arg(positional.front()));
  }

  QLocale locale = LocaleFromEnvironment();
  if (parser.isSet(locale_option)) {
    const QString name = parser.value(locale_option);
    const std::optional<QLocale> named = LocaleFromName(name);
    if (!named) {
      return UsageError(streams, QStringLiteral("unknown locale \"%1\"").arg(name));
    }
    locale = *named;
  }

  std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
  if (parser.isSet(today_option)) {
    const QDate today = QDate::fromString(parser.value(today_option), Qt::ISODate);
    if (!today.isValid() || today.year() < 1 || today.year() > 9999) {
      return UsageError(streams, QStringLiteral("--today takes a date as YYYY-MM-DD"));
    }
    const chr::year_month_day ymd{chr::year{today.year()},
                                  chr::month{static_cast<unsigned>(today.month())},
                                  chr::day{static_cast<unsigned>(today.day())}};
    clock = std::make_unique<FixedClock>(DateTimeValue{DateValue{ymd}} + chr::hours{12});
  }

  std::vector<std::string> answers;
  for (qsizetype index = 1; index < positional.size(); ++index) {
    answers.push_back(positional[index].toStdString());
  }
  StandardInputPrompter standard_input(streams);
  ScriptedPrompter prompter(std::move(answers), &standard_input);
  Shell shell(prompter, *clock, DateSettingsFromLocale(locale));
  switch (*format) {
    case OutputFormat::kText:
      feature->show(shell);
      break;
    case OutputFormat::kJson:
      RunFeatureValue(*feature, shell, JsonText);
      break;
    case OutputFormat::kICalendar:
      RunFeatureValue(*feature, shell, [&clock](const FeatureValue& value) {
        return ICalendarText(value, UtcOf(CurrentDateTime(*clock)));
      });
      break;
  }

  if (standard_input.AnswerTooLong()) {
    streams.err << "tallimere-cli: an answer on standard input is longer than " << kMaxAnswerBytes
                << " bytes.\n";
    return kExitFailure;
  }
  if (shell.box.outcome == Outcome::kMessage) {
    streams.err << shell.box.text << "\n";
    return kExitFailure;
  }
  if (*format == OutputFormat::kText) {
    // A cancelled run writes what the box then holds, as a result does.
    if (!parser.isSet(raw_option)) {
      MakePlainText(shell.box.text);
    }
  } else if (shell.box.outcome == Outcome::kCancelled) {
    // No value, so no JSON object and no calendar: nothing at all.
    shell.box.text.clear();
  }
  streams.out.write(shell.box.text.data(), static_cast<std::streamsize>(shell.box.text.size()));
  streams.out.flush();
  return kExitSuccess;
}

}  // namespace tallimere
