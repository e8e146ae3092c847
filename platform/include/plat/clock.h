// The one clock behind GetTickCount, GetLocalTime, message times and timers.
//
// Real by default (the monotonic clock and the local wall clock). Tests run on a virtual
// clock that only moves when they advance it; it is installed by default when the
// environment has ARDENTIX_TESTING=1 (CTest sets it). Advancing does not dispatch anything:
// due timers fire when a message loop next runs (see plat/testing.h for helpers that do).
#pragma once
#include <sysinfoapi.h>

#include <cstdint>

namespace plat::clock {

// Start of the virtual tick count: far from 0 so that code subtracting ticks is exercised,
// and far from the 32-bit wrap.
constexpr uint64_t kVirtualStartTicks = 100000000;

uint64_t now_ms();  // the tick count (GetTickCount64)
bool is_virtual();

// Switch to a fresh virtual clock at `start_ticks`, local time 2024-01-15 09:00:00.000
// (UTC equals local time on the virtual clock).
void install_virtual(uint64_t start_ticks = kVirtualStartTicks);
void install_real();

// Virtual clock only (ignored on the real clock): moves time forward.
void advance(uint64_t ms);
// Virtual clock only: the wall time at the current tick.
void set_local_time(const SYSTEMTIME& local);

// Local and UTC wall time now.
void local_time(SYSTEMTIME* out);
void system_time(SYSTEMTIME* out);

// Counts every change of the virtual clock (advance, install), so a loop can tell whether
// its idle callback moved time.
uint64_t generation();

// Real clock: blocks until now_ms() reaches `deadline`. On the virtual clock the caller
// advances instead; this returns at once.
void wait_until(uint64_t deadline);

}  // namespace plat::clock
