// The files the compiler and its preprocessor read. Both would block for ever on a FIFO and read a
// device such as /dev/zero until memory runs out, so only regular files of bounded size are read,
// and every file the preprocessor could open is checked before it runs.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <set>

#include "rc.h"

namespace rc {
namespace {

enum class Kind { Missing, Directory, Regular, Other };

Kind kind_of(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Kind::Missing;
  if (S_ISDIR(st.st_mode)) return Kind::Directory;
  return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

std::string dir_of(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// A directive or expression of the preprocessor that opens a file, and the file it names.
struct Opened {
  std::string what;  // "#include", "__has_include", ...
  bool quoted = true;  // "name" rather than <name>
  std::string name;
  int line = 0;
};

// The text as the preprocessor's phases 2 and 3 see it: continued lines joined and comments
// blanked, each logical line with the physical line it starts on.
struct LogicalLine {
  int line;
  std::string text;
};

std::vector<LogicalLine> logical_lines(const std::string& s) {
  std::vector<LogicalLine> out;
  LogicalLine cur{1, {}};
  int line = 1;
  char quote = 0;  // inside a string or character literal
  bool block = false;  // inside /* */
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '\\' && i + 1 < s.size() &&
        (s[i + 1] == '\n' || (s[i + 1] == '\r' && i + 2 < s.size() && s[i + 2] == '\n'))) {
      i += s[i + 1] == '\r' ? 2 : 1;
      ++line;
      continue;
    }
    if (c == '\n') {
      ++line;
      if (block) continue;
      quote = 0;
      out.push_back(std::move(cur));
      cur = LogicalLine{line, {}};
      continue;
    }
    if (block) {
      if (c == '*' && i + 1 < s.size() && s[i + 1] == '/') {
        block = false;
        ++i;
      }
      continue;
    }
    if (quote) {
      cur.text += c;
      if (c == '\\' && i + 1 < s.size() && s[i + 1] != '\n') {
        cur.text += s[++i];
      } else if (c == quote) {
        quote = 0;
      }
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      block = true;
      cur.text += ' ';
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i + 1 < s.size() && s[i + 1] != '\n') ++i;
      continue;
    }
    // A quote is only a literal outside a header name; <...> names hold no quotes that matter.
    if (c == '"' || c == '\'') quote = c;
    cur.text += c;
  }
  out.push_back(std::move(cur));
  return out;
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool is_ident(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

size_t skip_space(const std::string& s, size_t i) {
  while (i < s.size() && is_space(s[i])) ++i;
  return i;
}

// Reads "name" or <name> at i; false for anything else (a macro the preprocessor would expand).
bool header_name(const std::string& s, size_t i, Opened& o) {
  i = skip_space(s, i);
  if (i >= s.size() || (s[i] != '"' && s[i] != '<')) return false;
  char close = s[i] == '"' ? '"' : '>';
  size_t end = s.find(close, i + 1);
  if (end == std::string::npos) return false;
  o.quoted = close == '"';
  o.name = s.substr(i + 1, end - i - 1);
  return !o.name.empty();
}

// The string of a _Pragma("...") operator, unescaped as the preprocessor does.
std::string destringize(const std::string& s, size_t& i) {
  std::string out;
  for (++i; i < s.size() && s[i] != '"'; ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) ++i;
    out += s[i];
  }
  return out;
}

// Every file the line's directive or its __has_include expressions open; a form whose file only a
// macro expansion would tell is refused, as it cannot be checked.
void files_opened(const LogicalLine& l, const std::string& file, std::vector<Opened>& out) {
  const std::string& s = l.text;
  auto refuse = [&](const std::string& what) {
    throw Error({file, l.line}, what + " must name its file in quotes or <>, so that it can be checked");
  };
  auto pragma = [&](const std::string& p, size_t i) {
    i = skip_space(p, i);
    if (p.compare(i, 3, "GCC") != 0 || i + 3 >= p.size() || !is_space(p[i + 3])) return;
    i = skip_space(p, i + 3);
    if (p.compare(i, 10, "dependency") != 0 || (i + 10 < p.size() && is_ident(p[i + 10]))) return;
    Opened o{"#pragma GCC dependency", true, {}, l.line};
    if (!header_name(p, i + 10, o)) refuse(o.what);
    out.push_back(o);
  };
  size_t i = skip_space(s, 0);
  size_t hash = s.compare(i, 1, "#") == 0 ? 1 : s.compare(i, 2, "%:") == 0 ? 2 : 0;
  if (hash) {
    size_t start = skip_space(s, i + hash), end = start;
    while (end < s.size() && is_ident(s[end])) ++end;
    std::string directive = s.substr(start, end - start);
    if (directive == "include" || directive == "include_next" || directive == "import") {
      Opened o{"#" + directive, true, {}, l.line};
      if (!header_name(s, end, o)) refuse(o.what);
      out.push_back(o);
      return;
    }
    if (directive == "pragma") pragma(s, end);
  }
  for (size_t at = 0; (at = s.find("_Pragma", at)) != std::string::npos; at += 7) {
    if ((at > 0 && is_ident(s[at - 1])) || (at + 7 < s.size() && is_ident(s[at + 7]))) continue;
    size_t k = skip_space(s, at + 7);
    if (k >= s.size() || s[k] != '(') continue;
    k = skip_space(s, k + 1);
    if (k < s.size() && s[k] == '"') pragma(destringize(s, k), 0);
  }
  for (const char* op : {"__has_include_next", "__has_include"}) {
    size_t n = std::strlen(op);
    for (size_t at = 0; (at = s.find(op, at)) != std::string::npos; at += n) {
      if ((at > 0 && is_ident(s[at - 1])) || (at + n < s.size() && is_ident(s[at + n]))) continue;
      size_t k = skip_space(s, at + n);
      if (k >= s.size() || s[k] != '(') continue;
      Opened o{op, true, {}, l.line};
      if (!header_name(s, k + 1, o)) refuse(o.what);
      out.push_back(o);
    }
  }
}

class IncludeChecker {
 public:
  explicit IncludeChecker(const SearchPath& path) : path_(path) {}

