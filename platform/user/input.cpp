// Activation, focus, capture, keyboard state, the cursor position and TranslateMessage.
#include "user/wm_internal.h"

#include <cstring>

namespace plat::user {
namespace {

// There is one instance of this for the whole program. It keeps handles, not Window pointers,
// because a message handler may destroy a window at any time; code that needs the window looks the
// handle up again.
struct InputState {
  HWND active = nullptr;
  HWND focus = nullptr;
  HWND capture = nullptr;
  POINT cursor{0, 0};
  // Bit 0x80 means the key is down and bit 0x01 is the toggle, which flips on each new press.
  BYTE keys[256] = {};  // state as of the last input message retrieved (GetKeyState)
  // Only bit 0x80 is used here; no toggle is kept.
  BYTE async_keys[256] = {};  // state as the input arrived (GetAsyncKeyState)
};

InputState& st() {
  static InputState s;
  return s;
}

// Accepts null and answers false for it, so callers can pass an owner or a lookup result directly.
bool can_activate(const Window* w) {
  return w && is_top_level(w) && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !w->destroying;
}

// The window that becomes active when `w` stops being: its owner if it can, else the next
// top-level window in z-order that can.
Window* other_window(Window* w) {
  if (w->owner && can_activate(w->owner)) return w->owner;
  // Tool windows are skipped in this search only; an owner that is a tool window has already been
  // accepted above.
  for (Window* c = desktop()->first_child; c; c = c->next)
    if (c != w && can_activate(c) && !(c->exstyle & WS_EX_TOOLWINDOW)) return c;
  return nullptr;
}

// The handles are collected before anything is sent, because a handler may create, destroy or
// reorder top-level windows and break a walk along the live list. Each handle is then looked up
// again, so windows that died meanwhile are skipped.
void send_activate_app(bool active, HWND except) {
  std::vector<HWND> list;
  for (Window* c = desktop()->first_child; c; c = c->next)
    if (c->hwnd != except) list.push_back(c->hwnd);
  for (HWND h : list)
    if (Window* w = window_peek(h)) send(w, WM_ACTIVATEAPP, active, static_cast<LPARAM>(GetCurrentThreadId()));
}

// Returns the previous focus, or null when a hook refuses the change. Setting the window that
// already has the focus runs no hook and sends nothing.
HWND set_focus(HWND hwnd) {
  InputState& s = st();
  HWND old = s.focus;
  if (old == hwnd) return old;
  if (call_hooks(WH_CBT, HCBT_SETFOCUS, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(old))) return nullptr;
  // Stored before the messages go out, so handlers that ask for the focus see the new window, and
  // the check after WM_KILLFOCUS can tell whether a nested call moved it again.
  s.focus = hwnd;
  note_activity();
  if (Window* o = window_peek(old)) send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (s.focus != hwnd) return old;  // changed while handling WM_KILLFOCUS
  if (Window* w = window_peek(hwnd)) send(w, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

// Deactivates the old window, records the new one, raises it, activates it and then settles the
// focus. Every send can run code that destroys windows or changes activation, so pointers are
// looked up again after each one and must not be carried across.
void set_active(Window* w, bool mouse) {
  InputState& s = st();
  HWND hwnd = w ? w->hwnd : nullptr;
  HWND old = s.active;
  if (old == hwnd) return;
  if (call_hooks(WH_CBT, HCBT_ACTIVATE, reinterpret_cast<WPARAM>(hwnd), 0)) return;
  // The old window is told while it is still recorded as active, so GetActiveWindow in these
  // handlers returns the old handle.
  if (Window* o = window_peek(old)) {
    send(o, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
    if ((o = window_peek(old)))
      send(o, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, (o->style & WS_MINIMIZE) ? 1 : 0), reinterpret_cast<LPARAM>(hwnd));
  }
  // The old window's handlers may have destroyed the new one; the change then ends with no active
  // window.
  if (hwnd && !window_peek(hwnd)) hwnd = nullptr;
  s.active = hwnd;
  note_activity();
  // WM_ACTIVATEAPP marks only the step between no active window and some active window. Going from
  // one window to another sends neither.
  if (!old && hwnd) send_activate_app(true, nullptr);
  if (old && !hwnd) send_activate_app(false, nullptr);
  if (!(w = window_peek(hwnd))) {
    // With nothing active, no window may keep the focus.
    if (!hwnd && s.focus) set_focus(nullptr);
    return;
  }
  if (!(w->style & WS_MINIMIZE)) {
    // SWP_NOACTIVATE makes this a pure z-order change, so raising the window does not start
    // another activation.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    if (!(w = window_peek(hwnd))) return;
  }
  send(w, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(old));
  if (!(w = window_peek(hwnd))) return;
  send(w, WM_ACTIVATE, MAKEWPARAM(mouse ? WA_CLICKACTIVE : WA_ACTIVE, (w->style & WS_MINIMIZE) ? 1 : 0),
       reinterpret_cast<LPARAM>(old));
  // Focus follows activation unless the window put it on one of its own children.
  if (s.active == hwnd) {
    // A WM_ACTIVATE handler may already have focused a control inside this window, and that choice
    // is kept. If the handler activated another window, the outer test fails and the focus is left
    // to that nested change.
    Window* f = window_peek(s.focus);
    if (!f || top_level_of(f) != window_peek(hwnd)) set_focus(hwnd);
  }
}

}  // namespace

POINT cursor_pos() { return st().cursor; }

void activate(Window* w, bool mouse) { set_active(w, mouse); }

// The focus is dealt with before the activation, so that set_active can then give it to the next
// window without this step taking it away again.
void window_hidden(Window* w) {
  InputState& s = st();
  Window* f = window_peek(s.focus);
  if (f && (f == w || is_descendant(w, f))) {
    // Hiding takes the focus away; a hidden child gives it back to its top-level window.
    set_focus(is_top_level(w) ? nullptr : top_level_of(w)->hwnd);
  }
  if (is_top_level(w) && s.active == w->hwnd) set_active(other_window(w), false);
}

// Activation moves on while the window still exists, so it can still receive its deactivation
// messages.
void before_destroy(Window* w) {
  InputState& s = st();
  if (is_top_level(w) && s.active == w->hwnd) set_active(other_window(w), false);
}

// Clears the stored handles silently: no hooks run and no messages are sent.
void forget_window(Window* w) {
  InputState& s = st();
  if (s.focus == w->hwnd) s.focus = nullptr;
  if (s.capture == w->hwnd) s.capture = nullptr;
  if (s.active == w->hwnd) s.active = nullptr;
}

// Updates the state behind GetKeyState one retrieved message at a time, so a handler sees the keys
// as they were at its message even if later input is already queued.
void input_retrieved(const MSG& msg) {
  InputState& s = st();
  auto set = [&](UINT vk, bool down) {
    if (vk > 255) return;
    // Auto-repeat must not flip the toggle, hence the test for a key that was up. For Caps Lock
    // from 0x00: press gives 0x81, repeat keeps 0x81, release gives 0x01, the next press 0x80 and
    // its release 0x00.
    if (down && !(s.keys[vk] & 0x80)) s.keys[vk] ^= 0x01;  // toggle on each press
    s.keys[vk] = static_cast<BYTE>((s.keys[vk] & 0x01) | (down ? 0x80 : 0));
  };
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
      UINT vk = static_cast<UINT>(msg.wParam & 0xFF);
      set(vk, down);
      // A left or right key also drives the generic entry, which is the one TranslateMessage
      // reads.
      if (vk == VK_LSHIFT || vk == VK_RSHIFT) set(VK_SHIFT, down);
      if (vk == VK_LCONTROL || vk == VK_RCONTROL) set(VK_CONTROL, down);
      if (vk == VK_LMENU || vk == VK_RMENU) set(VK_MENU, down);
      break;
    }
    case WM_LBUTTONDOWN: set(VK_LBUTTON, true); break;
    case WM_LBUTTONUP: set(VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN: set(VK_RBUTTON, true); break;
    case WM_RBUTTONUP: set(VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN: set(VK_MBUTTON, true); break;
    case WM_MBUTTONUP: set(VK_MBUTTON, false); break;
  }
}

void set_async_key(UINT vk, bool down) {
  InputState& s = st();
  if (vk > 255) return;
  s.async_keys[vk] = down ? 0x80 : 0;
}

void set_cursor_pos_raw(POINT p) { st().cursor = p; }

// The character a key makes with the US keyboard layout; 0 for none.
int key_char(UINT vk, bool shift, bool caps, bool ctrl) {
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl with a letter gives control codes 1 to 26, whatever Shift and Caps Lock say: Ctrl+C is
    // 3.
    if (ctrl) return static_cast<int>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other, so both together give lower case. Caps Lock affects
    // letters only.
    return (shift != caps) ? static_cast<int>(vk) : static_cast<int>(vk - 'A' + 'a');
  }
  if (ctrl) {
    if (vk == VK_SPACE) return ' ';
    if (vk == VK_RETURN) return '\n';
    if (vk == VK_BACK) return 0x7F;
    if (vk == VK_OEM_4) return 0x1B;
    if (vk == VK_OEM_6) return 0x1D;
    if (vk == VK_OEM_5) return 0x1C;
    return 0;
  }
  static const char kDigits[] = ")!@#$%^&*(";
  // The string is indexed by the digit's value, so Shift+2 picks index 2, '@'.
  if (vk >= '0' && vk <= '9') return shift ? kDigits[vk - '0'] : static_cast<int>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<int>('0' + vk - VK_NUMPAD0);
  switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return '\r';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_ESCAPE: return 0x1B;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    case VK_OEM_1: return shift ? ':' : ';';
    case VK_OEM_PLUS: return shift ? '+' : '=';
    case VK_OEM_COMMA: return shift ? '<' : ',';
    case VK_OEM_MINUS: return shift ? '_' : '-';
    case VK_OEM_PERIOD: return shift ? '>' : '.';
    case VK_OEM_2: return shift ? '?' : '/';
    case VK_OEM_3: return shift ? '~' : '`';
    case VK_OEM_4: return shift ? '{' : '[';
    case VK_OEM_5: return shift ? '|' : '\\';
    case VK_OEM_6: return shift ? '}' : ']';
    case VK_OEM_7: return shift ? '"' : '\'';
  }
  return 0;
}

// Set-1 scan codes of the US keyboard, by virtual key.
UINT scan_code(UINT vk) {
  static const char kRow1[] = "QWERTYUIOP", kRow2[] = "ASDFGHJKL", kRow3[] = "ZXCVBNM";
  // Keys in one letter row have consecutive codes, so the position is added to the row's first
  // code: 'E' is at index 2 and gives 0x12.
  for (UINT i = 0; kRow1[i]; ++i)
    if (vk == static_cast<UINT>(kRow1[i])) return 0x10 + i;
  for (UINT i = 0; kRow2[i]; ++i)
    if (vk == static_cast<UINT>(kRow2[i])) return 0x1E + i;
  for (UINT i = 0; kRow3[i]; ++i)
    if (vk == static_cast<UINT>(kRow3[i])) return 0x2C + i;
  if (vk >= '1' && vk <= '9') return 0x02 + (vk - '1');
  if (vk >= VK_F1 && vk <= VK_F10) return 0x3B + (vk - VK_F1);
  switch (vk) {
    // On the keyboard 0 follows 9, so its code comes after 0x0A and does not fit the range above.
    case '0': return 0x0B;
    case VK_ESCAPE: return 0x01;
    case VK_OEM_MINUS: return 0x0C;
    case VK_OEM_PLUS: return 0x0D;
    case VK_BACK: return 0x0E;
    case VK_TAB: return 0x0F;
    case VK_OEM_4: return 0x1A;
    case VK_OEM_6: return 0x1B;
    case VK_RETURN: return 0x1C;
    // Generic and left keys share a code. The right Shift has its own below, while the right Ctrl
    // and right Alt are not listed and give 0.
    case VK_CONTROL:
    case VK_LCONTROL: return 0x1D;
    case VK_OEM_1: return 0x27;
    case VK_OEM_7: return 0x28;
    case VK_OEM_3: return 0x29;
    case VK_SHIFT:
    case VK_LSHIFT: return 0x2A;
    case VK_OEM_5: return 0x2B;
    case VK_OEM_COMMA: return 0x33;
    case VK_OEM_PERIOD: return 0x34;
    case VK_OEM_2: return 0x35;
    case VK_RSHIFT: return 0x36;
    case VK_MULTIPLY: return 0x37;
    case VK_MENU:
    case VK_LMENU: return 0x38;
    case VK_SPACE: return 0x39;
    case VK_CAPITAL: return 0x3A;
    case VK_NUMLOCK: return 0x45;
    case VK_SCROLL: return 0x46;
    case VK_HOME: return 0x47;
    case VK_UP: return 0x48;
    case VK_PRIOR: return 0x49;
    case VK_LEFT: return 0x4B;
    case VK_RIGHT: return 0x4D;
    case VK_END: return 0x4F;
    case VK_DOWN: return 0x50;
    case VK_NEXT: return 0x51;
    case VK_INSERT: return 0x52;
    case VK_DELETE: return 0x53;
    case VK_F11: return 0x57;
    case VK_F12: return 0x58;
  }
  return 0;
}

}  // namespace plat::user

