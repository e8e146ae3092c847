// The tree view (SysTreeView32): items with text, images, parameter and states; expand and
// collapse with buttons and dotted lines; selection with refusable TVN_SELCHANGING that may
// itself select; keyboard, mouse, wheel and the window's vertical scroll bar.
//
// Item handles are numbers counted per control and never reused, so a stale handle finds
// nothing. Notifications use the narrow codes unless the parent answered WM_NOTIFYFORMAT with
// NFR_UNICODE or CCM_SETUNICODEFORMAT asked for the wide ones.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

// Keeps the tree as linked items and drives it from window messages, which tree_proc hands to one
// helper each. Painting, hit testing and key movement work on row numbers taken from a cached flat
// list of the shown items. A change to the links or to an expanded bit marks that list dirty, and
// structure_changed then rebuilds it, corrects the scroll position and repaints. Notifications run
// the parent's code in the middle of an operation, so expand and select remember an item's number,
// and afterwards check that the window exists and look the item up again before they go on.
constexpr int kDefaultIndent = 19;
constexpr int kLabelPad = 2;  // inside the label's rectangle, each side
constexpr int kImageGap = 3;  // between image and label
// At this depth select gives up and returns false, so a TVN_SELCHANGING handler that keeps
// selecting something else cannot use up the stack.
constexpr int kMaxReentry = 16;  // selections started from selection handlers
constexpr int kTextMax = 260;
constexpr UINT kPageScroll = 0xFFFFFFFFu;  // SPI_GETWHEELSCROLLLINES: a page per notch
constexpr uint64_t kSearchPause = 1000;  // type-ahead restarts after this many milliseconds

// A node of the tree. The links are plain pointers; ownership lies with Tree::items. The built-in
// root keeps id 0, which is how depth and handle_of recognise it.
struct Item {
  uintptr_t id = 0;
  Item* parent = nullptr;
  Item* first = nullptr;  // children
  Item* last = nullptr;
  Item* next = nullptr;  // siblings
  Item* prev = nullptr;
  std::u16string text;
  bool text_callback = false;
  int image = 0;
  int selected_image = 0;
  LPARAM param = 0;
  UINT state = 0;
  // Any other value, 0 included, leaves the decision to the real children, see has_children.
  int children_hint = 0;  // TVIF_CHILDREN: 1 or I_CHILDRENCALLBACK shows a button before children exist
  // Set on a whole subtree before the parent hears of its deletion; from_handle then treats the
  // handle as unknown although the item still exists.
  bool deleting = false;
};

// State of one control. `selected`, `drop` and `rows` point into `items`, so they must be cleared
// or rebuilt before an item is erased; delete_item does this in that order.
struct Tree {
  HWND hwnd = nullptr;
  Item root;
  // Owns the items by number. The unique_ptr keeps an item's address fixed when the map rehashes,
  // which the links between items rely on.
  std::unordered_map<uintptr_t, std::unique_ptr<Item>> items;
  uintptr_t next_id = 1;
  Item* selected = nullptr;
  Item* drop = nullptr;
  // An index into `rows`, not a pixel offset. update_scroll clamps it whenever the number of rows
  // or the page size may have changed.
  int top = 0;  // first row shown
  HFONT font = nullptr;
  HFONT bold = nullptr;  // made from `font` when a bold item is drawn
  HIMAGELIST images = nullptr;
  HIMAGELIST state_images = nullptr;
  int indent = kDefaultIndent;
  int custom_height = 0;  // TVM_SETITEMHEIGHT; 0 for the default
  bool focused = false;
  bool unicode = false;  // notification codes
  int select_depth = 0;
  // Set while update_scroll runs, because changing the scroll bar can resize the client area and
  // bring WM_SIZE back into it.
  bool updating_scroll = false;
  std::vector<Item*> rows;  // the items shown when scrolled through, in order
  // Must be set after a change to links or to TVIS_EXPANDED; rows() clears it when it rebuilds the
  // list.
  bool rows_dirty = true;
  std::u16string search;
  uint64_t search_time = 0;
  bool mouse_down = false;
  bool eat_char = false;  // the character of a number pad key that expanded or collapsed
};

// ---- structure ----------------------------------------------------------------------------

Item* from_handle(Tree* t, HTREEITEM h) {
  // TVI_ROOT yields the built-in root, so callers that need a real item must rule it out
  // themselves. Unknown numbers and items being deleted give null.
  if (h == TVI_ROOT) return &t->root;
  auto it = t->items.find(reinterpret_cast<uintptr_t>(h));
  return it == t->items.end() || it->second->deleting ? nullptr : it->second.get();
}

// Both null and the built-in root become a null handle, so the root does not leak out to the
// parent as an item.
HTREEITEM handle_of(const Item* i) { return i && i->id ? reinterpret_cast<HTREEITEM>(i->id) : nullptr; }

bool has_children(const Item* i) { return i->first || i->children_hint == 1 || i->children_hint == I_CHILDRENCALLBACK; }
bool expanded(const Item* i) { return (i->state & TVIS_EXPANDED) != 0; }

// Counts the real ancestors: 0 for a top-level item, 2 for a grandchild of one. The walk ends at
// the root because its id is 0.
int depth(const Item* i) {
  int d = 0;
  for (const Item* p = i->parent; p && p->id; p = p->parent) ++d;
  return d;
}

// An item counts as its own ancestor here; expand excludes that case before it asks.
bool is_ancestor(const Item* a, const Item* i) {
  for (const Item* p = i; p; p = p->parent)
    if (p == a) return true;
  return false;
}

// Puts `n` behind `after`, or in front of the first child when `after` is null. `after` must
// already be a child of `parent`. The caller has to mark the rows dirty.
void link(Item* parent, Item* after, Item* n) {
  n->parent = parent;
  n->prev = after;
  n->next = after ? after->next : parent->first;
  if (n->next)
    n->next->prev = n;
  else
    parent->last = n;
  if (after)
    after->next = n;
  else
    parent->first = n;
}

// Takes `n` out of its sibling chain but leaves its parent pointer and its own children alone, so
// a removed subtree stays connected within itself.
void unlink(Item* n) {
  Item* p = n->parent;
  if (n->prev)
    n->prev->next = n->next;
  else
    p->first = n->next;
  if (n->next)
    n->next->prev = n->prev;
  else
    p->last = n->prev;
  n->next = n->prev = nullptr;
}

// Returns the cached list, rebuilding it when dirty. The reference is to the same vector each
// time, so a later rebuild changes what an earlier caller holds. With A expanded over B and C,
// followed by a sibling D, the list is A, B, C, D; with A collapsed it is A, D.
const std::vector<Item*>& rows(Tree* t) {
  if (!t->rows_dirty) return t->rows;
  t->rows_dirty = false;
  t->rows.clear();
  // Depth first over expanded items.
  Item* i = t->root.first;
  while (i) {
    t->rows.push_back(i);
    // The expanded bit alone is not enough: an item may carry it without having children yet, and
    // is then treated as a leaf.
    if (i->first && expanded(i)) {
      i = i->first;
      continue;
    }
    // At the end of a sibling chain, climb until an ancestor has a next sibling. From C above this
    // goes to A and then on to D. Reaching the root means the walk is finished.
    while (i && !i->next) {
      i = i->parent;
      if (i == &t->root) i = nullptr;
    }
    if (i) i = i->next;
  }
  return t->rows;
}

