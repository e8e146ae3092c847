// Raster primitives: raster operations, brush patterns, clipped fills, pixels and coverage masks.
#include <algorithm>
#include <bit>
#include <cstring>

#include "gdi/gdi_private.h"

namespace plat::gdi {

// Writes pixels onto a DC's bitmap: pattern fills under a raster operation, single pixels, and
// colour blended through coverage masks. A colour or brush is first resolved into a Pattern of
// words suited to the target surface. The fill functions then cut the area to the clip and pass
// plain rectangles to fill_rect_raw, which does no clipping itself. Device coordinates become
// surface coordinates by adding dc.origin, and clipping works on the surface ones. Functions that
// use clip_simple or clip_rect call clip_region() first; keep that order.
uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  switch (code) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFF;
    case 0xCC: return s;
    case 0xF0: return p;
    case 0xAA: return d;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0x5A: return p ^ d;
    case 0x55: return ~d;
    case 0x33: return ~s;
    case 0x22: return d & ~s;
    case 0x44: return s & ~d;
    case 0xC0: return p & s;
    case 0xBB: return ~s | d;
    case 0x11: return ~(s | d);
    case 0xB8: return (p & ~s) | (d & s);  // PSDPxax: pattern where the source is 0
    case 0xE2: return (d & ~s) | (p & s);  // DSPDxax: pattern where the source is 1
    default: break;
  }
  // Any other code: the OR of the minterms whose bit is set (bit index = P*4 + S*2 + D).
  uint32_t r = 0;
  // Code 0xCA has bits 1, 3, 6 and 7 set: bits 1 and 3 give d where p is 0, bits 6 and 7 give s
  // where p is 1. All 32 bit positions are worked out at once.
  for (int i = 0; i < 8; i++) {
    if (!((code >> i) & 1)) continue;
    uint32_t m = ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    r |= m;
  }
  return r;
}

namespace {

// Rows follow the HS_ constants, so a brush's hatch value is the index. Bit 7 of each byte is the
// leftmost pixel.
const uint8_t kHatch[6][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF},  // horizontal
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01},  // vertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // forward diagonal
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // backward diagonal
    {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xFF},  // cross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
};

// The % operator keeps the sign of a, so -3 % 8 is -3 and becomes 5 here. Tiles thus continue
// without a break left of and above their origin. m must be positive.
inline int pmod(int a, int m) {
  int r = a % m;
  return r < 0 ? r + m : r;
}

}  // namespace

// Returns the word for a surface position, wrapping the tile around its origin: with org_x 10 and
// tw 8, x = 7 reads column 5. A pattern of kind None has no tile, so callers test for it first.
uint32_t Pattern::at(int x, int y) const {
  if (kind == Solid) return solid;
  return tile[pmod(y - org_y, th) * tw + pmod(x - org_x, tw)];
}

// An empty skip list means no pixel is left out; otherwise it has one entry for each tile pixel,
// indexed like tile.
bool Pattern::skipped(int x, int y) const {
  return !skip.empty() && skip[static_cast<size_t>(pmod(y - org_y, th) * tw + pmod(x - org_x, tw))];
}

// Also resets tile and skip, so a Pattern used before for a hatch does not keep its gaps.
void resolve_color(DC& dc, COLORREF c, Pattern* out) {
  out->kind = Pattern::Solid;
  out->solid = dc.bmp ? dest_word(*dc.bmp, c) : to_word(c);
  out->tile = nullptr;
  out->skip.clear();
}

