// DrawEdge, DrawFrameControl and DrawFocusRect on the painter.
#include "user/painter.h"

namespace {

// Each entry point calls this before it touches the rectangle. GetObjectType returns 0 for a value
// that is not a live GDI handle, and a null rectangle is reported with the same
// ERROR_INVALID_HANDLE.
bool valid(HDC dc, const RECT* r) {
  if (!r || !dc || GetObjectType(dc) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return false;
  }
  return true;
}

}  // namespace

extern "C" BOOL WINAPI DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags) {
  if (!valid(hdc, rc)) return FALSE;
  return plat::painter::edge(hdc, *rc, edge, flags);
}

extern "C" BOOL WINAPI DrawFocusRect(HDC hdc, const RECT* rc) {
  if (!valid(hdc, rc)) return FALSE;
  plat::painter::focus_rect(hdc, *rc);
  return TRUE;
}

extern "C" BOOL WINAPI DrawFrameControl(HDC hdc, LPRECT rc, UINT type, UINT state) {
  using namespace plat::painter;
  if (!valid(hdc, rc)) return FALSE;
  // The low byte picks the shape; the pushed, checked and inactive bits lie above it, so the whole
  // state still goes to the painter.
  const UINT kind = state & 0xFF;
  switch (type) {
    case DFC_BUTTON:
      // Push is tested first and wins over radio bits. The check box has to be the fallback
      // because DFCS_BUTTONCHECK is 0 and cannot be tested as a bit.
      if (kind & DFCS_BUTTONPUSH) {
        push_button(hdc, *rc, state);
      } else if (kind & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        radio(hdc, *rc, state);
      } else {
        check_box(hdc, *rc, state);
      }
      return TRUE;
    case DFC_SCROLL:
      if (kind & (DFCS_SCROLLSIZEGRIP | DFCS_SCROLLSIZEGRIPRIGHT)) {
        size_grip(hdc, *rc, state);
        return TRUE;
      }
      switch (kind) {
        case DFCS_SCROLLUP: scroll_button(hdc, *rc, Arrow::Up, state); return TRUE;
        case DFCS_SCROLLDOWN:
        case DFCS_SCROLLCOMBOBOX: scroll_button(hdc, *rc, Arrow::Down, state); return TRUE;
        case DFCS_SCROLLLEFT: scroll_button(hdc, *rc, Arrow::Left, state); return TRUE;
        case DFCS_SCROLLRIGHT: scroll_button(hdc, *rc, Arrow::Right, state); return TRUE;
        default: return FALSE;
      }
    case DFC_CAPTION:
      // Refused before anything is drawn, since caption_button paints the face before it looks at
      // the kind.
      if (kind > DFCS_CAPTIONHELP) return FALSE;
      caption_button(hdc, *rc, state);
      return TRUE;
    case DFC_MENU:
    case DFC_POPUPMENU: menu_glyph(hdc, *rc, state); return TRUE;
    default: return FALSE;
  }
}