// Gives -1 for an item under a collapsed ancestor. A linear search, so the cost grows with the
// number of rows.
int row_of(Tree* t, const Item* i) {
  const auto& r = rows(t);
  auto it = std::find(r.begin(), r.end(), i);
  return it == r.end() ? -1 : static_cast<int>(it - r.begin());
}

// ---- metrics ------------------------------------------------------------------------------

int item_height(Tree* t) {
  // A height set by message is used as it is, odd or even. Otherwise, with a font height of 13 and
  // images 16 high, the text wants 16, the image 17, and rounding up to even gives 18;
  // TVS_NONEVENHEIGHT keeps 17.
  if (t->custom_height > 0) return t->custom_height;
  int h = font_metrics(t->font).tmHeight + 3;
  int cx = 0, cy = 0;
  if (t->images && ImageList_GetIconSize(t->images, &cx, &cy)) h = std::max(h, cy + 1);
  if (!(style_of(t->hwnd) & TVS_NONEVENHEIGHT)) h += h & 1;
  return h;
}

int visible_count(Tree* t) {
  RECT rc;
  GetClientRect(t->hwnd, &rc);
  // Counts whole rows: a client height of 100 with rows of 16 gives 6. The strip of a seventh is
  // left out here, and paint adds one row to cover it.
  return std::max(0, static_cast<int>(rc.bottom) / std::max(1, item_height(t)));
}

// Columns: each level of depth is one indent; the roots get one for their buttons and lines
// with TVS_LINESATROOT.
int level(Tree* t, const Item* i) {
  DWORD s = style_of(t->hwnd);
  bool root_column = (s & TVS_LINESATROOT) && (s & (TVS_HASLINES | TVS_HASBUTTONS));
  return depth(i) + (root_column ? 1 : 0);
}

int image_width(Tree* t) {
  int cx = 0, cy = 0;
  if (t->images && ImageList_GetIconSize(t->images, &cx, &cy)) return cx;
  return 0;
}

// Makes the bold variant on first use and keeps it in the Tree, which owns it; on_setfont and
// on_destroy release it.
HFONT item_font(Tree* t, const Item* i) {
  if (!(i->state & TVIS_BOLD)) return t->font;
  if (!t->bold) {
    LOGFONTW lf{};
    GetObjectW(font_or_default(t->font), sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    t->bold = CreateFontIndirectW(&lf);
  }
  return t->bold;
}

std::u16string item_text(Tree* t, Item* i);

struct Geometry {
  RECT row{};  // the whole row
  RECT button{};  // the button column (empty at level 0)
  RECT image{};
  RECT label{};
};

// The one place that turns a row number into rectangles, so painting and hit testing agree. At
// level 1 with an indent of 19 and images 16 wide, the button column is 0 to 19, the image 19 to
// 35 and the label starts at 38. Rows scrolled out above get negative coordinates. Measuring a
// callback text asks the parent.
Geometry geometry(Tree* t, Item* i, int row) {
  Geometry g;
  RECT rc;
  GetClientRect(t->hwnd, &rc);
  int h = item_height(t);
  int y = (row - t->top) * h;
  g.row = {0, y, rc.right, y + h};
  int lv = level(t, i);
  int x = lv * t->indent;
  if (lv > 0) g.button = {x - t->indent, y, x, y + h};
  int iw = image_width(t);
  if (iw) {
    g.image = {x, y, x + iw, y + h};
    x += iw + kImageGap;
  }
  int tw = text_width(item_font(t, i), item_text(t, i)) + 2 * kLabelPad;
  g.label = {x, y, x + tw, y + h};
  return g;
}

// ---- notifications ------------------------------------------------------------------------

void fill_item(TVITEMA* out, Item* i) {
  // Null leaves the structure zeroed, so the parent sees a null handle, for instance as the old
  // item when nothing was selected.
  if (!i) return;
  out->mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  out->hItem = handle_of(i);
  out->state = i->state;
  out->stateMask = 0xFFFF;
  out->lParam = i->param;
}

// NMTREEVIEWA and NMTREEVIEWW differ only in the type of text pointers, which these
// notifications leave null.
LRESULT notify_tree(Tree* t, UINT code_a, UINT code_w, UINT action, Item* old_item, Item* new_item) {
  NMTREEVIEWA nm{};
  nm.action = action;
  fill_item(&nm.itemOld, old_item);
  fill_item(&nm.itemNew, new_item);
  // The drag point is filled for each of these notifications with the present cursor position in
  // client coordinates.
  GetCursorPos(&nm.ptDrag);
  ScreenToClient(t->hwnd, &nm.ptDrag);
  return send_notify(t->hwnd, &nm.hdr, t->unicode ? code_w : code_a);
}

// TVN_GETDISPINFO: the parent fills our buffer or points at its own text.
template <class DISP, class CHAR>
std::u16string callback_text(Tree* t, Item* i, UINT code) {
  // The buffer starts zeroed, so a parent that writes nothing yields an empty text.
  CHAR buf[kTextMax] = {};
  DISP d{};
  d.item.mask = TVIF_TEXT;
  d.item.hItem = handle_of(i);
  d.item.lParam = i->param;
  d.item.state = i->state;
  d.item.pszText = buf;
  d.item.cchTextMax = kTextMax;
  send_notify(t->hwnd, &d.hdr, code);
  // A null pointer, or the callback marker (-1) handed back as the answer, counts as empty text
  // instead of being read as an address.
  if (!d.item.pszText || reinterpret_cast<LONG_PTR>(d.item.pszText) == -1) return {};
  if constexpr (sizeof(CHAR) == 1)
    return user::widen(d.item.pszText);
  else
    return std::u16string(d.item.pszText, std::char_traits<char16_t>::length(d.item.pszText));
}

// Callback text is not stored: the parent is asked anew at each call, including those made while
// measuring, painting, sorting and searching.
std::u16string item_text(Tree* t, Item* i) {
  if (!i->text_callback) return i->text;
  return t->unicode ? callback_text<NMTVDISPINFOW, char16_t>(t, i, TVN_GETDISPINFOW)
                    : callback_text<NMTVDISPINFOA, char>(t, i, TVN_GETDISPINFOA);
}

// ---- scrolling and repainting -----------------------------------------------------------

void update_scroll(Tree* t) {
  if (t->updating_scroll) return;
  t->updating_scroll = true;
  int n = static_cast<int>(rows(t).size());
  int page = visible_count(t);
  // The last position that still fills the page: 20 rows with a page of 6 allow 0 to 14. A page of
  // 0 is taken as 1, so the last row can still be reached in a very low window.
  t->top = std::clamp(t->top, 0, std::max(0, n - std::max(page, 1)));
  if (!(style_of(t->hwnd) & TVS_NOSCROLL)) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range is inclusive, hence the minus one. With 20 rows and a page of 6 the bar itself
    // then stops at 19 - 6 + 1 = 14, the same limit as the clamp.
    si.nMax = std::max(0, n - 1);
    si.nPage = static_cast<UINT>(page);
    si.nPos = t->top;
    SetScrollInfo(t->hwnd, SB_VERT, &si, TRUE);
    // The bar coming or going changes the client height.
    page = visible_count(t);
    t->top = std::clamp(t->top, 0, std::max(0, n - std::max(page, 1)));
  }
  t->updating_scroll = false;
}

