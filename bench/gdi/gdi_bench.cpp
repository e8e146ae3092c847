// GDI costs on a 600 x 450 window-sized surface: copies, fills, lines, regions, icons.
#include <windows.h>
#include <commctrl.h>

#include <benchmark/benchmark.h>

#include "gdi/gdi_internal.h"

namespace {

// Times GDI operations, singly or in small batches. Surface and Memory own their DC and bitmap and
// release them when the benchmark function returns, so a pen or brush selected into such a DC is
// swapped out and deleted before that. Setup stays outside the timed loop, except in the region
// benchmark, where building the region is the work measured.
constexpr int kW = 600, kH = 450;

struct Surface {
  // Must stay declared before dc: members are initialised in declaration order, and dc is created
  // from bmp.
  HBITMAP bmp = plat::gdi::create_surface_bitmap(kW, kH);
  HDC dc = plat::gdi::create_surface_dc(bmp, POINT{0, 0}, nullptr);
  ~Surface() {
    plat::gdi::delete_surface_dc(dc);
    DeleteObject(bmp);
  }
};

struct Memory {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateBitmap(kW, kH, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  ~Memory() {
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bmp);
  }
};

void BitBltWindow(benchmark::State& st) {
  Surface s;
  Memory m;
  for (auto _ : st) BitBlt(s.dc, 0, 0, kW, kH, m.dc, 0, 0, SRCCOPY);
}
BENCHMARK(BitBltWindow);

void BitBltWindowThroughComplexClip(benchmark::State& st) {
  // A window with 20 child controls clipped out, as WS_CLIPCHILDREN gives.
  HRGN vis = CreateRectRgn(0, 0, kW, kH);
  for (int i = 0; i < 20; i++) {
    // Five columns and four rows of 80 x 40 holes: i = 7 is column 2, row 1, giving left 240, top
    // 120, right 320, bottom 160.
    HRGN c = CreateRectRgn(20 + (i % 5) * 110, 20 + (i / 5) * 100, 100 + (i % 5) * 110, 60 + (i / 5) * 100);
    CombineRgn(vis, vis, c, RGN_DIFF);
    DeleteObject(c);
  }
  HBITMAP bmp = plat::gdi::create_surface_bitmap(kW, kH);
  HDC dc = plat::gdi::create_surface_dc(bmp, POINT{0, 0}, vis);
  Memory m;
  for (auto _ : st) BitBlt(dc, 0, 0, kW, kH, m.dc, 0, 0, SRCCOPY);
  plat::gdi::delete_surface_dc(dc);
  DeleteObject(bmp);
  DeleteObject(vis);
}
BENCHMARK(BitBltWindowThroughComplexClip);

void FillRectWindow(benchmark::State& st) {
  Surface s;
  HBRUSH br = CreateSolidBrush(RGB(212, 208, 200));
  RECT r{0, 0, kW, kH};
  for (auto _ : st) FillRect(s.dc, &r, br);
  DeleteObject(br);
}
BENCHMARK(FillRectWindow);

void SmallFillsAndFrames(benchmark::State& st) {
  // A page of 60 controls: each a background fill and a frame.
  Surface s;
  HBRUSH face = CreateSolidBrush(RGB(212, 208, 200)), dark = CreateSolidBrush(RGB(128, 128, 128));
  for (auto _ : st)
    for (int i = 0; i < 60; i++) {
      // Six columns by ten rows; the last, i = 59, spans 485 to 570 across and 397 to 432 down,
      // still within the surface.
      RECT r{10 + (i % 6) * 95, 10 + (i / 6) * 43, 95 + (i % 6) * 95, 45 + (i / 6) * 43};
      FillRect(s.dc, &r, face);
      FrameRect(s.dc, &r, dark);
    }
  DeleteObject(face);
  DeleteObject(dark);
}
BENCHMARK(SmallFillsAndFrames);

void StretchHalftone(benchmark::State& st) {
  Surface s;
  Memory m;
  SetStretchBltMode(s.dc, HALFTONE);
  for (auto _ : st) StretchBlt(s.dc, 0, 0, kW / 2, kH / 2, m.dc, 0, 0, kW, kH, SRCCOPY);
}
BENCHMARK(StretchHalftone);

void PatInvertHalftoneBar(benchmark::State& st) {
  Surface s;
  WORD bits[8];
  // Each WORD is one row of the 1-bpp bitmap, and alternating 0x55 with 0xAA shifts every other
  // row by one pixel, which makes a checkerboard.
  for (int i = 0; i < 8; i++) bits[i] = (i & 1) ? 0xAA : 0x55;
  HBITMAP pat = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH br = CreatePatternBrush(pat);
  SelectObject(s.dc, br);
  // PATINVERT XORs the brush into the pixels, so every second call restores what the one before it
  // changed.
  for (auto _ : st) PatBlt(s.dc, 200, 0, 4, kH, PATINVERT);
  // A stock brush takes its place so that br is no longer selected when it is deleted.
  SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(br);
  DeleteObject(pat);
}
BENCHMARK(PatInvertHalftoneBar);

void LinesDotted(benchmark::State& st) {
  Surface s;
  HPEN pen = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
  SelectObject(s.dc, pen);
  for (auto _ : st)
    for (int y = 0; y < kH; y += 10) {
      MoveToEx(s.dc, 0, y, nullptr);
      LineTo(s.dc, kW, y);
    }
  SelectObject(s.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}
BENCHMARK(LinesDotted);

// A line whose length is far beyond its bitmap (budget 10 us): the cost follows the pixels drawn.
void LineFarBeyondA100x100Bitmap(benchmark::State& st) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateBitmap(100, 100, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  for (auto _ : st) {
    MoveToEx(dc, 0, 0, nullptr);
    // The line falls one pixel for every seven across, so it leaves the bitmap on the right at
    // about y = 14, after some 100 pixels.
    LineTo(dc, 1000000000, 1000000000 / 7);
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bmp);
}
BENCHMARK(LineFarBeyondA100x100Bitmap)->Unit(benchmark::kMicrosecond);

void RegionCombineChildren(benchmark::State& st) {
  for (auto _ : st) {
    HRGN vis = CreateRectRgn(0, 0, kW, kH);
    for (int i = 0; i < 40; i++) {
      HRGN c = CreateRectRgn(5 + (i % 8) * 74, 5 + (i / 8) * 88, 70 + (i % 8) * 74, 80 + (i / 8) * 88);
      CombineRgn(vis, vis, c, RGN_DIFF);
      DeleteObject(c);
    }
    // The point lies in the gap between column 3, which ends at x = 292, and column 4, which
    // starts at 301, so it is inside the region.
    benchmark::DoNotOptimize(PtInRegion(vis, 300, 200));
    DeleteObject(vis);
  }
}
BENCHMARK(RegionCombineChildren);

void DrawIcons16(benchmark::State& st) {
  Surface s;
  HICON icon = LoadIconA(nullptr, IDI_INFORMATION);
  HIMAGELIST il = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
  ImageList_AddIcon(il, icon);
  // Three rows of ten, 20 pixels apart, so the 16-pixel icons never overlap.
  for (auto _ : st)
    for (int i = 0; i < 30; i++) ImageList_Draw(il, 0, s.dc, (i % 10) * 20, (i / 10) * 20, ILD_TRANSPARENT);
  ImageList_Destroy(il);
}
BENCHMARK(DrawIcons16);

}  // namespace
