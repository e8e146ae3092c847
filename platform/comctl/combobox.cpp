// The combo box, drop-down list kind: a field showing the selection, an arrow button, and a
// popup list ("ComboLBox") that opens below it, holds the capture while open and closes on a
// choice, Escape, a click elsewhere or the loss of the focus.
#include <algorithm>
#include <map>

#include "comctl/controls_internal.h"
#include "comctl/scrollbar_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

// Shows a selection field and runs a separate popup list window that stores the items. The field
// keeps no copy of the selection: it asks the list through list_msg, and most CB_ messages are
// passed on as their LB_ counterparts. drop opens the list and gives it the capture, so the mouse
// then goes to combolist_proc while the keyboard focus stays with the field and combo_proc. Every
// way of closing goes through close_up, which compares the list's selection with notified_sel to
// decide what to report or restore. Notifications may destroy the window, so code that continues
// after one tests IsWindow first.
struct Combo {
  HWND hwnd = nullptr;
  HWND list = nullptr;
  HFONT font = nullptr;
  int field_height = 0;  // the window's own height
  int total_height = 0;  // field and list together, as created or last sized
  int dropped_width = 0;
  int item_height = 0;  // height of the selection in the field
  bool dropped = false;
  bool focused = false;
  bool button_down = false;  // the press that opened the list is still held
  int notified_sel = -1;  // the selection the owner last heard of while the list is open
};

// One record per popup list, kept in the combo_lists map under the list's window from WM_NCCREATE
// to WM_NCDESTROY.
struct ComboList {
  HWND hwnd = nullptr;
  HWND combo = nullptr;
  bool armed = false;  // a release over an item chooses it
  bool scrolling = false;  // its scroll bar has the mouse
};

// Declared early because drop needs it; the definition stands with the list's code below.
std::map<HWND, ComboList>& combo_lists();

DWORD style(const Combo* c) { return style_of(c->hwnd); }
bool owner_drawn(const Combo* c) { return style(c) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE); }

LRESULT list_msg(const Combo* c, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  // Before the list is created and after on_destroy the answer is CB_ERR, -1, which callers read
  // as no selection.
  return c->list ? SendMessageW(c->list, msg, wp, lp) : CB_ERR;
}

// Created 200 high with a field of 24, the list may take 176. A window no taller than its field
// gives 0, and drop then makes room for one item.
int dropped_height(const Combo* c) { return std::max(0, c->total_height - c->field_height); }

// The open list is at least as wide as the field.
int list_width(const Combo* c) {
  RECT wr;
  GetWindowRect(c->hwnd, &wr);
  return std::max<int>(c->dropped_width, wr.right - wr.left);
}

// Negative when nothing is selected.
int cur_sel(const Combo* c) { return static_cast<int>(list_msg(c, LB_GETCURSEL)); }

