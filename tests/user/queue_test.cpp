// The message queue: sent versus posted, retrieval order, filters, nested loops and WM_QUIT.
#include <plat/clock.h>
#include <plat/testing.h>

#include "msglog.h"
#include "user/wm_internal.h"

using testlog::Fixture;
using testlog::messages;
using testlog::names;

namespace {

class Queue : public Fixture {
 protected:
  void TearDown() override {
    plat::testing::set_idle_callback(nullptr);
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    Fixture::TearDown();
  }
};

TEST_F(Queue, SentMessagesRunAtOncePostedOnesWhenDispatched) {
  HWND h = make(WS_POPUP);
  testlog::log().clear();
  EXPECT_TRUE(PostMessageA(h, WM_USER + 1, 1, 2));
  EXPECT_TRUE(messages(h).empty());
  SendMessageA(h, WM_USER + 2, 0, 0);
  EXPECT_EQ(names(messages(h)), names({WM_USER + 2}));
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.hwnd, h);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_EQ(m.wParam, 1u);
  EXPECT_EQ(m.lParam, 2);
  EXPECT_EQ(m.time, GetTickCount());
  DispatchMessageA(&m);
  EXPECT_EQ(names(messages(h)), names({WM_USER + 2, WM_USER + 1}));
  EXPECT_FALSE(InSendMessage());
}

TEST_F(Queue, RetrievalOrderIsPostedThenInputThenPaintThenTimer) {
  HWND h = make(WS_POPUP | WS_VISIBLE);
  plat::testing::pump();  // the first paint of the new window
  SetTimer(h, 1, 10, nullptr);
  plat::clock::advance(10);
  InvalidateRect(h, nullptr, TRUE);
  MSG key{h, WM_KEYDOWN, 'A', 1, GetTickCount(), {0, 0}};
  plat::user::post_input(key);
  PostMessageA(h, WM_USER, 0, 0);
  PostMessageA(h, WM_USER + 1, 0, 0);
  std::vector<UINT> order;
  MSG m;
  for (int i = 0; i < 5 && PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
    order.push_back(m.message);
    if (m.message == WM_PAINT) ValidateRect(h, nullptr);  // a paint stays until validated
  }
  EXPECT_EQ(names(order), names({WM_USER, WM_USER + 1, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  KillTimer(h, 1);
}

TEST_F(Queue, FiltersSelectByWindowAndRange) {
  HWND a = make(WS_POPUP);
  HWND b = make(WS_POPUP);
  HWND child = make(WS_CHILD, a);
  PostMessageA(b, WM_USER, 0, 0);
  PostMessageA(child, WM_USER + 5, 0, 0);
  PostMessageA(nullptr, WM_USER + 9, 0, 0);
  MSG m;
  // A window filter takes the window's own messages and its children's.
  ASSERT_TRUE(PeekMessageA(&m, a, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, child);
  EXPECT_FALSE(PeekMessageA(&m, a, 0, 0, PM_REMOVE));
  // -1 takes only messages without a window.
  ASSERT_TRUE(PeekMessageA(&m, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 9));
  EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_USER + 1, WM_USER + 4, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // NOREMOVE left it there
  EXPECT_EQ(m.hwnd, b);
  // An invalid filter window fails.
  HWND dead = make(WS_POPUP);
  DestroyWindow(dead);
  EXPECT_EQ(GetMessageA(&m, dead, 0, 0), -1);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(Queue, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  HWND h = make(WS_POPUP);
  PostQuitMessage(7);
  PostMessageA(h, WM_USER, 0, 0);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));  // taken once
}

// A nested modal loop ends on WM_QUIT and posts it again, so the outer loop ends too.
TEST_F(Queue, NestedLoopsPassWmQuitOutwards) {
  HWND h = make(WS_POPUP);
  static int inner_runs = 0;
  inner_runs = 0;
  struct Local {
    static LRESULT CALLBACK proc(HWND hw, UINT m, WPARAM wp, LPARAM lp) {
      if (m == WM_USER) {
        ++inner_runs;
        PostMessageA(hw, WM_USER + 1, 0, 0);
        bool ended = plat::user::run_modal_loop(nullptr, nullptr, nullptr);
        EXPECT_FALSE(ended);  // ended by WM_QUIT, not by its own condition
        return 0;
      }
      if (m == WM_USER + 1) PostQuitMessage(3);
      return DefWindowProcA(hw, m, wp, lp);
    }
  };
  SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Local::proc));
  PostMessageA(h, WM_USER, 0, 0);
  MSG m;
  int outer = 0;
  while (GetMessageA(&m, nullptr, 0, 0)) {
    DispatchMessageA(&m);
    ++outer;
  }
  EXPECT_EQ(inner_runs, 1);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(Queue, IdleCallbackDrivesAModalLoopToItsEnd) {
  HWND h = make(WS_POPUP);
  int calls = 0;
  // Each turn does one step, as a test drives a dialog: first a message, then the close.
  plat::testing::set_idle_callback([&] { PostMessageA(h, ++calls == 1 ? WM_USER : WM_CLOSE, 0, 0); });
  struct Ctx {
    HWND h;
  } ctx{h};
  testlog::log().clear();
  bool ended = plat::user::run_modal_loop([](void* c) { return !IsWindow(static_cast<Ctx*>(c)->h); }, nullptr, &ctx);
  EXPECT_TRUE(ended);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(messages(h).front(), static_cast<UINT>(WM_USER));
}

// In real time a loop with nothing to do waits on the event source, no longer than until
// the next timer is due.
TEST_F(Queue, RealTimeLoopsWaitOnTheEventSourceUntilTheNextTimer) {
  struct Source : plat::user::EventSource {
    HWND target = nullptr;
    std::vector<int> waits;
    bool wait(int timeout_ms) override {
      waits.push_back(timeout_ms);
      PostMessageA(target, WM_USER + 3, 0, 0);  // an event arrives at once
      return true;
    }
    void poll() override {}
    bool can_wait() override { return true; }
  } source;
  HWND h = make(WS_POPUP);
  source.target = h;
  plat::user::EventSource* old = plat::user::event_source();
  plat::user::set_event_source(&source);
  uint64_t virtual_now = plat::clock::now_ms();
  plat::clock::install_real();
  SetTimer(h, 1, 60000, nullptr);
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  KillTimer(h, 1);
  plat::clock::install_virtual(virtual_now);
  plat::user::set_event_source(old);
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER + 3));
  ASSERT_EQ(source.waits.size(), 1u);
  EXPECT_GT(source.waits[0], 50000);
  EXPECT_LE(source.waits[0], 60000);
}

