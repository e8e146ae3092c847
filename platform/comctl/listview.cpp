// The list view (SysListView32), laid out as a report whatever its view style: items with
// texts, images, states and a parameter, subitem texts in columns shown by a header control
// (SysHeader32) of its own; callback texts and images (LVN_GETDISPINFO), sorting by a compare
// function, selection and focus with LVN_ITEMCHANGING (refusable) and LVN_ITEMCHANGED, the
// keyboard and the mouse, check boxes, grid lines, custom draw (NM_CUSTOMDRAW with the item
// and subitem stages), owner-drawn rows (LVS_OWNERDRAWFIXED) and the window's scroll bars.
//
// Subitem data belongs to column indices: inserting or deleting a column moves the cells of
// the columns after it, as the header's items move. Notifications use the narrow codes unless
// the parent answered WM_NOTIFYFORMAT with NFR_UNICODE or CCM_SETUNICODEFORMAT asked for the
// wide ones; the header asks the list, which answers the same.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

constexpr int kItemMargin = 2;  // before the first column's state image or icon
constexpr int kLabelPad = 2;  // the first column's text inside its label
constexpr int kCellPad = 6;  // the other columns' text inside their cells, each side
constexpr int kHeaderPad = 6;  // the header's text margin, for sizing a column to its heading
constexpr int kTextMax = 260;  // the buffer a callback text is asked into
constexpr int kCheckSize = 16;  // the check box images of LVS_EX_CHECKBOXES
constexpr UINT kPageScroll = 0xFFFFFFFFu;  // SPI_GETWHEELSCROLLLINES: a page per notch
constexpr uint64_t kSearchPause = 1000;  // type-ahead restarts after this many milliseconds
constexpr COLORREF kCheckKey = RGB(255, 0, 255);  // transparent in the check box images

// The states a caller may set; LVIS_FOCUSED and LVIS_SELECTED go through set_state.
constexpr UINT kSelectionStates = LVIS_FOCUSED | LVIS_SELECTED;

// For subitem 0 the image here is not used: cell_image and set_item work on Item::image instead.
// While callback is set, text is stale or empty and must be fetched through cell_text, which asks
// the parent; an answer with LVIF_DI_SETITEM stores the text and clears the flag.
struct Cell {
  std::u16string text;
  bool callback = false;
  int image = -1;
};

// The id comes from ListView::next_id and is not reused, so it names the item while its index
// shifts. In state, the low bits are LVIS flags and bits 12 to 15 hold the one-based state image,
// 0 for none. The default image 0 means an item inserted without LVIF_IMAGE draws the first small
// image.
struct Item {
  uint64_t id = 0;
  std::vector<Cell> cells;  // cell 0 is the item's label; grown as subitems are set
  LPARAM param = 0;
  UINT state = 0;
  int image = 0;  // of cell 0
  int indent = 0;
};

// One entry for each header item, at the same index. Width and display order are not kept here,
// because the user can change them in the header; columns_of reads them from there. The subitem
// number is stored and handed back, but cells are looked up by column index.
struct Column {
  int fmt = LVCFMT_LEFT;
  int subitem = 0;
  int image = -1;
  std::u16string text;
};

// The state of one list window. Handlers copy hwnd to a local before they notify the parent and
// test IsWindow on the copy afterwards, because the parent may destroy the list while it answers.
// focus and mark are indices into items, so code that inserts, erases or sorts has to move them
// along.
struct ListView {
  HWND hwnd = nullptr;
  HWND header = nullptr;
  HWND tooltip = nullptr;
  bool own_tooltip = false;  // created by the list, destroyed with it
  int tip_item = -1, tip_sub = -1;  // the cell under the mouse, for label tips
  std::u16string tip_text;  // the label tip's text while the tooltip shows it
  std::string tip_narrow;
  std::vector<Column> columns;
  std::vector<Item> items;
  // Starts at 1 so that 0 can stand for no item in clear_others and sort_items.
  uint64_t next_id = 1;
  HFONT font = nullptr;
  int item_height = 16;
  bool owner_height = false;  // the owner answered WM_MEASUREITEM
  HIMAGELIST normal_images = nullptr, small_images = nullptr, state_images = nullptr;
  HIMAGELIST check_images = nullptr;  // made for LVS_EX_CHECKBOXES; ours to destroy
  DWORD ex_style = 0;
  // CLR_NONE in bk has a meaning of its own: erase leaves the background alone and paint_row does
  // not fill the row.
  COLORREF bk = CLR_DEFAULT, text = CLR_DEFAULT, text_bk = CLR_DEFAULT;  // CLR_DEFAULT: the system's
  int top = 0;  // first row shown
  int scroll_x = 0;  // pixels scrolled to the right
  int header_height = 0;
  bool header_hidden_by_us = false;
  // set_state keeps this in step with the LVIS_FOCUSED bit; insert_item, erase_item and sort_items
  // only move it to the item's new index.
  int focus = -1;  // the item with LVIS_FOCUSED
  int mark = -1;  // where Shift extends the selection from
  bool focused = false;
  bool unicode = false;
  // Set while update_scroll runs, to stop it from entering itself through WM_SIZE.
  bool updating_scroll = false;
  bool pressed = false;  // the left button went down on the list
  std::u16string search;
  uint64_t search_time = 0;
};

DWORD style(const ListView* lv) { return style_of(lv->hwnd); }
int count(const ListView* lv) { return static_cast<int>(lv->items.size()); }
bool valid(const ListView* lv, int i) { return i >= 0 && i < count(lv); }
int column_count(const ListView* lv) { return static_cast<int>(lv->columns.size()); }
bool owner_drawn(const ListView* lv) { return (style(lv) & LVS_OWNERDRAWFIXED) != 0; }
bool single_sel(const ListView* lv) { return (style(lv) & LVS_SINGLESEL) != 0; }
bool full_row(const ListView* lv) { return (lv->ex_style & LVS_EX_FULLROWSELECT) != 0; }
// There is no bounds check, so the index must have passed valid(). The reference dies with the
// next insertion, deletion or sort, which includes one made by the parent during a notification.
Item& item_at(ListView* lv, int i) { return lv->items[static_cast<size_t>(i)]; }

COLORREF bk_color(const ListView* lv) { return lv->bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : lv->bk; }
COLORREF text_color(const ListView* lv) { return lv->text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : lv->text; }
// Both CLR_DEFAULT and CLR_NONE come out as the list's background here. The cell painters compare
// a cell's colour with bk_color and skip the fill when they are equal, so such cells cost no extra
// fill.
COLORREF text_bk_color(const ListView* lv) {
  return lv->text_bk == CLR_DEFAULT || lv->text_bk == CLR_NONE ? bk_color(lv) : lv->text_bk;
}

// An item followed across notifications that may insert, delete or sort items: its index now,
// or -1 when it is gone.
int index_of(const ListView* lv, uint64_t id, int hint) {
  // The usual case, where the notification moved nothing, costs one comparison. Otherwise the
  // whole list is searched.
  if (hint >= 0 && hint < count(lv) && lv->items[static_cast<size_t>(hint)].id == id) return hint;
  for (int i = 0; i < count(lv); ++i)
    if (lv->items[static_cast<size_t>(i)].id == id) return i;
  return -1;
}

// ---- notifications -------------------------------------------------------------------------

LRESULT send_notify(ListView* lv, NMHDR* nm, UINT code) { return comctl::send_notify(lv->hwnd, nm, code); }
LRESULT notify_code(ListView* lv, UINT code) { return comctl::notify_code(lv->hwnd, code); }

// With an item that is not valid, such as the -1 of LVN_DELETEALLITEMS and LVN_COLUMNCLICK, lParam
// stays 0. The result is the parent's answer; callers read a non-zero answer to LVN_ITEMCHANGING
// as a refusal.
LRESULT notify_item(ListView* lv, UINT code, int item, int sub = 0, UINT changed = 0, UINT new_state = 0,
                    UINT old_state = 0) {
  NMLISTVIEW nm{};
  nm.iItem = item;
  nm.iSubItem = sub;
  nm.uChanged = changed;
  nm.uNewState = new_state;
  nm.uOldState = old_state;
  nm.ptAction = {0, 0};
  if (valid(lv, item)) nm.lParam = item_at(lv, item).param;
  return send_notify(lv, &nm.hdr, code);
}

// NM_CLICK, NM_DBLCLK, NM_RCLICK and LVN_ITEMACTIVATE carry where and with which keys.
LRESULT notify_activate(ListView* lv, UINT code, int item, int sub, POINT pt) {
  NMITEMACTIVATE nm{};
  nm.iItem = item;
  nm.iSubItem = sub;
  nm.ptAction = pt;
  if (valid(lv, item)) nm.lParam = item_at(lv, item).param;
  if (GetKeyState(VK_MENU) < 0) nm.uKeyFlags |= LVKF_ALT;
  if (GetKeyState(VK_CONTROL) < 0) nm.uKeyFlags |= LVKF_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) nm.uKeyFlags |= LVKF_SHIFT;
  return send_notify(lv, &nm.hdr, code);
}

// Asks the parent for a callback text and image (LVN_GETDISPINFO); with LVIF_DI_SETITEM in its
// answer the item keeps them.
template <class DISP, class CHAR>
void ask_parent(ListView* lv, int i, int sub, bool want_text, bool want_image, std::u16string* text, int* image,
                UINT code) {
  // The parent may write into this buffer or point pszText at a string of its own, so the answer
  // is read back through d.item.pszText and not from buf.
  CHAR buf[kTextMax] = {};
  DISP d{};
  Item& it = item_at(lv, i);
  d.item.mask = (want_text ? LVIF_TEXT : 0) | (want_image ? LVIF_IMAGE : 0);
  d.item.iItem = i;
  d.item.iSubItem = sub;
  d.item.state = it.state;
  d.item.lParam = it.param;
  d.item.pszText = buf;
  d.item.cchTextMax = kTextMax;
  // From here on the id stands for the item. The notification may insert, delete or sort items,
  // after which the reference it no longer points at the same item or at valid memory.
  uint64_t id = it.id;
  HWND self = lv->hwnd;
  send_notify(lv, &d.hdr, code);
  // The list is gone, so nothing of it may be touched. The caller's text and image keep the values
  // they had before the question.
  if (!IsWindow(self)) return;
  if (want_text) {
    const CHAR* p = d.item.pszText;
    text->clear();
    // The pointer value -1 is LPSTR_TEXTCALLBACK, a marker and not an address. It must not be
    // read; the text stays empty then.
    if (p && reinterpret_cast<LONG_PTR>(p) != -1) {
      // Our own buffer may come back full without a terminator.
      size_t n = 0;
      // A string of the parent's own has no known size, so its terminator ends the scan; only our
      // buffer has the limit of kTextMax.
      size_t limit = p == buf ? static_cast<size_t>(kTextMax) : static_cast<size_t>(-1);
      while (n < limit && p[n]) ++n;
      if constexpr (sizeof(CHAR) == 1)
        *text = user::widen(p, static_cast<int>(n));
      else
        text->assign(p, n);
    }
  }
  if (want_image) *image = d.item.iImage;
  int now = index_of(lv, id, i);
  // Without LVIF_DI_SETITEM the callback stays in force and the parent is asked again the next
  // time. With it, the answer goes to the item at its present index, which may differ from i.
  if (now < 0 || !(d.item.mask & LVIF_DI_SETITEM)) return;
  Item& kept = item_at(lv, now);
  if (want_text && static_cast<size_t>(sub) < kept.cells.size()) {
    kept.cells[static_cast<size_t>(sub)].text = *text;
    kept.cells[static_cast<size_t>(sub)].callback = false;
  }
  // Only the item's own image is kept. A subitem's image stays a callback and is asked for
  // whenever it is needed.
  if (want_image && sub == 0) kept.image = *image;
}

// Null means the item has not grown a cell for that subitem yet, which callers treat as empty text
// and no image. The index i must be valid.
const Cell* cell_of(const ListView* lv, int i, int sub) {
  const Item& it = lv->items[static_cast<size_t>(i)];
  return sub >= 0 && static_cast<size_t>(sub) < it.cells.size() ? &it.cells[static_cast<size_t>(sub)] : nullptr;
}

// May send LVN_GETDISPINFO when the text is a callback. A caller that goes on using the list
// afterwards has to check again that the window and the item still exist. The text is returned by
// value, so it outlives such changes.
std::u16string cell_text(ListView* lv, int i, int sub) {
  const Cell* c = cell_of(lv, i, sub);
  if (!c) return {};
  if (!c->callback) return c->text;
  std::u16string t;
  int image = 0;
  if (lv->unicode)
    ask_parent<NMLVDISPINFOW, char16_t>(lv, i, sub, true, false, &t, &image, LVN_GETDISPINFOW);
  else
    ask_parent<NMLVDISPINFOA, char>(lv, i, sub, true, false, &t, &image, LVN_GETDISPINFOA);
  return t;
}

// Subitem 0 takes the item's image, other subitems their cell's, and a missing cell gives -1,
// which draw_image skips. Like cell_text this may ask the parent, with the same need to check the
// window and item afterwards.
int cell_image(ListView* lv, int i, int sub) {
  int image = sub == 0 ? item_at(lv, i).image : (cell_of(lv, i, sub) ? cell_of(lv, i, sub)->image : -1);
  if (image != I_IMAGECALLBACK) return image;
  std::u16string t;
  if (lv->unicode)
    ask_parent<NMLVDISPINFOW, char16_t>(lv, i, sub, false, true, &t, &image, LVN_GETDISPINFOW);
  else
    ask_parent<NMLVDISPINFOA, char>(lv, i, sub, false, true, &t, &image, LVN_GETDISPINFOA);
  return image;
}

// ---- columns and geometry ------------------------------------------------------------------

// Where the columns stand now: the header keeps their widths and display order.
struct Columns {
  std::vector<int> order;  // display position -> column index
  std::vector<int> left;  // by column index, client x
  std::vector<int> width;
  // The sum of the widths, not affected by scroll_x.
  int total = 0;
};

// Gives 0 when the header does not answer; paint_row then passes over the column because its cell
// is empty.
int header_width(const ListView* lv, int col) {
  HDITEMW hi{};
  hi.mask = HDI_WIDTH;
  return SendMessageW(lv->header, HDM_GETITEMW, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hi)) ? hi.cxy : 0;
}

