// The header control (SysHeader32): a row of column buttons with text, images and alignment,
// shown in an order of their own; widths change by dragging a divider (HDN_BEGINTRACK, TRACK,
// ENDTRACK, ITEMCHANGING, ITEMCHANGED), items move by dragging them (HDS_DRAGDROP,
// HDN_BEGINDRAG, ENDDRAG) and clicks come as HDN_ITEMCLICK.
//
// Notifications use the narrow codes unless the parent answered WM_NOTIFYFORMAT with
// NFR_UNICODE or CCM_SETUNICODEFORMAT asked for the wide ones; their records carry no text.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

constexpr int kTextMargin = 6;  // left and right of an item's contents
constexpr int kImageGap = 6;  // between an image and the text
constexpr int kDividerGrab = 4;  // a divider takes the mouse this far on either side
constexpr int kEdgeHeight = 4;  // the raised edge above and below the text
constexpr WORD kSizeWECursor = 32644;  // IDC_SIZEWE

struct HeaderItem {
  std::u16string text;
  int width = 0;
  int fmt = HDF_LEFT;
  LPARAM param = 0;
  int image = -1;
  HBITMAP bitmap = nullptr;
};

enum class Mode { None, Press, Track, Drag };

struct Header {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  HIMAGELIST images = nullptr;
  std::vector<HeaderItem> items;
  std::vector<int> order;  // order[position] = item index
  bool unicode = false;

  // What the left button does while it is down.
  Mode mode = Mode::None;
  int item = -1;  // the pressed, tracked or dragged item
  bool inside = false;  // a pressed item is drawn pushed while the mouse stays on it
  POINT press{0, 0};
  int start_width = 0;  // a tracked item's width when tracking began
  int grab = 0;  // tracking: the divider's distance from the mouse; dragging: the mouse in the item
  int drag_x = 0;  // dragging: the mouse; tracking without HDS_FULLDRAG: the divider's line
};

int count(const Header* h) { return static_cast<int>(h->items.size()); }
bool valid(const Header* h, int i) { return i >= 0 && i < count(h); }
DWORD style(const Header* h) { return style_of(h->hwnd); }

int position_of(const Header* h, int index) {
  auto it = std::find(h->order.begin(), h->order.end(), index);
  return it == h->order.end() ? -1 : static_cast<int>(it - h->order.begin());
}

// The item's rectangle in the row, whatever its position.
RECT item_rect(const Header* h, int index) {
  RECT rc;
  GetClientRect(h->hwnd, &rc);
  int x = 0;
  for (int i : h->order) {
    int w = h->items[static_cast<size_t>(i)].width;
    if (i == index) return RECT{x, 0, x + w, rc.bottom};
    x += w;
  }
  return RECT{0, 0, 0, 0};
}

int height(const Header* h) {
  if (style(h) & HDS_HIDDEN) return 0;
  int cy = font_metrics(h->font).tmHeight;
  int icx = 0, icy = 0;
  if (h->images && ImageList_GetIconSize(h->images, &icx, &icy)) cy = std::max(cy, icy);
  return cy + kEdgeHeight;
}

// ---- notifications -------------------------------------------------------------------------

