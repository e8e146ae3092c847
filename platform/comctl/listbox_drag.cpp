// Drag lists: a list box whose items the user drags. The list tells its parent with the
// registered "commctrl_DragListMsg" message: begin (refusable), dragging (the answer picks the
// cursor), dropped, cancelled. DrawInsert shows where a dragged item would go: an arrow in the
// parent, left of the list, pointing at the gap above an item.
#include <commctrl.h>

#include <algorithm>
#include <unordered_map>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

constexpr char16_t kOldProc[] = u"plat.draglist.proc";
constexpr char16_t kDragging[] = u"plat.draglist.dragging";
constexpr DWORD kScrollInterval = 200;  // auto-scroll pace while the pointer is above or below

UINT drag_message() {
  static UINT m = RegisterWindowMessageW(DRAGLISTMSGSTRINGW);
  return m;
}

LRESULT notify(HWND lb, UINT code, POINT screen_pt) {
  DRAGLISTINFO info{code, lb, screen_pt};
  HWND parent = GetParent(lb);
  return parent ? SendMessageW(parent, drag_message(), static_cast<WPARAM>(control_id(lb)),
                               reinterpret_cast<LPARAM>(&info))
                : 0;
}

POINT message_point(HWND lb, LPARAM lp) {
  POINT p{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ClientToScreen(lb, &p);
  return p;
}

bool dragging(HWND lb) { return GetPropW(lb, kDragging) != nullptr; }

void end_drag(HWND lb) {
  RemovePropW(lb, kDragging);
  if (GetCapture() == lb) ReleaseCapture();
}

// The list handles the press first; a press on an item asks the parent whether to drag it.
LRESULT on_lbutton_down(HWND lb, WNDPROC old, WPARAM wp, LPARAM lp) {
  LRESULT r = CallWindowProcW(old, lb, WM_LBUTTONDOWN, wp, lp);
  if (!IsWindow(lb)) return r;
  POINT p = message_point(lb, lp);
  if (LBItemFromPt(lb, p, FALSE) < 0) return r;
  if (notify(lb, DL_BEGINDRAG, p) && IsWindow(lb)) {
    SetPropW(lb, kDragging, reinterpret_cast<HANDLE>(1));
    SetCapture(lb);
  }
  return r;
}

// The parent's answer to DL_DRAGGING picks the cursor.
void on_drag_move(HWND lb, LPARAM lp) {
  LRESULT cursor = notify(lb, DL_DRAGGING, message_point(lb, lp));
  if (cursor == DL_STOPCURSOR)
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32648)));  // IDC_NO
  else if (cursor == DL_COPYCURSOR || cursor == DL_MOVECURSOR)
    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)));
}

void on_drop(HWND lb, LPARAM lp) {
  POINT p = message_point(lb, lp);
  end_drag(lb);
  notify(lb, DL_DROPPED, p);
}

// Escape ends the drag and gives up the capture; a lost capture only ends it.
void cancel_drag(HWND lb, bool release) {
  POINT p;
  GetCursorPos(&p);
  if (release)
    end_drag(lb);
  else
    RemovePropW(lb, kDragging);
  notify(lb, DL_CANCELDRAG, p);
}

// The marker each list shows now, in its parent's client coordinates.
std::unordered_map<HWND, RECT>& insert_marks() {
  static auto* m = new std::unordered_map<HWND, RECT>;
  return *m;
}

// The tip of the marker for `item`: the top of the item, or the bottom of the last one for the
// place after it; false when that place is not in view.
bool marker_tip(HWND parent, HWND lb, int item, POINT* tip) {
  const int count = static_cast<int>(SendMessageW(lb, LB_GETCOUNT, 0, 0));
  if (item < 0 || item > count) return false;
  RECT ir;
  const bool after_last = item == count;
  if (after_last && count == 0) return false;
  if (SendMessageW(lb, LB_GETITEMRECT, static_cast<WPARAM>(after_last ? count - 1 : item),
                   reinterpret_cast<LPARAM>(&ir)) == LB_ERR)
    return false;
  RECT client;
  GetClientRect(lb, &client);
  POINT p{0, after_last ? ir.bottom : ir.top};
  if (p.y < client.top || p.y > client.bottom) return false;
  RECT wr;
  GetWindowRect(lb, &wr);
  ClientToScreen(lb, &p);
  p.x = wr.left - 1;
  ScreenToClient(parent, &p);
  *tip = p;
  return true;
}