// Takes a snapshot from the header: first the widths by column index, then the left edges by
// walking the display order. With widths 100, 50, 80, order 2, 0, 1 and scroll_x 20, column 2
// starts at -20, column 0 at 60, column 1 at 160, and total is 230. It sends a message per column,
// so callers take it once and pass it on.
Columns columns_of(const ListView* lv) {
  Columns c;
  size_t n = lv->columns.size();
  c.width.resize(n);
  c.left.resize(n);
  c.order.resize(n);
  for (size_t k = 0; k < n; ++k) c.width[k] = header_width(lv, static_cast<int>(k));
  // Without columns, or when the header gives no order, the columns are shown in index order.
  if (!n || !SendMessageW(lv->header, HDM_GETORDERARRAY, n, reinterpret_cast<LPARAM>(c.order.data())))
    for (size_t k = 0; k < n; ++k) c.order[k] = static_cast<int>(k);
  int x = -lv->scroll_x;
  for (int col : c.order) {
    c.left[static_cast<size_t>(col)] = x;
    x += c.width[static_cast<size_t>(col)];
    c.total += c.width[static_cast<size_t>(col)];
  }
  return c;
}

// With a header of 20 pixels, rows of 17 and top 10, row 12 starts at 20 + 2 * 17 = 54. A row
// above top gets a position under or above the header, here 3 for row 9, so users of the result
// have to clip it.
int row_top(const ListView* lv, int i) { return lv->header_height + (i - lv->top) * lv->item_height; }

// As wide as the columns together, not as the client area; space to the right of the last column
// is not part of the row.
RECT bounds_of(const ListView* lv, const Columns& c, int i) {
  int y = row_top(lv, i);
  return RECT{-lv->scroll_x, y, c.total - lv->scroll_x, y + lv->item_height};
}

// A column that does not exist gives an empty rectangle at the row's height. label_parts relies on
// this when the list has no columns yet and it asks for column 0.
RECT cell_rect(const ListView* lv, const Columns& c, int i, int col) {
  int y = row_top(lv, i);
  if (col < 0 || col >= column_count(lv)) return RECT{0, y, 0, y + lv->item_height};
  int x = c.left[static_cast<size_t>(col)];
  return RECT{x, y, x + c.width[static_cast<size_t>(col)], y + lv->item_height};
}

SIZE image_list_size(HIMAGELIST list) {
  int cx = 0, cy = 0;
  if (!list || !ImageList_GetIconSize(list, &cx, &cy)) return SIZE{0, 0};
  return SIZE{cx, cy};
}

// The parts of the first column's cell: margin and indent, state image, icon, label.
struct LabelParts {
  RECT cell, state, icon, label;
};

// Painting, hit testing, tips and LVM_GETITEMRECT share this layout. With the cell at 0, indent 1
// and both image lists 16 wide, the state image starts at 0 + 2 + 16 = 18, the icon at 34 and the
// label at 50. In a column too narrow for that, the label is empty instead of inverted. Without an
// image list its part has no width.
LabelParts label_parts(const ListView* lv, const Columns& c, int i) {
  LabelParts p;
  p.cell = cell_rect(lv, c, i, 0);
  int small = image_list_size(lv->small_images).cx;
  int x = p.cell.left + kItemMargin + lv->items[static_cast<size_t>(i)].indent * small;
  int state = image_list_size(lv->state_images).cx;
  p.state = {x, p.cell.top, x + state, p.cell.bottom};
  x += state;
  p.icon = {x, p.cell.top, x + small, p.cell.bottom};
  p.label = {p.icon.right, p.cell.top, std::max(p.icon.right, p.cell.right), p.cell.bottom};
  return p;
}

// A subitem's icon and label within its cell.
void subitem_parts(const ListView* lv, const RECT& cell, RECT* icon, RECT* label) {
  // Without LVS_EX_SUBITEMIMAGES the icon part has no width and the label takes the whole cell.
  // The label's left edge is held at the cell's right, so a narrow column gives an empty label.
  int small = (lv->ex_style & LVS_EX_SUBITEMIMAGES) ? image_list_size(lv->small_images).cx : 0;
  *icon = {cell.left, cell.top, cell.left + small, cell.bottom};
  *label = {std::min(cell.right, icon->right), cell.top, cell.right, cell.bottom};
}

int rows_height(const ListView* lv) {
  RECT rc;
  GetClientRect(lv->hwnd, &rc);
  return std::max(0, static_cast<int>(rc.bottom) - lv->header_height);
}

// Rows shown whole.
int page_rows(const ListView* lv) { return rows_height(lv) / std::max(1, lv->item_height); }

// The top is held at the client's bottom, so a window lower than its header yields an empty area
// and not an inverted one.
RECT rows_area(const ListView* lv) {
  RECT rc;
  GetClientRect(lv->hwnd, &rc);
  rc.top = std::min(rc.bottom, static_cast<LONG>(lv->header_height));
  return rc;
}

// sub can name a column while item is -1, when the point lies in a row but on none of the parts
// that count.
struct Hit {
  int item = -1;
  int sub = -1;
  UINT flags = LVHT_NOWHERE;
};

// `subitems`: LVM_SUBITEMHITTEST, where every cell of a row counts; otherwise only the first
// column's icon and label do, or the whole row with LVS_EX_FULLROWSELECT.
Hit hit_test(const ListView* lv, const Columns& c, POINT p, bool subitems) {
  Hit h;
  RECT rc;
  GetClientRect(lv->hwnd, &rc);
  // The outside flags combine: a point above and left of the client area gets LVHT_ABOVE and
  // LVHT_TOLEFT together.
  UINT outside = 0;
  if (p.y < rc.top) outside |= LVHT_ABOVE;
  if (p.y >= rc.bottom) outside |= LVHT_BELOW;
  if (p.x < rc.left) outside |= LVHT_TOLEFT;
  if (p.x >= rc.right) outside |= LVHT_TORIGHT;
  if (outside) {
    h.flags = outside;
    return h;
  }
  if (p.y < lv->header_height) return h;
  // With a header of 20, rows of 17 and top 10, y = 60 gives 10 + 40 / 17 = row 12. The header
  // test above keeps the difference from being negative.
  int row = lv->top + (p.y - lv->header_height) / std::max(1, lv->item_height);
  if (!valid(lv, row)) return h;
  int col = -1;
  for (int k : c.order)
    if (p.x >= c.left[static_cast<size_t>(k)] && p.x < c.left[static_cast<size_t>(k)] + c.width[static_cast<size_t>(k)])
      col = k;
  // To the right of the last column nothing is hit, even with LVS_EX_FULLROWSELECT.
  if (col < 0) return h;
  UINT flags;
  // The label part runs to the column's right edge, so a click past the end of the text still hits
  // the label. What is left over in column 0 is the margin and indent before the state image,
  // which counts only when the full row selects.
  if (col == 0) {
    LabelParts parts = label_parts(lv, c, row);
    if (PtInRect(&parts.label, p))
      flags = LVHT_ONITEMLABEL;
    else if (PtInRect(&parts.icon, p))
      flags = LVHT_ONITEMICON;
    else if (PtInRect(&parts.state, p))
      flags = LVHT_ONITEMSTATEICON;
    else
      flags = full_row(lv) ? LVHT_ONITEM : LVHT_NOWHERE;
  } else {
    if (!subitems && !full_row(lv)) return h;
    RECT icon, label;
    subitem_parts(lv, cell_rect(lv, c, row, col), &icon, &label);
    flags = PtInRect(&icon, p) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
  }
  h.sub = col;
  h.flags = flags;
  // For LVM_SUBITEMHITTEST the row is reported even over the margin of column 0, where the flags
  // stay LVHT_NOWHERE.
  if (flags != LVHT_NOWHERE || subitems) h.item = row;
  return h;
}

// ---- scrolling and repainting --------------------------------------------------------------

// The cells moved under a mouse that stayed: a label tip follows the cell now under it.
void recheck_tip_cell(ListView* lv);

// The header works out its own place and height from the rectangle it is given, and header_height
// is taken from its answer. Row positions and the page size are derived from that height, so this
// has to run before update_scroll when the size, font or style has changed.
void layout_header(ListView* lv) {
  RECT rc;
  GetClientRect(lv->hwnd, &rc);
  // Starting at -scroll_x moves the headings together with the columns; ending at the client's
  // right edge keeps the header covering the full width.
  RECT r{-lv->scroll_x, 0, rc.right, rc.bottom};
  WINDOWPOS wp{};
  HDLAYOUT lay{&r, &wp};
  if (!SendMessageW(lv->header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&lay))) return;
  lv->header_height = wp.cy;
  SetWindowPos(lv->header, nullptr, wp.x, wp.y, wp.cx, wp.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)));
}

// The highest top that still fills the page: 100 items with 12 whole rows give 88. A list shorter
// than its page gives 0.
int max_top(const ListView* lv) { return std::max(0, count(lv) - std::max(1, page_rows(lv))); }

int max_scroll_x(const ListView* lv, const Columns& c) {
  RECT rc;
  GetClientRect(lv->hwnd, &rc);
  return std::max(0, c.total - static_cast<int>(rc.right));
}

void update_scroll(ListView* lv) {
  // SetScrollInfo may show or hide a bar, which changes the client area and sends WM_SIZE, whose
  // handler calls this function again. The inner call returns here, and the second round of the
  // outer one works with the new size.
  if (lv->updating_scroll) return;
  lv->updating_scroll = true;
  // Showing one bar narrows the room for the other: two rounds settle both.
  for (int round = 0; round < 2; ++round) {
    Columns c = columns_of(lv);
    lv->top = std::clamp(lv->top, 0, max_top(lv));
    int sx = std::clamp(lv->scroll_x, 0, max_scroll_x(lv, c));
    // The columns got narrower or the window wider than the old offset allows. The header has to
    // be moved with the new offset, or the headings would stand beside their columns.
    if (sx != lv->scroll_x) {
      lv->scroll_x = sx;
      layout_header(lv);
    }
    // The offsets are kept in range even without scroll bars. This leaves the loop and does not
    // return, because updating_scroll has to be cleared below.
    if (style(lv) & LVS_NOSCROLL) break;
    RECT rc;
    GetClientRect(lv->hwnd, &rc);
    // The range ends at count - 1 because a bar's last position is the maximum less the page plus
    // one: for 100 items and a page of 12 that is 99 - 12 + 1 = 88, the same as max_top.
    SCROLLINFO v{sizeof v,
                 SIF_RANGE | SIF_PAGE | SIF_POS,
                 0,
                 std::max(0, count(lv) - 1),
                 static_cast<UINT>(std::max(1, page_rows(lv))),
                 lv->top,
                 0};
    SetScrollInfo(lv->hwnd, SB_VERT, &v, TRUE);
    // The same arithmetic in pixels: columns of 500 in a client area of 300 end at 499 - 300 + 1 =
    // 200, which is max_scroll_x.
    SCROLLINFO hz{sizeof hz,
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  std::max(0, c.total - 1),
                  static_cast<UINT>(std::max<LONG>(1, rc.right)),
                  lv->scroll_x,
                  0};
    SetScrollInfo(lv->hwnd, SB_HORZ, &hz, TRUE);
  }
  lv->updating_scroll = false;
}

void invalidate_all(ListView* lv) { InvalidateRect(lv->hwnd, nullptr, TRUE); }

// The part of the row under the header is cut off, and a row wholly scrolled away above leaves
// nothing to invalidate. The rectangle spans the client's width, so it also covers what lies
// beside the columns.
void invalidate_item(ListView* lv, int i) {
  if (!valid(lv, i)) return;
  RECT rc;
  GetClientRect(lv->hwnd, &rc);
  int y = row_top(lv, i);
  RECT r{0, std::max(y, lv->header_height), rc.right, y + lv->item_height};
  if (r.bottom > r.top) InvalidateRect(lv->hwnd, &r, TRUE);
}

// The rows from `i` down, after an insertion or a deletion.
void invalidate_from(ListView* lv, int i) {
  // When i lies above the first row shown, the visible rows have all shifted and repainting starts
  // at top. The area runs to the bottom, so that the place freed by a deleted last row is erased
  // too.
  RECT r = rows_area(lv);
  r.top = std::clamp(row_top(lv, std::max(i, lv->top)), static_cast<int>(r.top), static_cast<int>(r.bottom));
  InvalidateRect(lv->hwnd, &r, TRUE);
}

// Scroll bars, keys, wheel, LVM_SCROLL and ensure_visible come through here. The targets are
// clamped, so callers may pass positions beyond either end, and nothing is repainted when the
// clamped position is the current one.
void scroll_to(ListView* lv, int top, int x) {
  Columns c = columns_of(lv);
  top = std::clamp(top, 0, max_top(lv));
  x = std::clamp(x, 0, max_scroll_x(lv, c));
  if (top == lv->top && x == lv->scroll_x) return;
  bool moved_x = x != lv->scroll_x;
  lv->top = top;
  lv->scroll_x = x;
  // A sideways move takes the header along, so everything is repainted; a vertical one leaves the
  // header alone and repaints just the rows.
  if (moved_x) {
    layout_header(lv);
    invalidate_all(lv);
  } else {
    RECT r = rows_area(lv);
    InvalidateRect(lv->hwnd, &r, TRUE);
  }
  update_scroll(lv);
  recheck_tip_cell(lv);
}

// The result says whether the item exists, not whether the list scrolled.
bool ensure_visible(ListView* lv, int i, bool partial_ok) {
  if (!valid(lv, i)) return false;
  int page = std::max(1, page_rows(lv));
  if (i >= lv->top && i < lv->top + page) return true;
  // A row cut by the bottom edge counts as shown when that is enough.
  if (partial_ok && i == lv->top + page && rows_height(lv) % std::max(1, lv->item_height)) return true;
  // An item above becomes the first row, an item below the last whole one: with 10 rows to a page,
  // item 14 gives top = 14 - 10 + 1 = 5.
  scroll_to(lv, i < lv->top ? i : i - page + 1, lv->scroll_x);
  return true;
}

int line_width(const ListView* lv) { return std::max(1, static_cast<int>(font_metrics(lv->font).tmAveCharWidth)); }

// ---- item height ---------------------------------------------------------------------------

