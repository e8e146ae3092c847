// Scroll bars: the state and geometry every bar shares, the bars of windows, the mouse
// tracking with auto-repeat, and the scroll bar control (including the size grip kind).
#include "comctl/scrollbar_internal.h"

#include <algorithm>
#include <map>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

using plat::painter::ScrollPart;

// The range is inclusive at both ends, and a page of 0 means no page size was given. Apart from
// `track_pos` and `disabled`, values are changed through `set_info`, which keeps `pos` within
// reach of the thumb.
struct Bar {
  int min = 0, max = 0;
  UINT page = 0;
  int pos = 0;
  int track_pos = 0;
  bool disabled = false;  // shown disabled (SIF_DISABLENOSCROLL with nothing to scroll)
};

// The positions the thumb can take: min .. max - (page - 1).
int max_pos(const Bar& b) { return b.max - std::max<int>(static_cast<int>(b.page) - 1, 0); }

// Applies the fields named in `fMask`, in a fixed order: range, then page, then position, since
// each one limits the next. Returns the position actually stored, which may differ from the one
// asked for.
int set_info(Bar& b, const SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    b.min = si.nMin;
    b.max = std::max(si.nMin, si.nMax);
  }
  if (si.fMask & SIF_PAGE) b.page = si.nPage;
  // The span is computed in 64 bits because `max - min + 1` can exceed an int. A page larger than
  // the span is cut down to it: range 0..100 with page 200 stores 101, which leaves 0 as the only
  // position.
  long long span = static_cast<long long>(b.max) - b.min + 1;
  if (static_cast<long long>(b.page) > span) b.page = static_cast<UINT>(span);
  if (si.fMask & SIF_POS) b.pos = si.nPos;
  // The clamp runs even without SIF_POS, so shrinking the range or growing the page pulls the old
  // position back. With range 0..100 and page 10 the highest position is 91, and a request for 100
  // stores 91.
  b.pos = std::clamp(b.pos, b.min, std::max(b.min, max_pos(b)));
  return b.pos;
}

// Writes only the fields asked for and leaves the rest of the caller's structure as it was.
// `track_pos` is the position of the latest thumb drag, which can differ from `pos` until the
// owner sets the new position.
void get_info(const Bar& b, SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    si.nMin = b.min;
    si.nMax = b.max;
  }
  if (si.fMask & SIF_PAGE) si.nPage = b.page;
  if (si.fMask & SIF_POS) si.nPos = b.pos;
  if (si.fMask & SIF_TRACKPOS) si.nTrackPos = b.track_pos;
}

// False as soon as the page covers the whole range, and also for a range of a single value.
bool scrollable(const Bar& b) { return max_pos(b) > b.min; }

// ---- geometry --------------------------------------------------------------------------------

struct Layout {
  RECT r;
  bool vertical;
  int arrow;  // length of each arrow button
  int track_start;  // offset of the track from the bar's start
  int track_len;
  int thumb_pos;  // offset of the thumb inside the track
  int thumb_len;  // 0: no thumb
};

// Offsets run along the bar's long axis, so one calculation serves both directions. With length
// 200, arrows of 17, range 0..100, page 10 and position 50, the track is 166 long, the thumb is
// 166 * 10 / 101 = 16, and it sits at 150 * 50 / 91 = 82.
Layout layout(const RECT& r, bool vertical, const Bar& b) {
  Layout l{r, vertical, 0, 0, 0, 0, 0};
  int len = vertical ? r.bottom - r.top : r.right - r.left;
  l.arrow = plat::painter::scroll_button_length(r, vertical);
  l.track_start = l.arrow;
  l.track_len = std::max(0, len - 2 * l.arrow);
  // An early return leaves `thumb_len` at 0, which `part_at` reads as a track that does not react.
  // The arrow and track fields are already filled in by then.
  if (b.disabled || !scrollable(b)) return l;
  int span = b.max - b.min + 1;
  int thumb = b.page ? MulDiv(l.track_len, static_cast<int>(b.page), span)
                     : GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  // Keeps the thumb large enough to grab when the page is tiny compared with the range. If even
  // that does not fit the track, the thumb is left out altogether.
  thumb = std::max(thumb, 8);
  if (thumb > l.track_len) return l;
  l.thumb_len = thumb;
  int range = max_pos(b) - b.min;
  // The thumb travels over the track minus its own length, so the highest position puts its end
  // exactly at the end of the track.
  l.thumb_pos = range > 0 ? MulDiv(l.track_len - thumb, b.pos - b.min, range) : 0;
  return l;
}

