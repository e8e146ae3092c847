// The list box: single selection, strings and item data, owner-drawn items of one height or
// each of its own, sorted by text or by the owner (WM_COMPAREITEM), a vertical scroll bar in
// the frame, the keyboard and the mouse. The combo box's drop-down list ("ComboLBox") is a
// list box too, with its own mouse handling in combobox.cpp.
#include "comctl/controls_internal.h"

#include <algorithm>
#include <vector>

#include "comctl/scrollbar_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

// In a list without strings `text` stays empty and `data` holds the value passed when the item was
// added.
struct Item {
  std::u16string text;
  ULONG_PTR data = 0;
  int height = 0;  // LBS_OWNERDRAWVARIABLE: the item's own height
};

// Windows keeps an item's height in a byte.
constexpr int kMaxItemHeight = 255;

// One list box's state. `sel` is -1 or a valid index, and `top` is kept between 0 and max_top() by
// set_top() and after_change(). Messages to the owner may change the list or destroy the window in
// the middle of a function, which is why the functions that edit items keep the HWND aside and
// test it with IsWindow before they touch this struct again.
struct ListBox {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  std::vector<Item> items;
  int sel = -1;
  // Independent of `sel`: it keeps its place when nothing is selected, and is 0 in an empty list.
  int caret = 0;  // the item with the focus rectangle
  int top = 0;
  int item_height = 16;  // every item's, or the first guess for a variable item's
  bool owner_height = false;  // set by WM_MEASUREITEM or LB_SETITEMHEIGHT: fonts no longer change it
  bool focused = false;
  // The left button went down in the items and the selection follows the mouse until it is
  // released or the capture is lost.
  bool tracking = false;
  // Compared with `sel` on release, so that a whole drag sends at most one LBN_SELCHANGE.
  int sel_at_press = -1;
  bool redraw = true;
  bool vscroll = false;  // created with WS_VSCROLL
  HWND combo = nullptr;  // the combo box a drop-down list belongs to: its owner for every message
};

DWORD style(const ListBox* l) { return style_of(l->hwnd); }
bool owner_drawn(const ListBox* l) { return style(l) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE); }
// Owner-drawn lists keep text only with LBS_HASSTRINGS; all others always do. This decides how the
// LPARAM of adding, finding and reading items is understood.
bool has_strings(const ListBox* l) { return !owner_drawn(l) || (style(l) & LBS_HASSTRINGS); }
bool variable(const ListBox* l) {
  // With both owner-draw styles set the list counts as fixed.
  return (style(l) & (LBS_OWNERDRAWVARIABLE | LBS_OWNERDRAWFIXED)) == LBS_OWNERDRAWVARIABLE;
}
int count(const ListBox* l) { return static_cast<int>(l->items.size()); }
// In a variable list `i` must be a valid index; in others it is not looked at.
int height_of(const ListBox* l, int i) {
  return variable(l) ? l->items[static_cast<size_t>(i)].height : l->item_height;
}
bool notify(const ListBox* l) { return style(l) & LBS_NOTIFY; }
HWND owner_of(const ListBox* l) { return l->combo ? l->combo : GetParent(l->hwnd); }
// Does not look at LBS_NOTIFY itself; callers test notify() first.
void notify_owner(const ListBox* l, UINT code) {
  if (HWND o = owner_of(l))
    SendMessageW(o, WM_COMMAND, MAKEWPARAM(control_id(l->hwnd) & 0xFFFF, code), reinterpret_cast<LPARAM>(l->hwnd));
}

int client_height(const ListBox* l) {
  RECT r;
  GetClientRect(l->hwnd, &r);
  return r.bottom;
}

