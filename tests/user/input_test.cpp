// Input routing: hit testing, clicks and capture, activation and focus, double clicks,
// keyboard messages, mouse-leave tracking, and moving and sizing by the frame.
#include <plat/testing.h>

#include "msglog.h"

using testlog::Fixture;
using testlog::messages;
using testlog::names;
namespace pt = plat::testing;

namespace {

// Tests act through the pt helpers and then read the shared testlog log, so each check depends on
// what was logged since the last clear.
class Input : public Fixture {
 protected:
  void TearDown() override {
    // Capture goes first: while a window holds it, the move below would be sent to that window
    // instead of being routed by position.
    ReleaseCapture();
    pt::mouse_move(1270, 1010);  // out of everyone's way
    pt::pump();
    Fixture::TearDown();
  }
  // Picks the entries of one window whose message number lies in lo..hi, both ends included, in
  // log order. Passing the same message twice selects just that message. The entries are copies,
  // so a result outlives a later clear of the log.
  std::vector<testlog::Entry> of(HWND h, UINT lo, UINT hi) {
    std::vector<testlog::Entry> out;
    for (auto& e : testlog::log())
      if (e.hwnd == h && e.msg >= lo && e.msg <= hi) out.push_back(e);
    return out;
  }
};

// The borderless popup starts at (100, 100) and the child at (50, 40) inside it, so the child's
// client origin is (150, 140) on the screen. A click at (160, 150) must therefore arrive as (10,
// 10).
TEST_F(Input, ClicksReachTheChildUnderTheMouseInClientCoordinates) {
  HWND top = make(WS_POPUP | WS_VISIBLE, nullptr, 100, 100, 300, 200);
  HWND child = make(WS_CHILD | WS_VISIBLE, top, 50, 40, 100, 50, 7);
  // Created last and visible, this window takes the activation away from top, so the click below
  // has an activation to cause.
  HWND other = make(WS_POPUP | WS_VISIBLE, nullptr, 600, 600, 10, 10);
  EXPECT_EQ(GetActiveWindow(), other);
  testlog::log().clear();
  pt::click(160, 150);
  // WM_LBUTTONDOWN (0x201) and WM_LBUTTONUP (0x202) are neighbours, so this range holds exactly
  // the press and the release.
  auto downs = of(child, WM_LBUTTONDOWN, WM_LBUTTONUP);
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0].msg, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(GET_X_LPARAM(downs[0].lp), 10);
  EXPECT_EQ(GET_Y_LPARAM(downs[0].lp), 10);
  EXPECT_TRUE(downs[0].wp & MK_LBUTTON);
  EXPECT_EQ(downs[1].msg, static_cast<UINT>(WM_LBUTTONUP));
  EXPECT_TRUE(of(top, WM_LBUTTONDOWN, WM_LBUTTONDOWN).empty());
  // Before the button message: activation of the inactive top-level, then the cursor.
  std::vector<UINT> before;
  // Gathers what the child heard before the first press. The mouse move of the click may log a
  // WM_SETCURSOR of its own, so just the last two entries are compared.
  for (auto& e : testlog::log()) {
    if (e.msg == WM_LBUTTONDOWN) break;
    if (e.hwnd == child && (e.msg == WM_MOUSEACTIVATE || e.msg == WM_SETCURSOR)) before.push_back(e.msg);
  }
  // Stops here when fewer than two were seen, since size() - 2 is unsigned and would wrap to a
  // huge index.
  ASSERT_GE(before.size(), 2u);
  EXPECT_EQ(before[before.size() - 2], static_cast<UINT>(WM_MOUSEACTIVATE));
  EXPECT_EQ(before.back(), static_cast<UINT>(WM_SETCURSOR));
  EXPECT_EQ(GetActiveWindow(), top);

