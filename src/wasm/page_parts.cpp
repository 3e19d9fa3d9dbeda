// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the parts of the page that come from the C++, so the page and the window are made
// from the same tables and the page's script from the core's own numbers:
//  - the style sheet: the look (web/tallimere.css, copied as it is) followed by the design's
//    font sizes, slants and colours as the custom properties the look's rules use, and the
//    place and size of every control in CSS pixels, 15 twips to the pixel, rounded as the
//    window rounds (form/form_layout.h);
//  - the page: web/index.html.in with its line "@TALLIMERE_BUTTONS@" replaced by the eight
//    buttons, Command3D1 to Command3D8 with the features' captions, in their keyboard order,
//    each with its feature's number in data-feature;
//  - constants.js, the ES module of the numbers the page's script shares with the C++: how a
//    step ends, the box's colours and sizes, the binding's numbers, the table of renderings
//    (names, titles, extensions and media types), the Year Calendar's bands, the clock's
//    interval and the features' names on the command line.
// The web build runs it with Node.
#include <array>
#include <cstddef>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <iostream>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "features/catalog.h"
#include "form/form_layout.h"
#include "formats/renderings.h"
#include "shell/shell.h"
#include "wasm/binding.h"
#include "wasm/replay.h"

namespace {

namespace form = tallimere::form;
namespace wasm = tallimere::wasm;

constexpr std::string_view kButtonsLine = "@TALLIMERE_BUTTONS@\n";

std::string Px(int twips) {
  return std::to_string(form::Pixels(twips)) + "px";
}

static_assert(form::kOutputFont.points == tallimere::kNormalPointSize);

std::string PlaceRule(std::string_view name, const form::Place& place) {
  return "#" + std::string(name) + "{left:" + Px(place.left) + ";top:" + Px(place.top) +
         ";width:" + Px(place.width) + ";height:" + Px(place.height) + "}\n";
}

std::string LayoutRules() {
  std::string css =
      "/* The design's places and sizes, 15 twips to the CSS pixel (written by the build from "
      "src/form/form_layout.h). */\n";
  // The client area's height also as --client-height, from which a tall screen's style grows
  // the output box.
  css += "#Form1{width:" + Px(form::kClientWidth) + ";height:" + Px(form::kClientHeight) +
         ";--client-height:" + Px(form::kClientHeight) + "}\n";
  for (const form::Control& control : form::kControls) {
    if (control.place) {  // the timer has none
      css += PlaceRule(control.name, *control.place);
    }
  }
  css += "#Prompt{left:" + Px(form::kPromptLeft) + ";top:" + Px(form::kPromptTop) + "}\n";
  return css;
}

std::string EscapedHtml(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The buttons in keyboard order; the first has the focus when the page opens.
std::string ButtonsHtml() {
  std::string html;
  for (const std::size_t feature : form::kButtonTabOrder) {
    html += "<button id=\"Command3D" + std::to_string(feature + 1) + "\" type=\"button\"" +
            " data-feature=\"" + std::to_string(feature) + "\"" +
            (feature == 0 ? " autofocus" : "") + "><span>" +
            EscapedHtml(tallimere::kFeatures[feature].caption) + "</span></button>\n";
  }
  return html;
}

// A number as JavaScript writes it: the shortest decimal that reads back as the same double.
std::string JsNumber(double value) {
  std::string text;
  for (int digits = 1; digits <= std::numeric_limits<double>::max_digits10; ++digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(digits) << value;
    text = out.str();
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double back = 0;
    if (in >> back && back == value) {
      break;
    }
  }
  return text;
}

// A colour as CSS writes it, #rrggbb.
std::string CssColour(const form::Rgb& colour) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string css = "#";
  for (const unsigned channel : {colour.red, colour.green, colour.blue}) {
    css += kDigits[channel / 16];
    css += kDigits[channel % 16];
  }
  return css;
}

std::string Points(double points) {
  return JsNumber(points) + "pt";
}

// The design's fonts and colours: for each of its fonts --NAME-size and --NAME-style, the Year
// Calendar's size in the output box, and the blue and the red as --design-blue and
// --design-red. The look's rules refer to them (its more-contrast and forced-colour variants
// give the blue and the red others). The clock boxes' light grey is the look's face, which the
// look keeps as its own.
std::string DesignRules() {
  struct NamedFont {
    std::string_view name;
    form::Font font;
  };
  constexpr std::array<NamedFont, 5> kFonts{{
      {"caption", form::kCaptionFont},
      {"clock", form::kClockFont},
      {"button", form::kButtonFont},
      {"output", form::kOutputFont},
      {"contact", form::kContactFont},
  }};
  std::string css =
      "/* The design's fonts and colours (written by the build from src/form/form_layout.h). */\n"
      ":root{";
  for (const auto& [name, font] : kFonts) {
    css += "--" + std::string(name) + "-size:" + Points(font.points) + ";--" + std::string(name) +
           "-style:" + (font.italic ? "italic" : "normal") + ";";
  }
  css += "--year-calendar-size:" + Points(tallimere::kYearCalendarPointSize) + ";";
  css += "--design-blue:" + CssColour(form::kBlue) +
         ";--design-light-grey:" + CssColour(form::kLightGrey) +
         ";--design-red:" + CssColour(form::kRed) + "}\n";
  return css;
}

using Members = std::initializer_list<std::pair<std::string_view, int>>;

// An enumeration as the page's script writes one: a frozen object of names and numbers.
std::string FrozenObject(std::string_view name, Members members) {
  std::string js = "export const " + std::string(name) + " = Object.freeze({";
  std::string_view separator;
  for (const auto& [member, number] : members) {
    js += std::string(separator) + std::string(member) + ": " + std::to_string(number);
    separator = ", ";
  }
  return js + "});\n";
}

std::string Constant(std::string_view comment, std::string_view name, std::string_view value) {
  return "// " + std::string(comment) + "\nexport const " + std::string(name) + " = " +
         std::string(value) + ";\n";
}

// A JavaScript string of the text, in single quotes, a quote and a backslash escaped (the
// texts are the core's own, printable ASCII).
std::string JsString(std::string_view text) {
  std::string js = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') {
      js += '\\';
    }
    js += c;
  }
  return js + "'";
}

