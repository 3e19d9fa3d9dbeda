#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QDate>
#include <algorithm>
#include <cstddef>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "features/catalog.h"
#include "regional/qt_text.h"
#include "regional/regional_settings.h"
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
      "  --raw                write the output byte for byte, with CR LF line breaks\n"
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

std::string PlainText(const std::string& raw) {
  std::string text;
  text.reserve(raw.size() + 1);
  for (std::size_t pos = 0; pos < raw.size(); ++pos) {
    if (raw[pos] == '\r' && pos + 1 < raw.size() && raw[pos + 1] == '\n') {
      continue;  // CR LF becomes LF
    }
    text += raw[pos];
  }
  if (!text.empty() && text.back() != '\n') {
    text += '\n';
  }
  return text;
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
  const QCommandLineOption help_option(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version_option(QStringLiteral("version"));
  parser.addOptions({locale_option, today_option, raw_option, help_option, version_option});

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
  feature->show(shell);

  if (standard_input.AnswerTooLong()) {
    streams.err << "tallimere-cli: an answer on standard input is longer than " << kMaxAnswerBytes
                << " bytes.\n";
    return kExitFailure;
  }
  if (shell.box.outcome == Outcome::kMessage) {
    streams.err << shell.box.text << "\n";
    return kExitFailure;
  }
  if (parser.isSet(raw_option)) {
    streams.out << shell.box.text;
  } else {
    streams.out << PlainText(shell.box.text);
  }
  streams.out.flush();
  return kExitSuccess;
}

}  // namespace tallimere
