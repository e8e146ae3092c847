// Raw input (from the presenter or a test) becomes messages with Windows' routing: hit
// testing, capture, activation by click, cursors, double clicks, mouse-leave tracking and
// the keyboard to the focus.
#include <plat/clock.h>
#include <plat/screen.h>
#include <plat/testing.h>

#include "kernel/kernel_internal.h"
#include "user/wm_internal.h"

#include <cstdlib>
#include <deque>

namespace plat::user {
namespace {

LPARAM point_lparam(POINT p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

// The window under a screen point and its hit-test code. Windows answering HTTRANSPARENT
// pass the point on to what lies below them; disabled children leave it to their parent.
// For mouse input a disabled top-level window is found (a click there brings its modal
// dialog forward); WindowFromPoint passes over it (`skip_disabled`).
Window* from_point(Window* first, POINT pt, int* hit, bool skip_disabled = false) {
  for (Window* c = first; c; c = c->next) {
    if (!(c->style & WS_VISIBLE) || !point_in_window(c, pt)) continue;
    bool top = is_top_level(c);
    if (c->style & WS_DISABLED) {
      if (!top || skip_disabled) continue;
      *hit = HTERROR;
      return c;
    }
    if (!(c->style & WS_MINIMIZE)) {
      RECT cl = c->client;
      POINT o = client_origin(c->parent);
      OffsetRect(&cl, o.x, o.y);
      if (PtInRect(&cl, pt))
        if (Window* r = from_point(c->first_child, pt, hit, skip_disabled)) return r;
    }
    HWND h = c->hwnd;
    LRESULT ht = send(c, WM_NCHITTEST, 0, point_lparam(pt));
    if (!window_peek(h)) return nullptr;
    if (ht == HTTRANSPARENT) continue;
    *hit = static_cast<int>(ht);
    return c;
  }
  return nullptr;
}

struct MouseState {
  HWND last_hwnd = nullptr;  // the last click, for double clicks
  UINT last_button = 0;
  bool last_client = false;
  DWORD last_time = 0;
  POINT last_pt{0, 0};
  bool last_was_double = false;
  HWND track = nullptr;  // TrackMouseEvent
  DWORD track_flags = 0;
};

MouseState& ms() {
  static MouseState s;
  return s;
}

WPARAM mk_flags() {
  WPARAM f = 0;
  if (GetAsyncKeyState(VK_LBUTTON) < 0) f |= MK_LBUTTON;
  if (GetAsyncKeyState(VK_RBUTTON) < 0) f |= MK_RBUTTON;
  if (GetAsyncKeyState(VK_MBUTTON) < 0) f |= MK_MBUTTON;
  if (GetAsyncKeyState(VK_SHIFT) < 0) f |= MK_SHIFT;
  if (GetAsyncKeyState(VK_CONTROL) < 0) f |= MK_CONTROL;
  return f;
}

void post_mouse(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  MSG m{hwnd, msg, wp, lp, GetTickCount(), cursor_pos()};
  post_input(m);
}

// Sends the mouse-leave messages that the tracked window is due; `over` is the window under
// the mouse now and `hit` where on it.
void check_leave(HWND over, int hit) {
  MouseState& s = ms();
  if (!s.track) return;
  bool nc = (s.track_flags & TME_NONCLIENT) != 0;
  bool inside = over == s.track && (nc ? hit != HTCLIENT : hit == HTCLIENT);
  if (inside) return;
  HWND h = s.track;
  s.track = nullptr;
  s.track_flags = 0;
  if (IsWindow(h)) PostMessageA(h, nc ? WM_NCMOUSELEAVE : WM_MOUSELEAVE, 0, 0);
}

Window* target_at(POINT pt, int* hit) {
  HWND cap = GetCapture();
  if (Window* c = window_peek(cap)) {
    *hit = HTCLIENT;
    return c;
  }
  return from_point(desktop()->first_child, pt, hit);
}

void mouse_move(POINT pt) {
  set_cursor_pos_raw(pt);
  note_activity();
  int hit = HTNOWHERE;
  Window* w = target_at(pt, &hit);
  check_leave(w ? w->hwnd : nullptr, hit);
  if (!w) return;
  HWND h = w->hwnd;
  if (!GetCapture()) {
    send(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(hit, WM_MOUSEMOVE));
    if (!(w = window_peek(h))) return;
  }
  if (hit == HTCLIENT) {
    POINT c = pt;
    ScreenToClient(h, &c);
    post_mouse(h, WM_MOUSEMOVE, mk_flags(), point_lparam(c));
  } else if (hit != HTERROR && hit != HTNOWHERE) {
    post_mouse(h, WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), point_lparam(pt));
  }
}

UINT button_vk(MouseButton b) {
  switch (b) {
    case MouseButton::Right: return VK_RBUTTON;
    case MouseButton::Middle: return VK_MBUTTON;
    case MouseButton::X1: return VK_XBUTTON1;
    case MouseButton::X2: return VK_XBUTTON2;
    default: return VK_LBUTTON;
  }
}

// WM_LBUTTONDOWN and its relatives: down, up, double click; 0 for the X buttons' code base.
UINT button_msg(MouseButton b, int kind) {
  switch (b) {
    case MouseButton::Right: return WM_RBUTTONDOWN + kind;
    case MouseButton::Middle: return WM_MBUTTONDOWN + kind;
    case MouseButton::X1:
    case MouseButton::X2: return WM_XBUTTONDOWN + kind;
    default: return WM_LBUTTONDOWN + kind;
  }
}

void mouse_button(POINT pt, MouseButton b, bool down) {
  set_cursor_pos_raw(pt);
  set_async_key(button_vk(b), down);
  note_activity();
  int hit = HTNOWHERE;
  Window* w = target_at(pt, &hit);
  if (!w) return;
  HWND h = w->hwnd;
  UINT msg = button_msg(b, down ? 0 : 1);
  if (down && !GetCapture()) {
    Window* top = top_level_of(w);
    if (hit == HTERROR) {
      // A click on a window disabled by a modal dialog brings the dialog forward.
      if (HWND popup = GetWindow(top->hwnd, GW_ENABLEDPOPUP)) SetActiveWindow(popup);
      send(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(HTERROR, msg));
      return;
    }
    // Every click on a window other than the active one asks it (children too, so that a
    // child can refuse the click); only an inactive top-level window gets activated.
    bool eat = false;
    if (h != GetActiveWindow()) {
      HWND top_h = top->hwnd;
      LRESULT r = send(w, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top_h), MAKELPARAM(hit, msg));
      Window* t = window_peek(top_h);
      if ((r == MA_ACTIVATE || r == MA_ACTIVATEANDEAT || r == 0) && t && top_h != GetActiveWindow() &&
          !(t->exstyle & WS_EX_NOACTIVATE) && IsWindowEnabled(top_h))
        activate(t, true);
      eat = r == MA_ACTIVATEANDEAT || r == MA_NOACTIVATEANDEAT;
    }
    if (!(w = window_peek(h))) return;
    send(w, WM_SETCURSOR, reinterpret_cast<WPARAM>(h), MAKELPARAM(hit, msg));
    if (eat || !(w = window_peek(h))) return;
  }
  bool client = hit == HTCLIENT;
  WPARAM xbutton = b == MouseButton::X1 ? 1 : b == MouseButton::X2 ? 2 : 0;
  if (down) {
    MouseState& s = ms();
    DWORD now = GetTickCount();
    bool dbl = !s.last_was_double && s.last_hwnd == h && s.last_button == msg && s.last_client == client &&
               now - s.last_time <= GetDoubleClickTime() &&
               std::abs(pt.x - s.last_pt.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               std::abs(pt.y - s.last_pt.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2 &&
               (!client || (w->cls->style & CS_DBLCLKS));
    s.last_hwnd = h;
    s.last_button = msg;
    s.last_client = client;
    s.last_time = now;
    s.last_pt = pt;
    s.last_was_double = dbl;
    if (dbl) msg = button_msg(b, 2);
  }
  if (client) {
    POINT c = pt;
    ScreenToClient(h, &c);
    post_mouse(h, msg, mk_flags() | (xbutton << 16), point_lparam(c));
  } else if (hit != HTNOWHERE) {
    post_mouse(h, msg - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit), point_lparam(pt));
  }
}

void mouse_wheel(POINT pt, int delta, bool horizontal) {
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target) return;
  post_mouse(target, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
             MAKEWPARAM(static_cast<WORD>(mk_flags()), static_cast<WORD>(static_cast<short>(delta))), point_lparam(pt));
}

UINT generic_vk(UINT vk) {
  switch (vk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
  }
  return vk;
}

// Key-downs from the presenter whose characters come as its text events.
struct TextKey {
  HWND hwnd;
  WPARAM vk;
  DWORD time;
};
std::vector<TextKey>& text_keys() {
  static auto* k = new std::vector<TextKey>;
  return *k;
}

void key(UINT vk, UINT scan, bool down, bool from_presenter) {
  vk = generic_vk(vk);
  bool was_down = GetAsyncKeyState(static_cast<int>(vk)) < 0;
  set_async_key(vk, down);
  note_activity();
  HWND focus = GetFocus();
  HWND target = focus ? focus : GetActiveWindow();
  if (!target) return;
  bool alt = GetAsyncKeyState(VK_MENU) < 0 || (vk == VK_MENU && !down);
  bool ctrl = GetAsyncKeyState(VK_CONTROL) < 0;
  // Alt (without Ctrl), F10, and any key while no window has the focus are system keys.
  bool sys = (alt && !ctrl) || vk == VK_F10 || !focus;
  UINT msg = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  LPARAM lp = 1 | ((scan & 0xFF) << 16);
  if (scan & 0x100) lp |= 1 << 24;
  if (alt && !ctrl) lp |= 1 << 29;
  if (was_down || !down) lp |= 1 << 30;
  if (!down) lp |= static_cast<LPARAM>(1u << 31);
  MSG m{target, msg, vk, static_cast<LPARAM>(static_cast<DWORD>(lp)), GetTickCount(), cursor_pos()};
  post_input(m);
  // The presenter knows the person's keyboard layout: printable characters come from its
  // text events, and TranslateMessage leaves those keys alone.
  if (from_presenter && down && msg == WM_KEYDOWN && !ctrl &&
      key_char(vk, GetAsyncKeyState(VK_SHIFT) < 0, false, false) >= 0x20) {
    auto& pending = text_keys();
    if (pending.size() >= 32) pending.erase(pending.begin());
    pending.push_back({target, vk, m.time});
  }
}

// Text of the presenter's keyboard layout: WM_CHAR for each character, in code page 1252
// (what a narrow window procedure reads; wide ones get it converted back).
void text(const WCHAR* units) {
  if (GetAsyncKeyState(VK_MENU) < 0 || GetAsyncKeyState(VK_CONTROL) < 0) return;  // TranslateMessage's
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target) return;
  for (int i = 0; i < 8 && units[i]; ++i) {
    if (units[i] >= 0xD800 && units[i] <= 0xDFFF) continue;  // no narrow form
    char c = 0;
    BOOL lossy = FALSE;
    if (WideCharToMultiByte(CP_ACP, 0, &units[i], 1, &c, 1, nullptr, &lossy) != 1) continue;
    MSG m{target, WM_CHAR, static_cast<unsigned char>(c), 1, GetTickCount(), cursor_pos()};
    post_input(m);
  }
}

