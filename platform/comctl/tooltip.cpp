// The tooltip control (tooltips_class32): a topmost popup that shows a tool's text after the
// mouse has rested on the tool, hides it when the mouse leaves, on a click or after the
// auto-pop delay, and asks the tool's window for text (TTN_GETDISPINFO) and placement
// (TTN_SHOW). It learns of the mouse from relayed messages (TTM_RELAYEVENT, or its own subclass
// of a TTF_SUBCLASS tool's window) and checks on a timer whether the mouse is still there.
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

enum TimerId : UINT_PTR {
  kShowTimer = 1,  // the initial or reshow delay ran out
  kPopTimer = 2,  // the auto-pop delay ran out
  kLeaveTimer = 3,  // is the mouse still on the tool?
};
constexpr UINT kLeaveCheckMs = 100;
constexpr int kBelowCursor = 20;  // a tip at the cursor starts below the arrow's tip
constexpr int kPadX = 2;  // between the border and the text, before the margins
constexpr int kPadY = 1;
constexpr int kOldTextMax = 80;  // buffers of callers that give no size

enum class TextKind { Text, Callback, Resource };

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  TextKind kind = TextKind::Text;
  std::u16string text;
  UINT res_id = 0;
  LPARAM param = 0;
  bool unicode_notify = false;
  HWND subclassed = nullptr;  // the window this tool's subclass relays from
};

struct Tip {
  HWND hwnd = nullptr;
  std::vector<Tool> tools;
  int hover = -1;  // the tool the mouse is on, as the relayed messages tell
  int shown = -1;  // the tool whose tip is on display
  POINT hover_pt{-1, -1};  // where the mouse rests (screen), for the stationary rule
  bool waiting = false;  // the show timer runs
  bool active = true;
  int delay[4] = {0, 0, 0, 0};  // indexed by TTDT_
  int max_width = -1;
  RECT margin{};
  HFONT font = nullptr;
  bool own_font = false;
  std::u16string text;  // of the tip on display (or last displayed)
};

DWORD style(const Tip* t) { return style_of(t->hwnd); }

int default_delay(int which) {
  int d = static_cast<int>(GetDoubleClickTime());
  switch (which) {
    case TTDT_AUTOPOP: return d * 10;
    case TTDT_RESHOW: return d / 5;
  }
  return d;
}

void set_delay(Tip* t, int which, int ms) {
  if (which == TTDT_AUTOMATIC) {
    // One value sets all three in the proportions of the defaults.
    if (ms < 0) {
      for (int k : {TTDT_INITIAL, TTDT_AUTOPOP, TTDT_RESHOW}) t->delay[k] = default_delay(k);
    } else {
      t->delay[TTDT_INITIAL] = ms;
      t->delay[TTDT_AUTOPOP] = ms * 10;
      t->delay[TTDT_RESHOW] = ms / 5;
    }
    return;
  }
  if (which < TTDT_RESHOW || which > TTDT_INITIAL) return;
  t->delay[which] = ms < 0 ? default_delay(which) : ms;
}

// ---- tools ------------------------------------------------------------------------------------

// What a caller's TOOLINFO says; the narrow and wide records differ only in the text's type.
struct ToolInfoIn {
  UINT size = 0;
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  const void* text = nullptr;
  LPARAM param = 0;
  bool has_param = false;
};

bool read_info(LPARAM lp, ToolInfoIn* in) {
  const auto* ti = reinterpret_cast<const TTTOOLINFOW*>(lp);
  if (!ti || ti->cbSize < TTTOOLINFOW_V1_SIZE) return false;
  in->size = ti->cbSize;
  in->flags = ti->uFlags;
  in->hwnd = ti->hwnd;
  in->id = ti->uId;
  in->rect = ti->rect;
  in->hinst = ti->hinst;
  in->text = ti->lpszText;
  in->has_param = ti->cbSize >= TTTOOLINFOW_V2_SIZE;
  if (in->has_param) in->param = ti->lParam;
  return true;
}

