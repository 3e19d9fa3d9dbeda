// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/usage_text.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "features/catalog.h"
#include "formats/renderings.h"
#include "shell/text_columns.h"

namespace tallimere {
namespace {

// The widest line the usage text wraps a description at, and the column descriptions start in.
constexpr std::size_t kUsageWidth = 84;
constexpr std::size_t kDescriptionColumn = 23;
// The column the features' summaries start in, after two blanks.
constexpr std::size_t kFeatureWidth = 24;

// "a", "a and b", "a, b and c", with `last` ("and", "or") before the last.
std::string Listed(const std::vector<std::string>& items, std::string_view last) {
  std::string text;
  for (std::size_t index = 0; index < items.size(); ++index) {
    if (index > 0) {
      text += index + 1 == items.size() ? " " + std::string(last) + " " : ", ";
    }
    text += items[index];
  }
  return text;
}

// The renderings as --format names them, each with what it writes, and the features it takes
// where it does not take every one: "text (the default), json (...) or ics (...: facts and
// life)".
std::string FormatsDescription() {
  std::vector<std::string> formats;
  for (const Rendering& rendering : kRenderings) {
    std::string format(rendering.name);
    format += " (";
    if (&rendering == &kRenderings.front()) {
      format += "the default";
    } else {
      format += rendering.help;
    }
    std::vector<std::string> features;
    for (const Feature& feature : kFeatures) {
      if (IsOffered(rendering, feature)) {
        features.emplace_back(feature.command);
      }
    }
    if (features.size() < kFeatures.size()) {
      format += ": " + Listed(features, "and");
    }
    format += ')';
    formats.push_back(std::move(format));
  }
  return Listed(formats, "or");
}

// An option as the usage text shows it, each part named where it is given.
struct OptionHelp {
  std::string_view option;       // "--format FORMAT"
  std::string_view description;  // its words, wrapped by OptionLines
};

// An option's line or lines: the option, then its description from the description column on,
// its words wrapped at kUsageWidth.
std::string OptionLines(OptionHelp help) {
  std::string text = "  ";
  AppendLeftAligned(text, help.option, kDescriptionColumn - 2);
  std::string_view description = help.description;
  std::size_t line_start = 0;
  bool first_word = true;
  while (!description.empty()) {
    const std::size_t blank = description.find(' ');
    const std::string_view word = description.substr(0, blank);
    description.remove_prefix(blank == std::string_view::npos ? description.size() : blank + 1);
    if (!first_word && text.size() - line_start + 1 + word.size() > kUsageWidth) {
      text += '\n';
      line_start = text.size();
      text.append(kDescriptionColumn, ' ');
    } else if (!first_word) {
      text += ' ';
    }
    text += word;
    first_word = false;
  }
  return text + "\n";
}

}  // namespace

std::string UsageText() {
  std::string text =
      "Usage: tallimere-cli [OPTIONS] FEATURE [ANSWER...]\n"
      "       tallimere-cli [OPTIONS] --each FEATURE < LINES\n"
      "\n"
      "Runs one Tallimere feature. The answers are given in the order the feature asks for\n"
      "them; a missing answer is read as one line from standard input, and the end of input\n"
      "cancels. With --each it runs once per line of standard input. Options may also\n"
      "follow the feature. After the feature a word of one dash that is no option (-5) is\n"
      "an answer, and after -- every word is one.\n"
      "\n"
      "Features:\n";
  for (const Feature& feature : kFeatures) {
    text += "  ";
    AppendLeftAligned(text, std::string(feature.command) + " " + std::string(feature.answer_help),
                      kFeatureWidth);
    text += "  ";
    text += feature.summary;
    text += '\n';
  }
  text +=
      "\n"
      "Options:\n"
      "  --locale NAME        regional settings for reading and showing dates, e.g. en_GB,\n"
      "                       en_US, de_DE: a locale Qt or the C library knows (default:\n"
      "                       LC_ALL, LC_TIME or LANG, by the same rule)\n"
      "  --today YYYY-MM-DD   the date taken as today (default: the local date)\n";
  text += OptionLines({.option = "--format FORMAT", .description = FormatsDescription()});
  text +=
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
      "(the reason goes to standard error).\n";
  return text;
}

void WriteUsageError(std::ostream& err, std::string_view problem) {
  err << "tallimere-cli: " << problem << "\n"
      << "Usage: tallimere-cli [OPTIONS] FEATURE [ANSWER...]\n"
      << "Try 'tallimere-cli --help' for the features and options.\n";
}

}  // namespace tallimere
