// The screen through GDI handles: window surfaces and regions, the screen bitmap, DPI.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <string>

#include "../gdi/gdi_test_util.h"
#include "kernel/kernel_internal.h"
#include "screen/screen_internal.h"

using namespace plat;

namespace {

// Drives the virtual screen with real GDI objects: bitmaps as window surfaces, regions as window
// shapes, and DCs for painting and reading back. Each test starts without windows on a 100 x 80
// dark blue screen, builds canvases, passes them to screen_set_windows and reads the composed
// pixels. The screen is shared by the whole process, so the fixture removes the windows and resets
// the DPI afterwards. The last test needs only a bitmap and writes it to a PNG file.
class ScreenGdi : public ::testing::Test {
 protected:
  void SetUp() override {
    screen_set_windows(nullptr, 0);
    screen_set_size(100, 80);
    screen_set_background(RGB(0, 0, 0x80));
  }
  void TearDown() override {
    screen_set_windows(nullptr, 0);
    screen_set_dpi(96);
  }
};

// Takes the window's size from the canvas, so the surface fills the window exactly. The id serves
// as the window handle, by which screen_surface_painted finds the window later.
ScreenWindow window_of(uint32_t id, const Canvas& c, int x, int y, HRGN region = nullptr) {
  return ScreenWindow{make_handle<HWND>(id), c.bmp, RECT{x, y, x + c.w, y + c.h}, region, true, 255, false};
}

TEST_F(ScreenGdi, SurfacesAndRegionsFromHandles) {
  Canvas a(40, 40, 0xFF0000), b(30, 30, 0x00FF00);
  // A region copied when passed: deleting it afterwards changes nothing.
  HRGN hole = CreateRectRgn(0, 0, 30, 30);
  HRGN inner = CreateRectRgn(10, 10, 20, 20);
  // Leaves a 30 x 30 square without its middle. Regions count from the window's corner, so for the
  // window at (20, 20) the hole lies at 30 to 40 on the screen.
  CombineRgn(hole, hole, inner, RGN_DIFF);
  // The first entry is the topmost window. (35, 35) is (15, 15) in the green window, which lies in
  // the hole, so the red one shows. (45, 45) is (25, 25), past the hole, and green again.
  ScreenWindow list[] = {window_of(0x10001, b, 20, 20, hole), window_of(0x10002, a, 10, 10)};
  screen_set_windows(list, 2);
  DeleteObject(hole);
  DeleteObject(inner);
  EXPECT_EQ(screen_pixel(22, 22), 0x00FF00u);
  EXPECT_EQ(screen_pixel(35, 35), 0xFF0000u) << "the hole shows the window below";
  EXPECT_EQ(screen_pixel(45, 45), 0x00FF00u);
  EXPECT_EQ(screen_pixel(5, 5), 0x000080u);

  // Painting through a DC on the surface shows once the screen is told.
  RECT r{0, 0, 5, 5};
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  FillRect(a.dc, &r, white);
  // The rectangle is in window coordinates: the window stands at (10, 10), so the screen pixel
  // (12, 12) is its (2, 2), inside the 5 x 5 square.
  screen_surface_painted(make_handle<HWND>(0x10002), &r);
  EXPECT_EQ(screen_pixel(12, 12), 0xFFFFFFu);
}

TEST_F(ScreenGdi, ScreenBitmapIsATopDownDibSectionOfTheScreen) {
  Canvas a(10, 10, 0x123456);
  ScreenWindow w = window_of(0x10003, a, 0, 0);
  screen_set_windows(&w, 1);
  HBITMAP bmp = screen_bitmap();
  DIBSECTION ds{};
  ASSERT_EQ(GetObject(bmp, sizeof ds, &ds), int(sizeof ds));
  EXPECT_EQ(ds.dsBm.bmWidth, 100);
  EXPECT_EQ(ds.dsBm.bmHeight, 80);
  EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
  EXPECT_LT(ds.dsBmih.biHeight, 0) << "top-down";
  // The same address, not a copy: GDI reads the very memory into which the screen is composed.
  EXPECT_EQ(ds.dsBm.bmBits, screen_pixels());
  // Reading it through a DC gives the composed screen.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bmp);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0x12, 0x34, 0x56));
  EXPECT_EQ(GetPixel(dc, 50, 50), RGB(0, 0, 0x80));
  // A bitmap should not stay selected in a DC that is being deleted, and this one belongs to the
  // screen, so it is put back but not deleted here.
  SelectObject(dc, old);
  DeleteDC(dc);
}

TEST_F(ScreenGdi, DpiAndSizeReachDeviceCaps) {
  screen_set_dpi(120);
  // A memory DC made from a null DC is compatible with the screen, so it reports the screen's DPI
  // and the 100 x 80 size from SetUp.
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 120);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 120);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 100);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 80);
  DeleteDC(dc);
}

TEST_F(ScreenGdi, AnyThirtyTwoBitBitmapSavesAsPng) {
  Canvas c(7, 5, 0xA0B0C0);
  c(3, 2) = 0x010203;
  const std::string path = std::string(::testing::TempDir()) + "bitmap" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(bitmap_save_png(path.c_str(), c.bmp));
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&img, path.c_str()));
  img.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> px(size_t(img.width) * img.height);
  ASSERT_TRUE(png_image_finish_read(&img, nullptr, px.data(), 0, nullptr));
  EXPECT_EQ(img.width, 7u);
  // Rows are packed without gaps, so column 3 of row 2 is at 2 * 7 + 3 = 17. The mask drops the
  // alpha byte, which libpng fills in for the requested format.
  EXPECT_EQ(px[2 * 7 + 3] & 0xFFFFFF, 0x010203u);
  EXPECT_EQ(px[0] & 0xFFFFFF, 0xA0B0C0u);
  unlink(path.c_str());
  // A bitmap with one bit per pixel, to show that other depths are refused and not converted.
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, nullptr);
  EXPECT_FALSE(bitmap_save_png(path.c_str(), mono)) << "only 32-bpp bitmaps";
  DeleteObject(mono);
  EXPECT_FALSE(bitmap_save_png(path.c_str(), nullptr));
}

}  // namespace
