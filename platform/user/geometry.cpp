// Window geometry: rectangles, SetWindowPos, ShowWindow, placement, frames and hit testing.
#include <plat/screen.h>

#include "user/painter.h"
#include "user/wm_internal.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace plat::user {

namespace {

// Takes one snapshot of the metrics that the geometry code below works from; nc_metrics keeps it
// and decides when to take another.
NcMetrics read_nc_metrics() {
  NcMetrics m;
  m.border = GetSystemMetrics(SM_CXBORDER);
  m.dlgframe = GetSystemMetrics(SM_CXDLGFRAME);
  m.frame = GetSystemMetrics(SM_CXFRAME);
  m.edge = GetSystemMetrics(SM_CXEDGE);
  m.caption = GetSystemMetrics(SM_CYCAPTION);
  m.smcaption = GetSystemMetrics(SM_CYSMCAPTION);
  m.menu = GetSystemMetrics(SM_CYMENU);
  m.vscroll = GetSystemMetrics(SM_CXVSCROLL);
  m.hscroll = GetSystemMetrics(SM_CYHSCROLL);
  m.min_track_x = GetSystemMetrics(SM_CXMINTRACK);
  m.min_track_y = GetSystemMetrics(SM_CYMINTRACK);
  m.max_track_x = GetSystemMetrics(SM_CXMAXTRACK);
  m.max_track_y = GetSystemMetrics(SM_CYMAXTRACK);
  m.minimized_x = GetSystemMetrics(SM_CXMINIMIZED);
  m.minimized_y = GetSystemMetrics(SM_CYMINIMIZED);
  m.screen_x = GetSystemMetrics(SM_CXSCREEN);
  m.screen_y = GetSystemMetrics(SM_CYSCREEN);
  return m;
}

}  // namespace

// Every frame and every move asks for these: they are read again only when the screen's size
// or resolution, on which they depend, has changed.
NcMetrics nc_metrics() {
  static NcMetrics cached;
  // The zeros differ from any working screen's values, so the first call fills the cache.
  static int dpi = 0, width = 0, height = 0;
  const int now_dpi = screen_dpi(), now_width = screen_width(), now_height = screen_height();
  if (now_dpi != dpi || now_width != width || now_height != height) {
    cached = read_nc_metrics();
    dpi = now_dpi;
    width = now_width;
    height = now_height;
  }
  // The result is a copy. Callers bind it to a const reference, which keeps that copy alive, so a
  // later refresh cannot change the numbers in the middle of their calculation.
  return cached;
}

// What AdjustWindowRectEx adds on each side for the outer frame.
int frame_width(DWORD style, DWORD exstyle) {
  // The width builds up in layers. With a frame metric of 4 and a dlgframe of 3, WS_BORDER alone
  // gives 1, WS_CAPTION (border and dialog frame together) gives 2 + 1 = 3, and WS_CAPTION with
  // WS_THICKFRAME gives 2 + 1 + 1 = 4.
  const NcMetrics& m = nc_metrics();
  int adjust = 0;
  // The static edge counts by itself only when the modal frame is absent; with both bits set the
  // modal frame's 2 applies.
  if ((exstyle & (WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME)) == WS_EX_STATICEDGE)
    adjust = 1;
  else if ((exstyle & WS_EX_DLGMODALFRAME) || (style & (WS_THICKFRAME | WS_DLGFRAME)))
    adjust = 2;
  if (style & WS_THICKFRAME) adjust += m.frame - m.dlgframe;
  if ((style & (WS_BORDER | WS_DLGFRAME)) || (exstyle & WS_EX_DLGMODALFRAME)) adjust++;
  return adjust;
}

