// Painter: push buttons, check boxes, radio buttons, arrows, the size grip, caption buttons,
// menu glyphs, tabs, the tree's expander and the shapes of static controls.
#include <algorithm>
#include <cstring>

#include "user/painter.h"

namespace plat::painter {

namespace {

// Draws a character map: each row is a string, '.' is left alone, any other character is
// painted in color_of(character). Runs of one character become one fill.
template <class ColorOf>
void paint_map(HDC dc, int x, int y, const char* const* rows, int n, ColorOf color_of) {
  for (int j = 0; j < n; ++j) {
    const char* row = rows[j];
    for (int i = 0; row[i];) {
      int k = i;
      while (row[k] == row[i]) ++k;
      // color_of is asked once per run with the run's first column, so a whole run gets one colour
      // even where a per-pixel rule would change inside it.
      if (row[i] != '.') fill(dc, RECT{x + i, y + j, x + k, y + j + 1}, color_of(row[i], i, j));
      i = k;
    }
  }
}

// w and h serve for centring and h also as the row count, so h must not exceed the number of
// strings in rows; the drawn width comes from the strings themselves. The rows are borrowed, not
// owned.
struct Glyph {
  int w, h;
  const char* const* rows;
};

void paint_glyph(HDC dc, const RECT& r, const Glyph& g, COLORREF color, int dx = 0, int dy = 0) {
  // An odd spare pixel goes to the right and bottom: 7 pixels in a 12-pixel face start at offset 2
  // and leave 3. Nothing here clips the glyph to r when r is smaller.
  const int x = r.left + (r.right - r.left - g.w) / 2 + dx;
  const int y = r.top + (r.bottom - r.top - g.h) / 2 + dy;
  paint_map(dc, x, y, g.rows, g.h, [&](char, int, int) { return color; });
}

// A glyph on a button: shifted when pushed, embossed when inactive.
void button_glyph(HDC dc, const RECT& r, const Glyph& g, UINT state, COLORREF color) {
  const int shift = (state & DFCS_PUSHED) ? 1 : 0;
  if (state & DFCS_INACTIVE) {
    // The light copy has to come first: the dark one covers it where they overlap, leaving only a
    // light rim at the lower right.
    paint_glyph(dc, r, g, emboss_light(), shift + 1, shift + 1);
    paint_glyph(dc, r, g, emboss_dark(), shift, shift);
  } else {
    paint_glyph(dc, r, g, color, shift, shift);
  }
}

const char* const kCheckMark[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
const Glyph kCheck{7, 7, kCheckMark};

// The radio glyph: o = outer ring, i = inner ring, w = inside, d = the dot.
const char* const kRadioMap[] = {"....oooo....", "..ooiiiioo..", ".oiiwwwwiio.", ".oiwwwwwwio.",
                                 "oiwwwddwwwio", "oiwwddddwwio", "oiwwddddwwio", "oiwwwddwwwio",
                                 ".oiwwwwwwio.", ".oiiwwwwiio.", "..ooiiiioo..", "....oooo...."};

const char* const kClose[] = {"##....##", ".##..##.", "..####..", "...##...", "..####..", ".##..##.", "##....##"};
const char* const kMin[] = {"........", "........", "........", "........", "........", ".######.", ".######."};
const char* const kMax[] = {"#########", "#########", "#.......#", "#.......#", "#.......#",
                            "#.......#", "#.......#", "#.......#", "#########"};
const char* const kRestore[] = {"..######", "..######", "..#....#", "######.#", "######.#",
                                "#....###", "#....#..", "#....#..", "######.."};
const char* const kHelp[] = {".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##.."};
const char* const kBullet[] = {".##.", "####", "####", ".##."};
const char* const kSubmenuRight[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};
const char* const kSubmenuLeft[] = {"...#", "..##", ".###", "####", ".###", "..##", "...#"};

RECT moved(RECT r, int dx, int dy) { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

// The division truncates toward zero and the side is never reduced: 13 in a rectangle 10 wide
// gives offset -1, so the square overhangs by 1 on the left and 2 on the right.
RECT centred_square(const RECT& r, int side) {
  const int x = r.left + (r.right - r.left - side) / 2;
  const int y = r.top + (r.bottom - r.top - side) / 2;
  return RECT{x, y, x + side, y + side};
}

}  // namespace

void push_button(HDC dc, RECT& r, UINT state) {
  UINT flags = BF_RECT | BF_SOFT;
  if (state & DFCS_MONO) flags |= BF_MONO;
  if (state & DFCS_FLAT) flags |= BF_FLAT;
  const bool sunken = state & (DFCS_PUSHED | DFCS_CHECKED);
  RECT face = r;
  edge(dc, face, sunken ? EDGE_SUNKEN : EDGE_RAISED, flags | BF_ADJUST);
  // A button checked but not held down gets the dither; while pushed it falls through to the plain
  // face, so both states are sunken yet differ. DFCS_TRANSPARENT suppresses only the plain fill.
  if ((state & DFCS_CHECKED) && !(state & DFCS_PUSHED))
    fill_dither(dc, face, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
  else if (!(state & DFCS_TRANSPARENT))
    fill(dc, face, GetSysColor((state & DFCS_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
  if (state & DFCS_ADJUSTRECT) r = face;
}

void check_box(HDC dc, const RECT& r, UINT state) {
  RECT box = centred_square(r, 13);
  if (state & DFCS_MONO) {
    // This kind has only an outer edge, so BF_ADJUST moves in by one pixel; the next line takes
    // the second, giving the same 9 x 9 inside as the two-layer edges below.
    edge(dc, box, BDR_SUNKENOUTER, BF_RECT | BF_MONO | BF_ADJUST);
    ++box.left, ++box.top, --box.right, --box.bottom;
  } else if (state & DFCS_FLAT) {
    edge(dc, box, EDGE_SUNKEN, BF_RECT | BF_FLAT | BF_ADJUST);
  } else {
    edge(dc, box, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  }
  const bool grey_inside = state & (DFCS_PUSHED | DFCS_INACTIVE);
  const bool indeterminate = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
  if (indeterminate)
    fill_dither(dc, box, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNFACE));
  else
    fill_sys(dc, box, grey_inside ? COLOR_BTNFACE : COLOR_WINDOW);
  if (state & DFCS_CHECKED) {
    const int c = indeterminate || (state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT;
    paint_glyph(dc, box, kCheck, GetSysColor(c));
  }
}

void radio(HDC dc, const RECT& r, UINT state) {
  const RECT box = centred_square(r, 12);
  if (state & DFCS_BUTTONRADIOMASK) {
    fill(dc, box, RGB(255, 255, 255));
    paint_map(dc, box.left, box.top, kRadioMap, 12, [](char, int, int) { return RGB(0, 0, 0); });
    return;
  }
  const bool flat = state & (DFCS_FLAT | DFCS_MONO);
  const COLORREF inside = GetSysColor((state & (DFCS_PUSHED | DFCS_INACTIVE)) ? COLOR_BTNFACE : COLOR_WINDOW);
  const COLORREF dot = GetSysColor((state & DFCS_INACTIVE) ? COLOR_BTNSHADOW : COLOR_WINDOWTEXT);
  const bool checked = state & DFCS_CHECKED;
  paint_map(dc, box.left, box.top, kRadioMap, 12, [&](char c, int x, int y) -> COLORREF {
    // Light falls from the top left: cells before the diagonal take the dark ring colours, the
    // rest the light ones. The test sees a run's first column, so in row 2 the inner run at
    // columns 8 and 9 is dark as a whole because 8 + 2 is 10, although column 9 alone would be
    // light.
    const bool upper_left = x + y < 11;
    switch (c) {
      case 'o':
        if (flat) return GetSysColor((state & DFCS_MONO) ? COLOR_WINDOWFRAME : COLOR_BTNSHADOW);
        return GetSysColor(upper_left ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
      case 'i':
        if (flat) return inside;
        return GetSysColor(upper_left ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
      case 'd': return checked ? dot : inside;
      default: return inside;
    }
  });
}

// The caller owns the returned bitmap and has to delete it.
HBITMAP system_bitmap(WORD id) {
  if (id != OBM_CHECKBOXES) return nullptr;
  constexpr int kCell = 13;
  constexpr UINT kColumns[] = {0, DFCS_CHECKED, DFCS_PUSHED, DFCS_PUSHED | DFCS_CHECKED};
  HDC screen = GetDC(nullptr);
  // The screen DC gives the bitmap the screen's colour format; a new memory DC holds a monochrome
  // bitmap and would yield a monochrome one.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4 * kCell, 3 * kCell);
  ReleaseDC(nullptr, screen);
  if (!bitmap) return nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The radio glyph leaves its corners and the thirteenth row and column of its cell alone, so the
  // ground is needed under it.
  fill_sys(dc, RECT{0, 0, 4 * kCell, 3 * kCell}, COLOR_BTNFACE);
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 3; ++row) {
      const RECT cell{column * kCell, row * kCell, (column + 1) * kCell, (row + 1) * kCell};
      if (row == 1)
        radio(dc, cell, kColumns[column]);
      else
        check_box(dc, cell, kColumns[column] | (row == 2 ? DFCS_BUTTON3STATE : 0));
    }
  }
  // The bitmap must leave the DC before it is handed out, as a bitmap can be selected into only
  // one DC at a time.
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

void arrow(HDC dc, const RECT& r, Arrow dir, COLORREF color) {
  const int w = r.right - r.left, h = r.bottom - r.top;
  const bool vertical = dir == Arrow::Up || dir == Arrow::Down;
  // Height n and base 2n - 1: the 12-pixel face of a 16-pixel button gets the classic 7 x 4.
  const int n = std::max(1, std::min(w, h) / 3);
  const int base = 2 * n - 1;
  // The bounding box is centred, with its sides swapped for the horizontal arrows. A 12 x 12 face
  // with n = 4 puts an upward arrow at offset (2, 4).
  const int x0 = r.left + (w - (vertical ? base : n)) / 2;
  const int y0 = r.top + (h - (vertical ? n : base)) / 2;
  for (int i = 0; i < n; ++i) {
    // Row (or column) i from the tip holds 2i + 1 pixels.
    const int len = 2 * i + 1, off = n - 1 - i;
    switch (dir) {
      case Arrow::Up: fill(dc, RECT{x0 + off, y0 + i, x0 + off + len, y0 + i + 1}, color); break;
      case Arrow::Down: fill(dc, RECT{x0 + off, y0 + n - 1 - i, x0 + off + len, y0 + n - i}, color); break;
      case Arrow::Left: fill(dc, RECT{x0 + i, y0 + off, x0 + i + 1, y0 + off + len}, color); break;
      case Arrow::Right: fill(dc, RECT{x0 + n - 1 - i, y0 + off, x0 + n - i, y0 + off + len}, color); break;
    }
  }
}

void scroll_button(HDC dc, const RECT& r, Arrow dir, UINT state) {
  RECT face = r;
  UINT flags = BF_RECT | BF_MIDDLE | BF_ADJUST;
  // edge tests BF_MONO before BF_FLAT, so a mono button stays mono when the pressed look is added
  // below.
  if (state & DFCS_MONO) flags |= BF_MONO;
  // A pressed scroll button is flat, with its arrow one pixel down and right.
  if (state & (DFCS_FLAT | DFCS_PUSHED)) flags |= BF_FLAT;
  edge(dc, face, EDGE_RAISED, flags);
  const int shift = (state & DFCS_PUSHED) ? 1 : 0;
  const RECT g = moved(face, shift, shift);
  if (state & DFCS_INACTIVE) {
    arrow(dc, moved(g, 1, 1), dir, emboss_light());
    arrow(dc, g, dir, emboss_dark());
  } else {
    arrow(dc, g, dir, GetSysColor(COLOR_BTNTEXT));
  }
}

void size_grip(HDC dc, const RECT& r, UINT state) {
  if (!(state & DFCS_TRANSPARENT)) fill_sys(dc, r, COLOR_BTNFACE);
  const int side = std::min(r.right - r.left, r.bottom - r.top);
  const bool mirrored = state & DFCS_SCROLLSIZEGRIPRIGHT;
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  // Three grooves along the diagonals x + y = n from the corner: two shadow lines under one
  // highlight, then a gap.
  for (int n = 1; n < side && n <= 12; ++n) {
    // n = 1, 5 and 9 are gaps, 2 and 3, 6 and 7, 10 and 11 shadow, and 4, 8 and 12 highlight.
    const int m = (n - 1) % 4;
    if (m == 0) continue;
    const COLORREF c = m == 3 ? light : shadow;
    for (int u = 0; u <= n; ++u) {
      const int v = n - u;
      if (u >= side || v >= side) continue;
      const int x = mirrored ? r.left + u : r.right - 1 - u;
      SetPixelV(dc, x, r.bottom - 1 - v, c);
    }
  }
}

void caption_button(HDC dc, const RECT& r, UINT state) {
  RECT face = r;
  // DFCS_CHECKED is dropped so the face is never dithered, and DFCS_ADJUSTRECT is forced so that
  // face becomes the inside for centring the glyph; the caller's r stays as it was.
  push_button(dc, face, (state & ~UINT(DFCS_ADJUSTRECT | DFCS_CHECKED)) | DFCS_ADJUSTRECT);
  // Indexed by the low byte of state, so the order has to follow DFCS_CAPTIONCLOSE, MIN, MAX,
  // RESTORE and HELP, which run from 0 to 4.
  static const Glyph glyphs[] = {{8, 7, kClose}, {8, 7, kMin}, {9, 9, kMax}, {8, 9, kRestore}, {6, 9, kHelp}};
  const UINT kind = state & 0xFF;
  if (kind > DFCS_CAPTIONHELP) return;
  button_glyph(dc, face, glyphs[kind], state, GetSysColor(COLOR_BTNTEXT));
}

void menu_glyph(HDC dc, const RECT& r, UINT state) {
  fill(dc, r, RGB(255, 255, 255));
  const COLORREF black = RGB(0, 0, 0);
  switch (state & 0xFF) {
    case DFCS_MENUCHECK: paint_glyph(dc, r, kCheck, black); break;
    case DFCS_MENUBULLET: paint_glyph(dc, r, Glyph{4, 4, kBullet}, black); break;
    // Despite its name this flag asks for the arrow pointing left, used in right-to-left menus;
    // the usual right-pointing one, DFCS_MENUARROW, is 0 and lands in the default.
    case DFCS_MENUARROWRIGHT: paint_glyph(dc, r, Glyph{4, 7, kSubmenuLeft}, black); break;
    default: paint_glyph(dc, r, Glyph{4, 7, kSubmenuRight}, black); break;
  }
}

void menu_frame(HDC dc, RECT& r) {
  edge(dc, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  const RECT outer = r;
  // edge has already taken two pixels, so only the rest of kMenuFrame is left for the gap: with 3,
  // one pixel a side.
  InflateRect(&r, -(kMenuFrame - 2), -(kMenuFrame - 2));
  const COLORREF menu = GetSysColor(COLOR_MENU);
  fill(dc, {outer.left, outer.top, outer.right, r.top}, menu);
  fill(dc, {outer.left, r.bottom, outer.right, outer.bottom}, menu);
  fill(dc, {outer.left, r.top, r.left, r.bottom}, menu);
  fill(dc, {r.right, r.top, outer.right, r.bottom}, menu);
}

void menu_separator(HDC dc, const RECT& r) {
  fill_sys(dc, r, COLOR_MENU);
  // The two lines straddle the middle: for an item from 0 to 8, y is 3, giving shadow in row 3 and
  // highlight in row 4.
  const int y = (r.top + r.bottom) / 2 - 1;
  fill(dc, {r.left + 1, y, r.right - 1, y + 1}, GetSysColor(COLOR_BTNSHADOW));
  fill(dc, {r.left + 1, y + 1, r.right - 1, y + 2}, GetSysColor(COLOR_BTNHIGHLIGHT));
}

void menu_item(HDC dc, const RECT& r, const MenuItemLook& look) {
  fill_sys(dc, r, look.hot ? COLOR_HIGHLIGHT : COLOR_MENU);
  const COLORREF ink = GetSysColor(look.hot ? (look.grayed ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT) : COLOR_MENUTEXT);
  // Grayed items are embossed on the menu, and plain gray on the highlight.
  const bool embossed = look.grayed && !look.hot;
  auto glyph = [&](const RECT& box, const Glyph& g) {
    if (embossed) {
      paint_glyph(dc, box, g, emboss_light(), 1, 1);
      paint_glyph(dc, box, g, emboss_dark());
    } else {
      paint_glyph(dc, box, g, ink);
    }
  };
  if (look.checked) glyph({r.left, r.top, r.left + look.check_width, r.bottom}, kCheck);
  if (look.popup) glyph({r.right - look.arrow_width, r.top, r.right, r.bottom}, Glyph{4, 7, kSubmenuRight});
  const UINT format = DT_SINGLELINE | DT_VCENTER;
  RECT text{r.left + look.check_width, r.top, r.right - look.arrow_width, r.bottom};
  // Transparent mode keeps DrawText from painting the DC's background colour over the highlight;
  // mode and colour are put back at the end because the DC belongs to the caller.
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old = SetTextColor(dc, ink);
  auto draw = [&](LPCWSTR s, UINT align) {
    if (!s || !*s) return;
    if (embossed)
      embossed_text(dc, s, -1, text, format | align);
    else
      DrawTextW(dc, s, -1, &text, format | align);
  };
  draw(look.text, DT_LEFT);
  // DT_NOPREFIX shows an ampersand in the accelerator as it is instead of underlining the next
  // character.
  draw(look.accel, DT_RIGHT | DT_NOPREFIX);
  SetTextColor(dc, old);
  SetBkMode(dc, mode);
}

namespace {
const char* const kInsertArrow[] = {".....#...", ".....##..", "########.", "#########",
                                    "########.", ".....##..", ".....#..."};
// Must match the map above. The odd height gives the tip, at column 8 of row 3, a middle row of
// its own.
constexpr int kInsertW = 9, kInsertH = 7;
}  // namespace

namespace {
// o outline, y folder, w its lit edge.
const char* const kFolderClosed[] = {"................", "................", "..ooooo.........", ".oyyyyyo........",
                                     "oyyyyyyyoooooo..", "owwwwwwwwwwwwwo.", "owyyyyyyyyyyyyo.", "owyyyyyyyyyyyyo.",
                                     "owyyyyyyyyyyyyo.", "owyyyyyyyyyyyyo.", "owyyyyyyyyyyyyo.", "owyyyyyyyyyyyyo.",
                                     "owyyyyyyyyyyyyo.", "ooooooooooooooo.", "................", "................"};
const char* const kFolderOpen[] = {"................", "................", "..ooooo.........", ".oyyyyyo........",
                                   "oyyyyyyyoooooo..", "oyyyyyyyyyyyyo..", "oyyooooooooooooo", "oyowwwwwwwwwwwo.",
                                   "oyowyyyyyyyyyyo.", "ooowyyyyyyyyyo..", "oowyyyyyyyyyyo..", "oowyyyyyyyyyo...",
                                   "owyyyyyyyyyyo...", "ooooooooooooo...", "................", "................"};
}  // namespace

void folder(HDC dc, int x, int y, bool open) {
  paint_map(dc, x, y, open ? kFolderOpen : kFolderClosed, 16, [](char c, int, int) {
    switch (c) {
      case 'o': return RGB(128, 128, 0);
      case 'w': return RGB(255, 255, 255);
      default: return RGB(255, 255, 0);
    }
  });
}

RECT insert_arrow_rect(POINT tip) {
  // For a tip at (20, 10) this is (12, 7) to (21, 14); the + 1 makes the exclusive right and
  // bottom edges take in the tip column and the last row.
  return RECT{tip.x - kInsertW + 1, tip.y - kInsertH / 2, tip.x + 1, tip.y + kInsertH / 2 + 1};
}

void insert_arrow(HDC dc, POINT tip) {
  const RECT r = insert_arrow_rect(tip);
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  paint_map(dc, r.left, r.top, kInsertArrow, kInsertH, [&](char, int, int) { return ink; });
}

void dark_frame(HDC dc, RECT& r, int thickness) {
  for (int i = 0; i < thickness; ++i) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
}

void tab(HDC dc, const RECT& r) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW),
                 dark = GetSysColor(COLOR_3DDKSHADOW);
  fill_sys(dc, r, COLOR_BTNFACE);
  // The left line starts two pixels down and the top line two pixels in; the single pixel between
  // them makes the slanted corner, with the face colour left outside it.
  fill(dc, {r.left, r.top + 2, r.left + 1, r.bottom}, light);
  fill(dc, {r.left + 1, r.top + 1, r.left + 2, r.top + 2}, light);
  fill(dc, {r.left + 2, r.top, r.right - 2, r.top + 1}, light);
  fill(dc, {r.right - 2, r.top + 2, r.right - 1, r.bottom}, shadow);
  fill(dc, {r.right - 1, r.top + 2, r.right, r.bottom}, dark);
  fill(dc, {r.right - 2, r.top + 1, r.right - 1, r.top + 2}, dark);
}

void expander(HDC dc, POINT c, bool open) {
  // The far edges are exclusive, so + 5 against - 4 leaves four pixels on either side of the
  // centre.
  const RECT box{c.x - 4, c.y - 4, c.x + 5, c.y + 5};
  fill_sys(dc, box, COLOR_WINDOW);
  const COLORREF frame = GetSysColor(COLOR_BTNSHADOW), sign = GetSysColor(COLOR_WINDOWTEXT);
  fill(dc, {box.left, box.top, box.right, box.top + 1}, frame);
  fill(dc, {box.left, box.bottom - 1, box.right, box.bottom}, frame);
  fill(dc, {box.left, box.top, box.left + 1, box.bottom}, frame);
  fill(dc, {box.right - 1, box.top, box.right, box.bottom}, frame);
  fill(dc, {c.x - 2, c.y, c.x + 3, c.y + 1}, sign);
  if (!open) fill(dc, {c.x, c.y - 2, c.x + 1, c.y + 3}, sign);
}

void shade(HDC dc, const RECT& r, Shade s, bool frame) {
  // Indexed by Shade, so the order must follow Black, Gray, White.
  static const int kColors[] = {COLOR_WINDOWFRAME, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
  // A system colour brush belongs to the system and must not be deleted here.
  HBRUSH brush = GetSysColorBrush(kColors[static_cast<int>(s)]);
  if (frame)
    FrameRect(dc, &r, brush);
  else
    FillRect(dc, &r, brush);
}

}  // namespace plat::painter
