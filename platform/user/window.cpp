// Windows: creation and destruction, the window tree, window data, properties and text.
#include "kernel/kernel_internal.h"
#include "user/wm_internal.h"

#include <algorithm>
#include <cstring>

namespace plat::user {

// ---- text helpers -----------------------------------------------------------------------

std::u16string widen(const char* s, int len) {
  // A null pointer gives an empty string. A negative `len` means text up to its terminator;
  // otherwise exactly `len` bytes are read and no terminator is needed.
  if (!s) return {};
  if (len < 0) len = static_cast<int>(std::strlen(s));
  std::u16string out(static_cast<size_t>(len), u'\0');
  if (len) MultiByteToWideChar(CP_ACP, 0, s, len, out.data(), len);
  return out;
}

std::string narrow(const char16_t* s, int len) {
  if (!s) return {};
  if (len < 0) len = lstrlenW(s);
  // The conversion call treats a length of 0 as an error, so empty text has to return before it.
  if (!len) return {};
  // The first call only measures, because one UTF-16 unit may need several bytes in the ANSI code
  // page; the second fills a buffer of that size.
  int n = WideCharToMultiByte(CP_ACP, 0, s, len, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, s, len, out.data(), n, nullptr, nullptr);
  return out;
}

// Folds a-z and the Latin-1 letters 0xE0-0xFE, whose capitals lie 32 lower (0xE9 becomes 0xC9).
// 0xF7 is the division sign and has no capital. Characters outside these ranges stay as they are,
// whatever the locale.
std::u16string upper(std::u16string s) {
  for (auto& c : s) {
    if (c >= u'a' && c <= u'z')
      c = static_cast<char16_t>(c - 32);
    else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
      c = static_cast<char16_t>(c - 32);
  }
  return s;
}

int copy_out(const std::u16string& text, void* buf, int max, bool unicode) {
  if (!buf || max <= 0) return 0;
  if (unicode) {
    // `max` includes the terminator: ten characters into a buffer of 5 store four and a 0, and
    // return 4.
    int n = std::min(static_cast<int>(text.size()), max - 1);
    std::memcpy(buf, text.data(), static_cast<size_t>(n) * sizeof(char16_t));
    static_cast<char16_t*>(buf)[n] = 0;
    return n;
  }
  // Converted before it is cut, so in the ANSI case `max` and the result count bytes and not
  // UTF-16 units.
  std::string s = narrow(text.data(), static_cast<int>(text.size()));
  int n = std::min(static_cast<int>(s.size()), max - 1);
  std::memcpy(buf, s.data(), static_cast<size_t>(n));
  static_cast<char*>(buf)[n] = 0;
  return n;
}

// ---- lookup -----------------------------------------------------------------------------

uint64_t g_activity = 0;

// Leaves the last error alone. Code that has just sent a message calls this with the handle,
// because the receiving procedure may have destroyed the window and left the old pointer dangling.
Window* window_peek(HWND hwnd) { return handle_object<Window>(hwnd, ObjKind::Window); }

// The lookup for handles that come from a caller: a bad one sets the last error, so the API
// functions can simply return their failure value.
Window* window_from(HWND hwnd) {
  Window* w = window_peek(hwnd);
  if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return w;
}

// Built by hand on the first call, without creation messages, and kept for the life of the
// process; destroy_window refuses it. It is given no parent, and the walks up the tree end at a
// window without one.
Window* desktop() {
  static Window* d = [] {
    auto* w = new Window;
    // The desktop class has to be registered before the first call, since the result is used
    // straight away.
    w->cls = find_class(reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(kDesktopAtom)), true, nullptr);
    w->cls->windows++;
    w->hwnd = make_handle<HWND>(handle_new(ObjKind::Window, w));
    w->proc = DefWindowProcW;
    w->unicode = true;
    w->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    const NcMetrics& m = nc_metrics();
    w->rect = {0, 0, m.screen_x, m.screen_y};
    w->client = w->rect;
    return w;
  }();
  // Runs init_input once, and only after the desktop window exists.
  static bool input = (init_input(), true);
  (void)input;
  return d;
}

bool is_top_level(const Window* w) { return w->parent == desktop(); }

// Starts at the parent, so a window does not count as its own descendant. A null `w` gives false.
bool is_descendant(const Window* ancestor, const Window* w) {
  for (const Window* p = w ? w->parent : nullptr; p; p = p->parent)
    if (p == ancestor) return true;
  return false;
}

// Climbs until the parent is the desktop. The desktop itself and a null pointer come back
// unchanged.
Window* top_level_of(Window* w) {
  while (w && w->parent && w->parent != desktop()) w = w->parent;
  return w;
}

// Adds up the client offsets of `w` and its ancestors; the desktop, having no parent, adds
// nothing. A top-level window with its client area at (100, 80) and a child with its own at (10,
// 20) give (110, 100) for the child.
POINT client_origin(const Window* w) {
  POINT p{0, 0};
  for (; w && w->parent; w = w->parent) {
    p.x += w->client.left;
    p.y += w->client.top;
  }
  return p;
}

// `rect` is stored relative to the parent's client area, so the parent's client origin turns it
// into screen coordinates.
RECT screen_rect(const Window* w) {
  RECT r = w->rect;
  if (w->parent) {
    POINT o = client_origin(w->parent);
    OffsetRect(&r, o.x, o.y);
  }
  return r;
}

// ---- z-order ------------------------------------------------------------------------------

namespace {

// Works on the child list of the current parent, so it has to run before `parent` is changed.
void unlink(Window* w) {
  Window* p = w->parent;
  // With no previous sibling, a linked window must be the parent's first child; if it is not, it
  // is in no list.
  if (!p || (!w->prev && p->first_child != w)) return;  // not linked yet
  (w->prev ? w->prev->next : p->first_child) = w->next;
  (w->next ? w->next->prev : p->last_child) = w->prev;
  w->next = w->prev = nullptr;
}

// Links `w` below `after` among its parent's children; at the top when `after` is null.
void link_after(Window* w, Window* after) {
  // `w` must be out of any list, have its parent set, and `after` must be a child of that same
  // parent. The conditional targets below update either a sibling's link or the parent's first or
  // last pointer.
  Window* p = w->parent;
  w->prev = after;
  w->next = after ? after->next : p->first_child;
  (w->next ? w->next->prev : p->last_child) = w;
  (after ? after->next : p->first_child) = w;
}

bool topmost(const Window* w) { return (w->exstyle & WS_EX_TOPMOST) != 0; }

}  // namespace