void resolve_brush(DC& dc, HBRUSH h, Pattern* out) {
  // Set first, so a bad handle, a DC without a bitmap or a BS_NULL brush all leave None, and
  // fill_rect_raw then paints nothing for operations that need a pattern.
  out->kind = Pattern::None;
  out->skip.clear();
  Brush* b = handle_object<Brush>(h, ObjKind::Brush);
  if (!b || !dc.bmp) return;
  const Bitmap& bmp = *dc.bmp;
  // The brush origin is in device units; adding the DC origin keeps the tile aligned with the DC's
  // area wherever that lies on the surface.
  out->org_x = dc.s.brush_org.x + dc.origin.x;
  out->org_y = dc.s.brush_org.y + dc.origin.y;
  switch (b->style) {
    case BS_SOLID: resolve_color(dc, b->is_dc_brush ? dc.s.dc_brush_color : b->color, out); return;
    case BS_HATCHED: {
      uint32_t fore = dest_word(bmp, b->color), back = dest_word(bmp, dc.s.bk_color);
      out->storage.resize(64);
      bool transparent = dc.s.bk_mode == TRANSPARENT;
      // With a transparent background the gaps between hatch lines are marked, and the fill leaves
      // those pixels as they are.
      if (transparent) out->skip.assign(64, 0);
      // A hatch value beyond the table falls back to row 0, the horizontal one.
      const uint8_t* rows = kHatch[b->hatch <= HS_DIAGCROSS ? b->hatch : 0];
      for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
          bool on = (rows[y] >> (7 - x)) & 1;
          out->storage[static_cast<size_t>(y * 8 + x)] = on ? fore : back;
          if (transparent && !on) out->skip[static_cast<size_t>(y * 8 + x)] = 1;
        }
      out->kind = Pattern::Tiled;
      // Points into this Pattern's own storage, so storage must not be resized while the tile is
      // in use.
      out->tile = out->storage.data();
      out->tw = out->th = 8;
      return;
    }
    case BS_PATTERN: {
      out->kind = Pattern::Tiled;
      out->tw = b->pw;
      out->th = b->ph;
      if (b->mono) {
        // Monochrome patterns draw 0 bits in the text colour and 1 bits in the background colour.
        uint32_t fg = dest_word(bmp, dc.s.text_color), bg = dest_word(bmp, dc.s.bk_color);
        out->storage.resize(b->pattern.size());
        for (size_t i = 0; i < b->pattern.size(); i++) out->storage[i] = b->pattern[i] ? bg : fg;
        out->tile = out->storage.data();
      } else if (bmp.bpp == 32) {
        // At 32 bpp the brush's pixels serve directly, without a copy; the brush must therefore
        // outlive the Pattern.
        out->tile = b->pattern.data();
      } else {
        out->storage.resize(b->pattern.size());
        // Other depths need each pixel translated to a word of the target surface.
        for (size_t i = 0; i < b->pattern.size(); i++) out->storage[i] = dest_word(bmp, to_colorref(b->pattern[i]));
        out->tile = out->storage.data();
      }
      return;
    }
    default: return;
  }
}

// The high four bits are the results for P = 1 and the low four those for P = 0; if equal, the
// pattern has no effect. 0x55 needs no pattern, 0x5A does.
static inline bool uses_pattern(uint8_t code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

namespace {

// A run of one pixel word, several words a store: the compilers keep a plain loop scalar at
// the project's optimisation level, and solid fills are most of what a repaint writes.
void fill_words_sse(uint32_t* p, int n, uint32_t v) {
  typedef uint32_t Quad __attribute__((vector_size(16)));
  const Quad q = {v, v, v, v};
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    // Stored through memcpy because p is only sure to be aligned to 4 bytes, not 16.
    std::memcpy(p + i, &q, sizeof q);
    std::memcpy(p + i + 4, &q, sizeof q);
  }
  // At most 7 words are left: for n = 15 the steps are 8, 4 and three single words.
  if (i + 4 <= n) {
    std::memcpy(p + i, &q, sizeof q);
    i += 4;
  }
  for (; i < n; i++) p[i] = v;
}

// The same with eight words a store, for processors that have them.
__attribute__((target("avx2"))) void fill_words_avx2(uint32_t* p, int n, uint32_t v) {
  typedef uint32_t Oct __attribute__((vector_size(32)));
  const Oct q = {v, v, v, v, v, v, v, v};
  int i = 0;
  for (; i + 16 <= n; i += 16) {
    std::memcpy(p + i, &q, sizeof q);
    std::memcpy(p + i + 8, &q, sizeof q);
  }
  if (i + 8 <= n) {
    std::memcpy(p + i, &q, sizeof q);
    i += 8;
  }
  // Uses the lower half of the 32-byte vector. For n = 31 the steps are 16, 8, 4 and three single
  // words.
  if (i + 4 <= n) {
    std::memcpy(p + i, &q, 16);
    i += 4;
  }
  for (; i < n; i++) p[i] = v;
}

using FillWords = void (*)(uint32_t*, int, uint32_t);

// The fill of this processor, chosen on first use (a static initializer could come after the
// first fill); taken once for a whole rectangle.
FillWords fill_words() {
  static const FillWords chosen = [] {
    __builtin_cpu_init();  // may run before the detection's own constructor
    return __builtin_cpu_supports("avx2") ? fill_words_avx2 : fill_words_sse;
  }();
  return chosen;
}

}  // namespace