  void scan(const std::string& text, const std::string& file, const std::string& current_dir, int depth) {
    // The preprocessor refuses deeper nesting too; a header seen before is not read again.
    if (depth > 200) throw Error({file, 1}, "#include nested too deeply");
    for (const LogicalLine& l : logical_lines(text)) {
      std::vector<Opened> opened;
      files_opened(l, file, opened);
      for (const Opened& o : opened) open(o, file, current_dir, depth);
    }
  }

  // A header found for a directive or named by -imacros, read once.
  void scan_file(const std::string& path, const Location& where, int depth) {
    std::string real = canonical(path);
    if (!seen_.insert(real).second) return;
    std::string text;
    std::string why = read_input(path, text);
    if (!why.empty()) throw Error(where, "cannot read '" + path + "': " + why);
    scan(text, path, dir_of(path), depth);
  }

 private:
  void open(const Opened& o, const std::string& file, const std::string& current_dir, int depth) {
    std::vector<std::string> dirs;
    if (o.quoted) {
      dirs.push_back(current_dir);
      dirs.insert(dirs.end(), path_.quote_dirs.begin(), path_.quote_dirs.end());
    }
    dirs.insert(dirs.end(), path_.include_dirs.begin(), path_.include_dirs.end());
    Location where{file, o.line};
    std::string found = find_header(o.name, dirs, where, o.what);
    // Not found here: the preprocessor goes on to the compiler's own headers, or reports it.
    if (!found.empty()) scan_file(found, where, depth + 1);
  }

  static std::string canonical(const std::string& path) {
    char* real = realpath(path.c_str(), nullptr);
    std::string out = real ? real : path;
    std::free(real);
    return out;
  }

  const SearchPath& path_;
  std::set<std::string> seen_;
};

}  // namespace

std::string read_input(const std::string& path, std::string& out, size_t limit) {
  // stat before open: opening a device or FIFO can block or act on the device.
  switch (kind_of(path)) {
    case Kind::Missing: return std::strerror(errno);
    case Kind::Directory: return "it is a directory";
    case Kind::Other: return "it is not a regular file";
    case Kind::Regular: break;
  }
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st;
  std::string why;
  if (fstat(fd, &st) != 0) {
    why = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = "it is not a regular file";  // replaced since the stat
  } else if (static_cast<uint64_t>(st.st_size) > limit) {
    why = "it is larger than " + std::to_string(limit) + " bytes";
  }
  out.clear();
  // Files of /proc and the like say they are empty, so the bound holds for what is read too.
  char buf[65536];
  while (why.empty()) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why = std::strerror(errno);
    if (n <= 0) break;
    if (out.size() + static_cast<size_t>(n) > limit)
      why = "it is larger than " + std::to_string(limit) + " bytes";
    else
      out.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  if (!why.empty()) out.clear();
  return why;
}

// Where the preprocessor looks, in its order: it skips directories and opens the first other thing
// it finds, so a FIFO or device earlier in the order than the real header is an error.
std::string find_header(const std::string& name, const std::vector<std::string>& dirs, const Location& where,
                        const std::string& what) {
  std::vector<std::string> candidates;
  if (name[0] == '/')
    candidates.push_back(name);
  else
    for (const std::string& dir : dirs) candidates.push_back(dir + "/" + name);
  for (const std::string& full : candidates) {
    switch (kind_of(full)) {
      case Kind::Missing:
      case Kind::Directory: continue;
      case Kind::Other: throw Error(where, "'" + name + "' named by " + what + " is not a regular file");
      case Kind::Regular: return full;
    }
  }
  return {};
}

void check_preprocessor_files(const std::string& text, const std::string& file, const std::string& current_dir,
                              const std::vector<Header>& macro_headers, const SearchPath& path) {
  IncludeChecker checker(path);
  for (const Header& h : macro_headers) checker.scan_file(h.path, h.where, 1);
  checker.scan(text, file, current_dir, 0);
}

}  // namespace rc
