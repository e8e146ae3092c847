/*
 * Exercises a size grip control hosted in a real popup window: placement, visibility reasons, hit
 * testing, region, transparency and a changed scroll bar size. The fixture registers one window
 * class, opens a 200 x 100 parent with one sibling child, and hands the parent to the grip object
 * through its owner-window override. The tests then read the outcome back from the window system
 * as rectangles, regions, pixels and GDI object counts. Nothing in the parent's window procedure
 * lays out the grip, so a test that resizes the parent has to ask for the placement itself.
 */
#include "treesheet/ResizableGrip.h"

#include <plat/screen.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Has to differ from the colours the grip paints with, because the pixel probes tell parent from
// grip by this value alone.
constexpr COLORREF kParentColour = RGB(10, 160, 20);

class CTestGrip : public CResizableGrip {
 public:
  explicit CTestGrip(HWND hWnd) : hwnd_(hWnd) {}
  CWnd* GetOwnerWindow() override { return CWnd::FromHandle(hwnd_); }

 private:
  HWND hwnd_;
};

// Tests compare differences between two of these counts, since the absolute number also includes
// objects created elsewhere in the process.
DWORD GdiCount() { return GetGuiResources(nullptr, GR_GDIOBJECTS); }

class SizeGrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // A function-local static runs the registration once per process; registering the same class
    // name again for the next test would fail.
    static const bool registered = [] {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = ::DefWindowProcA;
      wc.lpszClassName = "SizeGripTest";
      wc.hbrBackground = ::CreateSolidBrush(kParentColour);
      return ::RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    parent = ::CreateWindowExA(0, "SizeGripTest", "", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100, nullptr, nullptr,
                               nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    sibling = ::CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent, nullptr, nullptr, nullptr);
    grip = std::make_unique<CTestGrip>(parent);
  }
  void TearDown() override {
    ::DestroyWindow(parent);
    // The parent goes first and takes the grip's child window with it, so the C++ object still
    // exists while that window handles its destruction messages.
    grip.reset();
    // One test raises the DPI for the whole process, so it is put back here for whichever test
    // runs next.
    plat::screen_set_dpi(96);
  }
  HWND Grip() { return grip->m_wndGrip.m_hWnd; }
  // Converts the screen rectangle to parent coordinates; the count of 2 maps both corner points of
  // the RECT in one call.
  RECT GripRect() {
    RECT rc;
    ::GetWindowRect(Grip(), &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
  }

  HWND parent = nullptr;
  HWND sibling = nullptr;
  DWORD status = 0;
  std::unique_ptr<CTestGrip> grip;
};

