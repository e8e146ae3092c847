// Painter primitives: fills, edges and the focus rectangle.
#include "user/painter.h"

#include <algorithm>

namespace plat::painter {

void fill(HDC dc, const RECT& r, COLORREF color) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  HGDIOBJ old = SelectObject(dc, GetStockObject(DC_BRUSH));
  COLORREF old_color = SetDCBrushColor(dc, color);
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
  SetDCBrushColor(dc, old_color);
  SelectObject(dc, old);
}

void fill_sys(HDC dc, const RECT& r, int color_index) { fill(dc, r, GetSysColor(color_index)); }

namespace {

// A monochrome 8 x 8 checker brush: 0 bits take the text colour, 1 bits the background colour.
// Rows of monochrome bitmaps are word-aligned.
HBRUSH checker_brush() {
  static const BYTE rows[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  HBITMAP bmp = CreateBitmap(8, 8, 1, 1, rows);
  if (!bmp) return nullptr;
  HBRUSH brush = CreatePatternBrush(bmp);
  DeleteObject(bmp);  // the brush keeps its own copy of the pattern
  return brush;
}

void checker_blt(HDC dc, const RECT& r, DWORD rop, COLORREF zero, COLORREF one) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  HBRUSH brush = checker_brush();
  if (!brush) return;
  HGDIOBJ old = SelectObject(dc, brush);
  COLORREF old_text = SetTextColor(dc, zero);
  COLORREF old_bk = SetBkColor(dc, one);
  PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, rop);
  SetBkColor(dc, old_bk);
  SetTextColor(dc, old_text);
  SelectObject(dc, old);
  DeleteObject(brush);
}

struct LayerColors {
  COLORREF tl, br;
};

void draw_layer(HDC dc, const RECT& r, UINT sides, LayerColors c) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  // Right and bottom are drawn last: the top-right and bottom-left corner pixels belong to them.
  if (sides & BF_LEFT) fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, c.tl);
  if (sides & BF_TOP) fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, c.tl);
  if (sides & BF_RIGHT) fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, c.br);
  if (sides & BF_BOTTOM) fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, c.br);
}

void shrink(RECT& r, UINT sides) {
  if (sides & BF_LEFT) ++r.left;
  if (sides & BF_TOP) ++r.top;
  if (sides & BF_RIGHT) --r.right;
  if (sides & BF_BOTTOM) --r.bottom;
}

void diagonal(HDC dc, const RECT& r, UINT flags, COLORREF color) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int n = std::min(w, h);
  // The line ends at the corner the flags name and starts at the opposite one.
  const bool to_right = flags & BF_RIGHT, to_top = flags & BF_TOP;
  const bool slash = to_right == to_top;  // "/" from bottom-left to top-right or back
  for (int i = 0; i < n; ++i) {
    int x = r.left + i;
    int y = slash ? r.bottom - 1 - i : r.top + i;
    SetPixelV(dc, x, y, color);
  }
}

}  // namespace

void fill_dither(HDC dc, const RECT& r, COLORREF a, COLORREF b) { checker_blt(dc, r, PATCOPY, a, b); }

bool edge(HDC dc, RECT& rc, UINT edge_kind, UINT flags) {
  LayerColors outer{}, inner{};
  if (flags & BF_MONO) {
    outer = {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME)};
    inner = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
  } else if (flags & BF_FLAT) {
    outer = {GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW)};
    inner = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
  } else {
    outer = (edge_kind & BDR_RAISEDOUTER) ? LayerColors{GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW)}
                                          : LayerColors{GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)};
    inner = (edge_kind & BDR_RAISEDINNER) ? LayerColors{GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW)}
                                          : LayerColors{GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)};
    // Soft edges put the stronger top-left colour outside (buttons rather than tiles).
    if (flags & BF_SOFT) std::swap(outer.tl, inner.tl);
  }
  const bool has_outer = edge_kind & BDR_OUTER, has_inner = edge_kind & BDR_INNER;
  RECT r = rc;
  if (flags & BF_DIAGONAL) {
    const bool down = flags & BF_BOTTOM;
    if (has_outer) diagonal(dc, r, flags, down ? outer.br : outer.tl);
    if (has_inner) {
      RECT in = r;
      shrink(in, BF_RECT);
      diagonal(dc, in, flags, down ? inner.br : inner.tl);
    }
    return true;
  }
  const UINT sides = flags & BF_RECT;
  if (has_outer) {
    draw_layer(dc, r, sides, outer);
    shrink(r, sides);
  }
  if (has_inner) {
    draw_layer(dc, r, sides, inner);
    shrink(r, sides);
  }
  if (flags & BF_MIDDLE) fill(dc, r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (flags & BF_ADJUST) rc = r;
  return true;
}

void focus_rect(HDC dc, const RECT& r) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  // Every other pixel of the outline is XORed with the background colour (white by
  // default), the others with the text colour (black by default); no pixel twice.
  const COLORREF zero = GetTextColor(dc), one = GetBkColor(dc);
  checker_blt(dc, RECT{r.left, r.top, r.right, r.top + 1}, PATINVERT, zero, one);
  if (h > 1) checker_blt(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, PATINVERT, zero, one);
  if (h > 2) {
    checker_blt(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, PATINVERT, zero, one);
    if (w > 1) checker_blt(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, PATINVERT, zero, one);
  }
}

}  // namespace plat::painter
