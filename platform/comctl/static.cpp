// The static control: labels, icons, bitmaps, rectangles, frames and etched separators.
#include <algorithm>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

// Runs a static control from one Static record per window, which static_proc fetches through
// attach_state on each message. The picture handle in that record comes from the window text at
// WM_CREATE or later from the STM_ messages, and both paths end in set_image. The style is read
// afresh whenever it is needed, and its type bits decide how paint fills the client area and which
// image messages get an answer.
struct Static {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  HANDLE image = nullptr;  // icon (SS_ICON) or bitmap (SS_BITMAP)
};

UINT kind(HWND h) { return style_of(h) & SS_TYPEMASK; }

// Sets the picture; without SS_CENTERIMAGE or SS_REALSIZECONTROL the control takes its size.
HANDLE set_image(Static* s, HANDLE image) {
  HANDLE old = s->image;
  s->image = image;
  DWORD style = style_of(s->hwnd);
  // A null image clears the picture but leaves the control at its present size.
  if (image && !(style & (SS_CENTERIMAGE | SS_REALSIZECONTROL))) {
    SIZE sz = image_size(image, kind(s->hwnd) == SS_ICON);
    SetWindowPos(s->hwnd, nullptr, 0, 0, sz.cx, sz.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Needed even after SetWindowPos, since a new picture of the same size changes no geometry and
  // would not repaint by itself.
  InvalidateRect(s->hwnd, nullptr, TRUE);
  return old;
}

// A picture static names its picture by its window text: an ordinal (0xFFFF, id) from a
// dialog template or a resource name.
void load_named_image(Static* s, const CREATESTRUCTW* cs) {
  UINT k = kind(s->hwnd);
  if ((k != SS_ICON && k != SS_BITMAP) || !cs->lpszName) return;
  LPCWSTR name = cs->lpszName;
  // The empty branch keeps a name that is already an integer id. It must be tested first, because
  // the later branches read name[0] and such an id is no valid pointer.
  if (IS_INTRESOURCE(name)) {
  } else if (name[0] == 0xFFFF) {
    // The id is the second code unit, so the text {0xFFFF, 101} becomes MAKEINTRESOURCEW(101).
    name = MAKEINTRESOURCEW(name[1]);
  } else if (!name[0]) {
    return;
  }
  HANDLE img = k == SS_ICON ? static_cast<HANDLE>(LoadIconW(cs->hInstance, name))
                            : LoadImageW(cs->hInstance, name, IMAGE_BITMAP, 0, 0, 0);
  if (img) set_image(s, img);
}

UINT text_format(DWORD style) {
  UINT f = DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: f |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: f |= DT_RIGHT | DT_WORDBREAK; break;
    // Assigns instead of adding, so a simple static also loses DT_EXPANDTABS.
    case SS_SIMPLE: f = DT_SINGLELINE | DT_LEFT; break;
    case SS_LEFTNOWORDWRAP: f |= DT_LEFT; break;
    default: f |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) f |= DT_NOPREFIX;
  // DT_VCENTER works only with DT_SINGLELINE, so word breaking has to go. SS_CENTER with
  // SS_CENTERIMAGE ends as expanded tabs, centred both ways on one line.
  if (style & SS_CENTERIMAGE) f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  // The ellipsis styles are values of a two-bit field, not separate flags: SS_WORDELLIPSIS has the
  // bits of both others. They are therefore compared under the mask.
  switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: f = (f & ~DT_WORDBREAK) | DT_SINGLELINE | DT_WORD_ELLIPSIS; break;
  }
  return f;
}

void paint(Static* s, HDC dc) {
  HWND h = s->hwnd;
  RECT r;
  GetClientRect(h, &r);
  DWORD style = style_of(h);
  bool disabled = !IsWindowEnabled(h);
  UINT k = style & SS_TYPEMASK;
  FontScope f(dc, s->font);
  // Leaves before the parent is asked for a brush and before the sunken edge, so an owner-drawn
  // static gets neither from here.
  if (k == SS_OWNERDRAW) {
    send_draw_item(GetParent(h), OwnerDraw{ODT_STATIC, h, 0, ODA_DRAWENTIRE, disabled ? ODS_DISABLED : 0u}, dc, r);
    return;
  }
  HBRUSH br = control_color(h, dc, WM_CTLCOLORSTATIC);
  switch (k) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
      // Relies on the three frame styles (7 to 9) following the three rectangle styles (4 to 6).
      bool frame = k >= SS_BLACKFRAME;
      if (frame) FillRect(dc, &r, br);
      // The subtraction gives the same shade to both shapes: SS_GRAYRECT is 5 - 4 = 1 and
      // SS_GRAYFRAME is 8 - 7 = 1. The order of the Shade values must match that of the styles.
      plat::painter::shade(dc, r, static_cast<plat::painter::Shade>(k - (frame ? SS_BLACKFRAME : SS_BLACKRECT)), frame);
      break;
    }
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME: {
      FillRect(dc, &r, br);
      UINT sides = k == SS_ETCHEDHORZ ? BF_TOP : k == SS_ETCHEDVERT ? BF_LEFT : BF_RECT;
      plat::painter::edge(dc, r, EDGE_ETCHED, sides);
      break;
    }
    case SS_ICON:
    case SS_BITMAP: {
      FillRect(dc, &r, br);
      // Breaks rather than returns, so a control without a picture still gets its SS_SUNKEN edge
      // below.
      if (!s->image) break;
      bool icon = k == SS_ICON;
      SIZE sz = image_size(s->image, icon);
      int x = r.left, y = r.top;
      if (style & SS_CENTERIMAGE) {
        // A picture larger than the control gets a negative offset and is cropped evenly: width 20
        // and picture 32 give -6.
        x += (r.right - r.left - sz.cx) / 2;
        y += (r.bottom - r.top - sz.cy) / 2;
      }
      UINT flags = (icon ? DST_ICON : DST_BITMAP) | (disabled ? DSS_DISABLED : DSS_NORMAL);
      DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(s->image), 0, x, y, sz.cx, sz.cy, flags);
      break;
    }
    default: {
      FillRect(dc, &r, br);
      SetBkMode(dc, TRANSPARENT);
      draw_text(dc, window_text(h), r, text_format(style), disabled);
      break;
    }
  }
  if (style & SS_SUNKEN) plat::painter::edge(dc, r, BDR_SUNKENOUTER, BF_RECT);
}