namespace {

int caption_height(DWORD style, DWORD exstyle) {
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the test compares against both. A window
  // with just one of them has a border but no caption.
  if ((style & WS_CAPTION) != WS_CAPTION) return 0;
  const NcMetrics& m = nc_metrics();
  return (exstyle & WS_EX_TOOLWINDOW) ? m.smcaption : m.caption;
}

// Without WS_CHILD a non-zero id means the window has a menu. A child's id never counts as one,
// whatever its value.
bool has_menu(const Window* w) { return !(w->style & WS_CHILD) && w->id != 0; }

// Client rectangle for a window rectangle, in the same coordinates.
RECT client_for(const Window* w, RECT r) {
  // A minimised window has an empty client area at its top left corner, whatever other styles it
  // has.
  if (w->style & WS_MINIMIZE) return {r.left, r.top, r.left, r.top};
  const NcMetrics& m = nc_metrics();
  // The parts come off from the outside in: frame, caption, menu, client edge, scroll bars.
  // default_hit_test walks the same order and AdjustWindowRectEx undoes the first four, so a
  // change here belongs in all three. With a frame of 3 and a caption of 19, the window
  // 0,0,200,100 has the client 3,22,197,97.
  int f = frame_width(w->style, w->exstyle);
  InflateRect(&r, -f, -f);
  r.top += caption_height(w->style, w->exstyle);
  if (has_menu(w)) r.top += m.menu;
  if (w->exstyle & WS_EX_CLIENTEDGE) InflateRect(&r, -m.edge, -m.edge);
  if (w->style & WS_VSCROLL) r.right -= m.vscroll;
  if (w->style & WS_HSCROLL) r.bottom -= m.hscroll;
  // A window smaller than its own frame would come out inverted here. Raising right and bottom to
  // left and top makes the client empty instead, so widths and heights taken from it are never
  // negative.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

}  // namespace

// ---- window scroll bars ------------------------------------------------------------------------

namespace {
// One set of hooks serves all windows; setting new ones replaces the whole set.
ScrollBarHooks g_scroll_hooks;
}
void set_scroll_bar_hooks(const ScrollBarHooks& hooks) { g_scroll_hooks = hooks; }
const ScrollBarHooks& scroll_bar_hooks() { return g_scroll_hooks; }

// ---- WM_NCCALCSIZE and WM_NCHITTEST defaults ----------------------------------------------

void default_nc_calc_size(Window* w, bool full, LPARAM lp) {
  // In the full form the rectangle to convert is the first of the three in NCCALCSIZE_PARAMS,
  // otherwise lp points at a lone RECT. Either way it holds the window rectangle on entry and the
  // client rectangle on return, and set_window_pos reads it back from there.
  RECT* r = full ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)->rgrc[0] : reinterpret_cast<RECT*>(lp);
  if (r) *r = client_for(w, *r);
}

