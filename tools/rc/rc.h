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

// A fault in the script, reported as "file:line: message".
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

// Reads a whole file; false when it cannot be read.
bool read_file(const std::string& path, std::string& out);

}  // namespace rc
