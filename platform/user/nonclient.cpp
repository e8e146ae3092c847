// Nonclient behaviour: cursors over the frame, caption buttons, and moving and sizing a
// window by its caption and frame in a modal loop.
#include "user/painter.h"
#include "user/wm_internal.h"

#include <algorithm>

namespace plat::user {
namespace {

// The one caption button being held down. track_caption_button writes it and the frame drawing
// reads it through pressed_caption_part_value, so it has to be set before each redraw.
struct CaptionTrack {
  HWND hwnd = nullptr;
  int part = 0;  // painter::CaptionPart drawn pressed
};
CaptionTrack g_track;

// 0 stands for no caption button, the same value that g_track.part holds while nothing is drawn
// pressed.
int part_of_hit(int hit) {
  switch (hit) {
    case HTCLOSE: return static_cast<int>(painter::CaptionPart::Close);
    case HTMAXBUTTON: return static_cast<int>(painter::CaptionPart::Max);
    case HTMINBUTTON: return static_cast<int>(painter::CaptionPart::Min);
    case HTHELP: return static_cast<int>(painter::CaptionPart::Help);
  }
  return 0;
}

// RDW_UPDATENOW paints before returning, so the pressed look changes before the tracking loop
// waits for its next message.
void redraw_frame(HWND hwnd) {
  RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
}

// A caption button acts when the button goes up over it; in between it shows pressed while
// the mouse is over it.
bool track_caption_button(HWND hwnd, int hit) {
  Window* w = window_peek(hwnd);
  if (!w) return false;
  g_track = {hwnd, part_of_hit(hit)};
  redraw_frame(hwnd);
  // With the capture, mouse messages keep coming to this window after the pointer has left it.
  SetCapture(hwnd);
  bool inside = true;
  MSG m;
  for (;;) {
    // WM_QUIT ends this inner loop and is posted again, so that the caller's message loop sees it
    // as well.
    if (!GetMessageA(&m, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      inside = false;
      break;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      Window* cw = window_peek(hwnd);
      // The window is looked up for each mouse message because dispatched messages may have
      // destroyed it; a vanished window counts as outside.
      bool now = cw && caption_part_at(cw, m.pt) == hit;
      if (now != inside) {
        inside = now;
        g_track.part = now ? part_of_hit(hit) : 0;
        redraw_frame(hwnd);
      }
      // The test comes after `inside` is brought up to date, so the point of release decides the
      // result.
      if (m.message == WM_LBUTTONUP) break;
      continue;
    }
    if (m.message == WM_KEYDOWN && m.wParam == VK_ESCAPE) {
      inside = false;
      break;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
    // A dispatched message took the capture away or destroyed the window: the press counts as
    // cancelled.
    if (GetCapture() != hwnd) {
      inside = false;
      break;
    }
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  // Cleared before the last redraw, or the button would be drawn pressed once more.
  g_track = {};
  if (IsWindow(hwnd)) redraw_frame(hwnd);
  return inside;
}

// 0 means the hit code does not size. The WMSZ_ codes start at 1 and fit in four bits, so they can
// be added to SC_SIZE and taken out again in move_size_loop.
int sizing_edge(int hit) {
  switch (hit) {
    case HTLEFT: return WMSZ_LEFT;
    case HTRIGHT: return WMSZ_RIGHT;
    case HTTOP: return WMSZ_TOP;
    case HTTOPLEFT: return WMSZ_TOPLEFT;
    case HTTOPRIGHT: return WMSZ_TOPRIGHT;
    case HTBOTTOM: return WMSZ_BOTTOM;
    case HTBOTTOMLEFT: return WMSZ_BOTTOMLEFT;
    case HTBOTTOMRIGHT:
    case HTGROWBOX: return WMSZ_BOTTOMRIGHT;
  }
  return 0;
}

LPCSTR cursor_for_hit(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM: return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTGROWBOX: return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return IDC_SIZENESW;
  }
  return IDC_ARROW;
}

}  // namespace

int pressed_caption_part_value(const Window* w) { return g_track.hwnd == w->hwnd ? g_track.part : 0; }

// The result tells whether the cursor was dealt with. A client area without a class cursor gives
// FALSE and leaves the cursor as it is.
LRESULT set_default_cursor(Window* w, int hit) {
  if (hit == HTCLIENT) {
    if (!w->cls->cursor) return FALSE;
    SetCursor(w->cls->cursor);
    return TRUE;
  }
  if (hit == HTERROR || hit == HTNOWHERE) {
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    return FALSE;
  }
  // The sizing cursors only where the window can be sized.
  bool sizable = (w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE);
  SetCursor(LoadCursorA(nullptr, sizable || hit == HTGROWBOX ? cursor_for_hit(hit) : IDC_ARROW));
  return TRUE;
}

// Turns mouse presses on the frame into WM_SYSCOMMAND, sent to the window, or to its top-level
// window for moving and sizing.
LRESULT default_nc_mouse(Window* w, UINT msg, WPARAM wp, LPARAM lp) {
  HWND hwnd = w->hwnd;
  int hit = static_cast<int>(wp);
  switch (msg) {
    case WM_NCLBUTTONDOWN: {
      Window* top = top_level_of(w);
      switch (hit) {
        case HTCAPTION: send(top, WM_SYSCOMMAND, SC_MOVE + HTCAPTION, lp); return 0;
        case HTCLOSE:
        case HTMAXBUTTON:
        case HTMINBUTTON:
        case HTHELP:
          // Tracking runs a message loop in which the window can be destroyed or change its style,
          // so it is looked up again before its style picks the command.
          if (track_caption_button(hwnd, hit) && (w = window_peek(hwnd))) {
            WPARAM sc = hit == HTCLOSE             ? SC_CLOSE
                        : hit == HTMINBUTTON       ? SC_MINIMIZE
                        : hit == HTHELP            ? SC_CONTEXTHELP
                        : (w->style & WS_MAXIMIZE) ? SC_RESTORE
                                                   : SC_MAXIMIZE;
            // A CS_NOCLOSE class still shows the button press but gets no SC_CLOSE from it.
            if (!(sc == SC_CLOSE && (w->cls->style & CS_NOCLOSE))) send(w, WM_SYSCOMMAND, sc, lp);
          }
          return 0;
        case HTHSCROLL:
        case HTVSCROLL:
          if (auto track = scroll_bar_hooks().track) track(hwnd, hit, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
          return 0;
        default:
          // A sizing code from a child (a size grip) sizes the top-level window it sits in.
          if (int edge = sizing_edge(hit)) send(top, WM_SYSCOMMAND, SC_SIZE + edge, lp);
          return 0;
      }
    }
    case WM_NCLBUTTONDBLCLK:
      if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
        send(w, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lp);
      else if (hit == HTSYSMENU)
        send(w, WM_SYSCOMMAND, SC_CLOSE, lp);
      return 0;
  }
  return 0;
}

// Moves or sizes a top-level window with the mouse until the button goes up (Esc puts it
// back). The window follows the mouse at once.
void move_size_loop(Window* w, WPARAM sc, LPARAM) {
  HWND hwnd = w->hwnd;
  // The low four bits carry the edge: SC_SIZE + WMSZ_TOPLEFT is 0xF004, which splits into 0xF000
  // and 4. For a move those bits are ignored.
  bool moving = (sc & 0xFFF0) == SC_MOVE;
  int edge = static_cast<int>(sc & 0x0F);
  if (w->style & (WS_MAXIMIZE | WS_MINIMIZE)) return;
  if (!moving && (edge < WMSZ_LEFT || edge > WMSZ_BOTTOMRIGHT)) return;
  // A nonzero answer from a CBT hook refuses the drag before the window hears of it.
  if (call_hooks(WH_CBT, HCBT_MOVESIZE, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&w->rect))) return;
  // The drag starts where the mouse is: senders disagree on what lParam holds (a size grip
  // passes its own client coordinates).
  POINT start = cursor_pos();
  const RECT orig = w->rect;  // parent coordinates
  MINMAXINFO mmi = get_min_max_info(w);
  if (!(w = window_peek(hwnd))) return;
  send(w, WM_ENTERSIZEMOVE, 0, 0);
  SetCapture(hwnd);
  bool left = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
  bool right = edge == WMSZ_RIGHT || edge == WMSZ_TOPRIGHT || edge == WMSZ_BOTTOMRIGHT;
  bool top = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
  bool bottom = edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT;
  // Each position is worked out from `orig` and the whole distance since the start, not from the
  // last step, so a drag held back by a limit picks up correctly when the mouse returns.
  auto place = [&](POINT pt) {
    int dx = pt.x - start.x, dy = pt.y - start.y;
    RECT r = orig;
    if (moving) {
      OffsetRect(&r, dx, dy);
    } else {
      auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
      // The opposite edge stays put. With a width of 300, a minimum of 112 and the left edge
      // pulled 250 to the right, 50 is clamped to 112 and left becomes right - 112.
      if (left) r.left = r.right - clamp(orig.right - orig.left - dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
      if (right) r.right = r.left + clamp(orig.right - orig.left + dx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
      if (top) r.top = r.bottom - clamp(orig.bottom - orig.top - dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
      if (bottom) r.bottom = r.top + clamp(orig.bottom - orig.top + dy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
    }
    Window* cw = window_peek(hwnd);
    if (!cw) return;
    // The window may change the rectangle through the pointer, and what it leaves there is what
    // SetWindowPos applies.
    send(cw, moving ? WM_MOVING : WM_SIZING, moving ? 0 : static_cast<WPARAM>(edge), reinterpret_cast<LPARAM>(&r));
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | (moving ? SWP_NOSIZE : 0));
  };
  MSG m;
  for (;;) {
    if (!GetMessageA(&m, nullptr, 0, 0)) {
      PostQuitMessage(static_cast<int>(m.wParam));
      break;
    }
    if (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP) {
      // The point of release is applied too, before the loop ends.
      place(m.pt);
      if (m.message == WM_LBUTTONUP) break;
      continue;
    }
    if (m.message == WM_KEYDOWN && (m.wParam == VK_ESCAPE || m.wParam == VK_RETURN)) {
      // Esc restores the starting rectangle; Enter ends the drag where the window is.
      if (m.wParam == VK_ESCAPE)
        SetWindowPos(hwnd, nullptr, orig.left, orig.top, orig.right - orig.left, orig.bottom - orig.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
      break;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
    // Losing the capture ends the drag without putting the window back.
    if (!IsWindow(hwnd) || GetCapture() != hwnd) break;
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  // Pairs with WM_ENTERSIZEMOVE on each way out of the loop, as long as the window still exists.
  if ((w = window_peek(hwnd))) send(w, WM_EXITSIZEMOVE, 0, 0);
}

}  // namespace plat::user
