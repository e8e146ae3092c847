// Block transfers: BitBlt, StretchBlt, PatBlt and GradientFill.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gdi/gdi_private.h"

namespace plat::gdi {

namespace {

// Raster codes hold one result bit per combination of pattern, source and destination, with the
// source as index bit 1. The test compares the four results for source 1 with the four for source
// 0; if they match, the source has no effect. For 0xCC the halves are 0x33 and 0x00, so it reads
// the source; for 0xF0 both are 0x30, so it does not.
inline bool uses_source(uint8_t code) { return ((code >> 2) & 0x33) != (code & 0x33); }

// How source words become destination words before the raster operation.
struct SourceMap {
  enum Mode { Same, MonoToColor, ColorToMono } mode = Same;
  uint32_t fg = 0, bg = 0;  // MonoToColor: 0 bits -> fg (text colour), 1 bits -> bg (background)
  uint32_t key = 0;  // ColorToMono: the source background colour becomes 1 (white)
  uint32_t operator()(uint32_t s) const {
    switch (mode) {
      // The top byte is masked off before the test, so stray high bits cannot turn a 0 pixel into
      // background.
      case MonoToColor: return (s & 0xFFFFFF) ? bg : fg;
      case ColorToMono: return (s & 0xFFFFFF) == key ? 0xFFFFFF : 0;
      default: return s;
    }
  }
};

// Conversion applies when exactly one of the two bitmaps is a monochrome DDB. Mono to colour takes
// its two colours from the destination DC, while colour to mono takes its key from the source DC.
// Two mono or two colour bitmaps stay on Same.
SourceMap source_map(DC& dst, DC& src) {
  SourceMap m;
  bool sm = src.bmp->mono_ddb(), dm = dst.bmp->mono_ddb();
  if (sm && !dm) {
    m.mode = SourceMap::MonoToColor;
    m.fg = dest_word(*dst.bmp, dst.s.text_color);
    m.bg = dest_word(*dst.bmp, dst.s.bk_color);
  } else if (!sm && dm) {
    m.mode = SourceMap::ColorToMono;
    m.key = to_word(src.s.bk_color);
  }
  return m;
}

// Combines one row: dst words `d` with source words `s` (converted) and the pattern.
inline void combine_row(uint32_t* d, const uint32_t* s, int n, int x0, int y, const Pattern& p, uint8_t code) {
  // Plain copy needs neither pattern nor old destination, so callers skip reading `d` for this
  // code. It keeps the top byte of each source word, whereas the general path below masks it off.
  if (code == 0xCC) {
    std::memcpy(d, s, 4 * static_cast<size_t>(n));
    return;
  }
  bool skip = !p.skip.empty();
  bool pat = p.kind != Pattern::None;
  for (int i = 0; i < n; i++) {
    // Pattern lookups use surface coordinates, not offsets in the row, so the pattern stays
    // continuous across neighbouring clip rectangles. A skipped pixel keeps the word already in
    // `d`, which is why `d` must hold the destination row beforehand.
    if (skip && p.skipped(x0 + i, y)) continue;
    uint32_t pw = pat ? p.at(x0 + i, y) : 0;
    d[i] = rop3(code, pw, s ? s[i] : 0, d[i]) & 0xFFFFFF;
  }
}

// The source pixels a destination pixel covers along one axis.
struct AxisMap {
  std::vector<int> lo, hi;  // source offsets [lo, hi) relative to the source start
  // Needs dn and sn above zero; transfer returns early otherwise. Shrinking 7 pixels to 3 gives
  // [0,2), [2,4), [4,7), so each source pixel is covered once. The 64-bit product keeps large
  // sizes from overflowing.
  void build(int dn, int sn, bool mirror) {
    lo.resize(static_cast<size_t>(dn));
    hi.resize(static_cast<size_t>(dn));
    for (int i = 0; i < dn; i++) {
      int a = static_cast<int>(static_cast<int64_t>(i) * sn / dn);
      int b = static_cast<int>(static_cast<int64_t>(i + 1) * sn / dn);
      // When enlarging, the interval can be empty and is widened to one pixel. For 2 pixels to 4,
      // i=0 gives 0..0, which becomes [0,1). Since a is at most sn-1, b still stays within sn.
      if (b <= a) b = a + 1;
      if (mirror) {
        // Mirroring reflects the interval inside the source and keeps lo below hi. In the 7 to 3
        // example the first destination pixel then covers [5,7).
        int na = sn - b, nb = sn - a;
        a = na;
        b = nb;
      }
      lo[static_cast<size_t>(i)] = a;
      hi[static_cast<size_t>(i)] = b;
    }
  }
};

// The general transfer: dest rect (surface coords, normalised) from a source rect of the source
// bitmap (surface coords, normalised), mirrored as asked, through the clip.
bool transfer(DC& dst, const RECT& drect, DC* src, RECT srect, bool mirror_x, bool mirror_y, DWORD rop) {
  uint8_t code = static_cast<uint8_t>((rop >> 16) & 0xFF);
  // A DC without a bitmap counts as success with nothing drawn.
  if (!dst.bmp) return TRUE;
  Bitmap& db = *dst.bmp;
  Pattern pat;
  // The pattern is index bit 2 of the raster code, so unequal nibbles mean the brush matters: 0xF0
  // needs it, 0x55 and 0xCC do not. Otherwise pat keeps its default and combine_row feeds 0 as the
  // pattern.
  if (((code >> 4) & 0x0F) != (code & 0x0F)) resolve_brush(dst, dst.s.brush, &pat);
  const Region& clip = dst.clip_region();
  // Without a source this is a plain fill, so the source rectangle and mirror flags are ignored.
  if (!src || !uses_source(code)) {
    clip.for_each_rect_in(drect, [&](const RECT& r) { fill_rect_raw(db, r, pat, code); });
    return true;
  }
  if (!src->bmp) return true;
  Bitmap& sb = *src->bmp;
  int dw = drect.right - drect.left, dh = drect.bottom - drect.top;
  int sw = srect.right - srect.left, sh = srect.bottom - srect.top;
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return true;
  bool stretch = dw != sw || dh != sh || mirror_x || mirror_y;
  SourceMap map = source_map(dst, *src);
  bool same = &sb == &db;

  if (!stretch) {
    // Only the part whose source lies inside the source bitmap is drawn.
    RECT area = drect;
    // Adding ox and oy turns a destination coordinate into a source coordinate. With srect.left =
    // -3 and drect.left = 10, ox is -13 and area.left becomes 13, so the three columns with no
    // source pixel are left undrawn.
    int ox = srect.left - drect.left, oy = srect.top - drect.top;
    area.left = std::max<LONG>(area.left, -ox);
    area.top = std::max<LONG>(area.top, -oy);
    area.right = std::min<LONG>(area.right, sb.width - ox);
    area.bottom = std::min<LONG>(area.bottom, sb.height - oy);
    if (area.left >= area.right || area.top >= area.bottom) return true;
    std::vector<RECT> rects;
    clip.for_each_rect_in(area, [&](const RECT& r) { rects.push_back(r); });
    // Overlapping copies inside one surface go in the order that reads before it writes.
    if (same && oy < 0) std::reverse(rects.begin(), rects.end());
    // Rows can be moved as raw bytes only if no operation, colour conversion or depth change is
    // involved. Within one surface there must also be a single clip rectangle, because writing one
    // rectangle could overwrite pixels another still has to read.
    if (code == 0xCC && map.mode == SourceMap::Same && sb.bpp == 32 && db.bpp == 32 && (!same || rects.size() == 1)) {
      for (const RECT& r : rects) {
        size_t bytes = 4 * static_cast<size_t>(r.right - r.left);
        // With oy below zero each row reads from a row above it, so the copy runs bottom-up. For
        // oy = -1, row 5 must take row 4 before row 4 is replaced by row 3. Overlap inside one row
        // is handled by memmove.
        if (same && oy < 0) {
          for (int y = r.bottom - 1; y >= r.top; y--)
            std::memmove(db.row(y) + 4 * r.left, sb.row(y + oy) + 4 * (r.left + ox), bytes);
        } else {
          for (int y = r.top; y < r.bottom; y++)
            std::memmove(db.row(y) + 4 * r.left, sb.row(y + oy) + 4 * (r.left + ox), bytes);
        }
      }
      return true;
    }
    std::vector<uint32_t> sline, dline;
    // A snapshot of the source keeps same-surface transfers correct for any operation.
    std::vector<uint32_t> snap;
    if (same) {
      // The snapshot covers just `area` and is indexed by destination position relative to it.
      // With area.left 20, area.top 10 and width 50, the pixel for (30, 12) sits at 2 * 50 + 10 =
      // 110.
      snap.resize(static_cast<size_t>(area.right - area.left) * (area.bottom - area.top));
      for (int y = area.top; y < area.bottom; y++)
        sb.read_row(area.left + ox, y + oy, area.right - area.left,
                    &snap[static_cast<size_t>(y - area.top) * (area.right - area.left)]);
    }
    for (const RECT& r : rects) {
      int n = r.right - r.left;
      sline.resize(static_cast<size_t>(n));
      dline.resize(static_cast<size_t>(n));
      for (int y = r.top; y < r.bottom; y++) {
        if (same)
          std::memcpy(sline.data(),
                      &snap[static_cast<size_t>(y - area.top) * (area.right - area.left) + (r.left - area.left)],
                      4 * static_cast<size_t>(n));
        else
          sb.read_row(r.left + ox, y + oy, n, sline.data());
        if (map.mode != SourceMap::Same)
          for (uint32_t& s : sline) s = map(s);
        // Any code but the plain copy may need the old pixels, and skipped pattern pixels are
        // written back from dline as well.
        if (code != 0xCC) db.read_row(r.left, y, n, dline.data());
        combine_row(dline.data(), sline.data(), n, r.left, y, pat, code);
        db.write_row(r.left, y, n, dline.data());
      }
    }
    return true;
  }

  // Stretching: sample the (clamped) source rectangle.
  AxisMap xm, ym;
  xm.build(dw, sw, mirror_x);
  ym.build(dh, sh, mirror_y);
  int mode = dst.s.stretch_mode;
  // Read the whole source rectangle once (converted), clamped to the bitmap.
  std::vector<uint32_t> src_px(static_cast<size_t>(sw) * sh, 0);
  for (int y = 0; y < sh; y++) {
    int sy = srect.top + y;
    if (sy < 0 || sy >= sb.height) continue;
    // x0 and x1 are offsets in the source rectangle. With srect.left = -2, sw = 10 and a bitmap 5
    // wide they are 2 and 7, so bitmap columns 0 to 4 land in offsets 2 to 6.
    int x0 = std::max<int>(0, -srect.left), x1 = std::min<int>(sw, sb.width - srect.left);
    if (x1 > x0) sb.read_row(srect.left + x0, sy, x1 - x0, &src_px[static_cast<size_t>(y) * sw + x0]);
    for (int x = x0; x < x1; x++) {
      uint32_t& s = src_px[static_cast<size_t>(y) * sw + x];
      // Converting before sampling means the stretch modes below combine destination colours
      // rather than raw source words.
      s = map(s);
    }
  }
  std::vector<uint32_t> sline, dline;
  clip.for_each_rect_in(drect, [&](const RECT& r) {
    int n = r.right - r.left;
    sline.resize(static_cast<size_t>(n));
    dline.resize(static_cast<size_t>(n));
    for (int y = r.top; y < r.bottom; y++) {
      // The axis tables start at the edge of the whole destination rectangle, not of the clip
      // piece, so clipping does not shift the sampling.
      size_t yi = static_cast<size_t>(y - drect.top);
      int ylo = ym.lo[yi], yhi = ym.hi[yi];
      for (int i = 0; i < n; i++) {
        size_t xi = static_cast<size_t>(r.left + i - drect.left);
        int xlo = xm.lo[xi], xhi = xm.hi[xi];
        uint32_t v;
        // COLORONCOLOR takes the first pixel of the covered block and drops the rest. A block of
        // one pixel gives the same value in the other modes too, so it takes this shortcut.
        if (mode == COLORONCOLOR || (xhi - xlo == 1 && yhi - ylo == 1)) {
          v = src_px[static_cast<size_t>(ylo) * sw + xlo];
        } else if (mode == HALFTONE) {
          // This n counts the pixels of the block and hides the row width n inside this branch.
          uint32_t a = 0, rr = 0, g = 0, bb = 0, n = 0;
          for (int yy = ylo; yy < yhi; yy++) {
            const uint32_t* row = &src_px[static_cast<size_t>(yy) * sw];
            for (int xx = xlo; xx < xhi; xx++) {
              uint32_t px = row[xx];
              a += px >> 24;
              rr += (px >> 16) & 0xFF;
              g += (px >> 8) & 0xFF;
              bb += px & 0xFF;
              n++;
            }
          }
          // Adding half the count rounds each channel to nearest: 10, 11 and 11 sum to 32, and (32
          // + 1) / 3 gives 11 where plain division gives 10.
          uint32_t h2 = n / 2;
          v = (((a + h2) / n) << 24) | (((rr + h2) / n) << 16) | (((g + h2) / n) << 8) | ((bb + h2) / n);
        } else {
          // BLACKONWHITE keeps black pixels (AND), WHITEONBLACK keeps white ones (OR).
          bool and_mode = mode == BLACKONWHITE;
          // The start value is neutral for the operation: all ones for AND, zero for OR.
          v = and_mode ? 0xFFFFFFFFu : 0u;
          for (int yy = ylo; yy < yhi; yy++)
            for (int xx = xlo; xx < xhi; xx++) {
              uint32_t s = src_px[static_cast<size_t>(yy) * sw + xx];
              v = and_mode ? (v & s) : (v | s);
            }
        }
        sline[static_cast<size_t>(i)] = v;
      }
      if (code != 0xCC) db.read_row(r.left, y, n, dline.data());
      combine_row(dline.data(), sline.data(), n, r.left, y, pat, code);
      db.write_row(r.left, y, n, dline.data());
    }
  });
  return true;
}

// Maps both corners instead of the size, then sorts them. The flags record a reversed axis, caused
// by a negative size or by a flipping mapping. With a 1:1 mapping and zero origin, x = 10 and w =
// -4 give left 6, right 10 and *mx true.
void map_rect(const DC& dc, int x, int y, int w, int h, RECT* out, bool* mx, bool* my) {
  int x1 = dc.dev_x(x) + dc.origin.x, x2 = dc.dev_x(x + w) + dc.origin.x;
  int y1 = dc.dev_y(y) + dc.origin.y, y2 = dc.dev_y(y + h) + dc.origin.y;
  *mx = x2 < x1;
  *my = y2 < y1;
  *out = RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

}  // namespace

}  // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

extern "C" {

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  uint8_t code = static_cast<uint8_t>((rop >> 16) & 0xFF);
  // Codes that depend on a source are refused, as this call has no source DC to offer.
  if (((code >> 2) & 0x33) != (code & 0x33)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RECT r;
  bool mx, my;
  map_rect(*dc, x, y, w, h, &r, &mx, &my);
  return transfer(*dc, r, nullptr, RECT{}, false, false, rop);
}

BOOL WINAPI StretchBlt(HDC hdc, int x, int y, int w, int h, HDC hsrc, int sx, int sy, int sw, int sh, DWORD rop) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  uint8_t code = static_cast<uint8_t>((rop >> 16) & 0xFF);
  DC* src = nullptr;
  // The source DC is looked up only when the code reads it, so hsrc is ignored for pattern and
  // destination operations.
  if (uses_source(code)) {
    src = get_dc(hsrc);
    if (!src) return FALSE;
  }
  RECT dr, sr{};
  bool dmx, dmy, smx = false, smy = false;
  map_rect(*dc, x, y, w, h, &dr, &dmx, &dmy);
  if (src) map_rect(*src, sx, sy, sw, sh, &sr, &smx, &smy);
  // Reversal on both sides cancels out; the image is mirrored on an axis only if exactly one side
  // is reversed.
  return transfer(*dc, dr, src, sr, dmx != smx, dmy != smy, rop);
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int w, int h, HDC hsrc, int sx, int sy, DWORD rop) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  uint8_t code = static_cast<uint8_t>((rop >> 16) & 0xFF);
  if (!uses_source(code)) return PatBlt(hdc, x, y, w, h, rop);
  DC* src = get_dc(hsrc);
  if (!src) return FALSE;
  RECT dr;
  bool mx, my;
  map_rect(*dc, x, y, w, h, &dr, &mx, &my);
  // The source spans the same logical size in its own mapping; with both DCs 1:1 no stretch.
  int sw = w, sh = h;
  // Aims for equal device sizes so that transfer need not stretch. With a source scale of 2 device
  // pixels per unit, zero origins, sx = 5 and a destination 40 wide: 10 + 40 = 50 maps back to 25,
  // so sw is 20.
  if (!dc->identity() || !src->identity()) {
    // Source extent in source logical units equal to the destination's device size.
    sw = src->log_x(src->dev_x(sx) + (dr.right - dr.left)) - sx;
    sh = src->log_y(src->dev_y(sy) + (dr.bottom - dr.top)) - sy;
  }
  RECT sr;
  bool smx, smy;
  map_rect(*src, sx, sy, sw, sh, &sr, &smx, &smy);
  // The mirror flags are dropped, so a reversed rectangle is copied in its normalised position
  // without flipping.
  return transfer(*dc, dr, src, sr, false, false, rop);
}

