// DefWindowProc: the default processing that windows rely on.
#include "user/wm_internal.h"

namespace plat::user {
namespace {

// Gives the default answer to messages a window procedure passes on; the A and W entries differ
// only in a flag telling how text is read. Some messages change the Window record here or go to
// helpers for frame, position and painting. Others become new messages, as a right click becomes
// WM_CONTEXTMENU and SC_CLOSE becomes WM_CLOSE, so the window's own procedure can step in before
// the default acts. Children offer cursor, activation, wheel and context-menu messages to their
// parent. A message with no case answers 0.
LRESULT set_text(Window* w, LPARAM lp, bool unicode) {
  if (!lp)
    w->text.clear();
  else if (unicode)
    w->text = reinterpret_cast<const char16_t*>(lp);
  else
    w->text = widen(reinterpret_cast<const char*>(lp));
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared; a border
  // alone is no caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION) w->nc_dirty = true;  // the caption shows the text
  note_activity();
  return TRUE;
}

// Null for a top-level window or a child of the desktop, which is where forwarding from parent to
// parent stops.
Window* parent_of_child(Window* w) {
  return (w->style & WS_CHILD) && w->parent && w->parent != desktop() ? w->parent : nullptr;
}

LRESULT def_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, bool unicode) {
  Window* w = window_peek(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      // The A and W structures have the same layout, so one cast serves both; only the reading of
      // the name differs.
      auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
        set_text(w, reinterpret_cast<LPARAM>(cs->lpszName), unicode);
      // FALSE here would cancel the window's creation.
      return TRUE;
    }
    case WM_NCCALCSIZE: default_nc_calc_size(w, wp != 0, lp); return 0;
    case WM_NCHITTEST: return default_hit_test(w, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
    case WM_WINDOWPOSCHANGING: default_pos_changing(w, reinterpret_cast<WINDOWPOS*>(lp)); return 0;
    case WM_WINDOWPOSCHANGED: default_pos_changed(w, reinterpret_cast<const WINDOWPOS*>(lp)); return 0;
    case WM_SETTEXT: return set_text(w, lp, unicode);
    case WM_GETTEXT: return copy_out(w->text, reinterpret_cast<void*>(lp), static_cast<int>(wp), unicode);
    case WM_GETTEXTLENGTH:
      // The length is in the caller's units. The ANSI form has to convert the text, as one UTF-16
      // unit may take several bytes.
      return unicode ? static_cast<LRESULT>(w->text.size())
                     : static_cast<LRESULT>(narrow(w->text.data(), static_cast<int>(w->text.size())).size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND:
      // The low four bits carry extra detail, such as the edge being dragged: 0xF002 is still
      // SC_SIZE, 0xF000. move_size_loop gets the unmasked value for that reason.
      switch (wp & 0xFFF0) {
        case SC_CLOSE: send(w, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        case SC_MOVE:
        case SC_SIZE: move_size_loop(w, wp, lp); return 0;
      }
      return 0;
    case WM_RBUTTONUP: {
      // A right click asks for the context menu, in screen coordinates.
      POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      ClientToScreen(hwnd, &p);
      send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y), unicode);
      return 0;
    }
    case WM_NCRBUTTONUP: send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), lp, unicode); return 0;
    case WM_KEYUP:
      if (wp == VK_APPS) send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1, unicode);
      return 0;
    case WM_SYSKEYUP:
      // Shift+F10 asks for the context menu from the keyboard (at -1, -1).
      if (wp == VK_F10 && GetKeyState(VK_SHIFT) < 0)
        send(w, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), -1, unicode);
      return 0;
    case WM_SYSKEYDOWN:
      // 0x2000 in the high word is bit 29 of lp, set while Alt is held.
      if (wp == VK_F4 && (HIWORD(lp) & 0x2000)) {  // Alt+F4 closes the top-level window
        Window* top = top_level_of(w);
        // Posted, not sent, so the closing starts from the message loop after this key message has
        // finished.
        if (!(top->cls->style & CS_NOCLOSE)) PostMessageW(top->hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SETCURSOR:
      // The parent chooses first; a nonzero answer means it has set the cursor.
      if (Window* p = parent_of_child(w))
        if (send(p, WM_SETCURSOR, wp, lp, unicode)) return TRUE;
      return set_default_cursor(w, static_cast<short>(LOWORD(lp)));
    case WM_MOUSEACTIVATE:
      // A 0 from the parent means it made no choice, and the window is activated.
      if (Window* p = parent_of_child(w))
        if (LRESULT r = send(p, WM_MOUSEACTIVATE, wp, lp, unicode)) return r;
      return MA_ACTIVATE;
    case WM_MOUSEWHEEL:
    case WM_CONTEXTMENU:
      if (Window* p = parent_of_child(w)) return send(p, msg, wp, lp, unicode);
      return 0;
    case WM_ACTIVATE:
      // A minimized window does not take the focus.
      if (LOWORD(wp) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
      return 0;
    case WM_NCACTIVATE: nc_activate(w, wp != 0); return TRUE;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_SETICON: {
      HICON old;
      // Any value but ICON_BIG selects the small icon. The old handle is returned and not
      // destroyed.
      if (wp == ICON_BIG) {
        old = w->icon_big;
        w->icon_big = reinterpret_cast<HICON>(lp);
      } else {
        old = w->icon_small;
        w->icon_small = reinterpret_cast<HICON>(lp);
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: return reinterpret_cast<LRESULT>(wp == ICON_BIG ? w->icon_big : w->icon_small);
    case WM_NOTIFYFORMAT: return w->unicode ? NFR_UNICODE : NFR_ANSI;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_SETREDRAW:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCMOUSEMOVE: return default_paint_and_nc(w, msg, wp, lp);
  }
  return 0;
}

}  // namespace
}  // namespace plat::user

extern "C" {
LRESULT WINAPI DefWindowProcA(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  return plat::user::def_window_proc(h, m, wp, lp, false);
}
LRESULT WINAPI DefWindowProcW(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  return plat::user::def_window_proc(h, m, wp, lp, true);
}
}
