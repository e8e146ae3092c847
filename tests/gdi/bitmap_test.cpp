// Bitmaps and DIB sections: formats, row order, pixel access and DIB transfers.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi_test_util.h"

namespace {

// Creates bitmaps of different depths and compares what GDI calls report with the bytes actually
// stored. make_dib() fills a header with its colour table and hands back the section's memory, so
// a test can draw through a DC and look at the bits, or write the bits and read them through a DC.
// The colour table follows the header directly, as BITMAPINFO requires. Bitmaps are taken out of a
// DC, or the DC is deleted, before the bitmap itself is deleted.
struct DibInfo {
  BITMAPINFOHEADER h;
  RGBQUAD colors[256];
};

// The caller keeps info, so it can change the table and create another section from it. The
// address put in bits belongs to the bitmap and is valid only until that is deleted.
HBITMAP make_dib(int w, int h, int bpp, bool top_down, void** bits, DibInfo* info) {
  std::memset(info, 0, sizeof *info);
  info->h.biSize = sizeof(BITMAPINFOHEADER);
  info->h.biWidth = w;
  info->h.biHeight = top_down ? -h : h;
  info->h.biPlanes = 1;
  info->h.biBitCount = static_cast<WORD>(bpp);
  int n = bpp <= 8 ? 1 << bpp : 0;
  for (int i = 0; i < n; i++) {
    // A grey ramp, with entry 1 pure red so that small tables hold a colour.
    uint8_t v = static_cast<uint8_t>(n > 1 ? i * 255 / (n - 1) : 0);
    info->colors[i] = RGBQUAD{v, v, v, 0};
  }
  // A two-entry table keeps plain black and white. RGBQUAD starts with blue, so the 255 in third
  // place is red.
  if (n > 2) info->colors[1] = RGBQUAD{0, 0, 255, 0};
  return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info), DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

TEST(DibSection, FormatsAndRowOrder) {
  struct Case {
    int bpp;
    COLORREF color;  // drawn at (1, 0), the top row
    // Differs from color only at 16 bpp, where a channel keeps 5 bits: 128 becomes 16 and widens
    // to 16 * 8 + 16 / 4 = 132, while 255 and 8 survive.
    COLORREF stored;  // read back
    // Rows are rounded up to 4 bytes: 10 pixels at 24 bpp take 30 bytes and are stored in 32.
    int stride;  // bytes per row for width 10
  } cases[] = {
      {1, RGB(255, 255, 255), RGB(255, 255, 255), 4}, {4, RGB(255, 0, 0), RGB(255, 0, 0), 8},
      {8, RGB(255, 0, 0), RGB(255, 0, 0), 12},        {16, RGB(255, 128, 8), RGB(255, 132, 8), 20},
      {24, RGB(1, 2, 3), RGB(1, 2, 3), 32},           {32, RGB(1, 2, 3), RGB(1, 2, 3), 40},
  };
  for (const Case& c : cases)
    for (bool top_down : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.bpp << " bpp, top-down " << top_down);
      void* bits = nullptr;
      DibInfo info;
      HBITMAP bmp = make_dib(10, 3, c.bpp, top_down, &bits, &info);
      ASSERT_NE(bmp, nullptr);
      ASSERT_NE(bits, nullptr);
      DIBSECTION ds{};
      ASSERT_EQ(GetObject(bmp, sizeof ds, &ds), static_cast<int>(sizeof ds));
      EXPECT_EQ(ds.dsBm.bmWidthBytes, c.stride);
      EXPECT_EQ(ds.dsBm.bmBits, bits);
      EXPECT_EQ(ds.dsBmih.biSizeImage, static_cast<DWORD>(c.stride * 3));
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, bmp);
      EXPECT_EQ(SetPixel(dc, 1, 0, c.color), c.stored);
      EXPECT_EQ(GetPixel(dc, 1, 0), c.stored);
      // Valid columns are 0 to 9, so x = 10 is the first one outside.
      EXPECT_EQ(GetPixel(dc, 10, 0), CLR_INVALID);
      // The top row is the first stored row of a top-down DIB and the last of a bottom-up one.
      const uint8_t* row = static_cast<uint8_t*>(bits) + (top_down ? 0 : 2 * c.stride);
      const uint8_t* other = static_cast<uint8_t*>(bits) + (top_down ? 2 * c.stride : 0);
      bool changed = false, other_changed = false;
      for (int i = 0; i < c.stride; i++) {
        // Relies on the section starting out zeroed, so that a non-zero byte must come from
        // SetPixel.
        changed |= row[i] != 0;
        other_changed |= other[i] != 0;
      }
      EXPECT_TRUE(changed);
      EXPECT_FALSE(other_changed);
      SelectObject(dc, old);
      DeleteDC(dc);
      DeleteObject(bmp);
    }
}

