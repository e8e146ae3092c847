// The style sheet: its text syntax, the default sheet and the rule table.
#include "tooltip/HtmlStyleSheet.h"

#include "tooltip/HtmlScan.h"
#include "tooltip/HtmlText.h"

using HtmlScan::SkipToAnyOf;
using HtmlScan::SkipToNameChar;

// Sends the built-in rules through Parse, so they follow the same syntax as a sheet from outside
// and replace whatever rules were there.
void HtmlStyleSheet::LoadDefault() {
  static const char* const defaults[] = {
      "body {font-size: 10pt; color:black; font-family:Verdana}",
      "p {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}",
      "h1 {font-size: 14pt; color:black; font-family:Verdana; font-weight:bold}",
      "h2 {font-size: 13pt; color:#ff9900; font-family:Verdana; font-weight:bold}",
      "h3 {font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold}",
      "h4 {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}",
      "h5 {font-size: 9pt; color:#ff9900; font-family:Verdana; font-weight:bold}",
      "h6 {font-size: 65%; color:#626262; font-family:Verdana; font-weight:normal}",
      "pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}",
      "code {color:#990000; font-family:Arial}",
      "a:link {text-decoration:none; color:blue}",
      "a:hover {text-decoration:underline; color:blue}",
      "sub {font-size:65%; vertical-align:bottom}",
      "sup {font-size:65%; vertical-align:top}",
      "big {font-size:125%}",
      "small {font-size:75%}",
      ".cpp-comment {color:green; font-style:italic}",
  };
  std::string text;
  for (const char* rule : defaults) {
    text += rule;
    text += "\r\n";
  }
  // The pointer is never null here, so Parse does not call back into LoadDefault.
  Parse(text.c_str());
}

// Replaces the whole table instead of adding to it. Null brings the defaults back, while a sheet
// without rules leaves the table empty.
void HtmlStyleSheet::Parse(const char* sheet) {
  rules.clear();
  if (!sheet) {
    LoadDefault();
    return;
  }
  const std::string text = sheet;
  int pos = 0;
  while (SkipToNameChar(text, pos, false)) {
    const int start = pos;
    // The selector ends at the first space or brace: "a:link {color:blue}" is filed under
    // "a:link".
    if (!SkipToAnyOf(text, pos, " {")) return;
    const std::string selector = text.substr(start, pos - start);
    size_t open = text.find('{', static_cast<size_t>(pos));
    if (open == std::string::npos) return;
    size_t close = text.find('}', open + 1);
    if (close == std::string::npos) return;  // an unterminated rule is dropped
    // An empty body such as "p {}" adds no rule and leaves an earlier one for p in place.
    if (close > open + 1) AddRule(selector, text.substr(open + 1, close - open - 1));
    // Resting on the brace is enough, as the next SkipToNameChar passes over it.
    pos = static_cast<int>(close);
  }
}

void HtmlStyleSheet::AddRule(const std::string& selector, const std::string& declarations) {
  std::string key = selector;
  HtmlText::Lowercase(key);
  // A later rule for the same selector replaces the earlier one; their declarations are not
  // merged.
  rules[key] = declarations;
}

// Lowercases as AddRule does, so "H1" finds "h1". An unknown selector gives an empty string.
std::string HtmlStyleSheet::FindRule(const std::string& selector) const {
  std::string key = selector;
  HtmlText::Lowercase(key);
  auto it = rules.find(key);
  return it == rules.end() ? std::string() : it->second;
}
