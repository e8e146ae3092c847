// Character-level scanning of the renderer's dialect. Positions are byte indices that the
// operations read and advance in place; every scan stops at the end of the string.
#include <cstring>

#include "tooltip/HtmlScan.h"

#include "tooltip/HtmlDrawer.h"
#include "tooltip/HtmlText.h"

namespace {

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// A position that is safe to index with: inside [0, length].
int Clamp(const std::string& text, int pos) {
  if (pos < 0) return 0;
  return pos > Length(text) ? Length(text) : pos;
}

// strchr also finds the terminator of the set, so without the first test a zero byte in the text
// would belong to every set.
bool InSet(char c, const char* set) { return c != 0 && std::strchr(set, c) != nullptr; }

// Finds "<" + name at or after pos, skipping matches whose "<" follows another "<" (the
// escaped literal "<").
int FindTagFrom(const std::string& text, int pos, const char* name) {
  // The match is a prefix and respects case: "<tr" is found in "<tr>" and in "<tr class=x>", but
  // not in "</tr>".
  std::string needle = "<";
  needle += name;
  size_t p = text.find(needle, static_cast<size_t>(pos));
  while (p != std::string::npos && p > 0 && text[p - 1] == '<') p = text.find(needle, p + 1);
  // A missing tag comes back as the text length, so callers can compare two results directly and
  // the smaller one is the nearer tag.
  return p == std::string::npos ? Length(text) : static_cast<int>(p);
}

}  // namespace

namespace HtmlText {

// Reads like strtoul with base 0: the prefix picks the base, so "0x1F" gives 31, "010" gives 8 and
// "12px" gives 12. Null or text without digits gives 0.
DWORD Strtoul32(const char* s) {
  if (!s) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  unsigned base = 10;
  auto digit = [](unsigned char c) -> unsigned {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // 99 is above every base used here, so any other character, the terminator included, ends the
    // digit loop.
    return 99;
  };
  if (p[0] == '0') {
    // "0x" counts as a prefix only when a hex digit follows; "0xg" is read as octal and stops at
    // the x with 0.
    if ((p[1] == 'x' || p[1] == 'X') && digit(p[2]) < 16) {
      base = 16;
      p += 2;
    } else {
      base = 8;
    }
  }
  uint64_t value = 0;
  bool overflow = false;
  for (; digit(*p) < base; ++p) {
    value = value * base + digit(*p);
    if (value > 0xFFFFFFFFull) {
      overflow = true;
      // Holding the value at the limit keeps the next multiplication within 64 bits however many
      // digits follow.
      value = 0xFFFFFFFFull;
    }
  }
  // unsigned long is 32 bits on the system's platform: out of range reads as ULONG_MAX.
  if (overflow) return 0xFFFFFFFFu;
  uint32_t result = static_cast<uint32_t>(value);
  // Unsigned negation wraps, so "-1" gives 0xFFFFFFFF, as strtoul does.
  return negative ? static_cast<DWORD>(0u - result) : result;
}

// Decimal only and saturating: "0x10" gives 0, and digits after the limit change nothing.
int Atoi32(const char* s) {
  if (!s) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    // The cap is the magnitude of INT32_MIN and one more than INT32_MAX, so it serves both signs:
    // "-3000000000" ends at -2147483648 and "3000000000" at 2147483647.
    if (value > 0x80000000ll) value = 0x80000000ll;
  }
  if (negative) return value >= 0x80000000ll ? INT32_MIN : static_cast<int>(-value);
  return value > 0x7FFFFFFFll ? INT32_MAX : static_cast<int>(value);
}

// Changes ASCII letters only, independent of the locale; bytes above 127 stay as they are.
void Lowercase(std::string& text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
}

}  // namespace HtmlText

namespace HtmlScan {

// A position already on a matching character does not move, so a loop around this must advance pos
// itself.
bool SkipToNameChar(const std::string& text, int& pos, bool allowOperators) {
  pos = Clamp(text, pos);
  for (; pos < Length(text); ++pos) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.') return true;
    if (allowOperators && (c == '+' || c == '-' || c == '*' || c == '/')) return true;
  }
  return false;
}

// Stops on the character found, not after it.
char SkipToAnyOf(const std::string& text, int& pos, const char* set) {
  pos = Clamp(text, pos);
  for (; pos < Length(text); ++pos)
    if (InSet(text[pos], set)) return text[pos];
  return 0;
}

