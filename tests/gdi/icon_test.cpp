// Icons and cursors: colour plus mask, drawing modes, resources, files and system images.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "gdi/icon_internal.h"
#include "gdi_test_util.h"

namespace {

// A 4x4 icon: the left half opaque (colour red in column 0, blue in column 1), the right half
// transparent with an XOR colour of green in column 2 and black in column 3.
HICON make_icon() {
  // The fill of 0 leaves column 3 black without writing it. It also leaves the top byte of each
  // pixel zero, so the image carries no alpha and transparency comes from the mask alone.
  Canvas color(4, 4, 0);
  for (int y = 0; y < 4; y++) {
    color(0, y) = 0xFF0000;
    color(1, y) = 0x0000FF;
    color(2, y) = 0x00FF00;
  }
  // CreateBitmap takes rows padded to 16 bits, so one WORD is one row. In little-endian memory
  // 0x30 is the first byte, and its highest bit is column 0: 0, 0, 1, 1 for the four columns.
  const WORD mask_bits[4] = {0x30, 0x30, 0x30, 0x30};  // 0011 0000: columns 2, 3 transparent
  HBITMAP mask = CreateBitmap(4, 4, 1, 1, mask_bits);
  HBITMAP cbmp = CreateBitmap(4, 4, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, cbmp);
  BitBlt(dc, 0, 0, 4, 4, color.dc, 0, 0, SRCCOPY);
  // The bitmap must leave the DC here, because DeleteObject fails on a bitmap that is still
  // selected.
  SelectObject(dc, old);
  DeleteDC(dc);
  // With fIcon TRUE the two zero hot spot values are ignored; an icon's hot spot is its centre.
  ICONINFO ii{TRUE, 0, 0, mask, cbmp};
  HICON icon = CreateIconIndirect(&ii);
  // CreateIconIndirect copies both bitmaps, so these two still belong to this function. The caller
  // owns the returned icon and has to destroy it.
  DeleteObject(mask);
  DeleteObject(cbmp);
  return icon;
}

HMODULE self() { return GetModuleHandleA(nullptr); }

}  // namespace

// Draws the same icon over mid grey with each flag and compares one row, column by column. The
// mask is ANDed with the destination first, then the image is XORed in.
TEST(Icon, DrawModesCombineMaskAndImage) {
  HICON icon = make_icon();
  ASSERT_NE(icon, nullptr);
  struct Case {
    UINT flags;
    // Expected colours for icon columns 0 to 3. For DI_NORMAL, column 2 keeps the grey through its
    // mask bit and is then XORed: 0x808080 ^ 0x00FF00 = 0x807F80. Column 3 XORs with black and
    // stays grey. DI_IMAGE ignores the mask, so column 3 becomes plain black.
    uint32_t col[4];
  } cases[] = {
      {DI_NORMAL, {0xFF0000, 0x0000FF, 0x00FF00 ^ 0x808080, 0x808080}},
      {DI_MASK, {0, 0, 0x808080, 0x808080}},
      {DI_IMAGE, {0xFF0000, 0x0000FF, 0x00FF00, 0}},
  };
  for (const Case& c : cases) {
    // At (1, 1) the 4x4 icon leaves a one-pixel border on a 6x6 canvas, so the corner checks below
    // notice drawing outside it.
    Canvas cv(6, 6, 0x808080);
    // Width and height 0 without DI_DEFAULTSIZE mean the icon's own size.
    ASSERT_TRUE(DrawIconEx(cv.dc, 1, 1, icon, 0, 0, 0, nullptr, c.flags));
    for (int x = 0; x < 4; x++) EXPECT_EQ(cv.at(1 + x, 2), c.col[x]) << "flags " << c.flags << " column " << x;
    EXPECT_EQ(cv.at(0, 0), 0x808080u);
    EXPECT_EQ(cv.at(5, 5), 0x808080u);
  }
  // Stretched to 8x8: each icon pixel covers 2x2.
  Canvas big(8, 8, 0x808080);
  DrawIconEx(big.dc, 0, 0, icon, 8, 8, 0, nullptr, DI_NORMAL);
  // Halving the coordinates gives the icon pixel: (1, 7) is column 0, red; (2, 0) is column 1,
  // blue; (7, 7) is column 3, transparent.
  EXPECT_EQ(big.at(1, 7), 0xFF0000u);
  EXPECT_EQ(big.at(2, 0), 0x0000FFu);
  EXPECT_EQ(big.at(7, 7), 0x808080u);
  EXPECT_TRUE(DestroyIcon(icon));
  // The first call ended the handle's life, so the second has to report failure.
  EXPECT_FALSE(DestroyIcon(icon));
}

