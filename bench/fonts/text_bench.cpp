// A 40-character line of dialog text ("MS Shell Dlg" 8 pt) drawn into a 32-bpp memory DC
// once its glyphs are cached.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstring>

namespace {

// Times drawing and measuring one fixed line of text. Each benchmark builds its own Target, whose
// constructor selects a bitmap and font into a memory DC and draws the line once, so the timed
// loop starts with that work done.
const char kLine[] = "Apply Enhanced Syntax Coloring to editor";  // 40 characters
// 40 characters plus the terminating zero; the calls below pass a literal 40 that has to match.
static_assert(sizeof(kLine) == 41);

struct Target {
  HDC dc;
  HBITMAP bmp, old_bmp;
  HFONT font, old_font;
  Target() {
    dc = CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 400;
    bi.bmiHeader.biHeight = -24;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    old_bmp = static_cast<HBITMAP>(SelectObject(dc, bmp));
    LOGFONTA lf{};
    // 8 * 96 / 72 is 10.67, rounded to 11, so the height is -11; the minus sign asks for character
    // height instead of cell height.
    lf.lfHeight = -MulDiv(8, 96, 72);
    lf.lfWeight = FW_NORMAL;
    strcpy(lf.lfFaceName, "MS Shell Dlg");
    font = CreateFontIndirectA(&lf);
    old_font = static_cast<HFONT>(SelectObject(dc, font));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 2, 4, kLine, 40);  // caches the glyphs
  }
  ~Target() {
    // The old objects go back first, since GDI does not delete a font or bitmap properly while it
    // is selected.
    SelectObject(dc, old_font);
    SelectObject(dc, old_bmp);
    DeleteObject(font);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
};

void BM_TextOutDialogLine(benchmark::State& state) {
  Target t;
  for (auto _ : state) benchmark::DoNotOptimize(TextOutA(t.dc, 2, 4, kLine, 40));
}
BENCHMARK(BM_TextOutDialogLine);

void BM_DrawTextDialogLine(benchmark::State& state) {
  Target t;
  RECT rc{0, 0, 400, 24};
  for (auto _ : state)
    benchmark::DoNotOptimize(DrawTextA(t.dc, kLine, 40, &rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX));
}
BENCHMARK(BM_DrawTextDialogLine);

void BM_TextExtentDialogLine(benchmark::State& state) {
  Target t;
  SIZE size;
  for (auto _ : state) benchmark::DoNotOptimize(GetTextExtentPoint32A(t.dc, kLine, 40, &size));
}
BENCHMARK(BM_TextExtentDialogLine);

}  // namespace