ScrollPart part_at(const Layout& l, POINT p) {
  if (!PtInRect(&l.r, p)) return ScrollPart::None;
  int off = l.vertical ? p.y - l.r.top : p.x - l.r.left;
  if (off < l.arrow) return ScrollPart::LineUp;
  if (off >= l.track_start + l.track_len) return ScrollPart::LineDown;
  if (!l.thumb_len) return ScrollPart::None;
  int t = off - l.track_start;
  if (t < l.thumb_pos) return ScrollPart::PageUp;
  if (t < l.thumb_pos + l.thumb_len) return ScrollPart::Thumb;
  return ScrollPart::PageDown;
}

// A `drag_thumb` of 0 or more replaces the computed thumb offset. The thumb then follows the
// pointer during a drag even though `pos` does not change until the owner sets it.
void draw(HDC dc, const Layout& l, const Bar& b, ScrollPart pressed, bool window_disabled, int drag_thumb = -1) {
  plat::painter::ScrollBarLook look;
  look.vertical = l.vertical;
  look.thumb_pos = drag_thumb >= 0 ? drag_thumb : l.thumb_pos;
  look.thumb_size = l.thumb_len;
  look.pressed = pressed;
  look.disabled = window_disabled || b.disabled;
  look.up_disabled = look.down_disabled = look.disabled || !scrollable(b);
  plat::painter::scroll_bar(dc, l.r, look);
}

// ---- bars of windows -----------------------------------------------------------------------------

struct WindowBars {
  // Indexed directly by the bar constant, SB_HORZ being 0 and SB_VERT 1.
  Bar bars[2];  // SB_HORZ, SB_VERT
};

// The map is allocated once and not freed, so it remains usable while other static objects are
// being destroyed at exit.
std::map<HWND, WindowBars>& window_bars() {
  static auto* m = new std::map<HWND, WindowBars>;
  return *m;
}

// Finds the bars of a window, creating them on first use. Entries are std::map nodes, so a
// reference stays valid when other windows are added or removed.
WindowBars& bars_of(HWND h) {
  auto& m = window_bars();
  auto it = m.find(h);
  if (it != m.end()) return it->second;
  // Entries of destroyed windows are dropped here, when a new window is about to be added. Lookups
  // that succeed do not pay for this sweep.
  for (auto i = m.begin(); i != m.end();) i = IsWindow(i->first) ? std::next(i) : m.erase(i);
  WindowBars wb;
  wb.bars[0].max = wb.bars[1].max = 100;  // a window's bars start with the range 0..100
  return m.emplace(h, wb).first->second;
}

// Paints at once through the window DC, because the bars lie outside the client area and
// invalidating the client area would not reach them.
void redraw_window_bars(HWND h) {
  if (!IsWindowVisible(h)) return;
  HDC dc = GetWindowDC(h);
  if (!dc) return;
  paint_window_scrollbars(h, dc);
  ReleaseDC(h, dc);
}

// The style bit decides whether the bar exists. Changing it alters the size of the client area, so
// SWP_FRAMECHANGED makes the window recalculate its frame; an unchanged style returns first and
// avoids that work.
void show_window_bar(HWND h, int bar, bool show) {
  DWORD flag = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  DWORD s = style_of(h);
  DWORD ns = show ? (s | flag) : (s & ~flag);
  if (ns == s) return;
  SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(ns));
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- tracking ------------------------------------------------------------------------------------