// Whole items that fit from item `top` down (at least one).
int rows_from(const ListBox* l, int top) {
  int h = client_height(l);
  // A client height of 100 with items of 16 gives 6 rows; the partly visible seventh is not
  // counted.
  if (!variable(l)) return std::max(1, h / std::max(1, l->item_height));
  int rows = 0;
  for (int i = top, y = 0; i < count(l); ++i, ++rows) {
    // Heights 20, 30 and 60 in a client height of 100 add up to 20, 50 and 110, so 2 rows fit.
    y += height_of(l, i);
    if (y > h) break;
  }
  return std::max(1, rows);
}

int visible_rows(const ListBox* l) { return rows_from(l, l->top); }

// The highest top that still fills the list: the last items stand at its bottom.
int max_top(const ListBox* l) {
  // Ten items with 6 visible rows give 4, which shows items 4 to 9.
  if (!variable(l)) return std::max(0, count(l) - visible_rows(l));
  int h = client_height(l), top = count(l);
  // Walks up from the end while whole items still fit: heights 20, 30 and 60 in 100 take 60, then
  // 90, and stop before 110, so the highest top is 1.
  for (int y = 0; top > 0 && y + height_of(l, top - 1) <= h; --top) y += height_of(l, top - 1);
  // When not even the last item fits, the loop leaves top at count, one past the end; this brings
  // it back to the last item, or to 0 in an empty list.
  return std::min(top, std::max(0, count(l) - 1));
}

// Must follow every change of `top`, the count or the heights. With 10 items and a highest top of
// 4 the range is 0 to 9 and the page 6, so the bar's last position is 9 - 6 + 1 = 4.
void update_scroll(ListBox* l) {
  if (!l->vscroll) return;
  // The page is what the last top shows, so the thumb's end is the last top.
  SCROLLINFO si{sizeof si,
                SIF_RANGE | SIF_PAGE | SIF_POS,
                0,
                std::max(0, count(l) - 1),
                static_cast<UINT>(std::max(1, count(l) - max_top(l))),
                l->top,
                0};
  if (style(l) & LBS_DISABLENOSCROLL) si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(l->hwnd, SB_VERT, &si, l->redraw);
}

void redraw(ListBox* l) {
  if (l->redraw) InvalidateRect(l->hwnd, nullptr, TRUE);
}

// Scrolling goes through here. Callers may pass any number, such as top - page, since it is
// clamped first, and a top that stays the same costs no repaint.
void set_top(ListBox* l, int top) {
  top = std::clamp(top, 0, max_top(l));
  if (top == l->top) return;
  l->top = top;
  update_scroll(l);
  redraw(l);
}

// Scrolls no further than needed: an item above the view becomes the first row, one below it the
// last.
void ensure_visible(ListBox* l, int i) {
  if (i < 0) return;
  if (i < l->top) {
    set_top(l, i);
  } else if (i >= l->top + visible_rows(l)) {
    // The lowest top from which item i is still whole.
    int top = i, y = height_of(l, i);
    while (top > l->top && y + height_of(l, top - 1) <= client_height(l)) y += height_of(l, --top);
    // In a fixed list item 9 with 6 rows gives top 4. In a variable one with heights 20, 30, 60,
    // 20 and a client height of 100, item 3 takes 20, item 2 makes it 80, and item 1 would make it
    // 110, so top is 2.
    set_top(l, variable(l) ? top : i - visible_rows(l) + 1);
  }
}

// Client coordinates, which are negative for items above `top`: with top 4 and height 16, item 2
// spans -32 to -16.
RECT item_rect(const ListBox* l, int i) {
  RECT r;
  GetClientRect(l->hwnd, &r);
  // An index past the end uses the common height, so that an empty list has a rectangle for row 0.
  if (!variable(l) || i >= count(l)) {
    r.top = (i - l->top) * l->item_height;
    r.bottom = r.top + l->item_height;
    return r;
  }
  int y = 0;
  for (int k = l->top; k < i; ++k) y += height_of(l, k);
  // Runs only for an item above `top`, just as the loop before it runs only for one below.
  for (int k = i; k < l->top; ++k) y -= height_of(l, k);
  r.top = y;
  r.bottom = y + height_of(l, i);
  return r;
}