// The rectangle must already lie inside the surface and the clip. Pixels are combined as rop3
// would with a source of 0, and 32-bpp results are stored with a zero top byte.
void fill_rect_raw(Bitmap& b, const RECT& r, const Pattern& p, uint8_t rop) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  // Without a pattern only operations that ignore it go on, such as 0x55, which inverts the
  // destination.
  if (p.kind == Pattern::None && uses_pattern(rop)) return;
  int w = r.right - r.left;
  bool skip = !p.skip.empty();
  // The quick path for one colour on 32 bpp. Kind None may come here too, because the test above
  // has left it only operations whose result does not depend on c.
  if (b.bpp == 32 && p.kind != Pattern::Tiled) {
    uint32_t c = p.solid & 0xFFFFFF;
    // These three results do not depend on the old pixels, so nothing is read and whole rows are
    // filled with one word.
    if (rop == 0xF0 || rop == 0x00 || rop == 0xFF) {
      const uint32_t v = rop == 0xF0 ? c : rop == 0x00 ? 0u : 0xFFFFFFu;
      // Moves by b.pitch in bytes from row to row, which also works when the pitch is negative.
      uint8_t* line = b.row(r.top) + 4 * ptrdiff_t{r.left};
      if (w < 8) {
        // Lines and edges, one or a few pixels wide: plain stores, no call a row.
        for (int y = r.top; y < r.bottom; y++, line += b.pitch)
          for (int i = 0; i < w; i++) reinterpret_cast<uint32_t*>(line)[i] = v;
        return;
      }
      const FillWords fill = fill_words();
      for (int y = r.top; y < r.bottom; y++, line += b.pitch) fill(reinterpret_cast<uint32_t*>(line), w, v);
      return;
    }
    for (int y = r.top; y < r.bottom; y++) {
      uint32_t* row = reinterpret_cast<uint32_t*>(b.row(y)) + r.left;
      switch (rop) {
        case 0x5A:
          for (int i = 0; i < w; i++) row[i] = (row[i] ^ c) & 0xFFFFFF;
          break;
        case 0x55:
          for (int i = 0; i < w; i++) row[i] = ~row[i] & 0xFFFFFF;
          break;
        case 0xAA: break;
        default:
          for (int i = 0; i < w; i++) row[i] = rop3(rop, c, 0, row[i]) & 0xFFFFFF;
      }
    }
    return;
  }
  // A buffer for one row, used only by depths other than 32 bpp.
  std::vector<uint32_t> line(static_cast<size_t>(w));
  for (int y = r.top; y < r.bottom; y++) {
    if (b.bpp == 32) {
      uint32_t* row = reinterpret_cast<uint32_t*>(b.row(y)) + r.left;
      // A plain pattern copy without gaps needs neither the old pixel nor the skip test.
      if (rop == 0xF0 && !skip) {
        for (int i = 0; i < w; i++) row[i] = p.at(r.left + i, y) & 0xFFFFFF;
      } else {
        for (int i = 0; i < w; i++) {
          if (skip && p.skipped(r.left + i, y)) continue;
          row[i] = rop3(rop, p.kind == Pattern::None ? 0 : p.at(r.left + i, y), 0, row[i]) & 0xFFFFFF;
        }
      }
      continue;
    }
    // Other depths are unpacked into words, combined and packed again by write_row. Skipped pixels
    // keep the value just read, so they are written back unchanged.
    b.read_row(r.left, y, w, line.data());
    for (int i = 0; i < w; i++) {
      if (skip && p.skipped(r.left + i, y)) continue;
      line[i] = rop3(rop, p.kind == Pattern::None ? 0 : p.at(r.left + i, y), 0, line[i]) & 0xFFFFFF;
    }
    b.write_row(r.left, y, w, line.data());
  }
}

