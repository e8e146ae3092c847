// Character-level scanning of the renderer's dialect. Positions are byte indices that the
// operations read and advance in place; every scan stops at the end of the string. The scans
// hold no state: the style sheet and the renderer share them.
#pragma once
#include <string>

namespace HtmlScan {

// Moves to the next letter, digit or "." (with allowOperators also + - * /); false at the end.
bool SkipToNameChar(const std::string& text, int& pos, bool allowOperators);
// Moves to the next character of the set and returns it; 0 at the end.
char SkipToAnyOf(const std::string& text, int& pos, const char* set);
// Moves past every character of the set and returns the one it stops on; 0 at the end.
char SkipAllOf(const std::string& text, int& pos, const char* set);
// Skips spaces; consumes c when it comes next.
bool ExpectChar(const std::string& text, int& pos, char c);
int CountChar(const std::string& text, char c);
// The plain text up to the next tag (returned) and the tag's body between its brackets.
std::string NextToken(const std::string& text, int& pos, std::string& tagBody);
std::string ReadTagBody(const std::string& text, int& pos);
// Cuts the tag body to its name and returns the attribute text.
std::string SplitTagName(std::string& tag);
// The value of the next attribute; name receives its name (empty when there is none).
std::string NextAttribute(const std::string& attributes, int& pos, std::string& name);
// Calls visit(name, value) for every attribute of the text, in the order written.
template <class Visit>
void ForEachAttribute(const std::string& attributes, Visit visit) {
  int at = 0;
  std::string name;
  while (at < static_cast<int>(attributes.size())) {
    const int before = at;
    const std::string value = NextAttribute(attributes, at, name);
    if (name.empty()) break;
    visit(name, value);
    if (at <= before) break;
  }
}
// After an expected character (and spaces), the text up to a delimiter or a quoted text.
std::string ValueAfter(const std::string& text, int& pos, char expected, const char* delimiters);
// Moves to the "<" of the next tag of the name; false (at the end) when there is none.
bool FindTag(const std::string& text, int& pos, const char* name);
// From a table's opening tag to the "<" of its matching closing tag (or the end).
int SkipNestedTable(const std::string& text, int& pos);
// From a cell's opening tag to the "<" of its closing tag, past nested tables.
void SkipCell(const std::string& text, int& pos);
// From a row's opening tag to the "<" of its closing tag, past nested tables.
void SkipRow(const std::string& text, int& pos);

}  // namespace HtmlScan