TEST(DibSection, ThirtyTwoBitWordsAreRedGreenBlueWithAlphaKeptByCopies) {
  Canvas src(2, 1), dst(2, 1);
  src(0, 0) = 0x80112233;
  BitBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.at(0, 0), 0x80112233u) << "plain copies keep the alpha byte";
  // The stored word has red in its higher bits and COLORREF has it in the lowest byte, so the same
  // colour is written here through RGB().
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0x11, 0x22, 0x33));
  SetPixel(dst.dc, 1, 0, RGB(0x11, 0x22, 0x33));
  EXPECT_EQ(dst.at(1, 0), 0x00112233u) << "drawing writes alpha 0";
}

TEST(DibSection, GetAndSetDIBitsConvertFormats) {
  HBITMAP bmp = CreateBitmap(3, 2, 1, 32, nullptr);
  // 24-bpp bottom-up rows: stride 12; the first stored row is the bottom one.
  uint8_t data[24] = {};
  data[0] = 0xFF;  // bottom-left blue
  // Byte 20: the second stored row starts at 12, its third pixel at 6 more, and red is the last of
  // the three bytes.
  data[12 + 3 * 2 + 2] = 0xFF;  // top-right red
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 3;
  bi.bmiHeader.biHeight = 2;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  EXPECT_EQ(SetDIBits(nullptr, bmp, 0, 2, data, &bi, DIB_RGB_COLORS), 2);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bmp);
  // Row 1 is the bottom one, so the first stored pixel appears here.
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 2, 0), RGB(255, 0, 0));
  // Deleting the DC releases the bitmap, which GetDIBits requires not to be selected.
  DeleteDC(dc);

  BITMAPINFO q{};
  q.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With a bit count of 0 and no buffer, the call only fills in the header.
  ASSERT_NE(GetDIBits(nullptr, bmp, 0, 0, nullptr, &q, DIB_RGB_COLORS), 0);
  EXPECT_EQ(q.bmiHeader.biWidth, 3);
  EXPECT_EQ(q.bmiHeader.biBitCount, 32);
  uint8_t back[24] = {};
  EXPECT_EQ(GetDIBits(nullptr, bmp, 0, 2, back, &bi, DIB_RGB_COLORS), 2);
  // The padding matches too: each row has 9 bytes of colour and 3 that are zero in both arrays.
  EXPECT_EQ(std::memcmp(back, data, sizeof data), 0);
  DeleteObject(bmp);
}

TEST(DibSection, BadHeadersFail) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 4;
  bi.bmiHeader.biHeight = 4;
  bi.bmiHeader.biPlanes = 1;
  // Starts non-null, so the first failure must itself set the pointer to null.
  void* bits = reinterpret_cast<void*>(1);
  for (int bpp : {0, 3, 64}) {
    bi.bmiHeader.biBitCount = static_cast<WORD>(bpp);
    EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << bpp;
    EXPECT_EQ(bits, nullptr);
  }
  bi.bmiHeader.biBitCount = 32;
  // The depth is valid now, so only the width of 1048576 pixels can cause the refusal.
  bi.bmiHeader.biWidth = 1 << 20;
  EXPECT_EQ(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
}

