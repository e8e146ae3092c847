// The tooltip window driven through its page with input events and the virtual clock: tool
// lookup, the show delay and the notification, the hide triggers, the behaviour bits and the
// fades.
#include <plat/shell.h>

#include "kernel/kernel_internal.h"
#include "tipwindow.h"

namespace {

CWnd* W(HWND hwnd) { return CWnd::FromHandle(hwnd); }

TEST_F(TipWindowTest, ToolsAreFoundAsTheCursorSeesTheControls) {
  CHtmlToolTip& tip = page.tip;
  for (HWND h : {button, disabled, hidden, combo, list}) tip.AddTipForWindow(W(h), "tip");
  const RECT left{0, 0, 50, 15}, right{50, 0, 100, 15};
  tip.AddTipForWindow(W(label), "left", &left);
  tip.AddTipForWindow(W(label), "right", &right);
  struct Case {
    POINT point;  // page client coordinates
    HWND tool;
    const char* text;
  } cases[] = {
      {{50, 35}, button, "tip"},     {{190, 35}, disabled, "tip"},  // disabled controls show their tips
      {{300, 35}, nullptr, nullptr},  // hidden ones do not; the page has no tool
      {{40, 90}, combo, "tip"},  // over the edit field: the combo box's tool
      {{160, 90}, combo, "tip"},  // over its arrow
      {{240, 90}, list, "tip"},  // a drop-down list is looked up as any child
      {{400, 25}, label, "left"},    {{460, 25}, label, "right"},
      {{400, 45}, nullptr, nullptr},  // inside the static but outside both rectangles
      {{10, 290}, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    HWND tool = nullptr;
    TooltipToolEntry entry;
    const BOOL found = page.tip.ResolveToolAtPoint(c.point, &tool, &entry);
    EXPECT_EQ(found != FALSE, c.tool != nullptr) << c.point.x << "," << c.point.y;
    if (!found || !c.tool) continue;
    EXPECT_EQ(tool, c.tool) << c.point.x << "," << c.point.y;
    EXPECT_STREQ(entry.text, c.text) << c.point.x << "," << c.point.y;
  }
  EXPECT_TRUE(TipProbe::IsDropDownCombo(combo));
  EXPECT_FALSE(TipProbe::IsDropDownCombo(list));
  EXPECT_FALSE(TipProbe::IsDropDownCombo(button));
}

TEST_F(TipWindowTest, AToolForTheSameRectangleReplacesTheOld) {
  CHtmlToolTip& tip = page.tip;
  tip.AddTipForWindow(W(button), "first");
  tip.AddTipForWindow(W(button), "second", nullptr, 7);
  ASSERT_EQ(page.tip.m_tools[button].size(), 1u);
  EXPECT_STREQ(page.tip.m_tools[button][0].text, "second");
  EXPECT_EQ(page.tip.m_tools[button][0].param, 7u);

  // A second rectangle adds a tool; the entire-window shortcut then no longer applies, and an
  // empty rectangle contains no point.
  const RECT part{0, 0, 10, 10};
  tip.AddTipForWindow(W(button), "part", &part);
  ASSERT_EQ(page.tip.m_tools[button].size(), 2u);
  HWND tool = nullptr;
  TooltipToolEntry entry;
  EXPECT_TRUE(page.tip.ResolveToolAtPoint(POINT{25, 25}, &tool, &entry));
  EXPECT_STREQ(entry.text, "part");
  EXPECT_FALSE(page.tip.ResolveToolAtPoint(POINT{50, 35}, &tool, &entry));
}

TEST_F(TipWindowTest, AShowDelayLaterTheParentIsAskedAndTheBalloonPointsAtTheCursor) {
  PageLook();
  page.tip.AddTipForWindow(W(button), "Button help", nullptr, 42);
  MoveTo(50, 35);
  Wait(499);
  EXPECT_FALSE(TipVisible());
  Wait(1);
  ASSERT_TRUE(TipVisible());
  ASSERT_EQ(page.notifications.size(), 1u);
  const SeenNotify& n = page.notifications[0];
  EXPECT_EQ(n.hdr.hwndFrom, page.tip.m_hWnd);
  EXPECT_EQ(n.hdr.idFrom, 0u);
  EXPECT_EQ(n.hdr.code, TipNotifyCode);
  EXPECT_EQ(n.wParam, 0u);
  EXPECT_EQ(n.tool, button);
  EXPECT_EQ(n.point.x, kLeft + 50);
  EXPECT_EQ(n.point.y, kTop + 35);
  // The record as the parent sees it: its own fields and the defaults filled in.
  EXPECT_STREQ(n.entry.text, "Button help");
  EXPECT_EQ(n.entry.param, 42u);
  EXPECT_EQ(n.entry.direction, 16u);
  EXPECT_EQ(n.entry.behaviour, 28u);
  EXPECT_EQ(n.entry.effect, 0u);
  EXPECT_EQ(n.entry.granularity, 5);
  EXPECT_EQ(n.entry.color1, 0xFFFFFFu);
  EXPECT_EQ(n.entry.color2, 0xFFF7F0u);
  EXPECT_EQ(n.entry.color3, 0xD0C0C0u);
  // Above the cursor, the anchor 16 from the body's left end, its tip on the cursor.
  const RECT r = TipRect();
  EXPECT_EQ(r.left, kLeft + 50 - 16);
  EXPECT_EQ(r.bottom, kTop + 35 + 6) << "the shadow reaches 6 below the anchor's tip";
  EXPECT_EQ(page.tip.m_dwChosenDirection, 16u);

  // Moves that do not move the cursor, and moves inside the control, change nothing.
  MoveTo(50, 35);
  MoveTo(60, 40);
  Wait(1000);
  EXPECT_TRUE(TipVisible());
  EXPECT_EQ(page.notifications.size(), 1u);
}

TEST_F(TipWindowTest, TheParentMayChangeThePointAndTheRecord) {
  PageLook();
  page.tip.AddTipForWindow(W(button), "help");
  page.onNotify = [](POINT* p, TooltipToolEntry* e) {
    p->x += 200;
    e->direction = 0;  // the balloon below the cursor
  };
  RestOn(50, 35);
  ASSERT_TRUE(TipVisible());
  EXPECT_EQ(page.tip.m_dwChosenDirection, 0u);
  EXPECT_EQ(TipRect().left, kLeft + 250 - 16);
  EXPECT_EQ(TipRect().top, kTop + 35);

  // A receiver that empties the text suppresses the tip; the machine still counts it shown.
  page.tip.HideTipNow();
  page.onNotify = [](POINT*, TooltipToolEntry* e) { e->text.Empty(); };
  MoveTo(10, 290);
  RestOn(50, 35);
  EXPECT_FALSE(TipVisible());
  EXPECT_EQ(page.tip.m_nState, TipStateShown);
}

// A page tip on the button, shown; then the action; then whether it is still shown.
TEST_F(TipWindowTest, EveryHideTriggerHidesAndStayingPlacesKeepTheTip) {
  CWnd foreign;  // a window whose messages the page never sees
  LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW));
  ASSERT_TRUE(foreign.CreateEx(0, cls, "other", WS_POPUP | WS_VISIBLE, 700, 100, 200, 200, nullptr, nullptr));
  auto overTip = [this] {
    const RECT r = TipRect();
    MoveTo(r.left - kLeft + 40, r.top - kTop + 20);
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    bool stays;
  } cases[] = {
      {"move inside the control", [] { MoveTo(90, 45); }, true},
      {"move onto the tip", overTip, true},
      {"move to a place without a tool", [] { MoveTo(10, 290); }, false},
      {"move to another control's tool", [] { MoveTo(190, 35); }, false},
      {"right click in the page", [] { Button(10, 290, plat::MouseButton::Right); }, false},
      {"right click on the tip",
       [&] {
         overTip();
         POINT p;
         ::GetCursorPos(&p);
         Button(p.x - kLeft, p.y - kTop, plat::MouseButton::Right);
       },
       false},
      {"left click in the control", [] { Button(60, 40); }, false},
      {"middle click", [] { Button(60, 40, plat::MouseButton::Middle); }, false},
      {"wheel", [] { Wheel(60, 40); }, false},
      {"key",
       [this] {
         ::SetFocus(button);
         Key('A');
       },
       false},
      {"the application is deactivated", [this] { ::SendMessageA(page.tip.m_hWnd, WM_ACTIVATEAPP, FALSE, 0); }, false},
      {"the page hides it on leaving", [this] { page.tip.HideTipNow(); }, false},
      // No hide timer runs with the page's settings: leaving for a window the page never sees
      // must hide the tip all the same.
      {"leave for another window", [] { MoveTo(650, 150); }, false},
      {"leave for the sheet's button", [] { MoveTo(550, 35); }, false},
      {"leave the tip for another window",
       [&] {
         overTip();
         MoveTo(650, 150);
       },
       false},
  };
  PageLook();
  page.tip.AddTipForWindow(W(button), "help");
  page.tip.AddTipForWindow(W(disabled), "other help");
  for (const Case& c : cases) {
    page.tip.HideTipNow();
    MoveTo(10, 290);
    RestOn(50, 35);
    ASSERT_TRUE(TipVisible()) << c.what;
    c.act();
    Wait(100);
    EXPECT_EQ(TipVisible(), c.stays) << c.what;
  }
  foreign.DestroyWindow();
}

