// The tab control (SysTabControl32): tabs along the top, one or more rows, the raised panel
// below them, selection by mouse and arrow keys with TCN_SELCHANGING (refusable) and
// TCN_SELCHANGE; the mouse passes through it away from its tabs.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

constexpr int kPadX = 6;  // space left and right of a tab's contents
constexpr int kPadY = 3;  // space above and below
constexpr int kLift = 2;  // the selected tab stands this much taller and wider
constexpr int kPanelEdge = 2;  // the panel's raised edge
constexpr int kMargin = 2;  // between the edge and the display area

struct TabItem {
  std::u16string text;
  int image = -1;
  LPARAM param = 0;
  DWORD state = 0;
  RECT rect{};  // laid out, client coordinates, without the selection's lift
  int row = 0;  // 0 is the row next to the panel
};

struct Tab {
  HWND hwnd = nullptr;
  std::vector<TabItem> items;
  int cur = -1;
  HFONT font = nullptr;
  HIMAGELIST images = nullptr;
  int rows = 1;
  int item_height = 0;
  bool focused = false;
  bool layout_dirty = true;
};

int item_height(const Tab* t) {
  int h = font_metrics(t->font).tmHeight;
  int cx = 0, cy = 0;
  if (t->images && ImageList_GetIconSize(t->images, &cx, &cy)) h = std::max(h, cy);
  return h + 2 * kPadY;
}

int item_width(const Tab* t, const TabItem& it) {
  int w = text_width(t->font, it.text) + 2 * kPadX;
  int cx = 0, cy = 0;
  if (t->images && it.image >= 0 && ImageList_GetIconSize(t->images, &cx, &cy)) w += cx + (it.text.empty() ? 0 : kPadX);
  return w;
}

// Places the tabs in rows; with TCS_MULTILINE the rows fill the width and the row of the
// current tab sits next to the panel.
void layout(Tab* t) {
  t->layout_dirty = false;
  t->item_height = item_height(t);
  RECT rc;
  GetClientRect(t->hwnd, &rc);
  bool multi = (style_of(t->hwnd) & TCS_MULTILINE) != 0;
  int avail = std::max(1, static_cast<int>(rc.right) - 2 * kLift);
  std::vector<std::vector<int>> rows(1);
  std::vector<int> widths(t->items.size());
  int x = 0;
  for (size_t i = 0; i < t->items.size(); ++i) {
    widths[i] = item_width(t, t->items[i]);
    if (multi && x > 0 && x + widths[i] > avail) {
      rows.emplace_back();
      x = 0;
    }
    rows.back().push_back(static_cast<int>(i));
    x += widths[i];
  }
  t->rows = static_cast<int>(rows.size());
  // Rows are built top-down in item order; the row holding the selection moves to the bottom.
  int sel_row = 0;
  for (size_t r = 0; r < rows.size(); ++r)
    for (int i : rows[r])
      if (i == t->cur) sel_row = static_cast<int>(r);
  std::vector<int> order;  // order[k]: the built row shown at position k from the top
  for (int r = 0; r < t->rows; ++r)
    if (r != sel_row) order.push_back(r);
  order.push_back(sel_row);
  for (int k = 0; k < t->rows; ++k) {
    const std::vector<int>& row = rows[static_cast<size_t>(order[static_cast<size_t>(k)])];
    int total = 0;
    for (int i : row) total += widths[static_cast<size_t>(i)];
    int extra = (t->rows > 1 && total < avail) ? avail - total : 0;
    int top = kLift + k * t->item_height;
    int left = kLift;
    for (size_t j = 0; j < row.size(); ++j) {
      int share =
          row.size() ? extra / static_cast<int>(row.size()) + (j < static_cast<size_t>(extra) % row.size() ? 1 : 0) : 0;
      TabItem& it = t->items[static_cast<size_t>(row[j])];
      int w = widths[static_cast<size_t>(row[j])] + share;
      it.rect = {left, top, left + w, top + t->item_height};
      it.row = t->rows - 1 - k;
      left += w;
    }
  }
}

void ensure_layout(Tab* t) {
  if (t->layout_dirty) layout(t);
}

int strip_height(Tab* t) {
  ensure_layout(t);
  return kLift + t->rows * t->item_height;
}