// One press at a time: the mouse has one left button.
struct Tracker {
  HWND hwnd = nullptr;  // the window getting the mouse (the control, or the window of the bar)
  int bar = SB_VERT;  // SB_CTL for the control
  ScrollPart part = ScrollPart::None;
  bool inside = false;  // pointer over the pressed part
  int grab = 0;  // thumb: pointer offset inside the thumb
  int drag_thumb = -1;  // thumb: its pixel offset while dragged
  UINT_PTR timer = 0;
  POINT last{0, 0};  // client coordinates of hwnd
};

Tracker& tracker() {
  static Tracker t;
  return t;
}

Bar* bar_for(HWND h, int bar);
Layout layout_for(HWND h, int bar);  // in the coordinates mouse points arrive in (client of h)
void redraw_bar(HWND h, int bar);

// WM_VSCROLL / WM_HSCROLL as Windows sends them: to the window itself for its bars, to the
// parent with the control's handle for a control.
void notify_scroll(HWND h, int bar, WORD code, int pos = 0) {
  bool vertical = bar == SB_VERT || (bar == SB_CTL && (style_of(h) & SBS_VERT));
  UINT msg = vertical ? WM_VSCROLL : WM_HSCROLL;
  WPARAM wp = MAKEWPARAM(code, static_cast<WORD>(pos));
  if (bar == SB_CTL) {
    if (HWND p = GetParent(h)) SendMessageW(p, msg, wp, reinterpret_cast<LPARAM>(h));
  } else {
    SendMessageW(h, msg, wp, 0);
  }
}

// The up and down codes have the same values as the left and right ones, so horizontal bars need
// no table of their own. Thumb presses send their codes from `track_mouse` instead.
WORD code_for(ScrollPart p) {
  switch (p) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

void CALLBACK repeat(HWND, UINT, UINT_PTR, DWORD);

// A timer without a window gets a new id on each SetTimer call, so the old one must be killed
// first or both would fire. Its callback runs from DispatchMessage, so a message loop has to be
// running.
void start_timer(UINT ms) {
  Tracker& t = tracker();
  if (t.timer) KillTimer(nullptr, t.timer);
  t.timer = SetTimer(nullptr, 0, ms, repeat);
}

// Ends the press without sending a scroll message or releasing the capture; callers do that where
// needed. Calling it with nothing tracked is harmless.
void stop_tracking() {
  Tracker& t = tracker();
  if (t.timer) KillTimer(nullptr, t.timer);
  HWND h = t.hwnd;
  int bar = t.bar;
  // The tracker is cleared before the redraw so that the part is painted released. Window and bar
  // are copied out first, as the reset wipes them.
  t = Tracker{};
  if (IsWindow(h)) redraw_bar(h, bar);
}

// A page click repeats only while the thumb has not reached the pointer.
bool page_still_applies(const Tracker& t) {
  // The layout is computed afresh because the owner may have moved the thumb since the last step.
  // Once the thumb lies under the pointer, `part_at` returns Thumb and no longer matches the
  // pressed page part.
  Layout l = layout_for(t.hwnd, t.bar);
  return part_at(l, t.last) == t.part;
}

void step_once() {
  Tracker& t = tracker();
  // Leaving the pressed part only pauses the repeat. The timer keeps running, so scrolling resumes
  // when the pointer comes back.
  if (!t.inside) return;
  if ((t.part == ScrollPart::PageUp || t.part == ScrollPart::PageDown) && !page_still_applies(t)) return;
  notify_scroll(t.hwnd, t.bar, code_for(t.part));
}

void CALLBACK repeat(HWND, UINT, UINT_PTR, DWORD) {
  Tracker& t = tracker();
  if (!IsWindow(t.hwnd)) {
    stop_tracking();
    return;
  }
  // Re-armed before the step, since the scroll message may end the tracking. `stop_tracking` then
  // finds this timer and kills it; arming afterwards would leave a timer running with no press
  // behind it.
  start_timer(50);
  step_once();
}

// Starts a press if `p`, in client coordinates of `h`, hits a part that can react; otherwise the
// tracker is left untouched. Arrows and track scroll once at once and then repeat, while the thumb
// waits for mouse moves.
void begin_tracking(HWND h, int bar, POINT p) {
  Bar* b = bar_for(h, bar);
  if (!b || b->disabled) return;
  Layout l = layout_for(h, bar);
  ScrollPart part = part_at(l, p);
  if (part == ScrollPart::None) return;
  if ((part == ScrollPart::LineUp || part == ScrollPart::LineDown) && !scrollable(*b)) return;
  Tracker& t = tracker();
  if (t.timer) KillTimer(nullptr, t.timer);
  t = Tracker{};
  t.hwnd = h;
  t.bar = bar;
  t.part = part;
  t.inside = true;
  t.last = p;
  // With the capture, moves and the button release reach `h` even when the pointer is outside it.
  // This matters doubly for window bars, which lie outside the client area.
  SetCapture(h);
  if (part == ScrollPart::Thumb) {
    int off = l.vertical ? p.y - l.r.top : p.x - l.r.left;
    // Remembers where the thumb was gripped so that it does not jump to the pointer. For a thumb
    // at 82 behind an arrow of 17, a press at offset 105 gives a grab of 6.
    t.grab = off - l.track_start - l.thumb_pos;
    t.drag_thumb = l.thumb_pos;
    // A release without any movement then reports the current position, not the one left from an
    // earlier drag.
    b->track_pos = b->pos;
    redraw_bar(h, bar);
    return;
  }
  redraw_bar(h, bar);
  notify_scroll(h, bar, code_for(part));
  // The owner's handler ran inside the notification and may have ended the press, so the tracker
  // is checked again. The first repeat waits 400 ms and later ones 50 ms, which lets a short click
  // scroll just once.
  if (tracker().hwnd == h) start_timer(400);
}

}  // namespace