UINT item_state(const ListBox* l, int i) {
  // Read from `sel` and `caret` at the moment of drawing, so both must hold their new values
  // before an item is repainted.
  return (i == l->sel ? ODS_SELECTED : 0) | (l->focused && i == l->caret ? ODS_FOCUS : 0) |
         (IsWindowEnabled(l->hwnd) ? 0 : ODS_DISABLED);
}

// An owner-drawn item is drawn again at once, for a change of its selection (ODA_SELECT) or
// of the focus rectangle (ODA_FOCUS), as Windows does; other lists repaint.
void repaint_item(ListBox* l, int i, UINT action) {
  // Callers pass the old selection unchecked, so -1 is expected here and ignored.
  if (!l->redraw || i < 0 || i >= count(l)) return;
  if (!owner_drawn(l)) {
    redraw(l);
    return;
  }
  RECT r = item_rect(l, i), client;
  GetClientRect(l->hwnd, &client);
  // This drawing happens outside WM_PAINT, so an item scrolled out of view or a hidden window is
  // left alone; the next full paint shows the new state.
  if (r.bottom <= 0 || r.top >= client.bottom || !IsWindowVisible(l->hwnd)) return;
  HDC dc = GetDC(l->hwnd);
  // An item partly scrolled out has a rectangle larger than what is visible, and its owner must
  // not draw beyond the client area.
  IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  {
    // The inner block ends the font scope before the DC is released.
    FontScope f(dc, l->font);
    control_color(l->hwnd, dc, WM_CTLCOLORLISTBOX);
    send_draw_item(owner_of(l),
                   OwnerDraw{ODT_LISTBOX, l->hwnd, static_cast<UINT>(i), action, item_state(l, i),
                             l->items[static_cast<size_t>(i)].data},
                   dc, r);
  }
  ReleaseDC(l->hwnd, dc);
}

// Selects `i` (-1: none); returns whether the selection changed. The focus rectangle leaves
// its item before the selection changes and comes to the new one after.
bool select(ListBox* l, int i) {
  // Any index out of range clears the selection rather than failing.
  if (i < -1 || i >= count(l)) i = -1;
  int old_sel = l->sel, old_caret = l->caret;
  // Clearing the selection leaves the focus rectangle where it is.
  bool caret_moves = i >= 0 && i != l->caret;
  if (i == old_sel && !caret_moves) return false;
  int old_top = l->top;
  // Scrolling comes first: if it moves the list, the full repaint makes the single item repaints
  // below needless.
  if (i >= 0) ensure_visible(l, i);
  bool scrolled = l->top != old_top;  // everything is painted again anyway
  if (caret_moves) {
    l->caret = i;
    // `caret` has already moved, so the old item is drawn without its focus rectangle.
    if (l->focused && !scrolled) repaint_item(l, old_caret, ODA_FOCUS);
  }
  // Only the focus rectangle moved, so the caller is told false and sends no LBN_SELCHANGE.
  if (i == old_sel) {
    if (l->focused && !scrolled) repaint_item(l, i, ODA_FOCUS);
    return false;
  }
  l->sel = i;
  if (!scrolled) {
    // In a focused list that does not scroll, going from item 2 to item 5 draws 2 without focus, 2
    // unselected, 5 selected, then 5 with focus.
    repaint_item(l, old_sel, ODA_SELECT);
    repaint_item(l, i, ODA_SELECT);
    if (caret_moves && l->focused) repaint_item(l, i, ODA_FOCUS);
  }
  return true;
}

// Needed after any change of the items, their heights, the font or the window's size, since each
// can leave `top` or `caret` beyond its new limit. Both become 0 in an empty list.
void after_change(ListBox* l) {
  l->top = std::clamp(l->top, 0, max_top(l));
  l->caret = std::clamp(l->caret, 0, std::max(0, count(l) - 1));
  update_scroll(l);
  redraw(l);
}