UINT caption_buttons(const Window* w) {
  UINT b = 0;
  // Without a system menu the caption has no buttons at all, whatever the other styles ask for.
  if (!(w->style & WS_SYSMENU)) return 0;
  b |= painter::kCaptionClose;
  bool small = (w->exstyle & WS_EX_TOOLWINDOW) != 0;
  // A tool window's small caption leaves out the minimise and maximise buttons even when its style
  // has them.
  if (!small && (w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) {
    if (w->style & WS_MAXIMIZEBOX) b |= painter::kCaptionMax;
    if (w->style & WS_MINIMIZEBOX) b |= painter::kCaptionMin;
    if (w->style & WS_MAXIMIZE) b |= painter::kCaptionMaximised;
  }
  // The help button gives way to either box. The test looks at the styles and not at the bits
  // gathered so far, so a tool window with a minimise box gets neither button.
  if ((w->exstyle & WS_EX_CONTEXTHELP) && !(w->style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) b |= painter::kCaptionHelp;
  // CS_NOCLOSE keeps the close button's bit and adds a disabled bit to it, so the button still
  // takes its place in the mask.
  if (w->cls->style & CS_NOCLOSE) b |= painter::kCaptionCloseDisabled;
  return b;
}

// The caption bar rectangle in screen coordinates (empty without a caption).
RECT caption_rect(const Window* w) {
  int ch = caption_height(w->style, w->exstyle);
  if (!ch) return {};
  RECT r = screen_rect(w);
  int f = frame_width(w->style, w->exstyle);
  InflateRect(&r, -f, -f);
  // The bar is one pixel shorter than the caption height that client_for takes off. With a top of
  // 3 and a height of 19 it covers rows 3 to 20, and row 21 lies between it and what follows.
  return {r.left, r.top, r.right, r.top + ch - 1};
}

int caption_part_at(const Window* w, POINT pt) {
  // Positions are asked of the painter, with the same button mask and caption size, rather than
  // worked out here. A point on none of the buttons counts as the caption itself.
  RECT cap = caption_rect(w);
  UINT buttons = caption_buttons(w);
  bool small = (w->exstyle & WS_EX_TOOLWINDOW) != 0;
  struct {
    painter::CaptionPart part;
    int hit;
  } parts[] = {{painter::CaptionPart::Close, HTCLOSE},
               {painter::CaptionPart::Max, HTMAXBUTTON},
               {painter::CaptionPart::Min, HTMINBUTTON},
               {painter::CaptionPart::Help, HTHELP}};
  for (auto& p : parts) {
    RECT b = painter::caption_button_rect(cap, buttons, p.part, small);
    if (PtInRect(&b, pt)) return p.hit;
  }
  return HTCAPTION;
}

// Expects a screen point and narrows down from the outside in. Each test relies on the earlier
// ones having returned, so their order matters.
LRESULT default_hit_test(Window* w, POINT pt) {
  RECT r = screen_rect(w);
  if (!PtInRect(&r, pt)) return HTNOWHERE;
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  // The stored client rectangle is relative to the parent's client area, so it is shifted by the
  // parent's origin before being compared with a screen point.
  RECT c = w->client;
  POINT o = client_origin(w->parent);
  OffsetRect(&c, o.x, o.y);
  // This uses the client area the window really has, which its own WM_NCCALCSIZE handling may have
  // shaped. What follows works from styles and metrics and deals only with points outside that
  // area.
  if (PtInRect(&c, pt)) return HTCLIENT;
  const NcMetrics& m = nc_metrics();
  int f = frame_width(w->style, w->exstyle);
  RECT inner = r;
  InflateRect(&inner, -f, -f);
  if (!PtInRect(&inner, pt)) {
    // A maximised window keeps its thick frame but cannot be sized by it, so its frame reports
    // HTBORDER like a fixed one.
    if ((w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE)) {
      // With a caption of 19 and a frame of 4, the outer 23 pixels of each side give a diagonal
      // hit.
      int corner = m.caption + f;  // corners reach along the edges as far as a caption is tall
      bool left = pt.x < r.left + corner, right = pt.x >= r.right - corner;
      bool top = pt.y < r.top + corner, bottom = pt.y >= r.bottom - corner;
      // Left is tried before right, so on a window narrower than two corners the left one wins
      // where they overlap.
      if (pt.y < inner.top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
      if (pt.y >= inner.bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
      if (pt.x < inner.left) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
      // The point is outside the inner rectangle but not above, below or left of it, so it must be
      // on the right edge.
      return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    }
    return HTBORDER;
  }
  int ch = caption_height(w->style, w->exstyle);
  if (ch && pt.y < inner.top + ch) return caption_part_at(w, pt);
  // From here on the inner rectangle shrinks past each part already ruled out, so the next test
  // can measure from its edge.
  inner.top += ch;
  if (has_menu(w) && pt.y < inner.top + m.menu) return HTMENU;
  if (has_menu(w)) inner.top += m.menu;
  if (w->exstyle & WS_EX_CLIENTEDGE) {
    InflateRect(&inner, -m.edge, -m.edge);
    if (!PtInRect(&inner, pt)) return HTBORDER;
  }
  // The bars lie along the inner right and bottom edges. Where both are present, the square in
  // which they meet belongs to neither and reports HTSIZE.
  bool vs = (w->style & WS_VSCROLL) && pt.x >= inner.right - m.vscroll;
  bool hs = (w->style & WS_HSCROLL) && pt.y >= inner.bottom - m.hscroll;
  if (vs && hs) return HTSIZE;
  if (vs) return HTVSCROLL;
  if (hs) return HTHSCROLL;
  return HTNOWHERE;
}

// ---- min/max ------------------------------------------------------------------------------

MINMAXINFO get_min_max_info(Window* w) {
  const NcMetrics& m = nc_metrics();
  int f = frame_width(w->style, w->exstyle);
  // A top-level window maximises over the whole screen, a child over its parent's client area.
  RECT area = is_top_level(w) ? RECT{0, 0, m.screen_x, m.screen_y} : w->parent->client;
  MINMAXINFO mmi{};
  // The default size adds the frame on both sides and the position starts at minus the frame, so
  // the frame hangs over the edges. On an 800 by 600 screen with a frame of 4 this gives 808 by
  // 608 at -4,-4.
  mmi.ptMaxSize = {area.right - area.left + 2 * f, area.bottom - area.top + 2 * f};
  mmi.ptMaxPosition = {-f, -f};
  if ((w->style & WS_CAPTION) == WS_CAPTION || (w->style & WS_THICKFRAME))
    mmi.ptMinTrackSize = {m.min_track_x, m.min_track_y};
  else
    mmi.ptMinTrackSize = {2 * f, 2 * f};
  mmi.ptMaxTrackSize = {m.max_track_x, m.max_track_y};
  // The window may change any of these values, and its handler may also destroy it. A caller that
  // needs the window afterwards has to look it up again, as min_max_rect does.
  send(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  // If the window's answer puts its maximum below its minimum, the minimum wins, so callers get a
  // range that is never inverted.
  mmi.ptMaxTrackSize.x = std::max(mmi.ptMaxTrackSize.x, mmi.ptMinTrackSize.x);
  mmi.ptMaxTrackSize.y = std::max(mmi.ptMaxTrackSize.y, mmi.ptMinTrackSize.y);
  return mmi;
}

namespace {

constexpr UINT kStateChanged = 0x8000;  // SWP_STATECHANGED: minimised/maximised state changed
constexpr UINT kNoClientSize = 0x0800;  // SWP_NOCLIENTSIZE
constexpr UINT kNoClientMove = 0x1000;  // SWP_NOCLIENTMOVE

// New state for a show command. Returns the SetWindowPos flags and fills `out`, or returns
// SWP_NOSIZE | SWP_NOMOVE when the state does not change.
UINT min_max_rect(HWND hwnd, UINT cmd, RECT* out) {
  Window* w = window_peek(hwnd);
  const NcMetrics& m = nc_metrics();
  bool was_min = (w->style & WS_MINIMIZE) != 0, was_max = (w->style & WS_MAXIMIZE) != 0;
  // In neither state the current rectangle is the one to come back to. It has to be saved before
  // the switch below changes the style bits.
  if (!was_min && !was_max) w->normal = w->rect;
  RECT r{};
  switch (cmd) {
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
      if (was_min) return SWP_NOSIZE | SWP_NOMOVE;
      // Remembered because the next line clears WS_MAXIMIZE, and with it the only other sign that
      // the window was maximised.
      w->restore_to_max = was_max;
      w->style = (w->style & ~static_cast<DWORD>(WS_MAXIMIZE)) | WS_MINIMIZE;
      // A position of -1,-1 stands for none chosen. Such a window is parked far off the screen at
      // -32000,-32000; one set through SetWindowPlacement is kept.
      if (w->min_pos.x == -1 && w->min_pos.y == -1) w->min_pos = {-32000, -32000};
      r = {w->min_pos.x, w->min_pos.y, w->min_pos.x + m.minimized_x, w->min_pos.y + m.minimized_y};
      break;
    case SW_MAXIMIZE: {
      if (was_max && !was_min) return SWP_NOSIZE | SWP_NOMOVE;
      MINMAXINFO mmi = get_min_max_info(w);
      // WM_GETMINMAXINFO went to the window, which may be gone by now. The "no change" flags then
      // keep callers from using the unfilled rectangle.
      if (!(w = window_peek(hwnd))) return SWP_NOSIZE | SWP_NOMOVE;
      w->style = (w->style & ~static_cast<DWORD>(WS_MINIMIZE)) | WS_MAXIMIZE;
      // The maximised size is still held to the largest tracking size, so a window that limits its
      // tracking does not fill the area.
      int cx = std::min(mmi.ptMaxSize.x, mmi.ptMaxTrackSize.x), cy = std::min(mmi.ptMaxSize.y, mmi.ptMaxTrackSize.y);
      w->max_pos = mmi.ptMaxPosition;
      r = {mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + cx, mmi.ptMaxPosition.y + cy};
      break;
    }
    default:  // restore
      if (was_min && w->restore_to_max) {
        w->restore_to_max = false;
        w->style &= ~static_cast<DWORD>(WS_MINIMIZE);
        w->style &= ~static_cast<DWORD>(WS_MAXIMIZE);
        return min_max_rect(hwnd, SW_MAXIMIZE, out);
      }
      if (!was_min && !was_max) return SWP_NOSIZE | SWP_NOMOVE;
      w->style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
      r = w->normal;
      break;
  }
  *out = r;
  // SWP_FRAMECHANGED makes set_window_pos recompute the client area even when the size stays the
  // same, since the new style bits can change it.
  return SWP_FRAMECHANGED | kStateChanged;
}

}  // namespace

void min_maximize(Window* w, UINT cmd, bool no_activate) {
  HWND hwnd = w->hwnd;
  RECT r{};
  // This call already changes the style bits; SetWindowPos below then brings the rectangle into
  // line with them.
  UINT flags = min_max_rect(hwnd, cmd, &r);
  if (no_activate) flags |= SWP_NOACTIVATE;
  // Both flags together are how min_max_rect says that nothing changed, and the rectangle was not
  // filled in.
  if ((flags & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE)) return;
  SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, flags | SWP_NOZORDER);
}

// ---- SetWindowPos -------------------------------------------------------------------------

bool set_window_pos(WINDOWPOS* wp) {
  // The handle is kept because the pointer may die in any message sent below. After each step that
  // can run window code, the window is looked up again, and a destroyed one ends the call with
  // true.
  HWND hwnd = wp->hwnd;
  Window* w = window_from(hwnd);
  if (!w) return false;
  if (w == desktop()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // Fix the flags up the way Windows does before anyone sees them.
  UINT& flags = wp->flags;
  // Showing a visible window or hiding a hidden one is dropped here, so later steps can take
  // either flag as a real change. A window that stays hidden is not redrawn either.
  if (w->style & WS_VISIBLE)
    flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  else {
    flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
    if (!(flags & SWP_SHOWWINDOW)) flags |= SWP_NOREDRAW;
  }
  wp->cx = std::max(wp->cx, 0);
  wp->cy = std::max(wp->cy, 0);
  // A size or position equal to the present one turns into its "no" flag, so that the handler of
  // WM_WINDOWPOSCHANGING and the steps below see what will really change.
  if (w->rect.right - w->rect.left == wp->cx && w->rect.bottom - w->rect.top == wp->cy) flags |= SWP_NOSIZE;
  if (w->rect.left == wp->x && w->rect.top == wp->y) flags |= SWP_NOMOVE;
  if (wp->hwndInsertAfter == hwnd) flags |= SWP_NOZORDER;
  // Only a plain child is meant here: with WS_POPUP set as well, the window can still be
  // activated.
  if ((w->style & (WS_CHILD | WS_POPUP)) == WS_CHILD) flags |= SWP_NOACTIVATE;
  // HWND_TOP, HWND_BOTTOM and the two topmost values are markers and not windows, so they skip the
  // lookup. For a child the handle is not checked at this point.
  if (!(flags & SWP_NOZORDER) && !(w->style & WS_CHILD) && wp->hwndInsertAfter != HWND_TOP &&
      wp->hwndInsertAfter != HWND_BOTTOM && wp->hwndInsertAfter != HWND_TOPMOST &&
      wp->hwndInsertAfter != HWND_NOTOPMOST && !window_peek(wp->hwndInsertAfter)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }

  if (!(flags & SWP_NOSENDCHANGING)) {
    // The handler gets the caller's own structure and may rewrite position, size and flags in it.
    // That is why the new rectangle is worked out after this, not before.
    send(w, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(wp));
    if (!(w = window_peek(hwnd))) return true;
  }

  RECT old_rect = w->rect, old_client = w->client;
  RECT new_rect = old_rect;
  if (!(flags & SWP_NOMOVE)) OffsetRect(&new_rect, wp->x - old_rect.left, wp->y - old_rect.top);
  if (!(flags & SWP_NOSIZE)) {
    new_rect.right = new_rect.left + wp->cx;
    new_rect.bottom = new_rect.top + wp->cy;
  }
  RECT new_client = old_client;
  // The client area first moves along with the window. That result stands for a pure move, where
  // WM_NCCALCSIZE is not sent.
  OffsetRect(&new_client, new_rect.left - old_rect.left, new_rect.top - old_rect.top);
  if (!(flags & SWP_NOSIZE) || (flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS p{};
    p.rgrc[0] = new_rect;
    p.rgrc[1] = old_rect;
    p.rgrc[2] = old_client;
    // The handler sees a copy, so what it writes through lppos does not reach the move in
    // progress.
    WINDOWPOS copy = *wp;
    p.lppos = &copy;
    send(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&p));
    if (!(w = window_peek(hwnd))) return true;
    new_client = p.rgrc[0];
  }
  // These two flags describe the client area and not the window, and default_pos_changed decides
  // on WM_MOVE and WM_SIZE by them. A window moved 10 pixels right at the same size clears the
  // first and sets the second.
  if (new_client.left == old_client.left && new_client.top == old_client.top) flags |= kNoClientMove;
  if (new_client.right - new_client.left == old_client.right - old_client.left &&
      new_client.bottom - new_client.top == old_client.bottom - old_client.top)
    flags |= kNoClientSize;

  w->rect = new_rect;
  w->client = new_client;
  if (!(flags & SWP_NOZORDER)) {
    zorder_place(w, wp->hwndInsertAfter);
    if (is_top_level(w) && !(flags & SWP_NOOWNERZORDER)) {
      // Owned windows stay above their owner.
      std::vector<Window*> owned;
      // The owned windows are collected first because zorder_place relinks the list being walked.
      for (Window* c = desktop()->first_child; c; c = c->next)
        if (c->owner == w) owned.push_back(c);
      // Going from last to first, each is put on top of the one before, so the first in the list
      // ends up uppermost and their order among themselves is kept.
      for (auto it = owned.rbegin(); it != owned.rend(); ++it) zorder_place(*it, HWND_TOP);
      if (!owned.empty()) {
        // Re-insert the owner just below its lowest owned window.
        zorder_place(w, owned.back()->hwnd);
      }
    }
  }
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
  note_activity();
  after_move(w, old_rect, old_client, flags);
  if (!(w = window_peek(hwnd))) return true;

  if (flags & SWP_HIDEWINDOW) window_hidden(w);
  if (!(w = window_peek(hwnd))) return true;

  const UINT kNoPosChange = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | kNoClientSize | kNoClientMove;
  const UINT kStatus = kNoPosChange | SWP_FRAMECHANGED | SWP_HIDEWINDOW | SWP_SHOWWINDOW;
  // The message is skipped only when all five "nothing changed" bits are set and there was no
  // frame change, show or hide.
  if ((flags & kStatus) != kNoPosChange) {
    // The caller's structure may hold unused values, such as a position given with SWP_NOMOVE, so
    // the message reports the rectangle actually reached.
    WINDOWPOS done = *wp;
    done.x = new_rect.left;
    done.y = new_rect.top;
    done.cx = new_rect.right - new_rect.left;
    done.cy = new_rect.bottom - new_rect.top;
    send(w, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
    if (!(w = window_peek(hwnd))) return true;
  }
  // Activation comes last, when the new geometry and visibility are in place and reported.
  if (!(flags & SWP_NOACTIVATE) && (w->style & WS_VISIBLE) && is_top_level(w)) activate(w, false);
  return true;
}

void default_pos_changing(Window* w, WINDOWPOS* wp) {
  // Tracking limits apply to windows with a sizing frame and to overlapped ones, which have
  // neither WS_POPUP nor WS_CHILD. Other windows may take any size.
  if ((wp->flags & SWP_NOSIZE) || !((w->style & WS_THICKFRAME) || !(w->style & (WS_POPUP | WS_CHILD)))) return;
  if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) return;
  MINMAXINFO mmi = get_min_max_info(w);
  // The maximum is applied first and the minimum last. With limits of 112 and 1000, a width of 50
  // becomes 112 and one of 1500 becomes 1000.
  wp->cx = std::max(std::min(wp->cx, static_cast<int>(mmi.ptMaxTrackSize.x)), static_cast<int>(mmi.ptMinTrackSize.x));
  wp->cy = std::max(std::min(wp->cy, static_cast<int>(mmi.ptMaxTrackSize.y)), static_cast<int>(mmi.ptMinTrackSize.y));
}

void default_pos_changed(Window* w, const WINDOWPOS* wp) {
  HWND hwnd = w->hwnd;
  // Cleared before the messages go out, so show_window does not send the first WM_SIZE and WM_MOVE
  // a second time.
  w->need_size = false;
  if (!(wp->flags & kNoClientMove)) {
    send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
    if (!(w = window_peek(hwnd))) return;
  }
  if (!(wp->flags & kNoClientSize) || (wp->flags & kStateChanged)) {
    // Minimised is tested first, so it decides the type if both bits are set.
    WPARAM type = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    send(w, WM_SIZE, type, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
  }
}

// ---- ShowWindow ---------------------------------------------------------------------------

bool show_window(HWND hwnd, int cmd) {
  Window* w = window_from(hwnd);
  if (!w) return false;
  bool was_visible = (w->style & WS_VISIBLE) != 0;
  bool child = (w->style & WS_CHILD) != 0;
  UINT swp = 0;
  // Starts as the present rectangle; min_max_rect overwrites it only when the state changes, so
  // the SetWindowPos below can use it either way.
  RECT r = w->rect;
  bool show = cmd != SW_HIDE;
  switch (cmd) {
    case SW_HIDE:
      // The return value is whether the window was visible before, so this false means "was
      // hidden", not failure.
      if (!was_visible) return false;
      swp = SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      if (child) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    // The commands above must not activate the window or raise it. SW_SHOWMINIMIZED shares the
    // rest but enters without these flags.
    case SW_FORCEMINIMIZE: swp = SWP_NOACTIVATE | SWP_NOZORDER; [[fallthrough]];
    case SW_SHOWMINIMIZED: swp |= SWP_SHOWWINDOW | min_max_rect(hwnd, static_cast<UINT>(cmd), &r); break;
    case SW_SHOWMAXIMIZED: swp |= SWP_SHOWWINDOW | min_max_rect(hwnd, SW_MAXIMIZE, &r); break;
    case SW_SHOWNA:
      swp = SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      if (child) swp |= SWP_NOZORDER;
      break;
    case SW_SHOW:
      if (was_visible) return true;
      swp = SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      if (child) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    case SW_SHOWNOACTIVATE: swp = SWP_NOACTIVATE | SWP_NOZORDER; [[fallthrough]];
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      swp |= SWP_SHOWWINDOW;
      swp |= min_max_rect(hwnd, SW_RESTORE, &r);
      if (child) swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return false;
  }
  // min_max_rect may have sent WM_GETMINMAXINFO, so the window is looked up again.
  if (!(w = window_peek(hwnd))) return false;
  // Sent when visibility is about to change, and for SW_SHOWNA even when it is not.
  if (show != was_visible || cmd == SW_SHOWNA) {
    send(w, WM_SHOWWINDOW, show, 0);
    if (!(w = window_peek(hwnd))) return false;
  }
  SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, swp);
  if (!(w = window_peek(hwnd))) return was_visible;
  // Still set when no WM_WINDOWPOSCHANGED has reached default_pos_changed, for instance because
  // the window handles that message itself.
  if (w->need_size) {
    // Overlapped windows get their first WM_SIZE and WM_MOVE when first shown.
    w->need_size = false;
    WPARAM type = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    send(w, WM_SIZE, type, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if ((w = window_peek(hwnd))) send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
  }
  return was_visible;
}

namespace {

// A placement's rectangle with a width and height that fit in an int (as far as the largest
// that does).
RECT placement_rect(const RECT& r) {
  const auto extent = [](LONG from, LONG to) {
    // The subtraction is done in 64 bits because two LONGs can lie further apart than an int
    // holds. The upper limit also keeps left plus width within an int: from 100 the width is at
    // most INT_MAX - 100. A right edge left of the left one gives 0.
    return static_cast<LONG>(std::clamp<int64_t>(int64_t{to} - from, 0, INT_MAX - std::max<int64_t>(from, 0)));
  };
  return {r.left, r.top, r.left + extent(r.left, r.right), r.top + extent(r.top, r.bottom)};
}

// A top-level window that would lie entirely off the work area (a placement saved under another
// screen) is moved onto it, keeping its size, as near to where it was as fits.
RECT onto_work_area(Window* w, RECT r) {
  RECT area, common;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // Any overlap at all is enough to leave the rectangle alone. A child is left alone too, since
  // its coordinates are relative to its parent and not to the screen.
  if (!is_top_level(w) || IntersectRect(&common, &r, &area)) return r;
  const auto onto = [](LONG pos, LONG size, LONG lo, LONG hi) {
    // With a work area from 0 to 1024, a window 300 wide at 2000 goes to 724. One 1200 wide does
    // not fit, and the inner max then makes it start at 0.
    return static_cast<LONG>(std::clamp<int64_t>(pos, lo, std::max<int64_t>(lo, int64_t{hi} - size)));
  };
  const LONG cx = r.right - r.left, cy = r.bottom - r.top;
  OffsetRect(&r, onto(r.left, cx, area.left, area.right) - r.left, onto(r.top, cy, area.top, area.bottom) - r.top);
  return r;
}

}  // namespace

}  // namespace plat::user

using namespace plat::user;

extern "C" {

BOOL WINAPI SetRect(LPRECT r, int l, int t, int rt, int b) {
  if (!r) return FALSE;
  *r = {l, t, rt, b};
  return TRUE;
}
BOOL WINAPI SetRectEmpty(LPRECT r) {
  if (!r) return FALSE;
  *r = {0, 0, 0, 0};
  return TRUE;
}
BOOL WINAPI CopyRect(LPRECT d, const RECT* s) {
  if (!d || !s) return FALSE;
  *d = *s;
  return TRUE;
}
// Negative amounts shrink the rectangle, and nothing stops it from turning inside out; client_for
// corrects that itself.
BOOL WINAPI InflateRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->top -= dy;
  r->right += dx;
  r->bottom += dy;
  return TRUE;
}
BOOL WINAPI OffsetRect(LPRECT r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->top += dy;
  r->right += dx;
  r->bottom += dy;
  return TRUE;
}
BOOL WINAPI IsRectEmpty(const RECT* r) { return !r || r->right <= r->left || r->bottom <= r->top; }
BOOL WINAPI EqualRect(const RECT* a, const RECT* b) {
  if (!a || !b) return FALSE;
  return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
BOOL WINAPI IntersectRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d) return FALSE;
  // Rectangles that merely share an edge do not intersect, because right and bottom are exclusive.
  if (!a || !b || IsRectEmpty(a) || IsRectEmpty(b) || a->left >= b->right || b->left >= a->right ||
      a->top >= b->bottom || b->top >= a->bottom) {
    SetRectEmpty(d);
    return FALSE;
  }
  *d = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
        std::min(a->bottom, b->bottom)};
  return TRUE;
}
BOOL WINAPI UnionRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  // An empty rectangle adds nothing to the union, whatever its coordinates, so the result is
  // simply the other one.
  if (IsRectEmpty(a)) {
    if (IsRectEmpty(b)) {
      SetRectEmpty(d);
      return FALSE;
    }
    *d = *b;
    return TRUE;
  }
  if (IsRectEmpty(b)) {
    *d = *a;
    return TRUE;
  }
  *d = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
        std::max(a->bottom, b->bottom)};
  return TRUE;
}
BOOL WINAPI SubtractRect(LPRECT d, const RECT* a, const RECT* b) {
  if (!d || !a || !b) return FALSE;
  if (IsRectEmpty(a)) {
    SetRectEmpty(d);
    return FALSE;
  }
  // Worked on in a copy, so the output may be one of the inputs. Taking 60,0,200,50 from
  // 0,0,100,50 leaves 0,0,60,50. A cut through the middle or at a corner leaves the rectangle
  // whole, and one that covers it ends up empty below.
  RECT r = *a, i;
  if (IntersectRect(&i, a, b)) {
    // Only a cut along a whole side leaves a rectangle.
    if (i.top == r.top && i.bottom == r.bottom) {
      if (i.left == r.left)
        r.left = i.right;
      else if (i.right == r.right)
        r.right = i.left;
    } else if (i.left == r.left && i.right == r.right) {
      if (i.top == r.top)
        r.top = i.bottom;
      else if (i.bottom == r.bottom)
        r.bottom = i.top;
    }
  }
  *d = r;
  if (IsRectEmpty(d)) {
    SetRectEmpty(d);
    return FALSE;
  }
  return TRUE;
}
BOOL WINAPI PtInRect(const RECT* r, POINT p) {
  // Left and top are inside, right and bottom are not, so adjoining rectangles never both claim a
  // point.
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

// The desktop follows the screen's size.
static void refresh_desktop(Window* w) {
  if (w != desktop()) return;
  w->rect = w->client = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT out) {
  Window* w = window_from(hwnd);
  if (!w || !out) return FALSE;
  // Brings the desktop up to date before it is read; for other windows this does nothing.
  refresh_desktop(w);
  *out = screen_rect(w);
  return TRUE;
}
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT out) {
  Window* w = window_from(hwnd);
  if (!w || !out) return FALSE;
  refresh_desktop(w);
  *out = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}
BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT p) {
  Window* w = window_from(hwnd);
  if (!w || !p) return FALSE;
  POINT o = client_origin(w);
  p->x += o.x;
  p->y += o.y;
  return TRUE;
}
BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT p) {
  Window* w = window_from(hwnd);
  if (!w || !p) return FALSE;
  POINT o = client_origin(w);
  p->x -= o.x;
  p->y -= o.y;
  return TRUE;
}
int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT n) {
  // A null handle stands for the desktop, which makes this a conversion from or to screen
  // coordinates.
  Window* a = from ? window_from(from) : desktop();
  Window* b = to ? window_from(to) : desktop();
  if (!a || !b) return 0;
  POINT oa = client_origin(a), ob = client_origin(b);
  // One offset serves all the points. From a client origin of 100,50 to one of 30,20 they move by
  // 70,30.
  int dx = oa.x - ob.x, dy = oa.y - ob.y;
  for (UINT i = 0; pts && i < n; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  // Two windows with the same origin give a return value of 0, just as a failure does. Clearing
  // the error lets a caller tell them apart.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  WINDOWPOS wp{hwnd, after, x, y, cx, cy, flags & 0x77FF};
  return set_window_pos(&wp);
}
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}
BOOL WINAPI ShowWindow(HWND hwnd, int cmd) { return show_window(hwnd, cmd); }
// SWP_NOACTIVATE is not passed, so a visible top-level window is activated as well as raised.
BOOL WINAPI BringWindowToTop(HWND hwnd) { return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE); }

