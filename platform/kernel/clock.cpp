// The one clock: real (monotonic + wall clock) or virtual (moved by tests).
#include <plat/clock.h>
#include <winerror.h>
#include <errhandlingapi.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace plat::clock {
namespace {

// The wall time is not stored directly when virtual; it is derived from ticks and the two
// wall_base fields, which must be changed together. gen counts changes made through this
// interface, not the passing of real time.
struct State {
  bool initialised = false;
  bool virt = false;
  uint64_t ticks = 0;  // virtual tick count
  int64_t wall_base_ms = 0;  // virtual: Unix ms of local time at wall_base_ticks
  uint64_t wall_base_ticks = 0;
  uint64_t gen = 0;
};

// The environment is read once, on the first call. Later changes, including install_virtual and
// install_real, also come through here, so the environment cannot override them afterwards.
State& state() {
  static State s;
  if (!s.initialised) {
    s.initialised = true;
    const char* t = std::getenv("ARDENTIX_TESTING");
    if (t && std::strcmp(t, "1") == 0) {
      s.virt = true;
      s.ticks = kVirtualStartTicks;
      s.wall_base_ticks = s.ticks;
      s.wall_base_ms = 1705309200000LL;  // 2024-01-15 09:00:00
    }
  }
  return s;
}

// Counts days from 1970-01-01 by treating the year as starting in March, which puts the leap day
// at its end. For 2024-01-15, y becomes 2023, era 5, yoe 23, doy 320 and doe 8720, so the result
// is 5 * 146097 + 8720 - 719468 = 19737.
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of days_from_civil. For 19737, era is 5, doe 8720, yoe 23, doy 320 and mp 10, which
// gives day 15, month 1 and, because January belongs to the previous March-based year, 2023 + 1 =
// 2024.
void civil_from_days(int64_t z, int* y, unsigned* m, unsigned* d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (*m <= 2));
}

// Unix milliseconds <-> SYSTEMTIME (no time zone involved).
void to_systemtime(int64_t unix_ms, SYSTEMTIME* out) {
  // Division must round down so that rest stays within one day before 1970 too: -1 ms gives day -1
  // and rest 86399999, which is 23:59:59.999.
  int64_t days = unix_ms >= 0 ? unix_ms / 86400000 : -((-unix_ms + 86399999) / 86400000);
  int64_t rest = unix_ms - days * 86400000;
  int y;
  unsigned m, d;
  civil_from_days(days, &y, &m, &d);
  out->wYear = static_cast<WORD>(y);
  out->wMonth = static_cast<WORD>(m);
  out->wDay = static_cast<WORD>(d);
  // days % 7 is negative before 1970, and adding 11 keeps the sum positive. Day 0 gives 4,
  // Thursday, and day -1 gives 3, Wednesday.
  out->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  out->wHour = static_cast<WORD>(rest / 3600000);
  out->wMinute = static_cast<WORD>(rest / 60000 % 60);
  out->wSecond = static_cast<WORD>(rest / 1000 % 60);
  out->wMilliseconds = static_cast<WORD>(rest % 1000);
}

// Validates every field it reads before writing the result, so unix_ms is untouched on failure.
// wDayOfWeek is ignored.
bool from_systemtime(const SYSTEMTIME& st, int64_t* unix_ms) {
  // February is listed with 29 days, so the leap-year test below must still reject the 29th in
  // ordinary years.
  static const unsigned kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (st.wYear < 1601 || st.wYear > 30827 || st.wMonth < 1 || st.wMonth > 12 || st.wDay < 1 ||
      st.wDay > kDays[st.wMonth - 1] || st.wHour > 23 || st.wMinute > 59 || st.wSecond > 59 || st.wMilliseconds > 999)
    return false;
  bool leap = (st.wYear % 4 == 0 && st.wYear % 100 != 0) || st.wYear % 400 == 0;
  if (st.wMonth == 2 && st.wDay == 29 && !leap) return false;
  int64_t days = days_from_civil(st.wYear, st.wMonth, st.wDay);
  *unix_ms = days * 86400000 + st.wHour * 3600000LL + st.wMinute * 60000LL + st.wSecond * 1000LL + st.wMilliseconds;
  return true;
}

int64_t real_unix_ms() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Offset of local time from UTC at `unix_ms`, in milliseconds (0 on the virtual clock).
int64_t local_offset_ms(int64_t unix_ms) {
  // The offset is the one in force at the given instant, so summer and winter dates can get
  // different values.
  if (state().virt) return 0;
  time_t t = static_cast<time_t>(unix_ms / 1000);
  struct tm lt;
  localtime_r(&t, &lt);
  return static_cast<int64_t>(lt.tm_gmtoff) * 1000;
}

// Virtual clock: Unix ms of the wall time now (local equals UTC there).
int64_t virtual_unix_ms() {
  // With 5000 ticks gone since the base was set at 09:00:00, the result is 09:00:05.
  State& s = state();
  return s.wall_base_ms + static_cast<int64_t>(s.ticks - s.wall_base_ticks);
}

int64_t utc_unix_ms() { return state().virt ? virtual_unix_ms() : real_unix_ms(); }

}  // namespace

// Milliseconds from a clock that setting the wall time does not move, so differences and deadlines
// stay meaningful. The virtual clock stands still between calls to advance.
uint64_t now_ms() {
  State& s = state();
  if (s.virt) return s.ticks;
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec / 1000000);
}

