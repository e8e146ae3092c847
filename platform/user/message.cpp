// Messages: calling window procedures, the queue, retrieval order, timers and waiting.
#include "kernel/kernel_internal.h"
#include "user/wm_internal.h"

#include <plat/clock.h>
#include <plat/testing.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>

namespace plat::user {

// ---- procedures of the other character set --------------------------------------------------

namespace {

// Carries window messages to their procedures, either directly through the send calls or by way of
// one shared Queue that a message loop drains. Posted messages and routed input are stored there,
// while WM_QUIT, WM_PAINT and WM_TIMER are made at retrieval from a flag, the window tree and the
// timer list. peek_message fixes the order among these sources, and the blocking calls alternate
// it with idle_wait until something is ready. Window procedures on either path are called through
// deliver, which has text converted when caller and procedure differ in character set. The queue
// has no locking and relies on a single thread.
struct Thunk {
  WNDPROC proc;
  bool unicode;
};

// Values above any user-space address: never a callable procedure.
constexpr uintptr_t kThunkTag = 0xFFFF000000000000ull;

// Allocated once and never freed. Entries are only appended, so an index handed out inside a
// tagged value keeps naming the same entry.
std::vector<Thunk>& thunks() {
  static auto* t = new std::vector<Thunk>;
  return *t;
}

// caller_unicode tells the form the arguments are in; the procedure expects the other one.
// Converted text lives in locals, so the pointer a procedure receives is good only until it
// returns. A case that breaks out on a null pointer still reaches the translator hook and the
// plain call at the end.
LRESULT call_translated(WNDPROC proc, bool caller_unicode, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SETTEXT:
      if (!lp) break;
      if (caller_unicode) {
        std::string s = narrow(reinterpret_cast<const char16_t*>(lp));
        return proc(hwnd, msg, wp, reinterpret_cast<LPARAM>(s.c_str()));
      } else {
        std::u16string s = widen(reinterpret_cast<const char*>(lp));
        return proc(hwnd, msg, wp, reinterpret_cast<LPARAM>(s.c_str()));
      }
    case WM_GETTEXT: {
      int max = static_cast<int>(wp);
      if (!lp || max <= 0) break;
      // Code page 1252 maps one character to one unit both ways, so the sizes match.
      if (caller_unicode) {
        std::string buf(static_cast<size_t>(max), '\0');
        LRESULT n = proc(hwnd, msg, wp, reinterpret_cast<LPARAM>(buf.data()));
        // The returned count may be anything, so it is held inside the buffer with one place left
        // for the terminator: with max 10, a return of 25 becomes 9 and -1 becomes 0.
        n = std::clamp<LRESULT>(n, 0, max - 1);
        std::u16string t = widen(buf.data(), static_cast<int>(n));
        return copy_out(t, reinterpret_cast<void*>(lp), max, true);
      } else {
        std::u16string buf(static_cast<size_t>(max), u'\0');
        LRESULT n = proc(hwnd, msg, wp, reinterpret_cast<LPARAM>(buf.data()));
        n = std::clamp<LRESULT>(n, 0, max - 1);
        return copy_out(buf.substr(0, static_cast<size_t>(n)), reinterpret_cast<void*>(lp), max, false);
      }
    }
    case WM_NCCREATE:
    case WM_CREATE: {
      if (!lp) break;
      // The procedure gets a copy, so the caller's record keeps its own string pointers.
      CREATESTRUCTW cs = *reinterpret_cast<CREATESTRUCTW*>(lp);
      // Declared outside the lambda because conv returns pointers into them, which must stay valid
      // until the procedure has returned.
      std::u16string wn, wc;
      std::string an, ac;
      auto conv = [&](const void* in, std::u16string& w, std::string& a) -> const void* {
        // A class given as an atom is a small integer in a pointer's place; reading it as a string
        // would access a bad address.
        if (!in || IS_INTRESOURCE(in)) return in;
        if (caller_unicode) {
          a = narrow(static_cast<const char16_t*>(in));
          return a.c_str();
        }
        w = widen(static_cast<const char*>(in));
        return w.c_str();
      };
      cs.lpszName = static_cast<LPCWSTR>(conv(cs.lpszName, wn, an));
      cs.lpszClass = static_cast<LPCWSTR>(conv(cs.lpszClass, wc, ac));
      return proc(hwnd, msg, wp, reinterpret_cast<LPARAM>(&cs));
    }
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      if (caller_unicode) {
        char16_t c = static_cast<char16_t>(wp);
        std::string s = narrow(&c, 1);
        // Without the cast to unsigned char, a byte such as 0xE9 would be sign-extended where char
        // is signed and arrive as a huge WPARAM.
        return proc(hwnd, msg, s.empty() ? 0 : static_cast<unsigned char>(s[0]), lp);
      } else {
        char c = static_cast<char>(wp);
        std::u16string s = widen(&c, 1);
        return proc(hwnd, msg, s.empty() ? 0 : s[0], lp);
      }
  }
  // Messages not converted above are offered to the hook. When it returns true it has made the
  // call itself and r holds the result; otherwise the arguments go through unchanged.
  if (TextMessageTranslator t = text_message_translator()) {
    LRESULT r = 0;
    if (t(proc, caller_unicode, hwnd, msg, wp, lp, &r)) return r;
  }
  return proc(hwnd, msg, wp, lp);
}

}  // namespace

