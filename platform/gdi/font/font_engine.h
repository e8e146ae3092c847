// The font engine behind GDI text: face substitution, realized fonts with Windows-style
// integer metrics, and a per-font glyph cache of hinted coverage masks.
//
// A realized font is one face file at one pixel size and rendering mode. The draw path reads
// glyphs from the cache and allocates nothing once the glyphs of a text are cached.
#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace plat::font {

// The installed families the Windows faces map to. The files are fixed so that metrics are
// the same on every machine.
enum class Family : uint8_t { LiberationSans, DejaVuSans, LiberationMono, LiberationSerif, Tahoma, Count_ };

enum Style : uint8_t { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };

struct Substitution {
  Family family;
  bool known;  // the face is in the table (false: the mapper's fallback)
};

// The family a Windows face name maps to. Unknown faces fall back by the requested pitch and
// family bits (fixed pitch or FF_MODERN to mono, FF_ROMAN to serif), else to the sans face.
Substitution substitute_face(const char16_t* face, BYTE pitch_and_family);
// The family's own name ("Liberation Sans") and its FF_* family bits.
const char* family_name(Family family);
BYTE family_bits(Family family);
// True when the family has no file of its own for an italic style: the upright file is then
// slanted.
bool synthetic_italic(Family family, Style style);
// The file of a family and style, found through fontconfig by exact family and style.
// A missing file is an installation fault: it is reported on standard error and aborts.
const char* face_file(Family family, Style style);

struct Metrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internal_leading = 0;  // height - em
  int external_leading = 0;
  int ave_char_width = 0;
  int max_char_width = 0;
  int weight = 400;
  int underline_offset = 0;  // top of the underline, pixels below the baseline
  int underline_thickness = 1;
  int strikeout_offset = 0;  // top of the strike-out line, pixels above the baseline
  int strikeout_thickness = 1;
  bool fixed_pitch = false;
  BYTE family_bits = FF_SWISS;
};

struct Glyph {
  int16_t advance = 0;  // integer advance in pixels
  int16_t left = 0;  // bitmap's left edge from the pen position
  int16_t top = 0;  // bitmap's top row above the baseline
  uint16_t width = 0;
  uint16_t height = 0;
  uint32_t offset = 0;  // into the font's coverage store
  bool binary = false;  // every coverage value is 0 or 255 (black-and-white rendering, bitmap strikes)
  int32_t bit_rows = -1;  // a binary glyph up to 64 pixels wide: its rows as bits, from here in the bit store
};

// One face file at one pixel size and rendering mode, with its glyph cache.
class RealFont {
 public:
  struct Key {
    Family family;
    Style style;
    bool mono;
    int ppem;  // em height in pixels
    int xppem;  // em width in pixels (differs from ppem when lfWidth asks for it)
    int cell;  // the requested cell height (positive lfHeight), 0 when the em was asked
    bool operator==(const Key&) const = default;
  };

  explicit RealFont(const Key& key);
  ~RealFont();
  RealFont(const RealFont&) = delete;
  RealFont& operator=(const RealFont&) = delete;

  const Key& key() const { return key_; }
  const Metrics& metrics() const { return metrics_; }
  // The glyph of a UTF-16 code unit, rasterized on first use. Surrogates and characters the
  // face lacks give the face's missing-glyph box.
  const Glyph& glyph(char16_t c) {
    Page* page = pages_[c >> 8].get();
    if (page && page->loaded[c & 0xFF]) return page->glyphs[c & 0xFF];
    return load(c);
  }
  int advance(char16_t c) { return glyph(c).advance; }
  const uint8_t* coverage(const Glyph& g) const { return store_.data() + g.offset; }
  // One word a row, bit x set where pixel x is covered; nullptr when the glyph has none.
  const uint64_t* bit_rows(const Glyph& g) const { return g.bit_rows < 0 ? nullptr : bit_store_.data() + g.bit_rows; }

 private:
  struct Page {
    Glyph glyphs[256];
    bool loaded[256] = {};
  };
  const Glyph& load(char16_t c);

  Key key_;
  Metrics metrics_;
  void* size_ = nullptr;  // the FreeType size object of this font
  std::unique_ptr<Page> pages_[256];
  std::vector<uint8_t> store_;  // 8-bit coverage of every cached glyph, row after row
  std::vector<uint64_t> bit_store_;  // the bit rows of the binary glyphs
};

// What a LOGFONT realizes to: the glyph source plus the attributes drawn on top of it.
struct TextFont {
  RealFont* real = nullptr;
  bool underline = false;
  bool strikeout = false;
  bool italic = false;
  int em = 0;  // the em height in pixels
  char16_t face[LF_FACESIZE] = {};  // the name GetTextFace reports
};

// The realized font of a LOGFONT on a device of `dpi` pixels per inch (used only for the
// default size of lfHeight 0). Realizations are cached for the life of the process.
const TextFont& realize(const LOGFONTW& lf, int dpi);

// Heights beyond this many pixels are clamped: glyph masks stay of bounded size.
constexpr int kMaxPixelHeight = 1000;

// Held by every text call for its duration: realizations and glyph caches are shared.
std::mutex& engine_mutex();

}  // namespace plat::font
