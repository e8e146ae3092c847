// Popup menus on the screen: TrackPopupMenu(Ex) shows a menu window (class "#32768") and runs
// the menu's own modal loop. The loop keeps the capture and takes the mouse and the keyboard
// itself, while everything else (paints, timers, posted messages) is dispatched as usual; the
// owner keeps the activation and the focus. Submenus open beside their items. The owner hears
// WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT, WM_MENUCHAR, WM_UNINITMENUPOPUP and
// WM_EXITMENULOOP as on Windows, and the chosen command as a posted WM_COMMAND, unless the
// caller asks for it as the result (TPM_RETURNCMD) or for no notifications (TPM_NONOTIFY).
#include <algorithm>
#include <memory>
#include <vector>

#include "kernel/kernel_internal.h"
#include "user/menu_internal.h"
#include "user/wm_internal.h"

namespace plat::user {
namespace {

constexpr UINT_PTR kOpenTimer = 1;  // a submenu opens when the pointer rests on its item

// One menu on the screen.
struct Level {
  HMENU menu = nullptr;
  HWND hwnd = nullptr;
  // One rectangle for each menu item, at the same index, as lay_out last saw the menu. `hot` is an
  // index in the same order, -1 for none.
  std::vector<RECT> items;  // client coordinates
  int hot = -1;
  int opened_from = -1;  // the item of the level before that opened this one
};

struct Layout {
  int check_width = 0;
  int arrow_width = 0;
  int item_height = 0;
  int separator_height = 0;
};

// The state of one tracking session. It lives on the stack of track(), and g_tracker points to it
// for the window procedure and EndMenu. Handlers never leave the loop themselves: they set `done`,
// which loop_done reads.
struct Tracker {
  HWND owner = nullptr;
  UINT flags = 0;
  HFONT font = nullptr;
  Layout layout;
  // The root menu is at the front and the innermost open submenu at the back. Levels are held by
  // pointer so that a Level* stays good when the vector grows; it dies when close_levels_after
  // removes the level.
  std::vector<std::unique_ptr<Level>> levels;
  bool done = false;
  bool chose = false;
  UINT_PTR command = 0;
  bool alt_alone = false;  // Alt went down with no other key since: its release closes the menu
  bool closing = false;  // our own capture changes

  bool notify() const { return !(flags & TPM_NONOTIFY); }
  Level* innermost() { return levels.back().get(); }
};

Tracker* g_tracker = nullptr;

// Looked up through the handle each time, because the owner may destroy the menu while handling a
// message. Callers must expect null.
Menu* menu_of(const Level* l) { return handle_object<Menu>(l->menu, ObjKind::Menu); }

// Without a tab, find gives npos and substr takes the whole string. "Open\tCtrl+O" gives "Open"
// here and "Ctrl+O" from after_tab.
std::u16string before_tab(const std::u16string& s) { return s.substr(0, s.find(u'\t')); }
std::u16string after_tab(const std::u16string& s) {
  size_t t = s.find(u'\t');
  return t == std::u16string::npos ? std::u16string() : s.substr(t + 1);
}

// The caller owns the font; track() deletes it once the menu windows are gone.
HFONT menu_font() {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof(ncm);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(ncm), &ncm, 0);
  return CreateFontIndirectW(&ncm.lfMenuFont);
}

Layout measure_layout(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  Layout l;
  const int check = GetSystemMetrics(SM_CXMENUCHECK);
  l.check_width = check + 4;
  l.arrow_width = check + 4;
  // A row must hold both the text and the check mark: heights of 15 and 13 give max(19, 17) = 19.
  l.item_height = std::max<int>(tm.tmHeight + 4, GetSystemMetrics(SM_CYMENUCHECK) + 4);
  l.separator_height = 9;
  return l;
}

int text_width(HDC dc, const std::u16string& s, UINT extra) {
  // The zero matters to lay_out, which leaves out the accelerator column when its width is 0.
  if (s.empty()) return 0;
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(s.c_str()), static_cast<int>(s.size()), &r,
            DT_SINGLELINE | DT_CALCRECT | extra);
  return r.right - r.left;
}