void set_text(Tool* tool, HINSTANCE hinst, const void* text, bool unicode) {
  tool->hinst = hinst;
  tool->text.clear();
  tool->res_id = 0;
  if (text == LPSTR_TEXTCALLBACKW) {
    tool->kind = TextKind::Callback;
  } else if (text && IS_INTRESOURCE(text) && hinst) {
    tool->kind = TextKind::Resource;
    tool->res_id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(text));
  } else {
    tool->kind = TextKind::Text;
    if (text && !IS_INTRESOURCE(text)) tool->text = text_param(reinterpret_cast<LPARAM>(text), unicode);
  }
}

// Tools with a rectangle are known by window and id; TTF_IDISHWND tools by the window in uId.
int find_tool(const Tip* t, HWND hwnd, UINT_PTR id) {
  for (size_t i = 0; i < t->tools.size(); ++i) {
    const Tool& tool = t->tools[i];
    if (!(tool.flags & TTF_IDISHWND) && tool.hwnd == hwnd && tool.id == id) return static_cast<int>(i);
  }
  for (size_t i = 0; i < t->tools.size(); ++i) {
    const Tool& tool = t->tools[i];
    if ((tool.flags & TTF_IDISHWND) && tool.id == id) return static_cast<int>(i);
  }
  return -1;
}

int find_tool(const Tip* t, const ToolInfoIn& in) { return find_tool(t, in.hwnd, in.id); }

// The tool at a point of a window (client coordinates): rectangles first, in the order added,
// then whole-window tools.
int tool_at(const Tip* t, HWND hwnd, POINT pt) {
  if (!hwnd) return -1;
  for (size_t i = 0; i < t->tools.size(); ++i) {
    const Tool& tool = t->tools[i];
    if (!(tool.flags & TTF_IDISHWND) && tool.hwnd == hwnd && PtInRect(&tool.rect, pt)) return static_cast<int>(i);
  }
  for (size_t i = 0; i < t->tools.size(); ++i) {
    const Tool& tool = t->tools[i];
    if ((tool.flags & TTF_IDISHWND) && reinterpret_cast<HWND>(tool.id) == hwnd) return static_cast<int>(i);
  }
  return -1;
}

// ---- subclassing of TTF_SUBCLASS tools' windows -------------------------------------------------

constexpr char16_t kSubclassProp[] = u"plat.tooltip.subclass";

struct Subclass {
  WNDPROC old = nullptr;
  std::vector<HWND> tips;
};

bool relayed_mouse_message(UINT msg) {
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return true;
  }
  return false;
}

LRESULT CALLBACK subclass_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  auto* sc = static_cast<Subclass*>(GetPropW(h, kSubclassProp));
  if (!sc) return DefWindowProcW(h, msg, wp, lp);
  WNDPROC old = sc->old;
  if (relayed_mouse_message(msg)) {
    MSG m{h, msg, wp, lp, static_cast<DWORD>(GetMessageTime()), {}};
    GetCursorPos(&m.pt);
    // A tip holds one claim per tool of the window but hears each message once; the copy is
    // taken because a tip may go away while it looks at the message.
    std::vector<HWND> tips;
    for (HWND tip : sc->tips)
      if (std::find(tips.begin(), tips.end(), tip) == tips.end()) tips.push_back(tip);
    for (HWND tip : tips)
      if (IsWindow(tip)) SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  }
  if (msg == WM_NCDESTROY) {
    RemovePropW(h, kSubclassProp);
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC)) == subclass_proc)
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
    delete sc;
  }
  return CallWindowProcW(old, h, msg, wp, lp);
}

void subclass(HWND target, HWND tip) {
  if (!IsWindow(target)) return;
  auto* sc = static_cast<Subclass*>(GetPropW(target, kSubclassProp));
  if (!sc) {
    sc = new Subclass;
    SetPropW(target, kSubclassProp, sc);
    sc->old =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(subclass_proc)));
  }
  sc->tips.push_back(tip);
}

// Drops one tool's claim on its window's subclass; the last claim gives the window its own
// procedure back unless someone subclassed it after us, in which case we keep passing through.
void unsubclass(HWND target, HWND tip) {
  auto* sc = IsWindow(target) ? static_cast<Subclass*>(GetPropW(target, kSubclassProp)) : nullptr;
  if (!sc) return;
  auto it = std::find(sc->tips.begin(), sc->tips.end(), tip);
  if (it != sc->tips.end()) sc->tips.erase(it);
  if (!sc->tips.empty()) return;
  if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(target, GWLP_WNDPROC)) != subclass_proc) return;
  SetWindowLongPtrW(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sc->old));
  RemovePropW(target, kSubclassProp);
  delete sc;
}

