// A tree sheet of test pages with nested captions, run modally and driven from the idle
// callback as a person would drive it.
#pragma once
#include <afxwin.h>
#include <plat/testing.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sheet_ids.h"
#include "treesheet/ResizablePage.h"
#include "treesheet/TreeSheetBordered.h"

namespace sheettest {

// A page that counts its activations, can refuse to be left, and anchors its controls.
class CTestPage : public CResizablePage {
 public:
  explicit CTestPage(UINT nIDTemplate) : CResizablePage(nIDTemplate) {}
  int activations = 0, kills = 0;
  bool refuseLeaving = false;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
};

// General, Editor::Fonts, Editor::Colors, Editor::Advanced::Tabs, Tools and Tools::Options.
class CTestSheet : public TreeSheet::CTreeSheetBordered {
 public:
  explicit CTestSheet(bool withToolPages = true);

  CTestPage general{IDD_TS_GENERAL}, fonts{IDD_TS_FONTS}, colors{IDD_TS_COLORS}, tabs{IDD_TS_TABS};
  CTestPage tools{IDD_TS_TOOLS}, options{IDD_TS_OPTIONS};

  // The tree item of a path written with '/' between the components; NULL when missing.
  HTREEITEM Item(const std::string& path) const;
  std::string SelectedText() const;
  // The item's page index as the tree holds it (-1 for a heading).
  int ItemPage(HTREEITEM hItem) const;
  HWND CurrentPage() const { return reinterpret_cast<HWND>(SendMessage(PSM_GETCURRENTPAGEHWND)); }
  // The current page's window rectangle in the sheet's client coordinates.
  CRect PageRect() const;
  CRect ChildRect(HWND hChild) const;
  CRect FrameRect() const { return ChildRect(GetPageFrame()->GetFrameWindow()->m_hWnd); }
  CRect TreeRect() const { return ChildRect(GetTreeControl()->m_hWnd); }
  HWND Splitter() const { return ::GetDlgItem(m_hWnd, 0xE900); }
  HWND Grip() const;
  // Replaces the resize hook while the sheet window lives, as a second initialisation would.
  void ReplaceResizeHook();
  TreeSheet::CTreeSheetSplitter* SplitterObject() { return GetSplitterObject(); }
};

// Screen rectangle of a window.
CRect ScreenRect(HWND hWnd);
// Clicks the middle of a tree item, its headings opened first (the click is pumped at once).
void ClickItem(CTreeCtrl* pTree, HTREEITEM hItem);
// Queues a key press (with Ctrl and Shift held as asked) for the sheet's own loop to take.
void QueueKey(UINT vk, bool ctrl = false, bool shift = false);
// Queues a left-button drag from one screen point to another, pressed apart in time so that
// two drags never make a double click.
void QueueDrag(CPoint from, CPoint to, bool release = true);

// The "WindowPlacement" string of the "DialogSize" section of the test application's profile.
std::string StoredPlacement();
void StorePlacement(const char* value);
// Deletes that section.
void ForgetPlacement();

class TreeSheetTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the sheet modally: each idle turn runs the next step, then the sheet is cancelled
  // unless a step closed it. Returns DoModal's result.
  INT_PTR Run(CPropertySheet& sheet, std::vector<std::function<void()>> steps);

  std::unique_ptr<CWinApp> app;
};

}  // namespace sheettest
