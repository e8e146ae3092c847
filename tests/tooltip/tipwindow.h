// Shared fixture of the tooltip window's tests: a page-like popup with a few controls whose
// messages it relays to its tooltip, as an option page does, and a message loop that
// pre-translates like the class library's modal loops.
#pragma once
#include <afxwin.h>
#include <gtest/gtest.h>
#include <plat/screen.h>
#include <plat/testing.h>

#include <functional>
#include <string>
#include <vector>

#include "tooltip/HtmlToolTip.h"

// A tooltip whose state a test reads.
struct TipProbe : CHtmlToolTip {
  using CHtmlToolTip::IsDropDownCombo;
  using CHtmlToolTip::m_crDefault1;
  using CHtmlToolTip::m_currentTool;
  using CHtmlToolTip::m_drawer;
  using CHtmlToolTip::m_dwChosenDirection;
  using CHtmlToolTip::m_hBorderBrush;
  using CHtmlToolTip::m_hCurrentTool;
  using CHtmlToolTip::m_hShapeRgn;
  using CHtmlToolTip::m_nLevel;
  using CHtmlToolTip::m_nShadowDarkness;
  using CHtmlToolTip::m_nState;
  using CHtmlToolTip::m_rcBody;
  using CHtmlToolTip::m_rcText;
  using CHtmlToolTip::m_rcWindow;
  using CHtmlToolTip::m_tools;
  using CHtmlToolTip::ResolveToolAtPoint;
};

// What the page saw of one display notification.
struct SeenNotify {
  NMHDR hdr;
  WPARAM wParam;
  HWND tool;
  POINT point;
  TooltipToolEntry entry;
};

class TipPage : public CWnd {
 public:
  TipProbe tip;
  std::vector<SeenNotify> notifications;
  // Runs inside the notification, with the anchor point and the pending record.
  std::function<void(POINT*, TooltipToolEntry*)> onNotify;

  BOOL PreTranslateMessage(MSG* pMsg) override {
    tip.RelayTipMessage(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
  }

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* info = reinterpret_cast<TipNotifyInfo*>(lParam);
    if (info && info->hdr.code == TipNotifyCode) {
      if (onNotify) onNotify(info->pt, info->ti);
      notifications.push_back(SeenNotify{info->hdr, wParam, info->hwndTool, *info->pt, *info->ti});
      *pResult = 0;
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
};

// A sheet at (100, 100) of the screen, 600 x 300, holding a button of its own at (510, 20)
// and the page, 500 x 300 at its origin, in the button-face colour, with: a button (20, 20)-
// (120, 50), a disabled button (140, 20)-(240, 50), a hidden button (260, 20)-(360, 50), an
// editable drop-down combo box (20, 80)-(170, 180) whose edit field is (0, 0)-(130, 20), a
// drop-down list (200, 80)-(350, 180) and a static (380, 20)-(480, 50).
class TipWindowTest : public ::testing::Test {
 protected:
  static constexpr int kLeft = 100, kTop = 100;

  void SetUp() override {
    plat::screen_set_size(1280, 1024);
    LPCSTR cls = AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    ASSERT_TRUE(sheet.CreateEx(0, cls, "sheet", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, kLeft, kTop, 600, 300, nullptr,
                               nullptr));
    ASSERT_TRUE(
        page.CreateEx(WS_EX_CONTROLPARENT, cls, "page", WS_CHILD | WS_VISIBLE, 0, 0, 500, 300, sheet.m_hWnd, nullptr));
    sheetButton = ::CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE, 510, 20, 80, 30, sheet.m_hWnd, nullptr,
                                    nullptr, nullptr);
    button = Child("BUTTON", "Button", BS_PUSHBUTTON, 20, 20, 100, 30);
    disabled = Child("BUTTON", "Disabled", BS_PUSHBUTTON | WS_DISABLED, 140, 20, 100, 30);
    hidden = Child("BUTTON", "Hidden", BS_PUSHBUTTON, 260, 20, 100, 30, false);
    combo = Child("COMBOBOX", "", CBS_DROPDOWN, 20, 80, 150, 100);
    // The platform's combo box is of the list kind only: the edit field of the editable kind
    // is put in by hand, where that kind has it.
    comboEdit =
        ::CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 130, 20, combo, nullptr, nullptr, nullptr);
    list = Child("COMBOBOX", "", CBS_DROPDOWNLIST, 200, 80, 150, 100);
    label = Child("STATIC", "two tools", SS_LEFT, 380, 20, 100, 30);
    ASSERT_TRUE(page.tip.CreateTipWindow(&page, TRUE));
    Pump();
  }
  void TearDown() override {
    page.tip.DestroyWindow();
    page.DestroyWindow();
    sheet.DestroyWindow();
    Pump();
  }

