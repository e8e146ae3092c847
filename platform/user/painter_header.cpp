// Painter: the header control's items and what dragging shows (the translucent image of a
// dragged item, its drop marker and the line of a divider being dragged).
#include <cstdint>

#include "user/painter.h"

namespace plat::painter {

void header_item(HDC dc, const RECT& r, bool pushed) {
  RECT face = r;
  if (pushed)
    edge(dc, face, BDR_RAISEDOUTER, BF_RECT | BF_FLAT | BF_MIDDLE);
  else
    edge(dc, face, EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
}

void drop_marker(HDC dc, int x, int top, int bottom) { fill_sys(dc, RECT{x - 1, top, x + 1, bottom}, COLOR_HIGHLIGHT); }

void tracking_line(HDC dc, int x, int top, int bottom) { PatBlt(dc, x - 1, top, 2, bottom - top, DSTINVERT); }

namespace {

// A top-down 32-bit DIB section of w x h selected into a memory DC.
struct Surface {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* bits = nullptr;
  Surface(HDC like, int w, int h) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    bmp = CreateDIBSection(like, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint32_t*>(p);
    dc = CreateCompatibleDC(like);
    if (bmp && dc) old = SelectObject(dc, bmp);
  }
  ~Surface() {
    if (dc && old) SelectObject(dc, old);
    if (dc) DeleteDC(dc);
    if (bmp) DeleteObject(bmp);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  bool ok() const { return bits && dc && old; }
};

}  // namespace

void translucent_copy(HDC dst, const RECT& at, HDC src, POINT from) {
  const int w = at.right - at.left, h = at.bottom - at.top;
  if (w <= 0 || h <= 0) return;
  Surface under(dst, w, h), over(dst, w, h);
  if (!under.ok() || !over.ok()) return;
  BitBlt(under.dc, 0, 0, w, h, dst, at.left, at.top, SRCCOPY);
  BitBlt(over.dc, 0, 0, w, h, src, from.x, from.y, SRCCOPY);
  const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t i = 0; i < n; ++i) {
    // Per channel (a + b) / 2 without carries between the channels.
    const uint32_t a = under.bits[i], b = over.bits[i];
    under.bits[i] = ((a & b) + (((a ^ b) & 0x00FEFEFEu) >> 1)) & 0x00FFFFFFu;
  }
  BitBlt(dst, at.left, at.top, w, h, under.dc, 0, 0, SRCCOPY);
}

}  // namespace plat::painter