  // A child that answers MA_NOACTIVATEANDEAT keeps the click from itself; its window was active.
  static HWND refuse;
  // A local struct's member function cannot use automatic variables of the enclosing test, so the
  // handle is passed to it through a static.
  refuse = child;
  struct Local {
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_MOUSEACTIVATE && h == refuse) return MA_NOACTIVATEANDEAT;
      return testlog::proc(h, m, wp, lp);
    }
  };
  // The replacement answers one message itself and forwards the rest to testlog::proc, so the
  // child's button messages would still be logged if they came.
  SetWindowLongPtrA(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Local::proc));
  testlog::log().clear();
  pt::click(160, 150);
  EXPECT_TRUE(of(child, WM_LBUTTONDOWN, WM_LBUTTONDOWN).empty());
  EXPECT_EQ(of(child, WM_LBUTTONUP, WM_LBUTTONUP).size(), 1u);  // only the press is eaten
}

TEST_F(Input, TransparentWindowsPassThePointOnAndDisabledChildrenToTheirParent) {
  static HWND glass;
  struct Local {
    static LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_NCHITTEST && h == glass) return HTTRANSPARENT;
      return testlog::proc(h, m, wp, lp);
    }
  };
  HWND top = make(WS_POPUP | WS_VISIBLE, nullptr, 100, 400, 300, 200);
  HWND under = make(WS_CHILD | WS_VISIBLE, top, 0, 0, 300, 200, 1);
  glass = make(WS_CHILD | WS_VISIBLE, top, 0, 0, 300, 200, 2);
  // Raises glass above its sibling explicitly, so the hit test meets it first whatever the
  // creation order gave. The zero position and size are ignored because of the two flags.
  SetWindowPos(glass, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetWindowLongPtrA(glass, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Local::proc));
  // The point is (50, 50) inside both children. Glass answers HTTRANSPARENT, so the search goes on
  // to the sibling below it.
  EXPECT_EQ(WindowFromPoint(POINT{150, 450}), under);
  EnableWindow(under, FALSE);
  // Glass still passes the point on and under is now disabled, which leaves the parent.
  EXPECT_EQ(WindowFromPoint(POINT{150, 450}), top);
  // ChildWindowFromPoint goes by rectangles and sends no WM_NCHITTEST, so glass is found here
  // although WindowFromPoint passes through it. The point is in client coordinates of top.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{10, 10}), glass);
  // The flag skips disabled children, and glass is enabled, so the answer stays the same.
  EXPECT_EQ(ChildWindowFromPointEx(top, POINT{10, 10}, CWP_SKIPDISABLED), glass);
  // x = 400 is outside the 300 pixel wide client area, which gives null rather than the parent
  // itself.
  EXPECT_EQ(ChildWindowFromPoint(top, POINT{400, 10}), nullptr);
  EnableWindow(top, FALSE);  // a window disabled under a modal dialog is passed over
  // Compared with NE because what lies behind top at this point is not set up by the test.
  EXPECT_NE(WindowFromPoint(POINT{150, 450}), top);
}

