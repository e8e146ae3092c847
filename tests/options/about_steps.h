// What the About page's tests do with the pointer and read from the screen.
#pragma once
#include <plat/screen.h>
#include <plat/testing.h>

#include "options_driver.h"

namespace opttest {

// Moves the pointer onto the middle of a page's control, or with 0 next to the page's top-left
// corner, away from every control.
inline Step PointAtControl(UINT id) {
  return [id] {
    RECT r{};
    if (id != 0) {
      GetWindowRect(PageControl(id), &r);
    } else {
      GetWindowRect(CurrentPage(), &r);
      r.right = r.left + 2;
      r.bottom = r.top + 2;
    }
    plat::testing::mouse_move((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return true;
  };
}

inline RECT ScreenRectOf(UINT id) {
  RECT r{};
  GetWindowRect(PageControl(id), &r);
  return r;
}

// A COLORREF as the screen's pixel words (0xRRGGBB).
inline uint32_t PixelWord(COLORREF c) {
  return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

// Pixels of the screen within a rectangle that have exactly this colour (0xRRGGBB).
inline int CountPixels(const RECT& r, uint32_t colour) {
  plat::screen_update();
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += (plat::screen_pixel(x, y) & 0xFFFFFF) == colour;
  return n;
}

}  // namespace opttest