void measure(ListView* lv) {
  // One pixel more than the tallest of font, icon and state image. A font of 13 pixels with 16
  // pixel icons gives max(14, 17) = 17.
  int h = font_metrics(lv->font).tmHeight + 1;
  h = std::max<int>(h, image_list_size(lv->small_images).cy + 1);
  h = std::max<int>(h, image_list_size(lv->state_images).cy + 1);
  if (owner_drawn(lv)) {
    MEASUREITEMSTRUCT mi{};
    mi.CtlType = ODT_LISTVIEW;
    mi.CtlID = static_cast<UINT>(control_id(lv->hwnd));
    // The height worked out so far is offered as the default; an owner that does not answer, or
    // answers 0, leaves it in force.
    mi.itemHeight = static_cast<UINT>(h);
    HWND self = lv->hwnd;
    if (HWND parent = GetParent(self)) SendMessageW(parent, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    if (!IsWindow(self)) return;
    if (mi.itemHeight > 0) h = static_cast<int>(mi.itemHeight);
  }
  // At least 1, because row arithmetic divides by it.
  lv->item_height = std::max(1, h);
}

// ---- states and selection ------------------------------------------------------------------

bool set_state(ListView* lv, int i, UINT state, UINT mask);

// Every other item loses `bit` (LVIS_SELECTED or LVIS_FOCUSED), with its notifications.
void clear_others(ListView* lv, int keep, UINT bit) {
  HWND self = lv->hwnd;
  // An id of 0 matches no item, so without a valid item to keep, the bit is cleared everywhere.
  // The item is recognised by id because the notifications sent by set_state may move it while the
  // loop runs.
  uint64_t keep_id = valid(lv, keep) ? item_at(lv, keep).id : 0;
  for (int j = 0; j < count(lv); ++j) {
    if (lv->items[static_cast<size_t>(j)].id == keep_id || !(lv->items[static_cast<size_t>(j)].state & bit)) continue;
    // This is an ordinary state change, so the parent may refuse it and that item keeps the bit.
    // The recursion ends here: a state of 0 adds no selection or focus, so set_state does not call
    // clear_others again.
    set_state(lv, j, 0, bit);
    if (!IsWindow(self)) return;
  }
}

// Changes an item's states as LVM_SETITEMSTATE does: the parent may refuse the change, a
// single-selection list selects one item, and one item at most has the focus.
bool set_state(ListView* lv, int i, UINT state, UINT mask) {
  if (!valid(lv, i)) return false;
  HWND self = lv->hwnd;
  uint64_t id = item_at(lv, i).id;
  UINT old = item_at(lv, i).state;
  // Bits outside the mask stay as they are. With old = LVIS_FOCUSED and LVIS_SELECTED as both
  // state and mask, the result is both bits.
  UINT now = (old & ~mask) | (state & mask);
  // The other item is deselected first, so the parent hears of the loss before the gain. This
  // applies only when the item becomes selected; setting the bit again on a selected item disturbs
  // nobody.
  if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && single_sel(lv)) {
    clear_others(lv, i, LVIS_SELECTED);
    if (!IsWindow(self) || (i = index_of(lv, id, i)) < 0) return false;
  }
  if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED)) {
    clear_others(lv, i, LVIS_FOCUSED);
    if (!IsWindow(self) || (i = index_of(lv, id, i)) < 0) return false;
  }
  // The notifications sent by clear_others may have changed this very item, so old and new state
  // are worked out afresh. When they turn out equal, the call succeeds without a notification.
  old = item_at(lv, i).state;
  now = (old & ~mask) | (state & mask);
  if (now == old) return true;
  if (notify_item(lv, LVN_ITEMCHANGING, i, 0, LVIF_STATE, now, old)) return false;
  if (!IsWindow(self) || (i = index_of(lv, id, i)) < 0) return false;
  Item& it = item_at(lv, i);
  // Read once more after LVN_ITEMCHANGING: bits outside the mask that the parent's handler changed
  // meanwhile are not overwritten.
  old = it.state;
  now = (old & ~mask) | (state & mask);
  it.state = now;
  // The index follows the bit, so lv->focus names the item that carries LVIS_FOCUSED, or -1 when
  // that item just lost it.
  if (now & LVIS_FOCUSED)
    lv->focus = i;
  else if (lv->focus == i)
    lv->focus = -1;
  invalidate_item(lv, i);
  // Sent last, when item, focus and repaint are settled, so the handler sees the new state. The
  // list may be destroyed during it; nothing of it is used afterwards, and callers do their own
  // IsWindow test.
  notify_item(lv, LVN_ITEMCHANGED, i, 0, LVIF_STATE, now, old);
  return true;
}

bool set_state_all(ListView* lv, UINT state, UINT mask) {
  HWND self = lv->hwnd;
  // A single-selection list cannot select them all; focus goes to one item only.
  if (single_sel(lv)) mask &= ~static_cast<UINT>(state & LVIS_SELECTED);
  // The bit is dropped from the mask only when it would be set. With a state of 0 the mask stays
  // whole, so clearing the focus or the selection on all items works in single-selection lists
  // too.
  mask &= ~static_cast<UINT>(state & LVIS_FOCUSED);
  for (int j = 0; j < count(lv); ++j) {
    set_state(lv, j, state, mask);
    if (!IsWindow(self)) return false;
  }
  return true;
}

int selected_count(const ListView* lv) {
  int n = 0;
  for (const Item& it : lv->items) n += (it.state & LVIS_SELECTED) ? 1 : 0;
  return n;
}

// The keyboard's and the mouse's selection: only `i` selected (or, with `extend`, the items
// from the mark to `i`, added to the others with `add`), and the focus on `i`.
void select_by_user(ListView* lv, int i, bool extend, bool add) {
  if (!valid(lv, i)) return;
  HWND self = lv->hwnd;
  uint64_t id = item_at(lv, i).id;
  // A single-selection list ignores Shift and Ctrl and moves its one selection.
  if (single_sel(lv)) extend = add = false;
  int from = valid(lv, lv->mark) ? lv->mark : i;
  // The range works in both directions: with the mark at 3, item 7 gives 3 to 7 and item 1 gives 1
  // to 3. Without a valid mark the range is the item alone.
  int lo = extend ? std::min(from, i) : i, hi = extend ? std::max(from, i) : i;
  if (!add) {
    for (int j = 0; j < count(lv) && IsWindow(self); ++j)
      if ((j < lo || j > hi) && (item_at(lv, j).state & LVIS_SELECTED)) set_state(lv, j, 0, LVIS_SELECTED);
  }
  if (!IsWindow(self) || (i = index_of(lv, id, i)) < 0) return;
  for (int j = lo; j <= hi && j < count(lv) && IsWindow(self); ++j) set_state(lv, j, LVIS_SELECTED, LVIS_SELECTED);
  if (!IsWindow(self) || (i = index_of(lv, id, i)) < 0) return;
  set_state(lv, i, LVIS_FOCUSED, LVIS_FOCUSED);
  if (!IsWindow(self) || (i = index_of(lv, id, i)) < 0) return;
  // While extending, the mark stays put, so the next Shift click or Shift arrow stretches or
  // shrinks the range from the same end.
  if (!extend) lv->mark = i;
  ensure_visible(lv, i, false);
}

// The state image sits in bits 12 to 15, so a state of 0x2000 gives 2, the checked box.
int check_state(const ListView* lv, int i) {
  return static_cast<int>((lv->items[static_cast<size_t>(i)].state >> 12) & 0xF);
}

// Toggles a check box between its two state images (1 unchecked, 2 checked).
void toggle_check(ListView* lv, int i) {
  if (!valid(lv, i)) return;
  // Anything but checked becomes checked, including an item without a state image. The change goes
  // through set_state, so the parent may refuse it and hears of it like any other state change.
  int next = check_state(lv, i) == 2 ? 1 : 2;
  set_state(lv, i, INDEXTOSTATEIMAGEMASK(next), LVIS_STATEIMAGEMASK);
}

// ---- items ---------------------------------------------------------------------------------

template <class ITEM>
bool is_callback(const ITEM* in) {
  return reinterpret_cast<LONG_PTR>(in->pszText) == -1;
}

// The callback marker is tested before the text is read, because it is a pointer value of -1 and
// not an address. A null pointer gives a cell with empty text.
template <class ITEM>
Cell cell_from(const ITEM* in, bool unicode) {
  Cell c;
  c.callback = is_callback(in);
  if (!c.callback && in->pszText) c.text = text_param(reinterpret_cast<LPARAM>(in->pszText), unicode);
  return c;
}

// Both sides are put in upper case first, so case makes no difference to the order.
int compare_text(const std::u16string& a, const std::u16string& b) { return user::upper(a).compare(user::upper(b)); }

// Where a self-sorting list (LVS_SORTASCENDING, LVS_SORTDESCENDING) puts a new text.
int sorted_position(ListView* lv, const std::u16string& text) {
  // Walks past the items that sort before the text or equal it, so a new item lands behind its
  // equals: in an ascending list of a, b, b, c a further b goes to position 3. Callback texts are
  // asked from the parent on the way.
  bool down = (style(lv) & LVS_SORTDESCENDING) != 0;
  int pos = 0;
  while (pos < count(lv)) {
    int c = compare_text(cell_text(lv, pos, 0), text);
    if (down ? c < 0 : c > 0) break;
    ++pos;
  }
  return pos;
}

// Only grows the item. At least one cell is kept even when the list has no columns, so cells[0]
// can be used without a check.
void cells_for(const ListView* lv, Item& it) {
  size_t n = std::max<size_t>(1, lv->columns.size());
  if (it.cells.size() < n) it.cells.resize(n);
}