void changed(Tab* t) {
  t->layout_dirty = true;
  InvalidateRect(t->hwnd, nullptr, TRUE);
}

LRESULT notify(Tab* t, UINT code) { return notify_code(t->hwnd, code); }

// Selection by the user: the parent may refuse. Returns whether the selection moved.
bool user_select(Tab* t, int index) {
  if (index < 0 || index >= static_cast<int>(t->items.size()) || index == t->cur) return false;
  HWND self = t->hwnd;
  if (notify(t, TCN_SELCHANGING)) return false;
  if (!IsWindow(self)) return false;
  t->cur = index;
  changed(t);
  notify(t, TCN_SELCHANGE);
  return true;
}

int hit_test(Tab* t, POINT pt, UINT* flags) {
  ensure_layout(t);
  for (size_t i = 0; i < t->items.size(); ++i) {
    RECT r = t->items[i].rect;
    if (static_cast<int>(i) == t->cur) {
      InflateRect(&r, kLift, 0);
      r.top -= kLift;
    }
    if (PtInRect(&r, pt)) {
      if (flags) *flags = TCHT_ONITEM;
      return static_cast<int>(i);
    }
  }
  if (flags) *flags = TCHT_NOWHERE;
  return -1;
}

// Display area from a window rectangle and back.
void adjust_rect(Tab* t, bool larger, RECT* r) {
  int top = strip_height(t) + kPanelEdge + kMargin;
  int side = kPanelEdge + kMargin;
  if (larger) {
    r->left -= side;
    r->right += side;
    r->top -= top;
    r->bottom += side;
  } else {
    r->left += side;
    r->right -= side;
    r->top += top;
    r->bottom -= side;
  }
}

void draw_tab(Tab* t, HDC dc, size_t i) {
  const TabItem& it = t->items[i];
  bool sel = static_cast<int>(i) == t->cur;
  RECT r = it.rect;
  if (sel) {
    InflateRect(&r, kLift, 0);
    r.top -= kLift;
    r.bottom += 1;  // covers the panel's top line
  }
  painter::tab(dc, r);

  RECT inner{r.left + kPadX, r.top + kPadY, r.right - kPadX, it.rect.bottom - kPadY};
  int cx = 0, cy = 0;
  int content = text_width(t->font, it.text);
  bool image = t->images && it.image >= 0 && ImageList_GetIconSize(t->images, &cx, &cy);
  if (image) content += cx + (it.text.empty() ? 0 : kPadX);
  int x = (inner.left + inner.right - content) / 2;
  if (image) {
    ImageList_Draw(t->images, it.image, dc, x, (inner.top + inner.bottom - cy) / 2, ILD_TRANSPARENT);
    x += cx + kPadX;
  }
  RECT tr{x, inner.top, inner.right, inner.bottom};
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  bool disabled = !IsWindowEnabled(t->hwnd);
  draw_text(dc, it.text, tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, disabled);
  if (sel && t->focused) {
    RECT fr{x - 1, inner.top - 1, x + text_width(t->font, it.text) + 1, inner.bottom + 1};
    painter::focus_rect(dc, fr);
  }
}

void paint(Tab* t, HDC dc) {
  ensure_layout(t);
  RECT rc;
  GetClientRect(t->hwnd, &rc);
  FontScope f(dc, t->font);
  RECT panel = rc;
  panel.top = strip_height(t);
  painter::fill_sys(dc, {rc.left, rc.top, rc.right, panel.top}, COLOR_BTNFACE);
  RECT edge = panel;
  painter::edge(dc, edge, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_SOFT);
  for (size_t i = 0; i < t->items.size(); ++i)
    if (static_cast<int>(i) != t->cur) draw_tab(t, dc, i);
  if (t->cur >= 0 && t->cur < static_cast<int>(t->items.size())) draw_tab(t, dc, static_cast<size_t>(t->cur));
}

// Reads TCITEM fields from a caller's record of either character set.
template <class ITEM>
void read_item(TabItem* it, const ITEM* in, bool unicode) {
  if (in->mask & TCIF_TEXT) it->text = text_param(reinterpret_cast<LPARAM>(in->pszText), unicode);
  if (in->mask & TCIF_IMAGE) it->image = in->iImage;
  if (in->mask & TCIF_PARAM) it->param = in->lParam;
  if (in->mask & TCIF_STATE) it->state = (it->state & ~in->dwStateMask) | (in->dwState & in->dwStateMask);
}

