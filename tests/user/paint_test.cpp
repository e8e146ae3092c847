// Painting: update regions, paint messages, clipping of children and siblings, window
// regions, the classic frame, and what reaches the screen.
#include <plat/screen.h>
#include <plat/testing.h>

#include <algorithm>

#include "msglog.h"
#include "kernel/kernel_internal.h"
#include "user/wm_internal.h"

using testlog::Fixture;
using testlog::messages;

namespace {

// Tests of painting that put windows at fixed places on the screen, let the message loop run with
// pump(), and compare pixels and logged messages with what should be there. The colour travels as
// user data: filled() stores it once the window exists, and filler reads it when WM_PAINT arrives,
// so a window has its colour by the time the pump paints it. Where a test reads pixels before
// pumping, it wants the state before the paint. The last test puts its own hooks in place of the
// scroll bar code and counts the calls.
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);

// A window class that fills its client area with the colour in its user data.
LRESULT CALLBACK filler(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // Unlike testlog::proc, this logs every message, also those that boring() leaves out, so an
  // empty log for such a window means that nothing at all arrived.
  testlog::log().push_back({h, m, wp, lp});
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    // BeginPaint validates the update region. Without it the window would stay invalid and
    // WM_PAINT would keep coming.
    HDC dc = BeginPaint(h, &ps);
    HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrA(h, GWLP_USERDATA)));
    RECT r;
    GetClientRect(h, &r);
    // Fills the whole client area even for a small update and leaves it to the clip of the paint
    // DC to hold the drawing back. The tests of partial updates and of child clipping depend on
    // that.
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

// A COLORREF keeps red in its lowest byte, a screen pixel keeps it in bits 16 to 23. kRed is
// 0x0000FF and becomes 0xFF0000; kGreen stays 0x00FF00.
uint32_t pixel_word(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class Paint : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // Static because gtest builds a new fixture object for each test while the class stays
    // registered in the process. Registering the same name again would fail the assertion.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = filler;
      wc.lpszClassName = "Filler";
      // A system colour stands in for a brush handle as its index plus one, so that index 0
      // differs from a null brush.
      wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
      ASSERT_TRUE(RegisterClassA(&wc));
      registered = true;
    }
  }
  // Takes edges, not a size: {400, 300, 450, 350} gives a 50 by 50 window. For a child the edges
  // count from the parent's client area.
  HWND filled(DWORD style, HWND parent, RECT r, COLORREF c) {
    HWND h = CreateWindowExA(0, "Filler", "", style, r.left, r.top, r.right - r.left, r.bottom - r.top, parent, nullptr,
                             nullptr, nullptr);
    SetWindowLongPtrA(h, GWLP_USERDATA, static_cast<LONG_PTR>(c));
    // Only top-level windows are kept for TearDown, since destroying a parent destroys its
    // children too.
    if (!parent) owned_.push_back(h);
    return h;
  }
  uint32_t at(int x, int y) { return plat::screen_pixel(x, y); }
};

TEST_F(Paint, ShownWindowsPaintOnceAndReachTheScreen) {
  HWND h = filled(WS_POPUP | WS_VISIBLE, nullptr, {100, 100, 200, 180}, kRed);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
  // The update rectangle is in client coordinates: 200 - 100 = 100, as a plain popup has no frame.
  EXPECT_EQ(u.right, 100);
  plat::testing::pump();
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
  EXPECT_EQ(at(150, 140), pixel_word(kRed));
  EXPECT_NE(at(250, 140), pixel_word(kRed));
  int paints = 0;
  for (auto& e : testlog::log()) paints += e.hwnd == h && e.msg == WM_PAINT;
  EXPECT_EQ(paints, 1);

  // A partial invalidation paints only there: the paint's clip is the update region.
  SetWindowLongPtrA(h, GWLP_USERDATA, static_cast<LONG_PTR>(kBlue));
  // In client coordinates, so it covers 100 to 110 on the screen. (105, 105) lies in it and turns
  // blue; (150, 140) lies outside and keeps its red although filler now fills with blue.
  RECT part{0, 0, 10, 10};
  InvalidateRect(h, &part, FALSE);
  plat::testing::pump();
  EXPECT_EQ(at(105, 105), pixel_word(kBlue));
  EXPECT_EQ(at(150, 140), pixel_word(kRed));
}