// ---- notifications -------------------------------------------------------------------------------

LRESULT notify(const Tip* t, const Tool& tool, UINT code) {
  NMHDR nm{t->hwnd, tool.id, code};
  return SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&nm));
}

std::u16string load_string(HINSTANCE hinst, UINT id) {
  const WCHAR* p = nullptr;
  int n = LoadStringW(hinst, id, reinterpret_cast<LPWSTR>(&p), 0);
  return n > 0 && p ? std::u16string(p, static_cast<size_t>(n)) : std::u16string();
}

// A string the receiver of TTN_GETDISPINFO left in its record: its own buffer (bounded by its
// size), a string of its own, or a string resource.
template <class Char>
std::u16string answered_text(const Char* text, const Char* buffer, HINSTANCE hinst) {
  if (!text || text == reinterpret_cast<const Char*>(LPSTR_TEXTCALLBACKW)) return {};
  if (IS_INTRESOURCE(text))
    return hinst ? load_string(hinst, static_cast<UINT>(reinterpret_cast<UINT_PTR>(text))) : u"";
  size_t n = 0;
  if (text == buffer)
    while (n < kOldTextMax && text[n]) ++n;
  else
    while (text[n]) ++n;
  if constexpr (sizeof(Char) == 1)
    return plat::user::widen(reinterpret_cast<const char*>(text), static_cast<int>(n));
  else
    return std::u16string(reinterpret_cast<const char16_t*>(text), n);
}

template <class Info>
std::u16string ask_text(const Tip* t, Tool* tool, UINT code, bool* set_item) {
  Info di{};
  di.hdr = {t->hwnd, tool->id, code};
  di.lpszText = di.szText;
  di.uFlags = tool->flags;
  di.lParam = tool->param;
  SendMessageW(tool->hwnd, WM_NOTIFY, tool->id, reinterpret_cast<LPARAM>(&di));
  *set_item = (di.uFlags & TTF_DI_SETITEM) != 0;
  return answered_text(di.lpszText, di.szText, di.hinst);
}

// The tool's text; callbacks ask the tool's window. May run the tool's window's code, so the
// index is looked up again by the caller.
std::u16string fetch_text(Tip* t, int index) {
  Tool& tool = t->tools[static_cast<size_t>(index)];
  switch (tool.kind) {
    case TextKind::Text: return tool.text;
    case TextKind::Resource: return load_string(tool.hinst, tool.res_id);
    case TextKind::Callback: break;
  }
  HWND tip = t->hwnd, hwnd = tool.hwnd;
  UINT_PTR id = tool.id;
  bool set_item = false;
  std::u16string text = tool.unicode_notify ? ask_text<NMTTDISPINFOW>(t, &tool, TTN_GETDISPINFOW, &set_item)
                                            : ask_text<NMTTDISPINFOA>(t, &tool, TTN_GETDISPINFOA, &set_item);
  if (!IsWindow(tip)) return text;
  int again = find_tool(t, hwnd, id);
  if (set_item && again >= 0) {
    // The receiver asked us to keep the answer: the tool stops asking.
    Tool& kept = t->tools[static_cast<size_t>(again)];
    kept.kind = TextKind::Text;
    kept.text = text;
  }
  return text;
}

// ---- showing and hiding ----------------------------------------------------------------------

// Without TTS_NOPREFIX a tip shares its string with a menu item: the text ends at a tab and
// ampersands are not shown.
std::u16string display_text(const Tip* t) {
  if (style(t) & TTS_NOPREFIX) return t->text;
  return t->text.substr(0, t->text.find(u'\t'));
}

UINT draw_flags(const Tip* t) {
  UINT f = (style(t) & TTS_NOPREFIX) ? DT_NOPREFIX : DT_HIDEPREFIX;
  return f | (t->max_width >= 0 ? DT_WORDBREAK : DT_SINGLELINE);
}