// Places the items of a menu below one another; returns the window's size.
SIZE lay_out(Tracker* t, Level* l) {
  // The menu must be live here; open_level checks that just before the call.
  l->items.clear();
  Menu* m = menu_of(l);
  const Layout& lay = t->layout;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, t->font);
  int text = 0, accel = 0;
  int y = painter::kMenuFrame;
  for (const MenuItem& it : m->items) {
    const int h = it.separator() ? lay.separator_height : lay.item_height;
    // The right edge stays 0 until every text has been measured, and the last loop fills it in so
    // that all rows are equally wide.
    l->items.push_back(RECT{painter::kMenuFrame, y, 0, y + h});
    y += h;
    if (it.separator()) continue;
    text = std::max(text, text_width(dc, before_tab(it.text), 0));
    accel = std::max(accel, text_width(dc, after_tab(it.text), DT_NOPREFIX));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  // The columns are check mark, text, a gap with the accelerator, and arrow. With 17 for check and
  // arrow, 80 for text and 40 for accelerators this is 17 + 80 + 57 + 17 = 171; with no
  // accelerators it is 114.
  const int inner = lay.check_width + text + (accel ? lay.check_width + accel : 0) + lay.arrow_width;
  for (RECT& r : l->items) r.right = painter::kMenuFrame + inner;
  return SIZE{inner + 2 * painter::kMenuFrame, y + painter::kMenuFrame};
}

// ---- notifications ---------------------------------------------------------------------------

void menu_select(Tracker* t, Level* l, bool by_mouse) {
  if (!t->notify()) return;
  Menu* m = menu_of(l);
  // Nothing is sent when the highlight goes away, or when the index no longer fits a menu the
  // owner has shortened.
  if (!m || l->hot < 0 || l->hot >= static_cast<int>(m->items.size())) return;
  const MenuItem& it = m->items[static_cast<size_t>(l->hot)];
  UINT flags = (it.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR)) | MF_HILITE;
  if (by_mouse) flags |= MF_MOUSESELECT;
  // An item that opens a submenu has no command to report, so the owner gets its position instead.
  const UINT item = it.popup() ? static_cast<UINT>(l->hot) : static_cast<UINT>(it.id);
  SendMessageW(t->owner, WM_MENUSELECT, MAKEWPARAM(item, flags), reinterpret_cast<LPARAM>(l->menu));
}

// ---- levels -----------------------------------------------------------------------------------

void invalidate_item(Level* l, int i) {
  if (i >= 0 && i < static_cast<int>(l->items.size()))
    InvalidateRect(l->hwnd, &l->items[static_cast<size_t>(i)], FALSE);
}

void close_levels_after(Tracker* t, size_t keep) {
  while (t->levels.size() > keep) {
    std::unique_ptr<Level> l = std::move(t->levels.back());
    // The level leaves the list before the owner is told, so a handler that calls back in sees
    // only the levels that remain. The local pointer keeps it alive until its window is destroyed.
    t->levels.pop_back();
    if (t->notify()) SendMessageW(t->owner, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(l->menu), 0);
    // Giving up the capture sends WM_CAPTURECHANGED. With `closing` set, on_cancel does not take
    // that for someone else's cancel.
    t->closing = true;
    if (GetCapture() == l->hwnd) ReleaseCapture();
    DestroyWindow(l->hwnd);
    t->closing = false;
  }
}

// Where a menu of `size` goes for the point and the alignment flags, kept on the screen and
// out of `exclude` when it can be.
POINT place(SIZE size, POINT at, UINT flags, const RECT* exclude) {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  int x = at.x, y = at.y;
  if (flags & TPM_CENTERALIGN)
    x -= size.cx / 2;
  else if (flags & TPM_RIGHTALIGN)
    x -= size.cx;
  if (flags & TPM_VCENTERALIGN)
    y -= size.cy / 2;
  else if (flags & TPM_BOTTOMALIGN)
    y -= size.cy;
  // Off the screen on one side: the menu opens to the other side of the point.
  if (x + size.cx > sw) x = at.x - size.cx;
  // A menu 300 high at y 900 on a screen 1080 high would reach 1200, so it opens upward from 600.
  if (y + size.cy > sh) y = at.y - size.cy;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires. A menu larger than the screen starts at 0.
  x = std::clamp(x, 0, std::max(0, sw - static_cast<int>(size.cx)));
  y = std::clamp(y, 0, std::max(0, sh - static_cast<int>(size.cy)));
  if (exclude) {
    RECT menu{x, y, x + size.cx, y + size.cy}, overlap;
    // Only a real overlap moves the menu: below or else above the rectangle with TPM_VERTICAL, to
    // its right or else its left without. The first side wins when the menu fits there.
    if (IntersectRect(&overlap, &menu, exclude)) {
      if (flags & TPM_VERTICAL)
        y = exclude->bottom + size.cy <= sh ? exclude->bottom : exclude->top - size.cy;
      else
        x = exclude->right + size.cx <= sw ? exclude->right : exclude->left - size.cx;
    }
  }
  return POINT{x, y};
}

