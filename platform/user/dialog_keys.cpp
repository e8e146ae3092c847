// The dialog manager's keyboard: tab and group order, mnemonics, the default button,
// IsDialogMessage.
#include "user/dialog_internal.h"
#include "user/wm_internal.h"

#include <algorithm>

namespace plat::user::dlg {
namespace {

void collect(HWND parent, std::vector<HWND>* out) {
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    LONG ex = GetWindowLongW(c, GWL_EXSTYLE);
    LONG style = GetWindowLongW(c, GWL_STYLE);
    // A control parent is a container, not a control: its children take part instead.
    if ((ex & WS_EX_CONTROLPARENT) && (style & WS_VISIBLE) && !(style & WS_DISABLED))
      collect(c, out);
    else
      out->push_back(c);
  }
}

bool has_style(HWND h, DWORD bits) { return (static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & bits) == bits; }

bool is_class(HWND h, const char16_t* name) {
  char16_t buf[32];
  int n = GetClassNameW(h, buf, 32);
  std::u16string a(buf, static_cast<size_t>(std::max(n, 0)));
  return upper(a) == upper(name);
}

// Changes the default-button look as the focus moves from `from` to `to`: a push button with
// the focus looks like the default; otherwise the dialog's default button does.
void move_default_look(HWND dlg, HWND from, HWND to) {
  if (from == to) return;
  UINT from_code = from && IsChild(dlg, from) ? dlg_code(from) : 0;
  UINT to_code = dlg_code(to);
  HWND def = default_button(dlg);
  auto plain = [](HWND h) { set_button_type(h, BS_PUSHBUTTON); };
  auto bold = [](HWND h) { set_button_type(h, BS_DEFPUSHBUTTON); };
  if (is_push_button(to_code)) {
    if (from_code & DLGC_DEFPUSHBUTTON)
      plain(from);
    else if (def && def != to && (dlg_code(def) & DLGC_DEFPUSHBUTTON))
      plain(def);
    if (to_code & DLGC_UNDEFPUSHBUTTON) bold(to);
  } else {
    if ((from_code & DLGC_DEFPUSHBUTTON) && from != def) plain(from);
    if (def && (dlg_code(def) & DLGC_UNDEFPUSHBUTTON)) bold(def);
  }
}

HWND focus_in(HWND dlg) {
  HWND f = GetFocus();
  return f && IsChild(dlg, f) ? f : nullptr;
}

// The control whose caption's mnemonic is `c`, searching after the focus and wrapping, so
// that repeated presses move among controls that share a mnemonic.
HWND find_mnemonic(HWND dlg, char16_t c) {
  std::vector<HWND> order = tab_order(dlg);
  if (order.empty()) return nullptr;
  char16_t want = upper(std::u16string(1, c))[0];
  auto at = std::find(order.begin(), order.end(), focus_in(dlg));
  size_t start = at == order.end() ? 0 : static_cast<size_t>(at - order.begin()) + 1;
  for (size_t k = 0; k < order.size(); ++k) {
    HWND h = order[(start + k) % order.size()];
    if (!can_take_focus(dlg, h)) continue;
    if (is_class(h, u"Static") && has_style(h, SS_NOPREFIX)) continue;
    int len = GetWindowTextLengthW(h);
    std::u16string text(static_cast<size_t>(len) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), len + 1)));
    char16_t m = mnemonic_of(text);
    if (m && upper(std::u16string(1, m))[0] == want) return h;
  }
  return nullptr;
}

// A label (or group box) passes its mnemonic on to the next tab stop after it: in a group of
// radio buttons that is the checked one, so the choice does not change by the label.
HWND after_label(HWND dlg, HWND label) {
  std::vector<HWND> order = tab_order(dlg);
  auto at = std::find(order.begin(), order.end(), label);
  if (at == order.end()) return nullptr;
  HWND any = nullptr;
  for (auto it = at + 1; it != order.end(); ++it) {
    if (!can_take_focus(dlg, *it) || (dlg_code(*it) & DLGC_STATIC)) continue;
    if (has_style(*it, WS_TABSTOP)) return *it;
    if (!any) any = *it;
  }
  return any;
}