// The null test matters because an idle tracker also holds a null window.
bool tracking(HWND hwnd) { return hwnd && tracker().hwnd == hwnd; }

// Feeds one mouse message to the current press and returns true while the press goes on. False
// means that `h` is not being tracked or that the press has just ended.
bool track_mouse(HWND h, UINT msg, LPARAM lp) {
  Tracker& t = tracker();
  if (!h || t.hwnd != h) return false;
  Bar* b = bar_for(h, t.bar);
  // Handled before the point is decoded, because the lParam of WM_CAPTURECHANGED is a window
  // handle and not a position.
  if (!b || msg == WM_CAPTURECHANGED) {
    stop_tracking();
    return false;
  }
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  t.last = p;
  Layout l = layout_for(h, t.bar);
  if (msg == WM_LBUTTONUP) {
    int bar = t.bar;
    bool thumb = t.part == ScrollPart::Thumb;
    int final_pos = b->track_pos;
    // Tracking stops before the capture is released. ReleaseCapture sends WM_CAPTURECHANGED, which
    // can come back into this function and must find no press to cancel. The values needed
    // afterwards are copied out above.
    stop_tracking();
    if (GetCapture() == h) ReleaseCapture();
    if (thumb) notify_scroll(h, bar, SB_THUMBPOSITION, final_pos);
    notify_scroll(h, bar, SB_ENDSCROLL);
    return false;
  }
  if (msg != WM_MOUSEMOVE) return true;
  if (t.part == ScrollPart::Thumb) {
    // Turns the pointer into a thumb offset and then into a position. With a grab of 6, a track
    // starting at 17 and 150 pixels of room, the pointer at 120 gives offset 97, and 91 * 97 / 150
    // rounds to position 59.
    int off = (l.vertical ? p.y - l.r.top : p.x - l.r.left) - l.track_start - t.grab;
    int room = l.track_len - l.thumb_len;
    off = std::clamp(off, 0, std::max(0, room));
    int range = max_pos(*b) - b->min;
    int pos = room > 0 ? b->min + MulDiv(range, off, room) : b->min;
    // In a short range several pixels share one position, so the pixel offset is compared too.
    // Otherwise the drawn thumb would move in jumps.
    if (off != t.drag_thumb || pos != b->track_pos) {
      t.drag_thumb = off;
      b->track_pos = pos;
      redraw_bar(h, t.bar);
      notify_scroll(h, t.bar, SB_THUMBTRACK, pos);
    }
    return true;
  }
  bool page = t.part == ScrollPart::PageUp || t.part == ScrollPart::PageDown;
  // For a page press the whole bar counts as inside, since the thumb moves under a resting
  // pointer; `step_once` decides whether to go on. An arrow needs the pointer on that same arrow.
  bool inside = page ? PtInRect(&l.r, p) != FALSE : part_at(l, p) == t.part;
  if (inside != t.inside) {
    t.inside = inside;
    redraw_bar(h, t.bar);
  }
  return true;
}

