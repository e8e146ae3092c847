// Device contexts: defaults, selection, SaveDC/RestoreDC, mapping and clipping.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gdi/gdi_internal.h"
#include "gdi_test_util.h"

// Checks the state a device context holds: the objects selected into it, its saved copies, its
// coordinate mapping and its clip. Public GDI calls change that state, and getters, object
// deletion or drawn pixels show the result. The later tests use internal functions to bind a DC to
// a surface with an origin and a visible region, which combine with the application's own clip.
// Ownership runs through the whole set: deletion depends on whether a DC or a saved state still
// holds the object, while regions are copied when they are handed to a DC.
TEST(DeviceContext, MemoryDcStartsWithWindowsDefaults) {
  HDC dc = CreateCompatibleDC(nullptr);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  BITMAP bm{};
  // GetObject returns the number of bytes written, so comparing it with the structure size also
  // proves that bm was filled before its fields are read.
  ASSERT_EQ(GetObject(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
  EXPECT_EQ(GetPolyFillMode(dc), ALTERNATE);
  EXPECT_EQ(GetMapMode(dc), MM_TEXT);
  EXPECT_EQ(GetTextAlign(dc), static_cast<UINT>(TA_LEFT | TA_TOP));
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 1) << "a memory DC has the format of its bitmap";
  EXPECT_TRUE(DeleteDC(dc));
  // The first DeleteDC ends the handle. A second call has to notice this and report it through the
  // last error, which is read straight after.
  EXPECT_FALSE(DeleteDC(dc)) << "stale handle";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(DeviceContext, SelectObjectReturnsThePreviousObjectAndGuardsBitmaps) {
  HDC a = CreateCompatibleDC(nullptr), b = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateBitmap(4, 4, 1, 32, nullptr);
  // Keeps the default bitmap. It is selected back at the end, because bmp can be deleted only once
  // it is out of the DC.
  HGDIOBJ old = SelectObject(a, bmp);
  EXPECT_EQ(GetObjectType(old), static_cast<DWORD>(OBJ_BITMAP));
  EXPECT_EQ(SelectObject(b, bmp), nullptr) << "a bitmap lives in one DC at a time";
  EXPECT_FALSE(DeleteObject(bmp)) << "a selected bitmap cannot be deleted";
  // The failed attempts above must leave bmp selected in the first DC, so its depth still shows
  // here.
  EXPECT_EQ(GetDeviceCaps(a, BITSPIXEL), 32);

  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  EXPECT_EQ(SelectObject(a, pen), GetStockObject(BLACK_PEN));
  EXPECT_FALSE(DeleteObject(pen)) << "selected objects are not deleted";
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  // From here the pen is held twice, by the current state and by the saved copy. Replacing the
  // current pen drops only the first hold.
  SaveDC(a);
  SelectObject(a, GetStockObject(BLACK_PEN));
  EXPECT_FALSE(DeleteObject(pen)) << "a saved state still holds it";
  // Restoring uses up the saved copy and makes the pen current again. The next line replaces it,
  // and with no holder left the deletion succeeds.
  RestoreDC(a, -1);
  SelectObject(a, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), 0u);

  // Deleting a stock object reports success but does nothing, so the handle remains usable.
  EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), static_cast<DWORD>(OBJ_BRUSH)) << "stock objects stay";

  SelectObject(a, old);
  EXPECT_TRUE(DeleteObject(bmp));
  DeleteDC(a);
  DeleteDC(b);
}

TEST(DeviceContext, SaveAndRestoreByDepthAndRelativeIndex) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 0, 0));
  // SaveDC returns the new depth, counted from 1. Level 1 holds colour 1 and the original window
  // origin, level 2 colour 2 and origin (5, 6), level 3 colour 3.
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, RGB(2, 0, 0));
  SetWindowOrgEx(dc, 5, 6, nullptr);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, RGB(3, 0, 0));
  EXPECT_EQ(SaveDC(dc), 3);
  SetTextColor(dc, RGB(4, 0, 0));
  // A negative index counts back from the newest save: -1 takes level 3 and leaves two levels.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetTextColor(dc), RGB(3, 0, 0));
  // A positive index names a level directly. Level 1 is restored and level 2 is dropped unread.
  EXPECT_TRUE(RestoreDC(dc, 1)) << "restoring an older state drops the newer ones";
  EXPECT_EQ(GetTextColor(dc), RGB(1, 0, 0));
  POINT org;
  GetWindowOrgEx(dc, &org);
  // The origin was changed after level 1 was saved, so it must return to 0 along with the colour.
  EXPECT_EQ(org.x, 0);
  EXPECT_FALSE(RestoreDC(dc, -1)) << "nothing saved any more";
  // 0 is neither a level nor a relative index, so it is refused however many states are saved.
  EXPECT_FALSE(RestoreDC(dc, 0));
  DeleteDC(dc);
}

