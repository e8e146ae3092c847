// Realized fonts: FreeType faces, Windows-style integer metrics and the glyph cache.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "gdi/font/font_engine.h"
#include "kernel/kernel_internal.h"

namespace plat::font {
namespace {

FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      plat::report("FreeType cannot be initialized");
      std::abort();
    }
    return l;
  }();
  return lib;
}

// The design values the metrics are computed from, read once per file.
struct FaceData {
  FT_Face face = nullptr;
  int upem = 2048;
  int win_ascent = 0, win_descent = 0;
  int hhea_ascent = 0, hhea_descent = 0, line_gap = 0;
  int ave_width = 0, max_advance = 0;
  int underline_position = 0, underline_thickness = 0;
  int strikeout_position = 0, strikeout_size = 0;
  bool fixed_pitch = false;
  bool slanted = false;  // a synthetic italic: drawn from the outlines, never from bitmap strikes
};

FaceData& face_data(Family family, Style style) {
  static FaceData faces[static_cast<int>(Family::Count_)][4];
  FaceData& d = faces[static_cast<int>(family)][style];
  if (d.face) return d;
  const char* path = face_file(family, style);
  if (FT_New_Face(library(), path, 0, &d.face) != 0 || !FT_IS_SCALABLE(d.face)) {
    plat::report("font file %s cannot be opened", path);
    std::abort();
  }
  FT_Face f = d.face;
  if (synthetic_italic(family, style)) {
    // Slanted by about 12 degrees; hinting happens before the transform, so stems stay snapped.
    FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};
    FT_Set_Transform(f, &shear, nullptr);
    d.slanted = true;
  }
  d.upem = f->units_per_EM;
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(f, FT_SFNT_HHEA));
  d.hhea_ascent = hhea ? hhea->Ascender : f->ascender;
  d.hhea_descent = hhea ? hhea->Descender : f->descender;
  d.line_gap = hhea ? hhea->Line_Gap : 0;
  d.max_advance = f->max_advance_width;
  d.underline_position = f->underline_position;
  d.underline_thickness = f->underline_thickness;
  if (os2 && os2->version != 0xFFFF) {
    d.win_ascent = os2->usWinAscent;
    d.win_descent = os2->usWinDescent;
    d.ave_width = os2->xAvgCharWidth;
    d.strikeout_position = os2->yStrikeoutPosition;
    d.strikeout_size = os2->yStrikeoutSize;
  } else {
    d.win_ascent = d.hhea_ascent;
    d.win_descent = -d.hhea_descent;
    d.ave_width = d.upem / 2;
    d.strikeout_position = d.upem / 4;
    d.strikeout_size = d.underline_thickness;
  }
  if (d.win_ascent + d.win_descent <= 0) {
    d.win_ascent = d.upem * 4 / 5;
    d.win_descent = d.upem / 5;
  }
  if (d.ave_width <= 0) d.ave_width = d.upem / 2;
  d.fixed_pitch = FT_IS_FIXED_WIDTH(f);
  return d;
}

// value * num / den rounded half away from zero, in 64 bits.
int scale(int64_t value, int64_t num, int64_t den) {
  int64_t p = value * num;
  return static_cast<int>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}

// value * num / den rounded up, for non-negative values.
int ceil_scale(int64_t value, int64_t num, int64_t den) {
  return static_cast<int>((std::max<int64_t>(0, value) * num + den - 1) / den);
}

int clamp_px(int v) { return std::clamp(v, 1, kMaxPixelHeight); }

}  // namespace

std::mutex& engine_mutex() {
  static std::mutex m;
  return m;
}