// ---- the scroll bar control -----------------------------------------------------------------------

namespace {

struct ScrollCtl {
  HWND hwnd = nullptr;
  Bar bar;  // the control starts with an empty range
};

// The buffer holds more than the nine characters compared, so a longer class name gives a
// different length and is not mistaken for a match. The comparison is case-sensitive.
bool is_control(HWND h) {
  char16_t buf[16];
  int n = GetClassNameW(h, buf, 16);
  return n == 9 && std::u16string(buf, 9) == u"ScrollBar";
}

bool vertical_bar(HWND h, int bar) { return bar == SB_VERT || (bar == SB_CTL && (style_of(h) & SBS_VERT)); }

// Returns null for an SB_CTL window that is not a scroll bar control, whose state must not be read
// as a ScrollCtl. Other bar values, such as SB_BOTH, are refused too because they would index
// outside the array.
Bar* bar_for(HWND h, int bar) {
  if (bar == SB_CTL) {
    if (!is_control(h)) return nullptr;
    ScrollCtl* c = state_of<ScrollCtl>(h);
    return c ? &c->bar : nullptr;
  }
  if (bar != SB_HORZ && bar != SB_VERT) return nullptr;
  return &bars_of(h).bars[bar];
}

// The bar's rectangle in client coordinates of its window.
RECT bar_rect(HWND h, int bar) {
  RECT cr;
  GetClientRect(h, &cr);
  if (bar == SB_CTL) return cr;
  // A window's bars lie just beyond its client area. With a client area of 300 by 200 and a bar
  // width of 17, the vertical bar covers x 300..317 and y 0..200.
  if (bar == SB_VERT) return RECT{cr.right, 0, cr.right + GetSystemMetrics(SM_CXVSCROLL), cr.bottom};
  return RECT{0, cr.bottom, cr.right, cr.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

Layout layout_for(HWND h, int bar) {
  Bar* b = bar_for(h, bar);
  return layout(bar_rect(h, bar), vertical_bar(h, bar), b ? *b : Bar{});
}

// A control is only invalidated and paints on its next WM_PAINT, while window bars are painted
// immediately.
void redraw_bar(HWND h, int bar) {
  if (bar == SB_CTL)
    InvalidateRect(h, nullptr, FALSE);
  else
    redraw_window_bars(h);
}

ScrollPart pressed_part(HWND h, int bar) {
  const Tracker& t = tracker();
  return t.hwnd == h && t.bar == bar && t.inside ? t.part : ScrollPart::None;
}

// The rectangle comes from the caller because painting a window's bars uses window DC coordinates,
// while `layout_for` works in client coordinates for the mouse.
void draw_bar(HWND h, int bar, HDC dc, const RECT& r) {
  Bar* b = bar_for(h, bar);
  if (!b) return;
  Layout l = layout(r, vertical_bar(h, bar), *b);
  const Tracker& t = tracker();
  int drag = t.hwnd == h && t.bar == bar && t.part == ScrollPart::Thumb ? t.drag_thumb : -1;
  draw(dc, l, *b, pressed_part(h, bar), !IsWindowEnabled(h), drag);
}

void paint_control(ScrollCtl* c, HDC dc) {
  RECT r;
  GetClientRect(c->hwnd, &r);
  if (style_of(c->hwnd) & (SBS_SIZEGRIP | SBS_SIZEBOX)) {
    plat::painter::size_grip(dc, r, 0);
    return;
  }
  draw_bar(c->hwnd, SB_CTL, dc, r);
}

// The grip sizes its top-level window from the corner it sits in, as the frame would.
void start_grip_sizing(HWND h, POINT screen_pt) {
  HWND top = GetAncestor(h, GA_ROOT);
  if (!top) return;
  WPARAM edge = (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) ? WMSZ_BOTTOMLEFT : WMSZ_BOTTOMRIGHT;
  SendMessageW(top, WM_SYSCOMMAND, SC_SIZE | edge, MAKELPARAM(screen_pt.x, screen_pt.y));
}

// ---- messages --------------------------------------------------------------------------------

bool is_grip(HWND h) { return style_of(h) & (SBS_SIZEGRIP | SBS_SIZEBOX); }
bool mirrored(HWND h) { return GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_LAYOUTRTL; }

// Reporting a frame corner makes presses arrive as WM_NCLBUTTONDOWN, which `scrollbar_proc` turns
// into sizing.
LRESULT grip_hit_test(HWND h) { return mirrored(h) ? HTBOTTOMLEFT : HTBOTTOMRIGHT; }

void set_grip_cursor(HWND h) {
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(mirrored(h) ? 32643 : 32642)));  // IDC_SIZENESW, IDC_SIZENWSE
}

void on_lbutton_down(HWND h, LPARAM lp) {
  POINT p = point_of(lp);
  if (!is_grip(h)) {
    begin_tracking(h, SB_CTL, p);
    return;
  }
  ClientToScreen(h, &p);
  start_grip_sizing(h, p);
}

// The keys scroll as the arrows and the track would, each followed by SB_ENDSCROLL.
void on_keydown(HWND h, WPARAM vk) {
  bool vert = style_of(h) & SBS_VERT;
  // 0xFFFF marks a key without effect; 0 would not do, as it is the value of SB_LINEUP. Arrow keys
  // across the bar's direction keep this value and send nothing.
  WORD code = 0xFFFF;
  switch (vk) {
    case VK_UP: code = vert ? SB_LINEUP : 0xFFFF; break;
    case VK_LEFT: code = vert ? 0xFFFF : SB_LINELEFT; break;
    case VK_DOWN: code = vert ? SB_LINEDOWN : 0xFFFF; break;
    case VK_RIGHT: code = vert ? 0xFFFF : SB_LINERIGHT; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
  }
  if (code == 0xFFFF) return;
  notify_scroll(h, SB_CTL, code);
  notify_scroll(h, SB_CTL, SB_ENDSCROLL);
}

// Sets part of the bar's info; returns the position it had before.
LRESULT set_info_keeping_old(ScrollCtl* c, const SCROLLINFO& si, bool repaint) {
  int old = c->bar.pos;
  set_info(c->bar, si);
  if (repaint) InvalidateRect(c->hwnd, nullptr, FALSE);
  return old;
}

void get_range(const ScrollCtl* c, LPINT min, LPINT max) {
  if (min) *min = c->bar.min;
  if (max) *max = c->bar.max;
}

// Unlike `set_info_keeping_old`, this returns the new position after clamping, as
// SBM_SETSCROLLINFO callers expect.
LRESULT set_scroll_info(ScrollCtl* c, const SCROLLINFO* si, bool repaint) {
  if (!si) return 0;
  int pos = set_info(c->bar, *si);
  if (repaint) InvalidateRect(c->hwnd, nullptr, FALSE);
  return pos;
}

LRESULT get_scroll_info(const ScrollCtl* c, SCROLLINFO* si) {
  if (!si) return FALSE;
  get_info(c->bar, *si);
  return TRUE;
}

}  // namespace