TEST(DeviceContext, MappingModesMapBothWays) {
  struct Case {
    int mode;
    SIZE wext, vext;
    // Device = (logical - window origin) * viewport extent / window extent + viewport origin. In
    // the second case x is 10 * 200 / 100 + 10 = 30 and y is 10 * 50 / 100 + 10 = 15. In the third
    // the negative window extent flips y, so 7 becomes -7.
    POINT worg, vorg, in, out;
  } cases[] = {
      {MM_TEXT, {1, 1}, {1, 1}, {10, 20}, {3, 4}, {15, 25}, {8, 9}},
      {MM_ANISOTROPIC, {100, 100}, {200, 50}, {0, 0}, {10, 10}, {10, 10}, {30, 15}},
      {MM_ANISOTROPIC, {100, -100}, {100, 100}, {0, 0}, {0, 0}, {7, 7}, {7, -7}},
      // Isotropic keeps one scale: the smaller one (50/100) on both axes.
      {MM_ISOTROPIC, {100, 100}, {200, 50}, {0, 0}, {0, 0}, {10, 10}, {5, 5}},
  };
  for (const Case& c : cases) {
    HDC dc = CreateCompatibleDC(nullptr);
    // The mode comes first, because the extents take effect only in the isotropic and anisotropic
    // modes. In isotropic mode the window extent must also be set before the viewport extent,
    // which is then adjusted to keep one scale.
    SetMapMode(dc, c.mode);
    SetWindowExtEx(dc, c.wext.cx, c.wext.cy, nullptr);
    SetViewportExtEx(dc, c.vext.cx, c.vext.cy, nullptr);
    SetWindowOrgEx(dc, c.worg.x, c.worg.y, nullptr);
    SetViewportOrgEx(dc, c.vorg.x, c.vorg.y, nullptr);
    POINT p = c.in;
    ASSERT_TRUE(LPtoDP(dc, &p, 1));
    EXPECT_EQ(p.x, c.out.x) << "mode " << c.mode;
    EXPECT_EQ(p.y, c.out.y) << "mode " << c.mode;
    // p already holds device coordinates, so converting it back in place must give the starting
    // point again.
    ASSERT_TRUE(DPtoLP(dc, &p, 1));
    EXPECT_EQ(p.x, c.in.x) << "mode " << c.mode;
    EXPECT_EQ(p.y, c.in.y) << "mode " << c.mode;
    DeleteDC(dc);
  }
}

