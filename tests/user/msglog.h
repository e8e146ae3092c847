// A window class that records the messages its windows get, for order tests.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace testlog {

struct Entry {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};

inline std::vector<Entry>& log() {
  static std::vector<Entry> l;
  return l;
}

// Messages that every window gets in numbers and that order tests do not look at.
inline bool boring(UINT m) { return m == WM_NCHITTEST || m == WM_GETICON || m == WM_NOTIFYFORMAT; }

// Per-window answers a test can set: the result of WM_NCCREATE and WM_CREATE.
inline LRESULT& nccreate_result() {
  static LRESULT r = TRUE;
  return r;
}
inline LRESULT& create_result() {
  static LRESULT r = 0;
  return r;
}

inline LRESULT CALLBACK proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (!boring(m)) log().push_back({h, m, wp, lp});
  if (m == WM_NCCREATE) {
    LRESULT r = DefWindowProcA(h, m, wp, lp);
    return nccreate_result() ? r : 0;
  }
  if (m == WM_CREATE) return create_result();
  return DefWindowProcA(h, m, wp, lp);
}

inline const char* kClass = "TestLogWindow";

inline void register_class() {
  static bool done = false;
  if (done) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = kClass;
  wc.cbWndExtra = 16;
  ASSERT_NE(RegisterClassA(&wc), 0);
  done = true;
}

// The messages of `h` (or of every window when null) in order.
inline std::vector<UINT> messages(HWND h = nullptr) {
  std::vector<UINT> out;
  for (auto& e : log())
    if (!h || e.hwnd == h) out.push_back(e.msg);
  return out;
}

inline std::string names(const std::vector<UINT>& v) {
  std::string s;
  for (UINT m : v) s += std::to_string(m) + " ";
  return s;
}

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override {
    register_class();
    log().clear();
    nccreate_result() = TRUE;
    create_result() = 0;
  }
  void TearDown() override {
    for (HWND h : owned_)
      if (IsWindow(h)) DestroyWindow(h);
    log().clear();
  }
  HWND make(DWORD style, HWND parent = nullptr, int x = 10, int y = 20, int cx = 200, int cy = 100, int id = 0,
            DWORD ex = 0) {
    HWND h = CreateWindowExA(ex, kClass, "title", style, x, y, cx, cy, parent,
                             reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    if (h && !parent) owned_.push_back(h);
    return h;
  }
  std::vector<HWND> owned_;
};

}  // namespace testlog