// The owner's order of an item and data not yet in the list (WM_COMPAREITEM).
int compare_with_owner(const ListBox* l, int i, ULONG_PTR data) {
  COMPAREITEMSTRUCT ci{};
  ci.CtlType = ODT_LISTBOX;
  ci.CtlID = static_cast<UINT>(control_id(l->hwnd));
  ci.hwndItem = l->hwnd;
  ci.itemID1 = static_cast<UINT>(i);
  ci.itemData1 = l->items[static_cast<size_t>(i)].data;
  // -1 because the second item has no index yet; the owner goes by its data. An answer above 0
  // means that item i sorts after it.
  ci.itemID2 = static_cast<UINT>(-1);
  ci.itemData2 = data;
  ci.dwLocaleId = LOCALE_USER_DEFAULT;
  HWND owner = owner_of(l);
  return owner ? static_cast<int>(SendMessageW(owner, WM_COMPAREITEM, ci.CtlID, reinterpret_cast<LPARAM>(&ci))) : 0;
}

// Where a new item goes in a sorted list: after every item that does not sort after it.
int sorted_position(const ListBox* l, const Item& it) {
  if (has_strings(l)) {
    // Case is ignored, and equal texts keep the order they were added in: "b" added to "A", "B",
    // "c" goes to index 2.
    std::u16string key = plat::user::upper(it.text);
    int at = 0;
    while (at < count(l) && plat::user::upper(l->items[static_cast<size_t>(at)].text) <= key) ++at;
    return at;
  }
  int lo = 0, hi = count(l);
  HWND h = l->hwnd;
  const int n = hi;
  // Items before `lo` do not sort after the new one, items from `hi` on do. With data 10, 20, 20,
  // 30 and a new 20, mid 2 is equal and sets lo to 3, then mid 3 is greater and sets hi to 3, so
  // the new item goes behind its equals.
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    int order = compare_with_owner(l, mid, it.data);
    if (!IsWindow(h)) return 0;  // the caller sees the list is gone
    if (count(l) != n) return count(l);  // the owner changed the list meanwhile: at the end
    if (order > 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

// A variable item's height comes from its owner as it is added.
void measure_item(ListBox* l, int i) {
  const Item& it = l->items[static_cast<size_t>(i)];
  MEASUREITEMSTRUCT mi{};
  mi.CtlType = ODT_LISTBOX;
  mi.CtlID = static_cast<UINT>(control_id(l->hwnd));
  mi.itemID = static_cast<UINT>(i);
  RECT r;
  GetClientRect(l->hwnd, &r);
  mi.itemWidth = static_cast<UINT>(r.right);
  // The owner finds the common height already filled in, which stands if it leaves the field
  // alone.
  mi.itemHeight = static_cast<UINT>(l->item_height);
  mi.itemData = it.data;
  HWND h = l->hwnd;
  if (HWND owner = owner_of(l)) SendMessageW(owner, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
  // The item is looked up again by index, as the owner may have added or removed items and so
  // moved the vector's storage. The clamp turns an answer of 0 into 1 and 300 into 255.
  if (IsWindow(h) && i < count(l))
    l->items[static_cast<size_t>(i)].height = std::clamp(static_cast<int>(mi.itemHeight), 1, kMaxItemHeight);
}

int insert(ListBox* l, int at, LPARAM lp) {
  Item it;
  if (has_strings(l))
    it.text = text_param(lp, true);
  else
    it.data = static_cast<ULONG_PTR>(lp);
  // Gives a variable item a usable height until its owner has answered.
  it.height = l->item_height;
  // -1, as LB_ADDSTRING passes, or an index past the end means append.
  if (at < 0 || at > count(l)) at = count(l);
  HWND h = l->hwnd;
  if (style(l) & LBS_SORT) {
    at = sorted_position(l, it);
    if (!IsWindow(h)) return LB_ERR;  // the owner's comparison destroyed the list
  }
  l->items.insert(l->items.begin() + at, std::move(it));
  // The same item stays selected: with item 3 selected, an insertion at 1 makes it 4.
  if (l->sel >= at) ++l->sel;
  if (variable(l)) {
    // The item must already be in the list, because its height is written there.
    measure_item(l, at);
    if (!IsWindow(h)) return LB_ERR;
  }
  after_change(l);
  return at;
}

// Owner-drawn items, and any item with data, are announced to the owner as they go.
void announce_delete(const ListBox* l, int i) {
  // The item is still in the list while the owner is told; the caller takes it out afterwards.
  const Item& it = l->items[static_cast<size_t>(i)];
  if (!owner_drawn(l) && !it.data) return;
  HWND owner = owner_of(l);
  if (!owner) return;
  DELETEITEMSTRUCT di{ODT_LISTBOX, static_cast<UINT>(control_id(l->hwnd)), static_cast<UINT>(i), l->hwnd, it.data};
  SendMessageW(owner, WM_DELETEITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
}

// Items without strings match their data, or, sorted, what the owner calls equal.
bool matches_data(const ListBox* l, int i, ULONG_PTR data, ULONG_PTR what) {
  // The owner compares here, so a sorted list can find an item whose data is a different value
  // with equal meaning.
  if (style(l) & LBS_SORT) return compare_with_owner(l, i, what) == 0;
  return data == what;
}

// Strings match by prefix (or whole) ignoring case.
int find(const ListBox* l, int start, LPARAM what, bool exact) {
  std::u16string s = has_strings(l) ? text_param(what, true) : std::u16string();
  HWND h = l->hwnd;
  int n = count(l);
  if (!n) return LB_ERR;
  // A start out of range searches from the first item.
  if (start < -1 || start >= n) start = -1;
  for (int k = 1; k <= n; ++k) {
    // The search begins after `start`, wraps round and tries `start` itself last: with 4 items and
    // start 2 the order is 3, 0, 1, 2.
    int i = (start + k) % n;
    const Item& it = l->items[static_cast<size_t>(i)];
    if (has_strings(l) ? find_string(it.text, s, exact) : matches_data(l, i, it.data, static_cast<ULONG_PTR>(what)))
      return i;
    // The owner's comparison may have changed the list.
    if (!IsWindow(h) || count(l) != n) return LB_ERR;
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
  int bottom = 0;
  // Ends once an item reaches the bottom edge, so a last item that is only partly visible is still
  // drawn.
  for (int i = l->top; i < count(l) && bottom < client.bottom; ++i) {
    RECT r = item_rect(l, i);
    bottom = r.bottom;
    bool selected = i == l->sel;
    bool focus = l->focused && i == l->caret;
    const Item& it = l->items[static_cast<size_t>(i)];
    if (owner_drawn(l)) {
      send_draw_item(owner_of(l),
                     OwnerDraw{ODT_LISTBOX, h, static_cast<UINT>(i), ODA_DRAWENTIRE, item_state(l, i), it.data}, dc, r);
      continue;
    }
    // Kept so that the colours of a selected or disabled item do not carry over to the next one.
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
    // Comes last, to lie on top of the background and the text.
    if (focus) DrawFocusRect(dc, &r);
  }
  RECT rest = client;
  // With no items `bottom` is still 0 and the whole client area is filled.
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

// A fixed owner-drawn list asks its owner once, at creation, for the height of every item.
void measure(ListBox* l) {
  if (owner_drawn(l) && !variable(l)) {
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = ODT_LISTBOX;
    mi.CtlID = static_cast<UINT>(control_id(l->hwnd));
    // The font's height is what the owner finds, and what is used if it does not answer.
    mi.itemHeight = static_cast<UINT>(font_metrics(l->font).tmHeight);
    RECT r;
    GetClientRect(l->hwnd, &r);
    mi.itemWidth = static_cast<UINT>(r.right);
    if (HWND owner = owner_of(l)) SendMessageW(owner, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    l->item_height = std::clamp(static_cast<int>(mi.itemHeight), 1, kMaxItemHeight);
    l->owner_height = true;
    return;
  }
  // Also reached by variable lists, where it is the starting value for each item's measurement.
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
  // One less than the visible rows, so that one item of the old page stays in view: 6 rows move by
  // 5.
  int page = std::max(1, visible_rows(l) - 1);
  // With nothing selected the first arrow key selects the item at the caret instead of stepping
  // past it.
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
  // The ends do not wrap: up from item 0 gives -1, which becomes 0 again.
  selection_by_user(l, std::clamp(target, 0, n - 1));
}

// Type-ahead: the next item whose text starts with the character.
void on_char(ListBox* l, WPARAM ch) {
  // Control characters such as Enter, Escape and Backspace are no search text.
  if (!has_strings(l) || ch < 0x20) return;
  char16_t s[2] = {static_cast<char16_t>(ch), 0};
  // The search starts behind the caret, so repeating a key goes through the matches: with "apple",
  // "avocado", "bread" and the caret on 0, "a" selects 1, then 0 again.
  int i = find(l, l->caret, reinterpret_cast<LPARAM>(s), false);
  if (i >= 0) selection_by_user(l, i);
}

// Returns the nearest usable index even when the point is off the items, with `outside` telling
// the two cases apart; `outside` is therefore set before the index is clamped. An empty list gives
// 0 and outside.
int item_at(const ListBox* l, POINT p, bool* outside) {
  RECT r;
  GetClientRect(l->hwnd, &r);
  int i;
  if (p.y < 0) {
    i = l->top - 1;
  } else if (!variable(l)) {
    // With top 4 and height 16, y 40 is in the third visible row, item 6.
    i = l->top + p.y / std::max(1, l->item_height);
  } else {
    i = l->top;
    for (int y = 0; i < count(l) && y + height_of(l, i) <= p.y; ++i) y += height_of(l, i);
  }
  *outside = !PtInRect(&r, p) || i >= count(l) || i < 0;
  return std::clamp(i, 0, std::max(0, count(l) - 1));
}

// ---- messages --------------------------------------------------------------------------------

bool valid_index(const ListBox* l, int i) { return i >= 0 && i < count(l); }

void on_create(ListBox* l, const CREATESTRUCTW* cs) {
  // Must come before measure(), which already sends its question to the owner.
  if (style(l) & LBS_COMBOBOX) l->combo = static_cast<HWND>(cs->lpCreateParams);
  l->vscroll = style(l) & WS_VSCROLL;
  measure(l);
  update_scroll(l);
}

void on_setfont(ListBox* l, HFONT font) {
  l->font = font;
  // A height set by the owner or the program outlives a font change.
  if (!l->owner_height) l->item_height = std::max(1, static_cast<int>(font_metrics(l->font).tmHeight));
  after_change(l);
}

void on_setredraw(ListBox* l, bool on) {
  l->redraw = on;
  // Switching off only stores the flag. Changes made meanwhile show when it is switched on again,
  // which brings the scroll bar and the client area up to date.
  if (!on) return;
  update_scroll(l);
  InvalidateRect(l->hwnd, nullptr, TRUE);
}

LRESULT on_nc_lbutton(ListBox* l, UINT msg, WPARAM wp, LPARAM lp) {
  // Only a press on a scroll bar is handled here; the rest of the frame behaves as usual.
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
      // The position is asked for, because the message itself carries only 16 bits of it.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      GetScrollInfo(l->hwnd, SB_VERT, &si);
      set_top(l, si.nTrackPos);
      break;
    }
  }
}

void on_focus(ListBox* l, bool focused) {
  l->focused = focused;
  // An owner-drawn list needs only the caret's item drawn again; an empty one repaints whole,
  // since paint() draws its focus rectangle.
  if (owner_drawn(l) && count(l))
    repaint_item(l, l->caret, ODA_FOCUS);
  else
    redraw(l);
  if (notify(l)) notify_owner(l, focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

void on_lbutton_down(ListBox* l, UINT msg, LPARAM lp) {
  HWND h = l->hwnd;
  if (GetFocus() != h) SetFocus(h);
  // Taking the focus sends messages, and a handler may have destroyed the window.
  if (!IsWindow(h)) return;
  bool outside;
  int i = item_at(l, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}, &outside);
  // The first press of the double click has already selected the item, so only the notification is
  // left.
  if (msg == WM_LBUTTONDBLCLK) {
    if (!outside && notify(l)) notify_owner(l, LBN_DBLCLK);
    return;
  }
  l->sel_at_press = l->sel;
  // Uses select() rather than selection_by_user(), as the owner hears of the change only on
  // release.
  if (!outside) select(l, i);
  l->tracking = true;
  SetCapture(h);
}

// While the button is held the selection follows the mouse, also above and below the list.
void on_mouse_move(ListBox* l, LPARAM lp) {
  // A drag of the scroll bar has the mouse first; the list's own `tracking` flag is for drags over
  // the items.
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
  // Below the list the target is the first item past the visible rows, so each move scrolls
  // further down: top 4 with 6 rows aims at item 10. The last item is the limit.
  if (p.y >= r.bottom) i = std::min(count(l) - 1, l->top + visible_rows(l));
  // A point beside the list but level with its rows changes nothing.
  if (count(l) && (!outside || p.y < 0 || p.y >= r.bottom)) select(l, i);
}

void on_lbutton_up(ListBox* l, LPARAM lp) {
  if (tracking(l->hwnd)) {
    track_mouse(l->hwnd, WM_LBUTTONUP, lp);
    return;
  }
  if (!l->tracking) return;
  // Cleared before the capture is released, which itself sends WM_CAPTURECHANGED.
  l->tracking = false;
  if (GetCapture() == l->hwnd) ReleaseCapture();
  // A drag that ends on the item it began with sends nothing.
  if (l->sel != l->sel_at_press && notify(l)) notify_owner(l, LBN_SELCHANGE);
}

void on_capture_changed(ListBox* l, LPARAM lp) {
  if (tracking(l->hwnd)) track_mouse(l->hwnd, WM_CAPTURECHANGED, lp);
  // Losing the capture ends the drag without LBN_SELCHANGE; the selection stays where the mouse
  // left it.
  l->tracking = false;
}

LRESULT delete_item(ListBox* l, int i) {
  if (!valid_index(l, i)) return LB_ERR;
  HWND h = l->hwnd;
  announce_delete(l, i);
  // The owner has just handled WM_DELETEITEM and may have changed the list, so the index is tested
  // again.
  if (!IsWindow(h) || !valid_index(l, i)) return LB_ERR;
  l->items.erase(l->items.begin() + i);
  // Deleting the selected item leaves none selected; deleting one before it shifts the selection,
  // as from 5 to 4 when item 2 goes.
  if (l->sel == i)
    l->sel = -1;
  else if (l->sel > i)
    --l->sel;
  after_change(l);
  return count(l);
}

void delete_all(ListBox* l) {
  HWND h = l->hwnd;
  // Goes from last to first and tests each index, since the owner may shorten the list between two
  // messages. The items stay until all have been announced.
  for (int i = count(l) - 1; i >= 0 && IsWindow(h); --i)
    if (valid_index(l, i)) announce_delete(l, i);
  if (IsWindow(h)) l->items.clear();
}

void reset_content(ListBox* l) {
  delete_all(l);
  if (!IsWindow(l->hwnd)) return;
  l->sel = -1;
  l->top = 0;
  l->caret = 0;
  after_change(l);
}

LRESULT set_cur_sel(ListBox* l, int i) {
  select(l, i);
  // Clearing the selection with -1 also answers LB_ERR, although it has worked.
  return valid_index(l, i) ? i : LB_ERR;
}

LRESULT get_sel(const ListBox* l, int i) { return valid_index(l, i) ? i == l->sel : LB_ERR; }

// Items without strings answer with their data.
LRESULT get_text(const ListBox* l, int i, LPARAM buf) {
  if (!valid_index(l, i)) return LB_ERR;
  const Item& it = l->items[static_cast<size_t>(i)];
  if (has_strings(l)) return copy_text_out(it.text, buf, true);
  if (buf) *reinterpret_cast<ULONG_PTR*>(buf) = it.data;
  // The size in bytes, where a list with strings answers with the text's length.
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
  // The low word is the index and the high word 1 for outside; an empty list has no index to give.
  if (!count(l)) return MAKELONG(0xFFFF, 1);
  return MAKELONG(i, outside ? 1 : 0);
}

LRESULT set_top_index(ListBox* l, int i) {
  // An empty list accepts any index from 0 up, and set_top() brings it back to 0.
  if (i < 0 || (i >= count(l) && count(l))) return LB_ERR;
  set_top(l, i);
  return 0;
}

LRESULT select_string(ListBox* l, int start, LPARAM what) {
  int i = find(l, start, what, false);
  // Without a match the present selection stays.
  if (i >= 0) select(l, i);
  return i;
}

LRESULT set_caret_index(ListBox* l, int i) {
  if (!valid_index(l, i)) return LB_ERR;
  // Moves only the focus rectangle; the selection stays as it is.
  l->caret = i;
  ensure_visible(l, i);
  redraw(l);
  return 0;
}

// A variable list sets the height of item `i`; any other the height of every item.
LRESULT set_item_height(ListBox* l, int i, int height) {
  if (height <= 0 || height > kMaxItemHeight) return LB_ERR;
  if (variable(l)) {
    if (!valid_index(l, i)) return LB_ERR;
    l->items[static_cast<size_t>(i)].height = height;
  } else {
    l->item_height = height;
    // Recorded so that a later WM_SETFONT does not replace this height.
    l->owner_height = true;
  }
  after_change(l);
  return 0;
}

LRESULT get_item_height(const ListBox* l, int i) {
  if (!variable(l)) return l->item_height;
  return valid_index(l, i) ? height_of(l, i) : LB_ERR;
}

}  // namespace

LRESULT CALLBACK listbox_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListBox* l = attach_state<ListBox>(h, msg);
  if (!l) return DefWindowProcW(h, msg, wp, lp);
  // The cast turns a WPARAM of -1 back into the index -1, which several messages use for none or
  // for the end.
  const int index = static_cast<int>(wp);
  switch (msg) {
    case WM_CREATE: on_create(l, reinterpret_cast<const CREATESTRUCTW*>(lp)); return 0;
    // The window still exists at this point, so the owner can be told of each item.
    case WM_DESTROY: delete_all(l); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT: on_setfont(l, reinterpret_cast<HFONT>(wp)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(l->font);
    // A new height changes how many rows fit, and with it the highest top.
    case WM_SIZE: after_change(l); return 0;
    case WM_SETREDRAW: on_setredraw(l, wp != 0); return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    // Reported as done without erasing, because paint() fills the background itself.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(h, wp, [&](HDC dc) { paint(l, dc); }); return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return on_nc_lbutton(l, msg, wp, lp);
    case WM_VSCROLL: on_vscroll(l, wp); return 0;
    // One notch of 120 moves three items. Multiplying first keeps smaller steps from being lost: a
    // delta of 40 gives 120 / 120 = 1 item.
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
    case LB_SETITEMHEIGHT: return set_item_height(l, index, LOWORD(lp));
    case LB_GETITEMHEIGHT: return get_item_height(l, index);
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace plat::comctl
