// MessageBox: a modal dialog built in memory, sized to its text and centred on its owner.
#include "user/dialog_internal.h"
#include "user/wm_internal.h"

#include <algorithm>

namespace plat::user::dlg {
namespace {

// layout finds both static controls by these ids and WM_COMMAND matches button ids, so neither may
// equal an id that buttons_of hands out.
constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 20;

struct Button {
  int id;
  const char16_t* text;
};

// Lives on message_box's stack. The dialog gets its address through lParam and keeps it in
// DWLP_USER, which holds because DialogBoxIndirectParamW returns only once the dialog has ended.
struct MessageBoxState {
  UINT type;
  std::vector<Button> buttons;
  HICON icon = nullptr;
  HWND owner = nullptr;
};

// The order counts twice: it is the left-to-right order on screen and the index that the
// MB_DEFMASK bits select. A type with no case here gets OK alone.
std::vector<Button> buttons_of(UINT type) {
  const Button ok{IDOK, u"OK"}, cancel{IDCANCEL, u"Cancel"}, abort{IDABORT, u"&Abort"}, retry{IDRETRY, u"&Retry"},
      ignore{IDIGNORE, u"&Ignore"}, yes{IDYES, u"&Yes"}, no{IDNO, u"&No"}, again{IDTRYAGAIN, u"&Try Again"},
      cont{IDCONTINUE, u"&Continue"};
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    case MB_CANCELTRYCONTINUE: return {cancel, again, cont};
  }
  return {ok};
}

// Null means no icon, and then message_box adds no icon control and layout reserves no room for
// one.
HICON icon_of(UINT type) {
  WORD id = 0;
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: id = 32513; break;
    case MB_ICONQUESTION: id = 32514; break;
    case MB_ICONEXCLAMATION: id = 32515; break;
    case MB_ICONASTERISK: id = 32516; break;
  }
  return id ? LoadIconW(nullptr, MAKEINTRESOURCEW(id)) : nullptr;
}

bool has_button(const MessageBoxState& s, int id) {
  return std::any_of(s.buttons.begin(), s.buttons.end(), [&](const Button& b) { return b.id == id; });
}

// Esc and closing answer Cancel where there is one, OK where OK is alone, else nothing.
bool escape_answer(const MessageBoxState& s, int* id) {
  // With MB_YESNO or MB_ABORTRETRYIGNORE neither test matches, so the result is false and *id
  // keeps its old value.
  if (has_button(s, IDCANCEL)) {
    *id = IDCANCEL;
    return true;
  }
  if (s.buttons.size() == 1 && s.buttons[0].id == IDOK) {
    *id = IDOK;
    return true;
  }
  return false;
}

// Builds an extended dialog template as a run of 16-bit words. The pointer from data() holds only
// until the next word is added, since the vector may move.
class TemplateWriter {
 public:
  void word(WORD v) { w_.push_back(v); }
  void dword(DWORD v) {
    word(LOWORD(v));
    word(HIWORD(v));
  }
  void text(const std::u16string& s) {
    for (char16_t c : s) word(c);
    word(0);
  }
  // Each item must start on a DWORD boundary, counted from the start of the buffer: after 33 words
  // one zero word is added, after 34 none.
  void align() {
    if (w_.size() % 2) word(0);
  }
  void item(DWORD style, int id, WORD cls, const std::u16string& title) {
    align();
    dword(0);
    dword(0);
    dword(style | WS_CHILD | WS_VISIBLE);
    for (int i = 0; i < 4; ++i) word(0);  // placed when the box initialises
    dword(static_cast<DWORD>(id));
    word(0xFFFF);
    word(cls);
    text(title);
    word(0);
  }
  const DLGTEMPLATE* data() const { return reinterpret_cast<const DLGTEMPLATE*>(w_.data()); }
  // Patches a word already written, as needed for the item count, which is known only after the
  // items are in.
  void set(size_t at, WORD v) { w_[at] = v; }
  size_t size() const { return w_.size(); }

 private:
  std::vector<WORD> w_;
};

