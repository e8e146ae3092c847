// The resource compiler: .rc scripts (after the C preprocessor) to resource data in a C++ source.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

struct Location {
  std::string file;
  int line = 0;
};

// A fault in the script, reported as "file:line: message" ("file: message" for a whole file).
struct Error : std::runtime_error {
  Location where;
  Error(Location w, const std::string& message) : std::runtime_error(message), where(std::move(w)) {}
};

// A resource type or name: a 16-bit number or an uppercase string.
struct Id {
  bool is_name = false;
  uint16_t number = 0;
  std::u16string name;
  bool operator==(const Id&) const = default;
};

struct Resource {
  Id type;
  Id name;
  uint16_t language = 0;
  std::vector<uint8_t> data;
  Location where;
};

enum class Tok { End, Ident, Number, String, Punct };

struct Token {
  Tok kind = Tok::End;
  std::string text;  // identifier, punctuation, or a string's raw contents between its quotes
  bool wide = false;  // L"..."
  uint32_t value = 0;
  int code_page = 1252;  // in effect where a string stands (#pragma code_page)
  Location where;
};

// Splits preprocessed text into tokens, following the preprocessor's line markers.
std::vector<Token> tokenize(const std::string& text, const std::string& file);

// Compiles the statements. Files named by ICON, BITMAP, CURSOR and user-defined resources are
// read relative to base_dir; their paths are added to files_read.
std::vector<Resource> compile(const std::vector<Token>& tokens, const std::string& base_dir,
                              std::vector<std::string>& files_read);

// The C++ source that registers the resources with the module being loaded (or, with a
// bundle name, as a resource bundle); `symbol` is the external name that keeps it linked.
std::string emit_cpp(const std::vector<Resource>& resources, const std::string& source, const std::string& symbol,
                     const std::string& bundle);

// Every input is a regular file of at most this size: a script, a header, a resource file.
constexpr size_t kMaxInputBytes = size_t{16} << 20;

// Reads a whole regular file of at most `limit` bytes without blocking on FIFOs or devices.
// Returns why it could not, or an empty string.
std::string read_input(const std::string& path, std::string& out, size_t limit = kMaxInputBytes);

// The preprocessor's search path: "name" looks in the including file's folder, then quote_dirs,
// then include_dirs; <name> in include_dirs only.
struct SearchPath {
  std::vector<std::string> quote_dirs, include_dirs;
};

// The first regular file for `name` in `dirs` as the preprocessor would find it, or "" when there
// is none; a FIFO, device or socket found first is an error at `where`.
std::string find_header(const std::string& name, const std::vector<std::string>& dirs, const Location& where,
                        const std::string& what);

// A header given to the preprocessor with -imacros, and the script line that asked for it.
struct Header {
  std::string path;
  Location where;
};

// Checks every file that the preprocessor would open for the script (its includes, their
// includes, __has_include, #pragma GCC dependency) before it runs: it would block on a FIFO.
// current_dir is the folder of the file the preprocessor is given.
void check_preprocessor_files(const std::string& text, const std::string& file, const std::string& current_dir,
                              const std::vector<Header>& macro_headers, const SearchPath& path);

}  // namespace rc