TEST_F(TipWindowTest, MovingToAnotherControlShowsItsTipAShowDelayLater) {
  PageLook();
  page.tip.AddTipForWindow(W(button), "one");
  page.tip.AddTipForWindow(W(disabled), "two");
  RestOn(50, 35);
  ASSERT_TRUE(TipVisible());
  MoveTo(190, 35);
  EXPECT_FALSE(TipVisible()) << "hidden at once";
  Wait(499);
  EXPECT_FALSE(TipVisible());
  Wait(1);
  EXPECT_TRUE(TipVisible());
  ASSERT_EQ(page.notifications.size(), 2u);
  EXPECT_EQ(page.notifications[1].tool, disabled);
}

TEST_F(TipWindowTest, BehaviourBits) {
  struct Case {
    DWORD behaviour;
    bool shownAfterMoveInside;  // right after a move inside the tool
    bool shownAWhileLater;  // a show delay later
    bool followsTheCursor;
  } cases[] = {
      {0, false, false, false},  // a move inside starts hiding; no return before leaving
      {TipBehaviourRepeat, false, true, false},  // hidden and shown anew
      {TipBehaviourStayInTool, true, true, false},
      {TipBehaviourTrack, true, true, true},
  };
  page.tip.AddTipForWindow(W(button), "help");
  for (const Case& c : cases) {
    page.tip.HideTipNow();
    MoveTo(10, 290);
    page.tip.SetTipBehaviour(c.behaviour);
    RestOn(50, 35);
    ASSERT_TRUE(TipVisible()) << c.behaviour;
    const RECT before = TipRect();
    MoveTo(70, 40);
    EXPECT_EQ(TipVisible(), c.shownAfterMoveInside) << c.behaviour;
    Wait(500);
    EXPECT_EQ(TipVisible(), c.shownAWhileLater) << c.behaviour;
    const RECT after = TipRect();
    if (c.followsTheCursor) {
      EXPECT_EQ(after.left, kLeft + 70);
      EXPECT_EQ(after.top, kTop + 40);
    } else if (c.shownAWhileLater && !c.shownAfterMoveInside) {
      EXPECT_EQ(after.left, before.left + 20) << "shown anew at the cursor";
    }
  }
}