// Returned by reference so that a hook can be installed by assignment; null means there is none.
TextMessageTranslator& text_message_translator() {
  static TextMessageTranslator t = nullptr;
  return t;
}

// Gives the caller a value it can hold as a procedure. When the character sets agree that is the
// real address; otherwise it is the tag combined with a table index, so index 2 gives
// 0xFFFF000000000002. Looking for an existing entry first makes the same pair yield the same value
// each time and keeps the table from growing.
WNDPROC proc_for_caller(WNDPROC proc, bool proc_unicode, bool caller_unicode) {
  if (!proc || proc_unicode == caller_unicode) return proc;
  auto& t = thunks();
  size_t i = 0;
  while (i < t.size() && !(t[i].proc == proc && t[i].unicode == proc_unicode)) ++i;
  if (i == t.size()) t.push_back({proc, proc_unicode});
  return reinterpret_cast<WNDPROC>(kThunkTag | i);
}

// Undoes proc_for_caller. For an ordinary address *unicode is left alone, so the caller must set
// it to its own character set beforehand. A tagged value whose index is past the table gives null,
// which call_proc answers with 0.
WNDPROC resolve_proc(WNDPROC value, bool* unicode) {
  uintptr_t v = reinterpret_cast<uintptr_t>(value);
  if ((v & kThunkTag) != kThunkTag) return value;
  size_t i = v & ~kThunkTag;
  if (i >= thunks().size()) return nullptr;
  *unicode = thunks()[i].unicode;
  return thunks()[i].proc;
}

LRESULT call_proc(WNDPROC proc, bool proc_unicode, bool caller_unicode, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (!proc) return 0;
  if (proc_unicode == caller_unicode) return proc(hwnd, msg, wp, lp);
  return call_translated(proc, caller_unicode, hwnd, msg, wp, lp);
}

namespace {

// Every message the window manager hands to a window procedure passes here: sent ones and
// those dispatched from the queue.
LRESULT deliver(Window* w, UINT msg, WPARAM wp, LPARAM lp, bool unicode, bool queued) {
  if (g_trace_messages) [[unlikely]]
    return traced_delivery(w, msg, wp, lp, unicode, queued);
  return call_proc(w->proc, w->unicode, unicode, w->hwnd, msg, wp, lp);
}

}  // namespace

// Runs the procedure at once, before returning, without touching the queue.
LRESULT send(Window* w, UINT msg, WPARAM wp, LPARAM lp, bool unicode) {
  return deliver(w, msg, wp, lp, unicode, false);
}

// ---- the queue ----------------------------------------------------------------------------

namespace {

// A timer is identified by hwnd and id together; a null hwnd marks a thread timer. due is an
// absolute time on the clock in milliseconds, not an interval.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  uint64_t due;
  uint64_t seq;  // order among timers due at the same time
};

