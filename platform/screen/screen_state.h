// The one screen (internal to the screen component).
#pragma once
#include <memory>
#include <vector>

#include "screen/compose.h"
#include "screen/presenter.h"

namespace plat::screen {

struct State {
  int width = 1280, height = 1024, dpi = 96;
  std::vector<uint32_t> pixels;  // top-down, width per row; empty until first use
  COLORREF background = 0;
  bool background_set = false;
  std::vector<Layer> layers;  // bottom first
  std::vector<RECT> dirty;        // waiting for composition
  std::vector<RECT> unpresented;  // composed, not yet shown
  InputSink* sink = nullptr;
  std::unique_ptr<Presenter> presenter;
  PresenterKind kind = PresenterKind::Headless;
  bool presenter_chosen = false;

  void ensure();  // allocates the pixels on first use and marks them dirty
  void resize_storage();
};

State& state();
void mark_dirty(const RECT& r);
void compose_pending();
void present_pending();
void dpi_changed();

}  // namespace plat::screen
