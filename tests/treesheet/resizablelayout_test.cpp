/*
 * Checks how a layout object repositions the child windows of a parent from anchor percentages and
 * constant margins, and how it decides which children to repaint, move by copying or exclude from
 * the background erase. Each test creates children in a 100 x 100 popup, records anchors at that
 * size, resizes the popup and then arranges the children or computes a single position. The parent
 * does not react to its own resizing, so a resize and the layout pass are separate steps. Margins
 * are measured when a child is anchored, which makes the parent's size at that moment part of
 * every expected number.
 */
#include "treesheet/ResizableLayout.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print rectangles in failure messages. It stays outside the unnamed namespace because
// gtest finds it by argument-dependent lookup, which searches the namespace of CRect, the global
// one.
void PrintTo(const CRect& rc, std::ostream* os) {
  *os << "(" << rc.left << "," << rc.top << ")-(" << rc.right << "," << rc.bottom << ")";
}

namespace {

constexpr COLORREF kBackground = RGB(200, 10, 10);

// A layout over a borderless popup, so that its client area is its window rectangle.
class CTestLayout : public CResizableLayout {
 public:
  explicit CTestLayout(HWND hWnd) : hwnd_(hWnd) {}
  CWnd* GetLayoutWindow() override { return CWnd::FromHandle(hwnd_); }

  // Callback ids say what to lay out: the child in `callbackChild`, anchored to grow.
  BOOL ComputeCallbackAnchor(LayoutInfo& layout) override {
    // Counts refused requests as well, so tests can tell how often the layout asked, not only how
    // often it got an answer.
    ++callbackCalls;
    // Id 7 alone is laid out; FALSE for another id tells the layout to skip that record.
    if (layout.callbackId != 7) return FALSE;
    layout.window = callbackChild;
    layout.anchorTopLeft = AnchorTopLeft;
    // Margins are added to the anchor points, so in a 200 x 120 client area the child covers
    // (5,5)-(195,115).
    layout.marginTopLeft = CSize(5, 5);
    layout.anchorBottomRight = AnchorBottomRight;
    layout.marginBottomRight = CSize(-5, -5);
    return TRUE;
  }
  // Has to be set before the first layout pass or clipping request that reaches record 7.
  HWND callbackChild = nullptr;
  int callbackCalls = 0;

 private:
  HWND hwnd_;
};

class AnchorLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = ::DefWindowProcA;
      wc.lpszClassName = "AnchorLayoutTest";
      wc.hbrBackground = ::CreateSolidBrush(kBackground);
      return ::RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    parent = ::CreateWindowExA(0, "AnchorLayoutTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    layout = std::make_unique<CTestLayout>(parent);
  }
  void TearDown() override {
    // The layout is dropped while the parent window still exists.
    layout.reset();
    ::DestroyWindow(parent);
  }

  // Takes edges rather than sizes, so the numbers in a test can be compared directly with the
  // rectangles read back later.
  HWND Child(const char* cls, DWORD style, int l, int t, int r, int b) {
    return ::CreateWindowExA(0, cls, "text", WS_CHILD | WS_VISIBLE | style, l, t, r - l, b - t, parent, nullptr,
                             nullptr, nullptr);
  }
  // Only changes the parent; the children stay where they are until ArrangeChildren is called.
  void Resize(int w, int h) { ::SetWindowPos(parent, nullptr, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER); }
  CRect RectOf(HWND h) {
    CRect rc;
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
  }
  // The flags the layout would move `h` with at the current size.
  UINT FlagsFor(HWND h) {
    // Computes without moving anything, so it can be called repeatedly at different parent sizes.
    // The child needs a record made by AnchorChild, since the lookup result is dereferenced at
    // once.
    CRect ref, rcNew;
    ::GetClientRect(parent, &ref);
    UINT flags = 0;
    layout->ComputeChildPosition(*layout->FindAnchor(h), ref, rcNew, flags);
    return flags;
  }

  HWND parent = nullptr;
  std::unique_ptr<CTestLayout> layout;
};