TEST_F(SizeGrip, PlacingAGripThatWasNeverCreatedDoesNothing) {
  // A resize hook places the grip on every size change, also for an owner without one.
  CTestGrip none(parent);
  ::SetLastError(ERROR_SUCCESS);
  // The reason is counted first, so the placement is asked to show a grip whose window does not
  // exist.
  none.CountGripShown(&status, 1);
  none.PlaceGrip();
  EXPECT_EQ(::GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "no call on a window that is not there";
  EXPECT_EQ(none.m_wndGrip.m_hWnd, nullptr);
}

TEST_F(SizeGrip, SitsInTheBottomRightCornerUnderItsSiblings) {
  ASSERT_TRUE(grip->CreateGripControl(TRUE, FALSE, FALSE));
  EXPECT_EQ(::GetParent(Grip()), parent);
  EXPECT_EQ(::GetDlgCtrlID(Grip()), 0);
  // Masking before the comparison requires these bits to be set and leaves other style bits free
  // to vary.
  EXPECT_EQ(static_cast<DWORD>(::GetWindowLong(Grip(), GWL_STYLE)) & 0x44000010u, 0x44000010u);
  EXPECT_TRUE(::IsWindowVisible(Grip()));
  const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
  const RECT rc = GripRect();
  EXPECT_EQ(rc.left, 200 - cx);
  EXPECT_EQ(rc.top, 100 - cy);
  EXPECT_EQ(rc.right, 200);
  EXPECT_EQ(rc.bottom, 100);
  EXPECT_EQ(::GetWindow(Grip(), GW_HWNDNEXT), nullptr) << "the grip is the bottom sibling";
  // Together with the check above this fixes the whole z-order: the edit box directly above, the
  // grip last.
  EXPECT_EQ(::GetWindow(sibling, GW_HWNDNEXT), Grip());

  ::SetWindowPos(parent, nullptr, 0, 0, 300, 150, SWP_NOMOVE | SWP_NOZORDER);
  // The parent uses the default window procedure, so the grip stays at its old place until this
  // call. Afterwards its left edge is 300 - cx and its bottom edge 150.
  grip->PlaceGrip();
  EXPECT_EQ(GripRect().left, 300 - cx);
  EXPECT_EQ(GripRect().bottom, 150);
}

// Each mask bit is a separate reason to show the grip, kept in the caller's status word, and the
// grip counts as shown while a reason remains. A repeated show must not count twice, or a single
// hide would no longer undo it.
TEST_F(SizeGrip, ShowAndHideReasonsCountOnce) {
  ASSERT_TRUE(grip->CreateGripControl(FALSE, FALSE, FALSE));
  EXPECT_FALSE(grip->IsGripShown());
  EXPECT_FALSE(::IsWindowVisible(Grip()));

  struct Step {
    bool show;
    DWORD mask;
    DWORD status;  // afterwards
    bool shown;
  };
  // Traced from 0: showing 1 twice leaves 1, showing 2 gives 3, hiding the unset 4 changes
  // nothing, hiding 1 leaves 2 with the grip still shown, and hiding 2 reaches 0. The repeated
  // hides check that the count does not drop below that.
  const Step steps[] = {
      {true, 1, 1, true},  {true, 1, 1, true},  {true, 2, 3, true},   {false, 4, 3, true},
      {false, 1, 2, true}, {false, 1, 2, true}, {false, 2, 0, false}, {false, 2, 0, false},
  };
  DWORD status = 0;
  int i = 0;
  for (const Step& s : steps) {
    if (s.show)
      grip->CountGripShown(&status, s.mask);
    else
      grip->CountGripHidden(&status, s.mask);
    EXPECT_EQ(status, s.status) << "step " << i;
    EXPECT_EQ(grip->IsGripShown() != FALSE, s.shown) << "step " << i;
    EXPECT_FALSE(::IsWindowVisible(Grip())) << "counting alone shows nothing, step " << i;
    ++i;
  }
  // A fresh reason after the count went back to zero; only the placement that follows turns it
  // into a visible window.
  grip->CountGripShown(&status, 8);
  grip->PlaceGrip();
  EXPECT_TRUE(::IsWindowVisible(Grip()));
}

TEST_F(SizeGrip, HitTestSizesTheOwnerAndTheGripIsNoKeyboardStop) {
  ASSERT_TRUE(grip->CreateGripControl(TRUE, FALSE, FALSE));
  EXPECT_EQ(::SendMessage(Grip(), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  // The point is in screen coordinates: the parent spans (50,50)-(250,150), so (240,140) lies 10
  // pixels inside its bottom-right corner and within the grip.
  EXPECT_EQ(::SendMessage(Grip(), WM_NCHITTEST, 0, MAKELPARAM(240, 140)), HTBOTTOMRIGHT);
  ::SetWindowLong(Grip(), GWL_EXSTYLE, ::GetWindowLong(Grip(), GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
  // The style is changed on the live window, so the handler has to look at it on each hit test; in
  // a mirrored layout the sizing corner is the left one.
  EXPECT_EQ(::SendMessage(Grip(), WM_NCHITTEST, 0, MAKELPARAM(240, 140)), HTBOTTOMLEFT);
}

TEST_F(SizeGrip, TriangularGripHasTheLowerRightTriangleAsRegion) {
  ASSERT_TRUE(grip->CreateGripControl(TRUE, TRUE, FALSE));
  // GetWindowRgn copies into an existing region, so an empty one is made first, and this test has
  // to delete it.
  HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetWindowRgn(Grip(), rgn), ERROR);
  const int cx = grip->m_wndGrip.m_size.cx, cy = grip->m_wndGrip.m_size.cy;
  EXPECT_TRUE(::PtInRegion(rgn, cx - 2, cy - 2));
  EXPECT_FALSE(::PtInRegion(rgn, 1, 1));
  grip->m_wndGrip.SetGripTriangular(FALSE);
  // ERROR is also the answer for a window without a region, which is what turning the triangle off
  // has to leave behind.
  EXPECT_EQ(::GetWindowRgn(Grip(), rgn), ERROR);
  ::DeleteObject(rgn);
}

TEST_F(SizeGrip, TransparencyOwnsItsBitmapsUntilTheGripIsDestroyed) {
  // Two baselines are needed: this one from before the grip exists, and the next with an opaque
  // grip, which isolates what transparency adds.
  const DWORD before = GdiCount();
  ASSERT_TRUE(grip->CreateGripControl(TRUE, FALSE, FALSE));
  const DWORD opaque = GdiCount();
  grip->m_wndGrip.SetGripTransparent(TRUE);
  EXPECT_EQ(GdiCount(), opaque + 4) << "two memory DCs and two bitmaps";
  grip->m_wndGrip.SetGripTransparent(TRUE);
  EXPECT_EQ(GdiCount(), opaque + 4) << "switching to the current state does nothing";
  grip->m_wndGrip.SetGripTransparent(FALSE);
  EXPECT_EQ(GdiCount(), opaque);
  grip->m_wndGrip.SetGripTransparent(TRUE);
  ::DestroyWindow(Grip());
  // The window was destroyed directly while transparent, so the grip object has to reset its own
  // state and free the bitmaps from the message alone.
  EXPECT_FALSE(grip->m_wndGrip.IsGripTransparent());
  EXPECT_EQ(GdiCount(), before) << "released on WM_DESTROY";
}

TEST_F(SizeGrip, TransparentGripShowsTheParentBehindItsBackground) {
  ASSERT_TRUE(grip->CreateGripControl(TRUE, FALSE, FALSE));
  ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const RECT rc = GripRect();
  HDC dc = ::GetDC(parent);
  // The grip's top-left pixel is background rather than a grip line, which makes it the place
  // where opaque and transparent differ.
  const COLORREF opaque = ::GetPixel(dc, rc.left, rc.top);
  ::ReleaseDC(parent, dc);
  ASSERT_NE(opaque, kParentColour) << "an opaque grip covers the parent";

  grip->m_wndGrip.SetGripTransparent(TRUE);
  ::RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  dc = ::GetDC(parent);
  EXPECT_EQ(::GetPixel(dc, rc.left, rc.top), kParentColour) << "the grip's background lets the parent through";
  EXPECT_NE(::GetPixel(dc, rc.right - 3, rc.bottom - 3), kParentColour) << "the grip lines are drawn";
  ::ReleaseDC(parent, dc);
}

TEST_F(SizeGrip, ANewScrollBarSizeKeepsTheBottomRightCorner) {
  ASSERT_TRUE(grip->CreateGripControl(TRUE, TRUE, TRUE));
  const DWORD gdi = GdiCount();
  plat::screen_set_dpi(144);
  const int cx = ::GetSystemMetrics(SM_CXVSCROLL), cy = ::GetSystemMetrics(SM_CYHSCROLL);
  // Makes sure that the higher DPI really enlarged the metric; otherwise the checks below would
  // pass without any resize.
  ASSERT_GT(cx, 16);
  ::SendMessage(Grip(), WM_SETTINGCHANGE, 0, 0);
  const RECT rc = GripRect();
  // The right and bottom edges stay at 200 and 100 and the grip grows up and to the left: a width
  // of 24, for example, puts the left edge at 176.
  EXPECT_EQ(rc.left, 200 - cx);
  EXPECT_EQ(rc.top, 100 - cy);
  EXPECT_EQ(rc.right, 200);
  EXPECT_EQ(rc.bottom, 100);
  EXPECT_EQ(grip->m_wndGrip.m_size.cx, cx);
  EXPECT_EQ(GdiCount(), gdi) << "the bitmaps are replaced, not added";
  // Created only after the GDI count was compared, because this region would itself add one
  // object.
  HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(::GetWindowRgn(Grip(), rgn), ERROR);
  EXPECT_TRUE(::PtInRegion(rgn, cx - 2, cy - 2)) << "the triangle covers the new size";
  ::DeleteObject(rgn);
}

}  // namespace
