// CListCtrlEx costs: a full repaint of an owner-drawn report list of 200 rows with three
// columns, full-row selection, grid lines, label tips and the sorted column's tint, drawn cell
// by cell from the list's own records (budget: 2 ms median); all rows on show, and the same
// list in a window of a dialog's size.
#include <benchmark/benchmark.h>
#include <plat/clock.h>
#include <plat/testing.h>

#include <string>

#include "controls/ListCtrlEx.h"

namespace {

// `height` 0: tall enough for every row.
void RepaintOwnerDrawnList(benchmark::State& state, int height) {
  plat::clock::install_virtual();
  const int rows = 200;
  CWnd parent;
  parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 420, 100, nullptr, nullptr);
  HWND hList =
      ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED,
                       0, 0, 400, 100, parent.m_hWnd, nullptr, nullptr, nullptr);
  ::SendMessage(hList, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  CListCtrlEx list;
  list.SubclassWindow(hList);
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_LABELTIP);
  const char* heads[] = {"Name", "Version", "Notes"};
  for (int c = 0; c < 3; ++c) list.InsertColumn(c, heads[c], c == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT, c == 2 ? 180 : 100);
  list.EnableSortColor(TRUE, 2);
  for (int i = 0; i < rows; ++i) {
    list.InsertItem(i, ("Component number " + std::to_string(i)).c_str());
    list.SetItemText(i, 1, (std::to_string(i / 10) + "." + std::to_string(i % 10) + ".1234").c_str());
    list.SetItemText(i, 2, ("A note long enough to be cut at the column's edge, row " + std::to_string(i)).c_str());
  }
  list.SetItemState(5, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.SetFocus();
  CRect last;
  list.GetItemRect(rows - 1, &last, LVIR_BOUNDS);
  const int cy = height ? height : last.bottom + 4;
  parent.SetWindowPos(nullptr, 0, 0, 420, cy + 4, SWP_NOMOVE | SWP_NOZORDER);
  list.SetWindowPos(nullptr, 0, 0, 400, cy, SWP_NOMOVE | SWP_NOZORDER);
  plat::testing::pump();
  for (auto _ : state) {
    list.Invalidate();
    list.UpdateWindow();
  }
  state.counters["rows_shown"] = list.GetCountPerPage();
  list.DestroyWindow();
  parent.DestroyWindow();
  plat::testing::pump();
}
void RepaintOwnerDrawnListOf200Rows(benchmark::State& state) { RepaintOwnerDrawnList(state, 0); }
// The About page's list is about 250 pixels high.
void RepaintDialogSizedOwnerDrawnListOf200Rows(benchmark::State& state) { RepaintOwnerDrawnList(state, 250); }
BENCHMARK(RepaintOwnerDrawnListOf200Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintDialogSizedOwnerDrawnListOf200Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
