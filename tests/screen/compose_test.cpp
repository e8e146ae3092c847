// Composition of layers by pixels: z-order, window regions, alpha, incremental updates.
#include <gtest/gtest.h>

#include <vector>

#include "kernel/kernel_internal.h"

#include "screen/screen_internal.h"
#include "screen/screen_state.h"

using namespace plat;
using namespace plat::screen;

namespace {

struct Surface {
  int w, h;
  std::vector<uint32_t> px;
  Surface(int w_, int h_, uint32_t color) : w(w_), h(h_), px(size_t(w_) * h_, color) {}
  Layer layer(uint32_t id, int x, int y) const { return make_layer(id, px.data(), w, h, x, y); }
};

constexpr uint32_t kBg = 0x3A6EA5;  // the desktop colour as a pixel word

class Compose : public ::testing::Test {
 protected:
  void SetUp() override {
    set_layers({});
    screen_set_size(200, 150);
    screen_set_background(RGB(0x3A, 0x6E, 0xA5));
    screen_update();
  }
  void TearDown() override { set_layers({}); }
};

TEST_F(Compose, ZOrderTopFirst) {
  Surface red(60, 40, 0xFF0000), green(60, 40, 0x00FF00);
  set_layers({red.layer(1, 10, 10), green.layer(2, 40, 30)});
  struct {
    int x, y;
    uint32_t want;
  } cases[] = {{15, 15, 0xFF0000}, {50, 35, 0xFF0000}, {90, 60, 0x00FF00},
               {5, 5, kBg},        {69, 49, 0xFF0000}, {70, 49, 0x00FF00}};
  for (auto& c : cases) EXPECT_EQ(screen_pixel(c.x, c.y), c.want) << c.x << "," << c.y;
  // Raising the green window changes the overlap only.
  set_layers({green.layer(2, 40, 30), red.layer(1, 10, 10)});
  EXPECT_EQ(screen_pixel(50, 35), 0x00FF00u);
  EXPECT_EQ(screen_pixel(15, 15), 0xFF0000u);
}

TEST_F(Compose, WindowRegionClipsAndShowsWhatIsBelow) {
  Surface below(100, 100, 0x0000FF), shaped(40, 40, 0xFFFF00);
  // An L shape: the top row band and the left column.
  const RECT parts[] = {{0, 0, 40, 10}, {0, 0, 10, 40}};
  Layer l = shaped.layer(2, 20, 20);
  l.has_region = true;
  l.bands = bands_from_rects(parts, 2);
  set_layers({l, below.layer(1, 0, 0)});
  EXPECT_EQ(screen_pixel(25, 25), 0xFFFF00u);  // corner, in both parts
  EXPECT_EQ(screen_pixel(55, 25), 0xFFFF00u);  // top band
  EXPECT_EQ(screen_pixel(25, 55), 0xFFFF00u);  // left column
  EXPECT_EQ(screen_pixel(45, 45), 0x0000FFu);  // cut away: the window below
  EXPECT_EQ(screen_pixel(60, 20), 0x0000FFu);  // region right edge is exclusive
  EXPECT_EQ(screen_pixel(150, 120), kBg);
}

TEST(Bands, OverlappingRectanglesMergeIntoDisjointSpans) {
  const RECT rects[] = {{0, 0, 10, 10}, {5, 5, 20, 10}, {30, 5, 40, 10}, {0, 10, 10, 20}};
  auto bands = bands_from_rects(rects, 4);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_EQ(bands[0].y0, 0);
  EXPECT_EQ(bands[0].y1, 5);
  EXPECT_EQ(bands[0].spans, (std::vector<std::pair<int, int>>{{0, 10}}));
  EXPECT_EQ(bands[1].spans, (std::vector<std::pair<int, int>>{{0, 20}, {30, 40}}));
  EXPECT_EQ(bands[2].y0, 10);
  EXPECT_EQ(bands[2].y1, 20) << "rows with equal spans share a band";
}

TEST_F(Compose, ConstantAndPerPixelAlpha) {
  Surface white(20, 20, 0xFFFFFF), black(20, 20, 0x000000);
  Layer half = white.layer(2, 0, 0);
  half.alpha = 128;
  set_layers({half, black.layer(1, 0, 0)});
  EXPECT_EQ(screen_pixel(5, 5), 0x808080u);  // 255 * 128 / 255
  // Straight per-pixel alpha, scaled by the constant alpha.
  Surface mixed(20, 20, 0x40FF0000);  // red at alpha 0x40
  mixed.px[0] = 0xFF00FF00;  // opaque green
  mixed.px[1] = 0x000000FF;  // transparent blue
  Layer pp = mixed.layer(3, 0, 0);
  pp.per_pixel_alpha = true;
  set_layers({pp, black.layer(1, 0, 0)});
  EXPECT_EQ(screen_pixel(0, 0), 0x00FF00u);
  EXPECT_EQ(screen_pixel(1, 0), 0x000000u);
  EXPECT_EQ(screen_pixel(5, 5), 0x400000u);
  pp.alpha = 128;
  set_layers({pp, black.layer(1, 0, 0)});
  EXPECT_EQ(screen_pixel(0, 0), 0x008000u);
  EXPECT_EQ(screen_pixel(5, 5), 0x200000u);
}

TEST_F(Compose, SurfaceAlphaBytesNeverReachTheScreen) {
  Surface s(10, 10, 0xAB123456);
  set_layers({s.layer(1, 0, 0)});
  EXPECT_EQ(screen_pixel(3, 3), 0x123456u);
}

TEST_F(Compose, OnlyDirtyAreasAreRecomposed) {
  Surface a(50, 50, 0x111111), b(30, 30, 0x222222);
  set_layers({a.layer(1, 10, 10), b.layer(2, 100, 100)});
  screen_update();
  EXPECT_TRUE(pending_dirty().empty());
  // A paint the screen is not told about stays invisible: nothing is recomposed on a guess.
  a.px[0] = 0xABCDEF;
  a.px[size_t(20) * 50 + 20] = 0xABCDEF;
  EXPECT_EQ(screen_pixel(10, 10), 0x111111u);
  RECT painted{20, 20, 21, 21};
  layer_painted(1, &painted);
  ASSERT_EQ(pending_dirty().size(), 1u);
  EXPECT_EQ(pending_dirty()[0].left, 30);
  EXPECT_EQ(pending_dirty()[0].bottom, 31);
  EXPECT_EQ(screen_pixel(30, 30), 0xABCDEFu);
  EXPECT_EQ(screen_pixel(10, 10), 0x111111u) << "outside the painted rectangle";
  layer_painted(1, nullptr);
  EXPECT_EQ(screen_pixel(10, 10), 0xABCDEFu);

  // Moving a window dirties where it was and where it is, nothing else.
  set_layers({a.layer(1, 10, 10), b.layer(2, 120, 100)});
  RECT bounds{199, 149, 0, 0};
  for (const RECT& r : pending_dirty()) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  EXPECT_EQ(bounds.left, 100);
  EXPECT_EQ(bounds.top, 100);
  EXPECT_EQ(bounds.right, 150);
  EXPECT_EQ(bounds.bottom, 130);
  EXPECT_EQ(screen_pixel(105, 105), kBg);
  EXPECT_EQ(screen_pixel(125, 105), 0x222222u);

  // An unchanged list changes nothing; hiding a window uncovers the desktop.
  set_layers({a.layer(1, 10, 10), b.layer(2, 120, 100)});
  EXPECT_TRUE(pending_dirty().empty());
  Layer hidden = b.layer(2, 120, 100);
  hidden.visible = false;
  set_layers({a.layer(1, 10, 10), hidden});
  EXPECT_EQ(screen_pixel(125, 105), kBg);
}

TEST_F(Compose, SurfaceSmallerThanItsWindowLeavesTheRestUncovered) {
  Surface s(10, 10, 0x555555);
  Layer l = s.layer(1, 0, 0);
  l.rect.right = 30;  // resized before its surface was
  set_layers({l});
  EXPECT_EQ(screen_pixel(9, 9), 0x555555u);
  EXPECT_EQ(screen_pixel(20, 5), kBg);
}

TEST_F(Compose, BeneathExcludesTheWindowAndThoseAbove) {
  Surface top(20, 20, 0xFF0000), mid(20, 20, 0x00FF00), low(40, 40, 0x0000FF);
  Layer mid_l = mid.layer(2, 10, 10);
  set_layers({top.layer(3, 10, 10), mid_l, low.layer(1, 0, 0)});
  std::vector<uint32_t> out(30 * 30, 0xDEADBEEF);
  screen_compose_beneath(plat::make_handle<HWND>(2), RECT{20, 20, 50, 50}, out.data(), 30 * 4);
  EXPECT_EQ(out[0], 0x0000FFu);  // (20,20): the low window
  EXPECT_EQ(out[size_t(25) * 30 + 25], kBg);  // (45,45): the desktop
  EXPECT_EQ(screen_pixel(20, 20), 0xFF0000u);  // the screen itself is untouched
}

TEST_F(Compose, ResizingTheScreenRecomposesEverything) {
  Surface s(10, 10, 0x777777);
  set_layers({s.layer(1, 290, 0)});
  EXPECT_EQ(screen_pixel(295, 5), 0u) << "outside the 200 x 150 screen";
  screen_set_size(300, 100);
  EXPECT_EQ(screen_pixel(295, 5), 0x777777u);
  EXPECT_EQ(screen_pixel(0, 99), kBg);
}

}  // namespace
