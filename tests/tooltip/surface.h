// A 32-bit DIB section selected into a memory DC: the drawing target of the renderer's tests,
// fuzz targets and benchmark.
#pragma once
#include <windows.h>

// A 32-bit section, top row first; bits receives its pixel words (0xAARRGGBB).
inline HBITMAP MakeSection32(int width, int height, DWORD** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  *bits = static_cast<DWORD*>(pixels);
  return bitmap;
}

// A white surface selected into a memory DC.
class Surface {
 public:
  Surface(int width = 400, int height = 300) : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = MakeSection32(width, height, &bits_);
    old_ = SelectObject(dc_, bitmap_);
    Fill(0xFFFFFF);
  }
  ~Surface() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  HDC dc() const { return dc_; }
  DWORD pixel(int x, int y) const { return bits_[y * width_ + x] & 0xFFFFFF; }
  void Fill(DWORD v) {
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = v;
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  DWORD* bits_ = nullptr;
};