// ---- messages --------------------------------------------------------------------------------

// An ordinal picture name is no text.
LRESULT on_nccreate(HWND h, WPARAM wp, const CREATESTRUCTW* cs) {
  if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) && cs->lpszName[0] == 0xFFFF) {
    // The name is removed in a copy only, so the caller's record keeps the ordinal, the form
    // load_named_image looks for.
    CREATESTRUCTW copy = *cs;
    copy.lpszName = nullptr;
    return DefWindowProcW(h, WM_NCCREATE, wp, reinterpret_cast<LPARAM>(&copy));
  }
  return DefWindowProcW(h, WM_NCCREATE, wp, reinterpret_cast<LPARAM>(cs));
}

// Only SS_NOTIFY statics report clicks, double clicks and enabling.
void notify_if_asked(HWND h, UINT code) {
  if (style_of(h) & SS_NOTIFY) notify_parent(h, code);
}

void on_enable(HWND h, bool enabled) {
  notify_if_asked(h, enabled ? STN_ENABLE : STN_DISABLE);
  InvalidateRect(h, nullptr, TRUE);
}

// STM_SETIMAGE and STM_GETIMAGE answer only for the picture kind the static is.
bool image_kind_matches(HWND h, WPARAM type) {
  UINT k = kind(h);
  return (type == IMAGE_ICON && k == SS_ICON) || (type == IMAGE_BITMAP && k == SS_BITMAP);
}

LRESULT set_image_of_kind(Static* s, WPARAM type, HANDLE image) {
  // A mismatched type leaves the picture alone and returns 0, the same answer as when there was no
  // previous picture.
  return image_kind_matches(s->hwnd, type) ? reinterpret_cast<LRESULT>(set_image(s, image)) : 0;
}

LRESULT get_image_of_kind(const Static* s, WPARAM type) {
  return image_kind_matches(s->hwnd, type) ? reinterpret_cast<LRESULT>(s->image) : 0;
}

}  // namespace

LRESULT CALLBACK static_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Static* s = attach_state<Static>(h, msg);
  if (!s) return DefWindowProcW(h, msg, wp, lp);
  switch (msg) {
    case WM_NCCREATE: return on_nccreate(h, wp, reinterpret_cast<const CREATESTRUCTW*>(lp));
    case WM_CREATE: load_named_image(s, reinterpret_cast<const CREATESTRUCTW*>(lp)); return 0;
    case WM_NCHITTEST:
      // Without SS_NOTIFY a static lets the mouse through to the window beneath.
      return (style_of(h) & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN: notify_if_asked(h, STN_CLICKED); return 0;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK: notify_if_asked(h, STN_DBLCLK); return 0;
    case WM_ENABLE: on_enable(h, wp != 0); return 0;
    case WM_SETFONT: keep_font(s, wp, lp); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETTEXT: return set_text_and_repaint(h, wp, lp);
    case WM_GETDLGCODE: return DLGC_STATIC;
    // Claims the erase as done because paint lays down the background itself, which avoids a flash
    // between the two.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(h, wp, [&](HDC dc) { paint(s, dc); }); return 0;
    // This message carries the handle in wParam, while STM_SETIMAGE has the type there and the
    // handle in lParam.
    case STM_SETICON: return set_image_of_kind(s, IMAGE_ICON, reinterpret_cast<HANDLE>(wp));
    case STM_GETICON: return get_image_of_kind(s, IMAGE_ICON);
    case STM_SETIMAGE: return set_image_of_kind(s, wp, reinterpret_cast<HANDLE>(lp));
    case STM_GETIMAGE: return get_image_of_kind(s, wp);
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace plat::comctl
