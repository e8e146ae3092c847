// Small helpers shared by the GDI tests: a memory DC on a 32-bpp DIB section.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

// A top-down 32-bpp DIB section selected into a memory DC, with direct pixel access.
struct Canvas {
  HDC dc = nullptr;
  HBITMAP bmp = nullptr;
  HGDIOBJ old = nullptr;
  uint32_t* px = nullptr;
  int w, h;
  Canvas(int width, int height, uint32_t fill = 0x00FFFFFF) : w(width), h(height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    px = static_cast<uint32_t*>(bits);
    dc = CreateCompatibleDC(nullptr);
    old = SelectObject(dc, bmp);
    for (int i = 0; i < w * h; i++) px[i] = fill;
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
  uint32_t at(int x, int y) const { return px[y * w + x]; }
  uint32_t& operator()(int x, int y) { return px[y * w + x]; }
  // Rows as text, one character per pixel, for readable failures: '#' where the pixel is `ink`.
  std::string rows(uint32_t ink, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
    if (x1 < 0) x1 = w;
    if (y1 < 0) y1 = h;
    std::string s;
    for (int y = y0; y < y1; y++) {
      for (int x = x0; x < x1; x++) s += at(x, y) == ink ? '#' : '.';
      s += '\n';
    }
    return s;
  }
};