void set_field_height(Combo* c) {
  // Three pixels above and below the item, the same insets item_rect takes off (2, then 1). An
  // item height of 18 gives a field of 24.
  c->field_height = c->item_height + 6;
  RECT r;
  GetWindowRect(c->hwnd, &r);
  // The new field_height is stored before this resize, so keep_field_height sees a matching height
  // and leaves total_height as it is.
  if (r.bottom - r.top != c->field_height)
    SetWindowPos(c->hwnd, nullptr, 0, 0, r.right - r.left, c->field_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::u16string selected_text(const Combo* c) {
  int sel = cur_sel(c);
  LRESULT n = sel >= 0 ? list_msg(c, LB_GETTEXTLEN, static_cast<WPARAM>(sel)) : 0;
  // Covers no selection, an error from the list and an empty item alike.
  if (n <= 0) return {};
  // One character more than the length, because LB_GETTEXT also writes a terminator; it is cut off
  // again below.
  std::u16string text(static_cast<size_t>(n) + 1, u'\0');
  list_msg(c, LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(n));
  return text;
}

RECT button_rect(const Combo* c) {
  RECT r;
  GetClientRect(c->hwnd, &r);
  InflateRect(&r, -2, -2);
  // In a very narrow field the button shrinks instead of reaching past the left border.
  r.left = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
  return r;
}

RECT item_rect(const Combo* c) {
  RECT r;
  GetClientRect(c->hwnd, &r);
  InflateRect(&r, -2, -2);
  r.right = button_rect(c).left;
  InflateRect(&r, -1, -1);
  return r;
}

void paint(Combo* c, HDC dc) {
  HWND h = c->hwnd;
  RECT r;
  GetClientRect(h, &r);
  bool disabled = !IsWindowEnabled(h);
  HBRUSH br = control_color(h, dc, disabled ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  RECT inner = r;
  plat::painter::edge(dc, inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  FillRect(dc, &inner, br);
  plat::painter::scroll_button(dc, button_rect(c), plat::painter::Arrow::Down,
                               (c->dropped ? DFCS_PUSHED | DFCS_FLAT : 0) | (disabled ? DFCS_INACTIVE : 0));
  RECT item = item_rect(c);
  int sel = cur_sel(c);
  // While the list is open it shows the highlight itself, so the field drops its own.
  bool highlight = c->focused && !c->dropped;
  FontScope f(dc, c->font);
  if (owner_drawn(c)) {
    UINT state = ODS_COMBOBOXEDIT | (highlight ? ODS_SELECTED | ODS_FOCUS : 0) | (disabled ? ODS_DISABLED : 0);
    ULONG_PTR data = sel >= 0 ? static_cast<ULONG_PTR>(list_msg(c, LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
    // With nothing selected the owner receives item number -1 as an unsigned value and item data
    // 0.
    send_draw_item(GetParent(h), OwnerDraw{ODT_COMBOBOX, h, static_cast<UINT>(sel), ODA_DRAWENTIRE, state, data}, dc,
                   item);
    return;
  }
  std::u16string text = selected_text(c);
  if (highlight) {
    plat::painter::selection(dc, item);
  } else if (disabled) {
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  }
  SetBkMode(dc, TRANSPARENT);
  RECT tr = item;
  tr.left += 1;
  // DT_NOPREFIX keeps an ampersand in an item as it is instead of underlining the next letter.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (highlight) DrawFocusRect(dc, &item);
}

void redraw(Combo* c) { InvalidateRect(c->hwnd, nullptr, FALSE); }

void drop(Combo* c) {
  if (c->dropped || !c->list) return;
  HWND h = c->hwnd;
  // Sent before the items are counted, so an owner that fills the list on CBN_DROPDOWN gets the
  // right height.
  notify_parent(h, CBN_DROPDOWN);
  if (!IsWindow(h)) return;
  RECT wr;
  GetWindowRect(h, &wr);
  int n = static_cast<int>(list_msg(c, LB_GETCOUNT));
  int ih = static_cast<int>(list_msg(c, LB_GETITEMHEIGHT));
  // Only as tall as the items need, within the room from creation; the 2 is for the border. With
  // 16 pixel items and room for 176, 5 items give 82 and 50 items give 176. An empty list still
  // shows one blank row, 18 high.
  int height = std::min(std::max(dropped_height(c), ih + 2), std::max(1, n) * ih + 2);
  int width = list_width(c);
  int y = wr.bottom;
  // Opens above the field only if the list fits there completely; otherwise it stays below, even
  // when cut off. On a 768 high screen, a field from 676 to 700 with a 176 high list opens at 500.
  if (y + height > GetSystemMetrics(SM_CYSCREEN) && wr.top - height >= 0) y = wr.top - height;  // no room below
  // Read after CBN_DROPDOWN, whose handler may have changed the selection. It is what a cancel
  // goes back to.
  c->notified_sel = cur_sel(c);
  c->dropped = true;
  if (c->notified_sel >= 0) list_msg(c, LB_SETCARETINDEX, static_cast<WPARAM>(c->notified_sel));
  // SWP_NOACTIVATE leaves the activation and focus where they are; losing the focus would close
  // the list through on_killfocus.
  SetWindowPos(c->list, HWND_TOPMOST, wr.left, y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
  // The press that opened the list is usually still held. Unarmed, its release chooses nothing
  // unless the pointer has first been dragged over the list.
  if (auto it = combo_lists().find(c->list); it != combo_lists().end()) it->second.armed = false;
  SetCapture(c->list);
  redraw(c);
}

// Closes the list; `ok` keeps the item the mouse points at, otherwise the selection returns to
// the last one the owner heard of (keyboard choices are reported as they are made).
void close_up(Combo* c, bool ok) {
  if (!c->dropped) return;
  HWND h = c->hwnd;
  // Cleared before anything else, since releasing the capture below calls on_list_capture_changed,
  // which would otherwise close the list a second time.
  c->dropped = false;
  c->button_down = false;
  int sel = cur_sel(c);
  // Moving the mouse over the list changes its selection without telling the owner. Opened at 2
  // and hovered to 5, a cancel goes back to 2; a notified_sel of -1 clears the selection.
  if (!ok && sel != c->notified_sel) list_msg(c, LB_SETCURSEL, static_cast<WPARAM>(c->notified_sel));
  // Reports a choice made with the mouse. A keyboard choice has already updated notified_sel in
  // select_by_user, so it is not announced twice.
  if (ok && sel != c->notified_sel) notify_parent(h, CBN_SELCHANGE);
  if (!IsWindow(h)) return;
  notify_parent(h, ok ? CBN_SELENDOK : CBN_SELENDCANCEL);
  if (!IsWindow(h)) return;
  ShowWindow(c->list, SW_HIDE);
  // Leaves the capture alone if another window has taken it meanwhile.
  if (GetCapture() == c->list) ReleaseCapture();
  redraw(c);
  notify_parent(h, CBN_CLOSEUP);
}

void select_by_user(Combo* c, int i) {
  int n = static_cast<int>(list_msg(c, LB_GETCOUNT));
  if (!n) return;
  // Lets callers pass indexes beyond either end. With 5 items, Down on item 4 asks for 5, is
  // brought back to 4 and ends at the next test with no notification.
  i = std::clamp(i, 0, n - 1);
  if (i == cur_sel(c)) return;
  list_msg(c, LB_SETCURSEL, static_cast<WPARAM>(i));
  // Recorded before the owner is told, so a later close neither repeats the notification nor
  // undoes this choice.
  c->notified_sel = i;
  redraw(c);
  notify_parent(c->hwnd, CBN_SELCHANGE);
}

void on_keydown(Combo* c, WPARAM vk, LPARAM lp) {
  bool alt = (HIWORD(lp) & 0x2000) != 0;  // KF_ALTDOWN
  // F4 and Alt with an up or down arrow toggle the list; closing it this way keeps the current
  // item.
  if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
    if (c->dropped)
      close_up(c, true);
    else
      drop(c);
    return;
  }
  if (c->dropped && vk == VK_RETURN) {
    close_up(c, true);
    return;
  }
  if (c->dropped && vk == VK_ESCAPE) {
    close_up(c, false);
    return;
  }
  int sel = cur_sel(c);
  int n = static_cast<int>(list_msg(c, LB_GETCOUNT));
  // With the list closed, Page Up and Page Down move by one item.
  int page = 1;
  if (c->dropped) {
    RECT r;
    GetClientRect(c->list, &r);
    // One less than the rows that fit, so a row of context remains: 176 / 16 - 1 = 10. The inner
    // max avoids dividing by zero or by an error result, the outer one keeps the key moving.
    page = std::max(1, static_cast<int>(r.bottom / std::max<LRESULT>(1, list_msg(c, LB_GETITEMHEIGHT))) - 1);
  }
  switch (vk) {
    case VK_UP:
    case VK_LEFT: select_by_user(c, sel < 0 ? 0 : sel - 1); break;
    case VK_DOWN:
    // With nothing selected, -1 + 1 picks the first item.
    case VK_RIGHT: select_by_user(c, sel + 1); break;
    case VK_HOME: select_by_user(c, 0); break;
    case VK_END: select_by_user(c, n - 1); break;
    case VK_PRIOR: select_by_user(c, sel - page); break;
    case VK_NEXT: select_by_user(c, sel + page); break;
  }
}

// ---- messages --------------------------------------------------------------------------------

LRESULT on_create(Combo* c, const CREATESTRUCTW* cs) {
  HWND h = c->hwnd;
  DWORD s = static_cast<DWORD>(cs->style);
  // The list always has these styles; the lines below translate the combo box's own options into
  // their list box counterparts.
  DWORD ls = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_COMBOBOX | LBS_NOINTEGRALHEIGHT;
  if (s & CBS_OWNERDRAWFIXED) ls |= LBS_OWNERDRAWFIXED;
  if (s & CBS_OWNERDRAWVARIABLE) ls |= LBS_OWNERDRAWVARIABLE;
  if (s & CBS_HASSTRINGS) ls |= LBS_HASSTRINGS;
  if (s & CBS_SORT) ls |= LBS_SORT;
  if (s & CBS_DISABLENOSCROLL) ls |= LBS_DISABLENOSCROLL;
  // The height of 10 is provisional, as drop sizes the list before showing it. The field is passed
  // twice: as owner, so the list's messages come to combo_proc, and as creation parameter, which
  // combolist_proc stores in its record.
  c->list = CreateWindowExW(WS_EX_TOOLWINDOW, u"ComboLBox", nullptr, ls, 0, 0, std::max(cs->cx, 1), 10, h, nullptr,
                            cs->hInstance, h);
  // Returning -1 from WM_CREATE makes the creation of the combo box fail as well.
  if (!c->list) return -1;
  c->item_height = font_metrics(c->font).tmHeight + 2;
  if (owner_drawn(c)) {
    // The owner measures the field (item -1); the list measured its items itself.
    MEASUREITEMSTRUCT mi{
        ODT_COMBOBOX, static_cast<UINT>(control_id(h)), static_cast<UINT>(-1), 0, static_cast<UINT>(c->item_height), 0};
    // The default height goes in with the message, so an owner that leaves it untouched keeps the
    // font-based value.
    if (HWND p = GetParent(h)) SendMessageW(p, WM_MEASUREITEM, mi.CtlID, reinterpret_cast<LPARAM>(&mi));
    c->item_height = std::max(1, static_cast<int>(mi.itemHeight));
  }
  // Must be saved before the next line shrinks the window to its field.
  c->total_height = cs->cy;
  set_field_height(c);
  return 0;
}

void on_destroy(Combo* c) {
  if (c->list) DestroyWindow(c->list);
  // Later messages then get CB_ERR from list_msg instead of reaching a destroyed window.
  c->list = nullptr;
}

// The window keeps the field's height; a taller size sets the list's height.
void keep_field_height(Combo* c, WINDOWPOS* pos) {
  // A field_height of 0 means on_create has not run yet, so the first sizes pass unchanged.
  // Afterwards, with a field of 24, a request for 200 stores 200 as the total and becomes 24; a
  // request for 10 becomes 24 and stores nothing.
  if ((pos->flags & SWP_NOSIZE) || !c->field_height || pos->cy == c->field_height) return;
  if (pos->cy > c->field_height) c->total_height = pos->cy;
  pos->cy = c->field_height;
}

// The open list takes Enter and Escape from the dialog.
LRESULT get_dlg_code(const Combo* c, const MSG* m) {
  // Arrows and characters are always wanted for on_keydown and on_char. Enter and Escape stay with
  // the dialog while the list is closed.
  LRESULT code = DLGC_WANTARROWS | DLGC_WANTCHARS;
  if (c->dropped && m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE))
    code |= DLGC_WANTMESSAGE;
  return code;
}

void on_setfont(Combo* c, HFONT font, bool repaint) {
  c->font = font;
  if (c->list) SendMessageW(c->list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  // An owner-drawn field keeps the height its owner measured or set, whatever the font.
  if (!owner_drawn(c)) {
    c->item_height = font_metrics(c->font).tmHeight + 2;
    set_field_height(c);
  }
  if (repaint) redraw(c);
}

LRESULT get_text_length(const Combo* c) {
  int sel = cur_sel(c);
  return sel < 0 ? 0 : std::max<LRESULT>(0, list_msg(c, LB_GETTEXTLEN, static_cast<WPARAM>(sel)));
}

// Setting the text selects the item that has it exactly.
LRESULT set_text(Combo* c, LPARAM text) {
  // Starting at -1 searches from the first item.
  LRESULT i = list_msg(c, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), text);
  if (i < 0) return CB_ERR;
  // Selection by program: the owner gets no CBN_SELCHANGE, unlike in select_by_user.
  list_msg(c, LB_SETCURSEL, static_cast<WPARAM>(i));
  redraw(c);
  return TRUE;
}

void on_setfocus(Combo* c) {
  c->focused = true;
  redraw(c);
  notify_parent(c->hwnd, CBN_SETFOCUS);
}

void on_killfocus(Combo* c) {
  HWND h = c->hwnd;
  c->focused = false;
  // Losing the focus counts as a cancel, and the owner hears of the closing before CBN_KILLFOCUS.
  close_up(c, false);
  if (!IsWindow(h)) return;
  redraw(c);
  notify_parent(h, CBN_KILLFOCUS);
}

void on_lbutton_down(Combo* c) {
  HWND h = c->hwnd;
  if (GetFocus() != h) SetFocus(h);
  // Focus handlers run inside SetFocus and may destroy the window or move the focus on; the list
  // must not open then.
  if (!IsWindow(h) || GetFocus() != h) return;
  if (c->dropped) {
    close_up(c, true);
  } else {
    c->button_down = true;
    drop(c);
  }
}

// Type-ahead: the next item whose text starts with the character.
void on_char(Combo* c, WPARAM ch) {
  // Control characters such as Enter, Escape and Tab are handled as keys, not searched for.
  if (ch < 0x20) return;
  char16_t s[2] = {static_cast<char16_t>(ch), 0};
  // The search begins after the current item and wraps around, so typing the same letter again
  // steps through the items that start with it.
  LRESULT i = list_msg(c, LB_FINDSTRING, static_cast<WPARAM>(cur_sel(c)), reinterpret_cast<LPARAM>(s));
  if (i >= 0) select_by_user(c, static_cast<int>(i));
}

// Items of the own list are drawn and measured by the combo box's owner as combo items.
LRESULT forward_draw_item(const Combo* c, const DRAWITEMSTRUCT* dis) {
  // The list's structure is copied and relabelled with the combo box's type, id and window; item
  // number, rectangle, DC and state go through unchanged.
  DRAWITEMSTRUCT d = *dis;
  d.CtlType = ODT_COMBOBOX;
  d.CtlID = static_cast<UINT>(control_id(c->hwnd));
  d.hwndItem = c->hwnd;
  if (HWND p = GetParent(c->hwnd)) return SendMessageW(p, WM_DRAWITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
  return 0;
}

LRESULT forward_measure_item(const Combo* c, MEASUREITEMSTRUCT* mi) {
  // Changed in place, not copied, because the height the owner writes has to get back to the list.
  // Only c->hwnd is used: c->list is still null while on_create is creating the list.
  mi->CtlType = ODT_COMBOBOX;
  mi->CtlID = static_cast<UINT>(control_id(c->hwnd));
  if (HWND p = GetParent(c->hwnd)) SendMessageW(p, WM_MEASUREITEM, mi->CtlID, reinterpret_cast<LPARAM>(mi));
  return TRUE;
}

// Deleted items and the owner's sort order go to the combo box's owner as combo items too.
LRESULT forward_delete_item(const Combo* c, const DELETEITEMSTRUCT* di) {
  DELETEITEMSTRUCT d = *di;
  d.CtlType = ODT_COMBOBOX;
  d.CtlID = static_cast<UINT>(control_id(c->hwnd));
  d.hwndItem = c->hwnd;
  if (HWND p = GetParent(c->hwnd)) SendMessageW(p, WM_DELETEITEM, d.CtlID, reinterpret_cast<LPARAM>(&d));
  return TRUE;
}

LRESULT forward_compare_item(const Combo* c, const COMPAREITEMSTRUCT* ci) {
  COMPAREITEMSTRUCT d = *ci;
  d.CtlType = ODT_COMBOBOX;
  d.CtlID = static_cast<UINT>(control_id(c->hwnd));
  d.hwndItem = c->hwnd;
  HWND p = GetParent(c->hwnd);
  // The owner's answer goes back to the list as the sort order; with no parent to ask, two items
  // count as equal.
  return p ? SendMessageW(p, WM_COMPAREITEM, d.CtlID, reinterpret_cast<LPARAM>(&d)) : 0;
}

// A list message that may change the selection the field shows.
LRESULT list_msg_redraw(Combo* c, UINT msg, WPARAM wp = 0, LPARAM lp = 0) {
  LRESULT r = list_msg(c, msg, wp, lp);
  redraw(c);
  return r;
}

LRESULT show_dropdown(Combo* c, bool show) {
  if (show)
    drop(c);
  else
    close_up(c, false);
  // Closing by message is a cancel, so a mere hover over an item is not kept.
  return TRUE;
}

LRESULT get_dropped_control_rect(const Combo* c, RECT* out) {
  if (!out) return CB_ERR;
  GetWindowRect(c->hwnd, out);
  out->right = out->left + list_width(c);
  // Describes the field plus the full list room below it, even if drop would show a shorter list
  // or open it upwards.
  out->bottom += dropped_height(c);
  return TRUE;
}

// Item -1 is the field itself.
LRESULT set_item_height(Combo* c, WPARAM item, LPARAM lp) {
  // The index arrives as an unsigned WPARAM, so it is narrowed to int before the comparison with
  // -1.
  if (static_cast<int>(item) != -1) return list_msg(c, LB_SETITEMHEIGHT, item, lp);
  // Accepts heights from 1 to 255.
  if (LOWORD(lp) == 0 || LOWORD(lp) > 255) return CB_ERR;
  c->item_height = LOWORD(lp);
  set_field_height(c);
  redraw(c);
  return 0;
}

}  // namespace

LRESULT CALLBACK combo_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Combo* c = attach_state<Combo>(h, msg);
  if (!c) return DefWindowProcW(h, msg, wp, lp);
  switch (msg) {
    case WM_NCCREATE:
      // The scroll bar styles are the list's: the field itself never shows scroll bars.
      SetWindowLongW(h, GWL_STYLE, GetWindowLongW(h, GWL_STYLE) & ~static_cast<LONG>(WS_VSCROLL | WS_HSCROLL));
      return DefWindowProcW(h, msg, wp, lp);
    case WM_CREATE: return on_create(c, reinterpret_cast<const CREATESTRUCTW*>(lp));
    case WM_DESTROY: on_destroy(c); return 0;
    // Goes on to the default handling with the corrected height in the structure.
    case WM_WINDOWPOSCHANGING: keep_field_height(c, reinterpret_cast<WINDOWPOS*>(lp)); break;
    case WM_GETDLGCODE: return get_dlg_code(c, reinterpret_cast<const MSG*>(lp));
    case WM_SETFONT: on_setfont(c, reinterpret_cast<HFONT>(wp), LOWORD(lp) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c->font);
    case WM_GETTEXT: return copy_text_limited(selected_text(c), wp, lp);  // the window text is the selection's
    case WM_GETTEXTLENGTH: return get_text_length(c);
    case WM_SETTEXT: return set_text(c, lp);
    case WM_ENABLE: redraw(c); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(h, wp, [&](HDC dc) { paint(c, dc); }); return 0;
    case WM_SETFOCUS: on_setfocus(c); return 0;
    case WM_KILLFOCUS: on_killfocus(c); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: on_lbutton_down(c); return 0;
    case WM_SYSKEYDOWN:
      // Only Alt with Up or Down is taken. Everything else, Alt+F4 included, must reach the
      // default handling, or on_keydown would treat that F4 as the key that opens the list.
      if (wp != VK_DOWN && wp != VK_UP) break;
      [[fallthrough]];
    case WM_KEYDOWN: on_keydown(c, wp, lp); return 0;
    case WM_CHAR: on_char(c, wp); return 0;
    case WM_COMMAND: return 0;  // the own list's; its choices are handled where the list reports them
    case WM_DRAWITEM: return forward_draw_item(c, reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
    case WM_MEASUREITEM: return forward_measure_item(c, reinterpret_cast<MEASUREITEMSTRUCT*>(lp));
    case WM_DELETEITEM: return forward_delete_item(c, reinterpret_cast<const DELETEITEMSTRUCT*>(lp));
    case WM_COMPAREITEM: return forward_compare_item(c, reinterpret_cast<const COMPAREITEMSTRUCT*>(lp));

    case CB_ADDSTRING: return list_msg(c, LB_ADDSTRING, 0, lp);
    case CB_INSERTSTRING: return list_msg(c, LB_INSERTSTRING, wp, lp);
    case CB_DELETESTRING: return list_msg_redraw(c, LB_DELETESTRING, wp, lp);
    case CB_RESETCONTENT: list_msg_redraw(c, LB_RESETCONTENT); return CB_OKAY;
    case CB_GETCOUNT: return list_msg(c, LB_GETCOUNT);
    case CB_GETCURSEL: return cur_sel(c);
    // The field paints from the list's selection, so it has to be redrawn; no notification is
    // sent.
    case CB_SETCURSEL: return list_msg_redraw(c, LB_SETCURSEL, wp);
    case CB_GETLBTEXT: return list_msg(c, LB_GETTEXT, wp, lp);
    case CB_GETLBTEXTLEN: return list_msg(c, LB_GETTEXTLEN, wp);
    case CB_FINDSTRING: return list_msg(c, LB_FINDSTRING, wp, lp);
    case CB_FINDSTRINGEXACT: return list_msg(c, LB_FINDSTRINGEXACT, wp, lp);
    case CB_SELECTSTRING: return list_msg_redraw(c, LB_SELECTSTRING, wp, lp);
    case CB_SETITEMDATA: return list_msg(c, LB_SETITEMDATA, wp, lp);
    case CB_GETITEMDATA: return list_msg(c, LB_GETITEMDATA, wp);
    case CB_SHOWDROPDOWN: return show_dropdown(c, wp != 0);
    case CB_GETDROPPEDSTATE: return c->dropped;
    case CB_GETDROPPEDCONTROLRECT: return get_dropped_control_rect(c, reinterpret_cast<RECT*>(lp));
    case CB_SETDROPPEDWIDTH: c->dropped_width = static_cast<int>(wp); return c->dropped_width;
    case CB_GETDROPPEDWIDTH: return list_width(c);
    case CB_GETITEMHEIGHT: return static_cast<int>(wp) == -1 ? c->item_height : list_msg(c, LB_GETITEMHEIGHT, wp);
    case CB_SETITEMHEIGHT: return set_item_height(c, wp, lp);
    case CB_LIMITTEXT: return TRUE;  // a drop-down list has no text to limit
  }
  return DefWindowProcW(h, msg, wp, lp);
}

namespace {

// ---- the drop-down list ---------------------------------------------------------------------

std::map<HWND, ComboList>& combo_lists() {
  // Never deleted, so the map remains usable for windows destroyed while the program's static
  // objects are being torn down.
  static auto* m = new std::map<HWND, ComboList>;
  return *m;
}

// Can be null, so callers test the result before using it.
Combo* combo_of(const ComboList* l) { return l->combo ? state_of<Combo>(l->combo) : nullptr; }

bool in_client(HWND h, LPARAM lp) {
  RECT r;
  GetClientRect(h, &r);
  return PtInRect(&r, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
}

// The item under the pointer is highlighted as it moves.
void on_list_mouse_move(ComboList* l, WPARAM wp, LPARAM lp) {
  HWND h = l->hwnd;
  if (l->scrolling) {
    track_mouse(h, WM_MOUSEMOVE, lp);
    return;
  }
  // The capture also brings moves from outside the list; they leave the highlight where it was.
  if (!in_client(h, lp)) return;
  LRESULT hit = SendMessageW(h, LB_ITEMFROMPOINT, 0, lp);
  // The high word is set when the point lies on no item, as below the last one; the nearest item
  // in the low word is then ignored.
  if (!HIWORD(hit)) {
    // Only the list's selection moves here. notified_sel stays, which lets close_up tell a hover
    // from a choice.
    SendMessageW(h, LB_SETCURSEL, LOWORD(hit), 0);
    if (Combo* c = combo_of(l)) redraw(c);
  }
  // Dragging from the field into the list with the button held arms it, so one press, drag and
  // release picks an item.
  if (wp & MK_LBUTTON) l->armed = true;
}

void on_list_lbutton_down(ComboList* l, LPARAM lp) {
  HWND h = l->hwnd;
  if (in_client(h, lp)) {
    l->armed = true;
    return;
  }
  POINT sp{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  ClientToScreen(h, &sp);
  // With the capture held, presses on the scroll bar or outside the list arrive as client clicks
  // too, so the place is worked out again from screen coordinates.
  LRESULT hit = SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(sp.x, sp.y));
  if (hit == HTVSCROLL) {
    // Set before the tracking starts, so that a capture change during it goes to the scroll bar
    // and does not close the list.
    l->scrolling = true;
    track_window_scrollbar(h, HTVSCROLL, sp);
    return;
  }
  // A press anywhere else closes the list, keeping nothing new.
  if (Combo* c = combo_of(l)) close_up(c, false);
}

void on_list_lbutton_up(ComboList* l, LPARAM lp) {
  HWND h = l->hwnd;
  if (l->scrolling) {
    track_mouse(h, WM_LBUTTONUP, lp);
    // Cleared only after track_mouse has seen the release, for the same reason; the list then
    // takes the capture back because it is still open.
    l->scrolling = false;
    SetCapture(h);
    return;
  }
  Combo* c = combo_of(l);
  if (!c) return;
  // A release outside the list leaves it open, as does one before it was armed.
  if (in_client(h, lp) && l->armed) close_up(c, true);
  c->button_down = false;
}

void on_list_capture_changed(ComboList* l, LPARAM lp) {
  if (l->scrolling) {
    track_mouse(l->hwnd, WM_CAPTURECHANGED, lp);
    return;
  }
  // Closes only when the capture really went elsewhere while the list was open. In close_up's own
  // release, dropped is already false.
  if (Combo* c = combo_of(l); c && c->dropped && GetCapture() != l->hwnd) close_up(c, false);
}

}  // namespace

LRESULT CALLBACK combolist_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // The list box state takes the window's slot; the drop-down's own record lives here.
  auto& lists = combo_lists();
  if (msg == WM_NCCREATE) {
    // The creation parameter is the combo box window that on_create passed. The message then
    // continues to listbox_proc, which needs it as well.
    lists[h] = ComboList{h, static_cast<HWND>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams)};
  } else if (msg == WM_NCDESTROY) {
    // The record goes first, then the list box gets the message for its own clean-up.
    lists.erase(h);
    return listbox_proc(h, msg, wp, lp);
  }
  auto it = lists.find(h);
  // Messages that arrive before WM_NCCREATE have no record yet and go straight to the list box.
  if (it == lists.end()) return listbox_proc(h, msg, wp, lp);
  ComboList* l = &it->second;
  switch (msg) {
    // A click in the list must not activate it, or the field would lose the focus and cancel the
    // choice.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE: on_list_mouse_move(l, wp, lp); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: on_list_lbutton_down(l, lp); return 0;
    case WM_LBUTTONUP: on_list_lbutton_up(l, lp); return 0;
    case WM_CAPTURECHANGED: on_list_capture_changed(l, lp); return 0;
  }
  return listbox_proc(h, msg, wp, lp);
}

}  // namespace plat::comctl