struct Queue {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  // Quit is a flag rather than a queued message, which lets messages already posted come out ahead
  // of it.
  bool quit = false;
  int quit_code = 0;
  DWORD last_time = 0;
  POINT last_pos{0, 0};
  std::vector<Timer> timers;
  uint64_t timer_seq = 0;
  // Incremented before use, so the first id handed out is 0x7FF1.
  UINT_PTR next_thread_timer = 0x7FF0;
  EventSource* events = nullptr;
  plat::testing::IdleCallback idle;
  uint64_t idle_advanced = 0;  // virtual time passed by waiting with nothing but timers happening
  bool idle_spent = false;  // the last idle turn changed nothing
  uint64_t idle_mark = 0;
};

Queue& queue() {
  static Queue* q = new Queue;
  return *q;
}

bool filter_ok(HWND filter) { return !filter || filter == reinterpret_cast<HWND>(-1) || window_peek(filter); }

// A null filter accepts everything, -1 accepts only messages without a window, and a window
// accepts its own messages and those of its descendants.
bool window_matches(HWND hwnd, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return hwnd == nullptr;
  return hwnd == filter || IsChild(filter, hwnd);
}

bool range_matches(UINT msg, UINT lo, UINT hi) { return (!lo && !hi) || (msg >= lo && msg <= hi); }

// Stamps the current time and cursor position. For a posted message that is the moment of posting;
// for quit, paint and timer messages it is the moment of retrieval.
MSG make_msg(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  MSG msg{h, m, wp, lp, GetTickCount(), cursor_pos()};
  return msg;
}

// Takes the oldest message that passes both filters. Those skipped keep their place and order.
bool take_from(std::deque<MSG>& q, MSG* out, HWND filter, UINT lo, UINT hi, UINT flags) {
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (!range_matches(it->message, lo, hi) || !window_matches(it->hwnd, filter)) continue;
    *out = *it;
    // Erasing invalidates the iterator, hence the copy before it and the return straight after.
    if (flags & PM_REMOVE) q.erase(it);
    return true;
  }
  return false;
}

// Parent before children, top of the z-order first.
// A WS_EX_TRANSPARENT window paints after the siblings beneath it that still have to.
bool waits_for_siblings_beneath(const Window* w) {
  if (!(w->exstyle & WS_EX_TRANSPARENT)) return false;
  // next leads down the z-order, so only siblings beneath this window are examined.
  for (const Window* s = w->next; s; s = s->next)
    if ((s->style & WS_VISIBLE) && s->needs_paint()) return true;
  return false;
}

// A window whose frame alone is dirty gets its WM_NCPAINT here, as it would get no WM_PAINT.
Window* find_paint(Window* w, HWND filter) {
  for (Window* c = w->first_child; c; c = c->next) {
    // Skipping a hidden window skips its whole subtree as well.
    if (!(c->style & WS_VISIBLE)) continue;
    if (window_matches(c->hwnd, filter)) {
      if (c->needs_paint() && !waits_for_siblings_beneath(c)) return c;
      if (c->nc_dirty) {
        HWND h = c->hwnd;
        paint_frame_if_dirty(c);
        // Painting the frame runs window code that may destroy windows, after which c and its
        // links must not be read. The handle saved beforehand tells whether c survived; if not,
        // the search starts over from the desktop.
        if (!window_peek(h)) return find_paint(desktop(), filter);  // the tree changed under us
      }
    }
    if (Window* r = find_paint(c, filter)) return r;
  }
  return nullptr;
}

// Picks the earliest due time, and among equals the lowest seq. Since a retrieved timer gets a
// fresh seq, timers due at the same moment take turns instead of the first in the list winning
// each time.
Timer* next_due(HWND filter, UINT lo, UINT hi, uint64_t now) {
  if (!range_matches(WM_TIMER, lo, hi)) return nullptr;
  Timer* best = nullptr;
  for (auto& t : queue().timers) {
    if (t.due > now || !window_matches(t.hwnd, filter)) continue;
    if (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq)) best = &t;
  }
  return best;
}