// A callback that only looks (sends messages) lets time run on to the next timer; a loop
// condition that the callback satisfies ends the loop without any message.
TEST_F(Queue, IdleCallbacksThatOnlyLookLetTimePass) {
  HWND h = make(WS_POPUP);
  SetTimer(h, 1, 250, nullptr);
  DWORD start = GetTickCount();
  static bool finished = false;
  finished = false;
  int looks = 0;
  plat::testing::set_idle_callback([&] {
    SendMessageA(h, WM_GETTEXTLENGTH, 0, 0);
    if (++looks == 3) finished = true;
  });
  plat::user::run_modal_loop([](void*) { return finished; }, nullptr, nullptr);
  EXPECT_EQ(looks, 3);
  EXPECT_EQ(GetTickCount() - start, 500u);  // two timer periods passed while it looked
  KillTimer(h, 1);
}

TEST(QueueDeath, ALoopThatCanNeverWakeFailsLoudly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  MSG m;
  EXPECT_DEATH(GetMessageA(&m, nullptr, 0, 0), "waits forever");
  plat::testing::set_idle_callback([] {});
  EXPECT_DEATH(GetMessageA(&m, nullptr, 0, 0), "idle callback did nothing");
  plat::testing::set_idle_callback(nullptr);
}

TEST_F(Queue, TranslateMessageMakesCharactersFromKeys) {
  HWND h = make(WS_POPUP);
  struct Case {
    UINT vk;
    UINT modifier;  // held while the key goes down, 0 for none
    UINT msg;
    WPARAM ch;  // 0: no character at all
  };
  const Case cases[] = {
      {'A', 0, WM_KEYDOWN, 'a'},
      {'A', VK_SHIFT, WM_KEYDOWN, 'A'},
      {'1', VK_SHIFT, WM_KEYDOWN, '!'},
      {VK_RETURN, 0, WM_KEYDOWN, '\r'},
      {'X', 0, WM_SYSKEYDOWN, 'x'},
      {'C', VK_CONTROL, WM_KEYDOWN, 3},
      {VK_SPACE, VK_CONTROL, WM_KEYDOWN, ' '},
      {'5', VK_CONTROL, WM_KEYDOWN, 0},
      {VK_LEFT, 0, WM_KEYDOWN, 0},
  };
  for (const Case& c : cases) {
    if (c.modifier) plat::user::post_input(MSG{h, WM_KEYDOWN, c.modifier, 0, 0, {0, 0}});
    plat::user::post_input(MSG{h, c.msg, c.vk, 0x20000001, 0, {0, 0}});
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE) && m.wParam != c.vk) {}
    EXPECT_TRUE(TranslateMessage(&m));
    bool got = PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    if (!c.ch) {
      EXPECT_FALSE(got) << c.vk;
    } else {
      ASSERT_TRUE(got) << c.vk;
      EXPECT_EQ(m.message, c.msg == WM_KEYDOWN ? static_cast<UINT>(WM_CHAR) : static_cast<UINT>(WM_SYSCHAR));
      EXPECT_EQ(m.wParam, c.ch) << c.vk;
      EXPECT_EQ(m.lParam, 0x20000001);
    }
    if (c.modifier) {
      plat::user::post_input(MSG{h, WM_KEYUP, c.modifier, 0, 0, {0, 0}});
      PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    }
  }
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
  EXPECT_FALSE(GetKeyState(VK_CONTROL) < 0);
  MSG plain{h, WM_USER, 0, 0, 0, {0, 0}};
  EXPECT_FALSE(TranslateMessage(&plain));
}

TEST_F(Queue, RegisteredMessagesShareNumbersByNameIgnoringCase) {
  UINT a = RegisterWindowMessageA("WMU_RESIZESUPPORT");
  UINT b = RegisterWindowMessageA("wmu_resizesupport");
  UINT c = RegisterWindowMessageW(u"WMU_ResizeSupport");
  UINT d = RegisterWindowMessageA("ipc_CtrlMsg");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_NE(a, d);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

TEST_F(Queue, PostedTimerMessagesCannotCallArbitraryCode) {
  HWND h = make(WS_POPUP);
  static int fired = 0;
  fired = 0;
  TIMERPROC proc = [](HWND, UINT, UINT_PTR, DWORD) { ++fired; };
  MSG fake{h, WM_TIMER, 5, reinterpret_cast<LPARAM>(proc), 0, {0, 0}};
  DispatchMessageA(&fake);  // no timer 5 was set with that procedure
  EXPECT_EQ(fired, 0);
  SetTimer(h, 5, 10, proc);
  DispatchMessageA(&fake);
  EXPECT_EQ(fired, 1);
  KillTimer(h, 5);
}

}  // namespace