LRESULT CALLBACK scrollbar_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ScrollCtl* c = attach_state<ScrollCtl>(h, msg);
  if (!c) return DefWindowProcW(h, msg, wp, lp);
  const bool grip = is_grip(h);
  switch (msg) {
    case WM_GETDLGCODE: return grip ? DLGC_STATIC : DLGC_WANTARROWS;
    case WM_NCHITTEST:
      if (grip) return grip_hit_test(h);
      break;
    case WM_NCLBUTTONDOWN:
      if (!grip || (wp != HTBOTTOMRIGHT && wp != HTBOTTOMLEFT)) break;
      // Non-client messages carry screen coordinates, so the point needs no conversion here,
      // unlike in `on_lbutton_down`.
      start_grip_sizing(h, point_of(lp));
      return 0;
    case WM_SETCURSOR:
      if (!grip) break;
      set_grip_cursor(h);
      return TRUE;
    // Claims the erase as done, leaving the background to the paint code and avoiding a flash
    // before each repaint.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(h, wp, [&](HDC dc) { paint_control(c, dc); }); return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a fast pair arrives as a double click. Treating it as a press keeps
    // quick clicks on an arrow from losing every other step.
    case WM_LBUTTONDBLCLK: on_lbutton_down(h, lp); return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED: track_mouse(h, msg, lp); return 0;
    case WM_KEYDOWN: on_keydown(h, wp); return 0;
    case SBM_SETPOS:
      return set_info_keeping_old(c, SCROLLINFO{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, static_cast<int>(wp), 0},
                                  lp != 0);
    case SBM_GETPOS: return c->bar.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
      return set_info_keeping_old(
          c, SCROLLINFO{sizeof(SCROLLINFO), SIF_RANGE, static_cast<int>(wp), static_cast<int>(lp), 0, 0, 0},
          msg == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE: get_range(c, reinterpret_cast<LPINT>(wp), reinterpret_cast<LPINT>(lp)); return 0;
    case SBM_SETSCROLLINFO: return set_scroll_info(c, reinterpret_cast<const SCROLLINFO*>(lp), wp != 0);
    case SBM_GETSCROLLINFO: return get_scroll_info(c, reinterpret_cast<SCROLLINFO*>(lp));
  }
  return DefWindowProcW(h, msg, wp, lp);
}

