// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "cli/checked_output.h"
#include "cli/run_each.h"
#include "cli/run_one.h"
#include "cli/usage_text.h"
#include "features/catalog.h"
#include "formats/iso_date.h"
#include "formats/renderings.h"
#include "qt/regional_settings.h"

namespace tallimere {
namespace {

namespace chr = std::chrono;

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

  const QString format = parser.value(format_option);
  request.rendering = FindRendering(format.toStdString());
  if (request.rendering == nullptr) {
    return UsageProblem{QStringLiteral("unknown format \"%1\"").arg(Echoed(format))};
  }
  request.raw = parser.isSet(raw_option);
  if (request.rendering != &kRenderings.front() && request.raw) {
    return UsageProblem{QStringLiteral("--raw applies to --format text only")};
  }
  if (!IsOffered(*request.rendering, *request.feature)) {
    return UsageProblem{
        QStringLiteral("%1 has no dates for --format %2").arg(positional.front(), format)};
  }

  std::variant<DateSettings, UsageProblem> settings =
      parser.isSet(locale_option) ? SettingsOfLocaleOption(parser.value(locale_option))
                                  : SettingsOfEnvironment();
  if (auto* problem = std::get_if<UsageProblem>(&settings)) {
    return std::move(*problem);
  }
  request.settings = std::get<DateSettings>(std::move(settings));

  if (parser.isSet(today_option)) {
    request.today = ReadIsoDate(parser.value(today_option).toStdString());
    if (!request.today) {
      return UsageProblem{QStringLiteral("--today takes a date as YYYY-MM-DD")};
    }
  }
  if (request.rendering->stamped) {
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
  std::string text;
  switch (request.action) {
    case CommandLineRequest::Action::kHelp:
      text = UsageText();
      break;
    case CommandLineRequest::Action::kVersion:
      text = "tallimere-cli " TALLIMERE_VERSION "\n";
      break;
    case CommandLineRequest::Action::kRun:
      return request.each ? RunEach(request, streams) : RunOne(request, streams);
  }
  if (const std::optional<WriteError> error = WriteAll(streams.out, text)) {
    streams.err << WriteErrorLine(*error) << std::flush;
    return kExitIoError;
  }
  return kExitSuccess;
}

int RunCommandLine(const QStringList& arguments, CommandLineStreams streams) {
  auto read = ReadCommandLine(arguments);
  if (const auto* problem = std::get_if<UsageProblem>(&read)) {
    WriteUsageError(streams.err, problem->text.toStdString());
    return kExitUsage;
  }
  return RunRequest(std::get<CommandLineRequest>(read), streams);
}

}  // namespace tallimere