// Places `w` in its parent's z-order: `where` is HWND_TOP, HWND_BOTTOM, HWND_TOPMOST,
// HWND_NOTOPMOST or a sibling to go below. Top-level windows keep the topmost band above
// the others.
void zorder_place(Window* w, HWND where) {
  // HWND_TOPMOST and HWND_NOTOPMOST only change the style bit here and then become HWND_TOP; the
  // band check further down finds the actual place. For child windows both mean plain HWND_TOP.
  bool top_level = is_top_level(w);
  if (top_level && where == HWND_TOPMOST) w->exstyle |= WS_EX_TOPMOST;
  if (top_level && where == HWND_NOTOPMOST) {
    w->exstyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
    where = HWND_TOP;
  }
  if (!top_level && (where == HWND_TOPMOST || where == HWND_NOTOPMOST)) where = HWND_TOP;
  if (where == HWND_TOPMOST) where = HWND_TOP;
  // Taken out first, so that the searches below cannot find `w` as its own neighbour.
  unlink(w);
  Window* p = w->parent;
  Window* after = nullptr;
  if (where == HWND_BOTTOM) {
    after = p->last_child;
    if (top_level && topmost(w)) {  // the bottom of the topmost band
      after = nullptr;
      for (Window* c = p->first_child; c && topmost(c); c = c->next) after = c;
    }
  } else if (where != HWND_TOP) {
    // A handle that is no sibling, or is `w` itself, leaves `after` null and so means the top.
    Window* a = window_peek(where);
    if (a && a->parent == p && a != w) after = a;
  }
  if (top_level) {
    // Keep the bands: a non-topmost window never goes above a topmost one, and back.
    Window* last_top = nullptr;
    // Take the order T1, T2, N1 with T1 and T2 topmost. A normal window asked to go on top or
    // below T1 ends up below T2, and so does a topmost window asked to go below N1.
    for (Window* c = p->first_child; c && topmost(c); c = c->next) last_top = c;
    if (!topmost(w) && (!after || topmost(after))) after = last_top;
    if (topmost(w) && after && !topmost(after)) after = last_top;
  }
  link_after(w, after);
  note_activity();
}

// ---- hooks (WH_CBT) -----------------------------------------------------------------------

namespace {

// Owned by the code between SetWindowsHookExA and UnhookWindowsHookEx; the list and the handle
// table both point to the same object.
struct Hook {
  int id;
  HOOKPROC proc;
  HHOOK handle;
};

// Installation order, oldest first. The vector is on the heap and not destroyed at exit, so it
// stays usable while other statics are torn down.
std::vector<Hook*>& hooks() {
  static auto* h = new std::vector<Hook*>;
  return *h;
}

}  // namespace

// Calls the hooks of `id` newest first; CallNextHookEx walks on from the one running.
LRESULT call_hooks(int id, int code, WPARAM wp, LPARAM lp) {
  // Calls just the newest hook of this kind. An older one runs only if that hook passes the call
  // on through CallNextHookEx.
  for (auto it = hooks().rbegin(); it != hooks().rend(); ++it)
    if ((*it)->id == id) return (*it)->proc(code, wp, lp);
  return 0;
}

// ---- creation -----------------------------------------------------------------------------

namespace {

void send_parent_notify(Window* w, UINT event) {
  HWND h = w->hwnd;
  for (;;) {
    // The climb ends at a window that is no child, has WS_EX_NOPARENTNOTIFY or sits directly on
    // the desktop. At each level the id in wParam is that of the window just below the one being
    // told.
    Window* c = window_peek(h);
    if (!c || !(c->style & WS_CHILD) || (c->exstyle & WS_EX_NOPARENTNOTIFY) || !c->parent || c->parent == desktop())
      return;
    HWND parent = c->parent->hwnd;
    send(c->parent, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<WORD>(c->id)), reinterpret_cast<LPARAM>(w->hwnd));
    h = parent;
  }
}

// The order of the tests matters: WS_EX_DLGMODALFRAME wins over WS_EX_STATICEDGE, which wins over
// the frame styles. WS_CAPTION contains WS_DLGFRAME, so a window with a caption gets the edge too.
bool needs_window_edge(DWORD style, DWORD exstyle) {
  if (exstyle & WS_EX_DLGMODALFRAME) return true;
  if (exstyle & WS_EX_STATICEDGE) return false;
  return (style & (WS_THICKFRAME | WS_DLGFRAME)) != 0;
}

void free_window(Window* w);

