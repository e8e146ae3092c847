// Composing the 1280 x 1024 screen (budget for all of it: 2 ms median) and one repainted dialog.
#include <benchmark/benchmark.h>

#include <vector>

#include "screen/screen_internal.h"
#include "screen/screen_state.h"

using namespace plat;
using namespace plat::screen;

namespace {

struct Surface {
  int w, h;
  std::vector<uint32_t> px;
  Layer layer(uint32_t id, int x, int y) const { return make_layer(id, px.data(), w, h, x, y); }
};

// A host window covering most of the screen, the options dialog, and a shaped tip.
void ScreenCompose(benchmark::State& st) {
  screen_set_size(1280, 1024);
  Surface host{1200, 950, std::vector<uint32_t>(size_t(1200) * 950, 0xD4D0C8)};
  Surface dialog{600, 450, std::vector<uint32_t>(size_t(600) * 450, 0xFFFFFF)};
  Surface tip{300, 120, std::vector<uint32_t>(size_t(300) * 120, 0xFFFFE1)};
  Layer t = tip.layer(3, 500, 400);
  std::vector<RECT> shape;
  for (int y = 0; y < 120; ++y) {
    int inset = y < 16 ? 16 - y : y > 103 ? y - 103 : 0;  // rounded-ish corners
    shape.push_back(RECT{inset, y, 300 - inset, y + 1});
  }
  t.has_region = true;
  t.bands = bands_from_rects(shape.data(), shape.size());
  Layer d = dialog.layer(2, 340, 287);
  set_layers({t, d, host.layer(1, 40, 37)});
  screen_update();
  const RECT area = st.range(0) ? RECT{340, 287, 940, 737} : RECT{0, 0, 1280, 1024};
  for (auto _ : st) {
    mark_dirty(area);
    compose_pending();
    benchmark::DoNotOptimize(raw_pixels()[12345]);
  }
  set_layers({});
}
// Argument 0: the whole screen; 1: the dialog's area after it repainted.
BENCHMARK(ScreenCompose)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