bool activate_mnemonic(HWND dlg, char16_t c) {
  HWND h = find_mnemonic(dlg, c);
  if (!h) return false;
  UINT code = dlg_code(h);
  if (code & DLGC_STATIC) {
    HWND next = after_label(dlg, h);
    if (!next) return true;
    // A button reached through its label is focused, not clicked: it is told so for the time
    // the focus moves, and may still act on the mnemonic itself.
    const bool button = (dlg_code(next) & (DLGC_BUTTON | DLGC_RADIOBUTTON)) != 0;
    if (button) SendMessageW(next, BM_SETDONTCLICK, TRUE, 0);
    set_focus(dlg, next);
    if (button) SendMessageW(next, BM_SETDONTCLICK, FALSE, 0);
    return true;
  }
  set_focus(dlg, h);
  if (code & (DLGC_BUTTON | DLGC_RADIOBUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))
    SendMessageW(h, BM_CLICK, 0, 0);
  return true;
}

// Enter: the focused push button, else the default button, else IDOK. A push button that
// took the focus from the mouse counts too, though it did not get the default look.
void press_default(HWND dlg, HWND focus) {
  UINT id = IDOK;
  HWND button = nullptr;
  if (focus && is_push_button(dlg_code(focus))) {
    button = focus;
    id = static_cast<UINT>(GetDlgCtrlID(focus));
  } else {
    LRESULT def = SendMessageW(dlg, DM_GETDEFID, 0, 0);
    if (HIWORD(def) == DC_HASDEFID) id = LOWORD(def);
    button = GetDlgItem(dlg, static_cast<int>(id));
  }
  if (button && !IsWindowEnabled(button)) return;
  SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void press_cancel(HWND dlg) {
  HWND button = GetDlgItem(dlg, IDCANCEL);
  if (button && !IsWindowEnabled(button)) return;
  SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

bool shift_down() { return GetKeyState(VK_SHIFT) < 0; }

// The keys the dialog manager takes; false passes the message on to the control.
bool handle_keydown(HWND dlg, MSG* msg) {
  UINT code = dlg_code(msg->hwnd, msg->wParam, msg);
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  HWND focus = focus_in(dlg);
  switch (msg->wParam) {
    case VK_TAB: {
      if (code & DLGC_WANTTAB) return false;
      HWND next = GetNextDlgTabItem(dlg, focus, shift_down());
      if (next) set_focus(dlg, next == focus ? next : tab_entry(dlg, next));
      return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (code & DLGC_WANTARROWS) return false;
      if (!focus) return false;
      HWND next = GetNextDlgGroupItem(dlg, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
      if (!next || next == focus) return true;
      set_focus(dlg, next);
      // Radio buttons follow the focus.
      if ((dlg_code(next) & DLGC_RADIOBUTTON) && SendMessageW(next, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageW(next, BM_CLICK, 0, 0);
      return true;
    }
    case VK_RETURN:
    case VK_EXECUTE: press_default(dlg, focus); return true;
    case VK_ESCAPE: press_cancel(dlg); return true;
  }
  return false;
}

// The character of a WM_CHAR or WM_SYSCHAR, from code page 1252 for the narrow forms.
char16_t char_of(const MSG* msg, bool unicode) {
  if (unicode) return static_cast<char16_t>(msg->wParam);
  char c = static_cast<char>(msg->wParam);
  std::u16string w = widen(&c, 1);
  return w.empty() ? 0 : w[0];
}

BOOL is_dialog_message(HWND dlg, MSG* msg, bool unicode) {
  if (!msg || !IsWindow(dlg)) return FALSE;
  if (msg->hwnd != dlg && !IsChild(dlg, msg->hwnd)) return FALSE;
  bool handled = false;
  switch (msg->message) {
    case WM_KEYDOWN: handled = handle_keydown(dlg, msg); break;
    case WM_CHAR: {
      UINT code = dlg_code(msg->hwnd, msg->wParam, msg);
      if (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) break;
      if (msg->wParam == '\t' && !(code & DLGC_WANTTAB)) {
        handled = true;  // the Tab key already moved the focus
        break;
      }
      if (msg->wParam > ' ') handled = activate_mnemonic(dlg, char_of(msg, unicode));
      break;
    }
    case WM_SYSCHAR:
      if (msg->wParam > ' ') handled = activate_mnemonic(dlg, char_of(msg, unicode));
      break;
  }
  if (!handled) {
    TranslateMessage(msg);
    if (unicode)
      DispatchMessageW(msg);
    else
      DispatchMessageA(msg);
  }
  return TRUE;
}

}  // namespace

UINT dlg_code(HWND ctl, WPARAM wp, const MSG* msg) {
  if (!ctl) return 0;
  return static_cast<UINT>(SendMessageW(ctl, WM_GETDLGCODE, wp, reinterpret_cast<LPARAM>(msg)));
}

void set_button_type(HWND button, DWORD type) {
  // BM_SETSTYLE takes the whole low word: the button's other flags go along unchanged.
  DWORD low = static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)) & 0xFFFF & ~static_cast<DWORD>(BS_TYPEMASK);
  SendMessageW(button, BM_SETSTYLE, low | type, TRUE);
}

bool is_push_button(UINT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

HWND default_button(HWND dlg) {
  LRESULT def = SendMessageW(dlg, DM_GETDEFID, 0, 0);
  if (HIWORD(def) != DC_HASDEFID) return nullptr;
  return GetDlgItem(dlg, LOWORD(def));
}

void set_focus(HWND dlg, HWND ctl) {
  HWND from = GetFocus();
  if (dlg_code(ctl) & DLGC_HASSETSEL) SendMessageW(ctl, EM_SETSEL, 0, -1);
  move_default_look(dlg, from, ctl);
  SetFocus(ctl);
}

std::vector<HWND> tab_order(HWND dlg) {
  std::vector<HWND> out;
  collect(dlg, &out);
  return out;
}

bool can_take_focus(HWND dlg, HWND ctl) {
  for (HWND h = ctl; h && h != dlg; h = GetParent(h))
    if (!has_style(h, WS_VISIBLE) || has_style(h, WS_DISABLED)) return false;
  return true;
}

HWND tab_entry(HWND dlg, HWND ctl) {
  if (!ctl || !(dlg_code(ctl) & DLGC_RADIOBUTTON) || SendMessageW(ctl, BM_GETCHECK, 0, 0) != BST_UNCHECKED) return ctl;
  for (HWND h = GetNextDlgGroupItem(dlg, ctl, FALSE); h && h != ctl; h = GetNextDlgGroupItem(dlg, h, FALSE))
    if ((dlg_code(h) & DLGC_RADIOBUTTON) && SendMessageW(h, BM_GETCHECK, 0, 0) != BST_UNCHECKED) return h;
  return ctl;
}

char16_t mnemonic_of(const std::u16string& text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] != u'&') return text[i + 1];
    ++i;  // "&&" is a literal ampersand
  }
  return 0;
}

}  // namespace plat::user::dlg