// Settles class, parent, owner and styles, links the new window into the tree, and then sends the
// creation messages in order. Each message may destroy the window, so `w` is looked up again from
// `hwnd` after it and creation gives up with null if it is gone.
HWND create_window(DWORD exstyle, const void* class_name, const void* title, DWORD style, int x, int y, int cx, int cy,
                   HWND parent_h, HMENU menu, HINSTANCE instance, LPVOID param, bool unicode) {
  WndClass* cls = find_class(class_name, unicode, instance);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* parent = desktop();
  Window* owner = nullptr;
  // HWND_MESSAGE is treated as no parent at all, so such a window becomes an ordinary top-level
  // one.
  if (parent_h == HWND_MESSAGE) parent_h = nullptr;
  if (parent_h) {
    Window* p = window_from(parent_h);
    if (!p) return nullptr;
    // Only WS_CHILD puts the window inside `p`. Otherwise it stays on the desktop and is owned by
    // the top-level window that contains `p`, so an owner is not a child window here.
    if (style & WS_CHILD)
      parent = p;
    else
      owner = top_level_of(p);
  } else if ((style & (WS_CHILD | WS_POPUP)) == WS_CHILD) {
    SetLastError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }

  const NcMetrics& m = nc_metrics();
  if (!(style & (WS_CHILD | WS_POPUP))) {
    // Overlapped windows: default position and size, a caption, a clipped z-order.
    static int cascade = 0;
    // Steps through ten positions, 26, 52 and so on up to 260, and starts again at 26. Only `x` is
    // tested; a default there replaces `y` as well.
    if (x == CW_USEDEFAULT) { x = y = 26 * (cascade++ % 10) + 26; }
    // Three quarters of the screen, 768 x 576 on one of 1024 x 768. A given `cy` is ignored when
    // `cx` is the default.
    if (cx == CW_USEDEFAULT) {
      cx = m.screen_x * 3 / 4;
      cy = m.screen_y * 3 / 4;
    }
    style |= WS_CAPTION;
  } else {
    // Child and popup windows have no default placement, so the special value turns into 0.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) cx = cy = 0;
  }
  if (!(style & WS_CHILD)) style |= WS_CLIPSIBLINGS;
  if (needs_window_edge(style, exstyle))
    exstyle |= WS_EX_WINDOWEDGE;
  else
    exstyle &= ~static_cast<DWORD>(WS_EX_WINDOWEDGE);

  auto* w = new Window;
  uint32_t hv = handle_new(ObjKind::Window, w);
  // Nothing has been linked or counted yet, so deleting the object is all the clean-up needed.
  if (!hv) {
    delete w;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  HWND hwnd = make_handle<HWND>(hv);
  w->hwnd = hwnd;
  w->cls = cls;
  // free_window takes this count back.
  cls->windows++;
  w->parent = parent;
  w->owner = owner;
  // WS_VISIBLE is held back until the creation messages are done; the ShowWindow at the end makes
  // the window visible. The local `style` keeps the bit for that test.
  w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  w->exstyle = exstyle;
  w->proc = cls->proc;
  w->unicode = cls->unicode;
  w->instance = instance;
  // One field for two uses: the control id of a child window, the menu handle of any other.
  // GetMenu and SetMenu refuse child windows for this reason.
  w->id = reinterpret_cast<LONG_PTR>(menu);
  w->extra.assign(static_cast<size_t>(cls->wnd_extra), 0);
  // Set for overlapped windows, for which the WM_SIZE and WM_MOVE further down are left out.
  w->need_size = !(style & (WS_CHILD | WS_POPUP));
  // Top-level windows need zorder_place to respect the topmost band; children have no bands.
  if (parent == desktop())
    zorder_place(w, HWND_TOP);
  else
    link_after(w, parent->last_child);  // children are created below their older siblings
  note_activity();

  CREATESTRUCTW cs{};  // same layout as CREATESTRUCTA
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent_h;
  cs.x = x;
  cs.y = y;
  cs.cx = cx;
  cs.cy = cy;
  // Hooks and handlers see the adjusted styles, including WS_VISIBLE, which the window itself does
  // not have yet.
  cs.style = static_cast<LONG>(style);
  // Title and class name are passed on in the caller's character set, wide or not; the `unicode`
  // flag given to send() below tells which it is.
  cs.lpszName = static_cast<LPCWSTR>(title);
  cs.lpszClass = static_cast<LPCWSTR>(class_name);
  cs.dwExStyle = exstyle;

  // The hook gets a pointer to `cs`, and position and size are read from it afterwards, so a hook
  // can move or resize the window before it is created.
  CBT_CREATEWNDW cbt{&cs, HWND_TOP};
  // A non-zero answer refuses the window. It has not seen WM_CREATE, so it is freed directly,
  // without the hooks and the WM_DESTROY of destroy_window.
  if (call_hooks(WH_CBT, HCBT_CREATEWND, reinterpret_cast<WPARAM>(hwnd), reinterpret_cast<LPARAM>(&cbt))) {
    if ((w = window_peek(hwnd))) free_window(w);
    return nullptr;
  }

  // Sizeable and overlapped windows are held to their tracking limits. The minimum is applied last
  // and wins if the two conflict: with limits of 112 and 1036 a width of 50 becomes 112.
  if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
    MINMAXINFO mmi = get_min_max_info(w);
    cs.cx = std::max(std::min(cs.cx, static_cast<int>(mmi.ptMaxTrackSize.x)), static_cast<int>(mmi.ptMinTrackSize.x));
    cs.cy = std::max(std::min(cs.cy, static_cast<int>(mmi.ptMaxTrackSize.y)), static_cast<int>(mmi.ptMinTrackSize.y));
    if (!(w = window_peek(hwnd))) return nullptr;
  }
  cs.cx = std::max(cs.cx, 0);
  cs.cy = std::max(cs.cy, 0);
  w->rect = {cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
  // Until WM_NCCALCSIZE is answered, the client area is the whole window.
  w->client = w->rect;

  // A procedure answering 0 refuses the window; as with the hook, it is freed without WM_DESTROY.
  if (!send(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs), unicode)) {
    if ((w = window_peek(hwnd))) free_window(w);
    return nullptr;
  }
  if (!(w = window_peek(hwnd))) return nullptr;

  // The handler writes to a local copy, which remains valid even if it destroys the window; the
  // result is stored only once the window is known to exist.
  RECT rc = w->rect;
  send(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc), unicode);
  if (!(w = window_peek(hwnd))) return nullptr;
  w->client = rc;

  // From WM_CREATE on, the window goes through the full DestroyWindow, so a procedure that answers
  // -1 still gets WM_DESTROY to release what it had set up.
  if (send(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs), unicode) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!(w = window_peek(hwnd))) return nullptr;

  if (!w->need_size) {
    send(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client.right - w->client.left, w->client.bottom - w->client.top));
    if (!(w = window_peek(hwnd))) return nullptr;
    send(w, WM_MOVE, 0, MAKELPARAM(w->client.left, w->client.top));
    if (!(w = window_peek(hwnd))) return nullptr;
  }

  // The bits are cleared first so that min_maximize starts from a restored window and carries out
  // the change itself.
  DWORD minmax = w->style & (WS_MINIMIZE | WS_MAXIMIZE);
  if (minmax) {
    w->style &= ~minmax;
    min_maximize(w, (minmax & WS_MINIMIZE) ? SW_MINIMIZE : SW_MAXIMIZE,
                 !(style & WS_VISIBLE) || (style & WS_CHILD) || GetActiveWindow());
    if (!(w = window_peek(hwnd))) return nullptr;
  }

  send_parent_notify(w, WM_CREATE);
  if (!IsWindow(hwnd)) return nullptr;

  // Tests the caller's style, because the window's own had WS_VISIBLE removed above.
  if (style & WS_VISIBLE) {
    ShowWindow(hwnd, (style & WS_MINIMIZE) ? SW_SHOWMINIMIZED : SW_SHOW);
    // Showing sends messages as well, so the handle may be dead by now and must not be returned.
    if (!IsWindow(hwnd)) return nullptr;
  }
  return hwnd;
}