void draw_insert(HWND parent, HWND lb, int item) {
  auto& marks = insert_marks();
  POINT tip;
  const bool show = marker_tip(parent, lb, item, &tip);
  const RECT next = show ? painter::insert_arrow_rect(tip) : RECT{};
  auto it = marks.find(lb);
  if (it != marks.end()) {
    if (show && EqualRect(&it->second, &next)) return;
    // The parent paints over the old marker.
    RECT old = it->second;
    marks.erase(it);
    InvalidateRect(parent, &old, TRUE);
    UpdateWindow(parent);
  }
  if (!show) return;
  marks[lb] = next;
  HDC dc = GetDC(parent);
  painter::insert_arrow(dc, tip);
  ReleaseDC(parent, dc);
}

LRESULT on_ncdestroy(HWND lb, WNDPROC old, WPARAM wp, LPARAM lp) {
  insert_marks().erase(lb);
  RemovePropW(lb, kDragging);
  RemovePropW(lb, kOldProc);
  SetWindowLongPtrW(lb, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  return CallWindowProcW(old, lb, WM_NCDESTROY, wp, lp);
}

LRESULT CALLBACK drag_proc(HWND lb, UINT msg, WPARAM wp, LPARAM lp) {
  auto old = reinterpret_cast<WNDPROC>(GetPropW(lb, kOldProc));
  if (!old) return DefWindowProcW(lb, msg, wp, lp);
  switch (msg) {
    case WM_LBUTTONDOWN: return on_lbutton_down(lb, old, wp, lp);
    case WM_MOUSEMOVE:
      if (!dragging(lb)) break;
      on_drag_move(lb, lp);
      return 0;
    case WM_LBUTTONUP:
      if (!dragging(lb)) break;
      on_drop(lb, lp);
      return 0;
    case WM_KEYDOWN:
      if (!dragging(lb) || wp != VK_ESCAPE) break;
      cancel_drag(lb, true);
      return 0;
    case WM_CAPTURECHANGED:
      if (dragging(lb)) cancel_drag(lb, false);
      break;
    case WM_NCDESTROY: return on_ncdestroy(lb, old, wp, lp);
  }
  return CallWindowProcW(old, lb, msg, wp, lp);
}

}  // namespace
}  // namespace plat::comctl

using namespace plat::comctl;

extern "C" {

BOOL WINAPI MakeDragList(HWND lb) {
  if (!IsWindow(lb)) return FALSE;
  if (GetPropW(lb, kOldProc)) return TRUE;
  // A list box with more than one selection cannot be dragged from.
  if (style_of(lb) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) return FALSE;
  drag_message();
  auto old = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(lb, GWLP_WNDPROC));
  SetPropW(lb, kOldProc, reinterpret_cast<HANDLE>(old));
  SetWindowLongPtrW(lb, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(drag_proc));
  return TRUE;
}

void WINAPI DrawInsert(HWND parent, HWND lb, int item) {
  if (!IsWindow(parent) || !IsWindow(lb)) return;
  draw_insert(parent, lb, item);
}

int WINAPI LBItemFromPt(HWND lb, POINT pt, BOOL auto_scroll) {
  if (!IsWindow(lb)) return -1;
  ScreenToClient(lb, &pt);
  RECT r;
  GetClientRect(lb, &r);
  if (pt.x < r.left || pt.x >= r.right) return -1;
  if (pt.y < r.top || pt.y >= r.bottom) {
    if (!auto_scroll) return -1;
    // Beside the list vertically: scroll one item towards the pointer, at a steady pace.
    static DWORD last = 0;
    DWORD now = GetTickCount();
    if (now - last >= kScrollInterval) {
      last = now;
      LRESULT top = SendMessageW(lb, LB_GETTOPINDEX, 0, 0);
      SendMessageW(lb, LB_SETTOPINDEX, static_cast<WPARAM>(pt.y < r.top ? std::max<LRESULT>(0, top - 1) : top + 1), 0);
    }
    return -1;
  }
  LRESULT hit = SendMessageW(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
  return HIWORD(hit) ? -1 : static_cast<int>(LOWORD(hit));
}

}  // extern "C"