SIZE window_size(const Tip* t) {
  std::u16string s = display_text(t);
  HDC dc = GetDC(t->hwnd);
  FontScope f(dc, t->font);
  RECT r{0, 0, t->max_width >= 0 ? t->max_width : 0, 0};
  DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &r, draw_flags(t) | DT_CALCRECT);
  ReleaseDC(t->hwnd, dc);
  RECT w{0, 0, r.right - r.left + 2 * kPadX + t->margin.left + t->margin.right,
         r.bottom - r.top + 2 * kPadY + t->margin.top + t->margin.bottom};
  AdjustWindowRectEx(&w, style(t), FALSE, static_cast<DWORD>(GetWindowLongW(t->hwnd, GWL_EXSTYLE)));
  return SIZE{w.right - w.left, w.bottom - w.top};
}

// Below the cursor, or centred below the tool with TTF_CENTERTIP; above when there is no room
// below, and moved in from the screen's right and left edges.
POINT default_position(const Tool& tool, SIZE size) {
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  POINT p{};
  if (tool.flags & TTF_CENTERTIP) {
    RECT r = tool.rect;
    HWND w = tool.hwnd;
    if (tool.flags & TTF_IDISHWND) {
      w = reinterpret_cast<HWND>(tool.id);
      GetClientRect(w, &r);
    }
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    p = {(r.left + r.right - size.cx) / 2, r.bottom + 2};
    if (p.y + size.cy > sh) p.y = r.top - size.cy - 2;
  } else {
    POINT c;
    GetCursorPos(&c);
    p = {c.x, c.y + kBelowCursor};
    if (p.y + size.cy > sh) p.y = c.y - size.cy;
  }
  p.x = std::max(0, std::min<int>(p.x, sw - size.cx));
  p.y = std::max<int>(p.y, 0);
  return p;
}