// To be called after a change to links, expansion or row height. The list has to be dirty before
// update_scroll, which counts the rows.
void structure_changed(Tree* t) {
  t->rows_dirty = true;
  update_scroll(t);
  InvalidateRect(t->hwnd, nullptr, TRUE);
}

void scroll_to(Tree* t, int top) {
  int old = t->top;
  // May be out of range; update_scroll clamps it. Comparing afterwards avoids a repaint when the
  // view was already at its end.
  t->top = top;
  update_scroll(t);
  if (t->top != old) InvalidateRect(t->hwnd, nullptr, TRUE);
}

// Accepts null and items under a collapsed ancestor, for which there is nothing to repaint.
void invalidate_item(Tree* t, Item* i) {
  if (!i) return;
  int r = row_of(t, i);
  if (r < 0) return;
  Geometry g = geometry(t, i, r);
  InvalidateRect(t->hwnd, &g.row, TRUE);
}

// ---- expand, select -------------------------------------------------------------------------

bool select(Tree* t, Item* n, UINT action);

// `by_user`: mouse and keyboard always notify; TVM_EXPAND notifies until the item was once
// expanded by a message.
bool expand(Tree* t, Item* i, UINT code, bool by_user) {
  if (!i || i == &t->root) return false;
  // The action sits in the low two bits. Toggle is settled first, so the notifications name the
  // real action: on an expanded item it becomes TVE_COLLAPSE.
  UINT op = code & 3;
  if (op == TVE_TOGGLE) op = expanded(i) ? TVE_COLLAPSE : TVE_EXPAND;
  if (op != TVE_EXPAND && op != TVE_COLLAPSE) return false;
  if (!has_children(i)) return false;
  bool want = op == TVE_EXPAND;
  // Already in the wanted state counts as success, without notifications.
  if (expanded(i) == want) return true;
  // Decided before the state changes, because the first expansion by message sets
  // TVIS_EXPANDEDONCE below and must still send its TVN_ITEMEXPANDED.
  bool quiet = !by_user && (i->state & TVIS_EXPANDEDONCE);
  HWND self = t->hwnd;
  uintptr_t id = i->id;
  // A nonzero answer refuses. The parent may also insert the children now; the rows are rebuilt
  // only afterwards, so they appear together with the expansion.
  if (!quiet && notify_tree(t, TVN_ITEMEXPANDINGA, TVN_ITEMEXPANDINGW, op, nullptr, i)) return false;
  // The handler may have destroyed the window or deleted the item, so the old pointer is replaced
  // by a fresh lookup.
  if (!IsWindow(self) || !(i = from_handle(t, reinterpret_cast<HTREEITEM>(id)))) return false;
  if (want)
    i->state |= TVIS_EXPANDED | (by_user ? 0 : TVIS_EXPANDEDONCE);
  else
    i->state &= ~static_cast<UINT>(TVIS_EXPANDED | TVIS_EXPANDPARTIAL);
  structure_changed(t);
  // A selection hidden by the collapse moves up to the collapsed item.
  if (!want && t->selected && t->selected != i && is_ancestor(i, t->selected)) select(t, i, TVC_UNKNOWN);
  // Still true: the state did change, even if a handler for the moved selection has since removed
  // the item.
  if (!IsWindow(self) || !(i = from_handle(t, reinterpret_cast<HTREEITEM>(id)))) return true;
  if (!quiet) notify_tree(t, TVN_ITEMEXPANDEDA, TVN_ITEMEXPANDEDW, op, nullptr, i);
  return true;
}

bool ensure_visible(Tree* t, Item* i) {
  if (!i || i == &t->root) return false;
  uintptr_t id = i->id;
  // Opens the collapsed ancestors from the nearest one outwards. These go through expand as if by
  // message, so the parent can refuse one; the item then has no row and the result is false.
  for (Item* p = i->parent; p && p != &t->root; p = p->parent)
    if (!expanded(p)) expand(t, p, TVE_EXPAND, false);
  if (!(i = from_handle(t, reinterpret_cast<HTREEITEM>(id)))) return false;
  int r = row_of(t, i);
  if (r < 0) return false;
  int page = std::max(1, visible_count(t));
  // Scrolls by the least amount. With a page of 6 and top 0, row 8 makes top 3 and becomes the
  // last full row; a row above the view becomes the first.
  if (r < t->top)
    scroll_to(t, r);
  else if (r >= t->top + page)
    scroll_to(t, r - page + 1);
  return true;
}

// The caret moves to `n` (null: none) unless TVN_SELCHANGING refuses. A selection started
// from inside that handler is complete when it returns; if the handler then allows ours, it
// continues from whatever is selected by then, so the notifications always name the
// selection as it really was.
bool select(Tree* t, Item* n, UINT action) {
  if (n == &t->root) return false;
  // Selecting the caret again sends nothing but still brings the item into view.
  if (n == t->selected) {
    if (n) ensure_visible(t, n);
    return true;
  }
  if (t->select_depth >= kMaxReentry) return false;
  HWND self = t->hwnd;
  uintptr_t id = n ? n->id : 0;
  // Looks `n` up again by number after the parent's code has run. With `id` 0, meaning no
  // selection, the window's existence is enough.
  auto alive = [&]() -> bool {
    if (!IsWindow(self)) return false;
    if (id && !(n = from_handle(t, reinterpret_cast<HTREEITEM>(id)))) return false;
    return true;
  };
  ++t->select_depth;
  LRESULT refused = notify_tree(t, TVN_SELCHANGINGA, TVN_SELCHANGINGW, action, t->selected, n);
  // The window is checked before the depth counter is touched, since the state belongs to the
  // window.
  if (!IsWindow(self)) return false;
  --t->select_depth;
  if (refused || !alive()) return false;
  // The nested selection has already sent its own TVN_SELCHANGED, so a second one would report a
  // change that did not happen.
  if (t->selected == n) return true;  // the handler selected it already
  // Read after the handler, not before. If A is selected, B is asked for and the handler selects
  // C, the parent is told of A to C and then of C to B.
  Item* old = t->selected;
  if (old) {
    old->state &= ~static_cast<UINT>(TVIS_SELECTED);
    invalidate_item(t, old);
  }
  t->selected = n;
  if (n) {
    n->state |= TVIS_SELECTED;
    // Comes after the caret has moved, because opening ancestors sends notifications and a handler
    // asking for the caret should get the new item.
    ensure_visible(t, n);
    if (!alive()) return false;
    invalidate_item(t, n);
  }
  notify_tree(t, TVN_SELCHANGEDA, TVN_SELCHANGEDW, action, old, n);
  return true;
}