// ---- destruction --------------------------------------------------------------------------

void send_destroy(HWND hwnd) {
  // A window hears WM_DESTROY before its children. The children are listed after the message,
  // since the handler may add or remove some, and as handles, since one child's handler may
  // destroy a sibling; a handle that has died is skipped by the lookup at the top.
  Window* w = window_peek(hwnd);
  if (!w) return;
  send(w, WM_DESTROY, 0, 0);
  std::vector<HWND> kids;
  if ((w = window_peek(hwnd)))
    for (Window* c = w->first_child; c; c = c->next) kids.push_back(c->hwnd);
  for (HWND k : kids) send_destroy(k);
}

// WM_NCDESTROY reaches the children before their parent; each window is freed after it.
void free_window(Window* w) {
  // Kept because `w` may already be freed when a message returns; from then on only the handle can
  // tell.
  HWND hwnd = w->hwnd;
  // Makes a DestroyWindow on this window from inside a handler return without doing anything.
  w->destroying = true;
  for (;;) {
    // The first child is read afresh each time, because freeing it unlinks it and its handlers may
    // have changed the list.
    Window* c = w->first_child;
    if (!c) break;
    free_window(c);
    if (!(w = window_peek(hwnd))) return;
  }
  send(w, WM_NCDESTROY, 0, 0);
  if (!(w = window_peek(hwnd))) return;
  while (w->first_child) free_window(w->first_child);  // created during WM_NCDESTROY
  kill_window_timers(hwnd);
  forget_window(w);
  // Owned windows that survived (not ours to destroy) lose their owner.
  for (Window* c = desktop()->first_child; c; c = c->next)
    if (c->owner == w) c->owner = nullptr;
  // Read while `w` still exists; the screen is refreshed only after it has been deleted.
  bool top = is_top_level(w);
  unlink(w);
  release_paint_state(w);
  w->cls->windows--;
  // The handle goes before the object, so no lookup can return a pointer to a deleted window.
  handle_free(handle_value(hwnd));
  delete w;
  if (top) screen_changed();
  note_activity();
}

