// A 32-bpp memory DC with a selected font, white to start with, for pixel checks.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

// Supports tests that draw with GDI and then read the pixels from memory. SetUp creates the DC and
// its bitmap, selects a font through use_font() and whitens the surface; TearDown puts the DC's
// first objects back before deleting its own. Colours are 0xRRGGBB words, the order in which the
// bitmap stores them, not COLORREF order.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}
inline bool empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

class TextDc : public ::testing::Test {
 protected:
  static constexpr int kW = 320, kH = 120;
  HDC dc = nullptr;
  HBITMAP bmp = nullptr, old_bmp = nullptr;
  HFONT font = nullptr, old_font = nullptr;
  uint32_t* bits = nullptr;

  void SetUp() override {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = kW;
    // The negative height puts the top row first, so pixel (x, y) is simply bits[y * kW + x].
    bi.bmiHeader.biHeight = -kH;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* p = nullptr;
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
    ASSERT_TRUE(bmp && p);
    bits = static_cast<uint32_t*>(p);
    old_bmp = static_cast<HBITMAP>(SelectObject(dc, bmp));
    use_font(-11, u"MS Shell Dlg");
    clear();
  }
  void TearDown() override {
    SelectObject(dc, old_font);
    SelectObject(dc, old_bmp);
    DeleteObject(font);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  void use_font(LONG height, const char16_t* face, LONG weight = FW_NORMAL, bool italic = false, bool underline = false,
                bool strikeout = false) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeout;
    // Stops one short of the array, so the zeroed last element ends the name.
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    HFONT f = CreateFontIndirectW(&lf);
    HGDIOBJ prev = SelectObject(dc, f);
    // Only the first font replaced is the DC's own, which TearDown selects again.
    if (!old_font) old_font = static_cast<HFONT>(prev);
    // Deleted only now, when the new font has taken its place in the DC.
    if (font) DeleteObject(font);
    font = f;
  }
  void clear() { std::fill(bits, bits + kW * kH, kWhite); }
  uint32_t pixel(int x, int y) const { return bits[y * kW + x] & 0xFFFFFF; }
  // Bounding box of everything that is not white.
  RECT ink_box() const {
    // Starts inside out, so that without ink empty() is true.
    RECT r{kW, kH, 0, 0};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (pixel(x, y) != kWhite) {
          r.left = std::min<LONG>(r.left, x);
          r.top = std::min<LONG>(r.top, y);
          r.right = std::max<LONG>(r.right, x + 1);
          r.bottom = std::max<LONG>(r.bottom, y + 1);
        }
    return r;
  }
  int width(const char* s) {
    SIZE sz;
    GetTextExtentPoint32A(dc, s, static_cast<int>(strlen(s)), &sz);
    return sz.cx;
  }
};
