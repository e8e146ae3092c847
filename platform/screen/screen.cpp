// The screen's state: pixels, layers, dirty areas and the presenter.
#include <plat/screen.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "kernel/kernel_internal.h"
#include "screen/presenter.h"
#include "screen/screen_internal.h"
#include "screen/screen_state.h"

namespace plat::screen {

State& state() {
  static State s;
  return s;
}

namespace {

// Beyond this many separate areas, one bounding rectangle is cheaper to track.
constexpr size_t kMaxDirty = 32;

// Adds r to a list whose rectangles neither overlap nor touch, and keeps it that way. The part
// outside the screen is cut off, and an empty rest is ignored.
void add_rect(std::vector<RECT>& list, RECT r, const State& s) {
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, s.width);
  r.bottom = std::min<LONG>(r.bottom, s.height);
  if (r.left >= r.right || r.top >= r.bottom) return;
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < list.size(); ++i) {
      const RECT& d = list[i];
      // The comparisons include equality, so neighbours merge as well: 0-10 and 10-20 over the
      // same rows become 0-20.
      if (d.left <= r.right && r.left <= d.right && d.top <= r.bottom && r.top <= d.bottom) {
        r = RECT{std::min(r.left, d.left), std::min(r.top, d.top), std::max(r.right, d.right),
                 std::max(r.bottom, d.bottom)};
        list.erase(list.begin() + i);
        merged = true;
        // The erase invalidates both the index and d. The search also has to restart because the
        // grown rectangle may now reach entries already passed; each merge shortens the list, so
        // this ends.
        break;
      }
    }
  }
  if (list.size() >= kMaxDirty) {
    for (const RECT& d : list)
      r = RECT{std::min(r.left, d.left), std::min(r.top, d.top), std::max(r.right, d.right),
               std::max(r.bottom, d.bottom)};
    list.clear();
  }
  list.push_back(r);
}

// Compares where the pixels are stored, not what they contain. Repainting a surface in place goes
// unnoticed here and has to be reported through layer_painted.
bool same_layer(const Layer& a, const Layer& b) {
  return a.bits == b.bits && a.stride == b.stride && a.width == b.width && a.height == b.height &&
         std::memcmp(&a.rect, &b.rect, sizeof(RECT)) == 0 && a.visible == b.visible && a.alpha == b.alpha &&
         a.per_pixel_alpha == b.per_pixel_alpha && a.has_region == b.has_region &&
         (!a.has_region || a.bands.size() == b.bands.size()) &&
         std::equal(a.bands.begin(), a.bands.end(), b.bands.begin(), b.bands.end(),
                    [](const Band& x, const Band& y) { return x.y0 == y.y0 && x.y1 == y.y1 && x.spans == y.spans; });
}

void init_presenter(State& s) {
  if (s.presenter_chosen) return;
  // Set before the call below, which ends up in present_pending and so back in this function; the
  // flag stops the recursion.
  s.presenter_chosen = true;
  const char* env = std::getenv("ARDENTIX_PRESENTER");
  if (env && std::strcmp(env, "sdl") == 0) screen_set_presenter(PresenterKind::Sdl);
}

}  // namespace

void State::ensure() {
  // Existing bits mean the bitmap is ready, so repeated calls cost nothing. To get a bitmap of
  // another size, release_bitmap must come first.
  if (bits) return;
  // A size the system cannot hold falls back to the smallest screen rather than none.
  if (!create_screen_bitmap(width, height, &bitmap, &bits)) {
    width = height = 1;
    if (!create_screen_bitmap(1, 1, &bitmap, &bits)) std::abort();
  }
  if (!background_set) background = GetSysColor(COLOR_BACKGROUND);
  // Older areas may refer to another size, and a new bitmap holds no picture yet, so one rectangle
  // for the whole screen replaces them.
  dirty.clear();
  add_rect(dirty, RECT{0, 0, width, height}, *this);
}

void mark_dirty(const RECT& r) { add_rect(state().dirty, r, state()); }