void hide(Tip* t) {
  if (t->shown < 0) return;
  Tool tool = t->tools[static_cast<size_t>(t->shown)];
  t->shown = -1;
  KillTimer(t->hwnd, kPopTimer);
  SetWindowPos(t->hwnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  notify(t, tool, TTN_POP);
}

// The mouse is no longer on any tool we know of.
void forget_hover(Tip* t) {
  KillTimer(t->hwnd, kShowTimer);
  t->waiting = false;
  KillTimer(t->hwnd, kLeaveTimer);
  t->hover = -1;
  t->hover_pt = {-1, -1};
}

void show(Tip* t) {
  HWND h = t->hwnd;
  int index = t->hover;
  if (index < 0) return;
  HWND tool_hwnd = t->tools[static_cast<size_t>(index)].hwnd;
  UINT_PTR tool_id = t->tools[static_cast<size_t>(index)].id;
  std::u16string text = fetch_text(t, index);
  if (!IsWindow(h) || (index = find_tool(t, tool_hwnd, tool_id)) < 0 || index != t->hover) return;
  if (text.empty()) return;  // a tool without text shows nothing, and stays the current one
  t->text = std::move(text);
  t->shown = index;
  LRESULT placed = notify(t, t->tools[static_cast<size_t>(index)], TTN_SHOW);
  if (!IsWindow(h) || t->shown < 0) return;
  SIZE size = window_size(t);
  POINT pos;
  if (placed) {
    RECT wr;
    GetWindowRect(h, &wr);
    pos = {wr.left, wr.top};
  } else {
    pos = default_position(t->tools[static_cast<size_t>(t->shown)], size);
  }
  SetWindowPos(h, HWND_TOPMOST, pos.x, pos.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (!IsWindow(h)) return;
  InvalidateRect(h, nullptr, TRUE);
  SetTimer(h, kPopTimer, static_cast<UINT>(t->delay[TTDT_AUTOPOP]), nullptr);
}

// The text of the tip on display changed: it takes the new size where it stands.
void refresh(Tip* t) {
  if (t->shown < 0) return;
  HWND h = t->hwnd;
  HWND tool_hwnd = t->tools[static_cast<size_t>(t->shown)].hwnd;
  UINT_PTR tool_id = t->tools[static_cast<size_t>(t->shown)].id;
  std::u16string text = fetch_text(t, t->shown);
  if (!IsWindow(h) || t->shown < 0 || find_tool(t, tool_hwnd, tool_id) != t->shown) return;
  t->text = std::move(text);
  SIZE size = window_size(t);
  SetWindowPos(h, nullptr, 0, 0, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOZORDER);
  InvalidateRect(h, nullptr, TRUE);
}

// Without TTS_ALWAYSTIP a tip shows only while the window it belongs to is active.
bool may_show(const Tip* t) {
  if (!t->active) return false;
  if (style(t) & TTS_ALWAYSTIP) return true;
  HWND active = GetActiveWindow();
  HWND owner = GetWindow(t->hwnd, GW_OWNER);
  return active && (!owner || active == owner);
}

// The tool under the cursor now, found through TTM_WINDOWFROMPOINT so that an owner's answer
// (a disabled control under its parent) counts.
int tool_under_cursor(Tip* t) {
  POINT screen;
  GetCursorPos(&screen);
  POINT q = screen;
  HWND w = reinterpret_cast<HWND>(SendMessageW(t->hwnd, TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&q)));
  if (!w || !IsWindow(t->hwnd)) return -1;
  POINT c = screen;
  ScreenToClient(w, &c);
  return tool_at(t, w, c);
}

void start_wait(Tip* t, int delay_kind) {
  t->waiting = true;
  SetTimer(t->hwnd, kShowTimer, static_cast<UINT>(t->delay[delay_kind]), nullptr);
  SetTimer(t->hwnd, kLeaveTimer, kLeaveCheckMs, nullptr);
}

// A relayed mouse move onto tool `index` (-1: none) at screen point `pt`.
void mouse_at(Tip* t, int index, POINT pt) {
  if (index == t->hover) {
    // The tip waits for the mouse to rest: a move before it shows starts the wait again.
    if (index >= 0 && t->shown < 0 && t->waiting && (pt.x != t->hover_pt.x || pt.y != t->hover_pt.y)) {
      t->hover_pt = pt;
      start_wait(t, TTDT_INITIAL);
    }
    return;
  }
  bool was_shown = t->shown >= 0;
  HWND h = t->hwnd;
  hide(t);
  if (!IsWindow(h)) return;
  forget_hover(t);
  if (index < 0 || index >= static_cast<int>(t->tools.size()) || !t->active) return;
  t->hover = index;
  t->hover_pt = pt;
  // Going from one tip straight to the next waits only the reshow delay.
  start_wait(t, was_shown ? TTDT_RESHOW : TTDT_INITIAL);
}

void relay(Tip* t, const MSG* m) {
  if (!m || !t->active) return;
  switch (m->message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
      POINT p{GET_X_LPARAM(m->lParam), GET_Y_LPARAM(m->lParam)};
      POINT screen = p;
      if (m->message == WM_NCMOUSEMOVE)
        ScreenToClient(m->hwnd, &p);
      else
        ClientToScreen(m->hwnd, &screen);
      mouse_at(t, tool_at(t, m->hwnd, p), screen);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      // A click hides the tip; it comes back only after the mouse has left the tool.
      HWND h = t->hwnd;
      hide(t);
      if (IsWindow(h)) {
        KillTimer(h, kShowTimer);
        t->waiting = false;
      }
      return;
    }
  }
}

void on_timer(Tip* t, WPARAM id) {
  HWND h = t->hwnd;
  switch (id) {
    case kShowTimer: {
      KillTimer(h, kShowTimer);
      t->waiting = false;
      if (t->hover < 0) return;
      int under = tool_under_cursor(t);
      if (!IsWindow(h)) return;
      if (under != t->hover) {
        forget_hover(t);
        return;
      }
      if (may_show(t)) show(t);
      return;
    }
    case kPopTimer: hide(t); return;
    case kLeaveTimer: {
      if (t->hover < 0) {
        KillTimer(h, kLeaveTimer);
        return;
      }
      int under = tool_under_cursor(t);
      if (!IsWindow(h) || under == t->hover) return;
      hide(t);
      if (IsWindow(h)) forget_hover(t);
      return;
    }
  }
}

// ---- messages about tools -------------------------------------------------------------------------

