// Scroll bar controls: requests to the parent by arrows, pages and the thumb; the messages;
// the size grip kind sizing its top-level window.
#include "fixture.h"

namespace {

using ctltest::notes;

// Drives scroll bar controls and a window's own bar with synthetic mouse input and messages, then
// checks what the owner was told and where the position ended up. Input lands in the shared
// notes() log; requests() narrows that log to WM_VSCROLL entries from control id 3, as pairs of
// code and position. plain_scrolled writes to the same log for a window that owns its bar. A press
// that enters a modal loop does not return until the button goes up, so those tests feed the rest
// of the gesture from an idle callback.
class ScrollBars : public ctltest::Fixture {
 protected:
  std::vector<std::pair<int, int>> requests() {
    std::vector<std::pair<int, int>> out;
    for (auto& n : notes())
      if (n.msg == WM_VSCROLL && n.id == 3) out.push_back({n.code, static_cast<int>(n.lp)});
    return out;
  }
};

TEST_F(ScrollBars, ArrowsPagesAndThumbAskTheParent) {
  HWND sb = make("ScrollBar", "", SBS_VERT, 10, 10, 16, 200, 3);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
  SetScrollInfo(sb, SB_CTL, &si, TRUE);
  notes().clear();
  // In a bar 200 high, y = 195 falls on the lower arrow. A click there gives one step and then
  // SB_ENDSCROLL on release.
  click(sb, 8, 195);
  using R = std::vector<std::pair<int, int>>;
  EXPECT_EQ(requests(), (R{{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  EXPECT_EQ(GetScrollPos(sb, SB_CTL), 0) << "the parent moves the bar, not the bar itself";
  notes().clear();
  // A second of test time separates the presses, so they cannot pair up as a double click.
  plat::testing::run_for(1000);
  // The position is still 0, so the thumb sits at the top and y = 150 hits the track below it,
  // which asks for a page.
  click(sb, 8, 150);
  EXPECT_EQ(requests(), (R{{SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0}}));
  // Dragging the thumb (at the top of the track) to the bottom.
  notes().clear();
  plat::testing::run_for(1000);
  mouse_down(sb, 8, 20);
  mouse_move(sb, 8, 100);
  // y = 400 lies well past the end of the bar, so the drag must stop at the last position and not
  // run on.
  mouse_move(sb, 8, 400);
  mouse_up(sb, 8, 400);
  auto r = requests();
  // Two tracking requests, the final position and the end make four; the indexes counted from the
  // back below rely on that minimum.
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(r[0].first, SB_THUMBTRACK);
  EXPECT_GT(r[0].second, 0);
  EXPECT_EQ(r[r.size() - 3].first, SB_THUMBTRACK);
  // The highest position is the maximum less one page plus one: 100 - (10 - 1) = 91.
  EXPECT_EQ(r[r.size() - 3].second, 91);
  EXPECT_EQ(r[r.size() - 2], std::make_pair(static_cast<int>(SB_THUMBPOSITION), 91));
  EXPECT_EQ(r.back().first, SB_ENDSCROLL);
}

TEST_F(ScrollBars, MessagesClampThePosition) {
  HWND sb = make("ScrollBar", "", SBS_HORZ, 10, 10, 200, 16, 4);
  // Starting from -1 shows that the zeros below were really written by the message.
  int lo = -1, hi = -1;
  SendMessageA(sb, SBM_GETRANGE, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
  SendMessageA(sb, SBM_SETRANGE, 10, 20);
  // SBM_SETPOS returns the old position. That is 10 because setting the range 10 to 20 already
  // pulled the initial 0 up to the minimum, and the requested 50 is then cut to 20.
  EXPECT_EQ(SendMessageA(sb, SBM_SETPOS, 50, TRUE), 10);
  EXPECT_EQ(SendMessageA(sb, SBM_GETPOS, 0, 0), 20);
  SCROLLINFO si{sizeof si, SIF_PAGE, 0, 0, 5, 0, 0};
  EXPECT_EQ(SetScrollInfo(sb, SB_CTL, &si, FALSE), 16);  // the last page starts at 20 - (5 - 1)
  // The return value is again the position before the call, the 16 left by the page change.
  EXPECT_EQ(SetScrollPos(sb, SB_CTL, 12, FALSE), 16);
  EXPECT_EQ(GetScrollPos(sb, SB_CTL), 12);
  EXPECT_TRUE(GetScrollRange(sb, SB_CTL, &lo, &hi));
  EXPECT_EQ(hi, 20);
}

TEST_F(ScrollBars, SizeGripSizesItsTopLevelWindow) {
  // The grip sizes the top-level window above it, so the test needs a sizable popup of its own
  // instead of the fixture's parent.
  HWND top = CreateWindowExA(0, "CtlTestParent", "", WS_POPUP | WS_VISIBLE | WS_THICKFRAME, 50, 50, 300, 200, nullptr,
                             nullptr, nullptr, nullptr);
  SetActiveWindow(top);
  RECT cr;
  GetClientRect(top, &cr);
  int gw = GetSystemMetrics(SM_CXVSCROLL), gh = GetSystemMetrics(SM_CYHSCROLL);
  HWND grip = CreateWindowExA(0, "ScrollBar", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_SIZEGRIP, cr.right - gw,
                              cr.bottom - gh, gw, gh, top, nullptr, nullptr, nullptr);
  ASSERT_TRUE(grip);
  // WM_NCHITTEST takes screen coordinates, so the middle of the grip is converted first. The same
  // point starts the drag later.
  POINT p = screen(grip, gw / 2, gh / 2);
  EXPECT_EQ(SendMessageA(grip, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTBOTTOMRIGHT);
  EXPECT_EQ(SendMessageA(grip, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
  EXPECT_NE(pixel(grip, gw - 3, gh - 3), pixel(grip, 1, 1)) << "grooves are drawn in the corner";
  RECT before;
  GetWindowRect(top, &before);
  // The sizing loop runs inside the press; the rest of the drag comes while it waits.
  int stage = 0;
  // The first idle call moves the mouse by (40, 25), the second releases the button, and later
  // ones do nothing. Without the release the sizing loop would have no end.
  plat::testing::set_idle_callback([&] {
    if (stage == 0) plat::testing::mouse_move(p.x + 40, p.y + 25);
    if (stage == 1) plat::testing::mouse_button(p.x + 40, p.y + 25, false);
    ++stage;
  });
  plat::testing::mouse_button(p.x, p.y, true);
  plat::testing::pump();
  // The callback refers to locals of this test, so it has to be removed before they go out of
  // scope.
  plat::testing::set_idle_callback({});
  RECT after;
  GetWindowRect(top, &after);
  // Dragging the bottom right corner moves only the right and bottom edges, so the left edge stays
  // put and the size grows by exactly the mouse's travel.
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right - after.left, before.right - before.left + 40);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 25);
  DestroyWindow(top);
}

}  // namespace

namespace {

// A window that leaves its scroll bar to default processing and scrolls by lines.
LRESULT CALLBACK plain_scrolled(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_VSCROLL) {
    // The id is 0 because a window's own bar is no control. The high word passes through short so
    // that a negative position would keep its sign.
    ctltest::notes().push_back({m, 0, LOWORD(wp), static_cast<LPARAM>(static_cast<short>(HIWORD(wp)))});
    // The bar does not move itself; this handler advances it by one for each line request, which
    // lets the test count the steps by reading the position.
    if (LOWORD(wp) == SB_LINEDOWN) SetScrollPos(h, SB_VERT, GetScrollPos(h, SB_VERT) + 1, TRUE);
    return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

TEST_F(ScrollBars, WindowBarsShowWithARangeAndRepeatInTheModalLoop) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = plain_scrolled;
  wc.lpszClassName = "PlainScrolled";
  // A window class can be registered only once per process, so the result is kept in a static for
  // repeated runs of the test.
  static bool registered = RegisterClassA(&wc) != 0;
  ASSERT_TRUE(registered);
  HWND w = CreateWindowExA(0, "PlainScrolled", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 120, parent_, nullptr, nullptr,
                           nullptr);
  EXPECT_FALSE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL);
  SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE, 0, 50, 10, 0, 0};
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_TRUE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL) << "a range to scroll shows the bar";
  RECT cr;
  GetClientRect(w, &cr);
  EXPECT_EQ(cr.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
  // The client area is read after the bar appears, so cr.right + 8 is inside the bar and 4 above
  // the bottom is on its lower arrow.
  POINT down = screen(w, cr.right + 8, cr.bottom - 4);
  EXPECT_EQ(pixel(w, cr.right + 2, cr.bottom - 8), ctltest::sys_word(COLOR_BTNFACE)) << "the frame draws the bar";
  int stage = 0;
  plat::testing::set_idle_callback([&] {
    if (stage++ == 0)
      plat::testing::run_for(400 + 50 + 49);  // held: the first step and two repeats
    else
      plat::testing::mouse_button(down.x, down.y, false);
  });
  plat::testing::mouse_button(down.x, down.y, true);
  plat::testing::pump();
  plat::testing::set_idle_callback({});
  // The press steps once, and the repeats come at 400 and 450 ms. The hold ends at 499, just
  // before the next one at 500, which leaves the position at 3.
  EXPECT_EQ(GetScrollPos(w, SB_VERT), 3);
  EXPECT_EQ(GetCapture(), nullptr);
  // Only the range is changed, so the page of 10 stays. A range of 0 to 5 has six positions, fewer
  // than a page, and the bar goes away.
  si.fMask = SIF_RANGE;
  si.nMax = 5;  // now all of it fits in a page
  SetScrollInfo(w, SB_VERT, &si, TRUE);
  EXPECT_FALSE(GetWindowLongA(w, GWL_STYLE) & WS_VSCROLL);
}

}  // namespace

namespace {

TEST_F(ScrollBars, GripPaintsIntoTheDeviceContextItIsGiven) {
  int gw = GetSystemMetrics(SM_CXVSCROLL), gh = GetSystemMetrics(SM_CYHSCROLL);
  HWND grip = make("ScrollBar", "", SBS_SIZEGRIP, 10, 10, gw, gh, 0);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = gw;
  // A negative height makes the bitmap top-down, with row 0 at the top.
  bi.bmiHeader.biHeight = -gh;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bmp);
  RECT all{0, 0, gw, gh};
  // The bitmap starts black, so the face and shadow colours found later must have been painted by
  // the grip.
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  SendMessageA(grip, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(ctltest::word(GetPixel(dc, 1, 1)), ctltest::sys_word(COLOR_BTNFACE));
  int shadow = 0;
  // Only the lower right quarter is counted, where the grooves lie.
  for (int y = gh / 2; y < gh; ++y)
    for (int x = gw / 2; x < gw; ++x) shadow += ctltest::word(GetPixel(dc, x, y)) == ctltest::sys_word(COLOR_BTNSHADOW);
  EXPECT_GT(shadow, 3);
  // A bitmap cannot be deleted properly while it is selected into a device context, so the old one
  // goes back first.
  SelectObject(dc, old);
  DeleteObject(bmp);
  DeleteDC(dc);
}

}  // namespace