bool destroy_window(HWND hwnd) {
  Window* w = window_from(hwnd);
  if (!w) return false;
  if (w == desktop()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  // Already being destroyed further up the call stack: report success and leave the work to that
  // call.
  if (w->destroying) return true;
  // The hook is asked before anything changes, so a refusal leaves the window fully intact.
  if (call_hooks(WH_CBT, HCBT_DESTROYWND, reinterpret_cast<WPARAM>(hwnd), 0)) return false;
  if (!(w = window_peek(hwnd))) return true;
  w->destroying = true;
  bool child = (w->style & WS_CHILD) != 0;
  if (child) send_parent_notify(w, WM_DESTROY);
  if (!(w = window_peek(hwnd))) return true;
  // Hidden before WM_DESTROY is sent. Hiding sends messages too, hence another lookup.
  if (w->style & WS_VISIBLE) {
    if (child)
      ShowWindow(hwnd, SW_HIDE);
    else
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    if (!(w = window_peek(hwnd))) return true;
  }
  if (!child) {
    // Owned windows go first.
    for (;;) {
      // The search starts over after each owned window, because destroying one can change the
      // sibling list in any way. Windows already on their way out are passed over.
      Window* owned = nullptr;
      for (Window* c = desktop()->first_child; c; c = c->next)
        if (c->owner == w && !c->destroying) {
          owned = c;
          break;
        }
      if (!owned) break;
      destroy_window(owned->hwnd);
      if (!(w = window_peek(hwnd))) return true;
    }
  }
  // WM_DESTROY runs from the top down and WM_NCDESTROY from the bottom up. For a parent P with a
  // child C the order is WM_DESTROY to P, then C, followed by WM_NCDESTROY to C, then P.
  before_destroy(w);
  send_destroy(hwnd);
  if ((w = window_peek(hwnd))) free_window(w);
  return true;
}

// ---- window data ----------------------------------------------------------------------------

LONG_PTR get_long(HWND hwnd, int index, bool unicode, size_t size) {
  Window* w = window_from(hwnd);
  if (!w) return 0;
  // Indexes from 0 up are byte offsets into the window's extra bytes, and the whole value must
  // fit: with 8 extra bytes a 4-byte read at 4 works and one at 6 fails. memcpy is used because
  // the offset need not be aligned.
  if (index >= 0) {
    if (static_cast<size_t>(index) + size > w->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    // A 4-byte value is sign-extended to LONG_PTR, whereas the 2-byte one below is zero-extended.
    if (size == 4) {
      int32_t v;
      std::memcpy(&v, w->extra.data() + index, 4);
      return v;
    }
    if (size == 2) {
      uint16_t v;
      std::memcpy(&v, w->extra.data() + index, 2);
      return v;
    }
    int64_t v;
    std::memcpy(&v, w->extra.data() + index, 8);
    return v;
  }
  // The negative indexes name fields of the window. `size` plays no part in reading them; the
  // 4-byte callers cut the result down themselves.
  switch (index) {
    case GWL_STYLE: return static_cast<LONG>(w->style);
    case GWL_EXSTYLE: return static_cast<LONG>(w->exstyle);
    case GWLP_ID: return w->id;
    case GWLP_USERDATA: return w->userdata;
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    // A child reports its parent, any other window its owner, matching what set_long changes for
    // this index.
    case GWLP_HWNDPARENT: {
      Window* p = (w->style & WS_CHILD) ? w->parent : w->owner;
      return p ? reinterpret_cast<LONG_PTR>(p->hwnd) : 0;
    }
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(proc_for_caller(w->proc, w->unicode, unicode));
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// `hwnd` must be valid, as set_long has checked, because the first lookup is not tested.
void set_style(HWND hwnd, int which, DWORD value) {
  Window* w = window_peek(hwnd);
  STYLESTRUCT ss{which == GWL_STYLE ? w->style : w->exstyle, value};
  // The topmost bit belongs to the z-order and is changed through zorder_place, so the current one
  // is kept and the caller's is dropped.
  if (which == GWL_EXSTYLE) ss.styleNew = (value & ~static_cast<DWORD>(WS_EX_TOPMOST)) | (w->exstyle & WS_EX_TOPMOST);
  // The procedure may edit ss.styleNew, which is why the value stored below is taken from `ss` and
  // not from `value`.
  send(w, WM_STYLECHANGING, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(&ss));
  if (!(w = window_peek(hwnd))) return;
  // For GWL_EXSTYLE this stays equal to the style, so the visibility test below has no effect.
  DWORD before = w->style;
  (which == GWL_STYLE ? w->style : w->exstyle) = ss.styleNew;
  note_activity();
  // A top-level window made visible or hidden by its style shows so on the screen.
  if (is_top_level(w) && ((before ^ w->style) & WS_VISIBLE)) {
    w->redraw_off = false;
    screen_changed();
  }
  send(w, WM_STYLECHANGED, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(&ss));
}

LONG_PTR set_long(HWND hwnd, int index, LONG_PTR value, bool unicode, size_t size) {
  Window* w = window_from(hwnd);
  if (!w) return 0;
  if (index >= 0) {
    if (static_cast<size_t>(index) + size > w->extra.size()) {
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
    }
    LONG_PTR old = get_long(hwnd, index, unicode, size);
    // Copies the first `size` bytes of `value`, which are its low ones on a little-endian machine.
    std::memcpy(w->extra.data() + index, &value, size);
    return old;
  }
  // Read before the switch, because the return value is the previous one and the cases overwrite
  // it.
  LONG_PTR old = get_long(hwnd, index, unicode, size);
  switch (index) {
    case GWL_STYLE:
    case GWL_EXSTYLE: set_style(hwnd, index, static_cast<DWORD>(value)); return static_cast<LONG>(old);
    case GWLP_ID: w->id = value; return old;
    case GWLP_USERDATA: w->userdata = value; return old;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); return old;
    case GWLP_HWNDPARENT:
      // For a child window this is a real move in the tree, done by SetParent. For others only the
      // owner link changes, and null removes it.
      if (w->style & WS_CHILD) return reinterpret_cast<LONG_PTR>(SetParent(hwnd, reinterpret_cast<HWND>(value)));
      if (!value) {
        w->owner = nullptr;
      } else if (Window* o = window_from(reinterpret_cast<HWND>(value))) {
        // Reduced to the top-level window, as at creation, so that owner links lead from one
        // top-level window to another.
        w->owner = top_level_of(o);
      }
      return old;
    case GWLP_WNDPROC: {
      // A 4-byte call cannot carry a procedure pointer; it ends in the invalid-index error below.
      if (size != sizeof(LONG_PTR)) break;
      // Goes in as the caller's character set and comes back as the one that holds for the
      // resolved procedure.
      bool u = unicode;
      w->proc = resolve_proc(reinterpret_cast<WNDPROC>(value), &u);
      w->unicode = u;
      return old;
    }
  }
  SetLastError(ERROR_INVALID_INDEX);
  return 0;
}

// ---- properties ---------------------------------------------------------------------------

std::u16string prop_key(const void* name, bool unicode, ATOM* atom) {
  *atom = 0;
  // A small integer in place of a pointer is an atom, whose key is its number: atom 18 becomes
  // "#18", the same key as the string "#18". Real names are folded to capitals, so lookups ignore
  // case.
  if (IS_INTRESOURCE(name)) {
    *atom = static_cast<ATOM>(reinterpret_cast<uintptr_t>(name));
    std::string s = "#" + std::to_string(*atom);
    return std::u16string(s.begin(), s.end());
  }
  return upper(unicode ? std::u16string(static_cast<const char16_t*>(name)) : widen(static_cast<const char*>(name)));
}

// The pointer leads into the vector and is good only until a property is added or removed.
Prop* find_prop(Window* w, const std::u16string& key) {
  for (auto& p : w->props)
    if (p.key == key) return &p;
  return nullptr;
}

BOOL set_prop(HWND hwnd, const void* name, HANDLE data, bool unicode) {
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ATOM atom;
  std::u16string key = prop_key(name, unicode, &atom);
  // An existing property only gets new data; its name keeps the spelling it was first set with.
  if (Prop* p = find_prop(w, key)) {
    p->data = data;
    return TRUE;
  }
  Prop p;
  p.key = key;
  p.atom = atom;
  // Kept beside the folded key so that the enumerations can report the caller's spelling. An atom
  // has no name and is reported as its number.
  if (!atom)
    p.name = unicode ? std::u16string(static_cast<const char16_t*>(name)) : widen(static_cast<const char*>(name));
  p.data = data;
  w->props.push_back(std::move(p));
  return TRUE;
}

HANDLE get_prop(HWND hwnd, const void* name, bool unicode, bool remove) {
  Window* w = window_from(hwnd);
  if (!w || !name) return nullptr;
  ATOM atom;
  std::u16string key = prop_key(name, unicode, &atom);
  for (auto it = w->props.begin(); it != w->props.end(); ++it) {
    if (it->key != key) continue;
    HANDLE d = it->data;
    // Only the entry goes away; what the handle refers to is not touched and remains the caller's
    // to free.
    if (remove) w->props.erase(it);
    return d;
  }
  return nullptr;
}

// Enumerates over a copy, so the callback may remove properties.
template <class Fn>
int enum_props(HWND hwnd, Fn call) {
  // Gives -1 for a bad window or one without properties, otherwise the last answer of the
  // callback, where 0 stops the walk.
  Window* w = window_from(hwnd);
  if (!w) return -1;
  std::vector<Prop> copy = w->props;
  int result = -1;
  for (auto& p : copy) {
    result = call(p);
    if (!result) break;
  }
  return result;
}

// ---- enumeration --------------------------------------------------------------------------

void collect_descendants(Window* w, std::vector<HWND>* out) {
  // Each child is listed before its own descendants, siblings from the top of the z-order down.
  for (Window* c = w->first_child; c; c = c->next) {
    out->push_back(c->hwnd);
    collect_descendants(c, out);
  }
}

bool text_equal_nocase(const std::u16string& a, const void* b, bool unicode) {
  std::u16string bb = unicode ? std::u16string(static_cast<const char16_t*>(b)) : widen(static_cast<const char*>(b));
  return upper(a) == upper(bb);
}

HWND find_window(HWND parent_h, HWND after_h, const void* cls, const void* title, bool unicode) {
  Window* parent = parent_h ? window_from(parent_h) : desktop();
  if (!parent) return nullptr;
  WndClass* c = nullptr;
  if (cls) {
    // A null class or title matches anything, but a class name that is not registered fails here
    // without a search.
    c = find_class(cls, unicode, nullptr);
    if (!c) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
  }
  Window* start = parent->first_child;
  // The search goes on below `after_h`, so a caller can step through all matches by passing back
  // the last one found. A window that is not a child of this parent fails.
  if (after_h) {
    Window* a = window_from(after_h);
    if (!a || a->parent != parent) return nullptr;
    start = a->next;
  }
  for (Window* w = start; w; w = w->next) {
    // Classes are compared by atom, not by pointer.
    if (c && w->cls->atom != c->atom) continue;
    if (title && !text_equal_nocase(w->text, title, unicode)) continue;
    return w->hwnd;
  }
  SetLastError(ERROR_FILE_NOT_FOUND);
  return nullptr;
}

}  // namespace

bool destroy(HWND hwnd) { return destroy_window(hwnd); }

}  // namespace plat::user

using namespace plat::user;

extern "C" {

HWND WINAPI CreateWindowExA(DWORD ex, LPCSTR cls, LPCSTR title, DWORD style, int x, int y, int cx, int cy, HWND parent,
                            HMENU menu, HINSTANCE inst, LPVOID param) {
  return create_window(ex, cls, title, style, x, y, cx, cy, parent, menu, inst, param, false);
}
HWND WINAPI CreateWindowExW(DWORD ex, LPCWSTR cls, LPCWSTR title, DWORD style, int x, int y, int cx, int cy,
                            HWND parent, HMENU menu, HINSTANCE inst, LPVOID param) {
  return create_window(ex, cls, title, style, x, y, cx, cy, parent, menu, inst, param, true);
}

BOOL WINAPI DestroyWindow(HWND hwnd) { return destroy_window(hwnd); }
BOOL WINAPI IsWindow(HWND hwnd) { return window_peek(hwnd) != nullptr; }
BOOL WINAPI IsWindowUnicode(HWND hwnd) {
  Window* w = window_from(hwnd);
  return w && w->unicode;
}
// Any valid window is reported as belonging to the calling thread and the current process.
DWORD WINAPI GetWindowThreadProcessId(HWND hwnd, LPDWORD pid) {
  if (!window_from(hwnd)) return 0;
  if (pid) *pid = GetCurrentProcessId();
  return GetCurrentThreadId();
}

HWND WINAPI GetDesktopWindow(void) { return desktop()->hwnd; }

// Only child and popup windows give an answer. An overlapped window returns null even if it has an
// owner; GetWindow with GW_OWNER finds that one.
HWND WINAPI GetParent(HWND hwnd) {
  Window* w = window_from(hwnd);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent ? w->parent->hwnd : nullptr;
  if ((w->style & WS_POPUP) && w->owner) return w->owner->hwnd;
  return nullptr;
}

HWND WINAPI SetParent(HWND hwnd, HWND new_parent) {
  Window* w = window_from(hwnd);
  if (!w) return nullptr;
  Window* p = new_parent ? window_from(new_parent) : desktop();
  if (!p) return nullptr;
  // Refuses what would make a loop in the tree: the window itself or one of its descendants as the
  // new parent.
  if (w == desktop() || p == w || is_descendant(w, p)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  HWND old = w->parent->hwnd;
  bool was_visible = (w->style & WS_VISIBLE) != 0;
  // Hidden while it is still in its old place. The handlers may destroy the window or the new
  // parent, so both are looked up again.
  if (was_visible) {
    ShowWindow(hwnd, SW_HIDE);
    if (!(w = window_peek(hwnd))) return nullptr;
    if (!(p = new_parent ? window_peek(new_parent) : desktop())) return nullptr;
  }
  // Must come before the change of parent, because unlink edits the child list of the current one.
  unlink(w);
  w->parent = p;
  // A window inside another one has no owner; one moved to the desktop keeps what it has.
  if (p != desktop()) w->owner = nullptr;
  zorder_place(w, HWND_TOP);
  // The stored position is kept but now counts from the new parent: a window at 10 in a parent
  // whose client area starts at 100 moves from 110 to 310 on the screen when the new one starts at
  // 300.
  SetWindowPos(hwnd, HWND_TOP, w->rect.left, w->rect.top, 0, 0,
               SWP_NOSIZE | SWP_NOACTIVATE | (was_visible ? SWP_SHOWWINDOW : 0));
  return old;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd) {
  Window* w = window_from(hwnd);
  if (!w) return nullptr;
  Window* r = nullptr;
  switch (cmd) {
    case GW_HWNDFIRST: r = w->parent ? w->parent->first_child : w; break;
    case GW_HWNDLAST: r = w->parent ? w->parent->last_child : w; break;
    case GW_HWNDNEXT: r = w->next; break;
    case GW_HWNDPREV: r = w->prev; break;
    case GW_OWNER: r = w->owner; break;
    case GW_CHILD: r = w->first_child; break;
    // The highest visible and enabled window owned by this one, or null if there is none.
    case GW_ENABLEDPOPUP:
      for (Window* c = desktop()->first_child; c; c = c->next)
        if (c->owner == w && (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED)) {
          r = c;
          break;
        }
      break;
    default: SetLastError(ERROR_INVALID_GW_COMMAND); return nullptr;
  }
  return r ? r->hwnd : nullptr;
}

HWND WINAPI GetAncestor(HWND hwnd, UINT flags) {
  Window* w = window_from(hwnd);
  if (!w || w == desktop()) return nullptr;
  switch (flags) {
    case GA_PARENT: return w->parent->hwnd;
    case GA_ROOT: return top_level_of(w)->hwnd;
    // After the first step the walk follows owners only. That is enough, since an owner is stored
    // as a top-level window.
    case GA_ROOTOWNER: {
      Window* r = top_level_of(w);
      while (r->owner) r = r->owner;
      return r->hwnd;
    }
  }
  return nullptr;
}

HWND WINAPI GetTopWindow(HWND hwnd) {
  Window* w = hwnd ? window_from(hwnd) : desktop();
  return w && w->first_child ? w->first_child->hwnd : nullptr;
}

HWND WINAPI GetLastActivePopup(HWND hwnd) {
  Window* w = window_from(hwnd);
  if (!w) return nullptr;
  HWND active = GetActiveWindow();
  Window* a = window_peek(active);
  // Follows the owners of the active window. If `hwnd` is among them, the active window is its
  // popup; in all other cases the answer is `hwnd` itself.
  for (Window* o = a; o; o = o->owner)
    if (o->owner == w) return active;
  return hwnd;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
  Window* p = window_peek(parent);
  Window* w = window_peek(hwnd);
  if (!p || !w) return FALSE;
  // Climbs only through windows with WS_CHILD, so a popup is no child of its owner. A window is
  // not its own child either, as the comparison comes after the first step up.
  while (w->style & WS_CHILD) {
    w = w->parent;
    if (!w) return FALSE;
    if (w == p) return TRUE;
  }
  return FALSE;
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM lp) {
  if (!parent) return EnumWindows(fn, lp);
  Window* p = window_from(parent);
  if (!p || !fn) return FALSE;
  std::vector<HWND> list;
  // Handles are gathered first, so the callback may create or destroy windows; those that have
  // died meanwhile are skipped. Unlike EnumWindows, this returns TRUE even when the callback stops
  // early.
  collect_descendants(p, &list);
  for (HWND h : list)
    if (IsWindow(h) && !fn(h, lp)) break;
  return TRUE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC fn, LPARAM lp) {
  if (!fn) return FALSE;
  std::vector<HWND> list;
  for (Window* c = desktop()->first_child; c; c = c->next) list.push_back(c->hwnd);
  for (HWND h : list)
    if (IsWindow(h) && !fn(h, lp)) return FALSE;
  return TRUE;
}

// The thread id is ignored, and all top-level windows are listed.
BOOL WINAPI EnumThreadWindows(DWORD, WNDENUMPROC fn, LPARAM lp) { return EnumWindows(fn, lp); }

HWND WINAPI FindWindowA(LPCSTR cls, LPCSTR title) { return find_window(nullptr, nullptr, cls, title, false); }
HWND WINAPI FindWindowW(LPCWSTR cls, LPCWSTR title) { return find_window(nullptr, nullptr, cls, title, true); }
HWND WINAPI FindWindowExA(HWND p, HWND after, LPCSTR cls, LPCSTR title) {
  return find_window(p, after, cls, title, false);
}
HWND WINAPI FindWindowExW(HWND p, HWND after, LPCWSTR cls, LPCWSTR title) {
  return find_window(p, after, cls, title, true);
}

HWND WINAPI GetDlgItem(HWND dlg, int id) {
  Window* w = window_from(dlg);
  if (!w) return nullptr;
  // Looks at direct children only. If several share an id, the highest in the z-order is returned.
  for (Window* c = w->first_child; c; c = c->next)
    if (static_cast<int>(c->id) == id) return c->hwnd;
  SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
  return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
  Window* w = window_from(hwnd);
  return w ? static_cast<int>(w->id) : 0;
}

LONG WINAPI GetWindowLongA(HWND h, int i) { return static_cast<LONG>(get_long(h, i, false, 4)); }
LONG WINAPI GetWindowLongW(HWND h, int i) { return static_cast<LONG>(get_long(h, i, true, 4)); }
LONG WINAPI SetWindowLongA(HWND h, int i, LONG v) { return static_cast<LONG>(set_long(h, i, v, false, 4)); }
LONG WINAPI SetWindowLongW(HWND h, int i, LONG v) { return static_cast<LONG>(set_long(h, i, v, true, 4)); }
LONG_PTR WINAPI GetWindowLongPtrA(HWND h, int i) { return get_long(h, i, false, 8); }
LONG_PTR WINAPI GetWindowLongPtrW(HWND h, int i) { return get_long(h, i, true, 8); }
LONG_PTR WINAPI SetWindowLongPtrA(HWND h, int i, LONG_PTR v) { return set_long(h, i, v, false, 8); }
LONG_PTR WINAPI SetWindowLongPtrW(HWND h, int i, LONG_PTR v) { return set_long(h, i, v, true, 8); }
WORD WINAPI GetWindowWord(HWND h, int i) { return static_cast<WORD>(get_long(h, i, false, 2)); }

BOOL WINAPI SetPropA(HWND h, LPCSTR name, HANDLE data) { return set_prop(h, name, data, false); }
BOOL WINAPI SetPropW(HWND h, LPCWSTR name, HANDLE data) { return set_prop(h, name, data, true); }
HANDLE WINAPI GetPropA(HWND h, LPCSTR name) { return get_prop(h, name, false, false); }
HANDLE WINAPI GetPropW(HWND h, LPCWSTR name) { return get_prop(h, name, true, false); }
HANDLE WINAPI RemovePropA(HWND h, LPCSTR name) { return get_prop(h, name, false, true); }
HANDLE WINAPI RemovePropW(HWND h, LPCWSTR name) { return get_prop(h, name, true, true); }

int WINAPI EnumPropsExA(HWND h, PROPENUMPROCEXA fn, LPARAM lp) {
  // The narrow name is a temporary made for each call, so the callback must copy it to keep it. An
  // atom is passed as a small integer in place of the pointer.
  return enum_props(h, [&](Prop& p) {
    std::string n = narrow(p.name.c_str());
    LPSTR s = p.atom ? reinterpret_cast<LPSTR>(static_cast<uintptr_t>(p.atom)) : n.data();
    return fn(h, s, p.data, static_cast<ULONG_PTR>(lp));
  });
}
int WINAPI EnumPropsExW(HWND h, PROPENUMPROCEXW fn, LPARAM lp) {
  return enum_props(h, [&](Prop& p) {
    // `p` belongs to the copy made by enum_props, so a callback writing to the name does not
    // change the window's property.
    LPWSTR s = p.atom ? reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(p.atom)) : p.name.data();
    return fn(h, s, p.data, static_cast<ULONG_PTR>(lp));
  });
}
int WINAPI EnumPropsA(HWND h, PROPENUMPROCA fn) {
  return enum_props(h, [&](Prop& p) {
    std::string n = narrow(p.name.c_str());
    LPCSTR s = p.atom ? reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(p.atom)) : n.c_str();
    return fn(h, s, p.data);
  });
}
int WINAPI EnumPropsW(HWND h, PROPENUMPROCW fn) {
  return enum_props(h, [&](Prop& p) {
    LPCWSTR s = p.atom ? reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(p.atom)) : p.name.c_str();
    return fn(h, s, p.data);
  });
}

