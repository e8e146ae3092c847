// Property sheet costs: switching between two pages that both exist (budget: 1 ms median),
// including the repaint the switch causes.
#include <benchmark/benchmark.h>
#include <plat/clock.h>
#include <plat/testing.h>
#include <windows.h>
#include <commctrl.h>

#include "resource.h"

namespace {

INT_PTR CALLBACK page_proc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

void SwitchBetweenTwoCreatedPages(benchmark::State& state) {
  plat::clock::install_virtual();
  PROPSHEETPAGEA pages[2]{};
  const int ids[2] = {IDD_PAGE_ONE, IDD_PAGE_TWO};
  for (int i = 0; i < 2; ++i) {
    pages[i].dwSize = sizeof pages[i];
    pages[i].hInstance = GetModuleHandleA(nullptr);
    pages[i].pszTemplate = MAKEINTRESOURCEA(ids[i]);
    pages[i].pfnDlgProc = page_proc;
  }
  PROPSHEETHEADERA h{};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_PROPSHEETPAGE | PSH_MODELESS | PSH_NOAPPLYNOW;
  h.pszCaption = "Bench";
  h.nPages = 2;
  h.ppsp = pages;
  auto sheet = reinterpret_cast<HWND>(PropertySheetA(&h));
  PropSheet_SetCurSel(sheet, nullptr, 1);
  PropSheet_SetCurSel(sheet, nullptr, 0);
  plat::testing::pump();
  int next = 1;
  for (auto _ : state) {
    PropSheet_SetCurSel(sheet, nullptr, next);
    plat::testing::pump();
    next ^= 1;
  }
  DestroyWindow(sheet);
  plat::testing::pump();
}
BENCHMARK(SwitchBetweenTwoCreatedPages)->Unit(benchmark::kMicrosecond);

}  // namespace