RealFont::RealFont(const Key& key) : key_(key) {
  FaceData& d = face_data(key.family, key.style);
  FT_Size size = nullptr;
  if (FT_New_Size(d.face, &size) != 0 || FT_Activate_Size(size) != 0 ||
      FT_Set_Pixel_Sizes(d.face, key.xppem, key.ppem) != 0) {
    plat::report("font size %d cannot be set", key.ppem);
    std::abort();
  }
  size_ = size;

  Metrics& m = metrics_;
  const int cell_units = d.win_ascent + d.win_descent;
  if (key.cell > 0) {
    // A cell height was asked: the cell is exactly that, split as the face's Windows
    // ascent and descent split it.
    m.height = key.cell;
    m.ascent = scale(d.win_ascent, key.cell, cell_units);
    m.descent = m.height - m.ascent;
  } else {
    // An em height: the Windows ascent and descent are scaled and each rounded to the
    // nearest pixel, as Windows does (Tahoma at 11 pixels: 11 + 2).
    m.ascent = scale(d.win_ascent, key.ppem, d.upem);
    m.descent = scale(d.win_descent, key.ppem, d.upem);
    m.height = m.ascent + m.descent;
  }
  m.internal_leading = std::max(0, m.height - key.ppem);
  int gap = d.line_gap - (cell_units - (d.hhea_ascent - d.hhea_descent));
  m.external_leading = std::max(0, scale(gap, key.ppem, d.upem));
  m.ave_char_width = std::max(1, scale(d.ave_width, key.xppem, d.upem));
  m.max_char_width = std::max(1, ceil_scale(d.max_advance, key.xppem, d.upem));
  m.weight = (key.style & kBold) ? FW_BOLD : FW_NORMAL;
  m.underline_thickness = std::max(1, scale(d.underline_thickness, key.ppem, d.upem));
  int under_center = scale(-d.underline_position, key.ppem, d.upem);
  m.underline_offset = std::max(1, under_center - m.underline_thickness / 2);
  if (m.underline_offset + m.underline_thickness > m.descent)
    m.underline_offset = std::max(1, m.descent - m.underline_thickness);
  m.strikeout_thickness = std::max(1, scale(d.strikeout_size, key.ppem, d.upem));
  m.strikeout_offset = std::max(1, scale(d.strikeout_position, key.ppem, d.upem));
  m.fixed_pitch = d.fixed_pitch;
  m.family_bits = family_bits(key.family);
}

RealFont::~RealFont() {
  if (size_) FT_Done_Size(static_cast<FT_Size>(size_));
}

const Glyph& RealFont::load(char16_t c) {
  std::unique_ptr<Page>& page = pages_[c >> 8];
  if (!page) page = std::make_unique<Page>();
  Glyph& g = page->glyphs[c & 0xFF];
  page->loaded[c & 0xFF] = true;

  FaceData& d = face_data(key_.family, key_.style);
  FT_Activate_Size(static_cast<FT_Size>(size_));
  // Surrogate halves have no glyph of their own; they show the missing-glyph box.
  FT_UInt index = (c >= 0xD800 && c <= 0xDFFF) ? 0 : FT_Get_Char_Index(d.face, c);
  // The auto-hinter snaps stems in both directions, which keeps dialog-sized text crisp with
  // grey anti-aliasing; NONANTIALIASED_QUALITY renders the same outlines in black and white.
  // A face's own bitmap strikes are used at the sizes it has them for, as on Windows.
  FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_FORCE_AUTOHINT | (d.slanted ? FT_LOAD_NO_BITMAP : 0) |
                   (key_.mono ? (FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) : FT_LOAD_TARGET_NORMAL);
  if (FT_Load_Glyph(d.face, index, flags) != 0) return g;
  FT_GlyphSlot slot = d.face->glyph;
  g.advance = static_cast<int16_t>((slot->advance.x + 32) >> 6);
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.width == 0 || bm.rows == 0) return g;
  g.left = static_cast<int16_t>(slot->bitmap_left);
  g.top = static_cast<int16_t>(slot->bitmap_top);
  g.width = static_cast<uint16_t>(bm.width);
  g.height = static_cast<uint16_t>(bm.rows);
  g.offset = static_cast<uint32_t>(store_.size());
  store_.resize(store_.size() + size_t(bm.width) * bm.rows);
  uint8_t* out = store_.data() + g.offset;
  bool binary = true;
  for (unsigned y = 0; y < bm.rows; ++y) {
    const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
    for (unsigned x = 0; x < bm.width; ++x) {
      uint8_t v;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else
        v = row[x];
      out[y * bm.width + x] = v;
      binary = binary && (v == 0 || v == 255);
    }
  }
  g.binary = binary;
  if (binary && bm.width <= 64) {
    // Black-and-white glyphs are drawn from bits: only their covered pixels cost anything.
    g.bit_rows = static_cast<int32_t>(bit_store_.size());
    for (unsigned y = 0; y < bm.rows; ++y) {
      uint64_t bits = 0;
      for (unsigned x = 0; x < bm.width; ++x)
        if (out[y * bm.width + x]) bits |= uint64_t{1} << x;
      bit_store_.push_back(bits);
    }
  }
  return g;
}

namespace {

struct LfKey {
  LONG height, width, weight;
  BYTE italic, underline, strikeout, quality, pitch;
  int dpi;
  char16_t face[LF_FACESIZE];
  bool operator==(const LfKey& o) const { return std::memcmp(this, &o, sizeof(LfKey)) == 0; }
};

struct LfKeyHash {
  size_t operator()(const LfKey& k) const {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&k);
    size_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof(LfKey); ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
  }
};

