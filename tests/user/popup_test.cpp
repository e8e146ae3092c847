// What a drop-down popup learns from the window manager, so that it can close itself: losing
// the activation to another window, a click outside while it holds the capture, the capture
// taken away, Esc; and where topmost and tool-window popups stand.
#include <plat/testing.h>

#include "msglog.h"

using testlog::Fixture;
namespace pt = plat::testing;

namespace {

class Popup : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    owner_ = make(WS_POPUP | WS_VISIBLE | WS_CAPTION, nullptr, 100, 100, 300, 200);
    field_ = make(WS_CHILD | WS_VISIBLE, owner_, 20, 20, 100, 24, 5);
    SetFocus(field_);
    // Opened below the field, the way a picker opens its chooser: visible at once, owned by
    // the field's top-level window.
    RECT r;
    GetWindowRect(field_, &r);
    popup_ = make(WS_POPUP | WS_BORDER | WS_VISIBLE, field_, r.left, r.bottom, 120, 90);
    list_ = make(WS_CHILD | WS_VISIBLE, popup_, 5, 5, 100, 60, 9);
    testlog::log().clear();
  }
  void TearDown() override {
    ReleaseCapture();
    pt::mouse_move(1270, 1010);
    pt::pump();
    Fixture::TearDown();
  }
  std::vector<testlog::Entry> of(HWND h, UINT msg) const {
    std::vector<testlog::Entry> out;
    for (auto& e : testlog::log())
      if (e.hwnd == h && e.msg == msg) out.push_back(e);
    return out;
  }
  HWND owner_ = nullptr, field_ = nullptr, popup_ = nullptr, list_ = nullptr;
};

TEST_F(Popup, OpensActiveAndLosesTheActivationToAClickElsewhere) {
  EXPECT_EQ(GetWindow(popup_, GW_OWNER), owner_) << "a popup is owned by its parent's top-level window";
  EXPECT_EQ(GetParent(popup_), owner_);
  EXPECT_EQ(GetActiveWindow(), popup_);
  EXPECT_EQ(GetFocus(), popup_);
  // The person clicks an entry of the popup, which takes the focus, then clicks the owner.
  POINT in_list{10, 10};
  ClientToScreen(list_, &in_list);
  pt::click(in_list.x, in_list.y);
  SetFocus(list_);
  testlog::log().clear();
  POINT on_field{5, 5};
  ClientToScreen(field_, &on_field);
  pt::click(on_field.x, on_field.y);
  EXPECT_EQ(GetActiveWindow(), owner_);

  std::vector<std::pair<HWND, UINT>> seen;
  for (auto& e : testlog::log())
    if (e.msg == WM_NCACTIVATE || e.msg == WM_ACTIVATE || e.msg == WM_KILLFOCUS || e.msg == WM_ACTIVATEAPP)
      if (e.hwnd == popup_ || e.hwnd == list_) seen.push_back({e.hwnd, e.msg});
  std::vector<std::pair<HWND, UINT>> expected = {{popup_, WM_NCACTIVATE}, {popup_, WM_ACTIVATE}, {list_, WM_KILLFOCUS}};
  EXPECT_EQ(seen, expected) << "no WM_ACTIVATEAPP: the application stays active";
  auto act = of(popup_, WM_ACTIVATE);
  ASSERT_EQ(act.size(), 1u);
  EXPECT_EQ(LOWORD(act[0].wp), WA_INACTIVE);
  EXPECT_EQ(reinterpret_cast<HWND>(act[0].lp), owner_) << "the window being activated";
  auto nc = of(popup_, WM_NCACTIVATE);
  EXPECT_EQ(nc[0].wp, static_cast<WPARAM>(FALSE));
  auto kill = of(list_, WM_KILLFOCUS);
  EXPECT_EQ(reinterpret_cast<HWND>(kill[0].wp), owner_) << "the window getting the focus";

  // The whole application losing the activation tells every top-level window.
  SetActiveWindow(popup_);
  testlog::log().clear();
  SetActiveWindow(nullptr);
  auto app = of(popup_, WM_ACTIVATEAPP);
  ASSERT_EQ(app.size(), 1u);
  EXPECT_EQ(app[0].wp, static_cast<WPARAM>(FALSE));
  EXPECT_EQ(of(owner_, WM_ACTIVATEAPP).size(), 1u);
}