// Shows a menu: the owner may fill it in on WM_INITMENUPOPUP, then it is measured and placed.
bool open_level(Tracker* t, HMENU menu, int from_item, POINT at, UINT flags, const RECT* exclude) {
  auto l = std::make_unique<Level>();
  l->menu = menu;
  l->opened_from = from_item;
  if (t->notify())
    SendMessageW(t->owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu),
                 MAKELPARAM(from_item < 0 ? 0 : from_item, FALSE));
  // Looked up only after the message, since the owner may fill or destroy the menu in its handler,
  // or end the whole session through EndMenu.
  Menu* m = menu_of(l.get());
  if (!m || t->done) return false;
  const SIZE size = lay_out(t, l.get());
  const POINT p = place(size, at, flags, exclude);
  l->hwnd =
      CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(kMenuAtom)),
                      u"", WS_POPUP, p.x, p.y, size.cx, size.cy, t->owner, nullptr, nullptr, nullptr);
  if (!l->hwnd) return false;
  HWND h = l->hwnd;
  // The level must be on the list before the window is shown: UpdateWindow paints at once, and
  // paint() finds the level by its window handle.
  t->levels.push_back(std::move(l));
  SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
  UpdateWindow(h);
  return true;
}

void set_hot(Tracker* t, Level* l, int item, bool by_mouse) {
  // Mouse moves within one item stop here, so they neither repaint nor repeat WM_MENUSELECT.
  if (l->hot == item) return;
  // A pending timer was meant for the item that was hot until now. on_mouse_move starts the new
  // item's timer after this call, so the order matters there.
  KillTimer(l->hwnd, kOpenTimer);
  invalidate_item(l, l->hot);
  l->hot = item;
  invalidate_item(l, item);
  menu_select(t, l, by_mouse);
}

// A level that is not on the list answers the list's size, which makes the callers' test for a
// following level fail.
size_t index_of(Tracker* t, const Level* l) {
  for (size_t i = 0; i < t->levels.size(); ++i)
    if (t->levels[i].get() == l) return i;
  return t->levels.size();
}

// Opens the submenu of the hot item of `l`; `select_first` highlights its first item (the
// keyboard's way in).
void open_submenu(Tracker* t, Level* l, bool select_first) {
  Menu* m = menu_of(l);
  if (!m || l->hot < 0) return;
  const MenuItem& it = m->items[static_cast<size_t>(l->hot)];
  if (!it.popup() || !it.enabled()) return;
  const size_t depth = index_of(t, l);
  // The submenu is already open from this item, so it stays as it is. This happens when a click
  // opens it before the hover timer fires.
  if (depth + 1 < t->levels.size() && t->levels[depth + 1]->opened_from == l->hot) {
    if (select_first && t->levels[depth + 1]->hot < 0) set_hot(t, t->levels[depth + 1].get(), 0, false);
    return;
  }
  close_levels_after(t, depth + 1);
  RECT item = l->items[static_cast<size_t>(l->hot)];
  // Item rectangles are in client coordinates, but menus are placed in screen coordinates. The
  // RECT is converted as its two corner points.
  MapWindowPoints(l->hwnd, nullptr, reinterpret_cast<POINT*>(&item), 2);
  RECT parent;
  GetWindowRect(l->hwnd, &parent);
  const int from = l->hot;
  // Beside the item, overlapping the parent's frame; to its left when there is no room.
  RECT beside{parent.left + painter::kMenuFrame, item.top, parent.right - painter::kMenuFrame, item.bottom};
  // Raising the submenu by the frame lines up its first row with the parent item. `beside` is the
  // area to avoid, so a submenu that does not fit on the right ends up left of the parent.
  if (!open_level(t, it.submenu, from, POINT{parent.right - painter::kMenuFrame, item.top - painter::kMenuFrame}, 0,
                  &beside))
    return;
  Level* sub = t->innermost();
  if (select_first) {
    Menu* sm = menu_of(sub);
    for (size_t i = 0; sm && i < sm->items.size(); ++i)
      if (!sm->items[i].separator()) {
        set_hot(t, sub, static_cast<int>(i), false);
        break;
      }
  }
}

