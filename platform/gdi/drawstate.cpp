// DrawState: icons, bitmaps and text drawn normally or in the disabled (embossed) look.
#include <cstring>
#include <vector>

#include "gdi/icon_internal.h"

namespace plat::gdi {

namespace {

// Draws an icon, bitmap or text string at a point, either as it is or as a flat or embossed
// silhouette. Both entry points pack their arguments into one Source and share draw_state, which
// first fills in a missing size by measuring the object. The normal look paints directly on the
// target by moving its viewport origin. The disabled and mono looks render into a temporary 32-bpp
// bitmap, turn that into a coverage mask and blend the mask in system or brush colours.
constexpr UINT kDrawText = 0x00000020 | 0x00000100;  // DT_SINGLELINE | DT_NOCLIP
constexpr UINT kNoPrefix = 0x00000800;  // DT_NOPREFIX
constexpr UINT kHidePrefix = 0x00100000;  // DT_HIDEPREFIX
constexpr UINT kCalcRect = 0x00000400;  // DT_CALCRECT

COLORREF sys_color(int index, COLORREF fallback) {
  return user_hooks().sys_color ? user_hooks().sys_color(index) : fallback;
}

// `data` is a handle or a string pointer depending on `type`; `len` and `wide` matter only for
// text, where a `len` of 0 means the string is null-terminated.
struct Source {
  UINT type;
  LPARAM data;
  WPARAM len;
  bool wide;
};

// Draws the object at (0, 0) of `dc` in its normal look.
bool draw_object(HDC dc, const Source& s, int cx, int cy, UINT flags) {
  switch (s.type) {
    // An icon keeps its own size; the area only bounds it.
    case DST_ICON: return DrawIconEx(dc, 0, 0, reinterpret_cast<HICON>(s.data), 0, 0, 0, nullptr, DI_NORMAL);
    case DST_BITMAP: {
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, reinterpret_cast<HBITMAP>(s.data));
      // The blit copies cx by cy pixels unscaled, so a smaller area crops the bitmap. It is
      // skipped when the bitmap could not be selected.
      BOOL ok = old && BitBlt(dc, 0, 0, cx, cy, mem, 0, 0, SRCCOPY);
      if (old) SelectObject(mem, old);
      DeleteDC(mem);
      return ok;
    }
    case DST_TEXT:
    case DST_PREFIXTEXT: {
      RECT r{0, 0, cx, cy};
      UINT fmt = kDrawText | (s.type == DST_TEXT ? kNoPrefix : 0) | ((flags & DSS_HIDEPREFIX) ? kHidePrefix : 0);
      int n = s.len ? static_cast<int>(s.len) : -1;
      int bk = SetBkMode(dc, TRANSPARENT);
      int ok = 0;
      if (s.wide)
        ok = DrawTextW(dc, reinterpret_cast<LPCWSTR>(s.data), n, &r, fmt);
      else
        ok = DrawTextA(dc, reinterpret_cast<LPCSTR>(s.data), n, &r, fmt);
      SetBkMode(dc, bk);
      return ok != 0;
    }
    default: return false;
  }
}

// Measures without drawing: icons and bitmaps report their stored size, and text is laid out with
// DT_CALCRECT, which only updates `r`.
bool object_size(HDC dc, const Source& s, int* cx, int* cy) {
  if (s.type == DST_ICON) {
    Icon* i = icon_object(reinterpret_cast<HICON>(s.data));
    if (!i) return false;
    *cx = i->w;
    *cy = i->h;
    return true;
  }
  if (s.type == DST_BITMAP) {
    BITMAP bm;
    if (!GetObjectA(reinterpret_cast<HBITMAP>(s.data), sizeof bm, &bm)) return false;
    *cx = bm.bmWidth;
    *cy = bm.bmHeight;
    return true;
  }
  RECT r{0, 0, 0, 0};
  int n = s.len ? static_cast<int>(s.len) : -1;
  UINT fmt = kDrawText | kCalcRect | (s.type == DST_TEXT ? kNoPrefix : 0);
  if (s.wide ? !DrawTextW(dc, reinterpret_cast<LPCWSTR>(s.data), n, &r, fmt)
             : !DrawTextA(dc, reinterpret_cast<LPCSTR>(s.data), n, &r, fmt))
    return false;
  *cx = r.right - r.left;
  *cy = r.bottom - r.top;
  return true;
}

BOOL draw_state(HDC hdc, HBRUSH fore, DRAWSTATEPROC proc, const Source& s, int x, int y, int cx, int cy, UINT flags) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  if (s.type == DST_COMPLEX || proc) {
    // Owner-drawn content is not used by any caller here.
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
  }
  // Only a zero dimension is replaced by the measured one; a negative one stays and ends the call
  // below as a success with nothing drawn.
  if (cx == 0 || cy == 0) {
    int w = 0, h = 0;
    if (!object_size(hdc, s, &w, &h)) return FALSE;
    if (!cx) cx = w;
    if (!cy) cy = h;
  }
  if (cx <= 0 || cy <= 0) return TRUE;
  UINT state = flags & 0x7FF0;
  if (!(state & (DSS_DISABLED | DSS_MONO))) {
    // The normal look draws straight onto the target, offset to (x, y).
    const int saved = s.type == DST_ICON ? SaveDC(hdc) : 0;
    // Icons ignore cx and cy when drawn, so the clip enforces them. It must be set before the
    // origin moves, because x and y are relative to the old origin.
    if (saved) IntersectClipRect(hdc, x, y, x + cx, y + cy);
    POINT old;
    // The viewport offset is in device units, so the logical distance is converted first: at two
    // pixels per unit, x = 10 shifts by 20.
    OffsetViewportOrgEx(hdc, dc->dev_x(x) - dc->dev_x(0), dc->dev_y(y) - dc->dev_y(0), &old);
    bool ok = draw_object(hdc, s, cx, cy, flags);
    SetViewportOrgEx(hdc, old.x, old.y, nullptr);
    if (saved) RestoreDC(hdc, saved);
    return ok;
  }
  // Other looks start from the object's shape: its dark pixels drawn on white.
  HDC mem = CreateCompatibleDC(hdc);
  HBITMAP bmp = CreateBitmap(cx, cy, 1, 32, nullptr);
  if (!mem || !bmp) {
    DeleteDC(mem);
    DeleteObject(bmp);
    return FALSE;
  }
  HGDIOBJ old = SelectObject(mem, bmp);
  // Pixels the object leaves untouched stay white and so get zero coverage.
  PatBlt(mem, 0, 0, cx, cy, WHITENESS);
  SelectObject(mem, GetCurrentObject(hdc, OBJ_FONT));
  SetTextColor(mem, RGB(0, 0, 0));
  draw_object(mem, s, cx, cy, flags);
  PixelView v{};
  bitmap_pixels(bmp, &v);
  std::vector<uint8_t> shape(static_cast<size_t>(cx) * cy);
  for (int yy = 0; yy < cy; yy++)
    for (int xx = 0; xx < cx; xx++) {
      uint32_t w = v.bits[yy * v.stride + xx];
      // Dark means a channel sum of at most 382: grey 127 (381) is covered, grey 128 (384) is not.
      shape[static_cast<size_t>(yy) * cx + xx] = (((w >> 16) & 0xFF) + ((w >> 8) & 0xFF) + (w & 0xFF)) <= 382 ? 255 : 0;
    }
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(bmp);
  POINT d{x, y};
  LPtoDP(hdc, &d, 1);
  // Disabled wins when both looks are requested, and `fore` is then ignored.
  if (state & DSS_DISABLED) {
    // Embossed: a highlight one pixel down and right, the shadow on top.
    blend_coverage(hdc, d.x + 1, d.y + 1, shape.data(), cx, cy, cx, sys_color(20, RGB(255, 255, 255)));
    blend_coverage(hdc, d.x, d.y, shape.data(), cx, cy, cx, sys_color(16, RGB(128, 128, 128)));
  } else {
    LOGBRUSH lb{};
    COLORREF c = fore && GetObjectA(fore, sizeof lb, &lb) ? lb.lbColor : sys_color(18, RGB(0, 0, 0));
    blend_coverage(hdc, d.x, d.y, shape.data(), cx, cy, cx, c);
  }
  return TRUE;
}

}  // namespace

}  // namespace plat::gdi

using namespace plat::gdi;

extern "C" {

BOOL WINAPI DrawStateA(HDC hdc, HBRUSH fore, DRAWSTATEPROC proc, LPARAM data, WPARAM len, int x, int y, int cx, int cy,
                       UINT flags) {
  // The low four bits of the flags select the object type; the state bits lie above them.
  return draw_state(hdc, fore, proc, Source{flags & 0xF, data, len, false}, x, y, cx, cy, flags);
}

BOOL WINAPI DrawStateW(HDC hdc, HBRUSH fore, DRAWSTATEPROC proc, LPARAM data, WPARAM len, int x, int y, int cx, int cy,
                       UINT flags) {
  return draw_state(hdc, fore, proc, Source{flags & 0xF, data, len, true}, x, y, cx, cy, flags);
}

}  // extern "C"
