// The list box: single selection, strings and item data, owner-drawn fixed items, a vertical
// scroll bar in the frame, the keyboard and the mouse. The combo box's drop-down list
// ("ComboLBox") is a list box too, with its own mouse handling in combobox.cpp.
#include "comctl/controls_internal.h"

#include <algorithm>
#include <vector>

#include "comctl/scrollbar_internal.h"
#include "user/wm_internal.h"

namespace plat::comctl {
namespace {

struct Item {
  std::u16string text;
  ULONG_PTR data = 0;
};

struct ListBox {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  std::vector<Item> items;
  int sel = -1;
  int caret = 0;  // the item with the focus rectangle
  int top = 0;
  int item_height = 16;
  bool owner_height = false;  // set by WM_MEASUREITEM or LB_SETITEMHEIGHT: fonts no longer change it
  bool focused = false;
  bool tracking = false;
  int sel_at_press = -1;
  bool redraw = true;
  bool vscroll = false;  // created with WS_VSCROLL
  HWND combo = nullptr;  // the combo box a drop-down list belongs to: its owner for every message
};

DWORD style(const ListBox* l) { return style_of(l->hwnd); }
bool owner_drawn(const ListBox* l) { return style(l) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
bool has_strings(const ListBox* l) { return !owner_drawn(l) || (style(l) & LBS_HASSTRINGS); }
int count(const ListBox* l) { return static_cast<int>(l->items.size()); }
bool notify(const ListBox* l) { return style(l) & LBS_NOTIFY; }
HWND owner_of(const ListBox* l) { return l->combo ? l->combo : GetParent(l->hwnd); }
void notify_owner(const ListBox* l, UINT code) {
  if (HWND o = owner_of(l))
    SendMessageW(o, WM_COMMAND, MAKEWPARAM(control_id(l->hwnd) & 0xFFFF, code), reinterpret_cast<LPARAM>(l->hwnd));
}

int visible_rows(const ListBox* l) {
  RECT r;
  GetClientRect(l->hwnd, &r);
  return std::max(1, static_cast<int>(r.bottom / std::max(1, l->item_height)));
}

int max_top(const ListBox* l) { return std::max(0, count(l) - visible_rows(l)); }

void update_scroll(ListBox* l) {
  if (!l->vscroll) return;
  SCROLLINFO si{sizeof si,
                SIF_RANGE | SIF_PAGE | SIF_POS,
                0,
                std::max(0, count(l) - 1),
                static_cast<UINT>(visible_rows(l)),
                l->top,
                0};
  if (style(l) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(l->hwnd, SB_VERT, &si, l->redraw);
}

void redraw(ListBox* l) {
  if (l->redraw) InvalidateRect(l->hwnd, nullptr, TRUE);
}

void set_top(ListBox* l, int top) {
  top = std::clamp(top, 0, max_top(l));
  if (top == l->top) return;
  l->top = top;
  update_scroll(l);
  redraw(l);
}

void ensure_visible(ListBox* l, int i) {
  if (i < 0) return;
  if (i < l->top)
    set_top(l, i);
  else if (i >= l->top + visible_rows(l))
    set_top(l, i - visible_rows(l) + 1);
}

RECT item_rect(const ListBox* l, int i) {
  RECT r;
  GetClientRect(l->hwnd, &r);
  r.top = (i - l->top) * l->item_height;
  r.bottom = r.top + l->item_height;
  return r;
}

// Selects `i` (-1: none); returns whether the selection changed.
bool select(ListBox* l, int i) {
  if (i < -1 || i >= count(l)) i = -1;
  if (i >= 0) l->caret = i;
  if (i == l->sel) return false;
  l->sel = i;
  ensure_visible(l, i);
  redraw(l);
  return true;
}

void after_change(ListBox* l) {
  l->top = std::clamp(l->top, 0, max_top(l));
  l->caret = std::clamp(l->caret, 0, std::max(0, count(l) - 1));
  update_scroll(l);
  redraw(l);
}

int insert(ListBox* l, int at, LPARAM lp) {
  Item it;
  if (has_strings(l))
    it.text = text_param(lp, true);
  else
    it.data = static_cast<ULONG_PTR>(lp);
  if (at < 0 || at > count(l)) at = count(l);
  if ((style(l) & LBS_SORT) && has_strings(l)) {
    std::u16string key = plat::user::upper(it.text);
    at = 0;
    while (at < count(l) && plat::user::upper(l->items[static_cast<size_t>(at)].text) <= key) ++at;
  }
  l->items.insert(l->items.begin() + at, std::move(it));
  if (l->sel >= at) ++l->sel;
  after_change(l);
  return at;
}

// Strings match by prefix (or whole) ignoring case; items without strings match their data.
int find(const ListBox* l, int start, LPARAM what, bool exact) {
  std::u16string s = has_strings(l) ? text_param(what, true) : std::u16string();
  int n = count(l);
  if (!n) return LB_ERR;
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    int i = (start + k) % n;
    const Item& it = l->items[static_cast<size_t>(i)];
    if (has_strings(l) ? find_string(it.text, s, exact) : it.data == static_cast<ULONG_PTR>(what)) return i;
  }
  return LB_ERR;
}

// ---- painting ----------------------------------------------------------------------------------

void paint(ListBox* l, HDC dc) {
  HWND h = l->hwnd;
  RECT client;
  GetClientRect(h, &client);
  HBRUSH br = control_color(h, dc, WM_CTLCOLORLISTBOX);
  FontScope f(dc, l->font);
  bool disabled = !IsWindowEnabled(h);
  int last = std::min(count(l), l->top + visible_rows(l) + 1);
  int bottom = 0;
  for (int i = l->top; i < last; ++i) {
    RECT r = item_rect(l, i);
    bottom = r.bottom;
    bool selected = i == l->sel;
    bool focus = l->focused && i == l->caret;
    const Item& it = l->items[static_cast<size_t>(i)];
    if (owner_drawn(l)) {
      UINT state = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (disabled ? ODS_DISABLED : 0);
      send_draw_item(owner_of(l), OwnerDraw{ODT_LISTBOX, h, static_cast<UINT>(i), ODA_DRAWENTIRE, state, it.data}, dc,
                     r);
      continue;
    }
    COLORREF fg = GetTextColor(dc), bk = GetBkColor(dc);
    if (selected) {
      FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      FillRect(dc, &r, br);
      if (disabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    RECT tr = r;
    tr.left += 2;
    DrawTextW(dc, it.text.c_str(), static_cast<int>(it.text.size()), &tr,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | ((style(l) & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0));
    SetTextColor(dc, fg);
    SetBkColor(dc, bk);
    if (focus) DrawFocusRect(dc, &r);
  }
  RECT rest = client;
  rest.top = std::max<LONG>(bottom, 0);
  if (rest.top < rest.bottom) FillRect(dc, &rest, br);
  if (count(l) == 0 && l->focused) {
    RECT r = item_rect(l, 0);
    if (owner_drawn(l)) {
      // An empty list still shows where the focus is.
      send_draw_item(owner_of(l), OwnerDraw{ODT_LISTBOX, h, static_cast<UINT>(-1), ODA_FOCUS, ODS_FOCUS}, dc, r);
    } else {
      DrawFocusRect(dc, &r);
    }
  }
}

void measure(ListBox* l) {
  if (owner_drawn(l)) {
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = ODT_LISTBOX;
    mi.CtlID = static_cast<UINT>(control_id(l->hwnd));
    mi.itemHeight = static_cast<UINT>(font_metrics(l->font).tmHeight);
    RECT r;
    GetClientRect(l->hwnd, &r);
    mi.itemWidth = static_cast<UINT>(r.right);
    if (HWND owner = owner_of(l)) SendMessageW(owner, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    l->item_height = std::max(1, static_cast<int>(mi.itemHeight));
    l->owner_height = true;
    return;
  }
  l->item_height = std::max(1, static_cast<int>(font_metrics(l->font).tmHeight));
}

// ---- input ---------------------------------------------------------------------------------------

void selection_by_user(ListBox* l, int i) {
  if (select(l, i) && notify(l)) notify_owner(l, LBN_SELCHANGE);
}

void on_keydown(ListBox* l, WPARAM vk) {
  HWND h = l->hwnd;
  int target;
  if (style(l) & LBS_WANTKEYBOARDINPUT) {
    HWND owner = owner_of(l);
    // -2: the owner handled the key; any other answer leaves it to the list.
    LRESULT r = owner ? SendMessageW(owner, WM_VKEYTOITEM, MAKEWPARAM(vk, l->caret), reinterpret_cast<LPARAM>(h)) : -1;
    if (!IsWindow(h) || r == -2) return;
  }
  int n = count(l);
  if (!n) return;
  int page = std::max(1, visible_rows(l) - 1);
  if (l->sel < 0 && (vk == VK_UP || vk == VK_DOWN))
    target = l->caret;
  else
    switch (vk) {
      case VK_UP:
      case VK_LEFT: target = l->caret - 1; break;
      case VK_DOWN:
      case VK_RIGHT: target = l->caret + 1; break;
      case VK_HOME: target = 0; break;
      case VK_END: target = n - 1; break;
      case VK_PRIOR: target = l->caret - page; break;
      case VK_NEXT: target = l->caret + page; break;
      default: return;
    }
  selection_by_user(l, std::clamp(target, 0, n - 1));
}

// Type-ahead: the next item whose text starts with the character.
void on_char(ListBox* l, WPARAM ch) {
  if (!has_strings(l) || ch < 0x20) return;
  char16_t s[2] = {static_cast<char16_t>(ch), 0};
  int i = find(l, l->caret, reinterpret_cast<LPARAM>(s), false);
  if (i >= 0) selection_by_user(l, i);
}

int item_at(const ListBox* l, POINT p, bool* outside) {
  RECT r;
  GetClientRect(l->hwnd, &r);
  int i = l->top + (p.y < 0 ? -1 : p.y / std::max(1, l->item_height));
  *outside = !PtInRect(&r, p) || i >= count(l) || i < 0;
  return std::clamp(i, 0, std::max(0, count(l) - 1));
}

}  // namespace

LRESULT CALLBACK listbox_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListBox* l = attach_state<ListBox>(h, msg);
  if (!l) return DefWindowProcW(h, msg, wp, lp);
  switch (msg) {
    case WM_CREATE:
      if (style(l) & LBS_COMBOBOX) l->combo = static_cast<HWND>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
      l->vscroll = style(l) & WS_VSCROLL;
      measure(l);
      update_scroll(l);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT:
      l->font = reinterpret_cast<HFONT>(wp);
      if (!l->owner_height) l->item_height = std::max(1, static_cast<int>(font_metrics(l->font).tmHeight));
      after_change(l);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(l->font);
    case WM_SIZE: after_change(l); return 0;
    case WM_SETREDRAW:
      l->redraw = wp != 0;
      if (l->redraw) {
        update_scroll(l);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(h, wp, [&](HDC dc) { paint(l, dc); }); return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      if (wp == HTVSCROLL || wp == HTHSCROLL) {
        track_window_scrollbar(h, static_cast<int>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        return 0;
      }
      break;
    case WM_VSCROLL:
      switch (LOWORD(wp)) {
        case SB_LINEUP: set_top(l, l->top - 1); break;
        case SB_LINEDOWN: set_top(l, l->top + 1); break;
        case SB_PAGEUP: set_top(l, l->top - std::max(1, visible_rows(l) - 1)); break;
        case SB_PAGEDOWN: set_top(l, l->top + std::max(1, visible_rows(l) - 1)); break;
        case SB_TOP: set_top(l, 0); break;
        case SB_BOTTOM: set_top(l, max_top(l)); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: {
          SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
          GetScrollInfo(h, SB_VERT, &si);
          set_top(l, si.nTrackPos);
          break;
        }
      }
      return 0;
    case WM_MOUSEWHEEL: set_top(l, l->top - 3 * GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA); return 0;
    case WM_SETFOCUS:
      l->focused = true;
      redraw(l);
      if (notify(l)) notify_owner(l, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      l->focused = false;
      redraw(l);
      if (notify(l)) notify_owner(l, LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != h) SetFocus(h);
      if (!IsWindow(h)) return 0;
      bool outside;
      int i = item_at(l, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &outside);
      if (msg == WM_LBUTTONDBLCLK) {
        if (!outside && notify(l)) notify_owner(l, LBN_DBLCLK);
        return 0;
      }
      l->sel_at_press = l->sel;
      if (!outside) select(l, i);
      l->tracking = true;
      SetCapture(h);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (tracking(h)) return track_mouse(h, msg, lp), 0;
      if (l->tracking) {
        POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        bool outside;
        int i = item_at(l, p, &outside);
        RECT r;
        GetClientRect(h, &r);
        if (p.y < 0) i = std::max(0, l->top - 1);
        if (p.y >= r.bottom) i = std::min(count(l) - 1, l->top + visible_rows(l));
        if (count(l) && (!outside || p.y < 0 || p.y >= r.bottom)) select(l, i);
      }
      return 0;
    case WM_LBUTTONUP:
      if (tracking(h)) return track_mouse(h, msg, lp), 0;
      if (l->tracking) {
        l->tracking = false;
        if (GetCapture() == h) ReleaseCapture();
        if (l->sel != l->sel_at_press && notify(l)) notify_owner(l, LBN_SELCHANGE);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (tracking(h)) track_mouse(h, msg, lp);
      l->tracking = false;
      return 0;
    case WM_KEYDOWN: on_keydown(l, wp); return 0;
    case WM_CHAR: on_char(l, wp); return 0;

    case LB_ADDSTRING: return insert(l, -1, lp);
    case LB_INSERTSTRING: return insert(l, static_cast<int>(wp), lp);
    case LB_DELETESTRING: {
      int i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      l->items.erase(l->items.begin() + i);
      if (l->sel == i)
        l->sel = -1;
      else if (l->sel > i)
        --l->sel;
      after_change(l);
      return count(l);
    }
    case LB_RESETCONTENT:
      l->items.clear();
      l->sel = -1;
      l->top = 0;
      l->caret = 0;
      after_change(l);
      return 0;
    case LB_GETCOUNT: return count(l);
    case LB_GETCURSEL: return l->sel;
    case LB_SETCURSEL: {
      int i = static_cast<int>(wp);
      select(l, i);
      return (i < 0 || i >= count(l)) ? LB_ERR : i;
    }
    case LB_GETSEL: {
      int i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      return i == l->sel;
    }
    case LB_GETTEXT: {
      int i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      const Item& it = l->items[static_cast<size_t>(i)];
      if (!has_strings(l)) {
        if (lp) *reinterpret_cast<ULONG_PTR*>(lp) = it.data;
        return sizeof(ULONG_PTR);
      }
      return copy_text_out(it.text, lp, true);
    }
    case LB_GETTEXTLEN: {
      int i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      return has_strings(l) ? static_cast<LRESULT>(l->items[static_cast<size_t>(i)].text.size()) : sizeof(ULONG_PTR);
    }
    case LB_GETITEMDATA: {
      int i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      return static_cast<LRESULT>(l->items[static_cast<size_t>(i)].data);
    }
    case LB_SETITEMDATA: {
      int i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      l->items[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(lp);
      return TRUE;
    }
    case LB_GETITEMRECT: {
      int i = static_cast<int>(wp);
      if (!lp || i < 0 || (i >= count(l) && !(i == 0 && count(l) == 0))) return LB_ERR;
      *reinterpret_cast<RECT*>(lp) = item_rect(l, i);
      return TRUE;
    }
    case LB_ITEMFROMPOINT: {
      bool outside;
      int i = item_at(l, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &outside);
      if (!count(l)) return MAKELONG(0xFFFF, 1);
      return MAKELONG(i, outside ? 1 : 0);
    }
    case LB_GETTOPINDEX: return l->top;
    case LB_SETTOPINDEX: {
      int i = static_cast<int>(wp);
      if (i < 0 || (i >= count(l) && count(l))) return LB_ERR;
      set_top(l, i);
      return 0;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: return find(l, static_cast<int>(wp), lp, msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      int i = find(l, static_cast<int>(wp), lp, false);
      if (i >= 0) select(l, i);
      return i;
    }
    case LB_SETCARETINDEX: {
      int i = static_cast<int>(wp);
      if (i < 0 || i >= count(l)) return LB_ERR;
      l->caret = i;
      ensure_visible(l, i);
      redraw(l);
      return 0;
    }
    case LB_GETCARETINDEX: return l->caret;
    case LB_SETITEMHEIGHT: {
      int hgt = LOWORD(lp);
      if (hgt <= 0 || hgt > 255) return LB_ERR;
      l->item_height = hgt;
      l->owner_height = true;
      after_change(l);
      return 0;
    }
    case LB_GETITEMHEIGHT: return l->item_height;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace plat::comctl