TEST(DeviceContext, ClipRectanglesAndRegions) {
  Canvas cv(20, 10);
  EXPECT_EQ(IntersectClipRect(cv.dc, 2, 2, 18, 8), SIMPLEREGION);
  // Removing columns 5 to 9 over the full height leaves two rectangles, x = 2 to 4 and x = 10 to
  // 17, hence a complex region.
  EXPECT_EQ(ExcludeClipRect(cv.dc, 5, 0, 10, 10), COMPLEXREGION);
  RECT box;
  // The box encloses both parts, so the gap between them does not show in it. Only the return
  // value tells that the clip has more than one rectangle.
  EXPECT_EQ(GetClipBox(cv.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 18);
  EXPECT_EQ(box.bottom, 8);
  RECT all{0, 0, 20, 10};
  FillRect(cv.dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(cv.at(3, 3), 0u);
  EXPECT_EQ(cv.at(7, 3), 0xFFFFFFu) << "excluded";
  EXPECT_EQ(cv.at(1, 3), 0xFFFFFFu) << "outside the intersection";
  // GetClipRgn writes into an existing region, so one must be created first. Its initial shape
  // does not matter, as it is replaced.
  HRGN r = CreateRectRgn(0, 0, 1, 1);
  // 1 means that a clip is set and was copied into r; after the clip is removed below, the same
  // call returns 0.
  EXPECT_EQ(GetClipRgn(cv.dc, r), 1);
  EXPECT_TRUE(PtInRegion(r, 3, 3));
  EXPECT_FALSE(PtInRegion(r, 7, 3));
  // A null region removes the application clip, which leaves the whole bitmap as a single
  // rectangle.
  EXPECT_EQ(SelectClipRgn(cv.dc, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(cv.dc, r), 0);
  // Clip rectangles are logical: they follow the window origin.
  SetWindowOrgEx(cv.dc, 10, 0, nullptr);
  // With the window origin at x = 10, logical 10 to 12 is device 0 to 2. GetClipBox converts back,
  // so the box reads 10 and 12 again. Without the conversion on the way in, the clip would sit ten
  // pixels too far right.
  IntersectClipRect(cv.dc, 10, 0, 12, 10);
  EXPECT_EQ(GetClipBox(cv.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.right, 12);
  DeleteObject(r);
}

TEST(DeviceContext, CompatibleBitmapFollowsTheDcFormat) {
  HDC mem = CreateCompatibleDC(nullptr);
  BITMAP bm{};
  HBITMAP mono = CreateCompatibleBitmap(mem, 8, 8);
  GetObject(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1) << "default bitmap selected: monochrome, as on Windows";
  // Without a DC the bitmap takes the 32-bit format.
  HBITMAP color = CreateCompatibleBitmap(nullptr, 8, 8);
  GetObject(color, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // From now on the DC takes its format from this bitmap, so the next compatible bitmap has 32
  // bits per pixel as well.
  SelectObject(mem, color);
  HBITMAP again = CreateCompatibleBitmap(mem, 3, 3);
  GetObject(again, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  // Three pixels of 4 bytes each make 12 bytes per row.
  EXPECT_EQ(bm.bmWidthBytes, 12);
  // The DC goes first because it still holds the colour bitmap, which could not be deleted
  // otherwise.
  DeleteDC(mem);
  for (HBITMAP b : {mono, color, again}) EXPECT_TRUE(DeleteObject(b));
}

TEST(SurfaceDc, OriginVisibleRegionAndApplicationClipCombine) {
  HBITMAP surface = plat::gdi::create_surface_bitmap(40, 30);
  plat::gdi::PixelView v{};
  ASSERT_TRUE(plat::gdi::bitmap_pixels(surface, &v));
  HRGN visible = CreateRectRgn(10, 10, 30, 25);
  // The origin says where the DC's (0, 0) lies on the surface, while the visible region is given
  // in surface coordinates. They need not match: here drawing could begin at y = 5, but the region
  // opens at y = 10.
  HDC dc = plat::gdi::create_surface_dc(surface, POINT{10, 5}, visible);
  DeleteObject(visible);  // the DC keeps its own copy
  ASSERT_NE(dc, nullptr);
  EXPECT_FALSE(DeleteDC(dc)) << "surface DCs are freed by their owner";
  // Far larger than the surface on purpose. After the shift by the origin it covers x from 10 and
  // y from 5, and the visible region cuts it to x = 10 to 29 and y = 10 to 24.
  RECT r{0, 0, 100, 100};
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  // Reads the surface directly, past the DC, so x and y are surface coordinates. The stride counts
  // pixels, not bytes.
  auto px = [&](int x, int y) { return v.bits[y * v.stride + x]; };
  EXPECT_EQ(px(10, 10), 0x808080u);
  EXPECT_EQ(px(29, 24), 0x808080u);
  EXPECT_EQ(px(9, 10), 0u);
  EXPECT_EQ(px(10, 9), 0u);
  EXPECT_EQ(px(30, 24), 0u);
  // Application clip in device coordinates (relative to the origin).
  HRGN clip = CreateRectRgn(0, 0, 5, 100);
  SelectClipRgn(dc, clip);
  DeleteObject(clip);
  plat::gdi::fill_device_rect(dc, RECT{0, 0, 100, 100}, RGB(255, 0, 0));
  EXPECT_EQ(px(14, 12), 0xFF0000u);
  EXPECT_EQ(px(15, 12), 0x808080u);
  RECT box;
  // The box comes back relative to the DC origin. The visible region becomes x 0 to 20 and y 5 to
  // 20 after subtracting (10, 5), and the clip narrows x to 0 to 5.
  ASSERT_TRUE(plat::gdi::dc_clip_box(dc, &box));
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 5);
  EXPECT_EQ(box.right, 5);
  EXPECT_EQ(box.bottom, 20);
  // Moving the DC moves its drawing and its visible region.
  plat::gdi::update_surface_dc(dc, POINT{0, 0}, nullptr);
  plat::gdi::fill_device_rect(dc, RECT{0, 0, 2, 2}, RGB(0, 0, 255));
  EXPECT_EQ(px(0, 0), 0x0000FFu);
  EXPECT_TRUE(plat::gdi::delete_surface_dc(dc));
  DeleteObject(surface);
}

TEST(SurfaceDc, CoverageBlendsAndClips) {
  Canvas cv(4, 1, 0x000000);
  HRGN clip = CreateRectRgn(0, 0, 3, 1);
  SelectClipRgn(cv.dc, clip);
  DeleteObject(clip);
  // One coverage byte per pixel. 0 leaves the destination alone, 255 sets the full colour, and 128
  // of white over black gives 0x80 per channel. The last value is 255 as well, so only the clip
  // can keep that pixel black.
  const uint8_t cov[4] = {0, 128, 255, 255};
  ASSERT_TRUE(plat::gdi::blend_coverage(cv.dc, 0, 0, cov, 4, 1, 4, RGB(255, 255, 255)));
  EXPECT_EQ(cv.at(0, 0), 0u);
  EXPECT_EQ(cv.at(1, 0), 0x808080u);
  EXPECT_EQ(cv.at(2, 0), 0xFFFFFFu);
  EXPECT_EQ(cv.at(3, 0), 0u) << "clipped";
}

TEST(FontObjects, StockFontsAndTheDcFont) {
  HDC dc = CreateCompatibleDC(nullptr);
  const LOGFONTW* lf = plat::gdi::dc_logfont(dc);
  ASSERT_NE(lf, nullptr);
  EXPECT_EQ(std::u16string(lf->lfFaceName), u"System");
  EXPECT_EQ(lf->lfWeight, FW_BOLD);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  // Fetched again after the selection, since the font in the DC has changed.
  lf = plat::gdi::dc_logfont(dc);
  EXPECT_EQ(std::u16string(lf->lfFaceName), u"MS Shell Dlg");
  EXPECT_EQ(lf->lfHeight, -11);
  LOGFONTA a{};
  a.lfHeight = -13;
  a.lfWeight = FW_BOLD;
  std::strcpy(a.lfFaceName, "Caf\xe9");  // Windows-1252 e acute
  HFONT f = CreateFontIndirectA(&a);
  SelectObject(dc, f);
  // The ANSI face name is stored as UTF-16: byte 0xE9 becomes U+00E9. Reading it back through
  // LOGFONTA below must give the same single byte.
  EXPECT_EQ(std::u16string(plat::gdi::dc_logfont(dc)->lfFaceName), u"Caf\u00e9");
  LOGFONTA back{};
  EXPECT_EQ(GetObject(f, sizeof back, &back), static_cast<int>(sizeof back));
  EXPECT_STREQ(back.lfFaceName, "Caf\xe9");
  EXPECT_EQ(back.lfHeight, -13);
  // Frees the font from the DC, so that the deletion on the next line can succeed.
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(f));
}

TEST(ObjectCounts, GuiResourcesCountLiveObjects) {
  // Other objects may be alive already, so the test compares with this starting count instead of a
  // fixed number.
  DWORD before = GetGuiResources(nullptr, GR_GDIOBJECTS);
  HBRUSH b = CreateSolidBrush(RGB(1, 2, 3));
  HRGN r = CreateRectRgn(0, 0, 1, 1);
  HDC dc = CreateCompatibleDC(nullptr);
  // A memory DC counts as one object. The default bitmap it comes with must not add another.
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), before + 3);
  DeleteObject(b);
  DeleteObject(r);
  DeleteDC(dc);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), before);
}

