// Timers and the clock: virtual time, due order, re-setting, callbacks, wall time.
#include <plat/clock.h>
#include <plat/testing.h>

#include "msglog.h"

using testlog::Fixture;

namespace {

// Tests of window timers, thread timers and wall time on a virtual clock, which moves only when a
// test advances it or a loop waits for a timer. run_for() delivers timers while time passes;
// advance() moves the clock alone, and what is due shows up at the next retrieval. Timers without
// a callback end in the message log, where fired() finds them, while callbacks keep their own
// list.
class Timers : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    // The tests count exact milliseconds. A fatal failure in SetUp makes gtest skip the test body.
    ASSERT_TRUE(plat::clock::is_virtual());  // CTest runs us on the virtual clock
  }
  // (window, timer id) of every WM_TIMER the test windows got, in order.
  std::vector<std::pair<HWND, WPARAM>> fired() {
    std::vector<std::pair<HWND, WPARAM>> out;
    for (auto& e : testlog::log())
      if (e.msg == WM_TIMER) out.push_back({e.hwnd, e.wp});
    return out;
  }
};

TEST_F(Timers, FireInDueOrderAsTheClockRuns) {
  HWND a = make(WS_POPUP);
  HWND b = make(WS_POPUP);
  SetTimer(a, 1, 300, nullptr);
  SetTimer(b, 2, 100, nullptr);
  SetTimer(a, 3, 250, nullptr);
  testlog::log().clear();
  // Stops one millisecond before the first timer is due at 100.
  plat::testing::run_for(99);
  EXPECT_TRUE(fired().empty());
  plat::testing::run_for(251);  // t = 350
  using F = std::vector<std::pair<HWND, WPARAM>>;
  // 100, 200, 250, then both at 300: the one set earlier first.
  EXPECT_EQ(fired(), (F{{b, 2}, {b, 2}, {a, 3}, {a, 1}, {b, 2}}));
}

TEST_F(Timers, ResettingAnIdRestartsItsPeriod) {
  HWND h = make(WS_POPUP);
  SetTimer(h, 7, 100, nullptr);
  plat::testing::run_for(90);
  EXPECT_EQ(SetTimer(h, 7, 100, nullptr), 7u);  // restarts: next due at 190, not 100
  testlog::log().clear();
  // Now at 90 + 99 = 189. The old due time of 100 falls within this run, so a timer that had not
  // restarted would show.
  plat::testing::run_for(99);
  EXPECT_TRUE(fired().empty());
  plat::testing::run_for(1);
  EXPECT_EQ(fired().size(), 1u);
  EXPECT_TRUE(KillTimer(h, 7));
  EXPECT_FALSE(KillTimer(h, 7));
  testlog::log().clear();
  plat::testing::run_for(500);
  EXPECT_TRUE(fired().empty());
}

TEST_F(Timers, ALateLoopGetsOneMessageNotABacklog) {
  HWND h = make(WS_POPUP);
  SetTimer(h, 1, 100, nullptr);
  // Ten periods go by while no loop fetches messages.
  plat::clock::advance(1000);
  testlog::log().clear();
  plat::testing::pump();
  EXPECT_EQ(fired().size(), 1u);
  KillTimer(h, 1);
}

TEST_F(Timers, CallbacksRunFromDispatchAndThreadTimersGetTheirOwnIds) {
  // A TIMERPROC is a plain function pointer, so the lambda cannot capture and writes to statics.
  // They are cleared for repeated runs.
  static std::vector<std::pair<HWND, UINT_PTR>> calls;
  static DWORD when = 0;
  calls.clear();
  HWND h = make(WS_POPUP);
  TIMERPROC proc = [](HWND hw, UINT msg, UINT_PTR id, DWORD time) {
    EXPECT_EQ(msg, static_cast<UINT>(WM_TIMER));
    calls.push_back({hw, id});
    when = time;
  };
  EXPECT_EQ(SetTimer(h, 4, 50, proc), 4u);
  UINT_PTR thread_id = SetTimer(nullptr, 0, 80, proc);
  EXPECT_NE(thread_id, 0u);
  UINT_PTR other = SetTimer(nullptr, 12345, 80, proc);
  EXPECT_NE(other, 12345u);  // unknown thread timer ids are replaced
  testlog::log().clear();
  // The window timer runs at 50 and both thread timers at 80, the one set earlier first. The run
  // ends at that moment, so the time passed to the last callback equals the tick count.
  plat::testing::run_for(80);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], (std::pair<HWND, UINT_PTR>{h, 4}));
  EXPECT_EQ(calls[1].first, nullptr);
  EXPECT_EQ(calls[1].second, thread_id);
  EXPECT_EQ(when, GetTickCount());
  EXPECT_TRUE(fired().empty());  // a callback replaces the window procedure's WM_TIMER
  KillTimer(h, 4);
  KillTimer(nullptr, thread_id);
  KillTimer(nullptr, other);
}

TEST_F(Timers, DestroyingAWindowKillsItsTimers) {
  HWND h = make(WS_POPUP);
  SetTimer(h, 1, 10, nullptr);
  DestroyWindow(h);
  MSG m;
  // Well past the due time of 10, so a timer that outlived its window would give a message here.
  plat::clock::advance(100);
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Timers, AWaitingLoopLetsTimeRunToTheNextTimer) {
  HWND h = make(WS_POPUP);
  SetTimer(h, 1, 500, nullptr);
  DWORD start = GetTickCount();
  MSG m;
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));  // nothing else to do: time passes
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  // Compares a difference, as the tick count need not start at zero.
  EXPECT_EQ(GetTickCount() - start, 500u);
  KillTimer(h, 1);
}

TEST(Clock, VirtualWallTimeFollowsTheTicks) {
  // The third field is the day of the week. It is 0 here although the date is a Friday, and the
  // clock has to work out the weekday itself. Adding 600 ms to 23:59:59.500 gives 00:00:00.100 on
  // 1 March.
  SYSTEMTIME st{2025, 2, 0, 28, 23, 59, 59, 500};
  plat::clock::set_local_time(st);
  plat::clock::advance(600);
  SYSTEMTIME now;
  GetLocalTime(&now);
  EXPECT_EQ(now.wYear, 2025);
  EXPECT_EQ(now.wMonth, 3);
  EXPECT_EQ(now.wDay, 1);
  EXPECT_EQ(now.wHour, 0);
  EXPECT_EQ(now.wSecond, 0);
  EXPECT_EQ(now.wMilliseconds, 100);
  EXPECT_EQ(now.wDayOfWeek, 6);  // a Saturday
  FILETIME ft;
  ASSERT_TRUE(SystemTimeToFileTime(&now, &ft));
  SYSTEMTIME back;
  ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
  EXPECT_EQ(back.wDay, 1);
  EXPECT_EQ(back.wMilliseconds, 100);
  SYSTEMTIME bad{2025, 2, 0, 29, 0, 0, 0, 0};  // no 29 February in 2025
  EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
  // Both calls must see the same moment, which holds as the virtual clock stands still between
  // them.
  EXPECT_EQ(GetTickCount64() & 0xFFFFFFFFu, GetTickCount());
}

}  // namespace
