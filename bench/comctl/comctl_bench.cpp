// Property sheet costs: switching between two pages that both exist (budget: 1 ms median),
// including the repaint the switch causes. List view costs: a full repaint of a report list of
// 200 rows with three columns, all rows on show (budget: 2 ms median), with its texts stored
// in the list or asked from the parent, and of the same list scrolled in a dialog-sized window.
#include <benchmark/benchmark.h>
#include <plat/clock.h>
#include <plat/testing.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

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

// The parent of the benchmarked lists: answers callback texts from its own strings.
std::vector<std::string>& cell_texts() {
  static std::vector<std::string> t;
  return t;
}

LRESULT CALLBACK list_parent_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NOTIFY && reinterpret_cast<NMHDR*>(lp)->code == LVN_GETDISPINFOA) {
    auto* d = reinterpret_cast<NMLVDISPINFOA*>(lp);
    size_t k = static_cast<size_t>(d->item.iItem) * 3 + static_cast<size_t>(d->item.iSubItem);
    if ((d->item.mask & LVIF_TEXT) && k < cell_texts().size()) d->item.pszText = cell_texts()[k].data();
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

// `height` 0: tall enough for every row.
void RepaintReportList(benchmark::State& state, bool callback, int height) {
  plat::clock::install_virtual();
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = list_parent_proc;
    wc.lpszClassName = "BenchListParent";
    RegisterClassA(&wc);
    registered = true;
  }
  const int rows = 200;
  HWND parent = CreateWindowExA(0, "BenchListParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 100, nullptr, nullptr,
                                nullptr, nullptr);
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0, 400,
                              100, parent, nullptr, nullptr, nullptr);
  SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const char* heads[] = {"Name", "Version", "Notes"};
  for (int c = 0; c < 3; ++c) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.pszText = const_cast<char*>(heads[c]);
    col.cx = c == 2 ? 180 : 100;
    col.fmt = c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT;
    ListView_InsertColumn(list, c, &col);
  }
  cell_texts().clear();
  for (int i = 0; i < rows; ++i) {
    cell_texts().push_back("Component number " + std::to_string(i));
    cell_texts().push_back(std::to_string(i / 10) + "." + std::to_string(i % 10) + ".1234");
    cell_texts().push_back("A note long enough to be cut at the column's edge, row " + std::to_string(i));
    LVITEMA it{};
    it.mask = LVIF_TEXT;
    it.iItem = i;
    it.pszText = callback ? LPSTR_TEXTCALLBACKA : cell_texts()[static_cast<size_t>(i) * 3].data();
    ListView_InsertItem(list, &it);
    for (int c = 1; c < 3; ++c) {
      it.iSubItem = c;
      it.pszText =
          callback ? LPSTR_TEXTCALLBACKA : cell_texts()[static_cast<size_t>(i) * 3 + static_cast<size_t>(c)].data();
      ListView_SetItem(list, &it);
    }
  }
  ListView_SetItemState(list, 5, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  SetFocus(list);
  RECT b{};
  ListView_GetItemRect(list, rows - 1, &b, LVIR_BOUNDS);
  int cy = height ? height : static_cast<int>(b.bottom) + 4;
  SetWindowPos(parent, nullptr, 0, 0, 420, cy + 4, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(list, nullptr, 0, 0, 400, cy, SWP_NOMOVE | SWP_NOZORDER);
  plat::testing::pump();
  for (auto _ : state) {
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
  }
  state.counters["rows_shown"] = ListView_GetCountPerPage(list);
  DestroyWindow(parent);
  plat::testing::pump();
}
void RepaintReportListOf200Rows(benchmark::State& state) { RepaintReportList(state, false, 0); }
void RepaintReportListOf200RowsWithCallbackTexts(benchmark::State& state) { RepaintReportList(state, true, 0); }
// The same items in a list of a dialog's size (the About page's list is 250 pixels high).
void RepaintDialogSizedReportListOf200Rows(benchmark::State& state) { RepaintReportList(state, true, 250); }
BENCHMARK(RepaintReportListOf200Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintReportListOf200RowsWithCallbackTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintDialogSizedReportListOf200Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
