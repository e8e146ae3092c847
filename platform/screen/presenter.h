// Presenters show the composed screen and turn a person's input into raw input events.
#pragma once
#include <plat/screen.h>

#include <memory>
#include <vector>

namespace plat::screen {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // The screen changed inside `rects`; `pixels` is the whole screen, top-down.
  virtual void present(const uint32_t* pixels, int width, int height, const RECT* rects, size_t count) = 0;
  // The screen was resized; the next present shows all of it.
  virtual void resize(int width, int height) = 0;
  // Waits up to timeout_ms (negative: no limit) and hands input to `sink` (may be NULL).
  virtual bool wait(int timeout_ms, InputSink* sink) = 0;
  // What the presenter shows, as screen words (for tests).
  virtual bool shown_pixels(std::vector<uint32_t>& out) = 0;
};

// The desktop window; nullptr when SDL cannot open one.
std::unique_ptr<Presenter> make_sdl_presenter(int width, int height);

}  // namespace plat::screen
