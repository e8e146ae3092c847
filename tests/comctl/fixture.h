// A parent window that records what its controls tell it, and helpers to drive controls by
// input events and to look at their pixels on the screen.
#pragma once
#include <gtest/gtest.h>
#include <plat/clipboard.h>
#include <plat/screen.h>
#include <plat/testing.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

namespace ctltest {

// What code and lp hold depends on msg. For scrolling lp is the position, for WM_DRAWITEM the item
// index, for drag lists the item under the cursor. For WM_NOTIFY it is the address of the sender's
// record, which must not be read once the message has been answered.
struct Note {
  UINT msg;
  int id;
  int code;  // notification code, or the scroll request
  LPARAM lp;
};

// One list for the whole test program. parent_proc appends to it, and the tests read and clear it;
// SetUp and TearDown empty it so that nothing passes from one test to the next.
inline std::vector<Note>& notes() {
  static std::vector<Note> n;
  return n;
}

// Answer the parent gives to the next WM_NOTIFY (UDN_DELTAPOS refusal).
inline LRESULT& notify_result() {
  // An answer does not use the value up: it holds for later notifications too, until a test or
  // SetUp changes it.
  static LRESULT r = 0;
  return r;
}

// Brush the parent answers WM_CTLCOLORSTATIC with (none: default processing).
inline HBRUSH& static_brush() {
  // Just borrowed: it is not deleted here, so the test that sets it has to keep the brush alive
  // and free it.
  static HBRUSH b = nullptr;
  return b;
}

inline LRESULT CALLBACK parent_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  static const UINT drag_list = RegisterWindowMessageA(DRAGLISTMSGSTRINGA);
  // A registered message gets its number at run time, so it cannot be a case label and is tested
  // before the switch.
  if (m == drag_list) {
    // Records the notification and the item under the cursor; accepts every drag.
    auto* info = reinterpret_cast<DRAGLISTINFO*>(lp);
    notes().push_back({m, static_cast<int>(wp), static_cast<int>(info->uNotification),
                       LBItemFromPt(info->hWnd, info->ptCursor, FALSE)});
    // While dragging, the answer names the cursor to show; for the other notifications TRUE lets
    // the drag begin.
    return info->uNotification == DL_DRAGGING ? DL_MOVECURSOR : TRUE;
  }
  switch (m) {
    case WM_CTLCOLORSTATIC:
      if (static_brush()) return reinterpret_cast<LRESULT>(static_brush());
      break;
    case WM_COMMAND: notes().push_back({m, LOWORD(wp), HIWORD(wp), lp}); return 0;
    case WM_NOTIFY: {
      auto* n = reinterpret_cast<NMHDR*>(lp);
      notes().push_back({m, static_cast<int>(n->idFrom), static_cast<int>(n->code), lp});
      return notify_result();
    }
    case WM_VSCROLL:
    case WM_HSCROLL:
      // lp is the handle of a scroll bar control, or 0 for the window's own bar, which is recorded
      // as id 0. The cast through short keeps the sign of the position: 0xFFFE is recorded as -2.
      notes().push_back({m, lp ? GetDlgCtrlID(reinterpret_cast<HWND>(lp)) : 0, LOWORD(wp),
                         static_cast<LPARAM>(static_cast<short>(HIWORD(wp)))});
      return 0;
    case WM_DRAWITEM: {
      auto* d = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
      notes().push_back(
          {m, static_cast<int>(d->CtlID), static_cast<int>(d->itemState), static_cast<LPARAM>(d->itemID)});
      // A fixed colour lets a test tell from one pixel that the parent did the drawing.
      HBRUSH b = CreateSolidBrush(RGB(0, 128, 0));
      FillRect(d->hDC, &d->rcItem, b);
      DeleteObject(b);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
      notes().push_back({m, static_cast<int>(mi->CtlID), 0, 0});
      mi->itemHeight = 20;
      return TRUE;
    }
  }
  return DefWindowProcA(h, m, wp, lp);
}

// Notification codes of WM_COMMAND from one control, in order.
inline std::vector<int> commands(int id) {
  std::vector<int> out;
  for (auto& n : notes())
    if (n.msg == WM_COMMAND && n.id == id) out.push_back(n.code);
  return out;
}

