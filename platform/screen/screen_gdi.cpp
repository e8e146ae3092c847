// The screen's side of GDI: its bitmap, window surfaces and regions as layers, and the size
// and DPI that device contexts report.
#include <plat/screen.h>
#include <windows.h>

#include "gdi/gdi_internal.h"
#include "kernel/kernel_internal.h"
#include "screen/screen_internal.h"
#include "screen/screen_state.h"

namespace plat::screen {

// The outputs are written only on success, so State::ensure can try again with a smaller size. The
// bits belong to the bitmap and are not freed separately.
bool create_screen_bitmap(int width, int height, HBITMAP* bitmap, uint32_t** bits) {
  BITMAPINFO bmi{};
  bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bmi.bmiHeader.biWidth = width;
  bmi.bmiHeader.biHeight = -height;  // top-down
  bmi.bmiHeader.biPlanes = 1;
  bmi.bmiHeader.biBitCount = 32;
  bmi.bmiHeader.biCompression = BI_RGB;
  void* p = nullptr;
  HBITMAP b = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &p, nullptr, 0);
  if (!b || !p) return false;
  *bitmap = b;
  *bits = static_cast<uint32_t*>(p);
  return true;
}

void dpi_changed() { gdi::set_screen_dpi(state().dpi); }
void size_changed() { gdi::set_screen_size(state().width, state().height); }

namespace {

// The layer borrows the surface's pixels, so the surface must stay alive until another window list
// replaces it.
Layer layer_of(const ScreenWindow& w) {
  Layer l;
  l.id = handle_value(w.hwnd);
  l.rect = w.rect;
  l.visible = w.visible;
  l.alpha = w.alpha;
  l.per_pixel_alpha = w.per_pixel_alpha;
  gdi::PixelView view{};
  // If there is no surface or its pixels cannot be had, bits stays null and compose draws nothing
  // for this layer.
  if (w.surface && gdi::bitmap_pixels(w.surface, &view)) {
    l.bits = view.bits;
    l.stride = view.stride;
    l.width = view.width;
    l.height = view.height;
  }
  if (w.region) {
    // Set before the rectangles are fetched: an empty region, or one that cannot be read, leaves
    // no bands and hides the window instead of showing it unclipped.
    l.has_region = true;
    std::vector<RECT> rects;
    if (gdi::region_rects(w.region, &rects)) l.bands = bands_from_rects(rects.data(), rects.size());
  }
  return l;
}

}  // namespace

}  // namespace plat::screen

namespace plat {

void screen_set_windows(const ScreenWindow* windows, size_t count) {
  std::vector<screen::Layer> layers;
  layers.reserve(count);
  for (size_t i = 0; i < count; ++i) layers.push_back(screen::layer_of(windows[i]));
  // The windows are expected topmost first; set_layers reverses them.
  screen::set_layers(std::move(layers));
}

void screen_surface_painted(HWND hwnd, const RECT* rect) { screen::layer_painted(handle_value(hwnd), rect); }

// The handle is good only until the screen size changes, which deletes this bitmap.
HBITMAP screen_bitmap() {
  screen::compose_pending();
  return screen::state().bitmap;
}

bool bitmap_save_png(const char* path, HBITMAP bitmap) {
  gdi::PixelView view{};
  if (!bitmap || !gdi::bitmap_pixels(bitmap, &view)) return false;
  // The view's stride counts pixels and png_write wants bytes; the signed product keeps bottom-up
  // bitmaps working.
  return png_write(path, view.bits, view.width, view.height, ptrdiff_t(view.stride) * ptrdiff_t(sizeof(uint32_t)));
}

}  // namespace plat
