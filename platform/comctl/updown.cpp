// The up-down control: two arrow buttons that step a position within a range, optionally
// beside a buddy window whose text shows the position and whose arrow keys step it.
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

enum class Half { None, Up, Down };

struct UpDown {
  HWND hwnd = nullptr;
  HWND buddy = nullptr;
  int lower = 100, upper = 0;  // the classic default range runs backwards
  int pos = 0;
  Half pressed = Half::None;
  bool inside = false;  // the pointer is over the pressed arrow
  UINT_PTR timer = 0;
  DWORD press_time = 0;  // for the acceleration while held
  bool key_down = false;  // an arrow key of the buddy is held
};

constexpr UINT_PTR kRepeatTimer = 1;
constexpr char16_t kBuddyProp[] = u"plat.updown";
constexpr char16_t kBuddyProcProp[] = u"plat.updown.proc";

DWORD style(const UpDown* u) { return style_of(u->hwnd); }
bool horizontal(const UpDown* u) { return style(u) & UDS_HORZ; }
int lo(const UpDown* u) { return std::min(u->lower, u->upper); }
int hi(const UpDown* u) { return std::max(u->lower, u->upper); }

std::u16string format(const UpDown* u, int v) {
  unsigned long long m =
      v < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(v)) : static_cast<unsigned long long>(v);
  bool group = !(style(u) & UDS_NOTHOUSANDS);
  std::u16string rev;
  int n = 0;
  do {
    if (group && n && n % 3 == 0) rev += u',';
    rev += static_cast<char16_t>(u'0' + m % 10);
    m /= 10;
    ++n;
  } while (m);
  if (v < 0) rev += u'-';
  return std::u16string(rev.rbegin(), rev.rend());
}

void write_buddy(UpDown* u) {
  if (!(style(u) & UDS_SETBUDDYINT) || !IsWindow(u->buddy)) return;
  SetWindowTextW(u->buddy, format(u, u->pos).c_str());
}

// Reads the buddy's number into the position; false when there is no buddy or its text is not
// a number within the range (the position then stays).
bool read_buddy(UpDown* u) {
  if (!(style(u) & UDS_SETBUDDYINT)) return true;
  if (!IsWindow(u->buddy)) return false;
  char16_t buf[64];
  int n = GetWindowTextW(u->buddy, buf, 64);
  std::string s;
  for (int i = 0; i < n; ++i) {
    char16_t c = buf[i];
    if (c == u',') continue;  // thousands separators as the control writes them
    if (c > 0x7F) return false;
    s += static_cast<char>(c);
  }
  size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  if (b == std::string::npos) return false;
  s = s.substr(b, e - b + 1);
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  if (!end || *end || end == s.c_str()) return false;
  if (v < lo(u) || v > hi(u)) return false;
  u->pos = static_cast<int>(v);
  return true;
}

int clamp_pos(const UpDown* u, long long v) { return static_cast<int>(std::clamp<long long>(v, lo(u), hi(u))); }

void notify_scroll(UpDown* u, WORD code) {
  HWND p = GetParent(u->hwnd);
  if (!p) return;
  SendMessageW(p, horizontal(u) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(u->pos)),
               reinterpret_cast<LPARAM>(u->hwnd));
}

// One step of `steps` towards the upper end (negative: towards the lower end).
void step(UpDown* u, int steps) {
  HWND h = u->hwnd;
  read_buddy(u);
  int delta = u->upper >= u->lower ? steps : -steps;
  NMUPDOWN nm{};
  nm.iPos = u->pos;
  nm.iDelta = delta;
  // The parent may refuse the step by answering non-zero.
  if (send_notify(h, &nm.hdr, UDN_DELTAPOS)) return;
  if (!IsWindow(h)) return;
  long long next = static_cast<long long>(u->pos) + nm.iDelta;
  if (style(u) & UDS_WRAP) {
    if (next > hi(u))
      next = lo(u);
    else if (next < lo(u))
      next = hi(u);
  }
  int np = clamp_pos(u, next);
  if (np != u->pos) {
    u->pos = np;
    write_buddy(u);
  }
  notify_scroll(u, SB_THUMBPOSITION);
}

