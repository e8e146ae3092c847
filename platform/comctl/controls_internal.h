// Pieces the standard controls share: their state record behind the window, notifications to
// the parent, colours from WM_CTLCOLOR*, fonts, text in the classic look and the
// window procedures.
#pragma once
#include <windows.h>

#include <string>

namespace plat::comctl {

// Every control keeps a pointer to its state record in its first window extra bytes.
constexpr int kStateExtra = sizeof(void*);

template <class T>
T* state_of(HWND hwnd) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, 0));
}

// Creates the record on WM_NCCREATE and deletes it on WM_NCDESTROY; returns the record for
// any message in between (nullptr before WM_NCCREATE and after WM_NCDESTROY).
template <class T>
T* attach_state(HWND hwnd, UINT msg) {
  if (msg == WM_NCCREATE) {
    T* s = new T;
    s->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(s));
    return s;
  }
  T* s = state_of<T>(hwnd);
  if (msg == WM_NCDESTROY && s) {
    SetWindowLongPtrW(hwnd, 0, 0);
    delete s;
    return nullptr;
  }
  return s;
}

// The controls' window procedures, registered from the list in startup.cpp. They are Unicode
// (text is kept as UTF-16).
LRESULT CALLBACK button_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK combo_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK combolist_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK edit_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK header_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK listbox_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK listview_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK scrollbar_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK static_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK tab_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK tooltip_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK tree_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK updown_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp);

DWORD style_of(HWND hwnd);
// The client point a mouse message carries (signed: left of or above the window is negative).
inline POINT point_of(LPARAM lp) { return POINT{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))}; }
int control_id(HWND hwnd);
// WM_COMMAND with the control's id and `code` to the parent.
void notify_parent(HWND hwnd, UINT code);
// WM_NOTIFY to the parent: fills the header of `nm` (the control, its id and `code`) and
// returns the parent's answer, 0 without a parent.
LRESULT send_notify(HWND control, NMHDR* nm, UINT code);
// A notification that is its header alone (NM_CLICK, TCN_SELCHANGE, ...).
LRESULT notify_code(HWND control, UINT code);
// Sends `msg` (a WM_CTLCOLOR* message) to the parent and returns its brush; without an answer
// the default colours of that message are set in `dc` and its brush returned.
HBRUSH control_color(HWND hwnd, HDC dc, UINT msg);

// Asks `owner` to draw an item of an owner-drawn control (WM_DRAWITEM).
struct OwnerDraw {
  UINT type;  // ODT_
  HWND control;
  UINT item = 0;
  UINT action = ODA_DRAWENTIRE;
  UINT state = 0;  // ODS_
  ULONG_PTR data = 0;
};
void send_draw_item(HWND owner, const OwnerDraw& what, HDC dc, const RECT& r);

// WM_SETFONT of a control that only draws with its font: kept, and repainted when asked.
template <class T>
void keep_font(T* s, WPARAM wp, LPARAM lp) {
  s->font = reinterpret_cast<HFONT>(wp);
  if (LOWORD(lp)) InvalidateRect(s->hwnd, nullptr, TRUE);
}
// WM_SETTEXT of a control that shows its window text: stored by the default, then repainted.
LRESULT set_text_and_repaint(HWND hwnd, WPARAM wp, LPARAM lp);

// The font a control draws with: the one given by WM_SETFONT, else the system font.
HFONT font_or_default(HFONT font);

// Selects a font into a DC for a scope.
class FontScope {
 public:
  FontScope(HDC dc, HFONT font) : dc_(dc), old_(SelectObject(dc, font_or_default(font))) {}
  ~FontScope() { SelectObject(dc_, old_); }
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Text metrics of a font, measured on a memory DC (works before and without painting).
TEXTMETRICW font_metrics(HFONT font);
int text_width(HFONT font, const std::u16string& text);

// The window's text, read through WM_GETTEXT.
std::u16string window_text(HWND hwnd);
// The size of an icon or a bitmap.
SIZE image_size(HANDLE image, bool icon);

// DrawText in the current text colour, or embossed (the disabled look) when `disabled`.
void draw_text(HDC dc, const std::u16string& text, RECT r, UINT format, bool disabled);

// Runs `paint(dc)` for a WM_PAINT (BeginPaint/EndPaint), or on the DC a WM_PAINT or
// WM_PRINTCLIENT carries in wParam (subclasses paint controls into their own DCs that way).
template <class F>
void paint_message(HWND hwnd, WPARAM wp, F&& paint) {
  if (wp) {
    paint(reinterpret_cast<HDC>(wp));
    return;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) paint(dc);
  EndPaint(hwnd, &ps);
}

// Narrow or wide text of a message parameter, as the caller passed it.
std::u16string text_param(LPARAM lp, bool unicode);
// Copies `text` into a caller's buffer (without a length limit, as LB_GETTEXT does); returns
// the characters copied.
int copy_text_out(const std::u16string& text, LPARAM buf, bool unicode);
// WM_GETTEXT's answer: at most `max` - 1 characters of `text` and a terminating zero in the
// caller's buffer; returns the characters copied.
LRESULT copy_text_limited(const std::u16string& text, WPARAM max, LPARAM buf);
// Length of `text` as the caller counts it.
int text_length(const std::u16string& text, bool unicode);

// The control procedures are Unicode. A caller of the narrow set reaches them through this
// translator, which converts the text of the controls' own messages (LB_ADDSTRING,
// CB_GETLBTEXT, EM_REPLACESEL, ...); false when the message carries no text.
bool translate_text_message(WNDPROC proc, bool caller_unicode, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                            LRESULT* result);

// ---- shared list model (list boxes and the combo box's list) -------------------------------
int find_string(const std::u16string& item, const std::u16string& text, bool exact);

}  // namespace plat::comctl