template <class ITEM>
LRESULT insert_item(ListView* lv, const ITEM* in, bool unicode) {
  if (!in || in->iItem < 0) return -1;
  Item it;
  it.id = lv->next_id++;
  cells_for(lv, it);
  if (in->mask & LVIF_TEXT) it.cells[0] = cell_from(in, unicode);
  if (in->mask & LVIF_IMAGE) it.image = in->iImage;
  if (in->mask & LVIF_PARAM) it.param = in->lParam;
  if (in->mask & LVIF_INDENT) it.indent = std::max(0, in->iIndent);
  UINT wanted = (in->mask & LVIF_STATE) ? (in->state & in->stateMask) : 0;
  // Selection and focus are held back here. They need the notifications and the one-at-a-time
  // rules of set_state, which can work only on an item already in the list.
  it.state = wanted & ~kSelectionStates;
  // With check boxes, an item whose caller gave no state image starts with image 1, unchecked.
  if ((lv->ex_style & LVS_EX_CHECKBOXES) && !(it.state & LVIS_STATEIMAGEMASK)) it.state |= INDEXTOSTATEIMAGEMASK(1);
  // An index past the end appends. In a sorting list the position is replaced by the sorted one,
  // unless the label is a callback text, which stays where the caller asked.
  int at = std::min(in->iItem, count(lv));
  if ((style(lv) & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !it.cells[0].callback)
    at = sorted_position(lv, it.cells[0].text);
  uint64_t id = it.id;
  lv->items.insert(lv->items.begin() + at, std::move(it));
  // An item at or after the new place moved down by one, and the focus and mark indices go with
  // it.
  if (lv->focus >= at) ++lv->focus;
  if (lv->mark >= at) ++lv->mark;
  update_scroll(lv);
  invalidate_from(lv, at);
  recheck_tip_cell(lv);
  HWND self = lv->hwnd;
  // The list is consistent again before the parent hears of the item, so its handler may already
  // query or change it. That is also why the index returned in the end is looked up anew by id.
  notify_item(lv, LVN_INSERTITEM, at);
  if (!IsWindow(self)) return -1;
  int i = index_of(lv, id, at);
  if (i >= 0 && (wanted & kSelectionStates)) set_state(lv, i, wanted & kSelectionStates, wanted & kSelectionStates);
  return IsWindow(self) ? index_of(lv, id, i) : -1;
}

// Removes an item after the parent heard of it; focus and mark stay with their items.
void erase_item(ListView* lv, int i) {
  lv->items.erase(lv->items.begin() + i);
  // With item 3 erased, an index of 5 becomes 4 and one of 2 stays; an index of 3 itself becomes
  // -1.
  for (int* p : {&lv->focus, &lv->mark}) {
    if (*p == i)
      *p = -1;
    else if (*p > i)
      --*p;
  }
  update_scroll(lv);
  invalidate_from(lv, i);
  recheck_tip_cell(lv);
}

LRESULT delete_item(ListView* lv, int i) {
  if (!valid(lv, i)) return FALSE;
  HWND self = lv->hwnd;
  uint64_t id = item_at(lv, i).id;
  notify_item(lv, LVN_DELETEITEM, i);
  // The parent may have removed the item itself while handling LVN_DELETEITEM. That counts as
  // deleted.
  if (!IsWindow(self) || (i = index_of(lv, id, i)) < 0) return TRUE;
  erase_item(lv, i);
  return TRUE;
}

// A parent that answers LVN_DELETEALLITEMS with TRUE hears of no single item.
LRESULT delete_all(ListView* lv) {
  if (lv->items.empty()) return TRUE;
  HWND self = lv->hwnd;
  bool quiet = notify_item(lv, LVN_DELETEALLITEMS, -1) != 0;
  if (!IsWindow(self)) return TRUE;
  if (!quiet) {
    // The ids are copied first because the handlers may delete or reorder items during the loop;
    // an item that has gone meanwhile is passed over. The items themselves stay in the list until
    // the notices are sent, so a handler can still read them.
    std::vector<uint64_t> ids;
    for (const Item& it : lv->items) ids.push_back(it.id);
    for (size_t k = 0; k < ids.size(); ++k) {
      int i = index_of(lv, ids[k], 0);
      if (i < 0) continue;
      notify_item(lv, LVN_DELETEITEM, i);
      if (!IsWindow(self)) return TRUE;
    }
  }
  lv->items.clear();
  lv->focus = lv->mark = -1;
  lv->top = 0;
  update_scroll(lv);
  invalidate_all(lv);
  recheck_tip_cell(lv);
  return TRUE;
}

// Subitem 0 is accepted even when there are no columns, because items can be filled before the
// first column is inserted.
bool valid_subitem(const ListView* lv, int sub) { return sub == 0 || (sub > 0 && sub < column_count(lv)); }

template <class ITEM>
LRESULT get_item(ListView* lv, ITEM* out, bool unicode) {
  if (!out || !valid(lv, out->iItem) || !valid_subitem(lv, out->iSubItem)) return FALSE;
  int i = out->iItem, sub = out->iSubItem;
  HWND self = lv->hwnd;
  if (out->mask & LVIF_TEXT) {
    std::u16string t = cell_text(lv, i, sub);
    // Asking for a callback text may have destroyed the list or shortened it, so both are checked
    // again before the item is read below.
    if (!IsWindow(self) || !valid(lv, i)) return FALSE;
    if (out->pszText && out->cchTextMax > 0) user::copy_out(t, out->pszText, out->cchTextMax, unicode);
  }
  if (out->mask & LVIF_IMAGE) {
    int image = cell_image(lv, i, sub);
    if (!IsWindow(self) || !valid(lv, i)) return FALSE;
    out->iImage = image;
  }
  const Item& it = item_at(lv, i);
  if (out->mask & LVIF_PARAM) out->lParam = it.param;
  // The caller gets just the bits it named in stateMask. Parameter, state and indent belong to the
  // whole item and are returned whatever subitem was asked about.
  if (out->mask & LVIF_STATE) out->state = it.state & out->stateMask;
  if (out->mask & LVIF_INDENT) out->iIndent = it.indent;
  return TRUE;
}

template <class ITEM>
LRESULT get_item_text(ListView* lv, int i, ITEM* out, bool unicode) {
  if (!out || !valid(lv, i) || !valid_subitem(lv, out->iSubItem)) return 0;
  // Neither the list nor the item is used after this call, so no check is needed even if the
  // parent destroyed the window while answering.
  std::u16string t = cell_text(lv, i, out->iSubItem);
  if (!out->pszText || out->cchTextMax <= 0) return 0;
  return user::copy_out(t, out->pszText, out->cchTextMax, unicode);
}

// Text, image, parameter and indent of an item or subitem after LVN_ITEMCHANGING allowed them;
// states go through set_state.
template <class ITEM>
LRESULT set_item(ListView* lv, const ITEM* in, bool unicode) {
  if (!in || !valid(lv, in->iItem) || !valid_subitem(lv, in->iSubItem)) return FALSE;
  int i = in->iItem, sub = in->iSubItem;
  HWND self = lv->hwnd;
  uint64_t id = item_at(lv, i).id;
  // Parameter and indent belong to the item, so for a subitem those mask bits are ignored.
  UINT fields = in->mask & (sub == 0 ? (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM | LVIF_INDENT) : (LVIF_TEXT | LVIF_IMAGE));
  if (fields) {
    // One question covers the requested fields together: a refusal leaves them unchanged and also
    // skips the state change below.
    if (notify_item(lv, LVN_ITEMCHANGING, i, sub, fields)) return FALSE;
    if (!IsWindow(self) || (i = index_of(lv, id, i)) < 0) return FALSE;
    Item& it = item_at(lv, i);
    // A column appended after the item was inserted gave it no cell, so the cell is made when it
    // is first set.
    if (it.cells.size() <= static_cast<size_t>(sub)) it.cells.resize(static_cast<size_t>(sub) + 1);
    Cell& c = it.cells[static_cast<size_t>(sub)];
    if (fields & LVIF_TEXT) {
      // Text and callback flag are copied one by one; assigning the whole cell would reset the
      // image of the subitem.
      Cell n = cell_from(in, unicode);
      c.text = std::move(n.text);
      c.callback = n.callback;
    }
    if (fields & LVIF_IMAGE) (sub == 0 ? it.image : c.image) = in->iImage;
    if (fields & LVIF_PARAM) it.param = in->lParam;
    if (fields & LVIF_INDENT) it.indent = std::max(0, in->iIndent);
    invalidate_item(lv, i);
    notify_item(lv, LVN_ITEMCHANGED, i, sub, fields);
    if (!IsWindow(self) || (i = index_of(lv, id, i)) < 0) return FALSE;
  }
  // The state comes after the other fields and sends its own LVN_ITEMCHANGING and LVN_ITEMCHANGED
  // pair.
  if ((in->mask & LVIF_STATE) && sub == 0) return set_state(lv, i, in->state, in->stateMask);
  return TRUE;
}

template <class ITEM>
LRESULT set_item_text(ListView* lv, int i, const ITEM* in, bool unicode) {
  if (!in) return FALSE;
  // The message passes the index in wParam and does not require mask or iItem to be filled in.
  // Both are set on a copy, so the caller's structure stays as it was.
  ITEM copy = *in;
  copy.mask = LVIF_TEXT;
  copy.iItem = i;
  return set_item(lv, &copy, unicode);
}

// The narrow structure serves both character sets, since only state and stateMask are read and the
// two forms have the same layout. Index -1 applies the change to the whole list.
LRESULT set_item_state(ListView* lv, int i, const LVITEMA* in) {
  if (!in) return FALSE;
  if (i == -1) return set_state_all(lv, in->state, in->stateMask);
  return set_state(lv, i, in->state, in->stateMask);
}

LRESULT get_next_item(ListView* lv, int start, UINT flags) {
  UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
  UINT bits = ((want & LVNI_FOCUSED) ? LVIS_FOCUSED : 0) | ((want & LVNI_SELECTED) ? LVIS_SELECTED : 0) |
              ((want & LVNI_CUT) ? LVIS_CUT : 0) | ((want & LVNI_DROPHILITED) ? LVIS_DROPHILITED : 0);
  // An item must have all the requested bits. With none requested bits is 0 and every item
  // matches, so the search simply steps to the neighbour.
  auto matches = [&](int j) { return (item_at(lv, j).state & bits) == bits; };
  // Above and below are the only directions a report has; left and right find nothing.
  if (flags & (LVNI_TOLEFT | LVNI_TORIGHT)) return -1;
  if (flags & LVNI_ABOVE) {
    // The start item itself is not examined: from 5 the search runs from 4 down to 0. A start past
    // the end begins with the last item.
    for (int j = std::min(start, count(lv)) - 1; j >= 0; --j)
      if (matches(j)) return j;
    return -1;
  }
  // A start of -1 begins with item 0; otherwise the search begins with the item after start.
  for (int j = std::max(start + 1, 0); j < count(lv); ++j)
    if (matches(j)) return j;
  return -1;
}

template <class FIND>
LRESULT find_item(ListView* lv, int start, const FIND* f, bool unicode) {
  if (!f || count(lv) == 0) return -1;
  int n = count(lv);
  std::u16string wanted;
  bool by_text = (f->flags & (LVFI_STRING | LVFI_PARTIAL | LVFI_SUBSTRING)) && f->psz;
  if (by_text) wanted = text_param(reinterpret_cast<LPARAM>(f->psz), unicode);
  bool partial = (f->flags & (LVFI_PARTIAL | LVFI_SUBSTRING)) != 0;
  // Searching starts after the given item. With 5 items and start 2, wrapping visits 3, 4, 0, 1,
  // 2, so the start item comes last; without wrapping only 3 and 4 are visited.
  int first = std::clamp(start + 1, 0, n);
  int steps = (f->flags & LVFI_WRAP) ? n : n - first;
  for (int k = 0; k < steps; ++k) {
    int j = (first + k) % n;
    // A search by parameter takes precedence, and the text is then not looked at even if text
    // flags are set.
    if (f->flags & LVFI_PARAM) {
      if (item_at(lv, j).param == f->lParam) return j;
    } else if (by_text && find_string(cell_text(lv, j, 0), wanted, !partial)) {
      return j;
    }
  }
  return -1;
}

// A merge sort that stays in bounds whatever the compare function answers; the function sees
// the items' parameters.
LRESULT sort_items(ListView* lv, LPARAM data, PFNLVCOMPARE compare) {
  if (!compare) return FALSE;
  HWND self = lv->hwnd;
  size_t n = lv->items.size();
  // Ids and parameters are copied, so the compare function works on values that stay fixed even if
  // it changes the list. The ids serve afterwards to find out whether it did.
  std::vector<uint64_t> ids(n);
  std::vector<LPARAM> params(n);
  for (size_t k = 0; k < n; ++k) {
    ids[k] = lv->items[k].id;
    params[k] = lv->items[k].param;
  }
  // The sort permutes indices, and the items are moved once at the end. If the function gives up
  // early, the list is untouched.
  std::vector<size_t> order(n), spare(n);
  for (size_t k = 0; k < n; ++k) order[k] = k;
  // Merges neighbouring runs of 1, 2, 4 and so on. With 5 items the first pass merges 0 with 1 and
  // 2 with 3, the second joins those pairs, and the third brings in item 4. The bounds are cut at
  // n, so the odd run at the end is just copied.
  for (size_t run = 1; run < n; run *= 2) {
    for (size_t lo = 0; lo < n; lo += 2 * run) {
      size_t mid = std::min(lo + run, n), hi = std::min(lo + 2 * run, n);
      size_t a = lo, b = mid, out = lo;
      // The right run wins only when it compares strictly less, so equal items keep their order
      // and repeated sorts by different columns build on each other.
      while (a < mid && b < hi)
        spare[out++] = compare(params[order[b]], params[order[a]], data) < 0 ? order[b++] : order[a++];
      while (a < mid) spare[out++] = order[a++];
      while (b < hi) spare[out++] = order[b++];
    }
    order.swap(spare);
    // Within a pass just the local vectors are used, so testing once per pass is enough before the
    // list is touched again.
    if (!IsWindow(self)) return FALSE;
  }
  // The compare function may have changed the list; only the same items are put in order.
  if (lv->items.size() != n) return FALSE;
  for (size_t k = 0; k < n; ++k)
    if (lv->items[k].id != ids[k]) return FALSE;
  // The indices are about to lose their meaning; focus and mark are remembered by id and looked up
  // again after the move, with 0 standing for none.
  uint64_t focus_id = valid(lv, lv->focus) ? item_at(lv, lv->focus).id : 0;
  uint64_t mark_id = valid(lv, lv->mark) ? item_at(lv, lv->mark).id : 0;
  std::vector<Item> sorted;
  sorted.reserve(n);
  for (size_t k : order) sorted.push_back(std::move(lv->items[k]));
  lv->items.swap(sorted);
  lv->focus = focus_id ? index_of(lv, focus_id, 0) : -1;
  lv->mark = mark_id ? index_of(lv, mark_id, 0) : -1;
  invalidate_all(lv);
  recheck_tip_cell(lv);
  return TRUE;
}

// ---- columns -------------------------------------------------------------------------------

// The header shows the column's heading; the first column is always left-aligned.
HDITEMW header_item_for(const Column& col, int index, UINT lv_mask) {
  HDITEMW hi{};
  hi.mask = HDI_FORMAT;
  int align = index == 0 ? HDF_LEFT : (col.fmt & LVCFMT_JUSTIFYMASK);
  hi.fmt = align | HDF_STRING;
  // An image is shown only when the format asks for one and an index was given.
  if ((col.fmt & LVCFMT_IMAGE) && col.image >= 0) {
    hi.fmt |= HDF_IMAGE;
    hi.mask |= HDI_IMAGE;
    hi.iImage = col.image;
  }
  if (col.fmt & LVCFMT_BITMAP_ON_RIGHT) hi.fmt |= HDF_BITMAP_ON_RIGHT;
  // The heading is passed on only when it was set, so a change of format alone leaves the header's
  // text as it is.
  if (lv_mask & LVCF_TEXT) {
    hi.mask |= HDI_TEXT;
    // The pointer leads into the column's own string, so the Column must outlive the message this
    // item is sent with.
    hi.pszText = const_cast<LPWSTR>(reinterpret_cast<LPCWSTR>(col.text.c_str()));
  }
  return hi;
}

template <class COL>
LRESULT insert_column(ListView* lv, int index, const COL* in, bool unicode) {
  if (!in || index < 0) return -1;
  index = std::min(index, column_count(lv));
  Column col;
  if (in->mask & LVCF_FMT) col.fmt = in->fmt;
  if (in->mask & LVCF_IMAGE) col.image = in->iImage;
  if ((in->mask & LVCF_TEXT) && in->pszText) col.text = text_param(reinterpret_cast<LPARAM>(in->pszText), unicode);
  col.subitem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : index;
  HDITEMW hi = header_item_for(col, index, LVCF_TEXT);
  hi.mask |= HDI_WIDTH;
  hi.cxy = (in->mask & LVCF_WIDTH) ? std::max(0, in->cx) : 0;
  if (in->mask & LVCF_ORDER) {
    hi.mask |= HDI_ORDER;
    hi.iOrder = in->iOrder;
  }
  // The header goes first, and when it refuses the item the list changes nothing. That keeps the
  // header's items and lv->columns the same in number and order.
  if (SendMessageW(lv->header, HDM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hi)) < 0)
    return -1;
  bool first = lv->columns.empty();
  lv->columns.insert(lv->columns.begin() + index, col);
  // Items inserted before any column keep their text as the first column's; later columns
  // move the cells after them one place on.
  if (!first)
    for (Item& it : lv->items)
      if (static_cast<size_t>(index) < it.cells.size()) it.cells.insert(it.cells.begin() + index, Cell{});
  // The header may need its place worked out again, and update_scroll then reads the new total
  // width from it.
  layout_header(lv);
  update_scroll(lv);
  invalidate_all(lv);
  return index;
}

LRESULT delete_column(ListView* lv, int index) {
  if (index < 0 || index >= column_count(lv)) return FALSE;
  SendMessageW(lv->header, HDM_DELETEITEM, static_cast<WPARAM>(index), 0);
  lv->columns.erase(lv->columns.begin() + index);
  for (Item& it : lv->items) {
    if (static_cast<size_t>(index) < it.cells.size()) it.cells.erase(it.cells.begin() + index);
    // Erasing may have removed the last cell; this puts back at least one, which the rest of the
    // code expects.
    cells_for(lv, it);
  }
  update_scroll(lv);
  invalidate_all(lv);
  return TRUE;
}

template <class COL>
LRESULT get_column(ListView* lv, int index, COL* out, bool unicode) {
  if (!out || index < 0 || index >= column_count(lv)) return FALSE;
  const Column& col = lv->columns[static_cast<size_t>(index)];
  if (out->mask & LVCF_FMT) out->fmt = col.fmt;
  // Asked from the header, so a width the user has dragged is reported correctly.
  if (out->mask & LVCF_WIDTH) out->cx = header_width(lv, index);
  if ((out->mask & LVCF_TEXT) && out->pszText && out->cchTextMax > 0)
    user::copy_out(col.text, out->pszText, out->cchTextMax, unicode);
  if (out->mask & LVCF_SUBITEM) out->iSubItem = col.subitem;
  if (out->mask & LVCF_IMAGE) out->iImage = col.image;
  if (out->mask & LVCF_ORDER) {
    Columns c = columns_of(lv);
    // Turns the display order round: with the order 2, 0, 1, column 0 is reported at position 1.
    out->iOrder = static_cast<int>(std::find(c.order.begin(), c.order.end(), index) - c.order.begin());
  }
  return TRUE;
}

bool set_column_width(ListView* lv, int index, int width);

template <class COL>
LRESULT set_column(ListView* lv, int index, const COL* in, bool unicode) {
  if (!in || index < 0 || index >= column_count(lv)) return FALSE;
  Column& col = lv->columns[static_cast<size_t>(index)];
  if (in->mask & LVCF_FMT) col.fmt = in->fmt;
  if (in->mask & LVCF_IMAGE) col.image = in->iImage;
  if (in->mask & LVCF_SUBITEM) col.subitem = in->iSubItem;
  if ((in->mask & LVCF_TEXT) && in->pszText) col.text = text_param(reinterpret_cast<LPARAM>(in->pszText), unicode);
  // The caller's mask is passed on, so the heading is sent only when LVCF_TEXT asks for it.
  HDITEMW hi = header_item_for(col, index, in->mask);
  if (in->mask & LVCF_ORDER) {
    hi.mask |= HDI_ORDER;
    hi.iOrder = in->iOrder;
  }
  SendMessageW(lv->header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hi));
  // The width takes its own path because cx may be one of the LVSCW_ values, which
  // set_column_width turns into pixels first.
  if (in->mask & LVCF_WIDTH) set_column_width(lv, index, in->cx);
  invalidate_all(lv);
  return TRUE;
}