LRESULT add_tool(Tip* t, LPARAM lp, bool unicode) {
  ToolInfoIn in;
  if (!read_info(lp, &in)) return FALSE;
  Tool tool;
  tool.flags = in.flags;
  tool.hwnd = in.hwnd;
  tool.id = in.id;
  tool.rect = in.rect;
  tool.param = in.param;
  set_text(&tool, in.hinst, in.text, unicode);
  if (tool.hwnd)
    tool.unicode_notify =
        SendMessageW(tool.hwnd, WM_NOTIFYFORMAT, reinterpret_cast<WPARAM>(t->hwnd), NF_QUERY) == NFR_UNICODE;
  if (tool.flags & TTF_SUBCLASS) {
    tool.subclassed = (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
    subclass(tool.subclassed, t->hwnd);
  }
  t->tools.push_back(std::move(tool));
  return TRUE;
}

void remove_tool(Tip* t, int index) {
  HWND h = t->hwnd;
  if (index == t->shown) hide(t);
  if (!IsWindow(h) || index >= static_cast<int>(t->tools.size())) return;
  if (index == t->hover) forget_hover(t);
  Tool& tool = t->tools[static_cast<size_t>(index)];
  if (tool.subclassed) unsubclass(tool.subclassed, h);
  t->tools.erase(t->tools.begin() + index);
  if (t->hover > index) --t->hover;
  if (t->shown > index) --t->shown;
}

LRESULT del_tool(Tip* t, LPARAM lp) {
  ToolInfoIn in;
  if (!read_info(lp, &in)) return 0;
  int i = find_tool(t, in);
  if (i >= 0) remove_tool(t, i);
  return 0;
}

template <class Info>
void write_info(const Tool& tool, Info* out) {
  out->uFlags = tool.flags;
  out->hwnd = tool.hwnd;
  out->uId = tool.id;
  out->rect = tool.rect;
  out->hinst = tool.hinst;
  if (out->cbSize >= TTTOOLINFOW_V2_SIZE) out->lParam = tool.param;
  if (tool.kind == TextKind::Callback) {
    out->lpszText = reinterpret_cast<decltype(out->lpszText)>(LPSTR_TEXTCALLBACKW);
  } else if (tool.kind == TextKind::Resource) {
    out->lpszText = reinterpret_cast<decltype(out->lpszText)>(static_cast<UINT_PTR>(tool.res_id));
  } else if (out->lpszText) {
    // The record's buffer holds at most the classic 80 characters.
    std::u16string s = tool.text.substr(0, kOldTextMax - 1);
    copy_text_out(s, reinterpret_cast<LPARAM>(out->lpszText), sizeof(*out->lpszText) == 2);
  }
}

LRESULT get_tool_info(const Tip* t, LPARAM lp, bool unicode) {
  ToolInfoIn in;
  if (!read_info(lp, &in)) return FALSE;
  int i = find_tool(t, in);
  if (i < 0) return FALSE;
  if (unicode)
    write_info(t->tools[static_cast<size_t>(i)], reinterpret_cast<TTTOOLINFOW*>(lp));
  else
    write_info(t->tools[static_cast<size_t>(i)], reinterpret_cast<TTTOOLINFOA*>(lp));
  return TRUE;
}

LRESULT get_current_tool(const Tip* t, LPARAM lp, bool unicode) {
  if (t->shown < 0) return FALSE;
  if (!lp) return TRUE;
  const auto* ti = reinterpret_cast<const TTTOOLINFOW*>(lp);
  if (ti->cbSize < TTTOOLINFOW_V1_SIZE) return FALSE;
  if (unicode)
    write_info(t->tools[static_cast<size_t>(t->shown)], reinterpret_cast<TTTOOLINFOW*>(lp));
  else
    write_info(t->tools[static_cast<size_t>(t->shown)], reinterpret_cast<TTTOOLINFOA*>(lp));
  return TRUE;
}

LRESULT set_tool_info(Tip* t, LPARAM lp, bool unicode) {
  ToolInfoIn in;
  if (!read_info(lp, &in)) return 0;
  int i = find_tool(t, in);
  if (i < 0) return 0;
  Tool& tool = t->tools[static_cast<size_t>(i)];
  // The subclass stays as it was made: Windows, too, does not subclass again here.
  tool.flags = (in.flags & ~static_cast<UINT>(TTF_SUBCLASS)) | (tool.flags & TTF_SUBCLASS);
  tool.rect = in.rect;
  if (in.has_param) tool.param = in.param;
  set_text(&tool, in.hinst, in.text, unicode);
  if (i == t->shown) refresh(t);
  return 0;
}

LRESULT update_tip_text(Tip* t, LPARAM lp, bool unicode) {
  ToolInfoIn in;
  if (!read_info(lp, &in)) return 0;
  int i = find_tool(t, in);
  if (i < 0) return 0;
  set_text(&t->tools[static_cast<size_t>(i)], in.hinst, in.text, unicode);
  if (i == t->shown) refresh(t);
  return 0;
}

LRESULT new_tool_rect(Tip* t, LPARAM lp) {
  ToolInfoIn in;
  if (!read_info(lp, &in)) return 0;
  int i = find_tool(t, in);
  if (i >= 0) t->tools[static_cast<size_t>(i)].rect = in.rect;
  return 0;
}

// wParam is the buffer's size in characters; callers that give none have the classic 80.
LRESULT get_text(Tip* t, WPARAM wp, LPARAM lp, bool unicode) {
  ToolInfoIn in;
  if (!read_info(lp, &in) || !in.text) return 0;
  int i = find_tool(t, in);
  int max = wp ? static_cast<int>(wp) : kOldTextMax;
  std::u16string s;
  if (i >= 0) {
    const Tool& tool = t->tools[static_cast<size_t>(i)];
    if (tool.kind == TextKind::Text) s = tool.text;
    if (tool.kind == TextKind::Resource) s = load_string(tool.hinst, tool.res_id);
  }
  auto* ti = reinterpret_cast<TTTOOLINFOW*>(lp);
  return plat::user::copy_out(s, ti->lpszText, max, unicode);
}

// TTM_ADJUSTRECT: a text rectangle becomes the window rectangle that shows it there (`larger`),
// or back; both in screen coordinates.
LRESULT adjust_rect(const Tip* t, bool larger, RECT* r) {
  if (!r) return FALSE;
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, style(t), FALSE, static_cast<DWORD>(GetWindowLongW(t->hwnd, GWL_EXSTYLE)));
  RECT out{frame.left - kPadX - t->margin.left, frame.top - kPadY - t->margin.top,
           frame.right + kPadX + t->margin.right, frame.bottom + kPadY + t->margin.bottom};
  int sign = larger ? 1 : -1;
  r->left += sign * out.left;
  r->top += sign * out.top;
  r->right += sign * out.right;
  r->bottom += sign * out.bottom;
  return TRUE;
}

