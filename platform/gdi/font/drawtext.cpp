// DrawTextA/W: formatted text in a rectangle.
#include <algorithm>

#include "gdi/font/text_output.h"

using namespace plat::font;

namespace {

// Returns the text height, or the offset of the text's bottom from the rectangle's top for a
// single line placed with DT_VCENTER or DT_BOTTOM, as Windows does. `modified` receives the
// displayed text when an ellipsis shortened it.
int draw_text(HDC dc, const char16_t* s, int n, RECT* rc, UINT format, std::u16string* modified) {
  DcText t;
  if (!dc_text(dc, &t)) return 0;
  // With DT_TABSTOP the second byte holds the tab length, not flags.
  UINT flags = (format & DT_TABSTOP) ? (format & ~0xFF00u) : format;
  // One layout per thread, laid out again for every call: its storage stays.
  static thread_local DtLayout lay;
  {
    std::lock_guard<std::mutex> lock(engine_mutex());
    layout_text(*t.tf, t.char_extra, s, n, rc->right - rc->left, format, lay);
  }
  const int lh = lay.line_height;
  const bool single = (flags & DT_SINGLELINE) != 0;

  size_t shown = lay.lines.size();
  if ((flags & DT_EDITCONTROL) && !(flags & DT_CALCRECT)) {
    // A partly visible last line is not shown (the first line always is).
    size_t full = lh > 0 ? static_cast<size_t>(std::max(0, (rc->bottom - rc->top) / lh)) : shown;
    shown = std::min(shown, std::max<size_t>(full, 1));
  }
  const int total = static_cast<int>(shown) * lh;

  if (flags & DT_CALCRECT) {
    int widest = 0;
    for (const DtLine& l : lay.lines) widest = std::max(widest, l.width);
    rc->right = rc->left + widest;
    rc->bottom = rc->top + total;
    return total;
  }

  int y = rc->top;
  int result = total;
  if (single && (flags & DT_VCENTER)) {
    y = rc->top + (rc->bottom - rc->top - lh) / 2;
    result = y - rc->top + lh;
  } else if (single && (flags & DT_BOTTOM)) {
    y = rc->bottom - lh;
    result = y - rc->top + lh;
  }

  RunRequest req;
  req.align = TA_LEFT | TA_TOP;
  req.options = (flags & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  req.rect = (flags & DT_NOCLIP) ? nullptr : rc;
  req.spacing.char_extra = t.char_extra;
  req.spacing.tab_width = lay.tab_width;
  req.glyphs = !(flags & DT_PREFIXONLY);
  for (size_t i = 0; i < shown; ++i, y += lh) {
    const DtLine& line = lay.lines[i];
    int x = rc->left;
    if (flags & DT_CENTER)
      x = rc->left + (rc->right - rc->left - line.width) / 2;
    else if (flags & DT_RIGHT)
      x = rc->right - line.width;
    req.x = x;
    req.y = y;
    req.positions = line.pos.data();
    req.prefixes = line.prefixes.data();
    req.prefix_count = (flags & DT_HIDEPREFIX) ? 0 : static_cast<int>(line.prefixes.size());
    draw_run(t, line.text.data(), static_cast<int>(line.text.size()), req);
  }
  if (modified && lay.ellipsized && lay.lines.size() == 1) *modified = lay.lines[0].text;
  return result;
}

bool check_args(const void* s, int& n, const RECT* rc, int len) {
  if (!rc || (!s && n != 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (n < 0) n = len;
  return true;
}

}  // namespace

extern "C" {

int WINAPI DrawTextW(HDC hdc, LPCWSTR text, int n, LPRECT rc, UINT format) {
  if (!check_args(text, n, rc, (n < 0 && text) ? lstrlenW(text) : 0)) return 0;
  const bool modify = (format & DT_MODIFYSTRING) && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS));
  std::u16string shown;
  int h = draw_text(hdc, text, n, rc, format, modify ? &shown : nullptr);
  if (modify && !shown.empty()) {
    // Written within the caller's own characters only: the ellipsis form can be longer than
    // the text it replaces, and the buffer is known to hold just the original.
    WCHAR* out = const_cast<WCHAR*>(text);
    size_t k = std::min(shown.size(), static_cast<size_t>(n));
    std::copy(shown.begin(), shown.begin() + static_cast<ptrdiff_t>(k), out);
    if (k < static_cast<size_t>(n)) out[k] = 0;
  }
  return h;
}

int WINAPI DrawTextA(HDC hdc, LPCSTR text, int n, LPRECT rc, UINT format) {
  if (!check_args(text, n, rc, (n < 0 && text) ? lstrlenA(text) : 0)) return 0;
  const bool modify = (format & DT_MODIFYSTRING) && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS));
  std::u16string shown;
  int h = draw_text(hdc, widen(text, n), n, rc, format, modify ? &shown : nullptr);
  if (modify && !shown.empty()) {
    char* out = const_cast<char*>(text);
    int k = std::min(static_cast<int>(shown.size()), n);
    WideCharToMultiByte(CP_ACP, 0, shown.data(), k, out, k, nullptr, nullptr);
    if (k < n) out[k] = 0;
  }
  return h;
}

}  // extern "C"