BOOL WINAPI GradientFill(HDC hdc, PTRIVERTEX v, ULONG nv, PVOID mesh, ULONG nm, ULONG mode) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  // Only the two rectangle modes are accepted; any other mode, triangles included, fails here.
  if (!v || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!dc->bmp) return TRUE;
  Bitmap& b = *dc->bmp;
  const GRADIENT_RECT* rects = static_cast<const GRADIENT_RECT*>(mesh);
  const Region& clip = dc->clip_region();
  std::vector<uint32_t> line;
  for (ULONG k = 0; k < nm; k++) {
    // Indices are checked as each rectangle is reached, so rectangles before a bad one have
    // already been drawn when the call fails.
    if (rects[k].UpperLeft >= nv || rects[k].LowerRight >= nv) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    // The vertices are copied because they may be swapped below; the caller's array stays
    // unchanged.
    TRIVERTEX a = v[rects[k].UpperLeft], c = v[rects[k].LowerRight];
    int x1 = dc->dev_x(a.x) + dc->origin.x, x2 = dc->dev_x(c.x) + dc->origin.x;
    int y1 = dc->dev_y(a.y) + dc->origin.y, y2 = dc->dev_y(c.y) + dc->origin.y;
    // The colours follow the vertices, also when the rectangle is given in reverse.
    if (x1 > x2) {
      std::swap(x1, x2);
      if (mode == GRADIENT_FILL_RECT_H) std::swap(a, c);
    }
    if (y1 > y2) {
      std::swap(y1, y2);
      if (mode == GRADIENT_FILL_RECT_V) std::swap(a, c);
    }
    RECT area{x1, y1, x2, y2};
    int span = mode == GRADIENT_FILL_RECT_H ? x2 - x1 : y2 - y1;
    // Empty rectangles are skipped, which also keeps span from being a zero divisor in color_at.
    if (span <= 0 || y2 <= y1 || x2 <= x1) continue;
    // Blends 16-bit channels and keeps the high byte. From 0 to 0xFF00 over a span of 4, i = 1
    // gives 16320, or 63 after the shift, and i = 3 gives 191. The start colour is reached
    // exactly, while the end colour belongs to the position just past the last pixel.
    auto color_at = [&](int i) {
      auto ch = [&](COLOR16 p, COLOR16 q) {
        int64_t val = (static_cast<int64_t>(p) * (span - i) + static_cast<int64_t>(q) * i) / span;
        return static_cast<uint32_t>(val >> 8) & 0xFF;
      };
      uint32_t w = (ch(a.Red, c.Red) << 16) | (ch(a.Green, c.Green) << 8) | ch(a.Blue, c.Blue);
      return b.bpp == 32 ? w : dest_word(b, to_colorref(w));
    };
    clip.for_each_rect_in(area, [&](const RECT& r) {
      int n = r.right - r.left;
      line.resize(static_cast<size_t>(n));
      if (mode == GRADIENT_FILL_RECT_H) {
        // Positions count from the rectangle's edge, not the clip's, so a partly hidden gradient
        // keeps its colours in place. One computed row serves all rows of the clip piece.
        for (int i = 0; i < n; i++) line[static_cast<size_t>(i)] = color_at(r.left + i - x1);
        for (int y = r.top; y < r.bottom; y++) b.write_row(r.left, y, n, line.data());
      } else {
        for (int y = r.top; y < r.bottom; y++) {
          std::fill(line.begin(), line.end(), color_at(y - y1));
          b.write_row(r.left, y, n, line.data());
        }
      }
    });
  }
  return TRUE;
}

}  // extern "C"