// DT_CALCRECT draws nothing and just adjusts the rectangle. The width is the wrapping limit for
// DT_WORDBREAK text; single-line captions ignore it and pass 0.
SIZE text_size(HDC dc, const std::u16string& s, UINT flags, int width) {
  RECT r{0, 0, width, 0};
  DrawTextW(dc, s.c_str(), static_cast<int>(s.size()), &r, flags | DT_CALCRECT);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Converts dialog units to pixels by the dialog's font, so the dialog must exist already. The left
// and top are 0, which makes right and bottom the converted sizes.
RECT dlu(HWND dlg, int x, int y) {
  RECT r{0, 0, x, y};
  MapDialogRect(dlg, &r);
  return r;
}

void layout(HWND dlg, const MessageBoxState& s) {
  RECT wa;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &wa, 0);
  RECT margin = dlu(dlg, 7, 7), button = dlu(dlg, 50, 14), gap = dlu(dlg, 4, 7);
  int mx = margin.right, my = margin.bottom;

  // This DC serves only for measuring; the dialog's own font has to be selected or the sizes would
  // not match what the controls draw.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dlg, WM_GETFONT, 0, 0)));
  int icon_w = s.icon ? GetSystemMetrics(SM_CXICON) : 0, icon_h = s.icon ? GetSystemMetrics(SM_CYICON) : 0;
  int text_x = mx + (s.icon ? icon_w + 2 * mx : 0);
  // The text wraps where the box would pass five eighths of the work area. With a width of 1920,
  // text_x 62 and a margin of 10 that gives 1200 - 62 - 10 = 1128 pixels, and never less than 40.
  int max_text = std::max((wa.right - wa.left) * 5 / 8 - text_x - mx, 40);
  HWND text = GetDlgItem(dlg, kTextId);
  int len = GetWindowTextLengthW(text);
  std::u16string message(static_cast<size_t>(len) + 1, u'\0');
  message.resize(static_cast<size_t>(GetWindowTextW(text, message.data(), len + 1)));
  SIZE ts = text_size(dc, message, DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX, max_text);

  int bw = button.right, bh = button.bottom;
  // The buttons share one width, that of the widest caption plus two margins, but at least 50
  // dialog units.
  for (const Button& b : s.buttons) bw = std::max<int>(bw, text_size(dc, b.text, DT_SINGLELINE, 0).cx + 2 * mx);
  SelectObject(dc, old);
  DeleteDC(dc);

  int n = static_cast<int>(s.buttons.size());
  // Three buttons 75 wide with gaps of 6 need 3 * 75 + 2 * 6 = 237 pixels.
  int row = n * bw + (n - 1) * gap.right;
  int content_h = std::max<int>(icon_h, ts.cy);
  int cw = std::max<int>(text_x + ts.cx + mx, row + 2 * mx);
  int ch = my + content_h + gap.bottom + bh + my;

  if (s.icon) SetWindowPos(GetDlgItem(dlg, kIconId), nullptr, mx, my, icon_w, icon_h, SWP_NOZORDER | SWP_NOACTIVATE);
  // Text shorter than the icon is centred against it: 16 pixels beside a 32-pixel icon start 8
  // below the margin. Taller text starts at the margin.
  int text_y = my + (ts.cy < icon_h ? (icon_h - ts.cy) / 2 : 0);
  SetWindowPos(text, nullptr, text_x, text_y, ts.cx, ts.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  int x = (cw - row) / 2, y = ch - my - bh;
  for (const Button& b : s.buttons) {
    SetWindowPos(GetDlgItem(dlg, b.id), nullptr, x, y, bw, bh, SWP_NOZORDER | SWP_NOACTIVATE);
    x += bw + gap.right;
  }

  RECT frame{0, 0, cw, ch};
  // cw and ch are client sizes; the caption and borders come on top, according to the styles the
  // dialog really has.
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(dlg, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(dlg, GWL_EXSTYLE)));
  RECT around = wa;
  // A hidden or minimised owner gives no useful place, so the box is then centred in the work
  // area.
  if (s.owner && IsWindowVisible(s.owner) && !IsIconic(s.owner)) GetWindowRect(s.owner, &around);
  int w = frame.right - frame.left, h = frame.bottom - frame.top;
  int left = (around.left + around.right - w) / 2, top = (around.top + around.bottom - h) / 2;
  // The left and top limits are applied last, so a box larger than the work area keeps its
  // caption's start on screen and overflows to the right and below.
  left = std::max<int>(wa.left, std::min<int>(left, wa.right - w));
  top = std::max<int>(wa.top, std::min<int>(top, wa.bottom - h));
  SetWindowPos(dlg, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK message_box_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  auto* s = reinterpret_cast<MessageBoxState*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG: {
      s = reinterpret_cast<MessageBoxState*>(lp);
      SetWindowLongPtrW(dlg, DWLP_USER, lp);
      if (s->icon) SendDlgItemMessageW(dlg, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(s->icon), 0);
      layout(dlg, *s);
      // The bits count in steps of 0x100, so MB_DEFBUTTON3 gives index 2. With just two buttons
      // that is out of range and the first one becomes the default.
      size_t def = (s->type & MB_DEFMASK) >> 8;
      if (def >= s->buttons.size()) def = 0;
      int id = s->buttons[def].id;
      SendMessageW(dlg, DM_SETDEFID, static_cast<WPARAM>(id), 0);
      SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, id)), TRUE);
      // FALSE tells the dialog manager to leave the focus where WM_NEXTDLGCTL has just put it.
      return FALSE;
    }
    case WM_COMMAND: {
      if (!s || HIWORD(wp) != BN_CLICKED) return FALSE;
      int id = LOWORD(wp);
      // Esc and the close box arrive as IDCANCEL even without a Cancel button. escape_answer then
      // turns it into IDOK for a lone OK, while a Yes/No box stays open.
      if (has_button(*s, id) || (id == IDCANCEL && escape_answer(*s, &id))) EndDialog(dlg, id);
      return TRUE;
    }
  }
  return FALSE;
}