// A choice is only recorded here. track() reports it after the menu windows have been closed.
void choose(Tracker* t, const MenuItem& it) {
  t->chose = true;
  t->command = it.id;
  t->done = true;
}

// Enter or a click on an item: a command is chosen, a submenu opens.
void activate_item(Tracker* t, Level* l, bool by_keyboard) {
  Menu* m = menu_of(l);
  if (!m || l->hot < 0) return;
  const MenuItem& it = m->items[static_cast<size_t>(l->hot)];
  if (it.separator() || !it.enabled()) return;
  if (it.popup())
    open_submenu(t, l, by_keyboard);
  else
    choose(t, it);
}

// ---- keyboard -----------------------------------------------------------------------------------

int step(Menu* m, int from, int dir) {
  const int n = static_cast<int>(m->items.size());
  if (n == 0) return -1;
  // With nothing highlighted the walk starts just outside the list: -1 going down reaches 0, n
  // going up reaches n - 1. Adding n below keeps the remainder from going negative: up from 0
  // among 4 items is (0 - 1 + 4) % 4 = 3.
  int i = from < 0 ? (dir > 0 ? -1 : n) : from;
  // At most n steps, so a menu of separators ends with -1 and a single other item comes back to
  // itself.
  for (int k = 0; k < n; ++k) {
    i = (i + dir + n) % n;
    if (!m->items[static_cast<size_t>(i)].separator()) return i;
  }
  return -1;
}

void close_innermost_or_all(Tracker* t) {
  if (t->levels.size() > 1)
    close_levels_after(t, t->levels.size() - 1);
  else
    t->done = true;
}

void on_key(Tracker* t, UINT vk) {
  Level* l = t->innermost();
  Menu* m = menu_of(l);
  if (!m) {
    t->done = true;
    return;
  }
  switch (vk) {
    case VK_UP: set_hot(t, l, step(m, l->hot, -1), false); break;
    case VK_DOWN: set_hot(t, l, step(m, l->hot, +1), false); break;
    // Home and End are steps taken from no highlight, so they also skip separators at either end.
    case VK_HOME: set_hot(t, l, step(m, -1, +1), false); break;
    case VK_END: set_hot(t, l, step(m, -1, -1), false); break;
    case VK_RIGHT: open_submenu(t, l, true); break;
    case VK_LEFT:
      if (t->levels.size() > 1) close_levels_after(t, t->levels.size() - 1);
      break;
    case VK_ESCAPE: close_innermost_or_all(t); break;
    case VK_RETURN:
      if (l->hot < 0)
        t->done = true;
      else
        activate_item(t, l, true);
      break;
  }
}