std::deque<InputEvent>& raw_input() {
  static auto* q = new std::deque<InputEvent>;
  return *q;
}

class Router : public InputSink {
 public:
  void on_input(const InputEvent& e) override {
    raw_input().push_back(e);
    note_activity();
  }

  // Tests inject what a person does through the same routes, but type through keys alone.
  void route(const InputEvent& e, bool from_presenter) {
    POINT pt{e.x, e.y};
    switch (e.kind) {
      case InputKind::MouseMove: mouse_move(pt); break;
      case InputKind::MouseDown: mouse_button(pt, e.button, true); break;
      case InputKind::MouseUp: mouse_button(pt, e.button, false); break;
      case InputKind::MouseWheel: mouse_wheel(pt, e.wheel, e.horizontal); break;
      case InputKind::KeyDown: key(e.vk, e.scan, true, from_presenter); break;
      case InputKind::KeyUp: key(e.vk, e.scan, false, from_presenter); break;
      case InputKind::Text:
        if (from_presenter) text(e.text);
        break;
      case InputKind::Quit:
        if (HWND a = GetActiveWindow())
          PostMessageA(a, WM_SYSCOMMAND, SC_CLOSE, 0);
        else
          PostQuitMessage(0);
        break;
    }
  }
};

// The presenter as the loop's event source: only a desktop window can bring input.
class ScreenEvents : public EventSource {
 public:
  bool wait(int timeout_ms) override { return screen_wait_input(timeout_ms); }
  void poll() override {
    if (screen_presenter() != PresenterKind::Sdl) return;
    uint64_t now = clock::now_ms();
    if (now - last_ < 10 && !clock::is_virtual()) return;  // a busy loop polls at most every 10 ms
    last_ = now;
    screen_wait_input(0);
  }
  bool can_wait() override { return screen_presenter() == PresenterKind::Sdl; }