TEST_F(TipWindowTest, TheHideDelayHidesUnlessTheBehaviourSaysNever) {
  page.tip.AddTipForWindow(W(button), "help");
  page.tip.SetTipDelay(TipDelayHide, 2000);
  RestOn(50, 35);
  Wait(1999);
  EXPECT_TRUE(TipVisible());
  Wait(1);
  EXPECT_FALSE(TipVisible());

  page.tip.SetTipBehaviour(TipBehaviourNoAutoHide | TipBehaviourStayInTool);
  MoveTo(10, 290);
  RestOn(50, 35);
  Wait(10000);
  EXPECT_TRUE(TipVisible());
}

TEST_F(TipWindowTest, FadesStepTwentyPercentAtATime) {
  PageLook();
  page.tip.AddTipForWindow(W(button), "help");
  page.tip.SetTipDelay(TipDelayFadeIn, 10);
  page.tip.SetTipDelay(TipDelayFadeOut, 10);
  RestOn(50, 35);
  ASSERT_TRUE(TipVisible());
  EXPECT_EQ(page.tip.m_nState, TipStateAppearing);
  std::vector<int> levels{page.tip.m_nLevel};
  for (int i = 0; i < 6; ++i) {
    Wait(10);
    levels.push_back(page.tip.m_nLevel);
  }
  EXPECT_EQ(levels, (std::vector<int>{100, 80, 60, 40, 20, 0, 0}));
  EXPECT_EQ(page.tip.m_nState, TipStateShown);

  MoveTo(10, 290);
  EXPECT_EQ(page.tip.m_nState, TipStateDisappearing);
  levels.clear();
  for (int i = 0; i < 5; ++i) {
    Wait(10);
    levels.push_back(TipVisible() ? page.tip.m_nLevel : -1);
  }
  EXPECT_EQ(levels, (std::vector<int>{20, 40, 60, 80, -1}));
  EXPECT_EQ(page.tip.m_nState, TipStateHidden);
}

TEST_F(TipWindowTest, AShowQueuedWhileFadingOutIsDroppedWhenTheCursorLeavesItsTool) {
  PageLook();
  page.tip.AddTipForWindow(W(button), "one");
  page.tip.AddTipForWindow(W(disabled), "two");
  page.tip.SetTipDelay(TipDelayFadeOut, 10);
  // Queued and served: from the button to the other control, resting there.
  RestOn(50, 35);
  MoveTo(190, 35);
  Wait(1000);
  EXPECT_TRUE(TipVisible());
  ASSERT_EQ(page.notifications.size(), 2u);
  EXPECT_EQ(page.notifications[1].tool, disabled);

  // Queued, then the cursor goes on to a place without a tool before the fade ends.
  MoveTo(50, 35);
  Wait(1000);
  ASSERT_EQ(page.notifications.size(), 3u);
  MoveTo(190, 35);
  MoveTo(10, 290);
  Wait(1000);
  EXPECT_FALSE(TipVisible());
  EXPECT_EQ(page.notifications.size(), 3u) << "the other control's tip is not shown";
}