TEST(DeviceBitmap, ZeroSizeGivesTheSharedMonochromeBitmap) {
  HBITMAP a = CreateBitmap(0, 5, 1, 32, nullptr);
  HBITMAP b = CreateCompatibleBitmap(nullptr, 0, 0);
  ASSERT_NE(a, nullptr);
  // The same handle comes back whether one dimension is zero or both, and the requested depth is
  // ignored. A negative size, checked last, fails instead.
  EXPECT_EQ(a, b);
  BITMAP bm{};
  GetObject(a, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(CreateBitmap(-1, 5, 1, 32, nullptr), nullptr);
}

TEST(DibSection, PaletteSectionsBlitThroughTheirColourTable) {
  for (int bpp : {1, 8}) {
    void* bits = nullptr;
    DibInfo info;
    HBITMAP bmp = make_dib(4, 1, bpp, true, &bits, &info);
    if (bpp == 1) {
      // A 1-bpp section draws the colours of its table, not the DC's text and background.
      DeleteObject(bmp);
      info.colors[0] = RGBQUAD{0, 0, 255, 0};  // red
      info.colors[1] = RGBQUAD{255, 0, 0, 0};  // blue
      bmp = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
      // The highest bit is the leftmost pixel, so 0x40 sets only pixel 1 and leaves pixel 0 at
      // entry 0.
      static_cast<uint8_t*>(bits)[0] = 0x40;  // pixel 1 uses entry 1
    } else {
      uint8_t* p = static_cast<uint8_t*>(bits);
      p[0] = 1;  // red (entry 1)
      p[1] = 255;  // white
    }
    HDC src = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(src, bmp);
    Canvas dst(4, 1, 0x123456);
    // Green is in neither table position that is checked, so using the text colour by mistake
    // would be seen.
    SetTextColor(dst.dc, RGB(0, 255, 0));
    BitBlt(dst.dc, 0, 0, 4, 1, src, 0, 0, SRCCOPY);
    if (bpp == 1) {
      EXPECT_EQ(dst.at(0, 0), 0xFF0000u);
      EXPECT_EQ(dst.at(1, 0), 0x0000FFu);
    } else {
      EXPECT_EQ(dst.at(0, 0), 0xFF0000u);
      EXPECT_EQ(dst.at(1, 0), 0xFFFFFFu);
    }
    // Drawing into a palette section stores the nearest entry.
    Canvas grey(1, 1, 0x7F7F7F);
    // In the 8-bpp ramp entry i has grey level i, so 0x7F is matched exactly by entry 127.
    BitBlt(src, 2, 0, 1, 1, grey.dc, 0, 0, SRCCOPY);
    if (bpp == 8) { EXPECT_EQ(static_cast<uint8_t*>(bits)[2], 127) << "grey ramp entry"; }
    SelectObject(src, old);
    DeleteDC(src);
    DeleteObject(bmp);
  }
}

namespace {

// LoadBitmap without a module gives the system's bitmaps: the check box cells are 13 pixels,
// four to a row, drawn as the check boxes and radio buttons are.
TEST(SystemBitmaps, CheckBoxesHoldFourColumnsOfThirteenPixelCells) {
  HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(OBM_CHECKBOXES));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
  // Four columns of 13 pixels make 52, and three rows make 39.
  EXPECT_EQ(info.bmWidth, 52);
  EXPECT_EQ(info.bmHeight, 39);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  struct Case {
    // Sample points, written as the cell's offset plus a place inside it: 13 + 6 is the middle of
    // the second column.
    int x, y;
    int color;
    const char* what;
  } cases[] = {
      {2, 6, COLOR_WINDOW, "clear box: window inside"},
      {13 + 6, 6, COLOR_WINDOWTEXT, "checked box: the mark"},
      {26 + 2, 6, COLOR_BTNFACE, "pushed box: face inside"},
      {0, 0, COLOR_BTNSHADOW, "the sunken edge"},
      {13 + 6, 13 + 6, COLOR_WINDOWTEXT, "checked radio: the dot"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPixel(dc, c.x, c.y), GetSysColor(c.color)) << c.what;
  SelectObject(dc, old);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(bitmap)) << "the caller's own";
  SetLastError(0);
  EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(32000)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

}  // namespace
