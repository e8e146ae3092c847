#include "treesheet/HookWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the window's own procedure saw, and the chain's state when WM_NCDESTROY reached it.
std::vector<std::string> g_log;
HANDLE g_propAtNcDestroy = reinterpret_cast<HANDLE>(1);
LONG_PTR g_procAtNcDestroy = 0;

LRESULT CALLBACK OriginalProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER) {
    g_log.push_back("original:" + std::to_string(wParam));
    return static_cast<LRESULT>(wParam * 10);
  }
  if (message == WM_NCDESTROY) {
    g_log.push_back("original:ncdestroy");
    g_propAtNcDestroy = ::GetProp(hWnd, "HookWnd_P");
    g_procAtNcDestroy = ::GetWindowLongPtr(hWnd, GWLP_WNDPROC);
  }
  return ::DefWindowProc(hWnd, message, wParam, lParam);
}

// Logs every WM_USER and WM_NCDESTROY it sees, adds its own amount to wParam and passes on
// (explicitly or through PassOnCurrent).
class CLoggingHook : public CHookWnd {
 public:
  CLoggingHook(const char* name, WPARAM add, bool passCurrent = false)
      : name_(name), add_(add), passCurrent_(passCurrent) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER || message == WM_NCDESTROY) g_log.push_back(name_ + ":" + std::to_string(wParam));
    if (message == WM_USER && destroyInside && m_pWndHooked != nullptr) {
      ::DestroyWindow(m_pWndHooked->m_hWnd);
      return CHookWnd::WindowProc(message, wParam, lParam);
    }
    if (message == WM_USER && passCurrent_) return PassOnCurrent() + 1;
    if (message == WM_USER) return CHookWnd::WindowProc(message, wParam + add_, lParam);
    return CHookWnd::WindowProc(message, wParam, lParam);
  }
  bool destroyInside = false;

 private:
  std::string name_;
  WPARAM add_;
  bool passCurrent_;
};

class HookChain : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASSA wc = {};
      wc.lpfnWndProc = OriginalProc;
      wc.lpszClassName = "HookChainTest";
      return ::RegisterClassA(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    hwnd = ::CreateWindowExA(0, "HookChainTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                             nullptr);
    ASSERT_NE(hwnd, nullptr);
    original = ::GetWindowLongPtr(hwnd, GWLP_WNDPROC);
    g_log.clear();
    g_propAtNcDestroy = reinterpret_cast<HANDLE>(1);
    g_procAtNcDestroy = 0;
  }
  void TearDown() override {
    if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
  }
  CWnd* wnd() { return CWnd::FromHandle(hwnd); }

  HWND hwnd = nullptr;
  LONG_PTR original = 0;
};

TEST_F(HookChain, NewestHookSeesMessagesFirstAndPassingOnReachesTheOriginal) {
  CLoggingHook first("first", 1), second("second", 100);
  first.AttachHook(wnd());
  EXPECT_NE(::GetWindowLongPtr(hwnd, GWLP_WNDPROC), original);
  const LONG_PTR chainProc = ::GetWindowLongPtr(hwnd, GWLP_WNDPROC);
  second.AttachHook(wnd());
  EXPECT_EQ(::GetWindowLongPtr(hwnd, GWLP_WNDPROC), chainProc) << "the second hook joins the chain";
  EXPECT_EQ(::GetProp(hwnd, "HookWnd_P"), static_cast<HANDLE>(&second));

  EXPECT_EQ(::SendMessage(hwnd, WM_USER, 2, 0), 1030);
  EXPECT_EQ(g_log, (std::vector<std::string>{"second:2", "first:102", "original:103"}));
  ::DestroyWindow(hwnd);  // before the hooks go
}

TEST_F(HookChain, PassOnCurrentPassesTheMessageBeingDispatched) {
  CLoggingHook inner("inner", 5), outer("outer", 0, true);
  inner.AttachHook(wnd());
  outer.AttachHook(wnd());
  // outer passes the current message (wParam 7) on, inner adds 5: 120, and outer adds 1.
  EXPECT_EQ(::SendMessage(hwnd, WM_USER, 7, 0), 121);
  EXPECT_EQ(g_log, (std::vector<std::string>{"outer:7", "inner:7", "original:12"}));

  // The record is the one of the innermost message and is restored after it.
  EXPECT_EQ(::SendMessage(hwnd, WM_USER, 1, 0), 61);
  EXPECT_NE(AfxGetThreadState()->m_lastSentMsg.hwnd, hwnd);
  ::DestroyWindow(hwnd);
}