// ---- insert, delete, get, set --------------------------------------------------------------

int compare_text(const std::u16string& a, const std::u16string& b) {
  // Compares without regard to case by raising both texts to upper case; the order is that of the
  // character codes, not of a language.
  std::u16string ua = user::upper(a), ub = user::upper(b);
  return ua.compare(ub);
}

template <class ITEM>
void set_fields(Tree* t, Item* i, const ITEM* in, bool unicode) {
  // Writes just the fields named in the mask and sends nothing. `unicode` must match ITEM, as it
  // decides which callback marker is looked for and how the text pointer is read.
  UINT m = in->mask;
  if (m & TVIF_TEXT) {
    bool cb = unicode ? reinterpret_cast<const void*>(in->pszText) == LPSTR_TEXTCALLBACKW
                      : reinterpret_cast<const void*>(in->pszText) == LPSTR_TEXTCALLBACKA;
    i->text_callback = cb;
    i->text = cb ? std::u16string() : text_param(reinterpret_cast<LPARAM>(in->pszText), unicode);
  }
  if (m & TVIF_IMAGE) i->image = in->iImage;
  if (m & TVIF_SELECTEDIMAGE) i->selected_image = in->iSelectedImage;
  if (m & TVIF_PARAM) i->param = in->lParam;
  if (m & TVIF_CHILDREN) i->children_hint = in->cChildren;
  if (m & TVIF_STATE) {
    // The caret is moved by TVM_SELECTITEM, not by writing the state.
    UINT mask = in->stateMask & ~static_cast<UINT>(TVIS_SELECTED);
    UINT before = i->state;
    // Bits outside the mask survive: state TVIS_EXPANDED (0x20) with mask and value TVIS_BOLD
    // (0x10) gives 0x30.
    i->state = (i->state & ~mask) | (in->state & mask);
    // Only marks the list; the caller has to follow up with structure_changed.
    if ((before ^ i->state) & TVIS_EXPANDED) t->rows_dirty = true;
  }
}

// Reads parent and position through the narrow structure for both forms, since they differ only in
// the type of the text pointer. An unknown parent fails with 0 before a number is used up.
LRESULT insert_item(Tree* t, LPARAM lp, bool unicode) {
  if (!lp) return 0;
  auto* is = reinterpret_cast<const TVINSERTSTRUCTA*>(lp);
  Item* parent = (!is->hParent || is->hParent == TVI_ROOT) ? &t->root : from_handle(t, is->hParent);
  if (!parent) return 0;
  auto owned = std::make_unique<Item>();
  Item* n = owned.get();
  n->id = t->next_id++;
  if (unicode)
    set_fields(t, n, &reinterpret_cast<const TVINSERTSTRUCTW*>(lp)->item, true);
  else
    set_fields(t, n, &is->item, false);
  n->state &= ~static_cast<UINT>(TVIS_SELECTED);
  // The default is the end of the chain. It also applies when the item to insert after is unknown
  // or has another parent.
  Item* after = parent->last;
  HTREEITEM where = is->hInsertAfter;
  if (where == TVI_FIRST) {
    after = nullptr;
  } else if (where == TVI_SORT) {
    std::u16string text = item_text(t, n);
    after = nullptr;
    // Stops at the first larger text, which presumes siblings already in order. Equal texts go
    // behind the existing ones: "pear" among "apple", "Pear", "zoo" lands after "Pear".
    for (Item* c = parent->first; c && compare_text(item_text(t, c), text) <= 0; c = c->next) after = c;
  } else if (where && where != TVI_LAST) {
    Item* a = from_handle(t, where);
    if (a && a->parent == parent) after = a;
  }
  link(parent, after, n);
  t->items.emplace(n->id, std::move(owned));
  structure_changed(t);
  return reinterpret_cast<LRESULT>(handle_of(n));
}

// Lists a subtree with children before their parent: A over B and C gives B, C, A. Deletion
// depends on this order, and expand_all reads it backwards.
void collect(Item* i, std::vector<Item*>* out) {
  for (Item* c = i->first; c; c = c->next) collect(c, out);
  out->push_back(i);
}

bool delete_item(Tree* t, Item* i) {
  if (!i) return false;
  HWND self = t->hwnd;
  std::vector<Item*> doomed;
  if (i == &t->root) {
    for (Item* c = t->root.first; c; c = c->next) collect(c, &doomed);
  } else {
    collect(i, &doomed);
  }
  // The entire set is marked before a notification goes out, so a handler cannot reach a doomed
  // item through its handle.
  for (Item* d : doomed) d->deleting = true;
  // Where the caret goes when it is among the deleted items.
  Item* heir = nullptr;
  bool caret_lost = t->selected && t->selected->deleting;
  if (caret_lost && i != &t->root) {
    // Next sibling, then previous, then parent. A lone top-level item has no heir, and the
    // selection is simply lost.
    heir = i->next ? i->next : i->prev ? i->prev : (i->parent != &t->root ? i->parent : nullptr);
  }
  if (i == &t->root) {
    while (t->root.first) unlink(t->root.first);
  } else {
    // Cutting the top item is enough: its descendants are no longer reachable from the root.
    unlink(i);
  }
  if (caret_lost) t->selected = nullptr;
  if (t->drop && t->drop->deleting) t->drop = nullptr;
  // Rebuilds the rows while the doomed items still exist, so the list holds no pointer to them
  // once they are erased, and handlers see the tree without them.
  structure_changed(t);
  for (Item* d : doomed) {
    NMTREEVIEWA nm{};
    nm.itemOld.mask = TVIF_HANDLE | TVIF_PARAM;
    nm.itemOld.hItem = handle_of(d);
    nm.itemOld.lParam = d->param;
    // Gives the parent its last sight of the item's parameter, the usual moment to free what it
    // points to. The item is erased after the parent returns, children before their parent.
    send_notify(t->hwnd, &nm.hdr, t->unicode ? TVN_DELETEITEMW : TVN_DELETEITEMA);
    if (!IsWindow(self)) return true;
    t->items.erase(d->id);
  }
  // Comes last, when the tree is consistent again. `selected` was cleared above, so the
  // notifications carry no old item.
  if (heir && !heir->deleting) select(t, heir, TVC_UNKNOWN);
  return true;
}