// NMHEADERA and NMHEADERW differ only in the item's text pointer, which stays null here.
LRESULT notify(Header* h, UINT code_a, UINT code_w, int item, HDITEMA* pitem = nullptr) {
  NMHEADERA nm{};
  nm.hdr.hwndFrom = h->hwnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(control_id(h->hwnd));
  nm.hdr.code = h->unicode ? code_w : code_a;
  nm.iItem = item;
  nm.iButton = 0;
  nm.pitem = pitem;
  HWND parent = GetParent(h->hwnd);
  return parent ? SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

void notify_code(Header* h, UINT code) { comctl::notify_code(h->hwnd, code); }

// ---- items ---------------------------------------------------------------------------------

template <class ITEM>
void set_fields(HeaderItem& it, const ITEM* in, bool unicode) {
  UINT m = in->mask;
  if (m & HDI_WIDTH) it.width = std::max(0, in->cxy);
  if (m & HDI_TEXT) {
    bool callback = reinterpret_cast<LONG_PTR>(in->pszText) == -1;
    it.text = callback || !in->pszText ? std::u16string() : text_param(reinterpret_cast<LPARAM>(in->pszText), unicode);
  }
  if (m & HDI_FORMAT) it.fmt = in->fmt;
  if (m & HDI_LPARAM) it.param = in->lParam;
  if (m & HDI_IMAGE) it.image = in->iImage;
  if (m & HDI_BITMAP) it.bitmap = in->hbm;
}

// Moves the item to `pos` in the display order.
void move_to(Header* h, int index, int pos) {
  int from = position_of(h, index);
  if (from < 0) return;
  pos = std::clamp(pos, 0, count(h) - 1);
  h->order.erase(h->order.begin() + from);
  h->order.insert(h->order.begin() + pos, index);
}

template <class ITEM>
LRESULT insert_item(Header* h, int index, const ITEM* in, bool unicode) {
  if (!in || index < 0) return -1;
  index = std::min(index, count(h));
  HeaderItem it;
  set_fields(it, in, unicode);
  h->items.insert(h->items.begin() + index, it);
  for (int& o : h->order)
    if (o >= index) ++o;
  int pos = (in->mask & HDI_ORDER) ? in->iOrder : index;
  pos = std::clamp(pos, 0, static_cast<int>(h->order.size()));
  h->order.insert(h->order.begin() + pos, index);
  InvalidateRect(h->hwnd, nullptr, TRUE);
  return index;
}

LRESULT delete_item(Header* h, int index) {
  if (!valid(h, index)) return FALSE;
  h->items.erase(h->items.begin() + index);
  h->order.erase(h->order.begin() + position_of(h, index));
  for (int& o : h->order)
    if (o > index) --o;
  if (h->mode != Mode::None && h->item == index) {
    h->mode = Mode::None;
    if (GetCapture() == h->hwnd) ReleaseCapture();
  } else if (h->item > index) {
    --h->item;
  }
  InvalidateRect(h->hwnd, nullptr, TRUE);
  return TRUE;
}

template <class ITEM>
LRESULT get_item(Header* h, int index, ITEM* out, bool unicode) {
  if (!out || !valid(h, index)) return FALSE;
  const HeaderItem& it = h->items[static_cast<size_t>(index)];
  UINT m = out->mask;
  if (m & HDI_WIDTH) out->cxy = it.width;
  if (m & HDI_TEXT) {
    if (out->pszText && out->cchTextMax > 0) user::copy_out(it.text, out->pszText, out->cchTextMax, unicode);
  }
  if (m & HDI_FORMAT) out->fmt = it.fmt;
  if (m & HDI_LPARAM) out->lParam = it.param;
  if (m & HDI_IMAGE) out->iImage = it.image;
  if (m & HDI_BITMAP) out->hbm = it.bitmap;
  if (m & HDI_ORDER) out->iOrder = position_of(h, index);
  return TRUE;
}

// Changes an item after HDN_ITEMCHANGING allowed it; the parent hears HDN_ITEMCHANGED after.
template <class ITEM>
LRESULT set_item(Header* h, int index, const ITEM* in, bool unicode) {
  if (!in || !valid(h, index)) return FALSE;
  HWND self = h->hwnd;
  // The notification records carry the request without its text.
  HDITEMA note{};
  note.mask = in->mask & ~static_cast<UINT>(HDI_TEXT);
  note.cxy = in->cxy;
  note.fmt = in->fmt;
  note.lParam = in->lParam;
  note.iImage = in->iImage;
  note.iOrder = in->iOrder;
  note.hbm = in->hbm;
  if (notify(h, HDN_ITEMCHANGINGA, HDN_ITEMCHANGINGW, index, &note)) return FALSE;
  if (!IsWindow(self) || !valid(h, index)) return FALSE;
  set_fields(h->items[static_cast<size_t>(index)], in, unicode);
  if (in->mask & HDI_ORDER) move_to(h, index, in->iOrder);
  InvalidateRect(self, nullptr, TRUE);
  notify(h, HDN_ITEMCHANGEDA, HDN_ITEMCHANGEDW, index, &note);
  return TRUE;
}

// A width change made by the mouse goes the same way as HDM_SETITEM.
bool set_width(Header* h, int index, int width) {
  HDITEMW it{};
  it.mask = HDI_WIDTH;
  it.cxy = std::max(0, width);
  return set_item(h, index, &it, true) != 0;
}

LRESULT layout(Header* h, HDLAYOUT* lay) {
  if (!lay || !lay->prc || !lay->pwpos) return FALSE;
  RECT& r = *lay->prc;
  int cy = height(h);
  WINDOWPOS& wp = *lay->pwpos;
  wp.hwnd = h->hwnd;
  wp.hwndInsertAfter = nullptr;
  wp.x = r.left;
  wp.y = r.top;
  wp.cx = r.right - r.left;
  wp.cy = cy;
  wp.flags = (style(h) & HDS_HIDDEN) ? SWP_HIDEWINDOW : SWP_SHOWWINDOW;
  r.top += cy;
  return TRUE;
}

LRESULT get_order(Header* h, WPARAM n, LPARAM lp) {
  auto* out = reinterpret_cast<int*>(lp);
  if (!out || n != h->order.size()) return FALSE;
  std::copy(h->order.begin(), h->order.end(), out);
  return TRUE;
}

// Only a permutation of the items is taken: anything else would leave an item nowhere.
LRESULT set_order(Header* h, WPARAM n, LPARAM lp) {
  const auto* in = reinterpret_cast<const int*>(lp);
  if (!in || n != h->order.size()) return FALSE;
  std::vector<bool> seen(n, false);
  for (size_t k = 0; k < n; ++k) {
    if (in[k] < 0 || static_cast<size_t>(in[k]) >= n || seen[static_cast<size_t>(in[k])]) return FALSE;
    seen[static_cast<size_t>(in[k])] = true;
  }
  h->order.assign(in, in + n);
  InvalidateRect(h->hwnd, nullptr, TRUE);
  return TRUE;
}

// ---- hit testing ---------------------------------------------------------------------------

// HHT_ flags and the item at `p`; a divider belongs to the item on its left, or, for items
// shrunk to nothing, the right half of the grab area to the first hidden item (HHT_ONDIVOPEN).
UINT hit_test(const Header* h, POINT p, int* item) {
  *item = -1;
  RECT rc;
  GetClientRect(h->hwnd, &rc);
  UINT out = 0;
  if (p.y < rc.top) out |= HHT_ABOVE;
  if (p.y >= rc.bottom) out |= HHT_BELOW;
  if (p.x < rc.left) out |= HHT_TOLEFT;
  if (p.x >= rc.right) out |= HHT_TORIGHT;
  if (out) return out;
  int x = 0;
  for (size_t pos = 0; pos < h->order.size(); ++pos) {
    int index = h->order[pos];
    int right = x + h->items[static_cast<size_t>(index)].width;
    if (p.x >= right - kDividerGrab && p.x < right + kDividerGrab) {
      // Items of no width after this divider open to the right of it.
      size_t next = pos + 1;
      if (p.x >= right && next < h->order.size() && h->items[static_cast<size_t>(h->order[next])].width == 0) {
        *item = h->order[next];
        return HHT_ONDIVOPEN;
      }
      *item = index;
      return HHT_ONDIVIDER;
    }
    if (p.x >= x && p.x < right) {
      *item = index;
      return HHT_ONHEADER;
    }
    x = right;
  }
  return HHT_NOWHERE;
}

// Where a dragged item would go: the position whose middle lies nearest the mouse.
int drop_position(const Header* h, int x) {
  int left = 0, pos = 0;
  for (int index : h->order) {
    int w = h->items[static_cast<size_t>(index)].width;
    if (x < left + w / 2) return pos;
    left += w;
    ++pos;
  }
  return std::max(0, count(h) - 1);
}

// The x of the divider a dragged item would drop at.
int drop_marker_x(const Header* h, int item, int pos) {
  int from = position_of(h, item);
  int x = 0;
  for (int k = 0; k < count(h); ++k) {
    if (k == pos && pos <= from) return x;
    x += h->items[static_cast<size_t>(h->order[static_cast<size_t>(k)])].width;
    if (k == pos) return x;
  }
  return x;
}

// ---- painting ------------------------------------------------------------------------------

void paint_item(const Header* h, HDC dc, const HeaderItem& it, RECT r, bool pushed) {
  painter::header_item(dc, r, pushed);
  if (pushed) OffsetRect(&r, 1, 1);
  RECT content{r.left + kTextMargin, r.top, r.right - kTextMargin, r.bottom};
  if (content.right <= content.left) return;
  int icx = 0, icy = 0;
  bool image = (it.fmt & HDF_IMAGE) && h->images && it.image >= 0 && ImageList_GetIconSize(h->images, &icx, &icy);
  if (image) {
    bool right = (it.fmt & HDF_BITMAP_ON_RIGHT) != 0;
    int x = right ? content.right - icx : content.left;
    if (x >= content.left) {
      HRGN clip = CreateRectRgn(0, 0, 0, 0);
      int had = GetClipRgn(dc, clip);
      IntersectClipRect(dc, content.left, content.top, content.right, content.bottom);
      ImageList_Draw(h->images, it.image, dc, x, content.top + (content.bottom - content.top - icy) / 2,
                     ILD_TRANSPARENT);
      SelectClipRgn(dc, had > 0 ? clip : nullptr);
      DeleteObject(clip);
    }
    if (right)
      content.right -= icx + kImageGap;
    else
      content.left += icx + kImageGap;
  }
  if (it.text.empty() || content.right <= content.left) return;
  UINT align = (it.fmt & HDF_JUSTIFYMASK) == HDF_CENTER  ? DT_CENTER
               : (it.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT ? DT_RIGHT
                                                         : DT_LEFT;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  draw_text(dc, it.text, content, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX, false);
}

void paint_row(const Header* h, HDC dc, const RECT& client) {
  FontScope f(dc, h->font);
  int x = 0;
  bool pushed_shown = h->mode == Mode::Press && h->inside;
  for (int index : h->order) {
    const HeaderItem& it = h->items[static_cast<size_t>(index)];
    RECT r{x, client.top, x + it.width, client.bottom};
    x = r.right;
    if (r.right <= r.left) continue;
    paint_item(h, dc, it, r, pushed_shown && index == h->item);
  }
  // The space after the last item is an empty button.
  if (x < client.right) painter::header_item(dc, RECT{x, client.top, client.right, client.bottom}, false);
}

// While an item is dragged, its image follows the mouse and a marker shows where it would drop.
void paint_drag(const Header* h, HDC dc, const RECT& client) {
  const HeaderItem& it = h->items[static_cast<size_t>(h->item)];
  int w = it.width;
  if (w <= 0) return;
  HDC mem = CreateCompatibleDC(dc);
  HBITMAP bmp = CreateCompatibleBitmap(dc, w, client.bottom);
  HGDIOBJ old = SelectObject(mem, bmp);
  {
    FontScope f(mem, h->font);
    paint_item(h, mem, it, RECT{0, 0, w, client.bottom}, true);
  }
  painter::translucent_copy(dc, RECT{h->drag_x - h->grab, 0, h->drag_x - h->grab + w, client.bottom}, mem, POINT{0, 0});
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  int pos = drop_position(h, h->drag_x);
  painter::drop_marker(dc, drop_marker_x(h, h->item, pos), client.top, client.bottom);
}

void paint(Header* h, HDC dc) {
  RECT client;
  GetClientRect(h->hwnd, &client);
  paint_row(h, dc, client);
  if (h->mode == Mode::Drag && valid(h, h->item)) paint_drag(h, dc, client);
  // Without full dragging the item keeps its width until the button is released.
  if (h->mode == Mode::Track && !(style(h) & HDS_FULLDRAG) && valid(h, h->item))
    painter::tracking_line(dc, h->drag_x, client.top, client.bottom);
}

// ---- mouse ---------------------------------------------------------------------------------

void end_mode(Header* h) {
  h->mode = Mode::None;
  if (GetCapture() == h->hwnd) ReleaseCapture();
  InvalidateRect(h->hwnd, nullptr, TRUE);
}

void begin_track(Header* h, int index, POINT p) {
  HWND self = h->hwnd;
  HDITEMA note{};
  note.mask = HDI_WIDTH;
  note.cxy = h->items[static_cast<size_t>(index)].width;
  if (notify(h, HDN_BEGINTRACKA, HDN_BEGINTRACKW, index, &note) || !IsWindow(self) || !valid(h, index)) return;
  h->mode = Mode::Track;
  h->item = index;
  h->start_width = h->items[static_cast<size_t>(index)].width;
  h->grab = item_rect(h, index).right - p.x;
  h->drag_x = item_rect(h, index).right;
  SetCapture(self);
  InvalidateRect(self, nullptr, TRUE);
}

// The width the divider under the mouse gives the tracked item.
int tracked_width(const Header* h, POINT p) {
  RECT r = item_rect(h, h->item);
  return std::max(0, static_cast<int>(p.x) + h->grab - static_cast<int>(r.left));
}

void track_to(Header* h, POINT p) {
  HWND self = h->hwnd;
  int index = h->item;
  HDITEMA note{};
  note.mask = HDI_WIDTH;
  note.cxy = tracked_width(h, p);
  // A parent that answers HDN_TRACK with TRUE stops the tracking.
  if (notify(h, HDN_TRACKA, HDN_TRACKW, index, &note)) {
    if (IsWindow(self)) end_mode(h);
    return;
  }
  if (!IsWindow(self) || h->mode != Mode::Track || !valid(h, index)) return;
  if (style(h) & HDS_FULLDRAG) {
    set_width(h, index, note.cxy);
  } else {
    h->drag_x = static_cast<int>(item_rect(h, index).left) + note.cxy;
    InvalidateRect(self, nullptr, TRUE);
  }
}

// `cancel`: the width goes back to where tracking began.
void end_track(Header* h, POINT p, bool cancel) {
  HWND self = h->hwnd;
  int index = h->item;
  int width = cancel ? h->start_width : tracked_width(h, p);
  h->mode = Mode::None;
  if (GetCapture() == self) ReleaseCapture();
  HDITEMA note{};
  note.mask = HDI_WIDTH;
  note.cxy = width;
  notify(h, HDN_ENDTRACKA, HDN_ENDTRACKW, index, &note);
  if (!IsWindow(self) || !valid(h, index)) return;
  if (h->items[static_cast<size_t>(index)].width != width) set_width(h, index, width);
  InvalidateRect(self, nullptr, TRUE);
}

void begin_drag_if_moved(Header* h, POINT p) {
  int cx = GetSystemMetrics(SM_CXDRAG);
  if (std::abs(p.x - h->press.x) <= cx && std::abs(p.y - h->press.y) <= GetSystemMetrics(SM_CYDRAG)) return;
  HWND self = h->hwnd;
  int index = h->item;
  if (notify(h, HDN_BEGINDRAG, HDN_BEGINDRAG, index) || !IsWindow(self) || !valid(h, index)) return;
  if (h->mode != Mode::Press) return;
  h->mode = Mode::Drag;
  h->grab = h->press.x - item_rect(h, index).left;
  h->drag_x = p.x;
  InvalidateRect(self, nullptr, TRUE);
}

void end_drag(Header* h, POINT p) {
  HWND self = h->hwnd;
  int index = h->item;
  int pos = drop_position(h, p.x);
  end_mode(h);
  HDITEMA note{};
  note.mask = HDI_ORDER;
  note.iOrder = pos;
  // A parent that answers TRUE keeps the order as it was (or sets its own).
  if (notify(h, HDN_ENDDRAG, HDN_ENDDRAG, index, &note) || !IsWindow(self) || !valid(h, index)) return;
  move_to(h, index, note.iOrder);
  InvalidateRect(self, nullptr, TRUE);
}

void on_lbutton_down(Header* h, POINT p, bool dbl) {
  int index;
  UINT flags = hit_test(h, p, &index);
  if (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) {
    if (dbl) {
      notify(h, HDN_DIVIDERDBLCLICKA, HDN_DIVIDERDBLCLICKW, index);
      return;
    }
    begin_track(h, index, p);
    return;
  }
  if (!(flags & HHT_ONHEADER)) return;
  HWND self = h->hwnd;
  if (dbl) {
    notify(h, HDN_ITEMDBLCLICKA, HDN_ITEMDBLCLICKW, index);
    if (!IsWindow(self) || !valid(h, index)) return;
  }
  if (!(style(h) & (HDS_BUTTONS | HDS_DRAGDROP))) return;
  h->mode = Mode::Press;
  h->item = index;
  h->inside = (style(h) & HDS_BUTTONS) != 0;
  h->press = p;
  SetCapture(self);
  InvalidateRect(self, nullptr, TRUE);
}

void on_mouse_move(Header* h, POINT p) {
  switch (h->mode) {
    case Mode::Track: track_to(h, p); break;
    case Mode::Press: {
      if (style(h) & HDS_DRAGDROP) begin_drag_if_moved(h, p);
      if (h->mode != Mode::Press) break;
      int index;
      bool inside = (hit_test(h, p, &index) & HHT_ONHEADER) && index == h->item && (style(h) & HDS_BUTTONS);
      if (inside != h->inside) {
        h->inside = inside;
        InvalidateRect(h->hwnd, nullptr, TRUE);
      }
      break;
    }
    case Mode::Drag:
      h->drag_x = p.x;
      InvalidateRect(h->hwnd, nullptr, TRUE);
      break;
    case Mode::None: break;
  }
}

void on_lbutton_up(Header* h, POINT p) {
  switch (h->mode) {
    case Mode::Track: end_track(h, p, false); break;
    case Mode::Press: {
      bool click = h->inside;
      int index = h->item;
      end_mode(h);
      if (click) notify(h, HDN_ITEMCLICKA, HDN_ITEMCLICKW, index);
      break;
    }
    case Mode::Drag: end_drag(h, p); break;
    case Mode::None: break;
  }
}

// Losing the mouse ends what the button started without its effect.
void on_capture_lost(Header* h) {
  switch (h->mode) {
    case Mode::Track: end_track(h, POINT{0, 0}, true); break;
    case Mode::Press:
    case Mode::Drag:
      h->mode = Mode::None;
      InvalidateRect(h->hwnd, nullptr, TRUE);
      break;
    case Mode::None: break;
  }
}

LRESULT on_set_cursor(Header* h, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(h->hwnd, &p);
  int index;
  if (LOWORD(lp) == HTCLIENT && (hit_test(h, p, &index) & (HHT_ONDIVIDER | HHT_ONDIVOPEN))) {
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(kSizeWECursor)));
    return TRUE;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

void query_format(Header* h) {
  HWND parent = GetParent(h->hwnd);
  h->unicode =
      parent && SendMessageW(parent, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(h->hwnd), NF_QUERY) == NFR_UNICODE;
}

LRESULT hit_test_message(Header* h, LPARAM lp) {
  auto* info = reinterpret_cast<HDHITTESTINFO*>(lp);
  if (!info) return -1;
  info->flags = hit_test(h, info->pt, &info->iItem);
  return info->iItem;
}

LRESULT item_rect_message(Header* h, WPARAM wp, LPARAM lp) {
  int index = static_cast<int>(wp);
  if (!lp || !valid(h, index)) return FALSE;
  *reinterpret_cast<RECT*>(lp) = item_rect(h, index);
  return TRUE;
}

LRESULT order_to_index(const Header* h, WPARAM wp) {
  int pos = static_cast<int>(wp);
  return pos >= 0 && pos < count(h) ? h->order[static_cast<size_t>(pos)] : pos;
}

LRESULT set_image_list(Header* h, LPARAM lp) {
  HIMAGELIST old = h->images;
  h->images = reinterpret_cast<HIMAGELIST>(lp);
  InvalidateRect(h->hwnd, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT set_font(Header* h, WPARAM wp, LPARAM lp) {
  keep_font(h, wp, lp);
  return 0;
}

}  // namespace

LRESULT CALLBACK header_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Header* h = attach_state<Header>(hwnd, msg);
  if (!h) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_CREATE: query_format(h); return 0;
    case WM_NOTIFYFORMAT:
      if (lp == NF_REQUERY) query_format(h);
      return h->unicode ? NFR_UNICODE : NFR_ANSI;
    case CCM_SETUNICODEFORMAT: {
      bool old = h->unicode;
      h->unicode = wp != 0;
      return old;
    }
    case CCM_GETUNICODEFORMAT: return h->unicode;

    case HDM_GETITEMCOUNT: return count(h);
    case HDM_INSERTITEMA: return insert_item(h, static_cast<int>(wp), reinterpret_cast<const HDITEMA*>(lp), false);
    case HDM_INSERTITEMW: return insert_item(h, static_cast<int>(wp), reinterpret_cast<const HDITEMW*>(lp), true);
    case HDM_DELETEITEM: return delete_item(h, static_cast<int>(wp));
    case HDM_GETITEMA: return get_item(h, static_cast<int>(wp), reinterpret_cast<HDITEMA*>(lp), false);
    case HDM_GETITEMW: return get_item(h, static_cast<int>(wp), reinterpret_cast<HDITEMW*>(lp), true);
    case HDM_SETITEMA: return set_item(h, static_cast<int>(wp), reinterpret_cast<const HDITEMA*>(lp), false);
    case HDM_SETITEMW: return set_item(h, static_cast<int>(wp), reinterpret_cast<const HDITEMW*>(lp), true);
    case HDM_LAYOUT: return layout(h, reinterpret_cast<HDLAYOUT*>(lp));
    case HDM_HITTEST: return hit_test_message(h, lp);
    case HDM_GETITEMRECT: return item_rect_message(h, wp, lp);
    case HDM_SETIMAGELIST: return set_image_list(h, lp);
    case HDM_GETIMAGELIST: return reinterpret_cast<LRESULT>(h->images);
    case HDM_ORDERTOINDEX: return order_to_index(h, wp);
    case HDM_GETORDERARRAY: return get_order(h, wp, lp);
    case HDM_SETORDERARRAY: return set_order(h, wp, lp);

    case WM_SETFONT: return set_font(h, wp, lp);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(h->font);
    case WM_STYLECHANGED:
    case WM_SIZE: InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(hwnd, wp, [&](HDC dc) { paint(h, dc); }); return 0;
    case WM_LBUTTONDOWN: on_lbutton_down(h, point_of(lp), false); return 0;
    case WM_LBUTTONDBLCLK: on_lbutton_down(h, point_of(lp), true); return 0;
    case WM_MOUSEMOVE: on_mouse_move(h, point_of(lp)); return 0;
    case WM_LBUTTONUP: on_lbutton_up(h, point_of(lp)); return 0;
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lp) != hwnd) on_capture_lost(h);
      return 0;
    case WM_RBUTTONUP: notify_code(h, NM_RCLICK); return 0;
    case WM_SETCURSOR: return on_set_cursor(h, hwnd, msg, wp, lp);
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace plat::comctl