// ---- window bars: painting and tracking -------------------------------------------------------------

void paint_window_scrollbars(HWND h, HDC dc) {
  DWORD s = style_of(h);
  RECT wr, cr;
  GetWindowRect(h, &wr);
  POINT o{0, 0};
  ClientToScreen(h, &o);
  // The shift from client to window coordinates. A window at (100, 100) whose client area starts
  // at (108, 131) moves the rectangles by 8 and 31.
  int dx = o.x - wr.left, dy = o.y - wr.top;
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!(s & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL))) continue;
    RECT r = bar_rect(h, bar);
    OffsetRect(&r, dx, dy);
    draw_bar(h, bar, dc, r);
  }
  // With both bars shown, the square where they meet belongs to neither, so it is filled
  // separately.
  if ((s & WS_VSCROLL) && (s & WS_HSCROLL)) {
    GetClientRect(h, &cr);
    RECT corner{cr.right, cr.bottom, cr.right + GetSystemMetrics(SM_CXVSCROLL),
                cr.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    OffsetRect(&corner, dx, dy);
    FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
  }
}

void track_window_scrollbar(HWND h, int hit, POINT screen_pt) {
  POINT p = screen_pt;
  ScreenToClient(h, &p);
  begin_tracking(h, hit == HTVSCROLL ? SB_VERT : SB_HORZ, p);
}