void set_layers(std::vector<Layer> top_first) {
  State& s = state();
  s.ensure();
  // From here on the list is bottom first, the order compose expects, in spite of its name.
  std::reverse(top_first.begin(), top_first.end());
  std::unordered_map<uint32_t, size_t> old_index, new_index;
  for (size_t i = 0; i < s.layers.size(); ++i) old_index[s.layers[i].id] = i;
  for (size_t i = 0; i < top_first.size(); ++i) new_index[top_first[i].id] = i;
  // Rank among the windows present before and after: a pair that changed order has at least
  // one member whose rank changed, and that member's rectangle covers their overlap.
  std::unordered_map<uint32_t, size_t> old_rank, new_rank;
  // Counting only shared layers keeps ranks steady when others come or go. If layer 1 leaves the
  // stack 1, 2, 3, then 2 and 3 hold ranks 0 and 1 both before and after, and only the rectangle
  // of 1 is redrawn.
  for (const Layer& l : s.layers)
    if (new_index.count(l.id)) old_rank.emplace(l.id, old_rank.size());
  for (const Layer& l : top_first)
    if (old_index.count(l.id)) new_rank.emplace(l.id, new_rank.size());
  auto dirty_of = [&](const Layer& l) {
    // Hidden layers add nothing. For a layer that has just been hidden, the old rectangle is still
    // marked through its old state.
    if (l.visible) add_rect(s.dirty, l.rect, s);
  };
  for (const Layer& l : s.layers)
    if (!new_index.count(l.id)) dirty_of(l);
  for (const Layer& l : top_first) {
    auto it = old_index.find(l.id);
    if (it == old_index.end()) {
      dirty_of(l);
      continue;
    }
    const Layer& old = s.layers[it->second];
    if (!same_layer(old, l) || old_rank[l.id] != new_rank[l.id]) {
      // A moved layer uncovers its old place and covers its new one, so both are marked.
      dirty_of(old);
      dirty_of(l);
    }
  }
  // This has to stay last, since the comparisons above read the previous layers.
  s.layers = std::move(top_first);
}

void layer_painted(uint32_t id, const RECT* rect) {
  State& s = state();
  s.ensure();
  for (const Layer& l : s.layers) {
    if (l.id != id) continue;
    if (!l.visible) return;
    // A null rect means the whole layer. Otherwise it is in window coordinates: 10-30 in a layer
    // whose left edge is at 100 becomes 110-130 on the screen, clipped to the layer.
    RECT r = l.rect;
    if (rect)
      r = RECT{std::max(l.rect.left, l.rect.left + rect->left), std::max(l.rect.top, l.rect.top + rect->top),
               std::min(l.rect.right, l.rect.left + rect->right), std::min(l.rect.bottom, l.rect.top + rect->bottom)};
    add_rect(s.dirty, r, s);
    return;
  }
}

const std::vector<RECT>& pending_dirty() { return state().dirty; }

// Gives the bits without composing, so pending changes may be absent; screen_pixels brings them up
// to date first.
uint32_t* raw_pixels() {
  state().ensure();
  return state().bits;
}

void compose_pending() {
  State& s = state();
  s.ensure();
  if (s.dirty.empty()) return;
  // Rows of 32-bit pixels need no padding, so the stride equals the width.
  Target t{s.bits, s.width, s.width, s.height};
  const uint32_t bg = pixel_from_colorref(s.background);
  for (const RECT& r : s.dirty) {
    compose(t, r, s.layers.data(), s.layers.size(), bg);
    // Composed areas move to a second list because composing and showing are separate: reading
    // pixels composes, but the presenter still has to be told later.
    add_rect(s.unpresented, r, s);
  }
  s.dirty.clear();
}

void present_pending() {
  State& s = state();
  init_presenter(s);
  if (!s.presenter) {
    // Without a presenter nobody will collect these areas, so they are dropped.
    s.unpresented.clear();
    return;
  }
  if (s.unpresented.empty()) return;
  s.presenter->present(s.bits, s.width, s.height, s.unpresented.data(), s.unpresented.size());
  s.unpresented.clear();
}

}  // namespace plat::screen

