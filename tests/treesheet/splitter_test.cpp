/*
 * Drives a pane splitter alone, without a property sheet, by resizing it and by simulated mouse
 * input, and checks the pane rectangles and ratios that result. The fixture builds a fresh parent
 * window, splitter and two edit panes for each of its tests, so a drag in one test cannot affect
 * the next. The pane ratios are shares of 32768, and the expected widths follow from the
 * splitter's width less its bars of 5 pixels. Drags go through the queued mouse messages, so each
 * needs a pump before its outcome can be read.
 */
#include "treesheet/TreeSheetSplitter.h"

#include <plat/testing.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using TreeSheet::CTreeSheetSplitter;

namespace {

// Differs from the parent's white background, so a pixel read from the screen tells the bar's
// brush from any other painting.
constexpr COLORREF kBarColour = RGB(30, 60, 200);
HBRUSH g_barBrush = nullptr;

LRESULT CALLBACK ParentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Answers only when the window named in the message is the parent itself, which is how the bar
  // asks for a dialog's background brush.
  if (message == WM_CTLCOLORDLG && reinterpret_cast<HWND>(lParam) == hWnd) return reinterpret_cast<LRESULT>(g_barBrush);
  return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// A parent at (0, 0) of the screen with two panes beside a splitter 605 pixels wide at
// (10, 10): two panes of at least 148 pixels and a bar of 5.
class Splitter : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window class can be registered only once under its name in a process, so the static keeps
    // the result for the later tests; the brush is made with it and exists before the first
    // window.
    static const bool registered = [] {
      g_barBrush = ::CreateSolidBrush(kBarColour);
      WNDCLASSA wc = {};
      wc.lpfnWndProc = ParentProc;
      wc.lpszClassName = "SplitterTest";
      wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
      return ::RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    // The client edge is there for the splitter to remove on creation. As a popup without border
    // or caption the parent then has its client origin at the screen's (0, 0).
    parent = ::CreateWindowExA(WS_EX_CLIENTEDGE, "SplitterTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 300, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    Make(2);
  }
  void TearDown() override {
    ::DestroyWindow(parent);
    // The parent takes its child windows with it, so the splitter object must live until its
    // window has received its last message.
    splitter.reset();
  }
  // Replaces the splitter and the panes, the windows going before the object that serves them.
  // Only the first two panes get a window, so with n = 3 the third stays empty.
  void Make(int n) {
    if (splitter && splitter->m_hWnd != nullptr) splitter->DestroyWindow();
    for (HWND& pane : panes)
      if (pane != nullptr) ::DestroyWindow(pane);
    static const int kMin[3] = {148, 148, 148};
    splitter = std::make_unique<CTreeSheetSplitter>(n, CTreeSheetSplitter::PanesLeftToRight, kMin, 5);
    ASSERT_TRUE(splitter->Create(CWnd::FromHandle(parent), CRect(10, 10, 615, 210), 0xE900));
    for (int i = 0; i < 2; ++i) {
      panes[i] =
          ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
      splitter->SetPane(i, CWnd::FromHandle(panes[i]));
    }
  }
  // Changes the width only: the left edge stays at 10, so the pane positions in the tests remain
  // comparable.
  void Width(int w) { splitter->SetWindowPos(nullptr, 0, 0, w, 200, SWP_NOMOVE | SWP_NOZORDER); }
  int PaneWidth(int i) {
    RECT rc;
    ::GetWindowRect(panes[i], &rc);
    return rc.right - rc.left;
  }
  int PaneLeft(int i) {
    RECT rc;
    ::GetWindowRect(panes[i], &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc.left;
  }
  // Screen and parent coordinates agree: the parent sits at (0, 0) and its edge is removed.
  // Presses are apart in time, so that two drags never make a double click.
  void Drag(int fromX, int toX, bool release = true) {
    plat::testing::run_for(1000);
    plat::testing::mouse_move(fromX, 100);
    plat::testing::mouse_button(fromX, 100, true);
    plat::testing::mouse_move(toX, 100);
    // Without the release the button stays down and the drag is still open; the caller must send
    // the release itself.
    if (release) plat::testing::mouse_button(toX, 100, false);
    plat::testing::pump();
  }

  HWND parent = nullptr;
  HWND panes[2] = {};
  std::unique_ptr<CTreeSheetSplitter> splitter;
};

// 32768 / 3 is 10922.67, so the shares are 10923 + 10923 + 10922 = 32768: the last pane takes up
// the rounding and the sum stays exact. No window is needed for this.
TEST(SplitterRatios, ANewSplitterSharesTheLengthEvenly) {
  const int mins[3] = {0, 0, 0};
  CTreeSheetSplitter three(3, CTreeSheetSplitter::PanesLeftToRight, mins, 5);
  EXPECT_EQ(three.GetRatio(0), 10923);
  EXPECT_EQ(three.GetRatio(1), 10923);
  EXPECT_EQ(three.GetRatio(2), 10922);
  CTreeSheetSplitter two(2, CTreeSheetSplitter::PanesTopToBottom, mins, 5);
  EXPECT_EQ(two.GetRatio(0), 16384);
  EXPECT_EQ(two.GetRatio(1), 16384);
}

TEST_F(Splitter, CreationTakesTheParentsEdgeAndPlacesThePanes) {
  EXPECT_EQ(::GetWindowLong(parent, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
  EXPECT_EQ(::GetDlgCtrlID(splitter->m_hWnd), 0xE900);
  EXPECT_EQ(PaneLeft(0), 10);
  EXPECT_EQ(PaneWidth(0), 300);  // (16384 x 600 + 16384) / 32768
  // 10 + 300 + 5: the second pane starts right after the bar.
  EXPECT_EQ(PaneLeft(1), 315);
  EXPECT_EQ(PaneWidth(1), 300);
  const CRect rc = splitter->GetPaneRect(1);
  EXPECT_EQ(rc.top, 10);
  EXPECT_EQ(rc.bottom, 210);
}

TEST_F(Splitter, PaneSizesBecomeRatios) {
  const int sizes[2] = {150, 450};
  splitter->SetPaneSizes(sizes);
  // 150 of 600 pixels is a quarter, 32768 / 4 = 8192; the other pane has the remaining 24576.
  EXPECT_EQ(splitter->GetRatio(0), 8192);
  EXPECT_EQ(splitter->GetRatio(1), 24576);
  EXPECT_EQ(PaneWidth(0), 150);
  EXPECT_EQ(PaneLeft(1), 165);
  EXPECT_EQ(PaneWidth(1), 450);

  const int none[2] = {0, 0};
  splitter->SetPaneSizes(none);
  EXPECT_EQ(splitter->GetRatio(0), 8192) << "sizes without a total change nothing";

  // 1205 less the bar leaves 1200, and a quarter of that is 300.
  Width(1205);  // the proportions stay
  EXPECT_EQ(PaneWidth(0), 300);
  EXPECT_EQ(PaneWidth(1), 900);
}

TEST_F(Splitter, AFrozenPaneKeepsItsPixelSize) {
  const int sizes[2] = {200, 400};
  splitter->SetPaneSizes(sizes);
  const BYTE frozen[2] = {1, 0};
  splitter->SetFrozenPanes(frozen);
  Width(705);
  EXPECT_EQ(PaneWidth(0), 200);
  // 705 - 5 - 200: the pane that is not frozen takes the whole change.
  EXPECT_EQ(PaneWidth(1), 500);
}

TEST_F(Splitter, MinimumSizesWinOverRatios) {
  struct Case {
    int width;  // of the splitter
    int first, second;
  };
  const Case cases[] = {
      {405, 200, 200},
      {305, 148, 152},  // 20% would be 60: the first pane is raised to its minimum
      {205, 148, 52},  // the minimums do not fit: the first gets its own, the second the rest
  };
  for (const Case& c : cases) {
    // Each case starts from the full width, where 120 of 600 pixels sets the first ratio to 20%.
    Width(605);
    const int sizes[2] = {120, 480};
    splitter->SetPaneSizes(sizes);
    // At 400 usable pixels 20% would be 80, below the minimum. Even ratios give 200 each, so this
    // case shows a width at which no minimum interferes.
    if (c.width == 405) {
      const int even[2] = {1, 1};
      splitter->SetPaneSizes(even);
    }
    Width(c.width);
    EXPECT_EQ(PaneWidth(0), c.first) << "width " << c.width;
    EXPECT_EQ(PaneWidth(1), c.second) << "width " << c.width;
  }
}

TEST_F(Splitter, DraggingABarStopsAtTheMinimumsAndSetsTheRatiosOnRelease) {
  struct Case {
    int to;  // pointer x at release; the press is on the bar at 312 (bar 310..315)
    int firstWidth;
  };
  // The press is 2 pixels into the bar, and that offset stays: pointer 412 puts the bar at 410, a
  // width of 400. Pointer 50 stops at the first pane's 148, and pointer 600 leaves the second pane
  // 148, so the first gets 600 - 148 = 452.
  const Case cases[] = {{412, 400}, {50, 148}, {600, 452}};
  for (const Case& c : cases) {
    const int even[2] = {1, 1};
    splitter->SetPaneSizes(even);
    Drag(312, c.to, false);
    EXPECT_EQ(PaneWidth(0), 300) << "without live update nothing moves before the release, to " << c.to;
    plat::testing::mouse_button(c.to, 100, false);
    plat::testing::pump();
    EXPECT_EQ(PaneWidth(0), c.firstWidth) << "to " << c.to;
    EXPECT_EQ(PaneWidth(0) + PaneWidth(1), 600);
    EXPECT_EQ(::GetCapture(), nullptr);
  }
  // The ratios left by the last case; adding half the divisor, 300, rounds to the nearest share.
  EXPECT_EQ(splitter->GetRatio(0), (452 * 32768 + 300) / 600);
}

TEST_F(Splitter, LiveUpdateMovesThePanesDuringTheDrag) {
  splitter->SetLiveUpdate(TRUE);
  Drag(312, 362, false);
  EXPECT_EQ(PaneWidth(0), 350);
  EXPECT_EQ(splitter->GetRatio(0), 16384) << "the ratios change only on release";
  plat::testing::mouse_button(362, 100, false);
  plat::testing::pump();
  EXPECT_EQ(splitter->GetRatio(0), (350 * 32768 + 300) / 600);
}

TEST_F(Splitter, WhenTheMinimumsDoNotFitAPastUpperCandidateKeepsTheUpperBound) {
  // Bar 1 of a three-pane splitter 305 wide: its neighbours cannot both get 148 pixels.
  Make(3);
  // Two bars leave 295 pixels for three panes that ask for 444 together.
  Width(305);
  const int p1 = splitter->GetPosition(1), p0 = splitter->GetPosition(0), p2 = splitter->GetPosition(2);
  // Each bound keeps 148 pixels for the pane on one side of the bar. Here they cross, so the
  // result depends on which one is applied.
  const int upper = p2 - 5 - 148, lower = p0 + 5 + 148;
  ASSERT_LT(upper, lower);
  splitter->SetLiveUpdate(TRUE);
  Drag(p1 - 2, p1 - 2 + 100, false);
  EXPECT_EQ(splitter->GetPosition(1), upper);
  // The same drag goes on to the left of both bounds, and there the lower bound holds, although it
  // lies to the right of the upper one.
  plat::testing::mouse_move(p1 - 2 - 100, 100);
  plat::testing::pump();
  EXPECT_EQ(splitter->GetPosition(1), lower);
  plat::testing::mouse_button(p1 - 2 - 100, 100, false);
  plat::testing::pump();
}

TEST_F(Splitter, ADragThatLosesTheMouseEndsWhereItStarted) {
  // Pixels of the parent along the row where a bar dragged to 415 would be tracked (410..415).
  auto trackedRow = [this] {
    std::vector<COLORREF> row;
    HDC dc = ::GetDC(parent);
    for (int x = 410; x < 415; ++x) row.push_back(::GetPixel(dc, x, 100));
    ::ReleaseDC(parent, dc);
    return row;
  };
  for (const BOOL live : {FALSE, TRUE}) {
    splitter->SetLiveUpdate(live);
    const int even[2] = {1, 1};
    splitter->SetPaneSizes(even);
    ::UpdateWindow(parent);
    plat::testing::pump();
    const std::vector<COLORREF> before = trackedRow();
    Drag(312, 412, false);
    // Only checked without live update, where a bar is drawn over the panes; with it the panes
    // themselves have moved.
    if (!live) { EXPECT_NE(trackedRow(), before) << "the tracking bar shows"; }
    ::SetCapture(parent);  // another window takes the mouse, as a message box would
    plat::testing::pump();
    if (!live) { EXPECT_EQ(trackedRow(), before) << "the tracking bar is gone"; }
    // With live update the pane was already 400 wide, so this needs the old layout to be put back.
    EXPECT_EQ(PaneWidth(0), 300) << "live " << live;
    EXPECT_EQ(PaneLeft(1), 315) << "live " << live;
    EXPECT_EQ(splitter->GetRatio(0), 16384) << "live " << live;
    ::ReleaseCapture();
    // The simulated button is still down from the drag and must come up before the next one.
    plat::testing::mouse_button(412, 100, false);
    plat::testing::pump();
    EXPECT_EQ(PaneWidth(0), 300) << "a release after the loss changes nothing; live " << live;
  }
  Drag(312, 412);
  EXPECT_EQ(PaneWidth(0), 400) << "the next drag works as ever";
}

TEST_F(Splitter, ANonResizableSplitterIgnoresPresses) {
  splitter->SetResizable(FALSE);
  // The cursor is read from the splitter's window class, where SetResizable changes it.
  EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtr(splitter->m_hWnd, GCLP_HCURSOR)),
            ::LoadImage(nullptr, IDC_ARROW, IMAGE_CURSOR, 64, 64, LR_SHARED));
  Drag(312, 412);
  EXPECT_EQ(PaneWidth(0), 300);
  splitter->SetResizable(TRUE);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtr(splitter->m_hWnd, GCLP_HCURSOR)),
            ::LoadImage(nullptr, IDC_SIZEWE, IMAGE_CURSOR, 64, 64, LR_SHARED));
}

TEST_F(Splitter, BarsArePaintedWithTheParentsDialogBrush) {
  ::UpdateWindow(parent);
  ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HDC dc = ::GetDC(parent);
  // x = 312 lies in the bar at 310..315 and x = 200 in the first pane.
  EXPECT_EQ(::GetPixel(dc, 312, 100), kBarColour);
  EXPECT_NE(::GetPixel(dc, 200, 100), kBarColour);
  ::ReleaseDC(parent, dc);
}

}  // namespace
