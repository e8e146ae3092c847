// Paths as lists of names, item id lists of them, and the file system's folders.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "shell/shell_internal.h"

namespace plat::shell {
namespace {

// Converts between paths, Names and item id lists, and reads folders from the file system. Names
// is the form in the middle: parse_path and id_list_names produce it, join_path, native_path and
// make_id_list consume it, and is_folder and list_folders go through native_path to reach the
// disk. The names those two parsers accept are neither empty nor "." or "..", and hold no
// separator or zero, so joining them gives a path that parses back to the same list.
bool separator(char16_t c) { return c == u'/' || c == u'\\'; }

// A name of the file system, not a step or a path of its own.
bool plain_name(const std::u16string& n) {
  if (n.empty() || n == u"." || n == u"..") return false;
  for (char16_t c : n)
    if (c == 0 || separator(c)) return false;
  return true;
}

std::string utf8(const std::u16string& s) {
  if (s.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// The UTF-16 form of a file name, false when it is no valid UTF-8 (such a name could not
// be found again from what the browser shows).
bool utf16(const char* s, std::u16string* out) {
  const int len = static_cast<int>(strlen(s));
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s, len, nullptr, 0);
  if (n <= 0) return false;
  out->assign(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, s, len, out->data(), n);
  return true;
}

// Folds the ASCII letters alone; other letters keep their case in the sort order.
char16_t fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool less_ignoring_case(const std::u16string& a, const std::u16string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i)
    if (fold(a[i]) != fold(b[i])) return fold(a[i]) < fold(b[i]);
  // A prefix sorts first. Names that differ in case alone fall back to their code units, so "Lib"
  // comes before "lib" and the order does not depend on how the directory was read.
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

}  // namespace

// Works on the text alone, without looking at the disk: "/usr//lib/./../bin" collects usr and lib,
// drops lib at ".." and ends as {usr, bin}. After false, out may hold the names read so far.
bool parse_path(const std::u16string& path, Names* out) {
  out->clear();
  if (path.empty() || !separator(path[0])) return false;
  size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && separator(path[i])) ++i;
    size_t j = i;
    while (j < path.size() && !separator(path[j])) ++j;
    std::u16string name = path.substr(i, j - i);
    i = j;
    // Doubled and trailing separators give empty names.
    if (name.empty() || name == u".") continue;
    if (name == u"..") {
      if (out->empty()) return false;
      out->pop_back();
      continue;
    }
    if (name.find(u'\0') != std::u16string::npos) return false;
    out->push_back(std::move(name));
  }
  return true;
}

std::u16string join_path(const Names& names) {
  if (names.empty()) return u"/";
  std::u16string p;
  for (const auto& n : names) p += u"/" + n;
  return p;
}

std::string native_path(const Names& names) {
  if (names.empty()) return "/";
  std::string p;
  for (const auto& n : names) {
    std::string u = utf8(n);
    // One bad name spoils the whole path; leaving it out would name a different folder.
    if (u.empty()) return {};
    p += "/" + u;
  }
  return p;
}

std::u16string display_name(const Names& names) { return names.empty() ? u"/" : names.back(); }

PIDLIST_ABSOLUTE make_id_list(const Names& names) {
  size_t bytes = sizeof(USHORT);
  for (const auto& n : names) {
    // Size field plus text: "usr" takes 2 + 6 = 8 bytes, and the list for /usr/lib takes 8 + 8 + 2
    // = 18. The size has to fit a USHORT, so a name can have at most 32766 units (65534 bytes).
    const size_t item = sizeof(USHORT) + n.size() * sizeof(char16_t);
    if (item > 0xFFFF) return nullptr;
    bytes += item;
  }
  auto* p = static_cast<BYTE*>(CoTaskMemAlloc(bytes));
  if (!p) return nullptr;
  BYTE* at = p;
  for (const auto& n : names) {
    const USHORT cb = static_cast<USHORT>(sizeof(USHORT) + n.size() * sizeof(char16_t));
    std::memcpy(at, &cb, sizeof cb);
    std::memcpy(at + sizeof cb, n.data(), n.size() * sizeof(char16_t));
    at += cb;
  }
  const USHORT end = 0;
  std::memcpy(at, &end, sizeof end);
  return reinterpret_cast<PIDLIST_ABSOLUTE>(p);
}

bool id_list_names(PCIDLIST_ABSOLUTE list, Names* out) {
  out->clear();
  if (!list) return false;
  const BYTE* at = reinterpret_cast<const BYTE*>(list);
  // The list carries no total length, so the walk relies on the closing zero size.
  for (;;) {
    USHORT cb;
    std::memcpy(&cb, at, sizeof cb);
    if (cb == 0) return true;
    // Every item of ours holds a name of whole UTF-16 units.
    if (cb < sizeof(USHORT) + sizeof(char16_t) || (cb - sizeof(USHORT)) % sizeof(char16_t)) return false;
    std::u16string name((cb - sizeof(USHORT)) / sizeof(char16_t), u'\0');
    std::memcpy(name.data(), at + sizeof(USHORT), cb - sizeof(USHORT));
    if (!plain_name(name)) return false;
    out->push_back(std::move(name));
    at += cb;
  }
}

bool is_folder(const Names& names) {
  const std::string p = native_path(names);
  struct stat st;
  return !p.empty() && stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void list_folders(const Names& dir, Names* names, std::vector<bool>* has_subfolders) {
  names->clear();
  has_subfolders->clear();
  const std::string base = native_path(dir);
  DIR* d = base.empty() ? nullptr : opendir(base.c_str());
  if (!d) return;
  struct Entry {
    std::u16string name;
    bool sub;
  };
  std::vector<Entry> found;
  while (dirent* e = readdir(d)) {
    // Drops "." and ".." along with the hidden names.
    if (e->d_name[0] == '.') continue;
    std::u16string name;
    // A file name may contain a backslash, which parse_path would split, so such folders are left
    // out.
    if (!utf16(e->d_name, &name) || !plain_name(name)) continue;
    struct stat st;
    // Avoids a doubled slash below the root: "/usr", not "//usr".
    const std::string full = (base == "/" ? "" : base) + "/" + e->d_name;
    if (stat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    // A directory's link count is 2 plus its subdirectories where the file system keeps it so;
    // below 2 it tells nothing, and the folder may hold some.
    found.push_back({std::move(name), st.st_nlink != 2});
  }
  closedir(d);
  std::sort(found.begin(), found.end(),
            [](const Entry& a, const Entry& b) { return less_ignoring_case(a.name, b.name); });
  for (auto& e : found) {
    names->push_back(std::move(e.name));
    has_subfolders->push_back(e.sub);
  }
}

}  // namespace plat::shell