// The width that shows every cell of a column whole (LVSCW_AUTOSIZE).
int content_width(ListView* lv, int index) {
  int widest = 0;
  // Callback texts are fetched for every item, so sizing a long column this way can send the
  // parent many questions.
  for (int i = 0; i < count(lv); ++i) widest = std::max(widest, text_width(lv->font, cell_text(lv, i, index)));
  // The inverse of the painting insets. A widest text of 80 needs 80 + 2 * 6 = 92 in another
  // column, and 80 + 4 + 2 + 16 = 102 in the first with icons 16 wide and no state images.
  if (index != 0) return widest + 2 * kCellPad;
  int small = image_list_size(lv->small_images).cx, state = image_list_size(lv->state_images).cx;
  return widest + 2 * kLabelPad + kItemMargin + small + state;
}

bool set_column_width(ListView* lv, int index, int width) {
  if (index < 0 || index >= column_count(lv)) return false;
  if (width == LVSCW_AUTOSIZE) {
    width = content_width(lv, index);
  } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
    const Column& col = lv->columns[static_cast<size_t>(index)];
    width = std::max(content_width(lv, index), text_width(lv->font, col.text) + 2 * kHeaderPad);
    // The last column shown fills the rest of the client area.
    Columns c = columns_of(lv);
    if (!c.order.empty() && c.order.back() == index) {
      RECT rc;
      GetClientRect(lv->hwnd, &rc);
      // Adding scroll_x back gives the column's start as if unscrolled. In a client area of 400, a
      // last column that starts at 250 becomes at least 150 wide.
      width = std::max(width, static_cast<int>(rc.right) - (c.left[static_cast<size_t>(index)] + lv->scroll_x));
    }
  }
  HDITEMW hi{};
  hi.mask = HDI_WIDTH;
  hi.cxy = std::max(0, width);
  // Scroll bars and repainting are not handled here: the header reports the change with
  // HDN_ITEMCHANGED, and on_header_notify does both.
  return SendMessageW(lv->header, HDM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&hi)) != 0;
}

LRESULT column_order(ListView* lv, UINT msg, WPARAM n, LPARAM lp) {
  // The caller's count must match the number of columns exactly; a partial order is refused.
  if (!lp || n != lv->columns.size()) return FALSE;
  UINT hdm = msg == LVM_GETCOLUMNORDERARRAY ? HDM_GETORDERARRAY : HDM_SETORDERARRAY;
  LRESULT ok = SendMessageW(lv->header, hdm, n, lp);
  if (ok && msg == LVM_SETCOLUMNORDERARRAY) invalidate_all(lv);
  return ok;
}

// ---- header --------------------------------------------------------------------------------

// The list's header mirrors the list's styles: buttons unless LVS_NOSORTHEADER, dragging with
// LVS_EX_HEADERDRAGDROP, hidden with LVS_NOCOLUMNHEADER. A hidden style set by others stays.
void sync_header_style(ListView* lv) {
  DWORD s = style_of(lv->header);
  DWORD want = (s & ~static_cast<DWORD>(HDS_BUTTONS | HDS_DRAGDROP)) | HDS_FULLDRAG;
  if (!(style(lv) & LVS_NOSORTHEADER)) want |= HDS_BUTTONS;
  if (lv->ex_style & LVS_EX_HEADERDRAGDROP) want |= HDS_DRAGDROP;
  bool hide = (style(lv) & LVS_NOCOLUMNHEADER) != 0;
  // The list records that it hid the header itself. Only then does it show it again once
  // LVS_NOCOLUMNHEADER is gone.
  if (hide && !(want & HDS_HIDDEN)) {
    want |= HDS_HIDDEN;
    lv->header_hidden_by_us = true;
  } else if (!hide && lv->header_hidden_by_us) {
    want &= ~static_cast<DWORD>(HDS_HIDDEN);
    lv->header_hidden_by_us = false;
  }
  if (want != s) SetWindowLongW(lv->header, GWL_STYLE, static_cast<LONG>(want));
}

// Header notifications go on to the list's parent, which may refuse what can be refused.
LRESULT on_header_notify(ListView* lv, NMHDR* nm) {
  HWND self = lv->hwnd;
  HWND parent = GetParent(self);
  LRESULT answer = parent ? SendMessageW(parent, WM_NOTIFY, nm->idFrom, reinterpret_cast<LPARAM>(nm)) : 0;
  if (!IsWindow(self)) return answer;
  // The narrow structure is used for both kinds of code: the field read here, iItem, has the same
  // place in the wide one.
  auto* h = reinterpret_cast<NMHEADERA*>(nm);
  switch (nm->code) {
    case HDN_ITEMCHANGEDA:
    case HDN_ITEMCHANGEDW:
      update_scroll(lv);
      invalidate_all(lv);
      break;
    case HDN_ITEMCLICKA:
    // The column goes into iSubItem and the item is -1, as LVN_COLUMNCLICK requires.
    case HDN_ITEMCLICKW: notify_item(lv, LVN_COLUMNCLICK, -1, h->iItem); break;
    case HDN_DIVIDERDBLCLICKA:
    case HDN_DIVIDERDBLCLICKW: set_column_width(lv, h->iItem, LVSCW_AUTOSIZE); break;
    case HDN_ENDDRAG: invalidate_all(lv); break;
    // For HDN_BEGINDRAG a non-zero answer stops the drag. It is stopped when the parent says so or
    // when the list lacks LVS_EX_HEADERDRAGDROP.
    case HDN_BEGINDRAG: return answer || !(lv->ex_style & LVS_EX_HEADERDRAGDROP);
  }
  return answer;
}

// ---- image lists and extended styles ---------------------------------------------------------

// Two check box images, unchecked and checked, for LVS_EX_CHECKBOXES.
HIMAGELIST make_check_images() {
  // The two boxes are drawn side by side in one 32 by 16 bitmap, and ImageList_AddMasked cuts it
  // into images 0 and 1. As state images count from one, these are states 1 and 2. The caller owns
  // the list returned.
  HIMAGELIST list = ImageList_Create(kCheckSize, kCheckSize, ILC_COLOR32 | ILC_MASK, 2, 0);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP bmp = CreateCompatibleBitmap(screen, 2 * kCheckSize, kCheckSize);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(mem, bmp);
  // What the boxes do not cover keeps this colour, which becomes the transparent part below.
  painter::fill(mem, RECT{0, 0, 2 * kCheckSize, kCheckSize}, kCheckKey);
  painter::check_box(mem, RECT{0, 0, kCheckSize, kCheckSize}, DFCS_BUTTONCHECK | DFCS_FLAT);
  painter::check_box(mem, RECT{kCheckSize, 0, 2 * kCheckSize, kCheckSize}, DFCS_BUTTONCHECK | DFCS_FLAT | DFCS_CHECKED);
  // The bitmap must leave the DC before the image list can take it and before it can be deleted.
  SelectObject(mem, old);
  ImageList_AddMasked(list, bmp, kCheckKey);
  DeleteObject(bmp);
  DeleteDC(mem);
  return list;
}

// The order matters: a new image size may change the row height, which changes the page size that
// update_scroll works with.
void images_changed(ListView* lv) {
  if (!lv->owner_height) measure(lv);
  update_scroll(lv);
  invalidate_all(lv);
}

LRESULT set_image_list(ListView* lv, WPARAM which, HIMAGELIST list) {
  HIMAGELIST* slot = which == LVSIL_NORMAL  ? &lv->normal_images
                     : which == LVSIL_SMALL ? &lv->small_images
                     : which == LVSIL_STATE ? &lv->state_images
                                            : nullptr;
  if (!slot) return 0;
  HIMAGELIST old = *slot;
  *slot = list;
  // The small images also serve the headings.
  if (which == LVSIL_SMALL) SendMessageW(lv->header, HDM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list));
  // Check box images made by the list are destroyed here when replaced, and the caller gets null
  // in their place, so it never receives a handle that is already dead.
  if (which == LVSIL_STATE && old == lv->check_images && old != list) {
    ImageList_Destroy(lv->check_images);
    lv->check_images = nullptr;
    old = nullptr;
  }
  images_changed(lv);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT set_extended_style(ListView* lv, WPARAM mask, LPARAM value) {
  DWORD old = lv->ex_style;
  // A mask of 0 means that all the styles are replaced. Otherwise the bits outside the mask are
  // kept: old 0x01 with mask and value 0x20 gives 0x21.
  DWORD m = mask ? static_cast<DWORD>(mask) : 0xFFFFFFFFu;
  lv->ex_style = (old & ~m) | (static_cast<DWORD>(value) & m);
  DWORD changed = old ^ lv->ex_style;
  if (changed & LVS_EX_CHECKBOXES) {
    if (lv->ex_style & LVS_EX_CHECKBOXES) {
      lv->check_images = make_check_images();
      lv->state_images = lv->check_images;
      // Items without a state image become unchecked; those that already have one keep it.
      for (Item& it : lv->items)
        if (!(it.state & LVIS_STATEIMAGEMASK)) it.state |= INDEXTOSTATEIMAGEMASK(1);
    } else if (lv->state_images == lv->check_images) {
      // Goes through set_image_list because that function also destroys the list's own check
      // images. A state image list that the application has set since is left in place.
      set_image_list(lv, LVSIL_STATE, nullptr);
    }
    images_changed(lv);
  }
  if (changed & LVS_EX_HEADERDRAGDROP) sync_header_style(lv);
  if (changed) invalidate_all(lv);
  return old;
}

// ---- painting ------------------------------------------------------------------------------