TEST_F(Popup, HoldingTheCaptureItHearsAClickOutsideItsRectangle) {
  SetCapture(popup_);
  RECT pr;
  GetWindowRect(popup_, &pr);
  POINT far{pr.right + 40, pr.top - 30};  // on the owner's caption
  pt::click(far.x, far.y);
  auto downs = of(popup_, WM_LBUTTONDOWN);
  ASSERT_EQ(downs.size(), 1u);
  POINT c{GET_X_LPARAM(downs[0].lp), GET_Y_LPARAM(downs[0].lp)};
  RECT client;
  GetClientRect(popup_, &client);
  EXPECT_FALSE(PtInRect(&client, c)) << "client coordinates outside the client area";
  POINT back = c;
  ClientToScreen(popup_, &back);
  EXPECT_EQ(back.x, far.x);
  EXPECT_EQ(back.y, far.y);
  EXPECT_EQ(GetActiveWindow(), popup_) << "the click did not activate the owner";
  EXPECT_TRUE(of(owner_, WM_NCLBUTTONDOWN).empty());

  // Capture taken by another window, or released by disabling (as a modal dialog's owner is).
  SetCapture(field_);
  auto changed = of(popup_, WM_CAPTURECHANGED);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(reinterpret_cast<HWND>(changed[0].lp), field_);
  SetCapture(popup_);
  testlog::log().clear();
  EnableWindow(popup_, FALSE);
  EXPECT_EQ(GetCapture(), nullptr);
  std::vector<UINT> order;
  for (auto& e : testlog::log())
    if (e.hwnd == popup_ && (e.msg == WM_CANCELMODE || e.msg == WM_CAPTURECHANGED)) order.push_back(e.msg);
  EXPECT_EQ(order, (std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED}));
  EnableWindow(popup_, TRUE);
}

TEST_F(Popup, EscapeReachesThePopupThatHasTheFocus) {
  SetFocus(list_);
  testlog::log().clear();
  pt::press(VK_ESCAPE);
  auto keys = of(list_, WM_KEYDOWN);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].wp, static_cast<WPARAM>(VK_ESCAPE));
  auto chars = of(list_, WM_CHAR);
  ASSERT_EQ(chars.size(), 1u);
  EXPECT_EQ(chars[0].wp, static_cast<WPARAM>(0x1B));
  EXPECT_TRUE(of(owner_, WM_KEYDOWN).empty());
}

TEST_F(Popup, TopmostPopupsStayAboveAndToolWindowsHandTheActivationBack) {
  HWND top = make(WS_POPUP | WS_VISIBLE, nullptr, 150, 150, 100, 100, 0, WS_EX_TOPMOST | WS_EX_TOOLWINDOW);
  HWND other = make(WS_POPUP | WS_VISIBLE, nullptr, 120, 120, 200, 200);
  SetActiveWindow(other);
  EXPECT_EQ(WindowFromPoint(POINT{160, 160}), top) << "activating another window leaves it above";
  EXPECT_TRUE(GetWindowLongA(top, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(top, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_FALSE(GetWindowLongA(top, GWL_EXSTYLE) & WS_EX_TOPMOST);
  SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(WindowFromPoint(POINT{160, 160}), other);

  // Closing the active popup gives the activation to its owner, not to the window behind it.
  SetActiveWindow(popup_);
  ShowWindow(popup_, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), owner_);
  // A tool window is no candidate when a window without owner goes.
  SetActiveWindow(other);
  DestroyWindow(other);
  EXPECT_NE(GetActiveWindow(), top);
}

}  // namespace