BOOL WINAPI SetWindowTextA(HWND h, LPCSTR s) {
  Window* w = window_from(h);
  // Text is set and read through messages, so a window procedure can keep its text in its own way.
  return w ? static_cast<BOOL>(send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s), false)) : FALSE;
}
BOOL WINAPI SetWindowTextW(HWND h, LPCWSTR s) {
  Window* w = window_from(h);
  return w ? static_cast<BOOL>(send(w, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s), true)) : FALSE;
}
int WINAPI GetWindowTextA(HWND h, LPSTR buf, int max) {
  // Emptied first, so the caller finds a terminated string even if the handle is bad or the
  // procedure writes nothing.
  if (buf && max > 0) buf[0] = 0;
  Window* w = window_from(h);
  if (!w || !buf || max <= 0) return 0;
  return static_cast<int>(send(w, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf), false));
}
int WINAPI GetWindowTextW(HWND h, LPWSTR buf, int max) {
  if (buf && max > 0) buf[0] = 0;
  Window* w = window_from(h);
  if (!w || !buf || max <= 0) return 0;
  return static_cast<int>(send(w, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf), true));
}
int WINAPI GetWindowTextLengthA(HWND h) {
  Window* w = window_from(h);
  return w ? static_cast<int>(send(w, WM_GETTEXTLENGTH, 0, 0, false)) : 0;
}
int WINAPI GetWindowTextLengthW(HWND h) {
  Window* w = window_from(h);
  return w ? static_cast<int>(send(w, WM_GETTEXTLENGTH, 0, 0, true)) : 0;
}