// GetIconInfo hands out new bitmaps that the caller must delete, and they stay valid after the
// icon itself is destroyed.
TEST(Icon, InfoReturnsFreshBitmapsAndTheCentreHotSpot) {
  HICON icon = make_icon();
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(icon, &ii));
  EXPECT_TRUE(ii.fIcon);
  // 4 / 2 = 2, although make_icon passed 0.
  EXPECT_EQ(ii.xHotspot, 2u) << "twice the hot spot is the icon's size";
  EXPECT_EQ(ii.yHotspot, 2u);
  BITMAP bm{};
  GetObject(ii.hbmMask, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  GetObject(ii.hbmColor, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmWidth, 4);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, ii.hbmColor);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  SelectObject(dc, ii.hbmMask);
  // Mask bit 0 (opaque) reads as black and bit 1 (transparent) as white.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 3, 0), RGB(255, 255, 255));
  // Deleting the DC releases the mask bitmap still selected in it, so that DeleteObject can free
  // it at the end.
  DeleteDC(dc);
  // A copy is independent of the original.
  HICON copy = CopyIcon(icon);
  // The original goes before the copy is drawn, so a copy that merely borrowed its pixels would
  // fail here.
  DestroyIcon(icon);
  Canvas cv(4, 4, 0);
  EXPECT_TRUE(DrawIconEx(cv.dc, 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(cv.at(0, 0), 0xFF0000u);
  DestroyIcon(copy);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
}

TEST(Icon, ResourceIconPicksTheSizeAndBlendsAlpha) {
  // No LR_SHARED is passed, so this icon belongs to the test and is destroyed below.
  HICON small = static_cast<HICON>(LoadImageA(self(), MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, 0));
  ASSERT_NE(small, nullptr);
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(small, &ii));
  EXPECT_EQ(ii.xHotspot, 8u);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  // One row is enough: the canvas clips the 16x16 icon to its top line.
  Canvas cv(16, 1, 0x000000);
  DrawIconEx(cv.dc, 0, 0, small, 0, 0, 0, nullptr, DI_NORMAL);
  EXPECT_EQ(cv.at(0, 0), 0xFF0000u);
  // Full blue at alpha 128 over black gives 255 * 128 / 255 = 128 = 0x80. Applying the alpha twice
  // would give about 0x40.
  EXPECT_EQ(cv.at(15, 0), 0x000080u) << "straight alpha 128 over black";
  DestroyIcon(small);

  // With LR_DEFAULTSIZE a size of 0 means the system icon size; without it, 0 would mean the size
  // stored in the resource.
  HICON big = static_cast<HICON>(LoadImageA(self(), "TwoSizes", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  ASSERT_NE(big, nullptr);
  Canvas c2(32, 32, 0x123456);
  DrawIcon(c2.dc, 0, 0, big);
  EXPECT_EQ(c2.at(16, 16), 0x00FF00u);
  EXPECT_EQ(c2.at(2, 2), 0x123456u) << "transparent outside the square";
  DestroyIcon(big);
  EXPECT_EQ(LoadImageA(self(), MAKEINTRESOURCEA(999), IMAGE_ICON, 0, 0, 0), nullptr);
}

// Each load of a resource icon is an icon of its own, the same image every time.
TEST(Icon, EveryLoadOfAResourceIconIsItsOwn) {
  HICON first = static_cast<HICON>(LoadImageA(self(), MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, 0));
  HICON second = static_cast<HICON>(LoadImageA(self(), MAKEINTRESOURCEA(100), IMAGE_ICON, 16, 16, 0));
  HICON stretched = static_cast<HICON>(LoadImageA(self(), MAKEINTRESOURCEA(100), IMAGE_ICON, 8, 8, 0));
  ASSERT_TRUE(first && second && stretched);
  EXPECT_NE(first, second);
  // Destroying the first icon must not affect the second, which is drawn next from the same
  // resource.
  EXPECT_TRUE(DestroyIcon(first));
  Canvas cv(16, 1, 0x000000);
  EXPECT_TRUE(DrawIconEx(cv.dc, 0, 0, second, 0, 0, 0, nullptr, DI_NORMAL));
  EXPECT_EQ(cv.at(0, 0), 0xFF0000u);
  EXPECT_EQ(cv.at(15, 0), 0x000080u);
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(stretched, &ii));
  EXPECT_EQ(ii.xHotspot, 4u) << "a smaller load leaves the next ones at their own size";
  // The next GetIconInfo overwrites these handles, so they have to be deleted first.
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  ASSERT_TRUE(GetIconInfo(second, &ii));
  // 16 / 2 = 8, read after the 8x8 load, whose centre is 8 / 2 = 4.
  EXPECT_EQ(ii.xHotspot, 8u);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  DestroyIcon(second);
  DestroyIcon(stretched);
}

// LoadIcon returns a shared handle: a second load gives the same one, and DestroyIcon reports
// success but leaves it alive. Since a equals b, the final draw uses the very handle that was
// passed to DestroyIcon.
TEST(Icon, SharedImagesAreLoadedOnceAndSurviveDestroy) {
  HICON a = LoadIconA(self(), MAKEINTRESOURCEA(100));
  HICON b = LoadIconA(self(), MAKEINTRESOURCEA(100));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_TRUE(DestroyIcon(a));
  Canvas cv(32, 32, 0);
  EXPECT_TRUE(DrawIcon(cv.dc, 0, 0, b)) << "a shared icon stays usable";
}

TEST(Cursor, ResourceCursorKeepsItsHotSpot) {
  HCURSOR c = LoadCursorA(self(), MAKEINTRESOURCEA(101));
  ASSERT_NE(c, nullptr);
  ICONINFO ii{};
  ASSERT_TRUE(GetIconInfo(c, &ii));
  EXPECT_FALSE(ii.fIcon);
  // A cursor keeps the hot spot stored with it instead of the centre. The two values differ, so
  // swapped axes would be noticed.
  EXPECT_EQ(ii.xHotspot, 11u);
  EXPECT_EQ(ii.yHotspot, 21u);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  Canvas cv(32, 32, 0xFFFFFF);
  DrawIconEx(cv.dc, 0, 0, c, 0, 0, 0, nullptr, DI_NORMAL);
  // The cursor is drawn at the origin, so canvas and cursor coordinates agree and this is the
  // pixel under the hot spot.
  EXPECT_EQ(cv.at(11, 21), 0u);
  EXPECT_EQ(cv.at(9, 21), 0xFFFFFFu);
}

TEST(Cursor, SystemCursorsAndTheCurrentCursor) {
  struct Case {
    LPCSTR id;
    // Expected hot spot, in pixels from the top left corner of the image.
    DWORD hx, hy;
  } cases[] = {{IDC_ARROW, 0, 0},      {IDC_HAND, 7, 0},       {IDC_SIZEWE, 16, 16},  {IDC_SIZENS, 16, 16},
               {IDC_SIZENWSE, 16, 16}, {IDC_SIZENESW, 16, 16}, {IDC_SIZEALL, 16, 16}, {IDC_IBEAM, 16, 16},
               {IDC_WAIT, 16, 16},     {IDC_NO, 16, 16},       {IDC_CROSS, 16, 16},   {IDC_APPSTARTING, 0, 0}};
  for (const Case& c : cases) {
    HCURSOR h = LoadCursorA(nullptr, c.id);
    // System cursor ids are small integers cast to string pointers. Streaming one directly would
    // read memory at that address, so the number is printed instead.
    ASSERT_NE(h, nullptr) << reinterpret_cast<uintptr_t>(c.id);
    // For a shared image the requested 64x64 is ignored and the handle already loaded comes back.
    EXPECT_EQ(h, LoadImageA(nullptr, c.id, IMAGE_CURSOR, 64, 64, LR_SHARED));
    ICONINFO ii{};
    ASSERT_TRUE(GetIconInfo(h, &ii));
    EXPECT_EQ(ii.xHotspot, c.hx) << reinterpret_cast<uintptr_t>(c.id);
    EXPECT_EQ(ii.yHotspot, c.hy) << reinterpret_cast<uintptr_t>(c.id);
    // Every cursor shows something.
    Canvas cv(32, 32, 0x808080);
    DrawIcon(cv.dc, 0, 0, h);
    int changed = 0;
    // Counts pixels that differ from the background; the limit of 10 only tells a visible shape
    // from an empty one.
    for (int i = 0; i < 32 * 32; i++) changed += cv.px[i] != 0x808080;
    EXPECT_GT(changed, 10) << reinterpret_cast<uintptr_t>(c.id);
    DeleteObject(ii.hbmMask);
    DeleteObject(ii.hbmColor);
  }
  for (LPCSTR id : {IDI_APPLICATION, IDI_ERROR, IDI_QUESTION, IDI_WARNING, IDI_INFORMATION, IDI_WINLOGO})
    EXPECT_NE(LoadIconA(nullptr, id), nullptr);
  // 1 is not the id of a system cursor.
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(1)), nullptr);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW), hand = LoadCursorA(nullptr, IDC_HAND);
  // SetCursor returns the previous cursor. This first call only sets a known state, so its result
  // is not checked.
  SetCursor(arrow);
  EXPECT_EQ(SetCursor(hand), arrow);
  EXPECT_EQ(GetCursor(), hand);
  // As with shared icons, the call succeeds and the handle stays in use.
  EXPECT_TRUE(DestroyCursor(hand));
  EXPECT_EQ(LoadCursorA(nullptr, IDC_HAND), hand) << "system cursors are shared";
}