TEST_F(Paint, EraseUsesTheClassBrushAndReportsToBeginPaint) {
  HWND h = make(WS_POPUP | WS_VISIBLE, nullptr, 300, 300, 50, 50);  // no class brush
  testlog::log().clear();
  InvalidateRect(h, nullptr, TRUE);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  ASSERT_TRUE(dc);
  EXPECT_TRUE(ps.fErase);  // nothing erased: the painter must
  EXPECT_EQ(ps.rcPaint.right, 50);
  EndPaint(h, &ps);
  // BeginPaint sends the erase message itself, and with no brush in the class the default handling
  // leaves fErase set for the painter.
  EXPECT_EQ(messages(h).back(), static_cast<UINT>(WM_ERASEBKGND));

  // Not pumped, and painted by the test instead of filler, so no red is drawn and the pixel shows
  // the erase alone.
  HWND f = filled(WS_POPUP | WS_VISIBLE, nullptr, {400, 300, 450, 350}, kRed);
  InvalidateRect(f, nullptr, TRUE);
  dc = BeginPaint(f, &ps);
  EXPECT_FALSE(ps.fErase);  // the class brush (COLOR_WINDOW) erased it
  EndPaint(f, &ps);
  EXPECT_EQ(at(420, 320), pixel_word(GetSysColor(COLOR_WINDOW)));
}

TEST_F(Paint, ChildrenAndSiblingsClipAsTheirStylesSay) {
  HWND parent = filled(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, nullptr, {0, 500, 200, 600}, kRed);
  // On the screen a covers (10, 510) to (60, 560) and b covers (40, 540) to (90, 590). They
  // overlap from (40, 540) to (60, 560), where (50, 550) is probed.
  HWND a = filled(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, parent, {10, 10, 60, 60}, kBlue);
  HWND b = filled(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, parent, {40, 40, 90, 90}, kGreen);
  plat::testing::pump();
  EXPECT_EQ(at(5, 505), pixel_word(kRed));
  EXPECT_EQ(at(20, 520), pixel_word(kBlue));
  EXPECT_EQ(at(50, 550), pixel_word(kBlue));  // a is above b, and b clips against it
  EXPECT_EQ(at(80, 580), pixel_word(kGreen));
  // The parent repaints around its children, not over them.
  InvalidateRect(parent, nullptr, FALSE);
  plat::testing::pump();
  EXPECT_EQ(at(20, 520), pixel_word(kBlue));
  (void)a;
  (void)b;
}

TEST_F(Paint, ATransparentWindowPaintsAfterTheSiblingsBeneathIt) {
  HWND parent = filled(WS_POPUP | WS_VISIBLE, nullptr, {0, 700, 200, 800}, kRed);
  // Created directly because filled() passes no extended style. It comes before the other child
  // and so stands above it, which makes the expected order the work of WS_EX_TRANSPARENT.
  HWND glass = CreateWindowExA(WS_EX_TRANSPARENT, "Filler", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, parent, nullptr,
                               nullptr, nullptr);
  HWND below = filled(WS_CHILD | WS_VISIBLE, parent, {50, 0, 150, 100}, kBlue);
  plat::testing::pump();
  std::vector<HWND> order;
  for (auto& e : testlog::log())
    if (e.msg == WM_PAINT) order.push_back(e.hwnd);
  EXPECT_EQ(order, (std::vector<HWND>{parent, below, glass}));
}

TEST_F(Paint, WindowRegionsShapeTheScreenAndHitTesting) {
  HWND h = filled(WS_POPUP | WS_VISIBLE, nullptr, {600, 100, 700, 200}, kRed);
  // In window coordinates: the columns 0 to 50 are 600 to 650 on the screen, so x = 620 is inside
  // and x = 680 is cut off.
  HRGN tri = CreateRectRgn(0, 0, 50, 100);  // the left half only
  // The system owns the region after this call, so the test must not delete or reuse it.
  SetWindowRgn(h, tri, TRUE);
  plat::testing::pump();
  EXPECT_EQ(at(620, 150), pixel_word(kRed));
  EXPECT_NE(at(680, 150), pixel_word(kRed));
  EXPECT_EQ(WindowFromPoint(POINT{620, 150}), h);
  EXPECT_NE(WindowFromPoint(POINT{680, 150}), h);
  // GetWindowRgn copies into a region that already exists, so an empty one is made first. The copy
  // belongs to the test.
  HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(h, copy), SIMPLEREGION);
  RECT box;
  GetRgnBox(copy, &box);
  EXPECT_EQ(box.right, 50);
  DeleteObject(copy);
}

