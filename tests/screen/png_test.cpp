// PNG files written from the screen read back with libpng to the same pixels.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "screen/screen_internal.h"

using namespace plat;

namespace {

// Writes pixels to temporary PNG files and decodes them again with libpng, so the writer is judged
// by an independent reader. read_png returns tightly packed 0xRRGGBB values and sets the size, or
// returns an empty vector when the file can't be opened or decoded. The tests cover the whole
// screen, a part of it, rows stored bottom-up and calls that must fail, and they remove the files
// they made.
std::vector<uint32_t> read_png(const std::string& path, int& w, int& h) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, path.c_str())) return {};
  // The format must be set between the two libpng calls. The bytes B, G, R, A read as 0xAARRGGBB
  // in a little-endian uint32_t, the layout of the screen's pixels.
  img.format = PNG_FORMAT_BGRA;
  w = int(img.width);
  h = int(img.height);
  std::vector<uint32_t> px(size_t(w) * h);
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return {};
  for (uint32_t& p : px) p &= 0xFFFFFF;  // an RGB file reads back opaque
  return px;
}

// The process id in the name keeps test programs that run at the same time from overwriting each
// other's files.
std::string temp_path(const char* name) {
  return std::string(::testing::TempDir()) + name + std::to_string(getpid()) + ".png";
}

TEST(Png, ScreenAndRectangleRoundTrip) {
  screen::set_layers({});
  screen_set_size(64, 48);
  std::vector<uint32_t> surf(size_t(20) * 10);
  // The largest value, 199 * 0x010203 = 13144149, still fits in 24 bits, so all 200 pixels differ
  // and a shifted or swapped row would show.
  for (size_t i = 0; i < surf.size(); ++i) surf[i] = uint32_t(i * 0x010203) & 0xFFFFFF;
  screen::set_layers({screen::make_layer(7, surf.data(), 20, 10, 5, 6)});

  const std::string whole = temp_path("screen"), part = temp_path("part");
  ASSERT_TRUE(screen_save_png(whole.c_str()));
  int w = 0, h = 0;
  std::vector<uint32_t> px = read_png(whole, w, h);
  ASSERT_EQ(w, 64);
  ASSERT_EQ(h, 48);
  EXPECT_EQ(px, std::vector<uint32_t>(screen_pixels(), screen_pixels() + 64 * 48));

  // Exactly the area of the layer: 20 x 10 pixels placed at (5, 6) end at (25, 16). The saved part
  // must therefore equal the surface itself.
  RECT r{5, 6, 25, 16};
  ASSERT_TRUE(screen_save_png(part.c_str(), &r));
  px = read_png(part, w, h);
  ASSERT_EQ(w, 20);
  ASSERT_EQ(h, 10);
  EXPECT_EQ(px, surf);
  unlink(whole.c_str());
  unlink(part.c_str());
  screen::set_layers({});
}

TEST(Png, BadArgumentsAndUnwritablePathsFail) {
  uint32_t px[4] = {0, 1, 2, 3};
  EXPECT_FALSE(png_write("/nonexistent-dir/x.png", px, 2, 2, 8));
  const std::string p = temp_path("bad");
  EXPECT_FALSE(png_write(p.c_str(), px, 0, 2, 8));
  // Two pixels of 4 bytes need 8 bytes a row, so a stride of 4 would make the rows overlap.
  EXPECT_FALSE(png_write(p.c_str(), px, 2, 2, 4)) << "stride shorter than a row";
  // Arguments are refused before the file is created, so nothing is left behind.
  EXPECT_EQ(access(p.c_str(), F_OK), -1);
  RECT outside{9000, 9000, 9010, 9010};  // beyond any screen size
  EXPECT_FALSE(screen_save_png(p.c_str(), &outside));
  // Bottom-up storage: a negative stride starting at the last row.
  const std::string up = temp_path("up");
  // px + 2 is the second row and -8 steps back to the first, so {2, 3} is written above {0, 1}.
  ASSERT_TRUE(png_write(up.c_str(), px + 2, 2, 2, -8));
  int w, h;
  EXPECT_EQ(read_png(up, w, h), (std::vector<uint32_t>{2, 3, 0, 1}));
  unlink(up.c_str());
}

}  // namespace