TEST(Bitmap, ResourceAndFileBitmaps) {
  struct Case {
    bool file;
    UINT flags;
    // Expected depth: 32 bits for an ordinary load, 24 when LR_CREATEDIBSECTION is given. The
    // source, resource or file, makes no difference.
    int bpp;
  } cases[] = {{false, 0, 32},
               {false, LR_CREATEDIBSECTION, 24},
               {true, LR_LOADFROMFILE, 32},
               {true, LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE, 24}};
  std::string path = std::string(ARDENTIX_GDI_FILES) + "/rgb.bmp";
  for (const Case& c : cases) {
    HBITMAP b = static_cast<HBITMAP>(c.file ? LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, c.flags)
                                            : LoadImageA(self(), MAKEINTRESOURCEA(102), IMAGE_BITMAP, 0, 0, c.flags));
    ASSERT_NE(b, nullptr) << c.flags;
    BITMAP bm{};
    GetObject(b, sizeof bm, &bm);
    // The size stays 3x2 in the LR_DEFAULTSIZE case too, since that flag does not stretch bitmaps.
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, c.bpp) << c.flags;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(0, 0, 255));
    // Column 2 is blue in row 0 and grey in row 1, so an image loaded upside down would fail.
    EXPECT_EQ(GetPixel(dc, 2, 1), RGB(128, 128, 128));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
  }
  EXPECT_EQ(LoadBitmapA(self(), MAKEINTRESOURCEA(102)) != nullptr, true);
  EXPECT_EQ(LoadImageA(nullptr, "/nonexistent/none.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  std::string ico = std::string(ARDENTIX_GDI_FILES) + "/two_sizes.ico";
  HICON i = static_cast<HICON>(LoadImageA(nullptr, ico.c_str(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE));
  ASSERT_NE(i, nullptr);
  ICONINFO ii{};
  GetIconInfo(i, &ii);
  // 32 / 2 = 16 shows that the 32-pixel image was chosen or produced.
  EXPECT_EQ(ii.xHotspot, 16u);
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  DestroyIcon(i);
}

TEST(DrawStateLooks, DisabledIconIsEmbossed) {
  HICON icon = make_icon();
  Canvas cv(8, 8, 0x00C0C0C0);
  ASSERT_TRUE(
      DrawStateA(cv.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 1, 1, 4, 4, DST_ICON | DSS_DISABLED));
  // The opaque columns (dark colours) form the shape: shadow on top, highlight one pixel down-right.
  auto word = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
  // Drawn at (1, 1), the opaque part covers columns 1 to 2 and rows 1 to 4 in the shadow colour.
  // The highlight copy covers columns 2 to 3 and rows 2 to 5, and shows only where the shadow does
  // not cover it.
  EXPECT_EQ(cv.at(1, 1), word(GetSysColor(COLOR_3DSHADOW)));
  EXPECT_EQ(cv.at(2, 4), word(GetSysColor(COLOR_3DSHADOW)));
  EXPECT_EQ(cv.at(3, 5), word(GetSysColor(COLOR_3DHILIGHT)));
  EXPECT_EQ(cv.at(3, 2), word(GetSysColor(COLOR_3DHILIGHT)));
  EXPECT_EQ(cv.at(4, 2), 0xC0C0C0u) << "transparent part untouched";
  Canvas normal(8, 8, 0x00C0C0C0);
  // Width and height 0 take the icon's own size, and without a DSS flag the state is normal.
  ASSERT_TRUE(DrawStateA(normal.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 1, 1, 0, 0, DST_ICON));
  EXPECT_EQ(normal.at(1, 1), 0xFF0000u);
  EXPECT_EQ(normal.at(2, 1), 0x0000FFu);
  // A larger area draws the icon at its own size in its corner, as owner-drawn buttons rely on.
  Canvas wide(8, 8, 0x00C0C0C0);
  ASSERT_TRUE(DrawStateA(wide.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 1, 1, 7, 7, DST_ICON));
  // The 4x4 icon at (1, 1) ends at row 4, so row 5 stays background although the area given is
  // 7x7.
  EXPECT_EQ(wide.at(1, 4), 0xFF0000u);
  EXPECT_EQ(wide.at(2, 1), 0x0000FFu);
  EXPECT_EQ(wide.at(1, 5), 0xC0C0C0u) << "not stretched";
  Canvas embossed(8, 8, 0x00C0C0C0);
  ASSERT_TRUE(DrawStateA(embossed.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, 1, 1, 7, 7,
                         DST_ICON | DSS_DISABLED));
  EXPECT_EQ(embossed.at(1, 1), word(GetSysColor(COLOR_3DSHADOW)));
  // Row 6 lies below even the shifted highlight copy, which ends at row 5.
  EXPECT_EQ(embossed.at(1, 6), 0xC0C0C0u);
  DestroyIcon(icon);
}

TEST(ObjectCounts, IconsAreUserObjectsAndLeaveNoGdiObjects) {
  // Baselines are taken first and only differences are compared, because shared images loaded by
  // earlier tests may still be counted.
  DWORD gdi = GetGuiResources(nullptr, GR_GDIOBJECTS), user = GetGuiResources(nullptr, GR_USEROBJECTS);
  HICON icon = make_icon();
  EXPECT_EQ(GetGuiResources(nullptr, GR_USEROBJECTS), user + 1);
  // make_icon has released its own DCs and bitmaps by now, and the icon's internal bitmaps must
  // not appear in the GDI count.
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), gdi);
  DestroyIcon(icon);
  EXPECT_EQ(GetGuiResources(nullptr, GR_USEROBJECTS), user);
}