// Returns whether the window was disabled before, not whether the call worked. WM_ENABLE is sent
// only when the state really changes.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  bool was_disabled = (w->style & WS_DISABLED) != 0;
  if (enable && was_disabled) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
    note_activity();
    send(w, WM_ENABLE, TRUE, 0);
  } else if (!enable && !was_disabled) {
    // Sent while the window is still enabled, so it can end whatever mode it is in; the bit
    // follows, and then focus and capture are taken away if this window has them.
    send(w, WM_CANCELMODE, 0, 0);
    if (!(w = window_peek(hwnd))) return FALSE;
    w->style |= WS_DISABLED;
    note_activity();
    if (GetFocus() == hwnd) SetFocus(nullptr);
    if (GetCapture() == hwnd) ReleaseCapture();
    if ((w = window_peek(hwnd))) send(w, WM_ENABLE, FALSE, 0);
  }
  return was_disabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
  Window* w = window_from(hwnd);
  return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  // Visible only if the window and all its ancestors have the style. The desktop is not asked, and
  // being covered by other windows makes no difference.
  for (; w && w != desktop(); w = w->parent)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

BOOL WINAPI IsIconic(HWND hwnd) {
  Window* w = window_from(hwnd);
  return w && (w->style & WS_MINIMIZE);
}
BOOL WINAPI IsZoomed(HWND hwnd) {
  Window* w = window_from(hwnd);
  return w && (w->style & WS_MAXIMIZE);
}

