// The one screen (internal to the screen component).
#pragma once
#include <memory>
#include <vector>

#include "screen/compose.h"
#include "screen/presenter.h"

namespace plat::screen {

struct State {
  int width = 1280, height = 1024, dpi = 96;
  HBITMAP bitmap = nullptr;  // the screen's DIB section; created on first use
  uint32_t* bits = nullptr;  // its pixels, top-down, width per row
  COLORREF background = 0;
  bool background_set = false;
  std::vector<Layer> layers;  // bottom first
  std::vector<RECT> dirty;  // waiting for composition
  std::vector<RECT> unpresented;  // composed, not yet shown
  InputSink* sink = nullptr;
  std::unique_ptr<Presenter> presenter;
  PresenterKind kind = PresenterKind::Headless;
  bool presenter_chosen = false;

  void ensure();  // creates the bitmap on first use and marks it dirty
  void release_bitmap();
};

State& state();
void mark_dirty(const RECT& r);
void compose_pending();
void present_pending();
void dpi_changed();
void size_changed();
// A top-down 32-bpp DIB section; false when it cannot be created.
bool create_screen_bitmap(int width, int height, HBITMAP* bitmap, uint32_t** bits);

}  // namespace plat::screen