// surf is in surface coordinates. When the clip is a single rectangle its parts are cut directly,
// which saves building the intersection region.
void fill_region(DC& dc, const Region& surf, const Pattern& p, uint8_t rop) {
  if (!dc.bmp) return;
  const Region& clip = dc.clip_region();
  if (dc.clip_simple) {
    surf.for_each_rect_in(dc.clip_rect, [&](const RECT& r) { fill_rect_raw(*dc.bmp, r, p, rop); });
    return;
  }
  Region both;
  region_combine(both, surf, clip, RGN_AND);
  both.for_each_rect([&](const RECT& r) { fill_rect_raw(*dc.bmp, r, p, rop); });
}

void fill_device(DC& dc, const RECT& dev, const Pattern& p, uint8_t rop) {
  if (!dc.bmp) return;
  // With an origin of (100, 50) the device rectangle {0, 0, 10, 10} becomes {100, 50, 110, 60} on
  // the surface.
  RECT s{dev.left + dc.origin.x, dev.top + dc.origin.y, dev.right + dc.origin.x, dev.bottom + dc.origin.y};
  if (s.left >= s.right || s.top >= s.bottom) return;
  const Region& clip = dc.clip_region();
  clip.for_each_rect_in(s, [&](const RECT& r) { fill_rect_raw(*dc.bmp, r, p, rop); });
}

// Takes surface coordinates and a word already resolved for the surface. Positions outside the
// clip are dropped silently; right and bottom edges are exclusive.
void plot(DC& dc, int sx, int sy, uint32_t word, uint8_t rop) {
  if (!dc.bmp) return;
  const Region& clip = dc.clip_region();
  if (dc.clip_simple) {
    if (sx < dc.clip_rect.left || sx >= dc.clip_rect.right || sy < dc.clip_rect.top || sy >= dc.clip_rect.bottom)
      return;
  } else if (!clip.contains(sx, sy)) {
    return;
  }
  Bitmap& b = *dc.bmp;
  if (rop == 0xF0) {
    b.set(sx, sy, word & 0xFFFFFF);
    return;
  }
  // The word plays the part of the pattern and the source is 0, as in fill_rect_raw.
  b.set(sx, sy, rop3(rop, word, 0, b.get(sx, sy)) & 0xFFFFFF);
}

