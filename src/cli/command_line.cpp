// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>
#include <vector>

#include "formats/plain_text.h"
#include "cli/run_each.h"
#include "features/catalog.h"
#include "formats/icalendar_format.h"
#include "formats/json_format.h"
#include "qt/qt_text.h"
#include "qt/regional_settings.h"
#include "shell/scripted_prompter.h"
#include "shell/shell.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

// A failure that ends a run before its result: the one line for standard error (with its line
// feed) and the exit code.
struct RunFailure {
  std::string message;
  int exit_code;
};

// Reads the answers the command line did not give from standard input, one line each; the end
// of input answers Cancel. The prompt goes to standard error when standard input is a terminal.
// A read that fails also answers Cancel, and is kept to be reported: it is no end of input. A
// UTF-8 byte-order mark at the start of the input is skipped.
class StandardInputPrompter final : public Prompter {
 public:
  explicit StandardInputPrompter(CommandLineStreams streams) : streams_(streams) {}

  std::string AskText(std::string_view prompt, std::string_view /*title*/,
                      std::string_view /*default_text*/) override {
    if (streams_.interactive) {
      streams_.err << prompt << ": " << std::flush;
    }
    std::string line;
    if (failure_ || !ReadLine(line)) {
      return {};
    }
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();  // CR LF line ends
    }
    if (first_line_) {
      first_line_ = false;
      // The byte-order mark some editors put at the start of a UTF-8 file.
      constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
      if (std::string_view(line).starts_with(kByteOrderMark)) {
        line.erase(0, kByteOrderMark.size());
      }
    }
    return line;
  }

  // Why reading stopped short, if it did: an answer longer than the longest one taken, or a
  // failed read.
  [[nodiscard]] const std::optional<RunFailure>& Failure() const { return failure_; }

 private:
  // Reads one line without its line feed. A line longer than kMaxAnswerBytes is not read on:
  // the run is cancelled and the command line reports it, so no input can exhaust memory.
  bool ReadLine(std::string& line) {
    std::streambuf* input = streams_.in.rdbuf();
    if (input == nullptr) {
      return false;
    }
    bool any = false;
    try {
      for (int c = input->sbumpc(); c != std::char_traits<char>::eof(); c = input->sbumpc()) {
        any = true;
        if (c == '\n') {
          return true;
        }
        if (line.size() == kMaxAnswerBytes) {
          failure_ = RunFailure{std::string(kTooLongAnswerMessage) + "\n", kExitFailure};
          line.clear();
          return false;
        }
        line += static_cast<char>(c);
      }
    } catch (const std::system_error& error) {
      failure_ =
          RunFailure{"tallimere-cli: read error: " + error.code().message() + "\n", kExitIoError};
      line.clear();
      return false;
    }
    return any;
  }

  CommandLineStreams streams_;
  std::optional<RunFailure> failure_;
  bool first_line_ = true;
};

// Writes the text to standard output, all of it, and flushes it. A failure is reported on
// standard error, with the system's reason when the stream gives one: what could not be
// written is never taken for a result.
int WriteOutput(CommandLineStreams streams, std::string_view text) {
  std::string reason;
  try {
    std::streambuf* out = streams.out.rdbuf();
    const auto size = static_cast<std::streamsize>(text.size());
    if (out != nullptr && streams.out.good() && out->sputn(text.data(), size) == size &&
        out->pubsync() == 0) {
      return kExitSuccess;
    }
  } catch (const std::system_error& error) {
    reason = ": " + error.code().message();
  }
  streams.err << "tallimere-cli: write error" << reason << "\n" << std::flush;
  return kExitIoError;
}

