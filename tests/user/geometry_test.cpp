// Rectangles, frames, SetWindowPos messages, tracking limits, ShowWindow states, placement.
#include "msglog.h"

using testlog::Fixture;
using testlog::messages;
using testlog::names;

namespace {

class Geometry : public Fixture {};

TEST(Rects, AdjustWindowRectExAddsTheClassicFrame) {
  struct Case {
    DWORD style, ex;
    BOOL menu;
    RECT expected;  // from a client rectangle (0, 0, 100, 50)
  };
  const Case cases[] = {
      {WS_POPUP, 0, FALSE, {0, 0, 100, 50}},
      {WS_POPUP | WS_BORDER, 0, FALSE, {-1, -1, 101, 51}},
      {WS_POPUP | WS_CAPTION, 0, FALSE, {-3, -22, 103, 53}},
      {WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, FALSE, {-4, -23, 104, 54}},
      {WS_OVERLAPPEDWINDOW, 0, TRUE, {-4, -42, 104, 54}},
      {WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, FALSE, {-3, -19, 103, 53}},
      {WS_CHILD, WS_EX_CLIENTEDGE, FALSE, {-2, -2, 102, 52}},
      {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE, FALSE, {-5, -24, 105, 55}},
      {WS_CHILD, WS_EX_STATICEDGE, FALSE, {-1, -1, 101, 51}},
  };
  for (const Case& c : cases) {
    RECT r{0, 0, 100, 50};
    ASSERT_TRUE(AdjustWindowRectEx(&r, c.style, c.menu, c.ex));
    EXPECT_TRUE(EqualRect(&r, &c.expected)) << std::hex << c.style << " " << c.ex << ": " << std::dec << r.left << ","
                                            << r.top << "," << r.right << "," << r.bottom;
  }
}

TEST(Rects, IntersectUnionSubtract) {
  RECT a{0, 0, 10, 10}, b{5, 5, 20, 20}, out;
  EXPECT_TRUE(IntersectRect(&out, &a, &b));
  EXPECT_EQ(out.left, 5);
  EXPECT_EQ(out.right, 10);
  RECT far{30, 30, 40, 40};
  EXPECT_FALSE(IntersectRect(&out, &a, &far));
  EXPECT_TRUE(IsRectEmpty(&out));
  EXPECT_TRUE(UnionRect(&out, &a, &far));
  EXPECT_EQ(out.right, 40);
  RECT strip{0, 0, 10, 4};
  EXPECT_TRUE(SubtractRect(&out, &a, &strip));  // a whole side comes off
  EXPECT_EQ(out.top, 4);
  RECT middle{2, 2, 4, 4};
  EXPECT_TRUE(SubtractRect(&out, &a, &middle));  // a hole leaves the rectangle as it was
  EXPECT_TRUE(EqualRect(&out, &a));
  EXPECT_TRUE(PtInRect(&a, POINT{0, 0}));
  EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));  // right and bottom edges are outside
}

TEST_F(Geometry, ClientAreaAndCoordinateMapping) {
  HWND top = make(WS_POPUP | WS_CAPTION | WS_THICKFRAME, nullptr, 100, 50, 300, 200);
  HWND child = make(WS_CHILD | WS_BORDER, top, 10, 20, 50, 40);
  RECT r;
  GetClientRect(top, &r);
  EXPECT_EQ(r.right, 292);
  EXPECT_EQ(r.bottom, 173);  // 200 - 2 x 4 frame - 19 caption
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 100 + 4 + 10);
  EXPECT_EQ(r.top, 50 + 23 + 20);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 48);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 115);
  EXPECT_EQ(p.y, 94);
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 21);
  POINT pts[2] = {{0, 0}, {5, 5}};
  int delta = MapWindowPoints(child, top, pts, 2);
  EXPECT_EQ(pts[1].x, 16);
  EXPECT_EQ(static_cast<short>(LOWORD(delta)), 11);
  EXPECT_EQ(static_cast<short>(HIWORD(delta)), 21);
  MapWindowPoints(top, nullptr, pts, 1);
  EXPECT_EQ(pts[0].x, 115);
}