LfKey make_key(const LOGFONTW& lf, int dpi) {
  LfKey k;
  std::memset(&k, 0, sizeof k);  // padding takes part in comparing and hashing
  k.height = lf.lfHeight;
  k.width = lf.lfWidth;
  k.weight = lf.lfWeight;
  k.italic = lf.lfItalic != 0;
  k.underline = lf.lfUnderline != 0;
  k.strikeout = lf.lfStrikeOut != 0;
  k.quality = lf.lfQuality == NONANTIALIASED_QUALITY;
  k.pitch = lf.lfPitchAndFamily;
  k.dpi = lf.lfHeight == 0 ? dpi : 0;
  for (int i = 0; i < LF_FACESIZE - 1 && lf.lfFaceName[i]; ++i) {
    char16_t c = lf.lfFaceName[i];
    k.face[i] = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  }
  return k;
}

RealFont* real_font(const RealFont::Key& key) {
  static std::vector<std::unique_ptr<RealFont>> fonts;
  for (auto& f : fonts)
    if (f->key() == key) return f.get();
  fonts.push_back(std::make_unique<RealFont>(key));
  return fonts.back().get();
}

}  // namespace

const TextFont& realize(const LOGFONTW& lf, int dpi) {
  static std::unordered_map<LfKey, std::unique_ptr<TextFont>, LfKeyHash> cache;
  static const TextFont* last = nullptr;
  static LOGFONTW last_lf;
  static int last_dpi = 0;
  if (dpi <= 0) dpi = 96;
  // Text calls mostly come in a row on one font: the same LOGFONT needs no key.
  if (last && dpi == last_dpi && std::memcmp(&lf, &last_lf, sizeof lf) == 0) return *last;
  LfKey k = make_key(lf, dpi);
  auto it = cache.find(k);
  if (it == cache.end()) {
    auto tf = std::make_unique<TextFont>();
    Substitution sub = substitute_face(lf.lfFaceName, lf.lfPitchAndFamily);
    int weight = lf.lfWeight == FW_DONTCARE ? FW_NORMAL : lf.lfWeight;
    Style style = static_cast<Style>((weight >= FW_SEMIBOLD ? kBold : 0) | (lf.lfItalic ? kItalic : 0));
    FaceData& d = face_data(sub.family, style);
    RealFont::Key key{sub.family, style, lf.lfQuality == NONANTIALIASED_QUALITY, 0, 0, 0};
    // lfHeight: negative is the em height, positive the cell height, 0 a default of 12 points.
    int64_t h = lf.lfHeight;
    if (h == 0) h = -scale(12, dpi, 72);
    if (h < 0) {
      key.ppem = clamp_px(static_cast<int>(std::min<int64_t>(-h, kMaxPixelHeight)));
    } else {
      key.cell = clamp_px(static_cast<int>(std::min<int64_t>(h, kMaxPixelHeight)));
      key.ppem = clamp_px(scale(key.cell, d.upem, d.win_ascent + d.win_descent));
    }
    // lfWidth asks for an average character width: the em is stretched to give it.
    int64_t w = lf.lfWidth < 0 ? -int64_t(lf.lfWidth) : lf.lfWidth;
    key.xppem = w ? clamp_px(static_cast<int>(std::min<int64_t>(
                        scale(std::min<int64_t>(w, kMaxPixelHeight), d.upem, d.ave_width), kMaxPixelHeight)))
                  : key.ppem;
    tf->real = real_font(key);
    tf->underline = lf.lfUnderline != 0;
    tf->strikeout = lf.lfStrikeOut != 0;
    tf->italic = lf.lfItalic != 0;
    tf->em = key.ppem;
    // A face the table knows keeps its Windows name, as substituted faces do on Windows;
    // the mapper's fallback reports the face it picked.
    if (sub.known) {
      for (int i = 0; i < LF_FACESIZE - 1 && lf.lfFaceName[i]; ++i) tf->face[i] = lf.lfFaceName[i];
    } else {
      const char* name = family_name(sub.family);
      for (int i = 0; i < LF_FACESIZE - 1 && name[i]; ++i) tf->face[i] = static_cast<unsigned char>(name[i]);
    }
    it = cache.emplace(k, std::move(tf)).first;
  }
  last = it->second.get();
  last_lf = lf;
  last_dpi = dpi;
  return *last;
}

}  // namespace plat::font