QString UsageText() {
  QString text = QStringLiteral(
      "Usage: tallimere-cli [OPTIONS] FEATURE [ANSWER...]\n"
      "       tallimere-cli [OPTIONS] --each FEATURE < LINES\n"
      "\n"
      "Runs one Tallimere feature. The answers are given in the order the feature asks for\n"
      "them; a missing answer is read as one line from standard input, and the end of input\n"
      "cancels. With --each it runs once per line of standard input. Options may also\n"
      "follow the feature. After the feature a word of one dash that is no option (-5) is\n"
      "an answer, and after -- every word is one.\n"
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
      "                       en_US, de_DE: a locale Qt or the C library knows (default:\n"
      "                       LC_ALL, LC_TIME or LANG, by the same rule)\n"
      "  --today YYYY-MM-DD   the date taken as today (default: the local date)\n"
      "  --format FORMAT      text (the default), json (the result as one JSON object) or\n"
      "                       ics (its dates as iCalendar events: friday-13th, festivals,\n"
      "                       facts and life)\n"
      "  --raw                write the text byte for byte, with CR LF line breaks\n"
      "  --each               run the feature once per line of standard input, a line\n"
      "                       holding its answers (two separated by a tab); one record a\n"
      "                       line: the text and then a line of one form feed, or one\n"
      "                       JSON object, or the events, all in one calendar\n"
      "  -h, --help           show this text\n"
      "  --version            show the version\n"
      "\n"
      "Exit status: 0 for a result (or a cancelled prompt), 1 for an input error, whose\n"
      "message goes to standard error (with --each: on at least one line), 2 for a usage\n"
      "error, 74 when standard output could not be written or standard input not read\n"
      "(the reason goes to standard error).\n");
  return text;
}

void WriteUsageError(std::ostream& err, const QString& problem) {
  err << "tallimere-cli: " << problem.toStdString() << "\n"
      << "Usage: tallimere-cli [OPTIONS] FEATURE [ANSWER...]\n"
      << "Try 'tallimere-cli --help' for the features and options.\n";
}

// The name of an option as the parser knows it: the word without its dashes and without a
// value after '=' ("--locale=en_GB" is locale).
QString OptionName(const QString& word) {
  const qsizetype dashes = word.startsWith(u"--") ? 2 : 1;
  return word.mid(dashes).section(u'=', 0, 0);
}

// A word of the command line as a usage message repeats it: whole up to kLongestEchoed
// characters, longer ones cut there and ended with "...", so that a message stays one line.
QString Echoed(const QString& word) {
  constexpr qsizetype kLongestEchoed = 40;
  if (word.size() <= kLongestEchoed) {
    return word;
  }
  qsizetype cut = kLongestEchoed;
  if (word[cut - 1].isHighSurrogate()) {
    --cut;  // not half a character
  }
  return word.left(cut) + QStringLiteral("...");
}

const Feature* FindFeature(const QString& name) {
  const std::string wanted = name.toStdString();
  const auto found = std::find_if(kFeatures.begin(), kFeatures.end(),
                                  [&wanted](const Feature& f) { return f.command == wanted; });
  return found == kFeatures.end() ? nullptr : &*found;
}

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

// The arguments in the order QCommandLineParser reads them, and the words among them that are
// options (not their values).
struct ArrangedArguments {
  QStringList for_parser;
  QStringList options;
};