TEST_F(Geometry, SetWindowPosSendsChangingCalcsizeChangedMoveSize) {
  HWND top = make(WS_POPUP);
  HWND child = make(WS_CHILD, top, 0, 0, 50, 50);
  testlog::log().clear();
  SetWindowPos(child, nullptr, 5, 6, 70, 80, SWP_NOZORDER);
  EXPECT_EQ(names(messages(child)),
            names({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}));
  auto& last = testlog::log().back();
  EXPECT_EQ(last.msg, static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(LOWORD(last.lp), 70);
  EXPECT_EQ(HIWORD(last.lp), 80);

  testlog::log().clear();
  SetWindowPos(child, nullptr, 9, 9, 0, 0, SWP_NOZORDER | SWP_NOSIZE);  // a move keeps the client size
  EXPECT_EQ(names(messages(child)), names({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));

  testlog::log().clear();
  SetWindowPos(child, nullptr, 9, 9, 70, 80, SWP_NOZORDER);  // nothing changes
  EXPECT_EQ(names(messages(child)), names({WM_WINDOWPOSCHANGING}));
}

// The window may change the position it is given, and the sizing default keeps the
// tracking limits that WM_GETMINMAXINFO answers.
TEST_F(Geometry, TrackingLimitsBoundSizableWindows) {
  static POINT min_track{300, 200};
  struct Local {
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = min_track;
      return DefWindowProcA(h, m, wp, lp);
    }
  };
  WNDCLASSA wc{};
  wc.lpfnWndProc = Local::proc;
  wc.lpszClassName = "MinTrack";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND h =
      CreateWindowExA(0, "MinTrack", "", WS_POPUP | WS_THICKFRAME, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 300);  // creation applies the limits
  MoveWindow(h, 0, 0, 250, 500, FALSE);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(r.bottom - r.top, 500);
  DestroyWindow(h);
}

TEST_F(Geometry, MaximiseRestoreAndPlacement) {
  HWND h = make(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, nullptr, 100, 50, 600, 500);
  testlog::log().clear();
  ShowWindow(h, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(h));
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, -4);  // the frame hangs off the screen
  EXPECT_EQ(r.right, 1284);
  bool saw_max = false;
  for (auto& e : testlog::log())
    if (e.hwnd == h && e.msg == WM_SIZE) saw_max = e.wp == SIZE_MAXIMIZED;
  EXPECT_TRUE(saw_max);

  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  ASSERT_TRUE(GetWindowPlacement(h, &wp));
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
  EXPECT_EQ(wp.rcNormalPosition.left, 100);
  EXPECT_EQ(wp.rcNormalPosition.bottom, 550);

  ShowWindow(h, SW_RESTORE);
  EXPECT_FALSE(IsZoomed(h));
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 700);

  // A stored placement of a maximised window brings back both rectangles.
  WINDOWPLACEMENT stored{sizeof(WINDOWPLACEMENT), 0, SW_SHOWMAXIMIZED, {-1, -1}, {-1, -1}, {20, 30, 220, 330}};
  ASSERT_TRUE(SetWindowPlacement(h, &stored));
  EXPECT_TRUE(IsZoomed(h));
  ShowWindow(h, SW_RESTORE);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.bottom, 330);

  ShowWindow(h, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(h));
  GetClientRect(h, &r);
  EXPECT_TRUE(IsRectEmpty(&r));
  GetWindowPlacement(h, &wp);
  EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));
  EXPECT_EQ(wp.rcNormalPosition.left, 20);
}

TEST_F(Geometry, APlacementOffTheWorkAreaIsBroughtBackOntoIt) {
  // The screen is 1280 x 1024; a window of 300 x 200 that would lie entirely off it comes back
  // with its size, as near to where it was asked for as fits.
  struct Case {
    RECT asked, expected;
  };
  const Case cases[] = {
      {{100, 50, 400, 250}, {100, 50, 400, 250}},  // on the screen: as given
      {{1270, 1000, 1570, 1200}, {1270, 1000, 1570, 1200}},  // a corner still shows: as given
      {{2000, 50, 2300, 250}, {980, 50, 1280, 250}},  // right of the screen
      {{-900, -700, -600, -500}, {0, 0, 300, 200}},  // above and left of it
      {{40, 5000, 340, 5200}, {40, 824, 340, 1024}},  // below it
  };
  HWND h = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, nullptr, 10, 10, 300, 200);
  for (const Case& c : cases) {
    WINDOWPLACEMENT wp{sizeof(WINDOWPLACEMENT), 0, SW_SHOWNORMAL, {-1, -1}, {-1, -1}, c.asked};
    ASSERT_TRUE(SetWindowPlacement(h, &wp));
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_TRUE(EqualRect(&r, &c.expected))
        << c.asked.left << "," << c.asked.top << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  // A width beyond any int is cut to the tracking limit before the window is brought back.
  HWND sizable = make(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, nullptr, 10, 10, 300, 200);
  WINDOWPLACEMENT huge{sizeof(WINDOWPLACEMENT),          0, SW_SHOWNORMAL, {-1, -1}, {-1, -1},
                       {-2000000000, 0, 2000000000, 200}};
  ASSERT_TRUE(SetWindowPlacement(sizable, &huge));
  RECT big;
  GetWindowRect(sizable, &big);
  EXPECT_EQ(big.left, 0);
  EXPECT_EQ(big.right - big.left, GetSystemMetrics(SM_CXMAXTRACK));
  // A child's placement is in its parent's coordinates, which the work area does not bound.
  HWND child = make(WS_CHILD | WS_VISIBLE, h, 0, 0, 50, 50);
  WINDOWPLACEMENT wp{sizeof(WINDOWPLACEMENT), 0, SW_SHOWNORMAL, {-1, -1}, {-1, -1}, {-500, 10, -450, 60}};
  ASSERT_TRUE(SetWindowPlacement(child, &wp));
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, -500);
}

TEST_F(Geometry, DefaultHitTestFindsFrameCaptionAndClient) {
  HWND h = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, nullptr, 100, 100, 300, 200);
  struct Case {
    int x, y;
    LRESULT expected;
  };
  const Case cases[] = {
      {250, 200, HTCLIENT},  {101, 200, HTLEFT},    {398, 200, HTRIGHT},
      {250, 101, HTTOP},     {101, 101, HTTOPLEFT}, {398, 298, HTBOTTOMRIGHT},
      {250, 110, HTCAPTION}, {390, 110, HTCLOSE},   {99, 200, HTNOWHERE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.expected) << c.x << "," << c.y;
}

}  // namespace