using namespace plat::user;
using namespace plat::user::dlg;

extern "C" {

HWND WINAPI GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL previous) {
  if (!window_from(dlg)) return nullptr;
  std::vector<HWND> order = tab_order(dlg);
  if (order.empty()) return nullptr;
  size_t n = order.size();
  auto at = std::find(order.begin(), order.end(), ctl);
  // Without a start, the search begins at the first control (or at the last, backwards).
  size_t start = at == order.end() ? (previous ? 0 : n - 1) : static_cast<size_t>(at - order.begin());
  for (size_t k = 1; k <= n; ++k) {
    size_t i = previous ? (start + n - k % n) % n : (start + k) % n;
    HWND h = order[i];
    if (h == ctl) break;
    if (has_style(h, WS_TABSTOP) && can_take_focus(dlg, h)) return h;
  }
  return ctl;
}

HWND WINAPI GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL previous) {
  if (!window_from(dlg)) return nullptr;
  if (!ctl) ctl = GetWindow(dlg, GW_CHILD);
  if (!ctl || !IsChild(dlg, ctl)) return nullptr;
  // The group: from the nearest WS_GROUP sibling at or before the control up to the next one.
  HWND first = ctl;
  while (!has_style(first, WS_GROUP)) {
    HWND p = GetWindow(first, GW_HWNDPREV);
    if (!p) break;
    first = p;
  }
  std::vector<HWND> group{first};
  for (HWND h = GetWindow(first, GW_HWNDNEXT); h && !has_style(h, WS_GROUP); h = GetWindow(h, GW_HWNDNEXT))
    group.push_back(h);
  auto at = std::find(group.begin(), group.end(), ctl);
  if (at == group.end()) return ctl;
  size_t n = group.size(), start = static_cast<size_t>(at - group.begin());
  for (size_t k = 1; k < n; ++k) {
    HWND h = group[previous ? (start + n - k) % n : (start + k) % n];
    if (can_take_focus(dlg, h)) return h;
  }
  return ctl;
}

BOOL WINAPI IsDialogMessageA(HWND dlg, LPMSG msg) { return is_dialog_message(dlg, msg, false); }
BOOL WINAPI IsDialogMessageW(HWND dlg, LPMSG msg) { return is_dialog_message(dlg, msg, true); }

}  // extern "C"