template <class ITEM>
void write_item(const TabItem& it, ITEM* out, bool unicode) {
  if ((out->mask & TCIF_TEXT) && out->pszText && out->cchTextMax > 0)
    plat::user::copy_out(it.text, out->pszText, out->cchTextMax, unicode);
  if (out->mask & TCIF_IMAGE) out->iImage = it.image;
  if (out->mask & TCIF_PARAM) out->lParam = it.param;
  if (out->mask & TCIF_STATE) out->dwState = it.state & out->dwStateMask;
}

// Item indexes are ints, whatever the width of the wParam that carries them.
bool valid(const Tab* t, int i) { return i >= 0 && static_cast<size_t>(i) < t->items.size(); }

LRESULT insert_item(Tab* t, int index, LPARAM lp, bool unicode) {
  if (!lp) return -1;
  TabItem it;
  if (unicode)
    read_item(&it, reinterpret_cast<const TCITEMW*>(lp), true);
  else
    read_item(&it, reinterpret_cast<const TCITEMA*>(lp), false);
  int at = std::clamp(index, 0, static_cast<int>(t->items.size()));
  t->items.insert(t->items.begin() + at, it);
  if (t->cur >= at)
    ++t->cur;
  else if (t->cur < 0 && t->items.size() == 1)
    t->cur = 0;  // the first tab starts selected
  changed(t);
  return at;
}

// Deleting the current tab leaves no selection, as on Windows.
LRESULT delete_item(Tab* t, int i) {
  if (!valid(t, i)) return FALSE;
  t->items.erase(t->items.begin() + i);
  if (t->cur == i)
    t->cur = -1;
  else if (t->cur > i)
    --t->cur;
  changed(t);
  return TRUE;
}

LRESULT delete_all_items(Tab* t) {
  t->items.clear();
  t->cur = -1;
  changed(t);
  return TRUE;
}

// Selection by the program: no notifications.
LRESULT set_cur_sel(Tab* t, int i) {
  int old = t->cur;
  if (!valid(t, i)) return -1;
  t->cur = i;
  if (old != t->cur) changed(t);
  return old;
}

LRESULT get_item(const Tab* t, int i, LPARAM out, bool unicode) {
  if (!valid(t, i) || !out) return FALSE;
  const TabItem& it = t->items[static_cast<size_t>(i)];
  if (unicode)
    write_item(it, reinterpret_cast<TCITEMW*>(out), true);
  else
    write_item(it, reinterpret_cast<TCITEMA*>(out), false);
  return TRUE;
}

LRESULT set_item(Tab* t, int i, LPARAM in, bool unicode) {
  if (!valid(t, i) || !in) return FALSE;
  TabItem* it = &t->items[static_cast<size_t>(i)];
  if (unicode)
    read_item(it, reinterpret_cast<const TCITEMW*>(in), true);
  else
    read_item(it, reinterpret_cast<const TCITEMA*>(in), false);
  changed(t);
  return TRUE;
}

LRESULT get_item_rect(Tab* t, int i, RECT* out) {
  if (!valid(t, i) || !out) return FALSE;
  ensure_layout(t);
  *out = t->items[static_cast<size_t>(i)].rect;
  return TRUE;
}

LRESULT hit_test_info(Tab* t, TCHITTESTINFO* info) { return info ? hit_test(t, info->pt, &info->flags) : -1; }

LRESULT set_image_list(Tab* t, HIMAGELIST images) {
  HIMAGELIST old = t->images;
  t->images = images;
  changed(t);
  return reinterpret_cast<LRESULT>(old);
}

void on_setfont(Tab* t, HFONT font, bool repaint) {
  t->font = font;
  t->layout_dirty = true;
  if (repaint) InvalidateRect(t->hwnd, nullptr, TRUE);
}

void on_focus(Tab* t, bool focused) {
  t->focused = focused;
  InvalidateRect(t->hwnd, nullptr, FALSE);
}

