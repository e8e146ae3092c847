// Dialog item helpers: texts, numbers, check states and messages by control id.
#include "user/dialog_internal.h"
#include "user/wm_internal.h"

#include <cstdint>
#include <string>

namespace {

// GetDlgItemInt's reading: blanks, an optional minus (signed only), digits, blanks. Anything
// else, no digit at all, or a value outside the type fails.
bool parse_int(const char16_t* s, bool is_signed, UINT* out) {
  while (*s == u' ') ++s;
  bool negative = false;
  // For an unsigned read the minus is left in place, so "-5" then fails the digit check below.
  if (is_signed && *s == u'-') {
    negative = true;
    ++s;
  }
  uint64_t v = 0;
  const char16_t* digits = s;
  for (; *s >= u'0' && *s <= u'9'; ++s) {
    v = v * 10 + static_cast<uint64_t>(*s - u'0');
    // Checked after each digit, so v never exceeds 32 bits before the next multiplication and
    // cannot wrap, however long the text is: "4294967296" fails on its tenth digit.
    if (v > 0xFFFFFFFFull) return false;
  }
  // Catches empty text, blanks alone and a lone "-".
  if (s == digits) return false;
  while (*s == u' ') ++s;
  if (*s) return false;
  if (is_signed) {
    // The negative side reaches one further: "-2147483648" passes and is stored as 0x80000000,
    // while "2147483648" fails a signed read.
    if (negative ? v > 0x80000000ull : v > 0x7FFFFFFFull) return false;
    *out = static_cast<UINT>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
  } else {
    *out = static_cast<UINT>(v);
  }
  return true;
}

}  // namespace

extern "C" {

UINT WINAPI GetDlgItemTextA(HWND dlg, int id, LPSTR buf, int max) {
  // Emptied before the lookup, so a missing control leaves the caller an empty string rather than
  // old contents.
  if (buf && max > 0) buf[0] = 0;
  HWND h = GetDlgItem(dlg, id);
  return h ? static_cast<UINT>(GetWindowTextA(h, buf, max)) : 0;
}
UINT WINAPI GetDlgItemTextW(HWND dlg, int id, LPWSTR buf, int max) {
  if (buf && max > 0) buf[0] = 0;
  HWND h = GetDlgItem(dlg, id);
  return h ? static_cast<UINT>(GetWindowTextW(h, buf, max)) : 0;
}
BOOL WINAPI SetDlgItemTextA(HWND dlg, int id, LPCSTR text) {
  HWND h = GetDlgItem(dlg, id);
  return h ? SetWindowTextA(h, text) : FALSE;
}
BOOL WINAPI SetDlgItemTextW(HWND dlg, int id, LPCWSTR text) {
  HWND h = GetDlgItem(dlg, id);
  return h ? SetWindowTextW(h, text) : FALSE;
}

UINT WINAPI GetDlgItemInt(HWND dlg, int id, BOOL* translated, BOOL is_signed) {
  // Cleared first, so every early return reports failure; the returned 0 alone cannot be told from
  // a control that reads "0".
  if (translated) *translated = FALSE;
  HWND h = GetDlgItem(dlg, id);
  if (!h) return 0;
  int len = GetWindowTextLengthW(h);
  // One more than the length, since the count given to GetWindowTextW includes the terminator.
  std::u16string buf(static_cast<size_t>(len) + 1, u'\0');
  GetWindowTextW(h, buf.data(), len + 1);
  UINT v = 0;
  if (!parse_int(buf.c_str(), is_signed != FALSE, &v)) return 0;
  if (translated) *translated = TRUE;
  return v;
}

BOOL WINAPI SetDlgItemInt(HWND dlg, int id, UINT value, BOOL is_signed) {
  // The cast decides how the same bits read: 0xFFFFFFFF becomes "-1" when signed and "4294967295"
  // when not.
  std::string s = is_signed ? std::to_string(static_cast<int>(value)) : std::to_string(value);
  return SetDlgItemTextA(dlg, id, s.c_str());
}

LRESULT WINAPI SendDlgItemMessageA(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND h = GetDlgItem(dlg, id);
  return h ? SendMessageA(h, msg, wp, lp) : 0;
}
LRESULT WINAPI SendDlgItemMessageW(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND h = GetDlgItem(dlg, id);
  return h ? SendMessageW(h, msg, wp, lp) : 0;
}

BOOL WINAPI CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND h = GetDlgItem(dlg, id);
  if (!h) return FALSE;
  SendMessageW(h, BM_SETCHECK, check, 0);
  // TRUE says only that the control exists; the answer to BM_SETCHECK is dropped.
  return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dlg, int id) {
  // A missing control gives 0, the same value as BST_UNCHECKED.
  return static_cast<UINT>(SendDlgItemMessageW(dlg, id, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckRadioButton(HWND dlg, int first, int last, int check) {
  if (!plat::user::window_from(dlg)) return FALSE;
  // By the children rather than by every id in the range, which may be wide.
  for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(c);
    // Both ends belong to the range, and only direct children of the dialog are visited.
    if (id < first || id > last) continue;
    // With first 10, last 12 and check 11, controls 10 and 12 are cleared and 11 is set; a check
    // outside the range clears them all.
    SendMessageW(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  return TRUE;
}

}  // extern "C"