// Steps grow while an arrow is held: 1 at first, 5 after two seconds, 20 after five.
int accelerated(const UpDown* u) {
  DWORD held = GetTickCount() - u->press_time;
  if (held >= 5000) return 20;
  if (held >= 2000) return 5;
  return 1;
}

Half half_at(const UpDown* u, POINT p) {
  RECT r;
  GetClientRect(u->hwnd, &r);
  if (!PtInRect(&r, p)) return Half::None;
  if (horizontal(u)) return p.x >= (r.right - r.left) / 2 ? Half::Up : Half::Down;
  return p.y < (r.bottom - r.top) / 2 ? Half::Up : Half::Down;
}

void stop(UpDown* u) {
  if (u->timer) KillTimer(u->hwnd, kRepeatTimer);
  u->timer = 0;
  u->pressed = Half::None;
  u->inside = false;
  InvalidateRect(u->hwnd, nullptr, FALSE);
}

// An aligned up-down whose buddy has a sunken client edge joins the buddy as one field: it
// overlaps the buddy's edge on the near side and draws the rest of that edge around its arrows.
bool joins_buddy(const UpDown* u) {
  return (style(u) & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) && IsWindow(u->buddy) &&
         (GetWindowLongW(u->buddy, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

void paint(UpDown* u, HDC dc) {
  RECT r;
  GetClientRect(u->hwnd, &r);
  if (joins_buddy(u)) {
    UINT sides = BF_TOP | BF_BOTTOM | ((style(u) & UDS_ALIGNLEFT) ? BF_LEFT : BF_RIGHT);
    plat::painter::edge(dc, r, EDGE_SUNKEN, sides | BF_ADJUST);
  }
  bool disabled = !IsWindowEnabled(u->hwnd);
  RECT up = r, down = r;
  using plat::painter::Arrow;
  Arrow a_up = Arrow::Up, a_down = Arrow::Down;
  if (horizontal(u)) {
    down.right = up.left = r.left + (r.right - r.left) / 2;
    a_up = Arrow::Right;
    a_down = Arrow::Left;
  } else {
    up.bottom = down.top = r.top + (r.bottom - r.top) / 2;
  }
  UINT up_state = (u->pressed == Half::Up && u->inside ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0);
  UINT down_state = (u->pressed == Half::Down && u->inside ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0);
  plat::painter::scroll_button(dc, up, a_up, up_state);
  plat::painter::scroll_button(dc, down, a_down, down_state);
}

// ---- the buddy --------------------------------------------------------------------------------

// The buddy's own procedure, found again through its props when the up-down is gone.
LRESULT CALLBACK buddy_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto old = reinterpret_cast<WNDPROC>(GetPropW(h, kBuddyProcProp));
  HWND ud = static_cast<HWND>(GetPropW(h, kBuddyProp));
  UpDown* u = IsWindow(ud) ? state_of<UpDown>(ud) : nullptr;
  if (u && u->buddy == h && (style(u) & UDS_ARROWKEYS) && IsWindowEnabled(ud)) {
    bool vert_keys = !horizontal(u);
    UINT up_key = vert_keys ? VK_UP : VK_RIGHT, down_key = vert_keys ? VK_DOWN : VK_LEFT;
    if (msg == WM_KEYDOWN && (wp == up_key || wp == down_key)) {
      if (!u->key_down) u->press_time = GetTickCount();
      u->key_down = true;
      step(u, (wp == up_key ? 1 : -1) * accelerated(u));
      return 0;
    }
    if (msg == WM_KEYUP && (wp == up_key || wp == down_key) && u->key_down) {
      u->key_down = false;
      notify_scroll(u, SB_ENDSCROLL);
      return 0;
    }
  }
  if (msg == WM_NCPAINT && u && u->buddy == h && joins_buddy(u)) {
    // The buddy's frame lies partly under the arrows: they are drawn again over it.
    LRESULT r = old ? CallWindowProcW(old, h, msg, wp, lp) : DefWindowProcW(h, msg, wp, lp);
    InvalidateRect(ud, nullptr, FALSE);
    return r;
  }
  if (msg == WM_NCDESTROY) {
    RemovePropW(h, kBuddyProp);
    RemovePropW(h, kBuddyProcProp);
    if (old && reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC)) == buddy_proc)
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  }
  return old ? CallWindowProcW(old, h, msg, wp, lp) : DefWindowProcW(h, msg, wp, lp);
}