TEST_F(Paint, TheFrameIsPaintedInTheClassicLook) {
  HWND h =
      filled(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, nullptr, {800, 400, 1000, 550}, kRed);
  SetActiveWindow(h);
  plat::testing::pump();
  // Caption gradient starts in the active caption colour; the client was filled red.
  EXPECT_EQ(at(804, 410), pixel_word(GetSysColor(COLOR_ACTIVECAPTION)));
  RECT c;
  GetClientRect(h, &c);
  // Goes through ClientToScreen because the thickness of the frame and the height of the caption
  // come from the system metrics.
  POINT p{5, 5};
  ClientToScreen(h, &p);
  EXPECT_EQ(at(p.x, p.y), pixel_word(kRed));
  // The outer edge of the raised frame is the light face colour.
  EXPECT_EQ(at(800, 450), pixel_word(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(Paint, SetRedrawFalseStopsPaintingUntilTurnedBackOn) {
  HWND h = filled(WS_POPUP | WS_VISIBLE, nullptr, {100, 700, 150, 750}, kRed);
  // Gives the window its red pixels first; they are what the screen must go on showing.
  plat::testing::pump();
  SendMessageA(h, WM_SETREDRAW, FALSE, 0);
  InvalidateRect(h, nullptr, TRUE);
  // Cleared after WM_SETREDRAW was sent, as that message is logged as well.
  testlog::log().clear();
  plat::testing::pump();
  EXPECT_TRUE(messages(h).empty());
  // The screen keeps showing it while it does not redraw, also when the screen is recomposed.
  HWND other = filled(WS_POPUP | WS_VISIBLE, nullptr, {300, 700, 310, 710}, kBlue);
  plat::testing::pump();
  EXPECT_EQ(at(120, 720), pixel_word(kRed));
  (void)other;
  SendMessageA(h, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(h, nullptr, TRUE);
  plat::testing::pump();
  EXPECT_FALSE(messages(h).empty());
}

// A tip without a background brush copies its own DC before drawing: that shows what lies
// beneath it.
TEST_F(Paint, AWindowThatHasNotPaintedShowsWhatLiesBeneath) {
  HWND below = filled(WS_POPUP | WS_VISIBLE, nullptr, {1000, 100, 1100, 200}, kBlue);
  plat::testing::pump();
  HWND tip = make(WS_POPUP, nullptr, 1020, 120, 40, 40, 0, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  // Shows the window without a pump, so nothing has drawn it yet. Its pixel (5, 5) is (1035, 135)
  // on the screen, inside the blue window.
  SetWindowPos(tip, nullptr, 1030, 130, 30, 30, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  HDC dc = GetDC(tip);
  EXPECT_EQ(GetPixel(dc, 5, 5), kBlue);
  ReleaseDC(tip, dc);
  (void)below;
}

// Moved with its bits, a window keeps showing what it drew; moved without them it shows the
// screen beneath its new place and is asked to paint.
TEST_F(Paint, AWindowMovedWithoutItsBitsShowsWhatLiesBeneathItsNewPlace) {
  HWND below = filled(WS_POPUP | WS_VISIBLE, nullptr, {1000, 300, 1200, 400}, kBlue);
  HWND tip = filled(WS_POPUP | WS_VISIBLE, nullptr, {1000, 420, 1020, 440}, kRed);
  plat::testing::pump();
  SetWindowPos(tip, nullptr, 1010, 310, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  HDC dc = GetDC(tip);
  EXPECT_EQ(GetPixel(dc, 5, 5), kRed) << "the bits came along";
  ReleaseDC(tip, dc);
  // messages() returns a new vector on each call, so it is held in m to take both iterators from
  // the same one.
  auto paints = [&] {
    const std::vector<UINT> m = messages(tip);
    return std::count(m.begin(), m.end(), static_cast<UINT>(WM_PAINT));
  };
  const auto seen = paints();
  SetWindowPos(tip, nullptr, 1050, 320, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  // Read before the pump, because the repaint makes the window red again.
  dc = GetDC(tip);
  EXPECT_EQ(GetPixel(dc, 5, 5), kBlue);
  ReleaseDC(tip, dc);
  plat::testing::pump();
  EXPECT_GT(paints(), seen) << "it paints again";
  EXPECT_EQ(at(1055, 325), pixel_word(kRed));
  (void)below;
}

TEST_F(Paint, GetDcExClipsToARegionInScreenCoordinates) {
  HWND h = filled(WS_POPUP | WS_VISIBLE, nullptr, {1100, 800, 1150, 850}, kRed);
  plat::testing::pump();
  HRGN part = CreateRectRgn(1100, 800, 1110, 850);  // the left ten columns, on the screen
  HDC dc = GetDCEx(h, part, DCX_INTERSECTRGN);
  HBRUSH blue = CreateSolidBrush(kBlue);
  RECT all{0, 0, 50, 50};
  // Asks for all 50 columns, but the region leaves only client columns 0 to 10: x = 1105 is column
  // 5 and turns blue, x = 1120 is column 20 and stays red.
  FillRect(dc, &all, blue);
  ReleaseDC(h, dc);
  DeleteObject(blue);
  DeleteObject(part);
  EXPECT_EQ(at(1105, 820), pixel_word(kBlue));
  EXPECT_EQ(at(1120, 820), pixel_word(kRed));
}

TEST_F(Paint, PaintingAndDestroyingLeaveNoObjectsBehind) {
  auto run = [&] {
    HWND top = filled(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN | WS_VISIBLE, nullptr,
                      {200, 200, 400, 350}, kRed);
    HWND child = filled(WS_CHILD | WS_VISIBLE | WS_BORDER, top, {10, 10, 60, 60}, kBlue);
    // The region passes to the system with the call, so one that was not freed with the window
    // would show in the GDI count.
    SetWindowRgn(child, CreateRectRgn(0, 0, 30, 30), TRUE);
    plat::testing::pump();
    MoveWindow(child, 20, 20, 70, 70, TRUE);
    InvalidateRect(top, nullptr, TRUE);
    plat::testing::pump();
    HDC dc = GetDC(child);
    ReleaseDC(child, dc);
    DestroyWindow(top);
  };
  run();  // first use creates what stays for good (stock objects, caches)
  size_t gdi = plat::handle_count_gdi(), user = plat::handle_count_user();
  run();
  EXPECT_EQ(plat::handle_count_gdi(), gdi);
  EXPECT_EQ(plat::handle_count_user(), user);
}

TEST_F(Paint, GetDcOfTheScreenReadsWhatIsShown) {
  HWND h = filled(WS_POPUP | WS_VISIBLE, nullptr, {900, 800, 950, 850}, kGreen);
  plat::testing::pump();
  HDC screen = GetDC(nullptr);
  ASSERT_TRUE(screen);
  // The screen DC has its origin at the top left of the screen, so screen coordinates are used as
  // they are. GetPixel returns a COLORREF and needs no pixel_word.
  EXPECT_EQ(GetPixel(screen, 920, 820), kGreen);
  ReleaseDC(nullptr, screen);
  (void)h;
}

}  // namespace

namespace {

// The hooks capture nothing, so they report through an object at namespace scope.
struct ScrollCalls {
  int painted = 0;
  std::vector<int> tracked;
};
ScrollCalls scroll_calls;

TEST_F(Paint, WindowScrollBarsTakeRoomAndGoToTheScrollBarCode) {
  plat::user::ScrollBarHooks hooks;
  hooks.paint = [](HWND, HDC) { ++scroll_calls.painted; };
  hooks.track = [](HWND, int hit, POINT) { scroll_calls.tracked.push_back(hit); };
  plat::user::set_scroll_bar_hooks(hooks);
  scroll_calls = {};
  HWND h = filled(WS_POPUP | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, nullptr, {300, 600, 400, 700}, kRed);
  RECT c;
  GetClientRect(h, &c);
  EXPECT_EQ(c.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(c.bottom, 100 - GetSystemMetrics(SM_CYHSCROLL));
  plat::testing::pump();
  EXPECT_EQ(scroll_calls.painted, 1);  // once, with the frame
  // WM_NCHITTEST takes screen coordinates. The window ends at x = 400 and y = 700, so both points
  // lie 5 pixels inside the edge that carries the bar.
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(395, 620)), HTVSCROLL);
  EXPECT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(320, 695)), HTHSCROLL);
  plat::testing::click(395, 620);
  EXPECT_EQ(scroll_calls.tracked, std::vector<int>{HTVSCROLL});
  // Hooks outlive the test, so empty ones are set to keep later windows from counting here.
  plat::user::set_scroll_bar_hooks({});
}

}  // namespace