// The features' names on the command line, in the order the core counts them, as a frozen
// array of JavaScript strings, and the most answers each takes, in the same order.
std::string FeatureCommands() {
  std::string js =
      "// The features' names on the command line, in the core's order.\n"
      "export const FEATURE_COMMANDS = Object.freeze([";
  std::string answers =
      "// The most answers each feature takes, in the same order.\n"
      "export const FEATURE_ANSWERS = Object.freeze([";
  std::string_view separator;
  for (const tallimere::Feature& feature : tallimere::kFeatures) {
    js += std::string(separator) + JsString(feature.command);
    answers += std::string(separator) + std::to_string(feature.answers);
    separator = ", ";
  }
  return js + "]);\n" + answers + "]);\n";
}

// A rendering's name for the page's script: its title in capitals, letters and digits only
// ("ICALENDAR").
std::string ScriptName(std::string_view title) {
  std::string name;
  for (const char c : title) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
      name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
  }
  return name;
}

// The renderings tallimere_render numbers (those besides the text), by name.
std::string ValueRenderings() {
  std::string js = "export const Rendering = Object.freeze({";
  std::string_view separator;
  for (std::size_t index = 1; index < tallimere::kRenderings.size(); ++index) {
    const tallimere::Rendering& rendering = tallimere::kRenderings[index];
    js += std::string(separator) + ScriptName(rendering.title) + ": " +
          std::to_string(wasm::ValueRenderingNumber(rendering.name));
    separator = ", ";
  }
  return js + "});\n";
}

// The whole table, each row's name, title, extension and media type, in the order the Keep
// menu offers them, which tallimere_file numbers them in.
std::string Renderings() {
  std::string js =
      "// The renderings a result is kept as, in the order they are offered (tallimere_file's "
      "numbers).\n"
      "export const RENDERINGS = Object.freeze([";
  std::string_view separator;
  for (const tallimere::Rendering& rendering : tallimere::kRenderings) {
    js += std::string(separator) + "Object.freeze({name: " + JsString(rendering.name) +
          ", title: " + JsString(rendering.title) +
          ", extension: " + JsString(rendering.extension) +
          ", type: " + JsString(rendering.media_type) + "})";
    separator = ", ";
  }
  return js + "]);\n";
}