HMENU WINAPI GetMenu(HWND hwnd) {
  Window* w = window_from(hwnd);
  if (!w || (w->style & WS_CHILD)) return nullptr;
  return reinterpret_cast<HMENU>(w->id);
}
BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  if (w->style & WS_CHILD) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  w->id = reinterpret_cast<LONG_PTR>(menu);
  // Neither moves nor resizes anything; SWP_FRAMECHANGED has the frame worked out again, since a
  // menu bar takes room from the client area.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

HHOOK WINAPI SetWindowsHookExA(int id, HOOKPROC proc, HINSTANCE, DWORD) {
  // WH_CBT is the only kind supported. The module and thread arguments are ignored, so a hook
  // applies to all windows.
  if (id != WH_CBT || !proc) {
    SetLastError(id != WH_CBT ? ERROR_INVALID_HOOK_FILTER : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* h = new Hook{id, proc, nullptr};
  h->handle = plat::make_handle<HHOOK>(plat::handle_new(plat::ObjKind::Hook, h));
  hooks().push_back(h);
  return h->handle;
}
HHOOK WINAPI SetWindowsHookExW(int id, HOOKPROC proc, HINSTANCE inst, DWORD thread) {
  return SetWindowsHookExA(id, proc, inst, thread);
}
BOOL WINAPI UnhookWindowsHookEx(HHOOK hook) {
  auto* h = plat::handle_object<Hook>(hook, plat::ObjKind::Hook);
  if (!h) {
    SetLastError(ERROR_INVALID_HOOK_HANDLE);
    return FALSE;
  }
  auto& list = hooks();
  // Removed from the list and the handle table before the delete, so neither is left pointing to
  // freed memory.
  list.erase(std::find(list.begin(), list.end(), h));
  plat::handle_free(plat::handle_value(hook));
  delete h;
  return TRUE;
}
LRESULT WINAPI CallNextHookEx(HHOOK hook, int code, WPARAM wp, LPARAM lp) {
  auto& list = hooks();
  auto* h = plat::handle_object<Hook>(hook, plat::ObjKind::Hook);
  // Searches from the newest end, as call_hooks does, and goes on to the next older hook of the
  // same kind. With A, B and C installed in that order, C runs first, its call here reaches B, B's
  // reaches A, and A's returns 0.
  auto it = std::find(list.rbegin(), list.rend(), h);
  if (it == list.rend()) return 0;
  for (++it; it != list.rend(); ++it)
    if ((*it)->id == h->id) return (*it)->proc(code, wp, lp);
  return 0;
}

}  // extern "C"