// A COLORREF has red in its lowest byte and a screen pixel has it in the third, so red and blue
// change places: RGB(0, 128, 255) is 0xFF8000 and becomes 0x0080FF.
inline uint32_t word(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
inline uint32_t sys_word(int index) { return word(GetSysColor(index)); }
// Compares channel by channel, with the limit included: against 0, 0x303030 passes with a
// difference of 48, and 0x310000 fails with 49.
inline bool near(uint32_t a, uint32_t b, int tol = 48) {
  for (int sh = 0; sh < 24; sh += 8) {
    int d = static_cast<int>((a >> sh) & 0xFF) - static_cast<int>((b >> sh) & 0xFF);
    if (d > tol || d < -tol) return false;
  }
  return true;
}

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window class stays registered for the whole process and a second registration would fail,
    // so it is done once. The flag is set after success, so a failed attempt is repeated by the
    // next test.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = parent_proc;
      wc.lpszClassName = "CtlTestParent";
      wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      ASSERT_TRUE(RegisterClassA(&wc));
      registered = true;
    }
    parent_ = CreateWindowExA(0, "CtlTestParent", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent_);
    SetActiveWindow(parent_);
    // The messages of creation and activation have to be handled before the notes are cleared, or
    // their notes would land in the test.
    plat::testing::pump();
    notes().clear();
    notify_result() = 0;
    static_brush() = nullptr;
  }
  void TearDown() override {
    // A test may already have destroyed the parent. Its controls go with it and may notify while
    // doing so, which is why the notes are cleared at the end.
    if (IsWindow(parent_)) DestroyWindow(parent_);
    plat::testing::pump();
    notes().clear();
  }
  // For a child window the menu argument carries the id by which its notes are found. A failure is
  // reported and returned as null, since an ASSERT cannot be used in a function that returns a
  // value.
  HWND make(const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy, int id, DWORD ex = 0) {
    HWND h = CreateWindowExA(ex, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent_,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    EXPECT_TRUE(h) << cls;
    if (h) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return h;
  }
  // Screen point of a client point of `h`.
  static POINT screen(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    return p;
  }
  static void click(HWND h, int x, int y) {
    POINT p = screen(h, x, y);
    plat::testing::click(p.x, p.y);
  }
  static void mouse_down(HWND h, int x, int y) {
    // The place is worked out at the time of the call, so a control that has moved is still hit.
    // The pump makes the effect visible when the call returns.
    POINT p = screen(h, x, y);
    plat::testing::mouse_button(p.x, p.y, true);
    plat::testing::pump();
  }
  static void mouse_up(HWND h, int x, int y) {
    POINT p = screen(h, x, y);
    plat::testing::mouse_button(p.x, p.y, false);
    plat::testing::pump();
  }
  static void mouse_move(HWND h, int x, int y) {
    POINT p = screen(h, x, y);
    plat::testing::mouse_move(p.x, p.y);
    plat::testing::pump();
  }
  // Types text as key presses (letters, digits, space).
  static void type(const char* s) {
    for (; *s; ++s) {
      char c = *s;
      bool upper = c >= 'A' && c <= 'Z';
      // The key code of a letter is its capital in ASCII, so "b" and "B" are both 0x42 and differ
      // by Shift. Digits and space have their own character as code.
      UINT vk = (c >= 'a' && c <= 'z') ? static_cast<UINT>(c - 'a' + 'A') : static_cast<UINT>(c);
      // The characters themselves would be wrong as codes: 0x2D is VK_INSERT and 0x2E is
      // VK_DELETE.
      if (c == '-') vk = VK_OEM_MINUS;
      if (c == '.') vk = VK_OEM_PERIOD;
      if (upper) plat::testing::key(VK_SHIFT, true);
      plat::testing::press(vk);
      if (upper) plat::testing::key(VK_SHIFT, false);
    }
    plat::testing::pump();
  }
  static void chord(UINT mod, UINT vk) {
    plat::testing::key(mod, true);
    plat::testing::press(vk);
    plat::testing::key(mod, false);
    plat::testing::pump();
  }
  // A client pixel of `h` as it reaches the screen.
  static uint32_t pixel(HWND h, int x, int y) {
    // Order matters: pending paint messages are handled first, then the screen is brought up to
    // date, and then the pixel is read. The mask leaves the three colour channels.
    plat::testing::pump();
    plat::screen_update();
    POINT p = screen(h, x, y);
    return plat::screen_pixel(p.x, p.y) & 0xFFFFFF;
  }
  static std::string text(HWND h) {
    // Longer texts are cut to 511 characters, as the last byte is for the terminator.
    char buf[512] = {};
    GetWindowTextA(h, buf, sizeof buf);
    return buf;
  }
  HWND parent_ = nullptr;
};

// For tests that use the clipboard: it starts and ends empty and closed.
class ClipboardFixture : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    plat::clipboard::reset();
  }
  void TearDown() override {
    // Runs before the base class destroys the parent, the reverse of the order in SetUp.
    plat::clipboard::reset();
    Fixture::TearDown();
  }
};

}  // namespace ctltest