TEST_F(HookChain, DestroyingTheWindowRemovesEveryHookBeforeTheOriginalSeesNcDestroy) {
  CLoggingHook first("first", 1), second("second", 2);
  first.AttachHook(wnd());
  second.AttachHook(wnd());
  ::DestroyWindow(hwnd);
  EXPECT_EQ(g_log, (std::vector<std::string>{"original:ncdestroy"})) << "hooks never see WM_NCDESTROY";
  EXPECT_EQ(g_propAtNcDestroy, nullptr);
  EXPECT_EQ(g_procAtNcDestroy, original) << "the last removal restores the original procedure";
  for (CHookWnd* hook : {static_cast<CHookWnd*>(&first), static_cast<CHookWnd*>(&second)})
    EXPECT_EQ(hook->GetHookedWnd(), nullptr);
}

TEST_F(HookChain, AHookThatDestroysItsWindowInsideAMessageFindsTheChainGone) {
  CLoggingHook first("first", 1), second("second", 2);
  first.AttachHook(wnd());
  second.AttachHook(wnd());
  second.destroyInside = true;
  EXPECT_EQ(::SendMessage(hwnd, WM_USER, 3, 0), 0) << "passing on after the window is gone yields 0";
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(g_log, (std::vector<std::string>{"second:3", "original:ncdestroy"}));
  EXPECT_EQ(second.GetHookedWnd(), nullptr);
  EXPECT_EQ(first.GetHookedWnd(), nullptr);
}

TEST_F(HookChain, AHookDestroyedWhileItsWindowLivesLeavesTheChain) {
  // Newest first: third, second, first. Each removal keeps the others in order; the last one
  // gives the window its own procedure back.
  auto first = std::make_unique<CLoggingHook>("first", 1);
  auto second = std::make_unique<CLoggingHook>("second", 10);
  auto third = std::make_unique<CLoggingHook>("third", 100);
  first->AttachHook(wnd());
  second->AttachHook(wnd());
  third->AttachHook(wnd());

  second.reset();  // in the middle
  EXPECT_EQ(::SendMessage(hwnd, WM_USER, 0, 0), 1010);
  EXPECT_EQ(g_log, (std::vector<std::string>{"third:0", "first:100", "original:101"}));

  third.reset();  // the newest: the property moves on to the next hook
  EXPECT_EQ(::GetProp(hwnd, "HookWnd_P"), static_cast<HANDLE>(first.get()));
  g_log.clear();
  EXPECT_EQ(::SendMessage(hwnd, WM_USER, 0, 0), 10);
  EXPECT_EQ(g_log, (std::vector<std::string>{"first:0", "original:1"}));

  // The last one: a hook put in its place starts a new chain, as a sheet replacing its hook does.
  first.reset();
  EXPECT_EQ(::GetProp(hwnd, "HookWnd_P"), nullptr);
  EXPECT_EQ(::GetWindowLongPtr(hwnd, GWLP_WNDPROC), original);
  auto replacement = std::make_unique<CLoggingHook>("replacement", 3);
  replacement->AttachHook(wnd());
  g_log.clear();
  EXPECT_EQ(::SendMessage(hwnd, WM_USER, 0, 0), 30);
  EXPECT_EQ(g_log, (std::vector<std::string>{"replacement:0", "original:3"}));
  ::DestroyWindow(hwnd);
  EXPECT_EQ(replacement->GetHookedWnd(), nullptr);
  replacement.reset();  // already off the chain: nothing left to do
}

TEST_F(HookChain, ANewChainAfterDestructionStartsOverOnANewWindow) {
  CLoggingHook hook("hook", 4);
  hook.AttachHook(wnd());
  ::DestroyWindow(hwnd);
  SetUp();
  hook.AttachHook(wnd());
  EXPECT_EQ(::SendMessage(hwnd, WM_USER, 1, 0), 50);
  EXPECT_EQ(g_log, (std::vector<std::string>{"hook:1", "original:5"}));
  ::DestroyWindow(hwnd);
}

}  // namespace