template <class ITEM>
bool get_item(Tree* t, ITEM* out, bool unicode) {
  Item* i = from_handle(t, out->hItem);
  if (!i || i == &t->root) return false;
  UINT m = out->mask;
  // Text is copied only into a buffer the caller supplied; with a null pointer or no room the
  // other fields are still filled.
  if ((m & TVIF_TEXT) && out->pszText && out->cchTextMax > 0)
    user::copy_out(item_text(t, i), out->pszText, out->cchTextMax, unicode);
  if (m & TVIF_IMAGE) out->iImage = i->image;
  if (m & TVIF_SELECTEDIMAGE) out->iSelectedImage = i->selected_image;
  if (m & TVIF_PARAM) out->lParam = i->param;
  if (m & TVIF_STATE) out->state = i->state & out->stateMask;
  // Real children win over the hint; without them the caller gets back the hint it stored, which
  // may be I_CHILDRENCALLBACK.
  if (m & TVIF_CHILDREN) out->cChildren = i->first ? 1 : i->children_hint;
  return true;
}

Item* next_item(Tree* t, Item* i, WPARAM code) {
  const auto& r = rows(t);
  switch (code) {
    case TVGN_ROOT: return t->root.first;
    case TVGN_CARET: return t->selected;
    case TVGN_DROPHILITE: return t->drop;
    case TVGN_FIRSTVISIBLE: return t->top < static_cast<int>(r.size()) ? r[static_cast<size_t>(t->top)] : nullptr;
    // The last row of the expanded tree, which may lie well below the window.
    case TVGN_LASTVISIBLE: return r.empty() ? nullptr : r.back();
    case TVGN_CHILD: {
      // No item means the top level, so the first top-level item is returned.
      Item* p = i ? i : &t->root;
      return p->first;
    }
  }
  if (!i || i == &t->root) return nullptr;
  switch (code) {
    case TVGN_NEXT: return i->next;
    case TVGN_PREVIOUS: return i->prev;
    case TVGN_PARENT: return i->parent == &t->root ? nullptr : i->parent;
    // Visible means that no ancestor is collapsed; the neighbour may be scrolled out of the
    // window.
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      int row = row_of(t, i);
      if (row < 0) return nullptr;
      row += code == TVGN_NEXTVISIBLE ? 1 : -1;
      return row >= 0 && row < static_cast<int>(r.size()) ? r[static_cast<size_t>(row)] : nullptr;
    }
  }
  return nullptr;
}

UINT hit_test(Tree* t, POINT pt, Item** hit) {
  *hit = nullptr;
  RECT rc;
  GetClientRect(t->hwnd, &rc);
  UINT outside = 0;
  if (pt.y < 0) outside |= TVHT_ABOVE;
  if (pt.y >= rc.bottom) outside |= TVHT_BELOW;
  if (pt.x < 0) outside |= TVHT_TOLEFT;
  if (pt.x >= rc.right) outside |= TVHT_TORIGHT;
  // Directions combine: a point at (-5, -3) returns TVHT_ABOVE and TVHT_TOLEFT together, with no
  // item.
  if (outside) return outside;
  // With top 3 and rows of 16, y 40 falls in row 3 + 2 = 5.
  int row = t->top + pt.y / std::max(1, item_height(t));
  const auto& r = rows(t);
  if (row >= static_cast<int>(r.size())) return TVHT_NOWHERE;
  Item* i = r[static_cast<size_t>(row)];
  *hit = i;
  Geometry g = geometry(t, i, row);
  // Tested from right to left, so each test needs just a left edge. The narrow gap between image
  // and label therefore counts as the image.
  if (pt.x >= g.label.right) return TVHT_ONITEMRIGHT;
  if (pt.x >= g.label.left) return TVHT_ONITEMLABEL;
  if (g.image.right > g.image.left && pt.x >= g.image.left) return TVHT_ONITEMICON;
  if (g.button.right > g.button.left && pt.x >= g.button.left && (style_of(t->hwnd) & TVS_HASBUTTONS) &&
      has_children(i))
    return TVHT_ONITEMBUTTON;
  return TVHT_ONITEMINDENT;
}

// ---- painting -----------------------------------------------------------------------------

void dotted(HDC dc, int x0, int y0, int x1, int y1, COLORREF c) {
  // Every other pixel on the even grid, so lines of neighbouring rows join up.
  if (x0 == x1) {
    // Draws where x + y is even. In column 9, a line beginning at 16 or at 17 has its first dot at
    // 17. The end is exclusive.
    for (int y = y0 + ((y0 + x0) & 1); y < y1; y += 2) SetPixel(dc, x0, y, c);
  } else {
    for (int x = x0 + ((x0 + y0) & 1); x < x1; x += 2) SetPixel(dc, x, y0, c);
  }
}

void paint_row(Tree* t, HDC dc, Item* i, int row, DWORD style) {
  Geometry g = geometry(t, i, row);
  int h = g.row.bottom - g.row.top;
  int mid = g.row.top + h / 2;
  bool full_row = (style & TVS_FULLROWSELECT) != 0;
  COLORREF line = GetSysColor(COLOR_GRAYTEXT);
  if ((style & TVS_HASLINES) && !full_row) {
    // One vertical line for every ancestor column whose item has more siblings below.
    int lv = level(t, i);
    const Item* a = i;
    // Walks leftwards from the item's own column, climbing one ancestor per column. At level 3 the
    // columns 2, 1 and 0 belong to the item, its parent and its grandparent.
    for (int col = lv - 1; col >= 0 && a && a != &t->root; --col, a = a->parent) {
      // The middle of the column, where the button is centred too: column 1 with an indent of 19
      // gives 28 for both.
      int x = col * t->indent + t->indent / 2;
      if (a == i) {
        bool first_root = !i->prev && i->parent == &t->root;
        // The first top-level item has nothing above it, so its line begins at the middle; the
        // last sibling's line ends there, the extra pixel making up for the exclusive end.
        dotted(dc, x, first_root ? mid : g.row.top, x, i->next ? g.row.bottom : mid + 1, line);
        dotted(dc, x, mid, (col + 1) * t->indent, mid, line);
      } else if (a->next) {
        dotted(dc, x, g.row.top, x, g.row.bottom, line);
      }
    }
  }
  if ((style & TVS_HASBUTTONS) && has_children(i) && g.button.right > g.button.left)
    painter::expander(dc, POINT{(g.button.left + g.button.right) / 2, mid}, expanded(i));
  bool selected = i == t->selected || i == t->drop;
  if (g.image.right > g.image.left) {
    int cx = 0, cy = 0;
    ImageList_GetIconSize(t->images, &cx, &cy);
    // Only the caret uses the selected image; a drop target keeps its normal one. A negative index
    // draws nothing.
    int img = (i == t->selected) ? i->selected_image : i->image;
    if (img >= 0) ImageList_Draw(t->images, img, dc, g.image.left, g.row.top + (h - cy) / 2, ILD_TRANSPARENT);
  }
  // Highlight: the selection colours with the focus (or drop target), button face without it
  // when the selection always shows.
  bool highlight = selected && (t->focused || i == t->drop);
  bool grey = selected && !highlight && (style & TVS_SHOWSELALWAYS);
  // A full-row highlight starts at the label, leaving indent, button and image uncovered.
  RECT back = full_row ? RECT{g.label.left, g.row.top, g.row.right, g.row.bottom} : g.label;
  if (highlight || grey)
    painter::selection(dc, back, highlight);
  else
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkMode(dc, TRANSPARENT);
  FontScope f(dc, item_font(t, i));
  RECT tr = g.label;
  tr.left += kLabelPad;
  draw_text(dc, item_text(t, i), tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false);
  if (selected && t->focused && i == t->selected) painter::focus_rect(dc, back);
}

