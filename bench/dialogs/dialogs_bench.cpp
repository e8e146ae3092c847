// Creating a dialog of 25 controls from its template and showing it, painted.
#include <windows.h>

#include <benchmark/benchmark.h>

namespace {

// Times creating, showing and painting a dialog from template 100, with its destruction and the
// draining of leftover messages kept out of the measurement.
INT_PTR CALLBACK proc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

void Pump() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
}

void CreateAndShowDialogOf25Controls(benchmark::State& st) {
  HINSTANCE self = GetModuleHandleW(nullptr);
  for (auto _ : st) {
    HWND dlg = CreateDialogParamW(self, MAKEINTRESOURCEW(100), nullptr, proc, 0);
    ShowWindow(dlg, SW_SHOW);
    // Sends WM_PAINT at once, so painting is timed here and not left to Pump.
    UpdateWindow(dlg);
    st.PauseTiming();
    DestroyWindow(dlg);
    Pump();
    st.ResumeTiming();
  }
}
BENCHMARK(CreateAndShowDialogOf25Controls)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