// ---- painting -----------------------------------------------------------------------------------

void paint(Tip* t, HDC dc) {
  RECT r;
  GetClientRect(t->hwnd, &r);
  FillRect(dc, &r, GetSysColorBrush(COLOR_INFOBK));
  FontScope f(dc, t->font);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  SetBkMode(dc, TRANSPARENT);
  r.left += kPadX + t->margin.left;
  r.top += kPadY + t->margin.top;
  r.right -= kPadX + t->margin.right;
  r.bottom -= kPadY + t->margin.bottom;
  std::u16string s = display_text(t);
  DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &r, draw_flags(t));
}

void on_create(Tip* t) {
  for (int k : {TTDT_INITIAL, TTDT_AUTOPOP, TTDT_RESHOW}) t->delay[k] = default_delay(k);
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
    t->font = CreateFontIndirectW(&ncm.lfStatusFont);
    t->own_font = t->font != nullptr;
  }
}

void on_destroy(Tip* t) {
  HWND h = t->hwnd;
  for (Tool& tool : t->tools)
    if (tool.subclassed) unsubclass(tool.subclassed, h);
  t->tools.clear();
  t->shown = t->hover = -1;
  if (t->own_font) DeleteObject(t->font);
  t->font = nullptr;
  t->own_font = false;
}

}  // namespace