using namespace plat::user;

extern "C" {

HWND WINAPI GetActiveWindow(void) { return st().active; }
// Returns the window that was active before the call, even if a hook then kept it active. A child
// handle stands for its top-level window.
HWND WINAPI SetActiveWindow(HWND hwnd) {
  HWND old = st().active;
  if (!hwnd) {
    set_active(nullptr, false);
    return old;
  }
  Window* w = window_from(hwnd);
  if (!w) return nullptr;
  w = top_level_of(w);
  if (w->style & WS_DISABLED) return nullptr;
  set_active(w, false);
  return old;
}
// One application owns the screen: the foreground window is the active one.
HWND WINAPI GetForegroundWindow(void) { return st().active; }
BOOL WINAPI SetForegroundWindow(HWND hwnd) {
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  // The result reports only that the handle was valid; a hook may still have refused the
  // activation.
  set_active(top_level_of(w), false);
  return TRUE;
}

HWND WINAPI SetFocus(HWND hwnd) {
  if (!hwnd) return set_focus(nullptr);
  Window* w = window_from(hwnd);
  if (!w) return nullptr;
  // A window in a disabled or minimised chain cannot take the focus.
  for (Window* p = w; p && p != desktop(); p = p->parent)
    if (p->style & (WS_DISABLED | WS_MINIMIZE)) return nullptr;
  Window* top = top_level_of(w);
  if (top->hwnd != st().active) {
    // Activation comes first, as the focus must lie within the active window. It may put the focus
    // on the top-level window, and the final set_focus then moves it to the requested one.
    set_active(top, false);
    // A hook may have refused the activation, or a handler may have destroyed the window or
    // activated another.
    if (!window_peek(hwnd) || st().active != top->hwnd) return nullptr;
  }
  return set_focus(hwnd);
}
HWND WINAPI GetFocus(void) { return st().focus; }

HWND WINAPI SetCapture(HWND hwnd) {
  InputState& s = st();
  HWND old = s.capture;
  if (hwnd && !window_from(hwnd)) return nullptr;
  // Recorded before the loser is told, so its handler already sees the new capture. Capturing
  // again with the same window sends nothing.
  s.capture = hwnd;
  if (old && old != hwnd)
    if (Window* o = window_peek(old)) send(o, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return old;
}
BOOL WINAPI ReleaseCapture(void) {
  InputState& s = st();
  HWND old = s.capture;
  // Cleared before the send, so a handler that calls ReleaseCapture again does not cause a second
  // message.
  s.capture = nullptr;
  if (Window* o = window_peek(old)) send(o, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}
HWND WINAPI GetCapture(void) { return st().capture; }

SHORT WINAPI GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  BYTE k = st().keys[vk];
  // A key that is down gives a negative SHORT, which callers test with < 0. For example, 0x81
  // becomes 0xFF81, while a toggled key that is up gives 1.
  return static_cast<SHORT>(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}
SHORT WINAPI GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  // Only the down bit is reported; the low bit is always 0.
  return static_cast<SHORT>((st().async_keys[vk] & 0x80) ? 0x8000 : 0);
}

BOOL WINAPI GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  *p = st().cursor;
  return TRUE;
}

UINT WINAPI MapVirtualKeyA(UINT code, UINT type) {
  switch (type) {
    case MAPVK_VK_TO_VSC: return scan_code(code);
    case MAPVK_VSC_TO_VK:
      // Searches upwards and the first match wins, so 0x2A gives VK_SHIFT and 0x36 gives
      // VK_RSHIFT.
      for (UINT vk = 1; vk < 256; ++vk)
        if (scan_code(vk) == code && vk != VK_LSHIFT && vk != VK_LCONTROL && vk != VK_LMENU) return vk;
      return 0;
    case MAPVK_VK_TO_CHAR: {
      int c = key_char(code, false, false, false);
      // Letters are reported in upper case: 'a' is 97 and becomes 65.
      return c >= 'a' && c <= 'z' ? static_cast<UINT>(c - 32) : static_cast<UINT>(c);
    }
  }
  return 0;
}
UINT WINAPI MapVirtualKeyW(UINT code, UINT type) { return MapVirtualKeyA(code, type); }

// Returns TRUE for any of the four key messages, even when no character is posted.
BOOL WINAPI TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN && m != WM_KEYUP && m != WM_SYSKEYUP) return FALSE;
  if (m == WM_KEYUP || m == WM_SYSKEYUP) return TRUE;
  // The presenter's text event supplies this key's character, so posting one here would enter it
  // twice.
  if (m == WM_KEYDOWN && take_text_key(*msg)) return TRUE;
  // Uses GetKeyState, not the async state, so the modifiers match this message and not keys
  // pressed since.
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  // Ctrl is ignored for system keys, so they give their ordinary character as WM_SYSCHAR.
  bool ctrl = GetKeyState(VK_CONTROL) < 0 && m == WM_KEYDOWN;
  int c = key_char(static_cast<UINT>(msg->wParam), shift, caps, ctrl);
  if (c) PostMessageA(msg->hwnd, m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, static_cast<WPARAM>(c), msg->lParam);
  return TRUE;
}

}  // extern "C"