TEST_F(Input, CaptureGetsTheMouseEverywhereUntilReleased) {
  HWND a = make(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  HWND b = make(WS_POPUP | WS_VISIBLE, nullptr, 200, 0, 100, 100);
  SetCapture(a);
  testlog::log().clear();
  // (250, 50) lies inside b, which spans x from 200 to 300, so without capture b would get this
  // move.
  pt::mouse_move(250, 50);
  pt::pump();
  auto moves = of(a, WM_MOUSEMOVE, WM_MOUSEMOVE);
  ASSERT_EQ(moves.size(), 1u);
  // Window a starts at the screen origin, so its client x equals the screen x, here 250 although a
  // is 100 wide.
  EXPECT_EQ(GET_X_LPARAM(moves[0].lp), 250);  // client coordinates of the capturing window
  EXPECT_TRUE(of(b, WM_MOUSEMOVE, WM_MOUSEMOVE).empty());
  HWND old = SetCapture(b);
  EXPECT_EQ(old, a);
  auto changed = of(a, WM_CAPTURECHANGED, WM_CAPTURECHANGED);
  ASSERT_EQ(changed.size(), 1u);
  // The lParam of WM_CAPTURECHANGED names the window that gains the capture.
  EXPECT_EQ(reinterpret_cast<HWND>(changed[0].lp), b);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(of(b, WM_CAPTURECHANGED, WM_CAPTURECHANGED).size(), 1u);
}

TEST_F(Input, ActivationAndFocusMessagesNameTheOtherWindow) {
  HWND a = make(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  HWND b = make(WS_POPUP | WS_VISIBLE, nullptr, 200, 0, 100, 100);
  HWND edit = make(WS_CHILD | WS_VISIBLE, b, 0, 0, 50, 20, 3);
  SetActiveWindow(a);
  EXPECT_EQ(GetFocus(), a);  // DefWindowProc's WM_ACTIVATE gives the focus
  testlog::log().clear();
  SetFocus(edit);  // activates b on the way
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), edit);
  std::vector<std::pair<HWND, UINT>> seen;
  for (auto& e : testlog::log())
    if (e.msg == WM_NCACTIVATE || e.msg == WM_ACTIVATE || e.msg == WM_KILLFOCUS || e.msg == WM_SETFOCUS)
      seen.push_back({e.hwnd, e.msg});
  // Window b shows up in both a WM_SETFOCUS and a WM_KILLFOCUS: its default handling of
  // WM_ACTIVATE takes the focus first, and then SetFocus moves it on to the child. The
  // deactivation of a is complete before b hears anything.
  std::vector<std::pair<HWND, UINT>> expected = {
      {a, WM_NCACTIVATE}, {a, WM_ACTIVATE}, {b, WM_NCACTIVATE}, {b, WM_ACTIVATE},
      {a, WM_KILLFOCUS},  {b, WM_SETFOCUS}, {b, WM_KILLFOCUS},  {edit, WM_SETFOCUS},
  };
  EXPECT_EQ(seen, expected);
  auto kill = of(b, WM_KILLFOCUS, WM_KILLFOCUS);
  ASSERT_EQ(kill.size(), 1u);
  // The wParam names the other side of the change: for WM_KILLFOCUS the window gaining the focus,
  // for WM_SETFOCUS the one losing it.
  EXPECT_EQ(reinterpret_cast<HWND>(kill[0].wp), edit);
  auto set = of(edit, WM_SETFOCUS, WM_SETFOCUS);
  EXPECT_EQ(reinterpret_cast<HWND>(set[0].wp), b);
  // Destroying the active window hands activation on; hiding the focus child drops focus.
  ShowWindow(edit, SW_HIDE);
  // The focus moves to the parent of the hidden child.
  EXPECT_EQ(GetFocus(), b);
  DestroyWindow(b);
  EXPECT_EQ(GetActiveWindow(), a);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleAndComeInTime) {
  WNDCLASSA wc{};
  // This style is what lets a window receive double-click messages. The other window of the test
  // comes from make() and is expected to get a plain second press.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = testlog::proc;
  wc.lpszClassName = "DoubleClicks";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND dbl =
      CreateWindowExA(0, "DoubleClicks", "", WS_POPUP | WS_VISIBLE, 0, 300, 50, 50, nullptr, nullptr, nullptr, nullptr);
  HWND plain = make(WS_POPUP | WS_VISIBLE, nullptr, 100, 300, 50, 50);
  // One pair of clicks: the window, an x inside it, the pause between the clicks, and the message
  // expected for the second press.
  struct Case {
    HWND h;
    int x;
    uint32_t gap_ms;
    UINT second;
  };
  const Case cases[] = {
      {dbl, 10, 100, WM_LBUTTONDBLCLK},
      {dbl, 10, 600, WM_LBUTTONDOWN},  // too late
      {plain, 110, 100, WM_LBUTTONDOWN},
  };
  // The pause is spent before the log is cleared, so the log holds the second click alone. The
  // long wait at the top keeps the last click of one case from pairing with the first click of the
  // next.
  for (const Case& c : cases) {
    pt::run_for(1000);  // forget the previous click
    pt::click(c.x, 310);
    pt::run_for(c.gap_ms);
    testlog::log().clear();
    pt::click(c.x, 310);
    // The range runs from 0x201 to 0x203 and so takes in the release (0x202) too. The press comes
    // before its release, so m[0] is the press, either plain or double.
    auto m = of(c.h, WM_LBUTTONDOWN, WM_LBUTTONDBLCLK);
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m[0].msg, c.second) << c.x << " " << c.gap_ms;
  }
  // This window was created directly and not through make(), so the test destroys it itself.
  DestroyWindow(dbl);
}