int Number(tallimere::wasm::StepOutcome outcome) {
  return static_cast<int>(outcome);
}

std::string ConstantsModule() {
  using tallimere::wasm::StepOutcome;
  return "// The numbers the page's script shares with the C++ (written by the build from "
         "src/shell/shell.h,\n// src/features, src/formats/renderings.h, src/wasm/replay.h, "
         "src/wasm/binding.h and src/form/form_layout.h).\n\n"
         "// How a step of a run ends (tallimere_outcome).\n" +
         FrozenObject("Outcome", {{"RESULT", Number(StepOutcome::kResult)},
                                  {"MESSAGE", Number(StepOutcome::kMessage)},
                                  {"CANCELLED", Number(StepOutcome::kCancelled)},
                                  {"PROMPT", Number(StepOutcome::kPrompt)}}) +
         "// The clock boxes, as tallimere_clock_samples takes them.\n" +
         FrozenObject("ClockBox",
                      {{"DATE", wasm::kDateBoxNumber}, {"TIME", wasm::kTimeBoxNumber}}) +
         "// The texts of a step's reply (tallimere_text), the last a file's name "
         "(tallimere_file), and of the clock's.\n" +
         FrozenObject("StepText", {{"BOX", wasm::kBoxText},
                                   {"PROMPT", wasm::kPromptText},
                                   {"TITLE", wasm::kTitleText},
                                   {"NAME", wasm::kFileNameText}}) +
         FrozenObject("ClockText", {{"DATE", wasm::kDateText}, {"TIME", wasm::kTimeText}}) +
         "// The renderings of a run's value besides its text (tallimere_render).\n" +
         ValueRenderings() + Renderings() +
         Constant("Each packed answer starts with its length in this many bytes, little-endian.",
                  "ANSWER_LENGTH_BYTES", std::to_string(wasm::kAnswerLengthBytes)) +
         Constant("The output box's colour for a message; every other colour is the window text.",
                  "ERROR_COLOUR", std::to_string(tallimere::ErrorColour)) +
         Constant("The output box's size in points, but for the Year Calendar's result.",
                  "NORMAL_POINTS", JsNumber(tallimere::kNormalPointSize)) +
         Constant("The Year Calendar's size in points.", "YEAR_CALENDAR_POINTS",
                  JsNumber(tallimere::kYearCalendarPointSize)) +
         Constant("The Year Calendar's lines before its first band of three months.",
                  "YEAR_CALENDAR_HEAD_LINES", std::to_string(tallimere::kYearCalendarHeadLines)) +
         Constant("The lines of each band of the Year Calendar, the empty line after it included.",
                  "YEAR_CALENDAR_BAND_LINES", std::to_string(tallimere::kBandLines)) +
         Constant("How often the clock boxes are rewritten, in milliseconds.", "CLOCK_INTERVAL_MS",
                  std::to_string(form::kClockIntervalMs)) +
         FeatureCommands();
}

bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return static_cast<bool>(in);
}

bool WriteFile(const char* path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 6) {
    std::cerr << "usage: tallimere_page_parts LOOK.css OUTPUT.css PAGE.html.in OUTPUT.html "
                 "OUTPUT-constants.js\n";
    return 2;
  }
  std::string look;
  std::string page;
  if (!ReadFile(argv[1], look) || !ReadFile(argv[3], page)) {
    std::cerr << "tallimere_page_parts: cannot read " << argv[1] << " or " << argv[3] << "\n";
    return 1;
  }
  const std::size_t buttons = page.find(kButtonsLine);
  if (buttons == std::string::npos) {
    std::cerr << "tallimere_page_parts: " << argv[3] << " has no line " << kButtonsLine;
    return 1;
  }
  page.replace(buttons, kButtonsLine.size(), ButtonsHtml());
  if (!WriteFile(argv[2], look + DesignRules() + LayoutRules()) || !WriteFile(argv[4], page) ||
      !WriteFile(argv[5], ConstantsModule())) {
    std::cerr << "tallimere_page_parts: cannot write " << argv[2] << ", " << argv[4] << " or "
              << argv[5] << "\n";
    return 1;
  }
  return 0;
}
