// Measure plus draw of the option tips: every help text in the option-tip layout, measured and
// drawn into a surface of the size it asks for. The budget is 150 microseconds per tip
// (median).
#include <benchmark/benchmark.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tooltip/surface.h"
#include "tooltip/HtmlDrawer.h"

namespace {

const char* const kHelpTexts[] = {
#include "help_texts.inc"
};

std::string OptionTip(const char* text, int index) {
  char buffer[4096];
  std::snprintf(buffer, sizeof buffer,
                "<table><tr><td><center><icon idres=1076 style=s></center></td><td>%s<br>"
                "<a href=http://www.example.com/support/tooltip.html?option=key%d>More...</a>"
                "<br><hr width=\"100%%\" color=green></td></tr><tr><td></td><td>"
                "<bmp idres=%d mask=0x%X style=s></td></tr></table>",
                text, index, 1076, 0xFF00FF);
  return buffer;
}

void MeasureAndDraw(CHtmlDrawer& drawer, HDC dc, const std::string& html) {
  SIZE size{0, 0};
  drawer.MeasureHtml(dc, html.c_str(), &size);
  RECT rect{0, 0, size.cx, size.cy};
  drawer.RenderHtml(dc, &rect);
}

// One help text per iteration, in turn: the time per iteration is the time per tip.
void BM_OptionTip(benchmark::State& state) {
  Surface target(800, 400);
  CHtmlDrawer drawer;
  drawer.ConfigurePictureShadow(0, 0, 0, FALSE, 0, 0);
  std::vector<std::string> tips;
  for (size_t i = 0; i < std::size(kHelpTexts); ++i) tips.push_back(OptionTip(kHelpTexts[i], static_cast<int>(i)));
  size_t next = 0;
  for (auto _ : state) {
    MeasureAndDraw(drawer, target.dc(), tips[next]);
    next = (next + 1) % tips.size();
  }
  state.counters["tips"] = static_cast<double>(tips.size());
}
BENCHMARK(BM_OptionTip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Each help text on its own.
void BM_HelpText(benchmark::State& state) {
  Surface target(800, 400);
  CHtmlDrawer drawer;
  drawer.ConfigurePictureShadow(0, 0, 0, FALSE, 0, 0);
  const std::string tip = OptionTip(kHelpTexts[state.range(0)], static_cast<int>(state.range(0)));
  for (auto _ : state) MeasureAndDraw(drawer, target.dc(), tip);
}
BENCHMARK(BM_HelpText)
    ->DenseRange(0, static_cast<int>(std::size(kHelpTexts)) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.02);

}  // namespace