// The arguments reordered as QCommandLineParser reads them: the program's name, the options
// (each with its value), then "--" and the feature with its answers. Options may come before
// and after the feature. Before it, every word that begins with a dash is an option; after it,
// a word that begins with two dashes, and a word of one dash that names an option (-h), while
// any other word of one dash (-5, -1e400, -inf) is an answer, so that a negative year reaches
// the year's own message. "--" ends the options: every word after it is an answer. An option
// that takes a value takes the word after it, whatever it is, unless the value is given after
// '='.
ArrangedArguments OptionsFirst(const QStringList& arguments,
                               const QList<QCommandLineOption>& options) {
  const auto option_named = [&options](const QString& word) -> const QCommandLineOption* {
    const QString name = OptionName(word);
    for (const QCommandLineOption& option : options) {
      if (option.names().contains(name)) {
        return &option;
      }
    }
    return nullptr;
  };
  ArrangedArguments arranged;
  arranged.for_parser << (arguments.isEmpty() ? QString() : arguments.front());
  QStringList positional;
  bool feature_seen = false;
  bool options_ended = false;
  for (qsizetype index = 1; index < arguments.size(); ++index) {
    const QString& word = arguments[index];
    const bool dashed = word.size() > 1 && word.front() == u'-';
    const bool double_dashed = dashed && word[1] == u'-';
    if (options_ended || !dashed) {
      positional << word;
      feature_seen = true;
      continue;
    }
    if (word == u"--") {
      options_ended = true;
      continue;
    }
    const QCommandLineOption* option = option_named(word);
    if (feature_seen && !double_dashed && option == nullptr) {
      positional << word;  // an answer such as -5
      continue;
    }
    arranged.for_parser << word;
    arranged.options << word;
    const bool takes_value = option != nullptr && !option->valueName().isEmpty();
    if (takes_value && !word.contains(u'=')) {
      if (index + 1 == arguments.size()) {
        return arranged;  // its value is missing: the parser says so, and nothing else counts
      }
      arranged.for_parser << arguments[++index];
    }
  }
  arranged.for_parser << QStringLiteral("--") << positional;
  return arranged;
}

// The problem of a command line the parser refused: an unknown option named as it was typed
// (with its dashes, without a value after '='), or the parser's own words.
QString ParseProblem(const QCommandLineParser& parser, const QStringList& option_words) {
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    for (const QString& word : option_words) {
      if (OptionName(word) == unknown.front()) {
        return QStringLiteral("unknown option \"%1\"").arg(Echoed(word.section(u'=', 0, 0)));
      }
    }
  }
  return parser.errorText();
}

// The settings of the locale --locale names, by the one rule of DateSettingsFromName.
std::variant<DateSettings, UsageProblem> SettingsOfLocaleOption(const QString& name) {
  std::optional<DateSettings> settings = DateSettingsFromName(name);
  if (!settings) {
    return UsageProblem{QStringLiteral("unknown locale \"%1\"").arg(Echoed(name))};
  }
  return std::move(*settings);
}

// The settings of the locale the environment names, by the same rule, which also refuses
// the same names; the C locale's when it names none.
std::variant<DateSettings, UsageProblem> SettingsOfEnvironment() {
  const std::optional<LocaleVariable> named = LocaleVariableFromEnvironment();
  if (!named) {
    return DateSettingsFromLocale(QLocale::c());
  }
  std::optional<DateSettings> settings = DateSettingsFromName(named->name);
  if (!settings) {
    return UsageProblem{QStringLiteral("unknown locale \"%1\" in %2")
                            .arg(Echoed(named->name), QString::fromLatin1(named->variable))};
  }
  return std::move(*settings);
}

// The date of a text that is exactly yyyy-mm-dd, of the years 1 to 9999.
std::optional<DateValue> IsoDateNamed(const QString& text) {
  constexpr qsizetype kIsoDateLength = 10;  // yyyy-mm-dd
  const std::string ascii = text.toStdString();
  if (text.size() != kIsoDateLength || ascii.size() != kIsoDateLength || ascii[4] != '-' ||
      ascii[7] != '-') {
    return std::nullopt;
  }
  const auto number = [&ascii](std::size_t from, std::size_t length) -> std::optional<int> {
    int value = 0;
    const char* first = ascii.data() + from;
    const char* last = first + length;
    if (!std::all_of(first, last, [](char c) { return c >= '0' && c <= '9'; }) ||
        std::from_chars(first, last, value).ptr != last) {
      return std::nullopt;
    }
    return value;
  };
  const std::optional<int> year = number(0, 4);
  const std::optional<int> month = number(5, 2);
  const std::optional<int> day = number(8, 2);
  if (!year || !month || !day || *year < 1) {
    return std::nullopt;
  }
  const chr::year_month_day date{chr::year{*year}, chr::month{static_cast<unsigned>(*month)},
                                 chr::day{static_cast<unsigned>(*day)}};
  if (!date.ok()) {
    return std::nullopt;
  }
  return DateValue{date};
}

