/*
 * Turns compiled resources into the text of a C++ source file, which is returned and not written
 * anywhere. A first pass prints each resource's bytes, and its type and name where these are
 * words, as arrays; a second prints a table pointing to them. The position in the vector ties the
 * two together, so t3, n3 and d3 belong to row 3. Last comes a global whose initialiser registers
 * the table.
 */
#include <cstdio>
#include <sstream>

#include "rc.h"

namespace rc {
namespace {

// Names as char16_t arrays: no escape rules to get wrong for any character.
std::string wide_array(const std::u16string& s) {
  // The closing 0 ends the string: AB becomes {65,66,0}.
  std::string out = "{";
  for (char16_t c : s) out += std::to_string(static_cast<unsigned>(c)) + ",";
  return out + "0}";
}

std::string quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string emit_cpp(const std::vector<Resource>& resources, const std::string& source, const std::string& symbol,
                     const std::string& bundle) {
  std::ostringstream o;
  o << "// Resources compiled from " << source << ". Generated at build time; edit the script.\n";
  o << "#include <plat/module.h>\n\nnamespace {\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const Resource& r = resources[i];
    if (r.type.is_name) o << "const char16_t t" << i << "[] = " << wide_array(r.type.name) << ";\n";
    if (r.name.is_name) o << "const char16_t n" << i << "[] = " << wide_array(r.name.name) << ";\n";
    // Aligned so that WORD and WCHAR fields can be read in place.
    o << "alignas(4) const unsigned char d" << i << "[] = {";
    for (size_t k = 0; k < r.data.size(); ++k) {
      if (k % 20 == 0) o << "\n ";
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02x,", r.data[k]);
      o << hex;
    }
    // C++ allows no empty initialiser for such an array. The table still gives the size as 0.
    if (r.data.empty()) o << "0";
    o << "};\n";
  }
  o << "const PLAT_RESOURCE kResources[] = {\n";
  for (size_t i = 0; i < resources.size(); ++i) {
    const Resource& r = resources[i];
    o << "    {" << (r.type.is_name ? "t" + std::to_string(i) : "nullptr") << ", "
      << (r.name.is_name ? "n" + std::to_string(i) : "nullptr") << ", " << r.type.number << ", " << r.name.number
      << ", 0x" << std::hex << r.language << std::dec << ", " << r.data.size() << ", d" << i << "},\n";
  }
  // A filler row for the same reason; the count passed on stays 0.
  if (resources.empty()) o << "    {nullptr, nullptr, 0, 0, 0, 0, nullptr},\n";
  o << "};\n}  // namespace\n\n";
  size_t count = resources.size();
  if (bundle.empty()) {
    o << "extern \"C\" {\nHMODULE " << symbol << " = plat_module_register_resources(kResources, " << count << ");\n}\n";
  } else {
    // The comma operator gives the int a value, so that the call can run as its initialiser.
    o << "extern \"C\" {\nint " << symbol << " = (plat_module_register_bundle(" << quote(bundle) << ", kResources, "
      << count << "), 0);\n}\n";
  }
  return o.str();
}

}  // namespace rc