LRESULT CALLBACK tooltip_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Tip* t = attach_state<Tip>(h, msg);
  if (!t) return DefWindowProcW(h, msg, wp, lp);
  switch (msg) {
    case WM_NCCREATE:
      // A tip is a bordered tool window whatever its creator asked for.
      SetWindowLongW(h, GWL_STYLE, GetWindowLongW(h, GWL_STYLE) | WS_BORDER);
      SetWindowLongW(h, GWL_EXSTYLE, GetWindowLongW(h, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
      return DefWindowProcW(h, msg, wp, lp);
    case WM_CREATE: on_create(t); return 0;
    case WM_DESTROY: on_destroy(t); return 0;
    case WM_SETFONT:
      if (t->own_font) DeleteObject(t->font);
      t->font = reinterpret_cast<HFONT>(wp);
      t->own_font = false;
      if (LOWORD(lp)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(t->font);
    case WM_GETTEXT: return plat::user::copy_out(t->text, reinterpret_cast<void*>(lp), static_cast<int>(wp), true);
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(t->text.size());
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(h, wp, [&](HDC dc) { paint(t, dc); }); return 0;
    case WM_TIMER: on_timer(t, wp); return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST:
      // A transparent tool's tip lets the mouse through to what lies beneath.
      if (t->shown >= 0 && (t->tools[static_cast<size_t>(t->shown)].flags & TTF_TRANSPARENT)) return HTTRANSPARENT;
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The mouse on the tip itself: the tip gets out of the way.
      hide(t);
      return 0;

    case TTM_ACTIVATE:
      t->active = wp != 0;
      if (!t->active) {
        hide(t);
        if (IsWindow(h)) forget_hover(t);
      }
      return 0;
    case TTM_SETDELAYTIME: set_delay(t, static_cast<int>(wp), static_cast<short>(LOWORD(lp))); return 0;
    case TTM_GETDELAYTIME: return (wp >= TTDT_RESHOW && wp <= TTDT_INITIAL) ? t->delay[wp] : t->delay[TTDT_INITIAL];
    case TTM_ADDTOOLA:
    case TTM_ADDTOOLW: return add_tool(t, lp, msg == TTM_ADDTOOLW);
    case TTM_DELTOOLA:
    case TTM_DELTOOLW: return del_tool(t, lp);
    case TTM_NEWTOOLRECTA:
    case TTM_NEWTOOLRECTW: return new_tool_rect(t, lp);
    case TTM_GETTOOLINFOA:
    case TTM_GETTOOLINFOW: return get_tool_info(t, lp, msg == TTM_GETTOOLINFOW);
    case TTM_SETTOOLINFOA:
    case TTM_SETTOOLINFOW: return set_tool_info(t, lp, msg == TTM_SETTOOLINFOW);
    case TTM_GETTEXTA:
    case TTM_GETTEXTW: return get_text(t, wp, lp, msg == TTM_GETTEXTW);
    case TTM_UPDATETIPTEXTA:
    case TTM_UPDATETIPTEXTW: return update_tip_text(t, lp, msg == TTM_UPDATETIPTEXTW);
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(t->tools.size());
    case TTM_GETCURRENTTOOLA:
    case TTM_GETCURRENTTOOLW: return get_current_tool(t, lp, msg == TTM_GETCURRENTTOOLW);
    case TTM_RELAYEVENT: relay(t, reinterpret_cast<const MSG*>(lp)); return 0;
    case TTM_WINDOWFROMPOINT: return lp ? reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<POINT*>(lp))) : 0;
    case TTM_SETMAXTIPWIDTH: {
      int old = t->max_width;
      t->max_width = static_cast<int>(lp);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return t->max_width;
    case TTM_SETMARGIN:
      if (lp) t->margin = *reinterpret_cast<const RECT*>(lp);
      return 0;
    case TTM_GETMARGIN:
      if (lp) *reinterpret_cast<RECT*>(lp) = t->margin;
      return 0;
    case TTM_POP:
      // Unlike a click, a pop lets the next relayed move start a new tip on the same tool.
      hide(t);
      if (IsWindow(h)) forget_hover(t);
      return 0;
    case TTM_ADJUSTRECT: return adjust_rect(t, wp != 0, reinterpret_cast<RECT*>(lp));
    case TTM_UPDATE:
      if (t->shown >= 0) {
        t->hover = t->shown;
        show(t);
      }
      return 0;
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace plat::comctl
