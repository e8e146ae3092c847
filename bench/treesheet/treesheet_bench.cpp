// The resizable tree sheet: one resize step (layout and repaint) with a page of 25 controls,
// and a tree selection that switches pages.
#include <plat/testing.h>

#include <benchmark/benchmark.h>

#include <functional>

#include "treesheet/ResizablePage.h"
#include "treesheet/TreeSheetBordered.h"

namespace {

// Every control follows the page: edits and the list grow, the rest keeps its size.
class CBenchPage : public CResizablePage {
 public:
  explicit CBenchPage(UINT nIDTemplate) : CResizablePage(nIDTemplate) {}
  BOOL OnInitDialog() override {
    const BOOL result = CResizablePage::OnInitDialog();
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
      char cls[16] = {};
      ::GetClassName(h, cls, sizeof cls);
      const bool grows = CString(cls) == "Edit" || CString(cls) == "ListBox";
      AnchorChild(h, AnchorTopLeft, grows ? AnchorBottomRight : NoAnchor);
    }
    return result;
  }
};

class CBenchSheet : public TreeSheet::CTreeSheetBordered {
 public:
  CBenchSheet() : CTreeSheetBordered("Benchmark") {
    AddPage(&general);
    AddPage(&fonts);
    ConfigureTreeView(TRUE, FALSE, FALSE);
    SetSkipItemsWithoutPage(TRUE);
  }
  CBenchPage general{100}, fonts{101};
};

// Runs the sheet modally; `body` runs once the sheet is idle, then the sheet is cancelled.
// The application has no registry key, so no placement is read or written.
void WithOpenSheet(const std::function<void(CBenchSheet&)>& body) {
  CWinApp app("TreeSheetBench");
  CBenchSheet sheet;
  bool done = false;
  plat::testing::set_idle_callback([&] {
    if (sheet.m_hWnd == nullptr || done) return;
    done = true;
    body(sheet);
    sheet.PressButton(PSBTN_CANCEL);
  });
  sheet.DoModal();
  plat::testing::set_idle_callback({});
}

void ResizeStepWithAPageOf25Controls(benchmark::State& state) {
  WithOpenSheet([&](CBenchSheet& sheet) {
    CRect rc;
    sheet.GetWindowRect(&rc);
    int step = 0;
    for (auto _ : state) {
      const int grow = (step++ % 2) * 16;
      sheet.SetWindowPos(nullptr, 0, 0, rc.Width() + grow, rc.Height() + grow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      sheet.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  });
}
BENCHMARK(ResizeStepWithAPageOf25Controls)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

void TreeSelectionSwitchingPages(benchmark::State& state) {
  WithOpenSheet([&](CBenchSheet& sheet) {
    CTreeCtrl* tree = sheet.GetTreeControl();
    HTREEITEM general = tree->GetRootItem();
    HTREEITEM fonts = tree->GetChildItem(tree->GetNextSiblingItem(general));
    tree->SelectItem(fonts);  // both pages exist from here on
    tree->SelectItem(general);
    int step = 0;
    for (auto _ : state) {
      tree->SelectItem(step++ % 2 ? general : fonts);
      sheet.RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
  });
}
BENCHMARK(TreeSelectionSwitchingPages)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

}  // namespace
