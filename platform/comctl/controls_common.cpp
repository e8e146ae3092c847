// Helpers shared by the standard controls.
#include "comctl/controls_internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "user/user_internal.h"

namespace plat::comctl {

// Connects a control to the windows and callers around it: events, colour requests and item
// drawing go to its parent, and text moves in and out of message parameters. Messages are sent
// rather than posted, so the receiver has acted by the time a helper returns, and structures on
// the stack stay valid throughout. Fonts and text are measured on one shared memory DC, with the
// font selected just for the call. A table of text messages drives the conversion between callers
// and window procedures of different character width.
DWORD style_of(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

int control_id(HWND hwnd) { return static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID)); }

// Id and code share wParam, the id in the low word: id 5 with EN_CHANGE (0x0300) arrives as
// 0x03000005, and a larger id loses its upper bits. The handler may destroy the control before
// this returns.
void notify_parent(HWND hwnd, UINT code) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(control_id(hwnd) & 0xFFFF, code), reinterpret_cast<LPARAM>(hwnd));
}

// `nm` may be the header of a larger structure that the caller has filled in. The parent gets the
// pointer itself, so what it writes there can be read after the call.
LRESULT send_notify(HWND control, NMHDR* nm, UINT code) {
  nm->hwndFrom = control;
  nm->idFrom = static_cast<UINT_PTR>(control_id(control));
  nm->code = code;
  HWND parent = GetParent(control);
  return parent ? SendMessageW(parent, WM_NOTIFY, nm->idFrom, reinterpret_cast<LPARAM>(nm)) : 0;
}

LRESULT notify_code(HWND control, UINT code) {
  NMHDR nm{};
  return send_notify(control, &nm, code);
}

// A parent that returns a brush normally sets the colours in `dc` too, so they are left alone
// then. The brush belongs to the parent or the system; callers must not delete it.
HBRUSH control_color(HWND hwnd, HDC dc, UINT msg) {
  HWND parent = GetParent(hwnd);
  HBRUSH br = parent ? reinterpret_cast<HBRUSH>(
                           SendMessageW(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)))
                     : nullptr;
  if (br) return br;
  // What DefWindowProc answers for the message.
  bool window_colors = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(window_colors ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(window_colors ? COLOR_WINDOW : COLOR_BTNFACE));
  if (msg == WM_CTLCOLORSCROLLBAR) return GetSysColorBrush(COLOR_SCROLLBAR);
  return GetSysColorBrush(window_colors ? COLOR_WINDOW : COLOR_BTNFACE);
}