char SkipAllOf(const std::string& text, int& pos, const char* set) {
  pos = Clamp(text, pos);
  for (; pos < Length(text); ++pos)
    if (!InSet(text[pos], set)) return text[pos];
  return 0;
}

// The spaces stay consumed even when c does not follow.
bool ExpectChar(const std::string& text, int& pos, char c) {
  pos = Clamp(text, pos);
  while (pos < Length(text) && text[pos] == ' ') ++pos;
  if (pos < Length(text) && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

int CountChar(const std::string& text, char c) {
  int count = 0;
  for (char t : text) count += t == c;
  return count;
}

// "a<b>c" gives "a" with the body "b", then "c" with an empty body. An empty body means that there
// is no tag to handle after the returned text.
std::string NextToken(const std::string& text, int& pos, std::string& tagBody) {
  tagBody.clear();
  pos = Clamp(text, pos);
  size_t open = text.find('<', static_cast<size_t>(pos));
  if (open == std::string::npos) {
    std::string rest = text.substr(pos);
    pos = Length(text);
    return rest;
  }
  std::string plain = text.substr(pos, open - pos);
  pos = static_cast<int>(open);
  if (pos + 1 < Length(text) && text[pos + 1] != '<') {
    tagBody = ReadTagBody(text, pos);
    return plain;
  }
  // "<<" is a literal "<"; so is a "<" that ends the text.
  plain += '<';
  // Steps over both brackets, so "a<<b" gives "a<" and then "b". After a single "<" at the end the
  // clamp keeps pos at the length.
  pos = Clamp(text, pos + 2);
  return plain;
}

// Expects pos on the "<". The first ">" ends the tag, even inside quotes.
std::string ReadTagBody(const std::string& text, int& pos) {
  pos = Clamp(text, pos);
  size_t close = text.find('>', static_cast<size_t>(pos) + 1);
  int start = Clamp(text, pos + 1);
  pos = start;
  // With "<>" or no closing bracket, pos stays just after the "<" and what follows is read as
  // plain text. The step of one character keeps the caller's loop moving.
  if (close == std::string::npos || static_cast<int>(close) <= start) return std::string();
  pos = static_cast<int>(close) + 1;
  return text.substr(start, close - start);
}

// "font color=red" leaves "font" in tag and returns "color=red". When the name is cut at "=", the
// sign stays in the returned text.
std::string SplitTagName(std::string& tag) {
  size_t cut = tag.find_first_of(" =");
  if (cut == std::string::npos) return std::string();
  std::string rest = tag.substr(cut);
  tag.erase(cut);
  size_t first = rest.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : rest.substr(first);
}

std::string NextAttribute(const std::string& attributes, int& pos, std::string& name) {
  name.clear();
  if (!SkipToNameChar(attributes, pos, false)) return std::string();
  int start = pos;
  SkipToAnyOf(attributes, pos, " =");
  name = attributes.substr(start, pos - start);
  // A name without "=" is still reported, with an empty value, and pos rests on the next
  // attribute.
  if (SkipAllOf(attributes, pos, " ") != '=') return std::string();
  char c = SkipAllOf(attributes, pos, " =");
  char closing = ' ';
  if (c == '"' || c == '\'') {
    closing = c;
    ++pos;
  }
  start = Clamp(attributes, pos);
  // A quoted value may hold spaces and ends at the same kind of quote that opened it; an unquoted
  // one ends at a space. Without its closing quote a value runs to the end of the text.
  char set[2] = {closing, 0};
  SkipToAnyOf(attributes, pos, set);
  std::string value = attributes.substr(start, pos - start);
  pos = Clamp(attributes, pos + 1);
  return value;
}

// After an unquoted value pos rests on the delimiter, after a quoted one just past the closing
// quote. With ";" as delimiter, ": a b;" gives "a b".
std::string ValueAfter(const std::string& text, int& pos, char expected, const char* delimiters) {
  if (!ExpectChar(text, pos, expected)) return std::string();
  std::string skip = delimiters;
  skip += ' ';
  char c = SkipAllOf(text, pos, skip.c_str());
  if (c == 0) return std::string();
  if (c != '"') {
    int start = pos;
    SkipToAnyOf(text, pos, delimiters);
    return text.substr(start, pos - start);
  }
  int start = pos + 1;
  size_t close = text.find('"', static_cast<size_t>(start));
  if (close == std::string::npos) {
    pos = Length(text);
    return std::string();
  }
  pos = static_cast<int>(close) + 1;
  return text.substr(start, close - start);
}

bool FindTag(const std::string& text, int& pos, const char* name) {
  pos = FindTagFrom(text, Clamp(text, pos), name);
  return pos < Length(text);
}

// Expects pos on the "<" of the opening tag. In "<table>A<table>B</table>C</table>" the inner pair
// raises and lowers the depth, and pos ends on the last "</table".
int SkipNestedTable(const std::string& text, int& pos) {
  const int end = Length(text);
  int open = Clamp(text, pos + 7);
  int close = open;
  int depth = 1;
  for (;;) {
    FindTag(text, open, "table");
    FindTag(text, close, "/table");
    if (close > open) {
      open = Clamp(text, open + 7);
      ++depth;
    } else if (close < open) {
      if (--depth == 0) {
        pos = close;  // the "<" of the matching "</table"
        return pos;
      }
      close = Clamp(text, close + 8);
    }
    if (open == close) break;
  }
  // Without its closing tag a table runs to the end of the text (never before its start).
  pos = end;
  return pos;
}

// Expects pos on the "<" of the cell's tag. A table that opens before the next "</td" is jumped as
// a whole, so the closing tags of its cells cannot end this one.
void SkipCell(const std::string& text, int& pos) {
  pos = Clamp(text, pos + 4);
  for (;;) {
    int close = pos, table = pos;
    FindTag(text, close, "/td");
    FindTag(text, table, "table");
    if (table < close) {
      SkipNestedTable(text, table);
      pos = Clamp(text, table + 6);
      continue;
    }
    pos = close;  // on the "<" of "</td", or at the end
    return;
  }
}

void SkipRow(const std::string& text, int& pos) {
  const int end = Length(text);
  pos = Clamp(text, pos + 4);
  int depth = 1;
  while (pos < end && depth != 0) {
    int open = pos, close = pos, table = pos;
    FindTag(text, open, "tr");
    FindTag(text, close, "/tr");
    FindTag(text, table, "table");
    // Tables are looked at first, so that their rows never count towards the depth of this row.
    if (table < open && table < close) {
      SkipNestedTable(text, table);
      pos = Clamp(text, table + 6);
    } else if (close > open) {
      // A row opened directly inside this one needs a closing tag of its own before this row can
      // end.
      ++depth;
      pos = Clamp(text, open + 4);
    } else if (close < open) {
      if (--depth == 0) {
        pos = close;  // the "<" of the row's "</tr"
        return;
      }
      pos = Clamp(text, close + 5);
    } else {
      break;  // neither another row nor a closing tag: the row runs to the end
    }
  }
  pos = end;
}

}  // namespace HtmlScan

// An opening and a closing tag share one id: "/b" is cut to "b" and told apart by isClosing. An
// unknown name gives 0, with its slash already removed.
int CHtmlDrawer::LookupTag(std::string& name, std::string& styleClass, bool& isClosing) const {
  styleClass.clear();
  isClosing = !name.empty() && name[0] == '/';
  if (isClosing) name.erase(0, 1);
  auto it = tagTable.find(name);
  if (it == tagTable.end()) return 0;
  styleClass = it->second.styleClass;
  return it->second.id;
}

// Entities go first, so a line break or tab brought in by a replacement is also turned into a tag
// below.
void CHtmlDrawer::PrepareText() {
  for (const auto& [entity, replacement] : entityTable) {
    // An empty entity would match at every position without advancing, and the search would never
    // end.
    if (entity.empty()) continue;
    std::string out;
    out.reserve(html.size());
    size_t from = 0;
    // The search resumes after the match in the old text, so a replacement is not searched again
    // for its own entity, though entities later in the table do see it.
    for (size_t at; (at = html.find(entity, from)) != std::string::npos; from = at + entity.size()) {
      out.append(html, from, at - from);
      out += replacement;
    }
    out.append(html, from, std::string::npos);
    html.swap(out);
  }
  std::string out;
  out.reserve(html.size() + 16);
  for (char c : html) {
    // Dropping the carriage return makes "\r\n" a single "<br>".
    if (c == '\r') continue;
    if (c == '\n')
      out += "<br>";
    else if (c == '\t')
      out += "<t>";
    else
      out += c;
  }
  html.swap(out);
}
