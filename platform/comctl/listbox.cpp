// The list box: single selection, strings and item data, owner-drawn fixed items, a vertical
// scroll bar in the frame, the keyboard and the mouse. The combo box's drop-down list
// ("ComboLBox") is a list box too, with its own mouse handling in combobox.cpp.
#include "comctl/controls_internal.h"

#include <algorithm>
#include <vector>

#include "comctl/scrollbar_internal.h"
#include "user/user_internal.h"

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
      plat::painter::selection(dc, r);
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

// ---- messages --------------------------------------------------------------------------------

bool valid_index(const ListBox* l, int i) { return i >= 0 && i < count(l); }

void on_create(ListBox* l, const CREATESTRUCTW* cs) {
  if (style(l) & LBS_COMBOBOX) l->combo = static_cast<HWND>(cs->lpCreateParams);
  l->vscroll = style(l) & WS_VSCROLL;
  measure(l);
  update_scroll(l);
}

void on_setfont(ListBox* l, HFONT font) {
  l->font = font;
  if (!l->owner_height) l->item_height = std::max(1, static_cast<int>(font_metrics(l->font).tmHeight));
  after_change(l);
}

void on_setredraw(ListBox* l, bool on) {
  l->redraw = on;
  if (!on) return;
  update_scroll(l);
  InvalidateRect(l->hwnd, nullptr, TRUE);
}

