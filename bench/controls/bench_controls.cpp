// The colour picker's chooser: opening it to its first complete frame (created, every window
// painted, the screen composed), and one preview step (the palette follows the pointer to
// another cell and the picker repaints its swatch in that colour).
#include <afxdlgs.h>
#include <plat/screen.h>
#include <plat/testing.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "controls/ColorChooser.h"
#include "controls/ColourPicker.h"

namespace {

// The custom colours are read from a profile of the benchmark's own, never the user's.
const bool g_ownHive = [] {
  static const std::string path = (std::filesystem::temp_directory_path() / "ardentix-bench-controls.hive").string();
  return ::setenv("ARDENTIX_HIVE", path.c_str(), 0) == 0;
}();

class CBenchPage : public CPropertyPage {
 public:
  CBenchPage() : CPropertyPage(100) {}
  CColourPicker picker;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1001, picker); }
  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    picker.SetComboLook(TRUE);
    return TRUE;
  }
};

// Runs a sheet with the page modally; `body` runs once the sheet is idle, then the sheet is
// cancelled. The application has a registry key, so the custom colours come from the profile.
void WithOpenPage(const std::function<void(CBenchPage&)>& body) {
  CWinApp app("Zentrel");
  app.SetRegistryKey("Quarrystone\\Ardentix");
  CPropertySheet sheet("Benchmark");
  CBenchPage page;
  sheet.AddPage(&page);
  bool done = false;
  plat::testing::set_idle_callback([&] {
    if (sheet.m_hWnd == nullptr || done) return;
    done = true;
    body(page);
    sheet.PressButton(PSBTN_CANCEL);
  });
  sheet.DoModal();
  plat::testing::set_idle_callback({});
}

void Present(CWnd& wnd) {
  wnd.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  plat::screen_update();
}

void OpenChooserToItsFirstFrame(benchmark::State& state) {
  WithOpenPage([&](CBenchPage& page) {
    page.picker.SetColor(RGB(255, 0, 0));
    for (auto _ : state) {
      page.picker.SendMessage(BM_CLICK);
      CColorChooser* chooser = page.picker.GetChooser();
      if (chooser == nullptr) {
        state.SkipWithError("the chooser did not open");
        break;
      }
      Present(*chooser);
      state.PauseTiming();
      page.picker.CloseChooser();
      plat::testing::pump();
      state.ResumeTiming();
    }
  });
}
BENCHMARK(OpenChooserToItsFirstFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

void PreviewStep(benchmark::State& state) {
  WithOpenPage([&](CBenchPage& page) {
    page.picker.SetColor(RGB(255, 0, 0));
    page.picker.SendMessage(BM_CLICK);
    CColorChooser* chooser = page.picker.GetChooser();
    if (chooser == nullptr) {
      state.SkipWithError("the chooser did not open");
      return;
    }
    Present(*chooser);
    CPaletteWnd& palette = chooser->GetPalette();
    int step = 0;
    for (auto _ : state) {
      const CPoint at = palette.GetCellRect(step++ % 2 ? 2 * 8 + 1 : 3 * 8 + 6).CenterPoint();
      palette.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
      plat::testing::pump();  // the posted preview: the picker repaints its swatch
      plat::screen_update();
    }
    page.picker.CloseChooser();
  });
}
BENCHMARK(PreviewStep)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