// The earliest future due time of a timer the filter lets through; 0 when there is none.
uint64_t next_timer_time(HWND filter, UINT lo, UINT hi) {
  if (!range_matches(WM_TIMER, lo, hi)) return 0;
  uint64_t best = 0;
  for (auto& t : queue().timers)
    if (window_matches(t.hwnd, filter) && (!best || t.due < best)) best = t.due;
  return best;
}

void retrieved(const MSG& m) {
  Queue& q = queue();
  q.last_time = m.time;
  q.last_pos = m.pt;
}

}  // namespace

// Tries the sources in a fixed order: posted messages, quit, input, paint, timers. A later source
// is reached only when the earlier ones have nothing that passes the filter, so a steady stream of
// posted messages holds back painting and timers.
bool peek_message(MSG* out, HWND filter, UINT lo, UINT hi, UINT flags) {
  Queue& q = queue();
  if (q.events) q.events->poll();
  if (take_from(q.posted, out, filter, lo, hi, flags)) {
    q.idle_advanced = 0;
    retrieved(*out);
    return true;
  }
  // Quit ignores both the window filter and the message range, and comes before any input. Without
  // PM_REMOVE the flag stays set and the next call reports it again.
  if (q.quit) {
    *out = make_msg(nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0);
    if (flags & PM_REMOVE) q.quit = false;
    retrieved(*out);
    return true;
  }
  // Raw input is routed one event at a time and only while no routed input is waiting. The loop
  // repeats because routing an event need not produce a message.
  while (q.input.empty() && route_next_raw_input()) {}
  if (take_from(q.input, out, filter, lo, hi, flags)) {
    q.idle_advanced = 0;
    if (flags & PM_REMOVE) input_retrieved(*out);
    retrieved(*out);
    return true;
  }
  if (range_matches(WM_PAINT, lo, hi)) {
    // PM_REMOVE has no effect here: the window is found again on each call for as long as it still
    // needs painting.
    if (Window* w = find_paint(desktop(), filter)) {
      *out = make_msg(w->hwnd, WM_PAINT, 0, 0);
      retrieved(*out);
      return true;
    }
  }
  uint64_t now = clock::now_ms();
  if (Timer* t = next_due(filter, lo, hi, now)) {
    *out = make_msg(t->hwnd, WM_TIMER, t->id, reinterpret_cast<LPARAM>(t->proc));
    if (flags & PM_REMOVE) {
      // Counts from now rather than from the old due time, so missed periods are dropped. A 100 ms
      // timer due at 1000 but retrieved at 1250 is next due at 1350, not three times in a row.
      t->due = now + t->elapse;
      t->seq = ++q.timer_seq;
    }
    retrieved(*out);
    return true;
  }
  return false;
}

[[noreturn]] void fail_idle(const char* why) {
  plat::report("a message loop waits forever: %s", why);
  std::abort();
}

// Nothing is ready for the loop: give the test its turn, let time pass, or wait for events.
// A turn of the idle callback that changed nothing returns once without waiting, so that the
// loop can look at its own end condition; the next call then lets time pass.
void idle_wait(HWND filter, UINT lo, UINT hi) {
  Queue& q = queue();
  // Both counters go into one mark, so a change in either shows that something has happened since
  // the last idle turn.
  uint64_t now_mark = g_activity + clock::generation();
  if (q.idle && !(q.idle_spent && q.idle_mark == now_mark)) {
    auto cb = q.idle;  // the callback may replace itself
    cb();
    uint64_t after = g_activity + clock::generation();
    q.idle_spent = after == now_mark;
    q.idle_mark = after;
    if (!q.idle_spent) q.idle_advanced = 0;
    return;
  }
  // Cleared so that the callback gets another turn after this wait, even if the mark has not
  // moved.
  q.idle_spent = false;
  // Raw input behind a message the filter skips: route it now rather than wait for more.
  if (raw_input_pending()) {
    route_next_raw_input();
    return;
  }
  uint64_t due = next_timer_time(filter, lo, hi);
  if (clock::is_virtual()) {
    if (!due)
      fail_idle(q.idle ? "the virtual clock runs, the idle callback did nothing and no timer is set"
                       : "the virtual clock runs, no idle callback is installed and no timer is set");
    uint64_t now = clock::now_ms();
    if (due > now) {
      // Only time skipped here is added up. A posted message, an input message or a callback that
      // did something resets the sum, so the limit of 3,600,000 ms catches loops that merely tick.
      q.idle_advanced += due - now;
      if (q.idle_advanced > 3600u * 1000u) fail_idle("an hour of virtual time passed with only timers firing");
      clock::advance(due - now);
    }
    return;
  }
  uint64_t now = clock::now_ms();
  // An overdue timer gives 0, no timer gives -1, and a very distant one is capped to fit an int.
  int timeout = due ? static_cast<int>(std::min<uint64_t>(due > now ? due - now : 0, 0x7FFFFFFF)) : -1;
  if (q.events && q.events->can_wait()) {
    q.events->wait(timeout);
  } else if (due) {
    clock::wait_until(due);
  } else {
    fail_idle("no event source is attached and no timer is set");
  }
}