// The instant SOURCE_DATE_EPOCH gives, the reproducible-builds convention for a time stamp that
// must be the same on every machine: whole seconds since 1970 UTC in decimal digits, a minus
// sign allowed. A number beyond the seconds a clock counts is its end; any other text is none.
std::optional<chr::sys_seconds> SourceDateEpoch(const QString& text) {
  const std::string digits = text.toStdString();
  const char* first = digits.data();
  const char* last = first + digits.size();
  const char* start = first != last && *first == '-' ? first + 1 : first;
  if (start == last || !std::all_of(start, last, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long long seconds = 0;
  const auto [end, error] = std::from_chars(first, last, seconds);
  if (error == std::errc::result_out_of_range) {
    seconds = start == first ? std::numeric_limits<long long>::max()
                             : std::numeric_limits<long long>::min();
  } else if (end != last) {
    return std::nullopt;
  }
  // Far enough either way to lie outside the years iCalendar writes, near enough not to overflow
  // a clock that counts seconds.
  constexpr long long kFarSeconds = 1LL << 40;
  return chr::sys_seconds{chr::seconds{std::clamp(seconds, -kFarSeconds, kFarSeconds)}};
}

}  // namespace

std::variant<CommandLineRequest, UsageProblem> ReadCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption locale_option(QStringLiteral("locale"), QString(),
                                         QStringLiteral("NAME"));
  const QCommandLineOption today_option(QStringLiteral("today"), QString(),
                                        QStringLiteral("YYYY-MM-DD"));
  const QCommandLineOption raw_option(QStringLiteral("raw"));
  const QCommandLineOption each_option(QStringLiteral("each"));
  const QCommandLineOption format_option(QStringLiteral("format"), QString(),
                                         QStringLiteral("FORMAT"), QStringLiteral("text"));
  const QCommandLineOption help_option(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version_option(QStringLiteral("version"));
  const QList<QCommandLineOption> options = {locale_option, today_option,  raw_option,
                                             each_option,   format_option, help_option,
                                             version_option};
  parser.addOptions(options);

  const ArrangedArguments arranged = OptionsFirst(arguments, options);
  if (!parser.parse(arranged.for_parser)) {
    return UsageProblem{ParseProblem(parser, arranged.options)};
  }
  CommandLineRequest request;
  if (parser.isSet(help_option)) {
    request.action = CommandLineRequest::Action::kHelp;
    return request;
  }
  if (parser.isSet(version_option)) {
    request.action = CommandLineRequest::Action::kVersion;
    return request;
  }

  const QStringList positional = parser.positionalArguments();
  if (positional.isEmpty()) {
    return UsageProblem{QStringLiteral("no feature given")};
  }
  request.feature = FindFeature(positional.front());
  if (request.feature == nullptr) {
    return UsageProblem{QStringLiteral("unknown feature \"%1\"").arg(Echoed(positional.front()))};
  }
  request.each = parser.isSet(each_option);
  if (request.each && positional.size() > 1) {
    return UsageProblem{
        QStringLiteral("--each takes the answers from standard input, not the "
                       "command line")};
  }
  if (positional.size() - 1 > request.feature->answers) {
    return UsageProblem{QStringLiteral("too many answers for %1").arg(positional.front())};
  }
  for (qsizetype index = 1; index < positional.size(); ++index) {
    request.answers.push_back(positional[index].toStdString());
  }

  const std::optional<OutputFormat> format = FormatNamed(parser.value(format_option));
  if (!format) {
    return UsageProblem{
        QStringLiteral("unknown format \"%1\"").arg(Echoed(parser.value(format_option)))};
  }
  request.format = *format;
  request.raw = parser.isSet(raw_option);
  if (request.format != OutputFormat::kText && request.raw) {
    return UsageProblem{QStringLiteral("--raw applies to --format text only")};
  }
  if (request.format == OutputFormat::kICalendar && !request.feature->has_events) {
    return UsageProblem{QStringLiteral("%1 has no dates for --format ics").arg(positional.front())};
  }

  std::variant<DateSettings, UsageProblem> settings =
      parser.isSet(locale_option) ? SettingsOfLocaleOption(parser.value(locale_option))
                                  : SettingsOfEnvironment();
  if (auto* problem = std::get_if<UsageProblem>(&settings)) {
    return std::move(*problem);
  }
  request.settings = std::get<DateSettings>(std::move(settings));

  if (parser.isSet(today_option)) {
    request.today = IsoDateNamed(parser.value(today_option));
    if (!request.today) {
      return UsageProblem{QStringLiteral("--today takes a date as YYYY-MM-DD")};
    }
  }
  if (request.format == OutputFormat::kICalendar) {
    const QString epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH");
    if (request.today) {
      request.stamp = chr::sys_seconds{*request.today};
    } else if (!epoch.isEmpty()) {
      request.stamp = SourceDateEpoch(epoch);
      if (!request.stamp) {
        return UsageProblem{
            QStringLiteral("SOURCE_DATE_EPOCH \"%1\" is no number of seconds").arg(Echoed(epoch))};
      }
    }
  }
  return request;
}

int RunRequest(const CommandLineRequest& request, CommandLineStreams streams) {
  switch (request.action) {
    case CommandLineRequest::Action::kHelp:
      return WriteOutput(streams, UsageText().toStdString());
    case CommandLineRequest::Action::kVersion:
      return WriteOutput(streams, "tallimere-cli " TALLIMERE_VERSION "\n");
    case CommandLineRequest::Action::kRun:
      break;
  }
  if (request.each) {
    return RunEach(request, streams);
  }

  std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
  if (request.today) {
    clock = std::make_unique<FixedClock>(DateTimeValue{*request.today} + chr::hours{12});
  }
  StandardInputPrompter standard_input(streams);
  ScriptedPrompter prompter(request.answers, &standard_input);
  Shell shell(prompter, *clock, request.settings);
  const Feature& feature = *request.feature;
  bool no_events = false;
  switch (request.format) {
    case OutputFormat::kText:
      feature.show(shell);
      break;
    case OutputFormat::kJson:
      RunFeatureValue(feature, shell, JsonText);
      break;
    case OutputFormat::kICalendar:
      RunFeatureValue(feature, shell, [&request, &no_events](const FeatureValue& value) {
        if (CalendarEventsOf(value).empty()) {
          no_events = true;  // and no calendar, which must hold at least one
          return std::string();
        }
        return ICalendarText(
            value, request.stamp.value_or(chr::floor<chr::seconds>(chr::system_clock::now())));
      });
      break;
  }

  if (const std::optional<RunFailure>& failure = standard_input.Failure()) {
    streams.err << failure->message << std::flush;
    return failure->exit_code;
  }
  if (shell.box.outcome == Outcome::kMessage) {
    streams.err << shell.box.text << "\n";
    return kExitFailure;
  }
  if (no_events) {
    streams.err << kNoEventsMessage << "\n";
    return kExitFailure;
  }
  if (request.format == OutputFormat::kText) {
    // A cancelled run writes what the box then holds, as a result does.
    if (!request.raw) {
      MakePlainText(shell.box.text);
    }
  } else if (shell.box.outcome == Outcome::kCancelled) {
    // No value, so no JSON object and no calendar: nothing at all.
    shell.box.text.clear();
  }
  return WriteOutput(streams, shell.box.text);
}

int RunCommandLine(const QStringList& arguments, CommandLineStreams streams) {
  auto read = ReadCommandLine(arguments);
  if (const auto* problem = std::get_if<UsageProblem>(&read)) {
    WriteUsageError(streams.err, problem->text);
    return kExitUsage;
  }
  return RunRequest(std::get<CommandLineRequest>(read), streams);
}

}  // namespace tallimere
