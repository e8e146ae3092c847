// PNG output of screen words (0x00RRGGBB) with libpng.
#include <png.h>
#include <plat/screen.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <vector>

#include "screen/screen_state.h"

namespace plat {

namespace {

// Kept free of objects with destructors: libpng reports errors with longjmp.
bool write_rows(FILE* f, png_bytep* rows, int width, int height) {
  // With no error callbacks given, libpng uses its default handler, which jumps back to the setjmp
  // below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Control arrives here a second time if any later libpng call fails; both structures are then
  // freed and false is returned. A null info is accepted by the destroy call.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_compression_level(png, 3);  // screenshots are large; speed matters more than size
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Words in memory are bytes B, G, R, unused.
  png_set_bgr(png);
  // The header declares three channels while the rows hold four bytes per pixel, so libpng has to
  // drop the last byte of each.
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool png_write(const char* path, const uint32_t* pixels, int width, int height, ptrdiff_t stride) {
  // Here the stride is in bytes, unlike in Layer and Target. It may be negative for bottom-up
  // images, hence the absolute value.
  if (!path || !pixels || width <= 0 || height <= 0 || std::abs(stride) < width * 4) return false;
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  const unsigned char* base = reinterpret_cast<const unsigned char*>(pixels);
  for (int y = 0; y < height; ++y) rows[y] = const_cast<png_bytep>(base + y * stride);
  FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = write_rows(f, rows.data(), width, height);
  // Buffered data may fail to reach the disk only at close, so the result of fclose counts as
  // well; a failed file is removed.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) std::remove(path);
  return ok;
}

bool screen_save_png(const char* path, const RECT* rect) {
  // This call comes before the size is read: it may create the bitmap, and that can reduce the
  // screen to 1 x 1.
  const uint32_t* px = screen_pixels();
  const int w = screen_width(), h = screen_height();
  RECT r{0, 0, w, h};
  if (rect)
    r = RECT{std::max<LONG>(rect->left, 0), std::max<LONG>(rect->top, 0), std::min<LONG>(rect->right, w),
             std::min<LONG>(rect->bottom, h)};
  if (r.left >= r.right || r.top >= r.bottom) return false;
  // The pointer starts at the clipped corner, but the stride stays that of the whole screen so
  // each row steps over the pixels outside the rectangle.
  return png_write(path, px + size_t(r.top) * w + r.left, r.right - r.left, r.bottom - r.top, ptrdiff_t(w) * 4);
}

}  // namespace plat