void send_draw_item(HWND owner, const OwnerDraw& what, HDC dc, const RECT& r) {
  if (!owner) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = what.type;
  dis.CtlID = static_cast<UINT>(control_id(what.control));
  dis.itemID = what.item;
  dis.itemAction = what.action;
  dis.itemState = what.state;
  dis.hwndItem = what.control;
  dis.hDC = dc;
  dis.rcItem = r;
  dis.itemData = what.data;
  SendMessageW(owner, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

LRESULT set_text_and_repaint(HWND hwnd, WPARAM wp, LPARAM lp) {
  LRESULT r = DefWindowProcW(hwnd, WM_SETTEXT, wp, lp);
  InvalidateRect(hwnd, nullptr, TRUE);
  return r;
}

HFONT font_or_default(HFONT font) { return font ? font : static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

namespace {
// Made on first use and kept for the life of the program. Being compatible with the screen, it
// measures as the screen does without needing a window's DC.
HDC measure_dc() {
  static HDC dc = CreateCompatibleDC(nullptr);
  return dc;
}
}  // namespace

TEXTMETRICW font_metrics(HFONT font) {
  TEXTMETRICW tm{};
  FontScope f(measure_dc(), font);
  GetTextMetricsW(measure_dc(), &tm);
  return tm;
}

int text_width(HFONT font, const std::u16string& text) {
  SIZE sz{};
  FontScope f(measure_dc(), font);
  GetTextExtentPoint32W(measure_dc(), reinterpret_cast<LPCWSTR>(text.data()), static_cast<int>(text.size()), &sz);
  return sz.cx;
}

std::u16string window_text(HWND h) {
  // The length only sizes the buffer, plus one unit for the terminator. It may be larger than the
  // text, so the second call's count decides what is kept.
  int n = GetWindowTextLengthW(h);
  std::u16string t(static_cast<size_t>(n) + 1, u'\0');
  n = GetWindowTextW(h, t.data(), n + 1);
  t.resize(static_cast<size_t>(std::max(n, 0)));
  return t;
}

SIZE image_size(HANDLE image, bool icon) {
  SIZE s{0, 0};
  if (!image) return s;
  BITMAP bm{};
  if (icon) {
    ICONINFO ii{};
    if (!GetIconInfo(static_cast<HICON>(image), &ii)) return s;
    // GetIconInfo hands over copies of the bitmaps, hence the DeleteObject calls below. A
    // monochrome 32 by 32 icon has only a 32 by 64 mask, which halving turns back into 32 by 32.
    GetObjectW(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof(bm), &bm);
    // A monochrome icon keeps its AND and XOR masks in one bitmap of twice the height.
    s = {bm.bmWidth, ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2};
    if (ii.hbmColor) DeleteObject(ii.hbmColor);
    if (ii.hbmMask) DeleteObject(ii.hbmMask);
  } else if (GetObjectW(image, sizeof(bm), &bm)) {
    s = {bm.bmWidth, bm.bmHeight};
  }
  return s;
}

void draw_text(HDC dc, const std::u16string& text, RECT r, UINT format, bool disabled) {
  auto p = reinterpret_cast<LPCWSTR>(text.data());
  int n = static_cast<int>(text.size());
  if (disabled)
    plat::painter::embossed_text(dc, p, n, r, format);
  else
    DrawTextW(dc, p, n, &r, format);
}

std::u16string text_param(LPARAM lp, bool unicode) {
  if (!lp) return {};
  if (unicode) return reinterpret_cast<const char16_t*>(lp);
  return plat::user::widen(reinterpret_cast<const char*>(lp));
}

// The terminator is copied too, so the buffer needs room for one unit more than the returned
// count: "abc" writes 8 bytes for a wide caller and 4 for a narrow one, and returns 3 for both.
int copy_text_out(const std::u16string& text, LPARAM buf, bool unicode) {
  if (!buf) return 0;
  if (unicode) {
    std::memcpy(reinterpret_cast<void*>(buf), text.c_str(), (text.size() + 1) * sizeof(char16_t));
    return static_cast<int>(text.size());
  }
  std::string s = plat::user::narrow(text.data(), static_cast<int>(text.size()));
  std::memcpy(reinterpret_cast<void*>(buf), s.c_str(), s.size() + 1);
  return static_cast<int>(s.size());
}

// `max` counts the terminator: "hello" with `max` 4 stores "hel" and a zero and returns 3. A `max`
// of 0 leaves before the subtraction, which would wrap around.
LRESULT copy_text_limited(const std::u16string& text, WPARAM max, LPARAM buf) {
  if (!max || !buf) return 0;
  size_t n = std::min(text.size(), static_cast<size_t>(max) - 1);
  auto* out = reinterpret_cast<char16_t*>(buf);
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out);
  out[n] = 0;
  return static_cast<LRESULT>(n);
}

int text_length(const std::u16string& text, bool unicode) {
  return unicode ? static_cast<int>(text.size())
                 : static_cast<int>(plat::user::narrow(text.data(), static_cast<int>(text.size())).size());
}

// Ignores case and compares the whole item or, without `exact`, its beginning: "bl" finds "Blue"
// only as a prefix, and an empty text then fits every item. The result is 1 or 0, not an index.
int find_string(const std::u16string& item, const std::u16string& text, bool exact) {
  if (exact ? item.size() != text.size() : item.size() < text.size()) return false;
  std::u16string a = plat::user::upper(item.substr(0, text.size()));
  return a == plat::user::upper(text);
}

// ---- narrow callers ---------------------------------------------------------------------------

namespace {

enum class TextArg { None, In, Out, OutLen };

// Which messages carry text, for which classes. `needs_strings` lists owner-drawn lists whose
// items are plain data unless they have strings.
struct TextMessage {
  UINT msg;
  const char16_t* cls;  // class name (upper case), nullptr for any control of the table
  TextArg arg;
};

// A row applies only when message and class both match. List messages appear twice because a combo
// box's drop-down list has a class of its own.
const TextMessage kTextMessages[] = {
    {LB_ADDSTRING, u"LISTBOX", TextArg::In},         {LB_INSERTSTRING, u"LISTBOX", TextArg::In},
    {LB_FINDSTRING, u"LISTBOX", TextArg::In},        {LB_FINDSTRINGEXACT, u"LISTBOX", TextArg::In},
    {LB_SELECTSTRING, u"LISTBOX", TextArg::In},      {LB_GETTEXT, u"LISTBOX", TextArg::Out},
    {LB_GETTEXTLEN, u"LISTBOX", TextArg::OutLen},    {LB_ADDSTRING, u"COMBOLBOX", TextArg::In},
    {LB_INSERTSTRING, u"COMBOLBOX", TextArg::In},    {LB_FINDSTRING, u"COMBOLBOX", TextArg::In},
    {LB_FINDSTRINGEXACT, u"COMBOLBOX", TextArg::In}, {LB_SELECTSTRING, u"COMBOLBOX", TextArg::In},
    {LB_GETTEXT, u"COMBOLBOX", TextArg::Out},        {LB_GETTEXTLEN, u"COMBOLBOX", TextArg::OutLen},
    {CB_ADDSTRING, u"COMBOBOX", TextArg::In},        {CB_INSERTSTRING, u"COMBOBOX", TextArg::In},
    {CB_FINDSTRING, u"COMBOBOX", TextArg::In},       {CB_FINDSTRINGEXACT, u"COMBOBOX", TextArg::In},
    {CB_SELECTSTRING, u"COMBOBOX", TextArg::In},     {CB_GETLBTEXT, u"COMBOBOX", TextArg::Out},
    {CB_GETLBTEXTLEN, u"COMBOBOX", TextArg::OutLen}, {EM_REPLACESEL, u"EDIT", TextArg::In},
};

std::u16string class_key(HWND hwnd) {
  char16_t buf[32];
  int n = GetClassNameW(hwnd, reinterpret_cast<LPWSTR>(buf), 32);
  return plat::user::upper(std::u16string(buf, static_cast<size_t>(std::max(n, 0))));
}

// Without strings, an owner-drawn list's item parameter is a plain value, and reading it as a text
// pointer would go to a meaningless address.
bool has_strings(HWND hwnd, const std::u16string& cls) {
  DWORD s = style_of(hwnd);
  if (cls == u"COMBOBOX") return !(s & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (s & CBS_HASSTRINGS);
  if (cls == u"LISTBOX" || cls == u"COMBOLBOX")
    return !(s & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (s & LBS_HASSTRINGS);
  return true;
}

}  // namespace

// `proc` is taken to expect the width the caller does not use, so wide text is narrowed and narrow
// text widened. On false, `*result` is not set and the message has not been sent.
bool translate_text_message(WNDPROC proc, bool caller_unicode, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                            LRESULT* result) {
  const TextMessage* tm = nullptr;
  std::u16string cls;
  for (const TextMessage& t : kTextMessages) {
    if (t.msg != msg) continue;
    if (cls.empty()) cls = class_key(hwnd);
    if (cls == t.cls) {
      tm = &t;
      break;
    }
  }
  if (!tm || !has_strings(hwnd, cls)) return false;
  UINT len_msg = cls == u"COMBOBOX" ? CB_GETLBTEXTLEN : LB_GETTEXTLEN;
  switch (tm->arg) {
    case TextArg::None: return false;
    case TextArg::In: {
      if (!lp) return false;
      if (caller_unicode) {
        std::string s = plat::user::narrow(reinterpret_cast<const char16_t*>(lp));
        *result = proc(hwnd, msg, wp, reinterpret_cast<LPARAM>(s.c_str()));
      } else {
        std::u16string s = plat::user::widen(reinterpret_cast<const char*>(lp));
        *result = proc(hwnd, msg, wp, reinterpret_cast<LPARAM>(s.c_str()));
      }
      return true;
    }
    case TextArg::OutLen:
      // Code page 1252 maps one character to one unit both ways, so lengths agree.
      *result = proc(hwnd, msg, wp, lp);
      return true;
    case TextArg::Out: {
      // LB_GETTEXT and CB_GETLBTEXT carry no buffer size, so the length is asked first to size a
      // temporary buffer. A negative length, as for a bad index, is passed on as the answer.
      LRESULT n = proc(hwnd, len_msg, wp, 0);
      if (n < 0 || !lp) {
        *result = n < 0 ? n : 0;
        return true;
      }
      if (caller_unicode) {
        std::string buf(static_cast<size_t>(n) + 1, '\0');
        LRESULT got = proc(hwnd, msg, wp, reinterpret_cast<LPARAM>(buf.data()));
        if (got < 0) {
          *result = got;
          return true;
        }
        std::u16string w = plat::user::widen(buf.c_str());
        *result = copy_text_out(w, lp, true);
      } else {
        std::u16string buf(static_cast<size_t>(n) + 1, u'\0');
        LRESULT got = proc(hwnd, msg, wp, reinterpret_cast<LPARAM>(buf.data()));
        if (got < 0) {
          *result = got;
          return true;
        }
        *result = copy_text_out(std::u16string(buf.c_str()), lp, false);
      }
      return true;
    }
  }
  return false;
}

}  // namespace plat::comctl