// A typed character picks the item whose mnemonic it is; several such items take turns.
void on_char(Tracker* t, char16_t c) {
  Level* l = t->innermost();
  Menu* m = menu_of(l);
  if (!m) return;
  const char16_t key = upper(std::u16string(1, c))[0];
  std::vector<int> matches;
  for (size_t i = 0; i < m->items.size(); ++i)
    if (!m->items[i].separator() && menu_mnemonic(m->items[i].text) == key) matches.push_back(static_cast<int>(i));
  if (matches.empty()) {
    if (!t->notify()) return;
    LRESULT r = SendMessageW(t->owner, WM_MENUCHAR, MAKEWPARAM(c, MF_POPUP), reinterpret_cast<LPARAM>(l->menu));
    // The low word of the reply is an item position, used only for MNC_SELECT and MNC_EXECUTE. A
    // position past the end or on a separator is ignored.
    const int item = LOWORD(r);
    switch (HIWORD(r)) {
      case MNC_CLOSE: t->done = true; break;
      case MNC_SELECT:
      case MNC_EXECUTE:
        if (item < static_cast<int>(m->items.size()) && !m->items[static_cast<size_t>(item)].separator()) {
          set_hot(t, l, item, false);
          if (HIWORD(r) == MNC_EXECUTE) activate_item(t, l, true);
        }
        break;
    }
    return;
  }
  // A mnemonic that only one item has acts like highlighting it and pressing Enter.
  if (matches.size() == 1) {
    set_hot(t, l, matches[0], false);
    activate_item(t, l, true);
    return;
  }
  // `matches` is in ascending order, so this finds the next one after the highlight. With matches
  // 1 and 4, a highlight on 1 moves to 4, on 4 it wraps to 1, and with none it starts at 1.
  auto next = std::upper_bound(matches.begin(), matches.end(), l->hot);
  set_hot(t, l, next == matches.end() ? matches[0] : *next, false);
}

// ---- mouse --------------------------------------------------------------------------------------

// The innermost menu under a screen point and the item there (-1 on the frame or a separator).
Level* level_at(Tracker* t, POINT pt, int* item) {
  // The innermost menu comes first because a submenu overlaps its parent, and a point in the
  // overlap belongs to the submenu. Testing before the decrement lets the unsigned index reach 0
  // and stop.
  for (size_t k = t->levels.size(); k-- > 0;) {
    Level* l = t->levels[k].get();
    RECT wr;
    GetWindowRect(l->hwnd, &wr);
    if (!PtInRect(&wr, pt)) continue;
    POINT c = pt;
    ScreenToClient(l->hwnd, &c);
    *item = -1;
    Menu* m = menu_of(l);
    for (size_t i = 0; m && i < l->items.size(); ++i)
      if (PtInRect(&l->items[i], c) && !m->items[i].separator()) *item = static_cast<int>(i);
    return l;
  }
  return nullptr;
}

bool has_open_child(Tracker* t, const Level* l) {
  const size_t i = index_of(t, l);
  return i + 1 < t->levels.size() && t->levels[i + 1]->opened_from == l->hot;
}

void on_mouse_move(Tracker* t, POINT pt) {
  int item = -1;
  Level* l = level_at(t, pt, &item);
  if (!l) {
    // Off the menus the highlight goes, except on an item whose submenu is open.
    Level* in = t->innermost();
    if (!has_open_child(t, in)) set_hot(t, in, -1, true);
    return;
  }
  const size_t depth = index_of(t, l);
  // Pointing back into a parent menu closes what opened from its other items.
  if (item >= 0 && depth + 1 < t->levels.size() && t->levels[depth + 1]->opened_from != item)
    close_levels_after(t, depth + 1);
  // Crossing the frame or a separator does not drop the highlight while the hot item's submenu is
  // open.
  if (item < 0 && has_open_child(t, l)) return;
  // Must be read before set_hot overwrites `hot`. The timer then starts only on entering an item,
  // not on each move within it.
  const bool changed = l->hot != item;
  set_hot(t, l, item, true);
  Menu* m = menu_of(l);
  if (changed && m && item >= 0 && m->items[static_cast<size_t>(item)].popup()) {
    // The 400 ms stand if the system setting cannot be read.
    UINT delay = 400;
    SystemParametersInfoW(SPI_GETMENUSHOWDELAY, 0, &delay, 0);
    SetTimer(l->hwnd, kOpenTimer, delay, nullptr);
  }
}

void on_button_down(Tracker* t, POINT pt) {
  int item = -1;
  Level* l = level_at(t, pt, &item);
  if (!l) {
    // A press anywhere else closes the menu, and is used up doing so.
    t->done = true;
    return;
  }
  // A submenu opens on the press, while a plain item is only highlighted and waits for the release
  // in on_button_up.
  if (item >= 0) {
    set_hot(t, l, item, true);
    Menu* m = menu_of(l);
    if (m && m->items[static_cast<size_t>(item)].popup()) open_submenu(t, l, false);
  }
}