void paint(Tree* t, HDC dc) {
  RECT rc;
  GetClientRect(t->hwnd, &rc);
  // Fills the background here because WM_ERASEBKGND is answered without drawing.
  painter::fill_sys(dc, rc, COLOR_WINDOW);
  DWORD style = style_of(t->hwnd);
  const auto& r = rows(t);
  int page = visible_count(t) + 1;
  for (int row = t->top; row < static_cast<int>(r.size()) && row < t->top + page; ++row)
    paint_row(t, dc, r[static_cast<size_t>(row)], row, style);
}

// ---- input --------------------------------------------------------------------------------

// The first visible item after `from` (or from the top) whose text starts with `prefix`.
Item* search_from(Tree* t, Item* from, const std::u16string& prefix, bool include_from) {
  const auto& r = rows(t);
  if (r.empty()) return nullptr;
  int n = static_cast<int>(r.size());
  // Without a starting item, or when it is not shown, the search begins at the first row.
  int start = from ? row_of(t, from) : -1;
  if (start < 0) start = include_from ? 0 : -1;
  // Wraps round the list. From row 3 of 5, without the start, the order is 4, 0, 1, 2, 3, so the
  // start itself comes last and a sole match is found again.
  for (int k = include_from ? 0 : 1; k <= n; ++k) {
    Item* i = r[static_cast<size_t>(((start + k) % n + n) % n)];
    if (find_string(item_text(t, i), prefix, false)) return i;
  }
  return nullptr;
}

void on_char(Tree* t, char16_t c) {
  // The flag is cleared by whatever character arrives next, so it swallows one at most.
  bool eaten = t->eat_char;
  t->eat_char = false;
  if (c < 0x20 || eaten) return;
  uint64_t now = GetTickCount64();
  // The pause is measured from the previous character, not from the start of the search.
  bool fresh = t->search.empty() || now - t->search_time > kSearchPause;
  t->search_time = now;
  if (fresh) t->search.clear();
  t->search += c;
  // Repeating one letter steps through the items that start with it.
  bool repeat =
      t->search.size() > 1 && std::all_of(t->search.begin(), t->search.end(), [&](char16_t x) { return x == c; });
  // A first letter looks beyond the caret, so it moves on. A longer prefix includes the caret:
  // after "b" found "bear", typing "e" stays there. "bb" is searched as a single "b" beyond the
  // caret.
  Item* hit = repeat ? search_from(t, t->selected, std::u16string(1, c), false)
                     : search_from(t, t->selected, t->search, !fresh);
  if (hit) select(t, hit, TVC_BYKEYBOARD);
}

void expand_all(Tree* t, Item* i) {
  std::vector<uintptr_t> ids;
  std::vector<Item*> all;
  collect(i, &all);
  // Numbers are kept instead of pointers, because each expansion notifies the parent, which may
  // delete items still to come.
  for (Item* a : all) ids.push_back(a->id);
  // Backwards through the list, so that a parent is expanded before its descendants. Children a
  // handler inserts meanwhile are not in the list.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it)
    if (Item* a = from_handle(t, reinterpret_cast<HTREEITEM>(*it))) expand(t, a, TVE_EXPAND, true);
}

void on_keydown(Tree* t, WPARAM vk, LPARAM lp) {
  HWND self = t->hwnd;
  NMTVKEYDOWN kd{};
  kd.wVKey = static_cast<WORD>(vk);
  kd.flags = static_cast<UINT>(HIWORD(lp));
  send_notify(t->hwnd, &kd.hdr, TVN_KEYDOWN);
  if (!IsWindow(self)) return;
  // Set before the check for an empty tree, because the character message follows the key in
  // either case.
  t->eat_char = vk == VK_ADD || vk == VK_SUBTRACT || vk == VK_MULTIPLY;
  if (vk < '0') t->search.clear();  // moving by keys ends a type-ahead search
  const auto& r = rows(t);
  if (r.empty()) return;
  int n = static_cast<int>(r.size());
  Item* sel = t->selected;
  int row = sel ? row_of(t, sel) : -1;
  // One less than the rows that fit, so a page step keeps a row of context: with 6 rows showing it
  // moves by 5.
  int page = std::max(1, visible_count(t) - 1);
  // Clamping makes steps beyond either end stop at the first or last row. It needs at least one
  // row, which the check above ensures.
  auto go = [&](int to) { select(t, r[static_cast<size_t>(std::clamp(to, 0, n - 1))], TVC_BYKEYBOARD); };
  switch (vk) {
    case VK_UP: go(row < 0 ? 0 : row - 1); break;
    // Without a selection the row is -1, so this goes to the first row without a special case.
    case VK_DOWN: go(row + 1); break;
    case VK_HOME: go(0); break;
    case VK_END: go(n - 1); break;
    case VK_PRIOR: go(row < 0 ? 0 : row - page); break;
    case VK_NEXT: go(row < 0 ? 0 : row + page); break;
    case VK_LEFT:
      if (!sel)
        go(0);
      else if (expanded(sel) && has_children(sel))
        expand(t, sel, TVE_COLLAPSE, true);
      else if (sel->parent != &t->root)
        select(t, sel->parent, TVC_BYKEYBOARD);
      break;
    case VK_RIGHT:
      if (!sel)
        go(0);
      else if (!expanded(sel) && has_children(sel))
        expand(t, sel, TVE_EXPAND, true);
      else if (sel->first)
        select(t, sel->first, TVC_BYKEYBOARD);
      break;
    case VK_ADD:
      if (sel) expand(t, sel, TVE_EXPAND, true);
      break;
    case VK_SUBTRACT:
      if (sel) expand(t, sel, TVE_COLLAPSE, true);
      break;
    case VK_MULTIPLY:
      if (sel) expand_all(t, sel);
      break;
    case VK_RETURN: notify_code(t->hwnd, NM_RETURN); break;
  }
}

// Tells whether a hit moves the caret. With TVS_FULLROWSELECT the indent and the space to the
// right of the label count as well, but not the button.
bool selects(Tree* t, UINT flags) {
  UINT on = TVHT_ONITEMICON | TVHT_ONITEMLABEL;
  if (style_of(t->hwnd) & TVS_FULLROWSELECT) on |= TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT;
  return (flags & on) != 0;
}

