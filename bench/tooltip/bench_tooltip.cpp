// The option tips as the pages show them. Budgets (median): measure plus draw of an option tip
// with its logo 100 microseconds; composing a shown tip once 1 ms; one fade step 0.5 ms.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/tooltip/surface.h"
#include "tooltip/HtmlDrawer.h"
#include "tooltip/HtmlToolTip.h"

namespace {

const char* const kHelpTexts[] = {
#include "help_texts.inc"
};

// The module's resources are the program's: the logo of every tip loads.
const bool kResources = [] {
  AfxSetResourceHandle(::GetModuleHandleA(nullptr));
  return true;
}();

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
  drawer.LoadStyleSheet(146, nullptr);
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

// A page with a button and its tooltip, set up as every option page sets it up.
class ShownTip {
 public:
  ShownTip() {
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    page_.CreateEx(0, cls, "page", WS_POPUP | WS_VISIBLE, 100, 300, 500, 300, nullptr, nullptr);
    button_ = ::CreateWindowExA(0, "BUTTON", "Button", WS_CHILD | WS_VISIBLE, 20, 20, 100, 30, page_.m_hWnd, nullptr,
                                nullptr, nullptr);
    tip_.CreateTipWindow(&page_, TRUE);
    tip_.SetTipBehaviour(TipBehaviourStayInTool | TipBehaviourStayOverTip | TipBehaviourNoAutoHide);
    tip_.SetTipColors(0xFFFFFF, 0xFFF7F0, 0xD0C0C0);
    tip_.SetTipBackgroundEffect(0, 5);
    tip_.SetTipBorder(0xD0C0C0, 1, 1);
    tip_.SetTipDirection(16);
    tip_.SetTipStyleSheet(146, nullptr);
    tip_.SetTipShadow(6, 6, 25, TRUE, 8, 8);
    tip_.SetTipPictureShadow(0, 0, 0, FALSE, 0, 0);
    tip_.AddTipForWindow(CWnd::FromHandle(button_), OptionTip(kHelpTexts[6], 6).c_str());
  }
  ~ShownTip() {
    tip_.DestroyWindow();
    page_.DestroyWindow();
  }
  // What the show timer does: the notification, measuring, placement, region and background,
  // then the first paint with its snapshot of the screen beneath.
  void Display() {
    tip_.HideTipNow();
    tip_.Schedule(button_);
    tip_.DisplayPendingTip(POINT{150, 335});
    tip_.DeleteSnapshot();
    tip_.ComposeTip(nullptr, 0);
  }
  void Compose(int level) { tip_.ComposeTip(nullptr, level); }

 private:
  struct Tip : CHtmlToolTip {
    void Schedule(HWND tool) {
      m_hPendingTool = tool;
      m_pendingTool = m_tools[tool][0];
    }
    void DeleteSnapshot() {
      if (m_hSnapshot) ::DeleteObject(m_hSnapshot);
      m_hSnapshot = nullptr;
    }
  };
  CWnd page_;
  HWND button_ = nullptr;
  Tip tip_;
};

void BM_DisplayTip(benchmark::State& state) {
  ShownTip tip;
  for (auto _ : state) tip.Display();
}
BENCHMARK(BM_DisplayTip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A repaint of the shown tip: copy, text, border, shadow, blend.
void BM_ComposeTip(benchmark::State& state) {
  ShownTip tip;
  tip.Display();
  for (auto _ : state) tip.Compose(0);
}
BENCHMARK(BM_ComposeTip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One step of a fade: the composition at a see-through level.
void BM_FadeStep(benchmark::State& state) {
  ShownTip tip;
  tip.Display();
  int level = 0;
  for (auto _ : state) {
    level = (level + 20) % 100;
    tip.Compose(level);
  }
}
BENCHMARK(BM_FadeStep)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Each help text on its own.
void BM_HelpText(benchmark::State& state) {
  Surface target(800, 400);
  CHtmlDrawer drawer;
  drawer.LoadStyleSheet(146, nullptr);
  drawer.ConfigurePictureShadow(0, 0, 0, FALSE, 0, 0);
  const std::string tip = OptionTip(kHelpTexts[state.range(0)], static_cast<int>(state.range(0)));
  for (auto _ : state) MeasureAndDraw(drawer, target.dc(), tip);
}
BENCHMARK(BM_HelpText)
    ->DenseRange(0, static_cast<int>(std::size(kHelpTexts)) - 1)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.02);

}  // namespace
