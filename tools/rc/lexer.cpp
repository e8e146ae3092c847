/*
 * Turns preprocessed script text into a flat token list in one pass from left to right. Lines
 * whose first non-blank character is # yield no token; they update the current location and code
 * page instead. Each token takes a copy of both as it starts, so later stages can report the
 * script's own line and decode a string under the code page in force where it stood. Faults leave
 * as an Error carrying the current location.
 */
#include "rc.h"

#include <cctype>
#include <climits>

namespace rc {
namespace {

bool is_ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool is_ident(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A preprocessor line: a line marker (# N "file" ...), #line, or a #pragma.
void directive(const std::string& line, Location& where, int& code_page) {
  // The caller passes the line from its # onwards, so the search starts just behind that
  // character.
  size_t i = line.find_first_not_of(" \t", line.find('#') + 1);
  if (i == std::string::npos) return;
  if (line.compare(i, 6, "pragma") == 0) {
    size_t p = line.find("code_page", i);
    if (p == std::string::npos) return;
    size_t open = line.find('(', p);
    size_t close = line.find(')', p);
    if (open == std::string::npos || close == std::string::npos || close < open) return;
    std::string arg = line.substr(open + 1, close - open - 1);
    // Text that is no number gives 0, which the next check refuses.
    int cp = std::atoi(arg.c_str());
    if (cp != 1252 && cp != 65001) throw Error(where, "unsupported code page '" + arg + "' (1252 or 65001)");
    code_page = cp;
    return;
  }
  if (line.compare(i, 4, "line") == 0) i = line.find_first_not_of(" \t", i + 4);
  if (i == std::string::npos || !std::isdigit(static_cast<unsigned char>(line[i]))) return;
  // The preprocessor passes on any number (it only warns past 2^31 - 1); line numbers stay ints.
  long long number = 0;
  for (; i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])); ++i) {
    number = number * 10 + (line[i] - '0');
    // Testing after each digit also keeps the sum far from overflowing its own type.
    if (number > INT_MAX) throw Error(where, "line number out of range");
  }
  // A marker without a quoted name changes the line and keeps the file.
  size_t q = line.find('"', i);
  if (q != std::string::npos) {
    std::string file;
    for (size_t k = q + 1; k < line.size() && line[k] != '"'; ++k) {
      // Undoes the escapes within the name: a\\b becomes a\b.
      if (line[k] == '\\' && k + 1 < line.size()) ++k;
      file += line[k];
    }
    where.file = file;
  }
  where.line = static_cast<int>(number) - 1;  // the marker names the line that follows it
}

// Expects s[i] to be a digit and leaves i behind the digits and any L or U suffixes. A leading
// zero has no special meaning: 010 is ten.
uint32_t number(const std::string& s, size_t& i, const Location& where) {
  size_t start = i;
  uint64_t v = 0;
  bool hex = s[i] == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X');
  if (hex) {
    i += 2;
    if (i >= s.size() || !std::isxdigit(static_cast<unsigned char>(s[i])))
      throw Error(where, "bad number '" + s.substr(start, i - start) + "'");
    while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++])));
      v = v * 16 + static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10);
      // Checked per digit, so v cannot wrap before it is refused.
      if (v > 0xFFFFFFFFu) throw Error(where, "number too large");
    }
  } else {
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
      v = v * 10 + static_cast<uint64_t>(s[i++] - '0');
      if (v > 0xFFFFFFFFu) throw Error(where, "number too large");
    }
  }
  while (i < s.size() && (s[i] == 'L' || s[i] == 'l' || s[i] == 'U' || s[i] == 'u')) ++i;
  // 12ab is reported as '12a', up to the first character that does not fit.
  if (i < s.size() && is_ident(s[i])) throw Error(where, "bad number '" + s.substr(start, i + 1 - start) + "'");
  return static_cast<uint32_t>(v);
}

}  // namespace

std::vector<Token> tokenize(const std::string& s, const std::string& file) {
  std::vector<Token> out;
  Location where{file, 1};
  int code_page = 1252;
  size_t i = 0;
  // Blanks leave this set, so an indented # still starts a directive.
  bool line_start = true;
  while (i < s.size()) {
    char c = s[i];
    if (c == '\n') {
      if (where.line == INT_MAX) throw Error(where, "line number out of range");
      ++where.line;
      ++i;
      line_start = true;
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
      continue;
    }
    if (c == '#' && line_start) {
      size_t end = s.find('\n', i);
      if (end == std::string::npos) end = s.size();
      directive(s.substr(i, end - i), where, code_page);
      i = end;
      continue;
    }
    line_start = false;
    Token t;
    t.where = where;
    t.code_page = code_page;
    // L"..." as scripts write wide strings, u"..." as this platform's headers do.
    if ((c == 'L' || c == 'l' || c == 'u') && i + 1 < s.size() && s[i + 1] == '"') {
      t.wide = true;
      // Moves to the quote, so that i + 1 below is the first character of the contents either way.
      c = s[++i];
    }
    if (c == '"') {
      // A doubled quote stands for one quote; a backslash escapes the next character.
      size_t k = i + 1;
      for (;; ++k) {
        if (k >= s.size() || s[k] == '\n') throw Error(where, "string not closed on its line");
        if (s[k] == '\\' && k + 1 < s.size() && s[k + 1] != '\n') {
          ++k;
        } else if (s[k] == '"') {
          if (k + 1 < s.size() && s[k + 1] == '"') {
            ++k;
          } else {
            break;
          }
        }
      }
      t.kind = Tok::String;
      // The contents stay raw: "a""b" gives a""b, with doubled quotes and backslashes still in
      // place.
      t.text = s.substr(i + 1, k - i - 1);
      i = k + 1;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      t.kind = Tok::Number;
      size_t start = i;
      t.value = number(s, i, where);
      t.text = s.substr(start, i - start);
    } else if (is_ident_start(c)) {
      size_t start = i;
      while (i < s.size() && is_ident(s[i])) ++i;
      t.kind = Tok::Ident;
      t.text = s.substr(start, i - start);
    } else if (std::string(",|&~+-*/(){}").find(c) != std::string::npos) {
      t.kind = Tok::Punct;
      t.text = std::string(1, c);
      ++i;
    } else {
      throw Error(where, std::string("unexpected character '") + c + "'");
    }
    out.push_back(std::move(t));
  }
  // The list ends with an End token at the last location, even for empty text.
  Token end;
  end.where = where;
  out.push_back(end);
  return out;
}

}  // namespace rc