void on_lbutton_down(Tab* t, LPARAM lp) {
  HWND h = t->hwnd;
  int i = hit_test(t, point_of(lp), nullptr);
  if (style_of(h) & TCS_FOCUSONBUTTONDOWN) SetFocus(h);
  if (!IsWindow(h)) return;
  if (i >= 0) user_select(t, i);
}

// Away from its tabs the control lets the mouse through to what lies below it, as the pages
// and controls placed over its display area do.
LRESULT on_nchittest(Tab* t, LPARAM lp) {
  POINT pt = point_of(lp);
  ScreenToClient(t->hwnd, &pt);
  return hit_test(t, pt, nullptr) >= 0 ? HTCLIENT : HTTRANSPARENT;
}

void on_lbutton_up(Tab* t, LPARAM lp) {
  if (hit_test(t, point_of(lp), nullptr) >= 0) notify(t, NM_CLICK);
}

// The parent hears every key first (TCN_KEYDOWN); the arrows, Home and End then select.
void on_keydown(Tab* t, WPARAM vk, LPARAM lp) {
  HWND h = t->hwnd;
  NMTCKEYDOWN kd{};
  kd.wVKey = static_cast<WORD>(vk);
  kd.flags = static_cast<UINT>(HIWORD(lp));
  send_notify(h, &kd.hdr, TCN_KEYDOWN);
  if (!IsWindow(h)) return;
  int n = static_cast<int>(t->items.size());
  if (!n) return;
  int cur = t->cur < 0 ? 0 : t->cur;
  switch (vk) {
    case VK_LEFT:
    case VK_UP: user_select(t, std::max(0, cur - 1)); break;
    case VK_RIGHT:
    case VK_DOWN: user_select(t, std::min(n - 1, t->cur < 0 ? 0 : cur + 1)); break;
    case VK_HOME: user_select(t, 0); break;
    case VK_END: user_select(t, n - 1); break;
  }
}

}  // namespace

LRESULT CALLBACK tab_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Tab* t = attach_state<Tab>(hwnd, msg);
  if (!t) return DefWindowProcW(hwnd, msg, wp, lp);
  const int index = static_cast<int>(wp);
  switch (msg) {
    case TCM_INSERTITEMA:
    case TCM_INSERTITEMW: return insert_item(t, index, lp, msg == TCM_INSERTITEMW);
    case TCM_DELETEITEM: return delete_item(t, index);
    case TCM_DELETEALLITEMS: return delete_all_items(t);
    case TCM_GETITEMCOUNT: return static_cast<LRESULT>(t->items.size());
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return t->cur;
    case TCM_SETCURSEL: return set_cur_sel(t, index);
    case TCM_GETITEMA:
    case TCM_GETITEMW: return get_item(t, index, lp, msg == TCM_GETITEMW);
    case TCM_SETITEMA:
    case TCM_SETITEMW: return set_item(t, index, lp, msg == TCM_SETITEMW);
    case TCM_GETITEMRECT: return get_item_rect(t, index, reinterpret_cast<RECT*>(lp));
    case TCM_HITTEST: return hit_test_info(t, reinterpret_cast<TCHITTESTINFO*>(lp));
    case TCM_ADJUSTRECT:
      if (lp) adjust_rect(t, wp != 0, reinterpret_cast<RECT*>(lp));
      return 0;
    case TCM_GETROWCOUNT: ensure_layout(t); return t->rows;
    case TCM_GETIMAGELIST: return reinterpret_cast<LRESULT>(t->images);
    case TCM_SETIMAGELIST: return set_image_list(t, reinterpret_cast<HIMAGELIST>(lp));
    case WM_SETFONT: on_setfont(t, reinterpret_cast<HFONT>(wp), LOWORD(lp) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(t->font);
    case WM_SIZE:
    case WM_STYLECHANGED: changed(t); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(hwnd, wp, [&](HDC dc) { paint(t, dc); }); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: on_focus(t, true); return 0;
    case WM_KILLFOCUS: on_focus(t, false); return 0;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_NCHITTEST: return on_nchittest(t, lp);
    case WM_LBUTTONDOWN: on_lbutton_down(t, lp); return 0;
    case WM_LBUTTONUP: on_lbutton_up(t, lp); return 0;
    case WM_KEYDOWN: on_keydown(t, wp, lp); return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace plat::comctl