BOOL WINAPI AdjustWindowRectEx(LPRECT r, DWORD style, BOOL menu, DWORD exstyle) {
  if (!r) return FALSE;
  // Goes from a client rectangle outwards, adding what client_for takes off except for scroll
  // bars, which the caller has to allow for. With a frame of 3 and a caption of 19, 0,0,200,100
  // becomes -3,-22,203,103.
  const NcMetrics& m = nc_metrics();
  int f = frame_width(style, exstyle);
  InflateRect(r, f, f);
  r->top -= caption_height(style, exstyle);
  if (menu) r->top -= m.menu;
  if (exstyle & WS_EX_CLIENTEDGE) InflateRect(r, m.edge, m.edge);
  return TRUE;
}
BOOL WINAPI AdjustWindowRect(LPRECT r, DWORD style, BOOL menu) { return AdjustWindowRectEx(r, style, menu, 0); }

BOOL WINAPI GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* wp) {
  Window* w = window_from(hwnd);
  if (!w || !wp) return FALSE;
  wp->flags = 0;
  if (w->style & WS_MINIMIZE) {
    wp->showCmd = SW_SHOWMINIMIZED;
    if (w->restore_to_max) wp->flags |= WPF_RESTORETOMAXIMIZED;
  } else if (w->style & WS_MAXIMIZE) {
    wp->showCmd = SW_SHOWMAXIMIZED;
  } else {
    wp->showCmd = SW_SHOWNORMAL;
  }
  wp->ptMinPosition = w->min_pos;
  wp->ptMaxPosition = w->max_pos;
  // The saved rectangle is used only while the window is minimised or maximised; otherwise the
  // present one is the normal one.
  wp->rcNormalPosition = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ? w->normal : w->rect;
  return TRUE;
}