void post_input(const MSG& msg) {
  auto& in = queue().input;
  // Mouse moves that nobody has read yet are replaced by the newest one, as on Windows.
  if ((msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) && !in.empty() &&
      in.back().message == msg.message && in.back().hwnd == msg.hwnd && in.back().wParam == msg.wParam)
    in.back() = msg;
  else
    in.push_back(msg);
  note_activity();
}

// The queue keeps the bare pointer and never deletes it, so the source must outlive its use here
// or be replaced with null first.
void set_event_source(EventSource* source) { queue().events = source; }
EventSource* event_source() { return queue().events; }

void kill_window_timers(HWND hwnd) {
  auto& t = queue().timers;
  t.erase(std::remove_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == hwnd; }), t.end());
}

// The end condition is looked at again after every idle turn too, so that a test (or
// anything else the idle callback runs) can end the loop without posting a message.
bool run_modal_loop(ModalDone done, ModalTranslate translate, void* ctx) {
  MSG msg;
  while (!done || !done(ctx)) {
    if (!peek_message(&msg, nullptr, 0, 0, PM_REMOVE)) {
      idle_wait(nullptr, 0, 0);
      continue;
    }
    if (msg.message == WM_QUIT) {
      // The quit message was removed on retrieval, so it is raised again for the enclosing loop to
      // see and end as well.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    // A true result means the callback has dealt with the message, which is then neither
    // translated nor dispatched.
    if (translate && translate(ctx, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return true;
}

namespace {

BOOL post(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (hwnd == HWND_BROADCAST) {
    for (Window* c = desktop()->first_child; c; c = c->next) queue().posted.push_back(make_msg(c->hwnd, msg, wp, lp));
    note_activity();
    return TRUE;
  }
  // A null window is allowed and makes a thread message, which a loop can retrieve but dispatch
  // ignores.
  if (hwnd && !window_from(hwnd)) return FALSE;
  queue().posted.push_back(make_msg(hwnd, msg, wp, lp));
  note_activity();
  return TRUE;
}

LRESULT send_message(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool unicode) {
  if (hwnd == HWND_BROADCAST) {
    // Handles are collected first because a procedure may create or destroy windows, which would
    // upset a walk along the sibling links. Each is looked up again just before its call, so
    // windows gone by then are skipped.
    std::vector<HWND> list;
    for (Window* c = desktop()->first_child; c; c = c->next) list.push_back(c->hwnd);
    for (HWND h : list)
      if (Window* w = window_peek(h)) send(w, msg, wp, lp, unicode);
    return 0;
  }
  Window* w = window_from(hwnd);
  return w ? send(w, msg, wp, lp, unicode) : 0;
}

BOOL get_message(MSG* msg, HWND filter, UINT lo, UINT hi) {
  if (!msg) {
    SetLastError(ERROR_NOACCESS);
    return -1;
  }
  for (;;) {
    // Checked on every pass, since the filter window may be destroyed while idle_wait runs other
    // code.
    if (!filter_ok(filter)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return -1;
    }
    if (peek_message(msg, filter, lo, hi, PM_REMOVE)) return msg->message != WM_QUIT;
    idle_wait(filter, lo, hi);
  }
}

BOOL peek(MSG* msg, HWND filter, UINT lo, UINT hi, UINT flags) {
  if (!filter_ok(filter)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  MSG tmp;
  // The local message lets a caller pass null and merely ask whether something is there.
  return peek_message(msg ? msg : &tmp, filter, lo, hi, flags);
}

LRESULT dispatch(const MSG* msg, bool unicode) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only a procedure that a live timer was set with is called: a posted WM_TIMER cannot
    // make us jump to an address of its choosing.
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    for (auto& t : queue().timers)
      if (t.hwnd == msg->hwnd && t.id == msg->wParam && t.proc == proc) {
        // The callback may set or kill timers and so change the list being walked; nothing may
        // touch the iteration after this call.
        proc(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
      }
    return 0;
  }
  if (!msg->hwnd) return 0;
  Window* w = window_from(msg->hwnd);
  if (!w) return 0;
  return deliver(w, msg->message, msg->wParam, msg->lParam, unicode, true);
}

}  // namespace

plat::testing::IdleCallback& idle_callback() { return queue().idle; }

UINT_PTR set_timer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (hwnd && !window_from(hwnd)) return 0;
  Queue& q = queue();
  // An interval of 0 is raised to the minimum of 10 ms.
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  Timer* existing = nullptr;
  for (auto& t : q.timers)
    if (t.hwnd == hwnd && t.id == id) existing = &t;
  // A window timer keeps the id it was given, and setting it again restarts it with the new
  // interval. A thread timer keeps its id only if one with that id is already running.
  if (!hwnd && !existing) {
    // A thread timer with an unknown id gets a new one.
    for (;;) {
      id = ++q.next_thread_timer;
      bool used = false;
      for (auto& t : q.timers) used |= (!t.hwnd && t.id == id);
      if (!used) break;
    }
  }
  uint64_t due = clock::now_ms() + elapse;
  if (existing) {
    existing->elapse = elapse;
    existing->proc = proc;
    existing->due = due;
    existing->seq = ++q.timer_seq;
  } else {
    q.timers.push_back({hwnd, id, elapse, proc, due, ++q.timer_seq});
  }
  note_activity();
  // A window timer may have id 0, but a return of 0 means failure, so 1 is reported instead.
  return hwnd ? (id ? id : 1) : id;
}

// Nothing has to be purged from the queue, because WM_TIMER is made only at retrieval from timers
// still in the list.
bool kill_timer(HWND hwnd, UINT_PTR id) {
  if (hwnd && !window_from(hwnd)) return false;
  auto& t = queue().timers;
  for (auto it = t.begin(); it != t.end(); ++it)
    if (it->hwnd == hwnd && it->id == id) {
      t.erase(it);
      return true;
    }
  SetLastError(ERROR_INVALID_PARAMETER);
  return false;
}

uint64_t earliest_timer() { return next_timer_time(nullptr, 0, 0); }

}  // namespace plat::user

using namespace plat::user;

extern "C" {

LRESULT WINAPI SendMessageA(HWND h, UINT m, WPARAM wp, LPARAM lp) { return send_message(h, m, wp, lp, false); }
LRESULT WINAPI SendMessageW(HWND h, UINT m, WPARAM wp, LPARAM lp) { return send_message(h, m, wp, lp, true); }
// Runs the procedure before returning, like SendMessage; the result only says whether the window
// exists.
BOOL WINAPI SendNotifyMessageA(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (h != HWND_BROADCAST && !window_from(h)) return FALSE;
  send_message(h, m, wp, lp, false);
  return TRUE;
}
BOOL WINAPI SendNotifyMessageW(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (h != HWND_BROADCAST && !window_from(h)) return FALSE;
  send_message(h, m, wp, lp, true);
  return TRUE;
}
BOOL WINAPI PostMessageA(HWND h, UINT m, WPARAM wp, LPARAM lp) { return post(h, m, wp, lp); }
BOOL WINAPI PostMessageW(HWND h, UINT m, WPARAM wp, LPARAM lp) { return post(h, m, wp, lp); }
// There is one message queue, so the current thread is the only target accepted.
BOOL WINAPI PostThreadMessageA(DWORD thread, UINT m, WPARAM wp, LPARAM lp) {
  if (thread != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return post(nullptr, m, wp, lp);
}
BOOL WINAPI PostThreadMessageW(DWORD thread, UINT m, WPARAM wp, LPARAM lp) {
  return PostThreadMessageA(thread, m, wp, lp);
}
// A second call before the quit is retrieved replaces the exit code.
void WINAPI PostQuitMessage(int code) {
  Queue& q = queue();
  q.quit = true;
  q.quit_code = code;
  note_activity();
}

BOOL WINAPI GetMessageA(LPMSG msg, HWND h, UINT lo, UINT hi) { return get_message(msg, h, lo, hi); }
BOOL WINAPI GetMessageW(LPMSG msg, HWND h, UINT lo, UINT hi) { return get_message(msg, h, lo, hi); }
BOOL WINAPI PeekMessageA(LPMSG msg, HWND h, UINT lo, UINT hi, UINT flags) { return peek(msg, h, lo, hi, flags); }
BOOL WINAPI PeekMessageW(LPMSG msg, HWND h, UINT lo, UINT hi, UINT flags) { return peek(msg, h, lo, hi, flags); }

BOOL WINAPI WaitMessage(void) {
  // Peeks without removing, so the message that ends the wait is still there for the caller to
  // fetch.
  MSG m;
  while (!peek_message(&m, nullptr, 0, 0, PM_NOREMOVE)) idle_wait(nullptr, 0, 0);
  return TRUE;
}

DWORD WINAPI GetQueueStatus(UINT flags) {
  Queue& q = queue();
  DWORD s = 0;
  if (!q.posted.empty() || q.quit) s |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
  for (const MSG& m : q.input)
    s |= (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) ? QS_KEY
         : m.message == WM_MOUSEMOVE                           ? QS_MOUSEMOVE
                                                               : QS_MOUSEBUTTON;
  if (find_paint(desktop(), nullptr)) s |= QS_PAINT;
  if (next_due(nullptr, 0, 0, plat::clock::now_ms())) s |= QS_TIMER;
  s &= flags;
  // Both halves carry the same bits: with only a due timer and QS_TIMER (0x10) asked for, the
  // result is 0x00100010.
  return (s << 16) | s;  // nothing is tracked as new since the last call
}

LRESULT WINAPI DispatchMessageA(const MSG* msg) { return dispatch(msg, false); }
LRESULT WINAPI DispatchMessageW(const MSG* msg) { return dispatch(msg, true); }

LONG WINAPI GetMessageTime(void) { return static_cast<LONG>(queue().last_time); }
DWORD WINAPI GetMessagePos(void) {
  POINT p = queue().last_pos;
  // Each coordinate is cut to 16 bits, so x = -1 is stored as 0xFFFF and has to be read back as a
  // signed value.
  return static_cast<DWORD>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}
// One thread: every sent message comes from this thread.
BOOL WINAPI InSendMessage(void) { return FALSE; }
DWORD WINAPI InSendMessageEx(LPVOID) { return ISMEX_NOSEND; }

LRESULT WINAPI CallWindowProcA(WNDPROC proc, HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // An untagged procedure is taken to use the caller's own character set, so it is called without
  // conversion; resolve_proc overwrites this only for a tagged value.
  bool unicode = false;
  WNDPROC p = resolve_proc(proc, &unicode);
  return call_proc(p, unicode, false, h, m, wp, lp);
}
LRESULT WINAPI CallWindowProcW(WNDPROC proc, HWND h, UINT m, WPARAM wp, LPARAM lp) {
  bool unicode = true;
  WNDPROC p = resolve_proc(proc, &unicode);
  return call_proc(p, unicode, true, h, m, wp, lp);
}

UINT_PTR WINAPI SetTimer(HWND h, UINT_PTR id, UINT elapse, TIMERPROC proc) { return set_timer(h, id, elapse, proc); }
BOOL WINAPI KillTimer(HWND h, UINT_PTR id) { return kill_timer(h, id); }

}  // extern "C"