void on_button_up(Tracker* t, POINT pt, UINT msg) {
  if (msg == WM_RBUTTONUP && !(t->flags & TPM_RIGHTBUTTON)) return;
  if (msg != WM_LBUTTONUP && msg != WM_RBUTTONUP) return;
  int item = -1;
  Level* l = level_at(t, pt, &item);
  // A release off the items does nothing, so letting go of the button that brought up the menu
  // does not close it.
  if (!l || item < 0) return;
  Menu* m = menu_of(l);
  if (!m || m->items[static_cast<size_t>(item)].popup()) return;
  set_hot(t, l, item, true);
  activate_item(t, l, false);
}

bool is_mouse(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

POINT screen_point(const MSG& msg) {
  if (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK) return msg.pt;
  // These macros keep the sign, which matters under capture: a point left of or above the
  // capturing window has negative coordinates.
  POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
  ClientToScreen(msg.hwnd, &p);
  return p;
}

// The loop's first look at every message: the mouse and the keyboard belong to the menu.
bool translate(void* ctx, MSG* msg) {
  auto* t = static_cast<Tracker*>(ctx);
  const UINT m = msg->message;
  if (is_mouse(m)) {
    const POINT pt = screen_point(*msg);
    switch (m) {
      case WM_MOUSEMOVE:
      case WM_NCMOUSEMOVE: on_mouse_move(t, pt); break;
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDBLCLK:
      case WM_NCLBUTTONDOWN:
      case WM_NCRBUTTONDOWN:
      case WM_NCMBUTTONDOWN: on_button_down(t, pt); break;
      case WM_LBUTTONUP:
      case WM_RBUTTONUP: on_button_up(t, pt, m); break;
    }
    // Mouse messages without a case above, such as the wheel, are used up too and do not reach
    // other windows.
    return true;
  }
  switch (m) {
    case WM_KEYDOWN:
      t->alt_alone = false;
      // This posts the WM_CHAR that comes back through this function to on_char, where mnemonics
      // are matched.
      TranslateMessage(msg);
      on_key(t, static_cast<UINT>(msg->wParam));
      return true;
    case WM_SYSKEYDOWN:
      TranslateMessage(msg);
      if (msg->wParam == VK_MENU) {
        // Alt closes the menu on its release, and only if no other key came between. Alt with a
        // letter clears the mark, so it can pick a mnemonic without the release ending the menu.
        t->alt_alone = true;
      } else {
        t->alt_alone = false;
        if (msg->wParam == VK_F10) t->done = true;
      }
      return true;
    case WM_SYSKEYUP:
      if (msg->wParam == VK_MENU && t->alt_alone) t->done = true;
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
      // Space and control characters are left out; Enter and Escape have already been handled as
      // key presses in on_key.
      if (msg->wParam > u' ') on_char(t, static_cast<char16_t>(msg->wParam));
      return true;
    case WM_KEYUP:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR: return true;
  }
  return false;
}

bool loop_done(void* ctx) {
  auto* t = static_cast<Tracker*>(ctx);
  // The front level exists for as long as the loop runs: track() enters it only after open_level
  // succeeded, and closing levels inside the loop keeps at least the root.
  if (!t->done && (!IsWindow(t->owner) || !menu_of(t->levels.front().get()))) t->done = true;
  return t->done;
}

// ---- the menu window ------------------------------------------------------------------------------

Level* level_of(HWND hwnd) {
  if (!g_tracker) return nullptr;
  for (auto& l : g_tracker->levels)
    if (l->hwnd == hwnd) return l.get();
  return nullptr;
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  Level* l = level_of(hwnd);
  Menu* m = l ? menu_of(l) : nullptr;
  if (dc && m) {
    RECT r;
    GetClientRect(hwnd, &r);
    painter::menu_frame(dc, r);
    HGDIOBJ old = SelectObject(dc, g_tracker->font);
    // Bounded by both lists, since the owner may add or remove items after the menu was measured.
    for (size_t i = 0; i < m->items.size() && i < l->items.size(); ++i) {
      const MenuItem& it = m->items[i];
      const RECT& box = l->items[i];
      if (it.separator()) {
        painter::menu_separator(dc, box);
        continue;
      }
      const std::u16string text = before_tab(it.text), accel = after_tab(it.text);
      painter::MenuItemLook look;
      look.text = text.c_str();
      look.accel = accel.c_str();
      look.check_width = g_tracker->layout.check_width;
      look.arrow_width = g_tracker->layout.arrow_width;
      look.hot = static_cast<int>(i) == l->hot;
      look.grayed = (it.flags & MF_GRAYED) != 0;
      look.checked = (it.flags & MF_CHECKED) != 0;
      look.popup = it.popup();
      painter::menu_item(dc, box, look);
    }
    SelectObject(dc, old);
  }
  // Runs even when there was nothing to draw; otherwise the window would stay invalid and WM_PAINT
  // would keep coming.
  EndPaint(hwnd, &ps);
}

void on_timer(HWND hwnd, WPARAM id) {
  // Window timers repeat until killed, and a submenu should open once for each rest of the
  // pointer.
  KillTimer(hwnd, id);
  if (Level* l = level_of(hwnd); l && id == kOpenTimer) open_submenu(g_tracker, l, false);
}

// The capture taken by anyone else, or a cancel request, ends the menu.
void on_cancel(HWND) {
  if (g_tracker && !g_tracker->closing) g_tracker->done = true;
}

// ---- TrackPopupMenu -------------------------------------------------------------------------------

BOOL track(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude) {
  if (!menu_from(menu)) return FALSE;
  if (!window_from(owner)) return FALSE;
  if (g_tracker) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  Tracker t;
  t.owner = owner;
  t.flags = flags;
  t.font = menu_font();
  t.layout = measure_layout(t.font);
  // Set before the first message to the owner and cleared after WM_EXITMENULOOP, so a handler that
  // tries to open a second menu in between gets ERROR_POPUP_ALREADY_ACTIVE.
  g_tracker = &t;
  if (t.notify()) SendMessageW(owner, WM_ENTERMENULOOP, TRUE, 0);
  bool shown = open_level(&t, menu, -1, POINT{x, y}, flags, exclude);
  if (shown) {
    SetCapture(t.levels.front()->hwnd);
    run_modal_loop(loop_done, translate, &t);
  }
  // Flags of 0xFFFF with a null menu are how Windows tells the owner that the menu has closed.
  if (t.notify()) SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  close_levels_after(&t, 0);
  if (t.notify() && IsWindow(owner)) SendMessageW(owner, WM_EXITMENULOOP, TRUE, 0);
  g_tracker = nullptr;
  DeleteObject(t.font);
  if (!shown) return FALSE;
  // The result is 0 when the menu was dismissed and also when it could not be shown, so a command
  // with id 0 cannot be told apart from either.
  if (flags & TPM_RETURNCMD) return t.chose ? static_cast<BOOL>(t.command) : 0;
  // By now g_tracker is cleared, so the command's handler may open another menu. With TPM_NONOTIFY
  // and no TPM_RETURNCMD the choice is not reported.
  if (t.chose && t.notify() && IsWindow(owner)) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(t.command, 0), 0);
  return TRUE;
}

}  // namespace

LRESULT CALLBACK menu_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_TIMER: on_timer(hwnd, wp); return 0;
    case WM_CAPTURECHANGED:
      // Only the root window holds the capture for the session, so only its loss counts. The size
      // check covers the final close, when the list is already empty.
      if (g_tracker && g_tracker->levels.size() && g_tracker->levels.front()->hwnd == hwnd) on_cancel(hwnd);
      return 0;
    case WM_CANCELMODE: on_cancel(hwnd); return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace plat::user

extern "C" {

BOOL WINAPI TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
  if (params && params->cbSize != sizeof(TPMPARAMS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return plat::user::track(menu, flags, x, y, owner, params ? &params->rcExclude : nullptr);
}

// The reserved int and the rectangle are ignored, as Windows documents; an area to avoid can be
// given only through TrackPopupMenuEx.
BOOL WINAPI TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  return plat::user::track(menu, flags, x, y, owner, nullptr);
}

// Only raises the flag. The windows are closed and the owner is told when track() unwinds, so the
// menu may still be on the screen when this returns.
BOOL WINAPI EndMenu(void) {
  if (plat::user::g_tracker) plat::user::g_tracker->done = true;
  return TRUE;
}

}  // extern "C"
