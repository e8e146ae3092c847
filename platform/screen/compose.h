// Composition of window layers into a pixel buffer; no handles, no global state.
#pragma once
#include <windef.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat::screen {

// A run of rows sharing the same horizontal spans [x0, x1).
struct Band {
  int y0, y1;
  std::vector<std::pair<int, int>> spans;
};
// Bands from any set of rectangles (overlaps allowed); sorted, disjoint, spans merged.
std::vector<Band> bands_from_rects(const RECT* rects, size_t count);

struct Layer {
  uint32_t id = 0;
  const uint32_t* bits = nullptr;  // row 0 = top row of the surface
  ptrdiff_t stride = 0;  // in pixels; negative for bottom-up storage
  int width = 0, height = 0;  // surface size
  RECT rect{};  // screen rectangle
  bool has_region = false;
  std::vector<Band> bands;  // window coordinates, used when has_region
  bool visible = true;
  uint8_t alpha = 255;
  bool per_pixel_alpha = false;
};

// An opaque, visible layer of a top-down surface of w x h pixels placed at (x, y).
inline Layer make_layer(uint32_t id, const uint32_t* bits, int w, int h, int x, int y) {
  Layer l;
  l.id = id;
  l.bits = bits;
  l.stride = w;
  l.width = w;
  l.height = h;
  l.rect = RECT{x, y, x + w, y + h};
  return l;
}

struct Target {
  uint32_t* bits;
  ptrdiff_t stride;  // in pixels
  int width, height;
  int origin_x = 0, origin_y = 0;  // screen position of the buffer's top-left pixel
};

// Composes `area` (screen coordinates) of the layers, bottom first, over the background.
void compose(const Target& dst, RECT area, const Layer* bottom_first, size_t count, uint32_t background);

}  // namespace plat::screen