bool is_virtual() { return state().virt; }

// Restarts both the tick count and the wall time, even if the clock is already virtual. The wall
// time begins at the same moment as in state().
void install_virtual(uint64_t start_ticks) {
  State& s = state();
  s.virt = true;
  s.ticks = start_ticks;
  s.wall_base_ticks = start_ticks;
  s.wall_base_ms = 1705309200000LL;
  ++s.gen;
}

void install_real() {
  State& s = state();
  s.virt = false;
  ++s.gen;
}

// Moves ticks and, through the unchanged base, the wall time by the same amount. On the real
// clock, or for zero, nothing happens and the generation stays the same.
void advance(uint64_t ms) {
  State& s = state();
  if (!s.virt || ms == 0) return;
  s.ticks += ms;
  ++s.gen;
}

// Moves only the wall time: the current tick becomes the new base, so deadlines measured with
// now_ms are unaffected. An invalid date or the real clock leaves everything as it was.
void set_local_time(const SYSTEMTIME& local) {
  State& s = state();
  int64_t ms;
  if (!s.virt || !from_systemtime(local, &ms)) return;
  s.wall_base_ms = ms;
  s.wall_base_ticks = s.ticks;
  ++s.gen;
}

void local_time(SYSTEMTIME* out) {
  // The time is read once, so the offset is looked up for the same instant that is converted.
  int64_t utc = utc_unix_ms();
  to_systemtime(utc + local_offset_ms(utc), out);
}

void system_time(SYSTEMTIME* out) { to_systemtime(utc_unix_ms(), out); }

uint64_t generation() { return state().gen; }

// The deadline is on the now_ms scale. A virtual clock returns at once, because sleeping would not
// bring its deadline closer.
void wait_until(uint64_t deadline) {
  if (state().virt) return;
  for (;;) {
    uint64_t now = now_ms();
    if (now >= deadline) return;
    uint64_t left = deadline - now;
    timespec ts{static_cast<time_t>(left / 1000), static_cast<long>((left % 1000) * 1000000)};
    if (nanosleep(&ts, nullptr) == 0) return;
    // After a signal the loop works out the remaining time from the clock again, so interruptions
    // do not lengthen the wait.
    if (errno != EINTR) return;
  }
}

}  // namespace plat::clock

namespace {
// FILETIME counts 100 ns units from 1601-01-01.
void unix_ms_to_filetime(int64_t unix_ms, LPFILETIME ft) {
  // The added constant is the number of milliseconds from 1601 to 1970, and each millisecond holds
  // 10000 units.
  uint64_t v = static_cast<uint64_t>(unix_ms + 11644473600000LL) * 10000u;
  ft->dwLowDateTime = static_cast<DWORD>(v);
  ft->dwHighDateTime = static_cast<DWORD>(v >> 32);
}
int64_t filetime_to_unix_ms(const FILETIME* ft) {
  uint64_t v = (static_cast<uint64_t>(ft->dwHighDateTime) << 32) | ft->dwLowDateTime;
  // Integer division drops whatever is below a millisecond, so a round trip can lose up to 9999
  // units.
  return static_cast<int64_t>(v / 10000u) - 11644473600000LL;
}
}  // namespace

extern "C" {

// Keeps the low 32 bits, so the count wraps to zero after about 49.7 days.
DWORD WINAPI GetTickCount(void) { return static_cast<DWORD>(plat::clock::now_ms()); }
ULONGLONG WINAPI GetTickCount64(void) { return plat::clock::now_ms(); }
void WINAPI GetLocalTime(LPSYSTEMTIME st) {
  if (st) plat::clock::local_time(st);
}
void WINAPI GetSystemTime(LPSYSTEMTIME st) {
  if (st) plat::clock::system_time(st);
}

// Goes through SYSTEMTIME, so the result has millisecond resolution and follows the virtual clock.
void WINAPI GetSystemTimeAsFileTime(LPFILETIME ft) {
  if (!ft) return;
  SYSTEMTIME st;
  plat::clock::system_time(&st);
  SystemTimeToFileTime(&st, ft);
}

BOOL WINAPI SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME ft) {
  int64_t ms;
  if (!st || !ft || !plat::clock::from_systemtime(*st, &ms)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  unix_ms_to_filetime(ms, ft);
  return TRUE;
}

BOOL WINAPI FileTimeToSystemTime(const FILETIME* ft, LPSYSTEMTIME st) {
  // Values with the top bit set are refused, as they would be negative when read as a signed
  // 64-bit number.
  if (!ft || !st || (ft->dwHighDateTime & 0x80000000u)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  plat::clock::to_systemtime(filetime_to_unix_ms(ft), st);
  return TRUE;
}

BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* ft, LPFILETIME local) {
  if (!ft || !local) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t ms = filetime_to_unix_ms(ft);
  unix_ms_to_filetime(ms + plat::clock::local_offset_ms(ms), local);
  return TRUE;
}

BOOL WINAPI LocalFileTimeToFileTime(const FILETIME* local, LPFILETIME ft) {
  if (!ft || !local) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t ms = filetime_to_unix_ms(local);
  unix_ms_to_filetime(ms - plat::clock::local_offset_ms(ms), ft);
  return TRUE;
}

}  // extern "C"