 private:
  uint64_t last_ = 0;
};

Router& router() {
  static Router* r = [] {
    auto* x = new Router;
    screen_set_input_sink(x);
    static ScreenEvents events;
    if (!event_source()) set_event_source(&events);
    return x;
  }();
  return *r;
}

struct DeferInfo {
  std::vector<WINDOWPOS> moves;
};

}  // namespace

bool route_next_raw_input() {
  auto& q = raw_input();
  if (q.empty()) return false;
  InputEvent e = q.front();
  q.pop_front();
  router().route(e, true);
  return true;
}

bool raw_input_pending() { return !raw_input().empty(); }

void init_input() { router(); }

bool take_text_key(const MSG& msg) {
  auto& pending = text_keys();
  for (auto it = pending.begin(); it != pending.end(); ++it)
    if (it->hwnd == msg.hwnd && it->vk == msg.wParam && it->time == msg.time) {
      pending.erase(it);
      return true;
    }
  return false;
}

}  // namespace plat::user

using namespace plat::user;

namespace plat::testing {

void inject(const InputEvent& e) { router().route(e, false); }

void present(const InputEvent& e) { router().on_input(e); }

void mouse_move(int x, int y) {
  InputEvent e{};
  e.kind = InputKind::MouseMove;
  e.x = x;
  e.y = y;
  inject(e);
}

void mouse_button(int x, int y, bool down, MouseButton button) {
  InputEvent e{};
  e.kind = down ? InputKind::MouseDown : InputKind::MouseUp;
  e.button = button;
  e.x = x;
  e.y = y;
  inject(e);
}

void click(int x, int y, MouseButton button) {
  mouse_move(x, y);
  pump();
  mouse_button(x, y, true, button);
  pump();
  mouse_button(x, y, false, button);
  pump();
}

void key(UINT vk, bool down) {
  InputEvent e{};
  e.kind = down ? InputKind::KeyDown : InputKind::KeyUp;
  e.vk = vk;
  e.scan = MapVirtualKeyA(vk, 0);
  inject(e);
}

void press(UINT vk) {
  key(vk, true);
  pump();
  key(vk, false);
  pump();
}

}  // namespace plat::testing