int message_box(HWND owner, const std::u16string& text, const std::u16string& caption, UINT type) {
  if (owner && !IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  MessageBoxState s;
  s.type = type;
  s.buttons = buttons_of(type);
  s.icon = icon_of(type);
  // The root window is used for centring; the dialog itself is still owned by the handle the
  // caller passed.
  s.owner = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  int unused;
  bool closable = escape_answer(s, &unused);

  TemplateWriter t;
  t.word(1);
  t.word(0xFFFF);
  t.dword(0);
  t.dword((type & (MB_TOPMOST | MB_SYSTEMMODAL)) ? WS_EX_TOPMOST : 0);
  // Without a way to answer Esc, the box has no close box either.
  t.dword(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG | (closable ? WS_SYSMENU : 0));
  // The item count comes before the items, so a zero holds its place until set() fills it in
  // below.
  size_t count_at = t.size();
  t.word(0);
  for (int i = 0; i < 4; ++i) t.word(0);
  t.word(0);  // no menu
  t.word(0);  // the dialog class
  t.text(caption);
  t.word(0x7FFF);  // the message-box font
  t.word(0);
  t.word(0);
  t.text(u"");
  WORD count = 0;
  if (s.icon) {
    t.item(SS_ICON, kIconId, 0x0082, u"");
    ++count;
  }
  t.item(SS_LEFT | SS_NOPREFIX | WS_GROUP, kTextId, 0x0082, text);
  ++count;
  for (size_t i = 0; i < s.buttons.size(); ++i) {
    t.item(BS_PUSHBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), s.buttons[i].id, 0x0080, s.buttons[i].text);
    ++count;
  }
  t.set(count_at, count);
  INT_PTR r = DialogBoxIndirectParamW(nullptr, t.data(), owner, message_box_proc, reinterpret_cast<LPARAM>(&s));
  // A negative result means the dialog could not be created, which callers of MessageBox see as 0.
  return r < 0 ? 0 : static_cast<int>(r);
}

}  // namespace
}  // namespace plat::user::dlg

using plat::user::widen;

extern "C" {

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return plat::user::dlg::message_box(owner, text ? text : u"", caption ? caption : u"Error", type);
}

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return plat::user::dlg::message_box(owner, text ? widen(text) : u"", caption ? widen(caption) : u"Error", type);
}

}  // extern "C"