// An edge ends up at size * percent / 100, cut to a whole pixel, plus the margin it had when it
// was anchored. NoAnchor for the second corner makes it follow the first, so the child keeps its
// size.
TEST_F(AnchorLayout, PercentAnchorsTruncateAndMarginsStayConstant) {
  struct Case {
    CSize tl, br;
    RECT start;  // at a 100 x 100 client area
    int w, h;
    RECT expected;
  };
  // For the centred child the left margin is 10 - 50 = -40; at 51 pixels the anchor is 25, not 26,
  // giving -15. For 33 and 66 percent of 199 the anchors are 65 and 131. In the sixth row the
  // margins are 7 and 4, so a width of 200 gives 66 + 7 = 73 and 132 + 4 = 136.
  const Case cases[] = {
      {AnchorTopLeft, AnchorBottomRight, {10, 10, 90, 60}, 200, 150, {10, 10, 190, 110}},
      {AnchorBottomRight, NoAnchor, {10, 10, 40, 30}, 200, 150, {110, 60, 140, 80}},
      {AnchorMiddleCenter, NoAnchor, {10, 10, 40, 30}, 51, 51, {-15, -15, 15, 5}},
      {CSize(33, 0), CSize(66, 0), {33, 0, 66, 20}, 50, 100, {16, 0, 33, 20}},
      {CSize(33, 0), CSize(66, 0), {33, 0, 66, 20}, 199, 100, {65, 0, 131, 20}},
      {CSize(33, 0), CSize(66, 100), {40, 5, 70, 95}, 200, 300, {73, 5, 136, 295}},
      {AnchorTopRight, AnchorBottomRight, {80, 0, 95, 100}, 60, 40, {40, 0, 55, 40}},
  };
  for (const Case& c : cases) {
    // Back to the reference size before anchoring; otherwise the margins would be measured against
    // the previous row's size.
    Resize(100, 100);
    HWND child = Child("Static", SS_LEFT, c.start.left, c.start.top, c.start.right, c.start.bottom);
    // Drops the record of the child that the previous pass destroyed.
    layout->ClearAnchors();
    layout->AnchorChild(child, c.tl, c.br);
    Resize(c.w, c.h);
    layout->ArrangeChildren();
    EXPECT_EQ(RectOf(child), CRect(c.expected)) << "anchors (" << c.tl.cx << "," << c.tl.cy << ")-(" << c.br.cx << ","
                                                << c.br.cy << ") at " << c.w << "x" << c.h;
    ::DestroyWindow(child);
  }
}

TEST_F(AnchorLayout, UnchangedChildrenStayAndMovedOnesKeepTheirSize) {
  HWND fixed = Child("Edit", 0, 10, 10, 30, 30);
  HWND moving = Child("Edit", 0, 60, 60, 90, 90);
  layout->AnchorChild(fixed, AnchorTopLeft, NoAnchor);
  layout->AnchorChild(moving, AnchorBottomRight, NoAnchor);
  // Nothing has changed yet, so both the move and the size are suppressed on top of the three
  // flags used for every child here.
  EXPECT_EQ(FlagsFor(fixed), UINT(SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOMOVE | SWP_NOSIZE));
  Resize(150, 120);
  EXPECT_EQ(FlagsFor(fixed) & (SWP_NOMOVE | SWP_NOSIZE), UINT(SWP_NOMOVE | SWP_NOSIZE));
  // 0x214 is the sum of the three flags spelled out above. SWP_NOCOPYBITS is absent, so the window
  // system may reuse the old pixels.
  EXPECT_EQ(FlagsFor(moving), UINT(0x214 | SWP_NOSIZE)) << "an edit box is moved by copying its pixels";
  layout->ArrangeChildren();
  // The margin is 60 - 100 = -40 on both axes, so 150 x 120 puts the corner at (110,80), and the
  // 30 x 30 size is kept.
  EXPECT_EQ(RectOf(moving), CRect(110, 80, 140, 110));
}