TEST_F(TipWindowTest, DelaySettings) {
  page.tip.AddTipForWindow(W(button), "help");
  page.tip.SetTipDelay(TipDelayShow, 0);
  page.tip.SetTipDelay(7, 12345);  // not a delay: nothing changes
  MoveTo(50, 35);
  EXPECT_TRUE(TipVisible()) << "no show delay: shown on the first move into the tool";
  page.tip.SetTipShadow(6, 6, 150, TRUE, 8, 8);
  EXPECT_EQ(page.tip.m_nShadowDarkness, 100);
}

TEST_F(TipWindowTest, TheAnimationTimerStepsPicturesUntilItIsStopped) {
  // A strip of four 16 x 16 frames, one frame per step.
  DWORD* bits = nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 64;
  info.bmiHeader.biHeight = -16;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HBITMAP strip = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
  ASSERT_NE(strip, nullptr);
  const std::string text =
      "<ilst handle=" + std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(strip))) + " speed=1>";
  PageLook();
  page.tip.AddTipForWindow(W(button), text.c_str());
  RestOn(50, 35);
  ASSERT_TRUE(TipVisible());
  ASSERT_EQ(page.tip.m_drawer.Animations().size(), 1u);
  const int first = page.tip.m_drawer.Animations()[0].frame;
  Wait(100);
  EXPECT_EQ(page.tip.m_drawer.Animations()[0].frame, (first + 1) % 4) << "one step each 100 ms";
  page.tip.SetTipDelay(TipDelayAnimate, 0);
  const int stopped = page.tip.m_drawer.Animations()[0].frame;
  Wait(1000);
  EXPECT_EQ(page.tip.m_drawer.Animations()[0].frame, stopped) << "a period of 0 stops the steps";
  page.tip.SetTipDelay(TipDelayAnimate, 50);
  Wait(100);
  EXPECT_EQ(page.tip.m_drawer.Animations()[0].frame, (stopped + 2) % 4);
  page.tip.HideTipNow();
  ::DeleteObject(strip);
}

TEST_F(TipWindowTest, ClickingTheMoreLinkOpensItAndHidesTheTip) {
  PageLook();
  page.tip.AddTipForWindow(W(button), "Help text<br><a href=http://www.example.com/help>More...</a>");
  RestOn(50, 35);
  ASSERT_TRUE(TipVisible());
  ASSERT_FALSE(page.tip.m_drawer.LinkAreas().empty());
  const RECT link = page.tip.m_drawer.LinkAreas()[0].box;
  const RECT r = TipRect();
  const POINT over{r.left + (link.left + link.right) / 2, r.top + (link.top + link.bottom) / 2};
  MoveTo(over.x - kLeft, over.y - kTop);
  EXPECT_TRUE(TipVisible());
  EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_HAND)) << "the hand over the link";
  plat_shell_clear_requests();
  Button(over.x - kLeft, over.y - kTop);
  EXPECT_FALSE(TipVisible());
  ASSERT_EQ(plat_shell_request_count(), 1u);
  EXPECT_STREQ(plat_shell_request(0), "http://www.example.com/help");
}

TEST_F(TipWindowTest, ARemovedBorderLeavesNoBrushBehind) {
  const size_t objects = plat::handle_count_gdi();
  {
    CHtmlToolTip tip;
    tip.SetTipBorder(0xD0C0C0, 1, 1);
    tip.SetTipBorder(0xD0C0C0, 0, 1);
    tip.SetTipBorder(0xD0C0C0, 1, 0);
  }
  EXPECT_EQ(plat::handle_count_gdi(), objects) << "every brush deleted once";
  page.tip.SetTipBorder(0xFF, 0, 1);
  EXPECT_EQ(page.tip.m_hBorderBrush, nullptr);
}

TEST_F(TipWindowTest, WithoutAWindowTheRelayDoesNothing) {
  CHtmlToolTip tip;
  tip.AddTipForWindow(W(button), "help");
  MSG msg{button, WM_MOUSEMOVE, 0, 0, 0, OnPage(50, 35)};
  EXPECT_FALSE(tip.RelayTipMessage(&msg));
  Wait(1000);
  EXPECT_EQ(tip.m_hWnd, nullptr);
}

}  // namespace