namespace plat {

using screen::state;

void screen_set_size(int width, int height) {
  screen::State& s = state();
  s.width = std::clamp(width, 1, 8192);
  s.height = std::clamp(height, 1, 8192);
  // Releasing first is what makes ensure build a new bitmap. GDI and the presenter are told
  // afterwards, because ensure may have fallen back to 1 x 1.
  s.release_bitmap();
  s.ensure();
  screen::size_changed();
  if (s.presenter) s.presenter->resize(s.width, s.height);
}
int screen_width() { return state().width; }
int screen_height() { return state().height; }

void screen_set_dpi(int dpi) {
  state().dpi = std::clamp(dpi, 48, 480);
  screen::dpi_changed();
}
int screen_dpi() { return state().dpi; }

void screen_set_background(COLORREF color) {
  screen::State& s = state();
  // Called first so that the size used for the full-screen rectangle below is final.
  s.ensure();
  s.background = color;
  s.background_set = true;
  screen::mark_dirty(RECT{0, 0, s.width, s.height});
}

void screen_update() {
  screen::compose_pending();
  screen::present_pending();
}

void screen_compose_beneath(HWND hwnd, const RECT& rect, uint32_t* dst, ptrdiff_t stride) {
  screen::State& s = state();
  s.ensure();
  if (!dst || rect.right <= rect.left || rect.bottom <= rect.top) return;
  // Layers are stored bottom first, so those under the window are the ones before its index. A
  // window not in the list leaves the full count, and all layers are composed.
  size_t below = s.layers.size();
  for (size_t i = 0; i < s.layers.size(); ++i)
    if (s.layers[i].id == handle_value(hwnd)) below = i;
  // The stride comes in bytes and is turned into pixels; the signed division keeps a negative one
  // negative. The origin maps the rectangle's corner to the first pixel of dst.
  screen::Target t{
      dst, stride / ptrdiff_t(sizeof(uint32_t)), rect.right - rect.left, rect.bottom - rect.top, rect.left, rect.top};
  screen::compose(t, rect, s.layers.data(), below, screen::pixel_from_colorref(s.background));
}

const uint32_t* screen_pixels() {
  screen::compose_pending();
  return state().bits;
}

uint32_t screen_pixel(int x, int y) {
  const screen::State& s = state();
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
  return screen_pixels()[size_t(y) * s.width + x];
}

// For pixels written straight into the screen bitmap. The area skips the dirty list, since
// composing it would paint the layers over what was just drawn.
void screen_drawn(const RECT& rect) {
  screen::State& s = state();
  s.ensure();
  screen::add_rect(s.unpresented, rect, s);
  screen::present_pending();
}

void screen_set_input_sink(InputSink* sink) { state().sink = sink; }

bool screen_set_presenter(PresenterKind kind) {
  screen::State& s = state();
  s.presenter_chosen = true;
  // The old presenter goes first and the kind becomes Headless, so a failed creation leaves a
  // consistent state without a presenter.
  s.presenter.reset();
  s.kind = PresenterKind::Headless;
  if (kind == PresenterKind::Headless) return true;
  s.ensure();
  s.presenter = screen::make_sdl_presenter(s.width, s.height);
  if (!s.presenter) return false;
  s.kind = kind;
  screen::compose_pending();
  // A new window has shown nothing yet, so the collected areas give way to the entire screen.
  s.unpresented.clear();
  screen::add_rect(s.unpresented, RECT{0, 0, s.width, s.height}, s);
  screen::present_pending();
  return true;
}

PresenterKind screen_presenter() {
  screen::init_presenter(state());
  return state().kind;
}

bool screen_wait_input(int timeout_ms) {
  // Brings the display up to date before waiting. It also makes the first choice of presenter, so
  // the check below must follow it; without one the call returns at once.
  screen_update();
  screen::State& s = state();
  if (!s.presenter) return false;
  return s.presenter->wait(timeout_ms, s.sink);
}

}  // namespace plat

namespace plat::screen {
void State::release_bitmap() {
  // The pixel memory belongs to the DIB section and goes with it, so bits must be cleared too;
  // that null is what tells ensure to create a new one.
  if (bitmap) DeleteObject(bitmap);
  bitmap = nullptr;
  bits = nullptr;
  unpresented.clear();
}
}  // namespace plat::screen