// Whether a child may be left out of the background erase, and whether it is repainted after
// a width change of 10 and/or a height change of 10, decided by class and style alone.
TEST_F(AnchorLayout, ClassRulesDecideClippingAndRepainting) {
  struct Case {
    const char* cls;
    DWORD style;
    bool clippable;
    bool repaintWider;
    bool repaintTaller;
  };
  // Neighbouring rows differ by a style that matters: wrapping text depends on the width, so it is
  // repainted when wider but not when taller. Turning wrapping off removes that need and an
  // ellipsis brings it back. SS_CENTERIMAGE makes the height count too, and on an icon it also
  // makes the child unclippable.
  const Case cases[] = {
      {"Static", SS_LEFT, true, true, false},
      {"Static", SS_RIGHT | SS_CENTERIMAGE, true, true, true},
      {"Static", SS_LEFTNOWORDWRAP, true, false, false},
      {"Static", SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS, true, true, false},
      {"Static", SS_BLACKRECT, true, false, false},
      {"Static", SS_SIMPLE, true, false, false},
      {"Static", SS_ICON, true, true, true},
      {"Static", SS_ICON | SS_CENTERIMAGE, false, true, true},
      {"Static", SS_ENHMETAFILE | SS_CENTERIMAGE, false, true, true},
      {"Static", SS_GRAYFRAME, false, true, true},
      {"Static", SS_OWNERDRAW, false, false, false},
      {"Static", SS_USERITEM, false, false, false},
      {"Static", SS_ETCHEDHORZ, true, false, false},
      {"Static", SS_ETCHEDFRAME, false, true, true},
      {"Button", BS_GROUPBOX, false, false, false},
      {"Button", BS_PUSHBUTTON, true, false, false},
      {"Button", BS_AUTOCHECKBOX, true, false, false},
      {"Button", BS_OWNERDRAW, true, false, false},
      {"Edit", 0, true, false, false},
  };
  for (const Case& c : cases) {
    Resize(100, 100);
    HWND child = Child(c.cls, c.style, 10, 10, 40, 40);
    layout->ClearAnchors();
    // Anchored to both corners, so ten more parent pixels become ten more child pixels on that
    // axis.
    layout->AnchorChild(child, AnchorTopLeft, AnchorBottomRight);
    const CResizableLayout::LayoutInfo* info = layout->FindAnchor(child);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->answersResizeSupport);
    // With no answer from the control and no decision left for later, the recorded flags come from
    // the class and style rules alone.
    EXPECT_FALSE(info->resizeFlags.decideClippingEachTime);
    EXPECT_EQ(info->resizeFlags.clippable != FALSE, c.clippable) << c.cls << " style " << std::hex << c.style;
    EXPECT_EQ(info->windowClass, c.cls);

    Resize(110, 100);
    EXPECT_EQ((FlagsFor(child) & SWP_NOCOPYBITS) != 0, c.repaintWider)
        << c.cls << " wider, style " << std::hex << c.style;
    // The child was never moved by the first computation, so its width still fits this parent and
    // only the height differs from its current rectangle.
    Resize(100, 110);
    EXPECT_EQ((FlagsFor(child) & SWP_NOCOPYBITS) != 0, c.repaintTaller)
        << c.cls << " taller, style " << std::hex << c.style;
    ::DestroyWindow(child);
  }
}

TEST_F(AnchorLayout, AMovedStaticIsCopiedNotRepainted) {
  HWND text = Child("Static", SS_LEFT, 10, 10, 40, 20);
  // Anchored at the bottom with its size kept, the text only moves down by 50. The repaint rule
  // for wrapping text concerns a changed width, so it does not apply here.
  layout->AnchorChild(text, AnchorBottomLeft, NoAnchor);
  Resize(100, 150);
  EXPECT_EQ(FlagsFor(text), UINT(0x214 | SWP_NOSIZE));
}

TEST_F(AnchorLayout, AWiderListBoxScrolledNearItsEndIsRepainted) {
  struct Case {
    int pos;
    bool repaint;
  };
  // Range 0..199 with a page of 100: the last position is 100, the limit 100.
  const Case cases[] = {{95, true}, {90, false}, {0, false}};
  for (const Case& c : cases) {
    Resize(100, 100);
    HWND list = Child("ListBox", WS_HSCROLL, 0, 0, 50, 50);
    SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 199, 100, c.pos, 0};
    ::SetScrollInfo(list, SB_HORZ, &si, FALSE);
    layout->ClearAnchors();
    layout->AnchorChild(list, AnchorTopLeft, AnchorBottomRight);
    Resize(110, 100);
    EXPECT_EQ((FlagsFor(list) & SWP_NOCOPYBITS) != 0, c.repaint) << "position " << c.pos;
    ::DestroyWindow(list);
  }
  HWND plain = Child("ListBox", 0, 0, 0, 50, 50);  // no scroll information: the rule adds nothing
  // The parent is still 110 wide from the loop above, so the margins are taken at that size and
  // the next resize adds 30.
  layout->AnchorChild(plain, AnchorTopLeft, AnchorBottomRight);
  Resize(140, 100);
  EXPECT_EQ(FlagsFor(plain) & SWP_NOCOPYBITS, 0u);
}

TEST_F(AnchorLayout, CallbackRecordsAreComputedAnewAndLeftAloneWhenRefused) {
  HWND laidOut = Child("Edit", 0, 0, 0, 10, 10);
  HWND refused = Child("Button", BS_PUSHBUTTON, 20, 20, 40, 40);
  layout->callbackChild = laidOut;
  layout->AnchorByCallback(7);
  // The layout is asked about this record like the other one, but the callback returns FALSE, so
  // the button must stay where it was created.
  layout->AnchorByCallback(8);
  EXPECT_EQ(layout->FindAnchor(laidOut), nullptr) << "callback records are not looked up";
  Resize(200, 120);
  layout->ArrangeChildren();
  EXPECT_EQ(RectOf(laidOut), CRect(5, 5, 195, 115));
  EXPECT_EQ(RectOf(refused), CRect(20, 20, 40, 40));
  // One request per record in a single pass, with the refused one included.
  EXPECT_EQ(layout->callbackCalls, 2);

  CRgn region;
  layout->BuildClippingRegion(&region);
  EXPECT_FALSE(::PtInRegion(static_cast<HRGN>(region.m_hObject), 50, 50)) << "the laid-out edit is clipped out";
  EXPECT_TRUE(::PtInRegion(static_cast<HRGN>(region.m_hObject), 3, 3));
  // Building the region asks both records again instead of reusing the answers from the layout
  // pass, which brings the count from 2 to 4.
  EXPECT_EQ(layout->callbackCalls, 4);
}