void on_lbutton(Tree* t, LPARAM lp, bool dbl) {
  HWND self = t->hwnd;
  // Focus is taken before the hit test, because focus handlers run the parent's code and may
  // change the tree or destroy the window.
  if (GetFocus() != self) SetFocus(self);
  if (!IsWindow(self)) return;
  Item* hit;
  UINT flags = hit_test(t, point_of(lp), &hit);
  if (!hit) return;
  uintptr_t id = hit->id;
  if (flags & TVHT_ONITEMBUTTON) {
    expand(t, hit, TVE_TOGGLE, true);
    return;
  }
  if (!selects(t, flags)) return;
  if (!dbl) {
    // Remembered for the button's release, which sends NM_CLICK only after a press that reached
    // this point.
    t->mouse_down = true;
    select(t, hit, TVC_BYMOUSE);
    return;
  }
  // A nonzero answer keeps the item from being toggled. The handler may have deleted it, hence the
  // lookup by number that follows.
  if (notify_code(t->hwnd, NM_DBLCLK) || !IsWindow(self)) return;
  if (Item* i = from_handle(t, reinterpret_cast<HTREEITEM>(id))) expand(t, i, TVE_TOGGLE, true);
}

void on_vscroll(Tree* t, WPARAM wp) {
  int page = std::max(1, visible_count(t));
  int top = t->top;
  switch (LOWORD(wp)) {
    case SB_LINEUP: --top; break;
    case SB_LINEDOWN: ++top; break;
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_TOP: top = 0; break;
    // One past the last row; scroll_to brings it back to the last full page.
    case SB_BOTTOM: top = static_cast<int>(rows(t).size()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_TRACKPOS;
      // The bar's tracking position has 32 bits, whereas the message carries 16, so the message
      // value serves only when the bar cannot be asked.
      top = GetScrollInfo(t->hwnd, SB_VERT, &si) ? si.nTrackPos : static_cast<int>(static_cast<short>(HIWORD(wp)));
      break;
    }
    default: return;
  }
  scroll_to(t, top);
}

void on_wheel(Tree* t, WPARAM wp) {
  // Stays at 3 if the system setting is not delivered.
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
  int step = lines == kPageScroll ? std::max(1, visible_count(t)) : static_cast<int>(lines);
  // Turning the wheel away from the user gives a positive delta and scrolls up: one notch of 3
  // lines takes top 10 to 7.
  scroll_to(t, t->top - notches * step);
}

// Asked at creation and again on NF_REQUERY. Without a parent the narrow codes are used.
void query_format(Tree* t) {
  HWND parent = GetParent(t->hwnd);
  t->unicode =
      parent && SendMessageW(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(t->hwnd), NF_QUERY) == NFR_UNICODE;
}

// ---- messages --------------------------------------------------------------------------------

void on_destroy(Tree* t) {
  // Done in WM_DESTROY, while the window still exists, so the parent gets TVN_DELETEITEM for the
  // remaining items. The bold font is the tree's own; `font` and the image lists are left to
  // whoever set them.
  delete_item(t, &t->root);
  if (t->bold) DeleteObject(t->bold);
  t->bold = nullptr;
}

LRESULT on_notify_format(Tree* t, LPARAM command) {
  if (command == NF_REQUERY) query_format(t);
  return t->unicode ? NFR_UNICODE : NFR_ANSI;
}

LRESULT set_unicode_format(Tree* t, bool unicode) {
  bool old = t->unicode;
  t->unicode = unicode;
  return old;
}

// No handle (or TVI_ROOT) deletes every item.
LRESULT delete_item_by_handle(Tree* t, HTREEITEM h) {
  // A stale handle arrives as null and gives FALSE, so it is not mistaken for a request to delete
  // everything.
  return delete_item(t, (!h || h == TVI_ROOT) ? &t->root : from_handle(t, h));
}

// TVITEMA and TVITEMW share the layout up to the text, so the handle is read from either.
LRESULT set_item(Tree* t, LPARAM lp, bool unicode) {
  if (!lp) return FALSE;
  auto* in = reinterpret_cast<const TVITEMA*>(lp);
  Item* i = from_handle(t, in->hItem);
  if (!i || i == &t->root) return FALSE;
  if (unicode)
    set_fields(t, i, reinterpret_cast<const TVITEMW*>(lp), true);
  else
    set_fields(t, i, in, false);
  // A flipped TVIS_EXPANDED bit changes the rows below as well; other changes need just the item's
  // own row. Expansion by this route sends no notifications.
  if (t->rows_dirty)
    structure_changed(t);
  else
    invalidate_item(t, i);
  return TRUE;
}

// The codes that name no item of their own accept a stale handle.
LRESULT get_next_item(Tree* t, WPARAM code, HTREEITEM h) {
  Item* i = h ? from_handle(t, h) : nullptr;
  // Without this check a stale handle would reach next_item as null, and TVGN_CHILD would answer
  // with the first top-level item.
  if (h && !i && code != TVGN_ROOT && code != TVGN_CARET && code != TVGN_DROPHILITE && code != TVGN_FIRSTVISIBLE &&
      code != TVGN_LASTVISIBLE)
    return 0;
  return reinterpret_cast<LRESULT>(handle_of(next_item(t, i, code)));
}