namespace {

// The colour coverage is blended in, split into channels once.
struct Ink {
  uint32_t word, r, g, b;
  explicit Ink(uint32_t w) : word(w & 0xFFFFFF), r((w >> 16) & 0xFF), g((w >> 8) & 0xFF), b(w & 0xFF) {}
  // Mixes the ink over d with coverage c from 0 to 255. Adding 127 before dividing rounds to the
  // nearest value: ink 200 over 100 at c = 64 gives (12800 + 19100 + 127) / 255 = 125.
  uint32_t over(uint32_t d, uint32_t c) const {
    uint32_t ic = 255 - c;
    uint32_t rr = (r * c + ((d >> 16) & 0xFF) * ic + 127) / 255;
    uint32_t gg = (g * c + ((d >> 8) & 0xFF) * ic + 127) / 255;
    uint32_t bb = (b * c + (d & 0xFF) * ic + 127) / 255;
    return (rr << 16) | (gg << 8) | bb;
  }
};

// One row of 32-bpp pixels under a row of coverage.
inline void blend_words(uint32_t* row, const uint8_t* m, int n, const Ink& ink) {
  // Coverage 0 leaves the pixel alone and 255 stores the ink as it is, so only edge pixels pay for
  // the mixing.
  auto one = [&](int i) {
    uint32_t c = m[i];
    if (c) row[i] = c == 255 ? ink.word : ink.over(row[i], c);
  };
  int i = 0;
  // Composed text masks are mostly empty: eight untouched pixels are passed over at once.
  for (; i + 8 <= n; i += 8) {
    uint64_t eight;
    // memcpy lets the eight bytes start at any address in the mask.
    std::memcpy(&eight, m + i, 8);
    if (!eight) continue;
    for (int k = 0; k < 8; k++) one(i + k);
  }
  for (; i < n; i++) one(i);
}

// Blends a mask whose top-left pixel lies at (left, top) over the surface rectangle r (inside
// the surface, the clip and the mask).
void blend_rect(Bitmap& b, const RECT& r, const CoverageMask& m, int64_t left, int64_t top, const Ink& ink) {
  const int n = r.right - r.left;
  // Offset of the rectangle inside the mask, so 0 <= dx and dx + n does not exceed the mask's
  // width.
  const int dx = static_cast<int>(r.left - left);
  const ptrdiff_t dy = static_cast<ptrdiff_t>(r.top - top);
  if (m.bit_rows) {
    // Only the covered pixels are visited, a word of the mask's bits at a time.
    const int first = dx >> 6, last = (dx + n - 1) >> 6;
    const uint32_t word = ink.word;  // a local: the pixel stores could alias the ink
    for (int y = r.top; y < r.bottom; y++) {
      // bit_pitch counts 64-bit words, whereas m.pitch below counts bytes.
      const uint64_t* words = m.bit_rows + (dy + y - r.top) * m.bit_pitch;
      uint32_t* row = reinterpret_cast<uint32_t*>(b.row(y));
      for (int k = first; k <= last; k++) {
        uint64_t bits = words[k];
        const int base = k * 64;  // mask column of bit 0
        // Clears mask columns left of the rectangle. With dx = 70 and n = 100, words 1 and 2 are
        // visited, and word 1 (base 64) loses its low 6 bits.
        if (base < dx) bits &= ~uint64_t{0} << (dx - base);
        // Clears columns past the right end: in that example word 2 ends at 192 and the rectangle
        // at 170, so a shift of 22 keeps columns 128 to 169. Both shifts stay below 64 because
        // each visited word overlaps the range.
        if (base + 64 > dx + n) bits &= ~uint64_t{0} >> (base + 64 - dx - n);
        const ptrdiff_t at = r.left - dx + base;  // surface column of bit 0
        if (b.bpp == 32) {
          // bits &= bits - 1 removes the lowest set bit, so the loop runs once for each covered
          // pixel.
          for (; bits; bits &= bits - 1) row[at + std::countr_zero(bits)] = word;
        } else {
          for (; bits; bits &= bits - 1) b.set(static_cast<int>(at + std::countr_zero(bits)), y, word);
        }
      }
    }
    return;
  }
  const FillWords fill = fill_words();
  for (int y = r.top; y < r.bottom; y++) {
    // A mask without bits counts as fully covered and becomes a solid rectangle.
    const uint8_t* cov = m.bits ? m.bits + (dy + y - r.top) * m.pitch + dx : nullptr;
    if (b.bpp == 32) {
      uint32_t* row = reinterpret_cast<uint32_t*>(b.row(y)) + r.left;
      if (cov)
        blend_words(row, cov, n, ink);
      else
        fill(row, n, ink.word);
      continue;
    }
    for (int i = 0; i < n; i++) {
      uint32_t c = cov ? cov[i] : 255;
      if (!c) continue;
      int x = r.left + i;
      // One-bit surfaces cannot hold mixed colours, so there coverage of 128 or more sets the
      // pixel and less leaves it.
      if (b.bpp == 1 || c == 255) {
        if (c >= 128) b.set(x, y, ink.word);
        continue;
      }
      b.set(x, y, ink.over(b.get(x, y), c));
    }
  }
}

}  // namespace