  HWND Child(const char* cls, const char* text, DWORD style, int x, int y, int w, int h, bool visible = true) {
    HWND hwnd = ::CreateWindowExA(0, cls, text, WS_CHILD | style | (visible ? WS_VISIBLE : 0), x, y, w, h, page.m_hWnd,
                                  nullptr, nullptr, nullptr);
    EXPECT_NE(hwnd, nullptr) << cls;
    return hwnd;
  }

  // The look and timing every option page gives its tooltip.
  void PageLook() {
    CHtmlToolTip& t = page.tip;
    t.SetTipBehaviour(TipBehaviourStayInTool | TipBehaviourStayOverTip | TipBehaviourNoAutoHide);
    t.SetTipColors(0xFFFFFF, 0xFFF7F0, 0xD0C0C0);
    t.SetTipBackgroundEffect(0, 5);
    t.SetTipBorder(0xD0C0C0, 1, 1);
    t.SetTipDirection(16);
    t.SetTipNotify(TRUE);
    t.SetTipDelay(TipDelayShow, 500);
    t.SetTipDelay(TipDelayHide, 30000);
    t.SetTipMargins(TRUE);
    t.SetTipStyleSheet(146, nullptr);
    t.SetTipShadow(6, 6, 25, TRUE, 8, 8);
    t.SetTipPictureShadow(0, 0, 0, FALSE, 0, 0);
  }

  // Everything that is ready, through the pre-translation of the class library's loops.
  static void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) break;
      if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
      }
    }
  }
  // Time passes on the virtual clock; timers fire on the way.
  static void Wait(uint32_t ms) {
    Pump();
    plat::testing::run_for(ms);
    Pump();
  }
  // Screen coordinates of a point of the page's client area.
  static POINT OnPage(int x, int y) { return POINT{kLeft + x, kTop + y}; }
  static void MoveTo(int x, int y) {
    plat::testing::mouse_move(kLeft + x, kTop + y);
    Pump();
  }
  static void Key(UINT vk) {
    plat::testing::key(vk, true);
    Pump();
    plat::testing::key(vk, false);
    Pump();
  }
  static void Wheel(int x, int y) {
    plat::InputEvent e{};
    e.kind = plat::InputKind::MouseWheel;
    e.x = kLeft + x;
    e.y = kTop + y;
    e.wheel = -120;
    plat::testing::inject(e);
    Pump();
  }
  static void Button(int x, int y, plat::MouseButton which = plat::MouseButton::Left) {
    plat::testing::mouse_button(kLeft + x, kTop + y, true, which);
    Pump();
    plat::testing::mouse_button(kLeft + x, kTop + y, false, which);
    Pump();
  }
  bool TipVisible() const { return ::IsWindowVisible(page.tip.m_hWnd) != FALSE; }
  RECT TipRect() const {
    RECT r{};
    ::GetWindowRect(page.tip.m_hWnd, &r);
    return r;
  }
  // Rests the cursor on a page point until the page's show delay has passed.
  void RestOn(int x, int y) {
    MoveTo(x, y);
    Wait(500);
  }

  CWnd sheet;
  TipPage page;
  HWND sheetButton = nullptr, comboEdit = nullptr;
  HWND button = nullptr, disabled = nullptr, hidden = nullptr, combo = nullptr, list = nullptr, label = nullptr;
};