void hook_buddy(UpDown* u) {
  HWND b = u->buddy;
  if (!IsWindow(b)) return;
  SetPropW(b, kBuddyProp, u->hwnd);
  if (!GetPropW(b, kBuddyProcProp)) {
    auto old = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buddy_proc)));
    SetPropW(b, kBuddyProcProp, reinterpret_cast<HANDLE>(old));
  }
}

// Puts the control beside its buddy, inside the buddy's old rectangle.
void align(UpDown* u) {
  DWORD s = style(u);
  if (!(s & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || !IsWindow(u->buddy)) return;
  HWND parent = GetParent(u->hwnd);
  RECT br;
  GetWindowRect(u->buddy, &br);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&br), 2);
  RECT ur;
  GetWindowRect(u->hwnd, &ur);
  int width = ur.right - ur.left;
  if (width <= 0) width = GetSystemMetrics(SM_CXVSCROLL);
  int height = br.bottom - br.top;
  // Joined to the buddy, the control covers the buddy's edge on its side.
  int overlap = joins_buddy(u) ? GetSystemMetrics(SM_CXEDGE) : 0;
  int x;
  if (s & UDS_ALIGNLEFT) {
    x = br.left;
    br.left += width - overlap;
  } else {
    x = br.right - width;
    br.right = x + overlap;
  }
  SetWindowPos(u->buddy, nullptr, br.left, br.top, std::max<LONG>(0, br.right - br.left), height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(u->hwnd, nullptr, x, br.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND set_buddy(UpDown* u, HWND buddy) {
  HWND old = u->buddy;
  if (IsWindow(old) && GetPropW(old, kBuddyProp) == u->hwnd) RemovePropW(old, kBuddyProp);
  u->buddy = IsWindow(buddy) ? buddy : nullptr;
  if (u->buddy) {
    hook_buddy(u);
    align(u);
  }
  return old;
}

// ---- messages --------------------------------------------------------------------------------

void on_destroy(UpDown* u) {
  if (IsWindow(u->buddy) && GetPropW(u->buddy, kBuddyProp) == u->hwnd) RemovePropW(u->buddy, kBuddyProp);
}

// A press steps once at once, then repeats from a timer while the button is held.
void on_lbutton_down(UpDown* u, LPARAM lp) {
  HWND h = u->hwnd;
  Half half = half_at(u, point_of(lp));
  if (half == Half::None || !IsWindowEnabled(h)) return;
  if (IsWindow(u->buddy) && GetFocus() != u->buddy) SetFocus(u->buddy);
  if (!IsWindow(h)) return;
  u->pressed = half;
  u->inside = true;
  u->press_time = GetTickCount();
  SetCapture(h);
  InvalidateRect(h, nullptr, FALSE);
  step(u, half == Half::Up ? 1 : -1);
  if (IsWindow(h) && u->pressed != Half::None) u->timer = SetTimer(h, kRepeatTimer, 500, nullptr);
}

void on_mouse_move(UpDown* u, LPARAM lp) {
  if (u->pressed == Half::None) return;
  bool inside = half_at(u, point_of(lp)) == u->pressed;
  if (inside == u->inside) return;
  u->inside = inside;
  InvalidateRect(u->hwnd, nullptr, FALSE);
}

void on_timer(UpDown* u, WPARAM id) {
  if (id != kRepeatTimer || u->pressed == Half::None) return;
  if (u->timer) KillTimer(u->hwnd, kRepeatTimer);
  u->timer = SetTimer(u->hwnd, kRepeatTimer, 100, nullptr);
  if (u->inside) step(u, (u->pressed == Half::Up ? 1 : -1) * accelerated(u));
}

void on_lbutton_up(UpDown* u) {
  if (u->pressed == Half::None) return;
  stop(u);
  if (GetCapture() == u->hwnd) ReleaseCapture();
  notify_scroll(u, SB_ENDSCROLL);
}

// With UDS_ARROWKEYS the arrow keys step; returns false for keys left to the default.
bool on_keydown(UpDown* u, WPARAM vk) {
  if (!(style(u) & UDS_ARROWKEYS) || (vk != VK_UP && vk != VK_DOWN && vk != VK_LEFT && vk != VK_RIGHT)) return false;
  step(u, (vk == VK_UP || vk == VK_RIGHT) ? 1 : -1);
  return true;
}

void set_range(UpDown* u, int lower, int upper) {
  u->lower = lower;
  u->upper = upper;
  u->pos = clamp_pos(u, u->pos);
  InvalidateRect(u->hwnd, nullptr, FALSE);
}

void get_range32(const UpDown* u, int* lower, int* upper) {
  if (lower) *lower = u->lower;
  if (upper) *upper = u->upper;
}

// UDM_SETPOS carries and answers a 16-bit position, UDM_SETPOS32 a 32-bit one.
LRESULT set_pos(UpDown* u, long long pos, bool short_form) {
  int old = u->pos;
  u->pos = clamp_pos(u, pos);
  write_buddy(u);
  InvalidateRect(u->hwnd, nullptr, FALSE);
  return short_form ? static_cast<LRESULT>(static_cast<short>(old)) : old;
}

// The position is read back from the buddy's text; the high word (or *error) tells a failure.
LRESULT get_pos(UpDown* u) {
  bool ok = read_buddy(u);
  return MAKELONG(static_cast<WORD>(u->pos), ok ? 0 : 1);
}

LRESULT get_pos32(UpDown* u, BOOL* error) {
  bool ok = read_buddy(u);
  if (error) *error = ok ? FALSE : TRUE;
  return u->pos;
}

}  // namespace

LRESULT CALLBACK updown_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  UpDown* u = attach_state<UpDown>(h, msg);
  if (!u) return DefWindowProcW(h, msg, wp, lp);
  switch (msg) {
    case WM_CREATE:
      // The automatic buddy is the window just before this one in z-order.
      if (style(u) & UDS_AUTOBUDDY) set_buddy(u, GetWindow(h, GW_HWNDPREV));
      return 0;
    case WM_DESTROY: on_destroy(u); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(h, wp, [&](HDC dc) { paint(u, dc); }); return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: on_lbutton_down(u, lp); return 0;
    case WM_MOUSEMOVE: on_mouse_move(u, lp); return 0;
    case WM_TIMER: on_timer(u, wp); return 0;
    case WM_LBUTTONUP: on_lbutton_up(u); return 0;
    case WM_CAPTURECHANGED:
      if (u->pressed != Half::None) stop(u);
      return 0;
    case WM_KEYDOWN:
      if (on_keydown(u, wp)) return 0;
      break;
    case UDM_SETRANGE: set_range(u, static_cast<short>(HIWORD(lp)), static_cast<short>(LOWORD(lp))); return 0;
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(u->upper), static_cast<WORD>(u->lower));
    case UDM_SETRANGE32: set_range(u, static_cast<int>(wp), static_cast<int>(lp)); return 0;
    case UDM_GETRANGE32: get_range32(u, reinterpret_cast<int*>(wp), reinterpret_cast<int*>(lp)); return 0;
    case UDM_SETPOS: return set_pos(u, static_cast<short>(LOWORD(lp)), true);
    case UDM_SETPOS32: return set_pos(u, static_cast<int>(lp), false);
    case UDM_GETPOS: return get_pos(u);
    case UDM_GETPOS32: return get_pos32(u, reinterpret_cast<BOOL*>(lp));
    case UDM_SETBUDDY: return reinterpret_cast<LRESULT>(set_buddy(u, reinterpret_cast<HWND>(wp)));
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(u->buddy);
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace plat::comctl

extern "C" {
void WINAPI InitCommonControls(void) {}
BOOL WINAPI InitCommonControlsEx(const INITCOMMONCONTROLSEX* icc) {
  return icc && icc->dwSize == sizeof(INITCOMMONCONTROLSEX);
}
}