extern "C" {

BOOL WINAPI SetCursorPos(int x, int y) {
  plat::testing::mouse_move(x, y);
  return TRUE;
}

HWND WINAPI WindowFromPoint(POINT pt) {
  int hit = 0;
  Window* w = from_point(desktop()->first_child, pt, &hit, true);
  return w ? w->hwnd : nullptr;
}

HWND WINAPI ChildWindowFromPointEx(HWND parent, POINT pt, UINT flags) {
  Window* p = window_from(parent);
  if (!p) return nullptr;
  RECT cl{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (!PtInRect(&cl, pt)) return nullptr;
  for (Window* c = p->first_child; c; c = c->next) {
    if ((flags & CWP_SKIPINVISIBLE) && !(c->style & WS_VISIBLE)) continue;
    if ((flags & CWP_SKIPDISABLED) && (c->style & WS_DISABLED)) continue;
    if ((flags & CWP_SKIPTRANSPARENT) && (c->exstyle & WS_EX_TRANSPARENT)) continue;
    if (PtInRect(&c->rect, pt)) return c->hwnd;
  }
  return parent;
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT pt) { return ChildWindowFromPointEx(parent, pt, CWP_ALL); }

BOOL WINAPI TrackMouseEvent(LPTRACKMOUSEEVENT tme) {
  if (!tme || tme->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MouseState& s = ms();
  if (tme->dwFlags & TME_QUERY) {
    tme->dwFlags = s.track ? s.track_flags : 0;
    tme->hwndTrack = s.track;
    tme->dwHoverTime = 0;
    return TRUE;
  }
  if (!window_from(tme->hwndTrack)) return FALSE;
  if (tme->dwFlags & TME_CANCEL) {
    if (s.track == tme->hwndTrack) {
      s.track_flags &= ~(tme->dwFlags & (TME_LEAVE | TME_HOVER | TME_NONCLIENT));
      if (!(s.track_flags & TME_LEAVE)) s.track = nullptr;
    }
    return TRUE;
  }
  if (!(tme->dwFlags & TME_LEAVE)) return TRUE;
  s.track = tme->hwndTrack;
  s.track_flags = tme->dwFlags & (TME_LEAVE | TME_NONCLIENT);
  // Already outside: the leave message comes at once.
  int hit = HTNOWHERE;
  Window* over = target_at(cursor_pos(), &hit);
  check_leave(over ? over->hwnd : nullptr, hit);
  return TRUE;
}

HDWP WINAPI BeginDeferWindowPos(int n) {
  if (n < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* d = new DeferInfo;
  d->moves.reserve(static_cast<size_t>(n));
  return plat::make_handle<HDWP>(plat::handle_new(plat::ObjKind::DeferWindowPos, d));
}

HDWP WINAPI DeferWindowPos(HDWP hdwp, HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  auto* d = plat::handle_object<DeferInfo>(hdwp, plat::ObjKind::DeferWindowPos);
  if (!d) {
    SetLastError(ERROR_INVALID_DWP_HANDLE);
    return nullptr;
  }
  if (!window_from(hwnd)) {
    // As on Windows, a failed call frees the whole batch.
    plat::handle_free(plat::handle_value(hdwp));
    delete d;
    return nullptr;
  }
  for (auto& m : d->moves)
    if (m.hwnd == hwnd) {
      // A second move of the same window in the batch updates the first.
      if (!(flags & SWP_NOMOVE)) {
        m.x = x;
        m.y = y;
        m.flags &= ~static_cast<UINT>(SWP_NOMOVE);
      }
      if (!(flags & SWP_NOSIZE)) {
        m.cx = cx;
        m.cy = cy;
        m.flags &= ~static_cast<UINT>(SWP_NOSIZE);
      }
      if (!(flags & SWP_NOZORDER)) {
        m.hwndInsertAfter = after;
        m.flags &= ~static_cast<UINT>(SWP_NOZORDER);
      }
      m.flags |= flags & ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
      return hdwp;
    }
  d->moves.push_back(WINDOWPOS{hwnd, after, x, y, cx, cy, flags});
  return hdwp;
}

BOOL WINAPI EndDeferWindowPos(HDWP hdwp) {
  auto* d = plat::handle_object<DeferInfo>(hdwp, plat::ObjKind::DeferWindowPos);
  if (!d) {
    SetLastError(ERROR_INVALID_DWP_HANDLE);
    return FALSE;
  }
  plat::handle_free(plat::handle_value(hdwp));
  BOOL ok = TRUE;
  for (auto& m : d->moves)
    if (IsWindow(m.hwnd) && !SetWindowPos(m.hwnd, m.hwndInsertAfter, m.x, m.y, m.cx, m.cy, m.flags)) ok = FALSE;
  delete d;
  return ok;
}

}  // extern "C"