// Runs a modal loop until the press ends, so the window procedure need not handle the mouse
// itself. If `track_window_scrollbar` starts no press, the loop body does not run.
void window_scrollbar_loop(HWND h, int hit, POINT screen_pt) {
  track_window_scrollbar(h, hit, screen_pt);
  MSG m;
  while (tracking(h)) {
    if (!GetMessageW(&m, nullptr, 0, 0)) {
      stop_tracking();
      // GetMessage has taken WM_QUIT off the queue, so it is posted again for the outer message
      // loop to see.
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    // The loss of capture is sent straight to the window procedure and does not come out of
    // GetMessage, so it is checked after each message.
    if (GetCapture() != h || (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE)) {
      stop_tracking();
      if (GetCapture() == h) ReleaseCapture();
      break;
    }
    if (m.hwnd == h && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
      track_mouse(h, m.message, m.lParam);
      continue;
    }
    // Everything else is dispatched, including the timer messages that drive `repeat`, so the
    // auto-repeat works inside this loop.
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

}  // namespace plat::comctl

using namespace plat::comctl;

extern "C" {

// A control gets the request as a message, while a window's bar is changed directly in the shared
// map. Returns the position after clamping, or 0 on failure.
int WINAPI SetScrollInfo(HWND h, int bar, LPCSCROLLINFO si, BOOL redraw) {
  if (!si || !IsWindow(h)) return 0;
  if (bar == SB_CTL) return static_cast<int>(SendMessageW(h, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(si)));
  Bar* b = bar_for(h, bar);
  if (!b) return 0;
  int pos = set_info(*b, *si);
  // A window's bar shows while there is something to scroll; SIF_DISABLENOSCROLL keeps it,
  // disabled, instead of hiding it.
  if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
    bool needed = scrollable(*b);
    // `disabled` is set before `show_window_bar`, whose frame change can repaint the bar. A change
    // of position alone skips this block and so neither shows nor hides the bar.
    b->disabled = !needed && (si->fMask & SIF_DISABLENOSCROLL);
    show_window_bar(h, bar, needed || b->disabled);
  }
  if (redraw) redraw_window_bars(h);
  return pos;
}

BOOL WINAPI GetScrollInfo(HWND h, int bar, LPSCROLLINFO si) {
  if (!si || !IsWindow(h)) return FALSE;
  if (bar == SB_CTL) return static_cast<BOOL>(SendMessageW(h, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si)));
  Bar* b = bar_for(h, bar);
  if (!b) return FALSE;
  get_info(*b, *si);
  return TRUE;
}

// Returns the previous position, so it must be read before the new one is set. A result of 0 can
// also mean failure.
int WINAPI SetScrollPos(HWND h, int bar, int pos, BOOL redraw) {
  SCROLLINFO old{sizeof old, SIF_POS, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(h, bar, &old)) return 0;
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(h, bar, &si, redraw);
  return old.nPos;
}

int WINAPI GetScrollPos(HWND h, int bar) {
  SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(h, bar, &si) ? si.nPos : 0;
}

// The page size stays unless the new range is too short for it, and the position is clamped to
// fit.
BOOL WINAPI SetScrollRange(HWND h, int bar, int lo, int hi, BOOL redraw) {
  if (!IsWindow(h)) return FALSE;
  SCROLLINFO si{sizeof si, SIF_RANGE, lo, hi, 0, 0, 0};
  SetScrollInfo(h, bar, &si, redraw);
  return TRUE;
}

BOOL WINAPI GetScrollRange(HWND h, int bar, LPINT lo, LPINT hi) {
  SCROLLINFO si{sizeof si, SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(h, bar, &si)) return FALSE;
  if (lo) *lo = si.nMin;
  if (hi) *hi = si.nMax;
  return TRUE;
}

// Changes visibility only; range and position stay as they are. For a window's bar, a later
// SetScrollInfo with a range or page decides the visibility anew.
BOOL WINAPI ShowScrollBar(HWND h, int bar, BOOL show) {
  if (!IsWindow(h)) return FALSE;
  if (bar == SB_CTL) {
    ShowWindow(h, show ? SW_SHOW : SW_HIDE);
    return TRUE;
  }
  if (bar == SB_VERT || bar == SB_BOTH) show_window_bar(h, SB_VERT, show);
  if (bar == SB_HORZ || bar == SB_BOTH) show_window_bar(h, SB_HORZ, show);
  return TRUE;
}

}  // extern "C"