// The DC's state for a scope: what custom draw handlers select into it goes with the row.
class DcState {
 public:
  explicit DcState(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {}
  ~DcState() { RestoreDC(dc_, saved_); }
  // A copy would restore the same saved state a second time.
  DcState(const DcState&) = delete;
  DcState& operator=(const DcState&) = delete;

 private:
  HDC dc_;
  int saved_;
};

// The parent's answer to CDDS_PREPAINT, kept for the rest of the paint. An owner-drawn list sends
// no custom draw, so both stay false for it.
struct CustomDraw {
  bool items = false;  // CDRF_NOTIFYITEMDRAW from the prepaint stage
  bool post = false;  // CDRF_NOTIFYPOSTPAINT from the prepaint stage
};

LRESULT custom_draw(ListView* lv, NMLVCUSTOMDRAW* cd, DWORD stage) {
  cd->nmcd.dwDrawStage = stage;
  return send_notify(lv, &cd->nmcd.hdr, NM_CUSTOMDRAW);
}

// How one row is drawn: selected (with the custom draw handler leaving CDIS_SELECTED) and focused.
struct RowLook {
  bool selected = false;  // shown in the selection's colours
  bool focus = false;  // the focus rectangle is drawn
};

// A negative index draws nothing, which is how a missing icon or state image arrives here. The
// image is centred vertically, 2 pixels down for 16 in a row of 21, and cut at the right edge of
// its part.
void draw_image(HIMAGELIST list, int index, HDC dc, const RECT& r, UINT style) {
  if (!list || index < 0 || r.right <= r.left) return;
  SIZE s = image_list_size(list);
  ImageList_DrawEx(list, index, dc, r.left, r.top + (r.bottom - r.top - s.cy) / 2,
                   std::min<int>(s.cx, r.right - r.left), s.cy, CLR_NONE, CLR_DEFAULT, style);
}

// The length is passed explicitly, and DT_NOPREFIX keeps an ampersand in the text from turning
// into an underline. Font and colour are those selected in the DC.
void draw_cell_text(HDC dc, const std::u16string& t, RECT r, UINT align) {
  if (t.empty() || r.right <= r.left) return;
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(t.data()), static_cast<int>(t.size()), &r,
            align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

UINT text_align(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT: return DT_RIGHT;
    case LVCFMT_CENTER: return DT_CENTER;
    default: return DT_LEFT;
  }
}

// The first column's cell: state image, icon and label; the label's highlight covers its
// text unless the whole row is highlighted. Returns the rectangle the focus goes around.
RECT paint_label_cell(ListView* lv, HDC dc, const Columns& c, int i, const RowLook& look, COLORREF fg, COLORREF bg) {
  LabelParts p = label_parts(lv, c, i);
  // paint_row has already laid down the list's background, so only a different colour needs a
  // fill.
  if (bg != bk_color(lv)) painter::fill(dc, p.cell, bg);
  UINT state = item_at(lv, i).state;
  // State images count from one, so 0 becomes -1 and draws nothing.
  int state_image = static_cast<int>((state >> 12) & 0xF) - 1;
  draw_image(lv->state_images, state_image, dc, p.state, ILD_TRANSPARENT);
  int image = cell_image(lv, i, 0);
  // The overlay index has the same bit position in the item state as in the image list's drawing
  // flags, so it can be passed on without shifting.
  UINT ils = ILD_TRANSPARENT | (state & LVIS_OVERLAYMASK);
  if (look.selected && lv->focused) ils |= ILD_SELECTED;
  draw_image(lv->small_images, image, dc, p.icon, ils);
  std::u16string t = cell_text(lv, i, 0);
  RECT mark = p.label;
  // The highlight hugs the text: with the label at 50 and a text 60 wide it ends at 50 + 60 + 4 =
  // 114, or at the label's end if that comes first.
  if (!full_row(lv)) mark.right = std::min<LONG>(p.label.right, p.label.left + text_width(lv->font, t) + 2 * kLabelPad);
  if (look.selected)
    painter::selection(dc, full_row(lv) ? p.label : mark, lv->focused);
  else
    SetTextColor(dc, fg);
  RECT tr{p.label.left + kLabelPad, p.label.top, p.label.right - kLabelPad, p.label.bottom};
  draw_cell_text(dc, t, tr, DT_LEFT);
  return mark;
}

void paint_subitem_cell(ListView* lv, HDC dc, const Columns& c, int i, int col, const RowLook& look, COLORREF fg,
                        COLORREF bg) {
  RECT cell = cell_rect(lv, c, i, col);
  // A subitem is highlighted only when the full row selects; otherwise a selected row looks
  // ordinary outside column 0.
  if (look.selected && full_row(lv)) {
    painter::selection(dc, cell, lv->focused);
  } else {
    if (bg != bk_color(lv)) painter::fill(dc, cell, bg);
    SetTextColor(dc, fg);
  }
  RECT icon, label;
  subitem_parts(lv, cell, &icon, &label);
  // The image is asked for only when there is room for it, so without LVS_EX_SUBITEMIMAGES no
  // image callback is sent for subitems.
  if (icon.right > icon.left) draw_image(lv->small_images, cell_image(lv, i, col), dc, icon, ILD_TRANSPARENT);
  RECT tr{label.left + kCellPad, label.top, label.right - kCellPad, label.bottom};
  draw_cell_text(dc, cell_text(lv, i, col), tr, text_align(lv->columns[static_cast<size_t>(col)].fmt));
}

void paint_row(ListView* lv, HDC dc, const Columns& c, int i, const CustomDraw& cdraw) {
  HWND self = lv->hwnd;
  // The custom draw handlers may change the items: only copies are kept across them.
  const UINT state = item_at(lv, i).state;
  RECT bounds = bounds_of(lv, c, i);
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = bounds;
  cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
  cd.nmcd.lItemlParam = item_at(lv, i).param;
  cd.nmcd.uItemState =
      ((state & LVIS_SELECTED) ? CDIS_SELECTED : 0) | ((state & LVIS_FOCUSED) && lv->focused ? CDIS_FOCUS : 0);
  cd.clrText = text_color(lv);
  cd.clrTextBk = text_bk_color(lv);
  LRESULT answer = CDRF_DODEFAULT;
  // Held in an optional so that it can be closed before the post-paint stage. The early returns
  // below restore the DC through its destructor.
  std::optional<DcState> scope(std::in_place, dc);
  // The row starts on the list's background, which the erase left out; cells of another
  // colour fill themselves.
  if (lv->bk != CLR_NONE) painter::fill(dc, bounds, bk_color(lv));
  if (cdraw.items) {
    answer = custom_draw(lv, &cd, CDDS_ITEMPREPAINT);
    if (!IsWindow(self) || !valid(lv, i)) return;
  }
  if (!(answer & CDRF_SKIPDEFAULT)) {
    // A handler that clears CDIS_SELECTED has the row drawn in its own colours.
    RowLook look;
    // Without the keyboard focus the selection is hidden, unless LVS_SHOWSELALWAYS asks for it to
    // stay. The test reads the custom draw structure and not the item, so the handler has the last
    // word.
    bool shown = (cd.nmcd.uItemState & CDIS_SELECTED) && (lv->focused || (style(lv) & LVS_SHOWSELALWAYS));
    look.selected = shown;
    look.focus = (state & LVIS_FOCUSED) && lv->focused;
    bool subitems = (answer & CDRF_NOTIFYSUBITEMDRAW) != 0;
    SetBkMode(dc, TRANSPARENT);
    RECT focus_rect{0, 0, 0, 0};
    for (int col : c.order) {
      RECT cell = cell_rect(lv, c, i, col);
      // A column of no width is passed over without asking the custom draw handler.
      if (cell.right <= cell.left) continue;
      // Each cell starts from a copy of the item stage, so colours set for the row reach all its
      // cells while a colour set for one cell does not spill into the next.
      NMLVCUSTOMDRAW sub = cd;
      sub.iSubItem = col;
      sub.nmcd.rc = cell;
      LRESULT sub_answer = CDRF_DODEFAULT;
      if (subitems) {
        sub_answer = custom_draw(lv, &sub, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
        if (!IsWindow(self) || !valid(lv, i)) return;
      }
      if (!(sub_answer & CDRF_SKIPDEFAULT)) {
        // CLR_DEFAULT from the handler stands for the list's own colour and must be replaced
        // before it reaches GDI.
        COLORREF fg = sub.clrText == CLR_DEFAULT ? text_color(lv) : sub.clrText;
        COLORREF bg = sub.clrTextBk == CLR_DEFAULT || sub.clrTextBk == CLR_NONE ? bk_color(lv) : sub.clrTextBk;
        if (col == 0) {
          RECT mark = paint_label_cell(lv, dc, c, i, look, fg, bg);
          focus_rect = mark;
        } else {
          paint_subitem_cell(lv, dc, c, i, col, look, fg, bg);
        }
        // Painting a cell may have asked for callback texts and images, during which the parent
        // can delete the item or the list.
        if (!IsWindow(self) || !valid(lv, i)) return;
      }
      if (sub_answer & CDRF_NOTIFYPOSTPAINT) {
        custom_draw(lv, &sub, CDDS_ITEMPOSTPAINT | CDDS_SUBITEM);
        if (!IsWindow(self) || !valid(lv, i)) return;
      }
    }
    if (full_row(lv)) {
      focus_rect = bounds;
      // When the first column is also shown first, the focus rectangle leaves out its state image
      // and icon.
      if (!c.order.empty() && c.order[0] == 0) focus_rect.left = label_parts(lv, c, i).label.left;
    }
    if (look.focus && focus_rect.right > focus_rect.left) {
      // The focus rectangle's pattern depends on the DC's colours, which the cells and handlers
      // may have changed.
      SetTextColor(dc, text_color(lv));
      SetBkColor(dc, bk_color(lv));
      painter::focus_rect(dc, focus_rect);
    }
  }
  // The DC is back in its state from before the row when the handler gets CDDS_ITEMPOSTPAINT.
  scope.reset();
  if (answer & CDRF_NOTIFYPOSTPAINT) custom_draw(lv, &cd, CDDS_ITEMPOSTPAINT);
}

// The owner draws the whole row at once, so there are no cell texts, images or custom draw stages
// here. The scope undoes what the owner leaves selected in the DC before the next row.
void paint_owner_drawn_row(ListView* lv, HDC dc, const Columns& c, int i) {
  const Item& it = item_at(lv, i);
  UINT state =
      ((it.state & LVIS_SELECTED) ? ODS_SELECTED : 0) | ((it.state & LVIS_FOCUSED) && lv->focused ? ODS_FOCUS : 0);
  if (!IsWindowEnabled(lv->hwnd)) state |= ODS_DISABLED;
  DcState scope(dc);
  send_draw_item(
      GetParent(lv->hwnd),
      OwnerDraw{ODT_LISTVIEW, lv->hwnd, static_cast<UINT>(i), ODA_DRAWENTIRE, state, static_cast<ULONG_PTR>(it.param)},
      dc, bounds_of(lv, c, i));
}

// Lines under every row place and at every column's right edge, down to the bottom.
void paint_grid(ListView* lv, HDC dc, const Columns& c) {
  RECT area = rows_area(lv);
  COLORREF line = GetSysColor(COLOR_BTNFACE);
  // The line takes the last pixel of each row: with a header of 20 and rows of 17 the lines are at
  // 36, 53 and so on. They continue below the last item.
  for (int y = lv->header_height + lv->item_height - 1; y < area.bottom; y += std::max(1, lv->item_height))
    painter::fill(dc, RECT{area.left, y, area.right, y + 1}, line);
  for (int col : c.order) {
    int x = c.left[static_cast<size_t>(col)] + c.width[static_cast<size_t>(col)] - 1;
    painter::fill(dc, RECT{x, area.top, x + 1, area.bottom}, line);
  }
}

void paint(ListView* lv, HDC dc) {
  HWND self = lv->hwnd;
  RECT area = rows_area(lv);
  RECT clip;
  if (GetClipBox(dc, &clip) == NULLREGION) return;
  // Keeps the row arithmetic below out of the header's area.
  IntersectRect(&clip, &clip, &area);
  // One snapshot serves the whole paint, so the rows and the grid agree on the columns.
  Columns c = columns_of(lv);
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  GetClientRect(self, &cd.nmcd.rc);
  CustomDraw cdraw;
  if (!owner_drawn(lv)) {
    LRESULT answer = custom_draw(lv, &cd, CDDS_PREPAINT);
    if (!IsWindow(self)) return;
    if (answer & CDRF_SKIPDEFAULT) return;
    cdraw.items = (answer & CDRF_NOTIFYITEMDRAW) != 0;
    cdraw.post = (answer & CDRF_NOTIFYPOSTPAINT) != 0;
  }
  FontScope f(dc, lv->font);
  if (clip.bottom > clip.top && lv->item_height > 0) {
    // Only rows touched by the clip are painted. With a header of 20, rows of 17, top 10 and a
    // clip from 40 to 80, first is 10 + 20 / 17 = 11 and last is 10 + 59 / 17 = 13. The 1 is taken
    // off because the clip's bottom is exclusive.
    int first = lv->top + std::max(0, (static_cast<int>(clip.top) - lv->header_height) / lv->item_height);
    int last = lv->top + (static_cast<int>(clip.bottom) - lv->header_height - 1) / lv->item_height;
    // The count is read again each time round, because a handler may delete items during the
    // paint.
    for (int i = first; i <= last && i < count(lv); ++i) {
      if (owner_drawn(lv))
        paint_owner_drawn_row(lv, dc, c, i);
      else
        paint_row(lv, dc, c, i, cdraw);
      if (!IsWindow(self)) return;
    }
  }
  if (lv->ex_style & LVS_EX_GRIDLINES) paint_grid(lv, dc, c);
  if (cdraw.post) custom_draw(lv, &cd, CDDS_POSTPAINT);
}

// Rows that the list paints itself start with their own background, so the erase leaves them
// out; owner-drawn rows are erased under their owner's drawing.
LRESULT erase(ListView* lv, HDC dc) {
  // Answers that nothing was erased, so the background is left to whoever asked for CLR_NONE.
  if (lv->bk == CLR_NONE) return FALSE;
  RECT rc;
  GetClientRect(lv->hwnd, &rc);
  DcState scope(dc);
  if (!owner_drawn(lv) && count(lv) > lv->top) {
    Columns c = columns_of(lv);
    int bottom = std::min(static_cast<int>(rc.bottom), row_top(lv, count(lv)));
    // Rows by columns is left out; the space below the last row and to the right of the last
    // column is still filled. Filling the rows here too would show the bare background for a
    // moment before each row is drawn.
    ExcludeClipRect(dc, -lv->scroll_x, lv->header_height, c.total - lv->scroll_x, bottom);
  }
  painter::fill(dc, rc, bk_color(lv));
  return TRUE;
}

// ---- keyboard ------------------------------------------------------------------------------

bool key_down(UINT vk) { return GetKeyState(static_cast<int>(vk)) < 0; }

// Where Page Down goes: the last row shown whole, or a page further when it is there already.
int page_target(const ListView* lv, int from, bool down) {
  // With 10 rows to a page and top 20, the last whole row is 29: from 25 Page Down goes to 29,
  // from there to 38. Page Up goes from 25 to 20 and then to 11. The result may lie outside the
  // list; move_focus_by_key clamps it.
  int page = std::max(1, page_rows(lv));
  if (down) {
    int last = lv->top + page - 1;
    return from < last ? last : from + page - 1;
  }
  return from > lv->top ? lv->top : from - page + 1;
}

void move_focus_by_key(ListView* lv, int target) {
  // The list must not be empty, or the upper bound would fall below the lower one; on_keydown
  // returns before this when there are no items.
  target = std::clamp(target, 0, count(lv) - 1);
  bool shift = key_down(VK_SHIFT), ctrl = key_down(VK_CONTROL);
  if (ctrl && !shift && !single_sel(lv)) {
    // Ctrl moves the focus alone; Ctrl+Space selects there.
    set_state(lv, target, LVIS_FOCUSED, LVIS_FOCUSED);
    if (IsWindow(lv->hwnd)) ensure_visible(lv, target, false);
    return;
  }
  // Shift alone replaces the selection with the range from the mark; with Ctrl as well, the range
  // is added to what is selected.
  select_by_user(lv, target, shift, ctrl && shift);
}

void on_space(ListView* lv) {
  int i = lv->focus;
  if (!valid(lv, i)) return;
  // Ctrl+Space toggles the selection even with check boxes; plain Space toggles the box if there
  // are any and otherwise selects. A single-selection list treats Ctrl+Space as Space.
  if (key_down(VK_CONTROL) && !single_sel(lv)) {
    set_state(lv, i, (item_at(lv, i).state & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    return;
  }
  if (lv->ex_style & LVS_EX_CHECKBOXES) {
    toggle_check(lv, i);
    return;
  }
  if (!(item_at(lv, i).state & LVIS_SELECTED)) select_by_user(lv, i, false, false);
}

void on_keydown(ListView* lv, WPARAM vk, LPARAM lp) {
  HWND self = lv->hwnd;
  NMLVKEYDOWN kd{};
  kd.wVKey = static_cast<WORD>(vk);
  kd.flags = static_cast<UINT>(HIWORD(lp));
  // The parent hears of the key before the list acts on it and may destroy the list in its
  // handler.
  send_notify(lv, &kd.hdr, LVN_KEYDOWN);
  if (!IsWindow(self)) return;
  // Virtual keys below the digits include the arrows, Home, End, Page Up, Page Down, Enter and
  // Space. They end the type-ahead, so the next letter starts a new search.
  if (vk < '0') lv->search.clear();
  switch (vk) {
    case VK_LEFT: scroll_to(lv, lv->top, lv->scroll_x - line_width(lv)); return;
    case VK_RIGHT: scroll_to(lv, lv->top, lv->scroll_x + line_width(lv)); return;
    case VK_SPACE: on_space(lv); return;
    case VK_RETURN:
      // A non-zero answer to NM_RETURN means that the parent has dealt with Enter, and no
      // LVN_ITEMACTIVATE follows.
      if (notify_code(lv, NM_RETURN) || !IsWindow(self)) return;
      if (selected_count(lv)) notify_activate(lv, LVN_ITEMACTIVATE, lv->focus, 0, POINT{0, 0});
      return;
  }
  if (count(lv) == 0) return;
  // With no focused item the movement keys start at the first row; for Down this follows from -1 +
  // 1 = 0.
  int from = valid(lv, lv->focus) ? lv->focus : -1;
  switch (vk) {
    case VK_UP: move_focus_by_key(lv, from < 0 ? 0 : from - 1); break;
    case VK_DOWN: move_focus_by_key(lv, from + 1); break;
    case VK_HOME: move_focus_by_key(lv, 0); break;
    case VK_END: move_focus_by_key(lv, count(lv) - 1); break;
    case VK_PRIOR: move_focus_by_key(lv, from < 0 ? 0 : page_target(lv, from, false)); break;
    case VK_NEXT: move_focus_by_key(lv, from < 0 ? 0 : page_target(lv, from, true)); break;
  }
}

// Type-ahead: the next item whose text starts with what was typed.
void on_char(ListView* lv, WPARAM ch) {
  // Control characters such as Enter, Escape and Backspace also arrive as WM_CHAR and are not part
  // of a search.
  if (ch < 0x20 || count(lv) == 0) return;
  uint64_t now = GetTickCount64();
  if (lv->search.empty() || now - lv->search_time > kSearchPause) lv->search.clear();
  lv->search_time = now;
  bool fresh = lv->search.empty();
  lv->search += static_cast<char16_t>(ch);
  int n = count(lv);
  int from = valid(lv, lv->focus) ? lv->focus : -1;
  // A new search starts after the focus; a longer one may stay on it.
  int start = fresh ? from + 1 : std::max(from, 0);
  for (int k = 0; k < n; ++k) {
    // The start may equal n when a new search begins after a focus on the last item; the remainder
    // brings it back to 0. With 5 items and the focus on 4 the order is 0, 1, 2, 3, 4.
    int j = ((start + k) % n + n) % n;
    if (find_string(cell_text(lv, j, 0), lv->search, false)) {
      select_by_user(lv, j, false, false);
      return;
    }
    // Fetching a callback text may have destroyed the list, so the loop stops before it reads the
    // next item.
    if (!IsWindow(lv->hwnd)) return;
  }
}

// ---- mouse ---------------------------------------------------------------------------------

void deselect_all(ListView* lv) {
  HWND self = lv->hwnd;
  for (int j = 0; j < count(lv) && IsWindow(self); ++j)
    if (item_at(lv, j).state & LVIS_SELECTED) set_state(lv, j, 0, LVIS_SELECTED);
}

void on_lbutton_down(ListView* lv, POINT p, bool dbl) {
  HWND self = lv->hwnd;
  if (GetFocus() != self) SetFocus(self);
  // SetFocus makes the list send NM_SETFOCUS, and the parent may destroy it in the handler.
  if (!IsWindow(self)) return;
  Hit h = hit_test(lv, columns_of(lv), p, false);
  bool on_check = (lv->ex_style & LVS_EX_CHECKBOXES) && h.flags == LVHT_ONITEMSTATEICON;
  // The second press of a double click comes as this message instead of WM_LBUTTONDOWN, so the
  // check box is toggled here too, or fast clicking would miss every other one. pressed is not
  // set, so the release that follows sends no second NM_CLICK.
  if (dbl) {
    if (on_check) toggle_check(lv, h.item);
    if (!IsWindow(self)) return;
    notify_activate(lv, NM_DBLCLK, h.item, h.sub, p);
    if (IsWindow(self) && valid(lv, h.item)) notify_activate(lv, LVN_ITEMACTIVATE, h.item, h.sub, p);
    return;
  }
  bool ctrl = key_down(VK_CONTROL), shift = key_down(VK_SHIFT);
  if (valid(lv, h.item)) {
    uint64_t id = item_at(lv, h.item).id;
    if (on_check) toggle_check(lv, h.item);
    if (!IsWindow(self) || (h.item = index_of(lv, id, h.item)) < 0) return;
    if (ctrl && !shift && !single_sel(lv)) {
      bool was = (item_at(lv, h.item).state & LVIS_SELECTED) != 0;
      // Selection and focus change in one call, so the parent gets one pair of notifications for
      // this item and can refuse both together.
      set_state(lv, h.item, (was ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      if (IsWindow(self) && (h.item = index_of(lv, id, h.item)) >= 0) lv->mark = h.item;
    } else {
      select_by_user(lv, h.item, shift, ctrl);
    }
  } else if (!ctrl) {
    // A press beside the items clears the selection, unless Ctrl is held.
    deselect_all(lv);
  }
  if (!IsWindow(self)) return;
  // Set only once the list is known to have survived the notifications. The capture brings the
  // release here even when the mouse has left the window.
  lv->pressed = true;
  SetCapture(self);
}

void on_lbutton_up(ListView* lv, POINT p) {
  if (!lv->pressed) return;
  lv->pressed = false;
  if (GetCapture() == lv->hwnd) ReleaseCapture();
  // The click is reported for the place of the release, which may be another item than the one
  // pressed, or -1 for none.
  Hit h = hit_test(lv, columns_of(lv), p, false);
  notify_activate(lv, NM_CLICK, h.item, h.sub, p);
}

void on_rbutton_down(ListView* lv, POINT p) {
  HWND self = lv->hwnd;
  if (GetFocus() != self) SetFocus(self);
  if (!IsWindow(self)) return;
  Hit h = hit_test(lv, columns_of(lv), p, false);
  if (!valid(lv, h.item))
    deselect_all(lv);
  else if (!(item_at(lv, h.item).state & LVIS_SELECTED))
    select_by_user(lv, h.item, false, false);
  else
    set_state(lv, h.item, LVIS_FOCUSED, LVIS_FOCUSED);
}

// NM_RCLICK answered with non-zero keeps the context menu away.
LRESULT on_rbutton_up(ListView* lv, HWND hwnd, WPARAM wp, LPARAM lp) {
  Hit h = hit_test(lv, columns_of(lv), point_of(lp), false);
  // The window handle comes as a parameter because the list's state may be gone after the
  // notification. DefWindowProcW turns the button release into WM_CONTEXTMENU, so leaving it out
  // suppresses the menu.
  if (notify_activate(lv, NM_RCLICK, h.item, h.sub, point_of(lp)) || !IsWindow(hwnd)) return 0;
  return DefWindowProcW(hwnd, WM_RBUTTONUP, wp, lp);
}

void on_scroll(ListView* lv, int bar, WPARAM wp) {
  bool vert = bar == SB_VERT;
  // Vertical positions count rows, horizontal ones pixels; line and page below use the same units.
  int pos = vert ? lv->top : lv->scroll_x;
  RECT rc;
  GetClientRect(lv->hwnd, &rc);
  int line = vert ? 1 : line_width(lv);
  int page = vert ? std::max(1, page_rows(lv)) : std::max<int>(1, rc.right);
  switch (LOWORD(wp)) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_TOP: pos = 0; break;
    // These values lie past the last position, and scroll_to brings them back into range.
    case SB_BOTTOM: pos = vert ? count(lv) : columns_of(lv).total; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The message carries just 16 bits of the thumb position, so the full value is asked from
      // the bar; the message's own value is the fallback.
      SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, 0};
      pos = GetScrollInfo(lv->hwnd, bar, &si) ? si.nTrackPos : static_cast<int>(static_cast<short>(HIWORD(wp)));
      break;
    }
    default: return;
  }
  scroll_to(lv, vert ? pos : lv->top, vert ? lv->scroll_x : pos);
}

void on_wheel(ListView* lv, WPARAM wp) {
  UINT lines = 3;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  // A positive delta means the wheel turned away from the user, hence the subtraction below: a
  // delta of 240 at 3 lines a notch lowers top by 6.
  int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
  int step = lines == kPageScroll ? std::max(1, page_rows(lv)) : static_cast<int>(lines);
  scroll_to(lv, lv->top - notches * step, lv->scroll_x);
}

// In a report only whole rows scroll: dy rounds to the nearest number of rows.
LRESULT scroll_by(ListView* lv, int dx, int dy) {
  int h = std::max(1, lv->item_height);
  // Halves are added to the distance without its sign, so both directions round alike: with rows
  // of 17, a dy of 30 gives 2, -30 gives -2 and 8 gives 0.
  int rows = dy >= 0 ? (dy + h / 2) / h : -((-dy + h / 2) / h);
  scroll_to(lv, lv->top + rows, lv->scroll_x + dx);
  return TRUE;
}

// ---- geometry messages ---------------------------------------------------------------------

LRESULT get_item_rect(ListView* lv, int i, RECT* r) {
  if (!r || !valid(lv, i)) return FALSE;
  Columns c = columns_of(lv);
  LabelParts p = label_parts(lv, c, i);
  // On entry r->left holds the LVIR_ code of the part wanted; it is read here before the rectangle
  // is overwritten with the result.
  switch (r->left) {
    case LVIR_BOUNDS: *r = bounds_of(lv, c, i); return TRUE;
    case LVIR_ICON: *r = p.icon; return TRUE;
    case LVIR_LABEL: *r = p.label; return TRUE;
    case LVIR_SELECTBOUNDS: UnionRect(r, &p.icon, &p.label); return TRUE;
  }
  return FALSE;
}

// Subitem 0 stands for the whole item: its bounds are the row's.
LRESULT get_subitem_rect(ListView* lv, int i, RECT* r) {
  if (!r || !valid(lv, i)) return FALSE;
  // On entry the rectangle carries the question: top is the subitem and left the LVIR_ code. Both
  // are saved before the result replaces them.
  int sub = r->top, code = r->left;
  if (sub == 0) {
    r->left = code;
    return get_item_rect(lv, i, r);
  }
  if (sub < 0 || sub >= column_count(lv)) return FALSE;
  Columns c = columns_of(lv);
  RECT cell = cell_rect(lv, c, i, sub), icon, label;
  subitem_parts(lv, cell, &icon, &label);
  switch (code) {
    case LVIR_BOUNDS: *r = cell; return TRUE;
    case LVIR_ICON: *r = icon; return TRUE;
    case LVIR_LABEL: *r = label; return TRUE;
  }
  return FALSE;
}

LRESULT hit_test_message(ListView* lv, LPARAM lp, bool subitems) {
  auto* info = reinterpret_cast<LVHITTESTINFO*>(lp);
  if (!info) return -1;
  Hit h = hit_test(lv, columns_of(lv), info->pt, subitems);
  info->flags = h.flags;
  info->iItem = h.item;
  // Over empty space hit_test may still name a column, but the caller gets subitem 0 when no item
  // was hit.
  info->iSubItem = h.item >= 0 ? h.sub : 0;
  return h.item;
}

// ---- tooltip --------------------------------------------------------------------------------

// The list's tooltip knows the whole list as one tool; its mouse messages are relayed to it.
void create_tooltip(ListView* lv, HINSTANCE inst) {
  lv->tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, lv->hwnd, nullptr, inst, nullptr);
  // The list works without a tooltip; the functions that use it test the handle first.
  if (!lv->tooltip) return;
  lv->own_tooltip = true;
  TTTOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  // Transparent: a label tip lies over its cell, and clicks on it belong to the list.
  ti.uFlags = TTF_IDISHWND | TTF_TRANSPARENT;
  ti.hwnd = lv->hwnd;
  ti.uId = reinterpret_cast<UINT_PTR>(lv->hwnd);
  // The text is asked for each time with TTN_GETDISPINFO, which on_tooltip_notify answers for the
  // cell under the mouse.
  ti.lpszText = LPSTR_TEXTCALLBACKW;
  SendMessageW(lv->tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void relay_to_tooltip(ListView* lv, UINT msg, WPARAM wp, LPARAM lp) {
  if (!lv->tooltip) return;
  // The window procedure has only parts of the message, so it is put together again here, with the
  // time and the screen position of the message being handled.
  MSG m{lv->hwnd, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), {}};
  DWORD pos = GetMessagePos();
  m.pt = {GET_X_LPARAM(pos), GET_Y_LPARAM(pos)};
  SendMessageW(lv->tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
}

// Where the text of a cell starts and ends: the label or cell less its text insets.
RECT cell_text_rect(const ListView* lv, const Columns& c, int i, int sub) {
  if (sub == 0) {
    RECT l = label_parts(lv, c, i).label;
    return RECT{l.left + kLabelPad, l.top, l.right - kLabelPad, l.bottom};
  }
  RECT icon, label;
  subitem_parts(lv, cell_rect(lv, c, i, sub), &icon, &label);
  return RECT{label.left + kCellPad, label.top, label.right - kCellPad, label.bottom};
}

// With LVS_EX_LABELTIP a cell whose text does not fit shows it whole in a tip.
std::u16string label_tip_text(ListView* lv) {
  if (!(lv->ex_style & LVS_EX_LABELTIP) || !valid(lv, lv->tip_item) || !valid_subitem(lv, lv->tip_sub)) return {};
  std::u16string t = cell_text(lv, lv->tip_item, lv->tip_sub);
  if (!IsWindow(lv->hwnd) || !valid(lv, lv->tip_item)) return {};
  RECT r = cell_text_rect(lv, columns_of(lv), lv->tip_item, lv->tip_sub);
  // An empty answer means that the text fits and no tip is shown.
  return text_width(lv->font, t) > r.right - r.left ? t : std::u16string();
}

// A new cell under the mouse takes the old cell's tip away, so the next relayed move asks again.
void track_tip_cell(ListView* lv, POINT p) {
  if (!lv->tooltip || !(lv->ex_style & LVS_EX_LABELTIP)) return;
  Hit h = hit_test(lv, columns_of(lv), p, true);
  if (h.item == lv->tip_item && h.sub == lv->tip_sub) return;
  lv->tip_item = h.item;
  lv->tip_sub = h.sub;
  // Popping the tip also brings TTN_POP, which clears tip_text.
  SendMessageW(lv->tooltip, TTM_POP, 0, 0);
}

void recheck_tip_cell(ListView* lv) {
  // Uses the present cursor position, since no mouse message comes when the list scrolls or
  // changes under a resting mouse.
  if (!lv->tooltip || !(lv->ex_style & LVS_EX_LABELTIP)) return;
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(lv->hwnd, &p);
  track_tip_cell(lv, p);
}

// A label tip lies over its cell, its text on the cell's text.
LRESULT place_label_tip(ListView* lv) {
  if (lv->tip_text.empty() || !valid(lv, lv->tip_item)) return FALSE;
  RECT r = cell_text_rect(lv, columns_of(lv), lv->tip_item, lv->tip_sub);
  int h = font_metrics(lv->font).tmHeight;
  // Centres a band of the font's height in the row, as DT_VCENTER does for the cell's text: 2
  // pixels down for a font of 13 in a row of 17.
  r.top += (r.bottom - r.top - h) / 2;
  r.bottom = r.top + h;
  MapWindowPoints(lv->hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  // Turns the text's rectangle into that of the tooltip window around it, so it must come after
  // the change to screen coordinates and before the window is placed.
  SendMessageW(lv->tooltip, TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&r));
  SetWindowPos(lv->tooltip, HWND_TOPMOST, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  // TRUE tells the tooltip that it has been placed and should keep this position.
  return TRUE;
}

LRESULT on_tooltip_notify(ListView* lv, NMHDR* nm) {
  switch (nm->code) {
    case TTN_GETDISPINFOA: {
      // The tooltip receives a pointer, not a copy made here, so the text lives in the list's
      // state and not in a local that ends with this call.
      lv->tip_text = label_tip_text(lv);
      lv->tip_narrow = user::narrow(lv->tip_text.c_str(), static_cast<int>(lv->tip_text.size()));
      reinterpret_cast<NMTTDISPINFOA*>(nm)->lpszText = lv->tip_narrow.data();
      return 0;
    }
    case TTN_GETDISPINFOW: {
      lv->tip_text = label_tip_text(lv);
      reinterpret_cast<NMTTDISPINFOW*>(nm)->lpszText = lv->tip_text.data();
      return 0;
    }
    case TTN_SHOW: return place_label_tip(lv);
    case TTN_POP: lv->tip_text.clear(); return 0;
  }
  return 0;
}

// ---- creation and focus --------------------------------------------------------------------

void query_format(ListView* lv) {
  HWND parent = GetParent(lv->hwnd);
  lv->unicode =
      parent && SendMessageW(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(lv->hwnd), NF_QUERY) == NFR_UNICODE;
}

LRESULT on_create(ListView* lv) {
  // The parent's answer is needed before the header exists, because the header asks the list for
  // its format and the list answers from lv->unicode.
  query_format(lv);
  HINSTANCE inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(lv->hwnd, GWLP_HINSTANCE));
  lv->header = CreateWindowExW(0, reinterpret_cast<LPCWSTR>(WC_HEADERW), nullptr, WS_CHILD | WS_VISIBLE | HDS_HORZ, 0,
                               0, 0, 0, lv->hwnd, nullptr, inst, nullptr);
  if (!lv->header) return -1;
  create_tooltip(lv, inst);
  sync_header_style(lv);
  measure(lv);
  // measure may have sent WM_MEASUREITEM to the owner of an owner-drawn list, who can destroy the
  // window in reply.
  if (!IsWindow(lv->hwnd)) return -1;
  layout_header(lv);
  update_scroll(lv);
  return 0;
}

void on_destroy(ListView* lv) {
  // Comes first, so the parent hears of the items while the list's header and image lists still
  // exist.
  delete_all(lv);
  if (lv->own_tooltip && IsWindow(lv->tooltip)) DestroyWindow(lv->tooltip);
  lv->tooltip = nullptr;
  // With LVS_SHAREIMAGELISTS the application's lists are left to it. The check images are skipped
  // in the loop and destroyed once below, since they belong to the list either way.
  if (!(style(lv) & LVS_SHAREIMAGELISTS)) {
    for (HIMAGELIST* slot : {&lv->normal_images, &lv->small_images, &lv->state_images})
      if (*slot && *slot != lv->check_images) ImageList_Destroy(*slot);
  }
  if (lv->check_images) ImageList_Destroy(lv->check_images);
  lv->normal_images = lv->small_images = lv->state_images = lv->check_images = nullptr;
}

void on_focus(ListView* lv, bool gained) {
  // Set before the repaint and the notification, because the row's colours and focus rectangle
  // depend on it.
  lv->focused = gained;
  // The selection changes colour and the focus rectangle comes or goes.
  for (int i = 0; i < count(lv); ++i)
    if (item_at(lv, i).state & (LVIS_SELECTED | LVIS_FOCUSED)) invalidate_item(lv, i);
  notify_code(lv, gained ? NM_SETFOCUS : NM_KILLFOCUS);
}

LRESULT on_set_font(ListView* lv, WPARAM wp, LPARAM lp) {
  lv->font = reinterpret_cast<HFONT>(wp);
  SendMessageW(lv->header, WM_SETFONT, wp, lp);
  // Label tips show their text in the list's font, so that it lies on the cell's.
  if (lv->tooltip) SendMessageW(lv->tooltip, WM_SETFONT, wp, FALSE);
  // Row height first, then the header's height, then the scroll range, since the last is derived
  // from the other two. The font itself stays the caller's; the list does not delete it.
  measure(lv);
  layout_header(lv);
  update_scroll(lv);
  if (LOWORD(lp)) invalidate_all(lv);
  return 0;
}

void on_style_changed(ListView* lv) {
  sync_header_style(lv);
  // Showing or hiding the header changes the room for the rows, so its layout comes before the
  // scroll range.
  layout_header(lv);
  update_scroll(lv);
  invalidate_all(lv);
}

LRESULT on_notify(ListView* lv, LPARAM lp) {
  auto* nm = reinterpret_cast<NMHDR*>(lp);
  if (nm && nm->hwndFrom == lv->header) return on_header_notify(lv, nm);
  if (nm && nm->hwndFrom == lv->tooltip) return on_tooltip_notify(lv, nm);
  return 0;
}

// Only stores the value. LVM_SETBKCOLOR adds the repaint itself; for the text colours the new
// value shows with the next paint.
LRESULT set_color(COLORREF* slot, LPARAM lp) {
  *slot = static_cast<COLORREF>(lp);
  return TRUE;
}

LRESULT string_width(ListView* lv, LPARAM lp, bool unicode) {
  if (!lp) return 0;
  return text_width(lv->font, text_param(lp, unicode));
}

}  // namespace

// Works in two steps: the first switch passes mouse messages to the tooltip, the second acts on
// the message. Mouse moves end in the first. Without a state for the window the message goes to
// DefWindowProcW.
LRESULT CALLBACK listview_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  ListView* lv = attach_state<ListView>(hwnd, msg);
  if (!lv) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_MOUSEMOVE:
      // The cell is updated before the move is relayed, so the tooltip asks for the text of the
      // new cell.
      track_tip_cell(lv, point_of(lp));
      relay_to_tooltip(lv, msg, wp, lp);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      relay_to_tooltip(lv, msg, wp, lp);
      if (!IsWindow(hwnd)) return 0;
      break;
  }
  switch (msg) {
    case WM_CREATE: return on_create(lv);
    case WM_DESTROY: on_destroy(lv); return 0;
    case WM_NOTIFYFORMAT:
      if (lp == NF_REQUERY) {
        query_format(lv);
        // The header asks the list again, and the list answers as its parent now does.
        SendMessageW(lv->header, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(hwnd), NF_REQUERY);
      }
      return lv->unicode ? NFR_UNICODE : NFR_ANSI;
    case CCM_SETUNICODEFORMAT: {
      bool old = lv->unicode;
      lv->unicode = wp != 0;
      SendMessageW(lv->header, CCM_SETUNICODEFORMAT, wp, 0);
      return old;
    }
    case CCM_GETUNICODEFORMAT: return lv->unicode;
    case WM_NOTIFY: return on_notify(lv, lp);

    case LVM_GETITEMCOUNT: return count(lv);
    case LVM_SETITEMCOUNT: return TRUE;  // only a hint outside LVS_OWNERDATA
    case LVM_INSERTITEMA: return insert_item(lv, reinterpret_cast<const LVITEMA*>(lp), false);
    case LVM_INSERTITEMW: return insert_item(lv, reinterpret_cast<const LVITEMW*>(lp), true);
    case LVM_DELETEITEM: return delete_item(lv, static_cast<int>(wp));
    case LVM_DELETEALLITEMS: return delete_all(lv);
    case LVM_GETITEMA: return get_item(lv, reinterpret_cast<LVITEMA*>(lp), false);
    case LVM_GETITEMW: return get_item(lv, reinterpret_cast<LVITEMW*>(lp), true);
    case LVM_SETITEMA: return set_item(lv, reinterpret_cast<const LVITEMA*>(lp), false);
    case LVM_SETITEMW: return set_item(lv, reinterpret_cast<const LVITEMW*>(lp), true);
    case LVM_GETITEMTEXTA: return get_item_text(lv, static_cast<int>(wp), reinterpret_cast<LVITEMA*>(lp), false);
    case LVM_GETITEMTEXTW: return get_item_text(lv, static_cast<int>(wp), reinterpret_cast<LVITEMW*>(lp), true);
    case LVM_SETITEMTEXTA: return set_item_text(lv, static_cast<int>(wp), reinterpret_cast<const LVITEMA*>(lp), false);
    case LVM_SETITEMTEXTW: return set_item_text(lv, static_cast<int>(wp), reinterpret_cast<const LVITEMW*>(lp), true);
    case LVM_SETITEMSTATE: return set_item_state(lv, static_cast<int>(wp), reinterpret_cast<const LVITEMA*>(lp));
    case LVM_GETITEMSTATE: return valid(lv, static_cast<int>(wp)) ? (item_at(lv, static_cast<int>(wp)).state & lp) : 0;
    case LVM_GETNEXTITEM: return get_next_item(lv, static_cast<int>(wp), LOWORD(lp));
    case LVM_GETSELECTEDCOUNT: return selected_count(lv);
    case LVM_GETSELECTIONMARK: return lv->mark;
    case LVM_SETSELECTIONMARK: {
      int old = lv->mark;
      // An index that names no item clears the mark, and the next Shift selection then covers just
      // its own item.
      lv->mark = valid(lv, static_cast<int>(lp)) ? static_cast<int>(lp) : -1;
      return old;
    }
    case LVM_FINDITEMA: return find_item(lv, static_cast<int>(wp), reinterpret_cast<const LVFINDINFOA*>(lp), false);
    case LVM_FINDITEMW: return find_item(lv, static_cast<int>(wp), reinterpret_cast<const LVFINDINFOW*>(lp), true);
    case LVM_SORTITEMS: return sort_items(lv, static_cast<LPARAM>(wp), reinterpret_cast<PFNLVCOMPARE>(lp));

    case LVM_INSERTCOLUMNA:
      return insert_column(lv, static_cast<int>(wp), reinterpret_cast<const LVCOLUMNA*>(lp), false);
    case LVM_INSERTCOLUMNW:
      return insert_column(lv, static_cast<int>(wp), reinterpret_cast<const LVCOLUMNW*>(lp), true);
    case LVM_DELETECOLUMN: return delete_column(lv, static_cast<int>(wp));
    case LVM_GETCOLUMNA: return get_column(lv, static_cast<int>(wp), reinterpret_cast<LVCOLUMNA*>(lp), false);
    case LVM_GETCOLUMNW: return get_column(lv, static_cast<int>(wp), reinterpret_cast<LVCOLUMNW*>(lp), true);
    case LVM_SETCOLUMNA: return set_column(lv, static_cast<int>(wp), reinterpret_cast<const LVCOLUMNA*>(lp), false);
    case LVM_SETCOLUMNW: return set_column(lv, static_cast<int>(wp), reinterpret_cast<const LVCOLUMNW*>(lp), true);
    case LVM_GETCOLUMNWIDTH:
      return static_cast<int>(wp) >= 0 && static_cast<int>(wp) < column_count(lv)
                 ? header_width(lv, static_cast<int>(wp))
                 : 0;
    // The cast to short keeps the sign of the low word, so 0xFFFF arrives as -1, LVSCW_AUTOSIZE,
    // and not as a width of 65535.
    case LVM_SETCOLUMNWIDTH: return set_column_width(lv, static_cast<int>(wp), static_cast<short>(LOWORD(lp)));
    case LVM_GETCOLUMNORDERARRAY:
    case LVM_SETCOLUMNORDERARRAY: return column_order(lv, msg, wp, lp);
    case LVM_GETHEADER: return reinterpret_cast<LRESULT>(lv->header);

    case LVM_GETITEMRECT: return get_item_rect(lv, static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
    case LVM_GETSUBITEMRECT: return get_subitem_rect(lv, static_cast<int>(wp), reinterpret_cast<RECT*>(lp));
    case LVM_HITTEST: return hit_test_message(lv, lp, false);
    case LVM_SUBITEMHITTEST: return hit_test_message(lv, lp, true);
    case LVM_GETTOPINDEX: return lv->top;
    case LVM_GETCOUNTPERPAGE: return page_rows(lv);
    case LVM_ENSUREVISIBLE: return ensure_visible(lv, static_cast<int>(wp), LOWORD(lp) != 0);
    case LVM_SCROLL: return scroll_by(lv, static_cast<int>(wp), static_cast<int>(lp));
    case LVM_REDRAWITEMS:
      for (int i = std::max(0, static_cast<int>(wp)); i <= static_cast<int>(lp) && i < count(lv); ++i)
        invalidate_item(lv, i);
      return TRUE;
    case LVM_UPDATE: invalidate_item(lv, static_cast<int>(wp)); return TRUE;
    case LVM_GETSTRINGWIDTHA: return string_width(lv, lp, false);
    case LVM_GETSTRINGWIDTHW: return string_width(lv, lp, true);

    case LVM_GETBKCOLOR: return bk_color(lv);
    case LVM_SETBKCOLOR:
      set_color(&lv->bk, lp);
      invalidate_all(lv);
      return TRUE;
    case LVM_GETTEXTCOLOR: return text_color(lv);
    case LVM_SETTEXTCOLOR: return set_color(&lv->text, lp);
    case LVM_GETTEXTBKCOLOR: return lv->text_bk == CLR_DEFAULT ? bk_color(lv) : lv->text_bk;
    case LVM_SETTEXTBKCOLOR: return set_color(&lv->text_bk, lp);
    case LVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wp == LVSIL_NORMAL  ? lv->normal_images
                                       : wp == LVSIL_SMALL ? lv->small_images
                                       : wp == LVSIL_STATE ? lv->state_images
                                                           : nullptr);
    case LVM_SETIMAGELIST: return set_image_list(lv, wp, reinterpret_cast<HIMAGELIST>(lp));
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return lv->ex_style;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: return set_extended_style(lv, wp, lp);
    case LVM_GETTOOLTIPS: return reinterpret_cast<LRESULT>(lv->tooltip);
    case LVM_SETTOOLTIPS: {
      // The old tooltip is the caller's from now on.
      HWND old = lv->tooltip;
      lv->tooltip = reinterpret_cast<HWND>(wp);
      // on_destroy leaves a tooltip set by the caller alone.
      lv->own_tooltip = false;
      return reinterpret_cast<LRESULT>(old);
    }

    case WM_SETFONT: return on_set_font(lv, wp, lp);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(lv->font);
    case WM_SIZE:
      layout_header(lv);
      update_scroll(lv);
      return 0;
    case WM_STYLECHANGED: on_style_changed(lv); return 0;
    case WM_ENABLE: invalidate_all(lv); return 0;
    case WM_ERASEBKGND: return erase(lv, reinterpret_cast<HDC>(wp));
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(hwnd, wp, [&](HDC dc) { paint(lv, dc); }); return 0;
    // Inside a dialog this keeps the arrow keys and typed characters coming to the list instead of
    // moving between controls or choosing a mnemonic.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: on_focus(lv, true); return 0;
    case WM_KILLFOCUS: on_focus(lv, false); return 0;
    case WM_KEYDOWN: on_keydown(lv, wp, lp); return 0;
    case WM_CHAR: on_char(lv, wp); return 0;
    case WM_LBUTTONDOWN: on_lbutton_down(lv, point_of(lp), false); return 0;
    case WM_LBUTTONDBLCLK: on_lbutton_down(lv, point_of(lp), true); return 0;
    case WM_LBUTTONUP: on_lbutton_up(lv, point_of(lp)); return 0;
    case WM_CAPTURECHANGED:
      // lParam is the window that gains the capture. When it is the list itself, the press goes
      // on; otherwise the later release must not count as a click.
      if (reinterpret_cast<HWND>(lp) != hwnd) lv->pressed = false;
      return 0;
    case WM_RBUTTONDOWN: on_rbutton_down(lv, point_of(lp)); return 0;
    case WM_RBUTTONUP: return on_rbutton_up(lv, hwnd, wp, lp);
    case WM_VSCROLL: on_scroll(lv, SB_VERT, wp); return 0;
    case WM_HSCROLL: on_scroll(lv, SB_HORZ, wp); return 0;
    case WM_MOUSEWHEEL: on_wheel(lv, wp); return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace plat::comctl