LRESULT on_nc_lbutton(ListBox* l, UINT msg, WPARAM wp, LPARAM lp) {
  if (wp != HTVSCROLL && wp != HTHSCROLL) return DefWindowProcW(l->hwnd, msg, wp, lp);
  track_window_scrollbar(l->hwnd, static_cast<int>(wp), POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
  return 0;
}

void on_vscroll(ListBox* l, WPARAM wp) {
  int page = std::max(1, visible_rows(l) - 1);
  switch (LOWORD(wp)) {
    case SB_LINEUP: set_top(l, l->top - 1); break;
    case SB_LINEDOWN: set_top(l, l->top + 1); break;
    case SB_PAGEUP: set_top(l, l->top - page); break;
    case SB_PAGEDOWN: set_top(l, l->top + page); break;
    case SB_TOP: set_top(l, 0); break;
    case SB_BOTTOM: set_top(l, max_top(l)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(l->hwnd, SB_VERT, &si);
      set_top(l, si.nTrackPos);
      break;
    }
  }
}

void on_focus(ListBox* l, bool focused) {
  l->focused = focused;
  redraw(l);
  if (notify(l)) notify_owner(l, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

void on_lbutton_down(ListBox* l, UINT msg, LPARAM lp) {
  HWND h = l->hwnd;
  if (GetFocus() != h) SetFocus(h);
  if (!IsWindow(h)) return;
  bool outside;
  int i = item_at(l, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &outside);
  if (msg == WM_LBUTTONDBLCLK) {
    if (!outside && notify(l)) notify_owner(l, LBN_DBLCLK);
    return;
  }
  l->sel_at_press = l->sel;
  if (!outside) select(l, i);
  l->tracking = true;
  SetCapture(h);
}

// While the button is held the selection follows the mouse, also above and below the list.
void on_mouse_move(ListBox* l, LPARAM lp) {
  if (tracking(l->hwnd)) {
    track_mouse(l->hwnd, WM_MOUSEMOVE, lp);
    return;
  }
  if (!l->tracking) return;
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  bool outside;
  int i = item_at(l, p, &outside);
  RECT r;
  GetClientRect(l->hwnd, &r);
  if (p.y < 0) i = std::max(0, l->top - 1);
  if (p.y >= r.bottom) i = std::min(count(l) - 1, l->top + visible_rows(l));
  if (count(l) && (!outside || p.y < 0 || p.y >= r.bottom)) select(l, i);
}

void on_lbutton_up(ListBox* l, LPARAM lp) {
  if (tracking(l->hwnd)) {
    track_mouse(l->hwnd, WM_LBUTTONUP, lp);
    return;
  }
  if (!l->tracking) return;
  l->tracking = false;
  if (GetCapture() == l->hwnd) ReleaseCapture();
  if (l->sel != l->sel_at_press && notify(l)) notify_owner(l, LBN_SELCHANGE);
}

void on_capture_changed(ListBox* l, LPARAM lp) {
  if (tracking(l->hwnd)) track_mouse(l->hwnd, WM_CAPTURECHANGED, lp);
  l->tracking = false;
}

LRESULT delete_item(ListBox* l, int i) {
  if (!valid_index(l, i)) return LB_ERR;
  l->items.erase(l->items.begin() + i);
  if (l->sel == i)
    l->sel = -1;
  else if (l->sel > i)
    --l->sel;
  after_change(l);
  return count(l);
}

void reset_content(ListBox* l) {
  l->items.clear();
  l->sel = -1;
  l->top = 0;
  l->caret = 0;
  after_change(l);
}

LRESULT set_cur_sel(ListBox* l, int i) {
  select(l, i);
  return valid_index(l, i) ? i : LB_ERR;
}

LRESULT get_sel(const ListBox* l, int i) { return valid_index(l, i) ? i == l->sel : LB_ERR; }

// Items without strings answer with their data.
LRESULT get_text(const ListBox* l, int i, LPARAM buf) {
  if (!valid_index(l, i)) return LB_ERR;
  const Item& it = l->items[static_cast<size_t>(i)];
  if (has_strings(l)) return copy_text_out(it.text, buf, true);
  if (buf) *reinterpret_cast<ULONG_PTR*>(buf) = it.data;
  return sizeof(ULONG_PTR);
}

LRESULT get_text_len(const ListBox* l, int i) {
  if (!valid_index(l, i)) return LB_ERR;
  return has_strings(l) ? static_cast<LRESULT>(l->items[static_cast<size_t>(i)].text.size()) : sizeof(ULONG_PTR);
}

LRESULT get_item_data(const ListBox* l, int i) {
  return valid_index(l, i) ? static_cast<LRESULT>(l->items[static_cast<size_t>(i)].data) : LB_ERR;
}

LRESULT set_item_data(ListBox* l, int i, LPARAM data) {
  if (!valid_index(l, i)) return LB_ERR;
  l->items[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(data);
  return TRUE;
}

// An empty list still has the rectangle of its first row.
LRESULT get_item_rect(const ListBox* l, int i, RECT* out) {
  if (!out || i < 0 || (i >= count(l) && !(i == 0 && count(l) == 0))) return LB_ERR;
  *out = item_rect(l, i);
  return TRUE;
}

LRESULT item_from_point(const ListBox* l, LPARAM lp) {
  bool outside;
  int i = item_at(l, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &outside);
  if (!count(l)) return MAKELONG(0xFFFF, 1);
  return MAKELONG(i, outside ? 1 : 0);
}

LRESULT set_top_index(ListBox* l, int i) {
  if (i < 0 || (i >= count(l) && count(l))) return LB_ERR;
  set_top(l, i);
  return 0;
}

LRESULT select_string(ListBox* l, int start, LPARAM what) {
  int i = find(l, start, what, false);
  if (i >= 0) select(l, i);
  return i;
}

LRESULT set_caret_index(ListBox* l, int i) {
  if (!valid_index(l, i)) return LB_ERR;
  l->caret = i;
  ensure_visible(l, i);
  redraw(l);
  return 0;
}

LRESULT set_item_height(ListBox* l, int height) {
  if (height <= 0 || height > 255) return LB_ERR;
  l->item_height = height;
  l->owner_height = true;
  after_change(l);
  return 0;
}

}  // namespace

LRESULT CALLBACK listbox_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListBox* l = attach_state<ListBox>(h, msg);
  if (!l) return DefWindowProcW(h, msg, wp, lp);
  const int index = static_cast<int>(wp);
  switch (msg) {
    case WM_CREATE: on_create(l, reinterpret_cast<const CREATESTRUCTW*>(lp)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT: on_setfont(l, reinterpret_cast<HFONT>(wp)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(l->font);
    case WM_SIZE: after_change(l); return 0;
    case WM_SETREDRAW: on_setredraw(l, wp != 0); return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(h, wp, [&](HDC dc) { paint(l, dc); }); return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return on_nc_lbutton(l, msg, wp, lp);
    case WM_VSCROLL: on_vscroll(l, wp); return 0;
    case WM_MOUSEWHEEL: set_top(l, l->top - 3 * GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA); return 0;
    case WM_SETFOCUS: on_focus(l, true); return 0;
    case WM_KILLFOCUS: on_focus(l, false); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: on_lbutton_down(l, msg, lp); return 0;
    case WM_MOUSEMOVE: on_mouse_move(l, lp); return 0;
    case WM_LBUTTONUP: on_lbutton_up(l, lp); return 0;
    case WM_CAPTURECHANGED: on_capture_changed(l, lp); return 0;
    case WM_KEYDOWN: on_keydown(l, wp); return 0;
    case WM_CHAR: on_char(l, wp); return 0;

    case LB_ADDSTRING: return insert(l, -1, lp);
    case LB_INSERTSTRING: return insert(l, index, lp);
    case LB_DELETESTRING: return delete_item(l, index);
    case LB_RESETCONTENT: reset_content(l); return 0;
    case LB_GETCOUNT: return count(l);
    case LB_GETCURSEL: return l->sel;
    case LB_SETCURSEL: return set_cur_sel(l, index);
    case LB_GETSEL: return get_sel(l, index);
    case LB_GETTEXT: return get_text(l, index, lp);
    case LB_GETTEXTLEN: return get_text_len(l, index);
    case LB_GETITEMDATA: return get_item_data(l, index);
    case LB_SETITEMDATA: return set_item_data(l, index, lp);
    case LB_GETITEMRECT: return get_item_rect(l, index, reinterpret_cast<RECT*>(lp));
    case LB_ITEMFROMPOINT: return item_from_point(l, lp);
    case LB_GETTOPINDEX: return l->top;
    case LB_SETTOPINDEX: return set_top_index(l, index);
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: return find(l, index, lp, msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: return select_string(l, index, lp);
    case LB_SETCARETINDEX: return set_caret_index(l, index);
    case LB_GETCARETINDEX: return l->caret;
    case LB_SETITEMHEIGHT: return set_item_height(l, LOWORD(lp));
    case LB_GETITEMHEIGHT: return l->item_height;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace plat::comctl