// Blends several masks in one colour, each placed relative to (dev_x, dev_y) in device
// coordinates. Only a bad DC gives false; a DC without a bitmap, or masks wholly outside the clip,
// count as success.
bool blend_coverage(HDC hdc, int dev_x, int dev_y, const CoverageMask* masks, size_t count, const RECT* dev_clip,
                    COLORREF color) {
  DC* dc = get_dc(hdc);
  if (!dc) return false;
  if (!dc->bmp) return true;
  Bitmap& b = *dc->bmp;
  const Region& clip = dc->clip_region();
  // Surface coordinates in 64 bits: the caller's points and rectangles may lie anywhere.
  const int64_t ox = int64_t{dev_x} + dc->origin.x, oy = int64_t{dev_y} + dc->origin.y;
  // Starts from the clip's bounding box and is narrowed by dev_clip; masks outside it are dropped
  // before the clip's rectangles are walked.
  Box64 limit{clip.box.left, clip.box.top, clip.box.right, clip.box.bottom};
  if (dev_clip) {
    limit.left = std::max<int64_t>(limit.left, int64_t{dev_clip->left} + dc->origin.x);
    limit.top = std::max<int64_t>(limit.top, int64_t{dev_clip->top} + dc->origin.y);
    limit.right = std::min<int64_t>(limit.right, int64_t{dev_clip->right} + dc->origin.x);
    limit.bottom = std::min<int64_t>(limit.bottom, int64_t{dev_clip->bottom} + dc->origin.y);
  }
  const Ink ink(dest_word(b, color));
  for (size_t k = 0; k < count; k++) {
    const CoverageMask& m = masks[k];
    const int64_t left = ox + m.x, top = oy + m.y;
    // Narrowed to 32 bits only after the intersection, so a far-off mask cannot wrap around onto
    // the surface.
    const RECT area = saturate(Box64{std::max(left, limit.left), std::max(top, limit.top),
                                     std::min(left + m.w, limit.right), std::min(top + m.h, limit.bottom)});
    if (area.left >= area.right || area.top >= area.bottom) continue;
    auto blend = [&](const RECT& r) { blend_rect(b, r, m, left, top, ink); };
    // A simple clip equals its bounding box, which area already respects; otherwise area is cut by
    // each rectangle of the clip.
    if (dc->clip_simple)
      blend(area);
    else
      clip.for_each_rect_in(area, blend);
  }
  return true;
}

// Wraps one byte mask as a CoverageMask at offset (0, 0), with no rectangle beyond the DC's own
// clip.
bool blend_coverage(HDC hdc, int dev_x, int dev_y, const uint8_t* cov, int w, int h, int pitch, COLORREF color) {
  if (!cov || w < 0 || h < 0) return false;
  CoverageMask m{0, 0, w, h, pitch, cov};
  return blend_coverage(hdc, dev_x, dev_y, &m, 1, nullptr, color);
}

bool fill_device_rect(HDC hdc, const RECT& dev, COLORREF color) {
  DC* dc = get_dc(hdc);
  if (!dc) return false;
  Pattern p;
  resolve_color(*dc, color, &p);
  fill_device(*dc, dev, p, 0xF0);
  return true;
}

}  // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

extern "C" {

COLORREF WINAPI GetPixel(HDC hdc, int x, int y) {
  DC* dc = get_dc(hdc);
  if (!dc || !dc->bmp) return CLR_INVALID;
  int sx = dc->dev_x(x) + dc->origin.x, sy = dc->dev_y(y) + dc->origin.y;
  // The clip test also guards the read, so a point outside gives CLR_INVALID before any pixel is
  // touched.
  if (!dc->clip_region().contains(sx, sy)) return CLR_INVALID;
  return to_colorref(dc->bmp->get(sx, sy) & 0xFFFFFF);
}

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DC* dc = get_dc(hdc);
  if (!dc || !dc->bmp) return CLR_INVALID;
  int sx = dc->dev_x(x) + dc->origin.x, sy = dc->dev_y(y) + dc->origin.y;
  if (!dc->clip_region().contains(sx, sy)) return CLR_INVALID;
  dc->bmp->set(sx, sy, dest_word(*dc->bmp, color));
  // The colour actually stored, which differs from the request on palette and mono surfaces.
  return to_colorref(dc->bmp->get(sx, sy) & 0xFFFFFF);
}

// SetPixel returns CLR_INVALID only when nothing was drawn; a stored colour is masked to 24 bits
// before it is converted.
BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color) { return SetPixel(hdc, x, y, color) != CLR_INVALID; }

}  // extern "C"