BOOL WINAPI SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* wp) {
  Window* w = window_from(hwnd);
  if (!w || !wp) return FALSE;
  if (wp->length != sizeof(WINDOWPLACEMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (wp->flags & WPF_SETMINPOSITION) w->min_pos = wp->ptMinPosition;
  // Brings the caller's numbers into range first, so the widths and heights computed from them
  // below cannot overflow.
  RECT r = placement_rect(wp->rcNormalPosition);
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    // The size is the window's own once its tracking limits have had their say.
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(w = window_peek(hwnd))) return FALSE;
    const RECT seen = w->rect;
    // Starts from the rectangle the window actually got, which may differ in size from the one
    // asked for, so the move onto the work area fits the real size.
    r = onto_work_area(w, seen);
    if (!EqualRect(&r, &seen))
      SetWindowPos(hwnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!(w = window_peek(hwnd))) return FALSE;
  } else {
    // A minimised or maximised window does not move now; the rectangle is just stored for a later
    // restore.
    r = onto_work_area(w, r);
  }
  w->normal = r;
  ShowWindow(hwnd, static_cast<int>(wp->showCmd));
  // This has to follow ShowWindow, because minimising there sets restore_to_max from the window's
  // own earlier state and would overwrite it.
  if ((w = window_peek(hwnd)) && (w->style & WS_MINIMIZE) && (wp->flags & WPF_RESTORETOMAXIMIZED))
    w->restore_to_max = true;
  return TRUE;
}

}  // extern "C"