TEST_F(Input, KeysGoToTheFocusAndAltMakesSystemKeys) {
  HWND top = make(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  HWND child = make(WS_CHILD | WS_VISIBLE, top, 0, 0, 50, 20, 3);
  SetFocus(child);
  pt::pump();
  testlog::log().clear();
  pt::press('A');
  // The character arrives between press and release because the key-down is translated as it is
  // taken from the queue.
  EXPECT_EQ(names(messages(child)), names({WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
  testlog::log().clear();
  pt::key(VK_MENU, true);
  pt::press('X');
  pt::key(VK_MENU, false);
  pt::pump();
  // Five messages for two keys: Alt down, X down, the character of X, X up, Alt up. Alt itself
  // makes no character.
  EXPECT_EQ(names(messages(child)), names({WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP}));
  // Entry 0 is the press of Alt itself and entry 1 the press of X.
  auto sys = of(child, WM_SYSKEYDOWN, WM_SYSKEYDOWN);
  EXPECT_TRUE(sys[1].lp & (1 << 29));  // the Alt context bit
  EXPECT_EQ(sys[1].wp, static_cast<WPARAM>('X'));
  // GetKeyState is negative while a key is down, so this shows that Alt did not stay pressed.
  EXPECT_FALSE(GetKeyState(VK_MENU) < 0);
}

// A person's keyboard layout types through the presenter's text: a German Y key makes "z".
TEST_F(Input, PresenterTextGivesTheCharactersOfThePersonsLayout) {
  HWND top = make(WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  SetFocus(top);
  pt::pump();
  testlog::log().clear();
  // Builds one raw event. At most seven UTF-16 units are copied, and a null text leaves the zeroed
  // field empty, which is how the key events are sent.
  auto event = [](plat::InputKind kind, UINT vk, const char16_t* text) {
    plat::InputEvent e{};
    e.kind = kind;
    e.vk = vk;
    for (int i = 0; text && text[i] && i < 7; ++i) e.text[i] = text[i];
    pt::present(e);
  };
  event(plat::InputKind::KeyDown, 'Y', nullptr);
  // The text belongs to the key-down before it and replaces the character that key would give:
  // virtual key 'Y' makes 'z', not 'y'.
  event(plat::InputKind::Text, 0, u"z");
  event(plat::InputKind::KeyUp, 'Y', nullptr);
  event(plat::InputKind::KeyDown, VK_OEM_1, nullptr);
  // One key can type several characters, and each becomes a WM_CHAR of its own.
  event(plat::InputKind::Text, 0, u"\u00fc\u20ac");
  event(plat::InputKind::KeyUp, VK_OEM_1, nullptr);
  event(plat::InputKind::KeyDown, VK_RETURN, nullptr);  // no text: TranslateMessage makes it
  event(plat::InputKind::KeyUp, VK_RETURN, nullptr);
  pt::pump();
  std::vector<WPARAM> chars;
  for (auto& e : of(top, WM_CHAR, WM_CHAR)) chars.push_back(e.wp);
  // The window gets characters in the ANSI code page, not UTF-16: U+00FC becomes 0xFC, and U+20AC
  // becomes 0x80 as in Windows-1252.
  EXPECT_EQ(chars, (std::vector<WPARAM>{'z', 0xFC, 0x80, '\r'}));
  EXPECT_EQ(names(messages(top)), names({WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_CHAR, WM_CHAR, WM_KEYUP,
                                         WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(Input, RightClicksAndTheMenuKeyAskTheParentChainForAContextMenu) {
  HWND top = make(WS_POPUP | WS_VISIBLE, nullptr, 300, 300, 200, 200);
  HWND child = make(WS_CHILD | WS_VISIBLE, top, 10, 10, 50, 50, 4);
  SetFocus(child);
  pt::pump();
  testlog::log().clear();
  // The child covers 310 to 360 in both directions on the screen, so (320, 330) hits it and not
  // its parent.
  pt::click(320, 330, plat::MouseButton::Right);
  pt::press(VK_APPS);
  auto menus = of(top, WM_CONTEXTMENU, WM_CONTEXTMENU);  // passed up by the child's default
  ASSERT_EQ(menus.size(), 2u);
  // The wParam still names the child where the click happened, even though the parent receives the
  // message.
  EXPECT_EQ(reinterpret_cast<HWND>(menus[0].wp), child);
  EXPECT_EQ(GET_X_LPARAM(menus[0].lp), 320);
  EXPECT_EQ(GET_Y_LPARAM(menus[0].lp), 330);
  // An lParam of -1 marks a request from the keyboard, which has no mouse position.
  EXPECT_EQ(menus[1].lp, -1);
}

TEST_F(Input, MouseLeaveComesOnceWhenTheMouseLeavesATrackedWindow) {
  HWND h = make(WS_POPUP | WS_VISIBLE, nullptr, 500, 500, 100, 100);
  // The pointer has to be inside before tracking starts, as a request for a window the mouse is
  // not over ends at once.
  pt::mouse_move(550, 550);
  pt::pump();
  TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, h, 0};
  ASSERT_TRUE(TrackMouseEvent(&tme));
  // TME_QUERY fills this structure with the current request instead of starting one.
  TRACKMOUSEEVENT q{sizeof q, TME_QUERY, nullptr, 0};
  TrackMouseEvent(&q);
  EXPECT_EQ(q.hwndTrack, h);
  testlog::log().clear();
  // The first move stays inside and must not count as leaving. The second leaves, and the third
  // shows that the request was used up by the first notice.
  pt::mouse_move(560, 560);
  pt::mouse_move(700, 700);
  pt::mouse_move(710, 710);
  pt::pump();
  EXPECT_EQ(of(h, WM_MOUSELEAVE, WM_MOUSELEAVE).size(), 1u);
}

TEST_F(Input, DraggingTheCaptionMovesAndTheGripSizesTheWindow) {
  HWND h = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, nullptr, 100, 100, 300, 200);
  static HWND grip;
  struct Local {
    static LRESULT CALLBACK proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_NCHITTEST && w == grip) return HTBOTTOMRIGHT;
      return testlog::proc(w, m, wp, lp);
    }
  };
  RECT cr;
  GetClientRect(h, &cr);
  // A 16 by 16 child in the bottom right corner of the client area. It reports itself as the
  // sizing corner, and a drag on it is expected to resize h rather than the child.
  grip = make(WS_CHILD | WS_VISIBLE, h, cr.right - 16, cr.bottom - 16, 16, 16, 9);
  SetWindowLongPtrA(grip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Local::proc));

  // Each step runs inside the modal move loop: the idle callback moves and releases.
  int step = 0;
  pt::set_idle_callback([&] {
    if (step == 0) pt::mouse_move(200 + 40, 110 + 30);
    if (step == 1) pt::mouse_button(240, 140, false);
    ++step;
  });
  pt::mouse_move(200, 110);
  pt::pump();
  // Ten pixels below the top edge is inside the caption. The press starts the loop, which runs
  // until the release that the callback gives in its second step.
  pt::mouse_button(200, 110, true);
  pt::pump();
  RECT r;
  GetWindowRect(h, &r);
  // The pointer went 40 right and 30 down, so the corner goes from (100, 100) to (140, 130) and
  // the size stays.
  EXPECT_EQ(r.left, 140);
  EXPECT_EQ(r.top, 130);
  EXPECT_EQ(r.right - r.left, 300);
  // WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE are consecutive numbers, so two entries mean one of each.
  EXPECT_EQ(of(h, WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE).size(), 2u);

  POINT g{8, 8};
  // Converted after the first drag, because the grip has moved along with its parent.
  ClientToScreen(grip, &g);
  // The first drag has used up steps 0 and 1, so without this reset the second callback would
  // neither move nor release.
  step = 0;
  pt::set_idle_callback([&] {
    if (step == 0) pt::mouse_move(g.x + 50, g.y + 20);
    if (step == 1) pt::mouse_button(g.x + 50, g.y + 20, false);
    ++step;
  });
  pt::mouse_move(g.x, g.y);
  pt::pump();
  pt::mouse_button(g.x, g.y, true);
  pt::pump();
  // The callback refers to step and g by reference, so it must be gone before they are.
  pt::set_idle_callback(nullptr);
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 140);
  // Dragging the bottom right corner by (50, 20) keeps the top left corner and turns 300 by 200
  // into 350 by 220.
  EXPECT_EQ(r.right - r.left, 350);
  EXPECT_EQ(r.bottom - r.top, 220);
}

TEST_F(Input, TheCloseButtonClosesWhenReleasedOverIt) {
  HWND h = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, nullptr, 400, 200, 200, 100);
  RECT wr;
  GetWindowRect(h, &wr);
  // The window spans 400 to 600 and starts at y = 200, so the point is (589, 212).
  POINT close{wr.right - 3 - 2 - 6, wr.top + 3 + 9};  // inside the close button
  // Checked first, since the rest proves nothing if the point misses the button.
  ASSERT_EQ(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(close.x, close.y)), HTCLOSE);
  // Released away from the button: nothing happens.
  pt::set_idle_callback([&] { pt::mouse_button(close.x - 60, close.y, false); });
  // The press starts a loop that waits for the release, so the idle callback has to supply it,
  // here 60 pixels to the left.
  pt::mouse_move(close.x, close.y);
  pt::mouse_button(close.x, close.y, true);
  pt::pump();
  EXPECT_TRUE(IsWindow(h));
  pt::set_idle_callback(nullptr);
  pt::run_for(1000);  // not a double click
  // The same press again, this time released on the button itself.
  pt::set_idle_callback([&] { pt::mouse_button(close.x, close.y, false); });
  pt::mouse_move(close.x, close.y);
  pt::mouse_button(close.x, close.y, true);
  pt::pump();
  pt::set_idle_callback(nullptr);
  EXPECT_FALSE(IsWindow(h));
}

TEST_F(Input, DeferredMovesLandTogether) {
  // Its client origin is the screen origin, so the child positions below can be compared directly
  // with the screen rectangles of GetWindowRect.
  HWND top = make(WS_POPUP, nullptr, 0, 0, 300, 300);
  HWND a = make(WS_CHILD, top, 0, 0, 10, 10, 1);
  HWND b = make(WS_CHILD, top, 0, 0, 10, 10, 2);
  HDWP d = BeginDeferWindowPos(2);
  // The handle returned by each call has to be used for the next one, as the batch may have been
  // reallocated.
  d = DeferWindowPos(d, a, nullptr, 5, 5, 20, 20, SWP_NOZORDER);
  d = DeferWindowPos(d, b, nullptr, 50, 50, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 0);  // nothing moves before the end
  ASSERT_TRUE(EndDeferWindowPos(d));
  GetWindowRect(a, &r);
  EXPECT_EQ(r.right, 25);
  GetWindowRect(b, &r);
  EXPECT_EQ(r.left, 50);
  // SWP_NOSIZE ignores the zero size given above, so b keeps its width of 10 and ends at 60.
  EXPECT_EQ(r.right, 60);
  HWND dead = make(WS_POPUP);
  DestroyWindow(dead);
  d = BeginDeferWindowPos(1);
  // The result is not stored, so d still holds the old handle for the next check.
  EXPECT_EQ(DeferWindowPos(d, dead, nullptr, 0, 0, 0, 0, 0), nullptr);
  EXPECT_FALSE(EndDeferWindowPos(d));  // the failed call freed the batch
}

}  // namespace