TEST(SurfaceDc, OutlivesItsSurfaceAndMovesToANewOne) {
  HBITMAP old_surface = plat::gdi::create_surface_bitmap(8, 8);
  HDC dc = plat::gdi::create_surface_dc(old_surface, POINT{0, 0}, nullptr);
  // A surface DC does not hold its bitmap the way SelectObject does: the deletion succeeds
  // although the DC still refers to it.
  EXPECT_TRUE(DeleteObject(old_surface)) << "a resized window replaces its surface";
  RECT r{0, 0, 8, 8};
  EXPECT_TRUE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)))) << "draws nothing, safely";
  // With no surface left there is no area to report, so the query fails while drawing calls still
  // return success.
  EXPECT_FALSE(plat::gdi::dc_clip_box(dc, &r));
  HBITMAP fresh = plat::gdi::create_surface_bitmap(16, 16);
  // The same DC handle is bound to the new surface with origin (4, 4). Its device pixel (0, 0)
  // therefore lands at row 4, column 4 of the new bitmap.
  plat::gdi::update_surface_dc(dc, fresh, POINT{4, 4}, nullptr);
  plat::gdi::fill_device_rect(dc, RECT{0, 0, 1, 1}, RGB(255, 255, 255));
  plat::gdi::PixelView v{};
  ASSERT_TRUE(plat::gdi::bitmap_pixels(fresh, &v));
  EXPECT_EQ(v.bits[4 * v.stride + 4], 0xFFFFFFu);
  EXPECT_TRUE(plat::gdi::delete_surface_dc(dc));
  EXPECT_TRUE(DeleteObject(fresh));
}