LRESULT select_item(Tree* t, WPARAM code, HTREEITEM h) {
  Item* i = h ? from_handle(t, h) : nullptr;
  if (h && !i) return FALSE;
  // The action is in the low byte; flag bits above it are dropped. TVGN_CARET with no handle
  // clears the selection.
  switch (code & 0xFF) {
    case TVGN_CARET: return select(t, i, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
      // The old target's row is marked before the pointer changes and the new one after, so both
      // are redrawn; null is allowed on either side.
      invalidate_item(t, t->drop);
      t->drop = i;
      invalidate_item(t, i);
      return TRUE;
    case TVGN_FIRSTVISIBLE:
      if (!i) return FALSE;
      // Opens collapsed ancestors so that the item has a row to scroll to. Near the end of the
      // list the clamp keeps it below the top.
      ensure_visible(t, i);
      scroll_to(t, row_of(t, i));
      return TRUE;
  }
  return FALSE;
}

void set_indent(Tree* t, int indent) {
  // Narrower values are raised to 4.
  t->indent = std::max(indent, 4);
  InvalidateRect(t->hwnd, nullptr, TRUE);
}

// A height of zero or less returns to the font's height.
LRESULT set_item_height(Tree* t, WPARAM wp) {
  int old = item_height(t);
  // Taken as a signed 16-bit value, so a caller's -1 arrives as -1 and not as 65535.
  int h = static_cast<int>(static_cast<short>(LOWORD(wp)));
  t->custom_height = h > 0 ? h : 0;
  structure_changed(t);
  return old;
}

LRESULT set_image_list(Tree* t, WPARAM which, HIMAGELIST list) {
  HIMAGELIST* slot = which == TVSIL_STATE ? &t->state_images : which == TVSIL_NORMAL ? &t->images : nullptr;
  if (!slot) return 0;
  HIMAGELIST old = *slot;
  *slot = list;
  // The size of the images takes part in the row height, so the page and scroll position are
  // worked out again. The previous list goes back to the caller.
  structure_changed(t);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT get_item_state(Tree* t, HTREEITEM h, UINT mask) {
  Item* i = from_handle(t, h);
  return i && i != &t->root ? (i->state & mask) : 0;
}

// The caller passes the item's handle in the rectangle it wants filled.
LRESULT get_item_rect(Tree* t, bool label_only, RECT* r) {
  if (!r) return FALSE;
  HTREEITEM h;
  // Must be read before the rectangle is filled, since both use the same memory; memcpy reads it
  // without treating a RECT as a handle. An item under a collapsed ancestor gives FALSE, while one
  // merely scrolled out gets coordinates outside the client area.
  std::memcpy(&h, r, sizeof h);
  Item* i = from_handle(t, h);
  int row = i && i != &t->root ? row_of(t, i) : -1;
  if (row < 0) return FALSE;
  Geometry g = geometry(t, i, row);
  *r = label_only ? g.label : g.row;
  return TRUE;
}

LRESULT hit_test_info(Tree* t, TVHITTESTINFO* info) {
  if (!info) return 0;
  Item* i;
  info->flags = hit_test(t, info->pt, &i);
  info->hItem = handle_of(i);
  return reinterpret_cast<LRESULT>(info->hItem);
}

void on_setfont(Tree* t, HFONT font, bool repaint) {
  t->font = font;
  // Derived from the former font; item_font makes a new one when a bold item is next measured.
  if (t->bold) DeleteObject(t->bold);
  t->bold = nullptr;
  t->rows_dirty = true;
  update_scroll(t);
  if (repaint) InvalidateRect(t->hwnd, nullptr, TRUE);
}

void on_size(Tree* t) {
  update_scroll(t);
  InvalidateRect(t->hwnd, nullptr, TRUE);
}

void on_focus(Tree* t, bool focused) {
  t->focused = focused;
  // The caret's highlight depends on the focus, so its row is redrawn. The flag is set first, and
  // the parent is told last.
  invalidate_item(t, t->selected);
  notify_code(t->hwnd, focused ? NM_SETFOCUS : NM_KILLFOCUS);
}

void on_lbutton_up(Tree* t) {
  if (!t->mouse_down) return;
  // Cleared before the parent is told, so whatever its handler does starts from a released button.
  t->mouse_down = false;
  notify_code(t->hwnd, NM_CLICK);
}

// The parent may take the right click; otherwise the tree asks for a context menu.
void on_rbutton_down(Tree* t, LPARAM lp) {
  HWND h = t->hwnd;
  if (notify_code(t->hwnd, NM_RCLICK) || !IsWindow(h)) return;
  POINT p = point_of(lp);
  // WM_CONTEXTMENU carries screen coordinates, while the mouse message gave client ones.
  ClientToScreen(h, &p);
  SendMessageW(h, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(h), MAKELPARAM(p.x, p.y));
}

}  // namespace

LRESULT CALLBACK tree_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Tree* t = attach_state<Tree>(hwnd, msg);
  if (!t) return DefWindowProcW(hwnd, msg, wp, lp);
  // Read this way for whichever message arrives, but used just by those whose lParam is an item
  // handle.
  const auto item = reinterpret_cast<HTREEITEM>(lp);
  switch (msg) {
    case WM_CREATE: query_format(t); return 0;
    case WM_NCDESTROY: break;
    case WM_DESTROY: on_destroy(t); return 0;
    case WM_NOTIFYFORMAT: return on_notify_format(t, lp);
    case CCM_SETUNICODEFORMAT: return set_unicode_format(t, wp != 0);
    case CCM_GETUNICODEFORMAT: return t->unicode;

    case TVM_INSERTITEMA:
    case TVM_INSERTITEMW: return insert_item(t, lp, msg == TVM_INSERTITEMW);
    case TVM_DELETEITEM: return delete_item_by_handle(t, item);
    // Marked as not by the user, so repeated expansions by message become silent, unlike those by
    // mouse or keyboard.
    case TVM_EXPAND: return expand(t, from_handle(t, item), static_cast<UINT>(wp), false);
    case TVM_GETITEMA: return lp && get_item(t, reinterpret_cast<TVITEMA*>(lp), false);
    case TVM_GETITEMW: return lp && get_item(t, reinterpret_cast<TVITEMW*>(lp), true);
    case TVM_SETITEMA:
    case TVM_SETITEMW: return set_item(t, lp, msg == TVM_SETITEMW);
    case TVM_GETNEXTITEM: return get_next_item(t, wp, item);
    case TVM_SELECTITEM: return select_item(t, wp, item);
    case TVM_GETCOUNT: return static_cast<LRESULT>(t->items.size());
    case TVM_GETVISIBLECOUNT: return visible_count(t);
    case TVM_GETINDENT: return t->indent;
    case TVM_SETINDENT: set_indent(t, static_cast<int>(wp)); return 0;
    case TVM_GETITEMHEIGHT: return item_height(t);
    case TVM_SETITEMHEIGHT: return set_item_height(t, wp);
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wp == TVSIL_STATE ? t->state_images : t->images);
    case TVM_SETIMAGELIST: return set_image_list(t, wp, reinterpret_cast<HIMAGELIST>(lp));
    case TVM_GETITEMSTATE: return get_item_state(t, reinterpret_cast<HTREEITEM>(wp), static_cast<UINT>(lp));
    case TVM_GETITEMRECT: return get_item_rect(t, wp != 0, reinterpret_cast<RECT*>(lp));
    case TVM_HITTEST: return hit_test_info(t, reinterpret_cast<TVHITTESTINFO*>(lp));
    case TVM_ENSUREVISIBLE: return ensure_visible(t, from_handle(t, item));

    case WM_SETFONT: on_setfont(t, reinterpret_cast<HFONT>(wp), LOWORD(lp) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(t->font);
    case WM_SIZE: on_size(t); return 0;
    // Styles decide on the scroll bar, the even row height and the root column, so the layout is
    // worked out again.
    case WM_STYLECHANGED: structure_changed(t); return 0;
    // Claims the background as erased; paint fills the whole client area itself, which avoids
    // flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(hwnd, wp, [&](HDC dc) { paint(t, dc); }); return 0;
    // Without this a dialog would keep the arrow keys and characters for its own navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: on_focus(t, true); return 0;
    case WM_KILLFOCUS: on_focus(t, false); return 0;
    case WM_KEYDOWN: on_keydown(t, wp, lp); return 0;
    case WM_CHAR: on_char(t, static_cast<char16_t>(wp)); return 0;
    case WM_LBUTTONDOWN: on_lbutton(t, lp, false); return 0;
    case WM_LBUTTONDBLCLK: on_lbutton(t, lp, true); return 0;
    case WM_LBUTTONUP: on_lbutton_up(t); return 0;
    case WM_RBUTTONDOWN: on_rbutton_down(t, lp); return 0;
    case WM_VSCROLL: on_vscroll(t, wp); return 0;
    case WM_MOUSEWHEEL: on_wheel(t, wp); return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace plat::comctl
