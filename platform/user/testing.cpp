// The test interface: idle callback, pumping and running the virtual clock.
#include <plat/clock.h>
#include <plat/testing.h>

#include "user/wm_internal.h"
#include "kernel/kernel_internal.h"

#include <cstdio>
#include <cstdlib>

namespace plat::user {
plat::testing::IdleCallback& idle_callback();
}

namespace plat::testing {

void set_idle_callback(IdleCallback callback) { plat::user::idle_callback() = std::move(callback); }

int pump() {
  int n = 0;
  MSG msg;
  while (plat::user::peek_message(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
    if (msg.message == WM_QUIT) break;
    plat::user::peek_message(&msg, nullptr, 0, 0, PM_REMOVE);
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    if (++n == 1000000) {
      // A window that never validates its WM_PAINT keeps the queue busy forever.
      plat::report("pump() dispatched a million messages without running dry");
      std::abort();
    }
  }
  return n;
}

void run_for(uint32_t ms) {
  uint64_t end = clock::now_ms() + ms;
  pump();
  for (;;) {
    uint64_t due = plat::user::earliest_timer();
    uint64_t now = clock::now_ms();
    if (!due || due > end) break;
    if (due <= now) break;  // held back behind a WM_QUIT
    clock::advance(due - now);
    pump();
  }
  uint64_t now = clock::now_ms();
  if (end > now) clock::advance(end - now);
  pump();
}

}  // namespace plat::testing
