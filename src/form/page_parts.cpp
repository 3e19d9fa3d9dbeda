// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the parts of the page that come from the design table (form/form_layout.h) and
// the catalog of features, so the page and the window are made from the same tables:
//  - the style sheet: the look (web/tallimere.css, copied as it is) followed by the place and
//    size of every control in CSS pixels, 15 twips to the pixel, rounded as the window rounds;
//  - the page: web/index.html.in with its line "@TALLIMERE_BUTTONS@" replaced by the eight
//    buttons, Command3D1 to Command3D8 with the features' captions, in their keyboard order.
// The web build runs it with Node.
#include <cstddef>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "features/catalog.h"
#include "form/form_layout.h"

namespace {

namespace form = tallimere::form;

constexpr std::string_view kButtonsLine = "@TALLIMERE_BUTTONS@\n";

std::string Px(int twips) {
  return std::to_string(form::Pixels(twips)) + "px";
}

std::string PlaceRule(std::string_view name, const form::Place& place) {
  return "#" + std::string(name) + "{left:" + Px(place.left) + ";top:" + Px(place.top) +
         ";width:" + Px(place.width) + ";height:" + Px(place.height) + "}\n";
}

std::string LayoutRules() {
  std::string css =
      "/* The design's places and sizes, 15 twips to the CSS pixel (written by the build from "
      "src/form/form_layout.h). */\n";
  css += "#Form1{width:" + Px(form::kClientWidth) + ";height:" + Px(form::kClientHeight) + "}\n";
  for (const form::Control& control : form::kControls) {
    css += PlaceRule(control.name, control.place);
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
            (feature == 0 ? " autofocus" : "") + "><span>" +
            EscapedHtml(tallimere::kFeatures[feature].caption) + "</span></button>\n";
  }
  return html;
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
  if (argc != 5) {
    std::cerr << "usage: tallimere_page_parts LOOK.css OUTPUT.css PAGE.html.in OUTPUT.html\n";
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
  if (!WriteFile(argv[2], look + LayoutRules()) || !WriteFile(argv[4], page)) {
    std::cerr << "tallimere_page_parts: cannot write " << argv[2] << " or " << argv[4] << "\n";
    return 1;
  }
  return 0;
}