TEST_F(AnchorLayout, AnchoringTwiceMovesByTheNewerRecord) {
  HWND child = Child("Edit", 0, 10, 10, 20, 20);
  layout->AnchorChild(child, AnchorTopLeft, NoAnchor);
  layout->AnchorChild(child, AnchorBottomRight, NoAnchor);
  // The lookup has to return the second record, not the first one made for the same window.
  EXPECT_EQ(layout->FindAnchor(child)->anchorTopLeft, AnchorBottomRight);
  Resize(130, 140);
  layout->ArrangeChildren();
  // By the newer record the margin is 10 - 100 = -90, which gives 130 - 90 = 40 and 140 - 90 = 50.
  // The older record would have left the child at (10,10).
  EXPECT_EQ(RectOf(child), CRect(40, 50, 50, 60));
}

TEST_F(AnchorLayout, ADestroyedChildDoesNotStopTheOthersFromMoving) {
  HWND gone = Child("Edit", 0, 0, 0, 10, 10);
  HWND kept = Child("Edit", 0, 50, 50, 60, 60);
  // Recorded before the surviving child, so the pass meets the dead window first and has to carry
  // on past it.
  layout->AnchorChild(gone, AnchorBottomRight, NoAnchor);
  layout->AnchorChild(kept, AnchorBottomRight, NoAnchor);
  ::DestroyWindow(gone);
  Resize(120, 120);
  layout->ArrangeChildren();
  EXPECT_EQ(RectOf(kept), CRect(70, 70, 80, 80));
}

TEST_F(AnchorLayout, TheBackgroundEraseLeavesClippableChildrenAlone) {
  HWND button = Child("Button", BS_PUSHBUTTON, 10, 10, 30, 30);
  HWND group = Child("Button", BS_GROUPBOX, 50, 10, 90, 50);
  HWND hidden = Child("Edit", 0, 10, 60, 30, 80);
  ::ShowWindow(hidden, SW_HIDE);
  for (HWND h : {button, group, hidden}) layout->AnchorChild(h, AnchorTopLeft, NoAnchor);

  HDC screen = ::GetDC(nullptr);
  HDC dc = ::CreateCompatibleDC(screen);
  // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one compatible
  // with it could not store the background colour.
  HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 100, 100);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::PatBlt(dc, 0, 0, 100, 100, BLACKNESS);
  // The bitmap starts out black, so pixels that are still black afterwards are the ones the erase
  // skipped.
  layout->EraseUncoveredBackground(CDC::FromHandle(dc));
  struct Probe {
    int x, y;
    COLORREF expected;
  };
  // In order: inside the push button, which is left out; inside the group box, which cannot be
  // clipped; inside the hidden edit, which covers nothing while invisible; and on bare parent
  // area.
  const Probe probes[] = {{20, 20, RGB(0, 0, 0)}, {70, 30, kBackground}, {20, 70, kBackground}, {5, 95, kBackground}};
  for (const Probe& p : probes) EXPECT_EQ(::GetPixel(dc, p.x, p.y), p.expected) << p.x << "," << p.y;
  ::SelectObject(dc, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
}

TEST_F(AnchorLayout, AWindowRegionIsWhatIsClippedOut) {
  HWND child = Child("Edit", 0, 20, 20, 60, 60);
  ::SetWindowRgn(child, ::CreateRectRgn(0, 0, 10, 10), FALSE);
  // The window now owns the region passed to SetWindowRgn, so the test must not delete it. It is
  // relative to the child, so the visible part is (20,20)-(30,30) in the parent.
  layout->AnchorChild(child, AnchorTopLeft, NoAnchor);
  CRgn region;
  layout->BuildClippingRegion(&region);
  EXPECT_FALSE(::PtInRegion(static_cast<HRGN>(region.m_hObject), 25, 25));
  // This point is inside the child's rectangle but outside its region, so the parent still has to
  // paint it.
  EXPECT_TRUE(::PtInRegion(static_cast<HRGN>(region.m_hObject), 45, 45));
}

}  // namespace
