// Face substitution and the fixed set of face files.
#include "gdi/font/font_engine.h"
#include "kernel/kernel_internal.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <filesystem>
#include <string>
#include <vector>

namespace plat::font {
namespace {

struct FamilyInfo {
  const char* name;
  const char* styles[4];  // fontconfig style names by Style
  BYTE family_bits;
  const char* package;  // the Debian package that installs the family
  // A folder the package installs into outside fontconfig's own folders: the files are then
  // looked up there alone, so that a same-named face elsewhere cannot change the metrics.
  const char* folder;
};

// Tahoma has no italic files: its italics are slanted from the upright ones, as on Windows.
const FamilyInfo kFamilies[] = {
    {"Liberation Sans", {"Regular", "Bold", "Italic", "Bold Italic"}, FF_SWISS, "fonts-liberation2", nullptr},
    {"DejaVu Sans", {"Book", "Bold", "Oblique", "Bold Oblique"}, FF_SWISS, "fonts-dejavu-core", nullptr},
    {"Liberation Mono", {"Regular", "Bold", "Italic", "Bold Italic"}, FF_MODERN, "fonts-liberation2", nullptr},
    {"Liberation Serif", {"Regular", "Bold", "Italic", "Bold Italic"}, FF_ROMAN, "fonts-liberation2", nullptr},
    {"Tahoma", {"Regular", "Bold", "Regular", "Bold"}, FF_SWISS, "fonts-wine", "/usr/share/wine/fonts"},
};
static_assert(sizeof(kFamilies) / sizeof(kFamilies[0]) == static_cast<size_t>(Family::Count_));

struct FaceRow {
  const char* face;
  Family family;
};

// Windows faces to installed families of close metrics. The dialog faces take a face with
// Tahoma's metrics (the dialog base units depend on them), Arial and its kin Liberation Sans
// (Arial's metrics); Verdana's wide design is closest to DejaVu Sans.
const FaceRow kFaceTable[] = {
    {"MS Shell Dlg", Family::Tahoma},
    {"MS Shell Dlg 2", Family::Tahoma},
    {"MS Sans Serif", Family::Tahoma},
    {"Microsoft Sans Serif", Family::Tahoma},
    {"Tahoma", Family::Tahoma},
    {"Arial", Family::LiberationSans},
    {"Helvetica", Family::LiberationSans},
    {"Segoe UI", Family::LiberationSans},
    {"System", Family::LiberationSans},
    {"Liberation Sans", Family::LiberationSans},
    {"Verdana", Family::DejaVuSans},
    {"DejaVu Sans", Family::DejaVuSans},
    {"Courier New", Family::LiberationMono},
    {"Courier", Family::LiberationMono},
    {"Lucida Console", Family::LiberationMono},
    {"Consolas", Family::LiberationMono},
    {"Fixedsys", Family::LiberationMono},
    {"Terminal", Family::LiberationMono},
    {"Liberation Mono", Family::LiberationMono},
    {"Times New Roman", Family::LiberationSerif},
    {"Times", Family::LiberationSerif},
    {"MS Serif", Family::LiberationSerif},
    {"Liberation Serif", Family::LiberationSerif},
};

char16_t fold(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// Face names compare as Windows compares them: case-insensitively, within LF_FACESIZE.
bool same_face(const char16_t* a, const char* b) {
  int i = 0;
  for (; i < LF_FACESIZE && a[i]; ++i)
    if (!b[i] || fold(a[i]) != fold(static_cast<unsigned char>(b[i]))) return false;
  return i == LF_FACESIZE || b[i] == 0;
}

std::string find_file(FcConfig* config, const FamilyInfo& info, const char* style) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(info.name));
  FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  std::string best;
  // Listing matches every listed property exactly; among duplicates the first path in byte
  // order is taken, so the choice does not depend on fontconfig's cache order.
  for (int i = 0; set && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
      std::string path(reinterpret_cast<const char*>(file));
      if (best.empty() || path < best) best = path;
    }
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return best;
}

// The file of a family and style among the font files of one folder, read directly: the
// folder is not one of fontconfig's, and scanning it through a configuration would try to
// write a cache. Files are taken in name order, so the choice is fixed.
std::string find_file_in(const char* folder, const FamilyInfo& info, const char* style) {
  std::error_code ec;
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file(ec)) paths.push_back(entry.path().string());
  std::sort(paths.begin(), paths.end());
  for (const std::string& path : paths) {
    int count = 0;
    FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    if (!p) continue;
    FcChar8* family = nullptr;
    FcChar8* style_name = nullptr;
    bool match = FcPatternGetString(p, FC_FAMILY, 0, &family) == FcResultMatch &&
                 FcPatternGetString(p, FC_STYLE, 0, &style_name) == FcResultMatch &&
                 std::strcmp(reinterpret_cast<const char*>(family), info.name) == 0 &&
                 std::strcmp(reinterpret_cast<const char*>(style_name), style) == 0;
    FcPatternDestroy(p);
    if (match) return path;
  }
  return {};
}

}  // namespace

Substitution substitute_face(const char16_t* face, BYTE pitch_and_family) {
  if (face && face[0]) {
    for (const FaceRow& row : kFaceTable)
      if (same_face(face, row.face)) return {row.family, true};
  }
  if ((pitch_and_family & 0x03) == FIXED_PITCH || (pitch_and_family & 0xF0) == FF_MODERN)
    return {Family::LiberationMono, false};
  if ((pitch_and_family & 0xF0) == FF_ROMAN) return {Family::LiberationSerif, false};
  return {Family::LiberationSans, false};
}

const char* family_name(Family family) { return kFamilies[static_cast<int>(family)].name; }

bool synthetic_italic(Family family, Style style) {
  const FamilyInfo& info = kFamilies[static_cast<int>(family)];
  return (style & kItalic) && std::strcmp(info.styles[style], info.styles[style & ~kItalic]) == 0;
}

BYTE family_bits(Family family) { return kFamilies[static_cast<int>(family)].family_bits; }

const char* face_file(Family family, Style style) {
  static std::once_flag once;
  static std::string files[static_cast<int>(Family::Count_)][4];
  std::call_once(once, [] {
    // A configuration of our own, dropped once the files are known: nothing else of
    // fontconfig is needed later, and the process's default configuration is left alone.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
      plat::report("fontconfig cannot be initialized");
      std::abort();
    }
    for (int f = 0; f < static_cast<int>(Family::Count_); ++f) {
      const FamilyInfo& info = kFamilies[f];
      for (int s = 0; s < 4; ++s) {
        files[f][s] =
            info.folder ? find_file_in(info.folder, info, info.styles[s]) : find_file(config, info, info.styles[s]);
        if (files[f][s].empty()) {
          plat::report("font \"%s\" style \"%s\" is not installed (package %s)", info.name, info.styles[s],
                       info.package);
          std::abort();
        }
      }
    }
    FcConfigDestroy(config);
  });
  return files[static_cast<int>(family)][style].c_str();
}

}  // namespace plat::font
