// A parent window that records the notifications of its controls and can refuse them, and
// helpers to drive controls by input events.
#pragma once
#include <gtest/gtest.h>
#include <plat/screen.h>
#include <plat/testing.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <map>
#include <vector>

namespace c2test {

struct Note {
  int id;
  UINT code;
};

struct Parent {
  std::vector<Note> notes;
  std::map<UINT, LRESULT> answers;  // code -> answer
  std::function<LRESULT(NMHDR*)> on_notify;  // runs before the answer is looked up
  LRESULT notify_format = NFR_ANSI;
};

inline Parent*& parent_state() {
  static Parent* p = nullptr;
  return p;
}

inline LRESULT CALLBACK parent_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  Parent* p = parent_state();
  if (p && m == WM_NOTIFYFORMAT) return p->notify_format;
  if (p && m == WM_NOTIFY) {
    auto* nm = reinterpret_cast<NMHDR*>(lp);
    p->notes.push_back({static_cast<int>(nm->idFrom), nm->code});
    if (p->on_notify) {
      LRESULT r = p->on_notify(nm);
      if (r) return r;
    }
    auto it = p->answers.find(nm->code);
    return it == p->answers.end() ? 0 : it->second;
  }
  return DefWindowProcA(h, m, wp, lp);
}

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = parent_proc;
      wc.lpszClassName = "Comctl2Parent";
      wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
      ASSERT_TRUE(RegisterClassA(&wc));
      registered = true;
    }
    parent_state() = &state_;
    parent_ = CreateWindowExA(0, "Comctl2Parent", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent_);
    SetActiveWindow(parent_);
    plat::testing::pump();
  }
  void TearDown() override {
    if (IsWindow(parent_)) DestroyWindow(parent_);
    plat::testing::pump();
    parent_state() = nullptr;
  }
  HWND make(const char* cls, DWORD style, int x, int y, int cx, int cy, int id) {
    HWND h = CreateWindowExA(0, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, cx, cy, parent_,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    EXPECT_TRUE(h) << cls;
    if (h) SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return h;
  }
  static void click(HWND h, int x, int y) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    plat::testing::click(p.x, p.y);
  }
  static void double_click(HWND h, int x, int y) {
    click(h, x, y);
    click(h, x, y);
  }
  // The button goes down or up, or the mouse moves, at a client point of `h`.
  static void mouse(HWND h, int x, int y, bool move, bool down = false) {
    POINT p{x, y};
    ClientToScreen(h, &p);
    if (move)
      plat::testing::mouse_move(p.x, p.y);
    else
      plat::testing::mouse_button(p.x, p.y, down);
    plat::testing::pump();
  }
  // A client pixel of `h` as it reaches the screen, as 0x00RRGGBB.
  static uint32_t pixel(HWND h, int x, int y) {
    plat::testing::pump();
    plat::screen_update();
    POINT p{x, y};
    ClientToScreen(h, &p);
    return plat::screen_pixel(p.x, p.y) & 0xFFFFFF;
  }
  std::vector<UINT> codes() const {
    std::vector<UINT> out;
    for (const Note& n : state_.notes) out.push_back(n.code);
    return out;
  }
  // The codes in `wanted`, in the order they came.
  std::vector<UINT> codes_of(std::initializer_list<UINT> wanted) const {
    std::vector<UINT> out;
    for (const Note& n : state_.notes)
      for (UINT w : wanted)
        if (n.code == w) out.push_back(n.code);
    return out;
  }

  Parent state_;
  HWND parent_ = nullptr;
};

}  // namespace c2test