TEST(DrawStateLooks, TextNormalAndDisabled) {
  // COLORREF is 0x00BBGGRR while canvas pixels are 0x00RRGGBB, so red and blue change places:
  // RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
  auto word = [](COLORREF c) {
    return static_cast<uint32_t>((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
  };
  const char* text = "Hg";
  for (UINT state : {static_cast<UINT>(DSS_NORMAL), static_cast<UINT>(DSS_DISABLED)}) {
    Canvas cv(40, 20, 0x00C0C0C0);
    SelectObject(cv.dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(cv.dc, RGB(0, 0, 255));
    // A length of 0 means the text is null-terminated, and a size of 0 by 0 means it is measured.
    ASSERT_TRUE(DrawStateA(cv.dc, nullptr, nullptr, reinterpret_cast<LPARAM>(text), 0, 2, 2, 0, 0, DST_TEXT | state));
    int blue = 0, shadow = 0, highlight = 0;
    for (int i = 0; i < 40 * 20; i++) {
      // Both tests are needed: the background's blue is exactly 0xC0 and fails the first, while
      // white passes the first and fails the second on its red byte.
      blue += (cv.px[i] & 0xFF) > 0xC0 && ((cv.px[i] >> 16) & 0xFF) < 0x80;  // blue-ish (anti-aliased)
      shadow += cv.px[i] == word(GetSysColor(COLOR_3DSHADOW));
      highlight += cv.px[i] == word(GetSysColor(COLOR_3DHILIGHT));
    }
    if (state == DSS_NORMAL) {
      EXPECT_GT(blue, 5) << "drawn in the text colour";
      EXPECT_EQ(shadow, 0);
    } else {
      EXPECT_EQ(blue, 0);
      EXPECT_GT(shadow, 5);
      EXPECT_GT(highlight, 5);
    }
    EXPECT_EQ(cv.at(0, 0), 0xC0C0C0u);
    EXPECT_EQ(cv.at(1, 1), 0xC0C0C0u) << "nothing before (x, y)";
  }
}

// Builds a BMP file in memory whose rows start later than the headers and palette suggest, then
// decodes it directly from the bytes.
TEST(Bitmap, FileRowsStartWhereTheFileHeaderSays) {
  // 1x1 24-bpp with an optional two-entry palette and two bytes of padding before the rows.
  std::vector<uint8_t> f(14 + 40 + 8 + 2 + 4, 0);
  f[0] = 'B';
  f[1] = 'M';
  // The headers and palette end at byte 62, but the rows start at 64.
  uint32_t off = 14 + 40 + 8 + 2;
  std::memcpy(&f[10], &off, 4);
  // One 3-byte pixel is padded to a 4-byte row, hence the image size of 4. The later 2 is the
  // number of palette entries.
  BITMAPINFOHEADER h{sizeof(BITMAPINFOHEADER), 1, 1, 1, 24, BI_RGB, 4, 0, 0, 2, 0};
  std::memcpy(&f[14], &h, sizeof h);
  f[off] = 0x30;  // blue
  f[off + 1] = 0x20;  // green
  f[off + 2] = 0x10;  // red
  HBITMAP b = static_cast<HBITMAP>(plat::gdi::image_from_file_bytes(f.data(), f.size(), IMAGE_BITMAP, 0, 0));
  ASSERT_NE(b, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, b);
  // A reader that started at byte 62 would see 0, 0, 0x30 and return RGB(0x30, 0, 0).
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x10, 0x20, 0x30));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(b);
  // Only 2 of the row's 4 bytes remain, so the decoder must refuse the file and not read past its
  // end.
  f.resize(off + 2);  // rows cut short
  EXPECT_EQ(plat::gdi::image_from_file_bytes(f.data(), f.size(), IMAGE_BITMAP, 0, 0), nullptr);
}
