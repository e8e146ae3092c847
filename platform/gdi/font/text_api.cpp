// The GDI text functions: metrics, extents, character widths, TextOut and ExtTextOut.
#include <algorithm>
#include <cstring>

#include "gdi/font/text_output.h"
#include "gdi/gdi_internal.h"

namespace plat::font {
namespace {

// Grows the vector but never shrinks it, so repeated calls settle into no allocation. Elements
// keep whatever an earlier use left there, and a later, larger request can move the storage and
// invalidate the pointer returned before.
template <class T>
T* scratch(std::vector<T>& v, size_t n) {
  if (v.size() < n) v.resize(n);
  return v.data();
}

// One buffer per thread: a second call on the same thread hands out the same storage, so a caller
// must finish with its positions first.
int* positions(size_t n) {
  static thread_local std::vector<int> pos;
  return scratch(pos, n);
}

bool fail(DWORD error) {
  SetLastError(error);
  return false;
}

RECT normalized(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

// Mapping can mirror an axis (y growing upwards, for instance), so the corners are put back in
// order afterwards.
RECT to_device(HDC dc, const RECT& r) {
  POINT p[2] = {{r.left, r.top}, {r.right, r.bottom}};
  LPtoDP(dc, p, 2);
  return normalized(RECT{p[0].x, p[0].y, p[1].x, p[1].y});
}

// Writes `out` even when the result is empty. `out` may be one of the inputs, because the result
// is built in a local first. Rectangles that merely touch count as not intersecting.
bool intersect(const RECT& a, const RECT& b, RECT* out) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  *out = r;
  return r.left < r.right && r.top < r.bottom;
}

template <class TM, class CH>
void fill_metrics(const DcText& t, int dpi, TM* tm, CH first, CH last, CH def, CH brk) {
  const Metrics& m = t.tf->real->metrics();
  // Clears the members that the assignments below don't cover.
  std::memset(tm, 0, sizeof(TM));
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internal_leading;
  tm->tmExternalLeading = m.external_leading;
  tm->tmAveCharWidth = m.ave_char_width;
  tm->tmMaxCharWidth = m.max_char_width;
  tm->tmWeight = m.weight;
  tm->tmOverhang = 0;
  tm->tmDigitizedAspectX = dpi;
  tm->tmDigitizedAspectY = dpi;
  tm->tmFirstChar = first;
  tm->tmLastChar = last;
  tm->tmDefaultChar = def;
  tm->tmBreakChar = brk;
  tm->tmItalic = t.tf->italic ? 255 : 0;
  tm->tmUnderlined = t.tf->underline ? 255 : 0;
  tm->tmStruckOut = t.tf->strikeout ? 255 : 0;
  // Windows' quirk: TMPF_FIXED_PITCH set means a variable-pitch font.
  tm->tmPitchAndFamily =
      static_cast<BYTE>(TMPF_TRUETYPE | TMPF_VECTOR | (m.fixed_pitch ? 0 : TMPF_FIXED_PITCH) | m.family_bits);
  tm->tmCharSet = ANSI_CHARSET;
}

Spacing dc_spacing(const DcText& t) {
  Spacing sp;
  sp.char_extra = t.char_extra;
  sp.break_extra = t.break_extra;
  sp.break_count = t.break_count;
  return sp;
}

// dc_text takes the engine mutex itself, and that mutex isn't recursive, so it has to run before
// the lock here. An empty string is valid even with a null pointer: width 0, height of one cell.
BOOL extent(HDC dc, const char16_t* s, int n, LPSIZE size) {
  if (n < 0 || (!s && n > 0) || !size) return fail(ERROR_INVALID_PARAMETER);
  DcText t;
  if (!dc_text(dc, &t)) return FALSE;
  std::lock_guard<std::mutex> lock(engine_mutex());
  size->cx = run_width(*t.tf->real, s, n, dc_spacing(t));
  size->cy = t.tf->real->metrics().height;
  return TRUE;
}

BOOL extent_ex(HDC dc, const char16_t* s, int n, int max_extent, LPINT fit, LPINT dx, LPSIZE size) {
  if (n < 0 || (!s && n > 0) || !size) return fail(ERROR_INVALID_PARAMETER);
  DcText t;
  if (!dc_text(dc, &t)) return FALSE;
  std::lock_guard<std::mutex> lock(engine_mutex());
  int* pos = positions(size_t(n) + 1);
  run_positions(*t.tf->real, s, n, dc_spacing(t), pos);
  // Counts leading characters whose right edge stays within max_extent; a negative limit lets all
  // of them fit. With advances 5, 5, 5 the positions are 0, 5, 10, 15, so a limit of 12 gives 2.
  if (fit) {
    int k = 0;
    while (k < n && (max_extent < 0 || pos[k + 1] <= max_extent)) ++k;
    *fit = k;
  }
  // Cumulative extents, not single advances: 5, 10, 15 in that example. All n entries are written,
  // including those past the fit, and the size below also covers the whole string.
  if (dx)
    for (int i = 0; i < n; ++i) dx[i] = pos[i + 1];
  size->cx = pos[n];
  size->cy = t.tf->real->metrics().height;
  return TRUE;
}

}  // namespace

// The result lives in a per-thread buffer that the next call overwrites, and it isn't terminated.
// Callers keep using n as the length, which relies on one UTF-16 unit per byte. The extra element
// keeps the pointer non-null for n = 0.
const char16_t* widen(const char* s, int n) {
  static thread_local std::vector<char16_t> buf;
  char16_t* out = scratch(buf, size_t(n) + 1);
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, s, n, out, n);
  return out;
}

// Must be called without the engine mutex held, as it locks it around realize.
bool dc_text(HDC dc, DcText* out) {
  const LOGFONTW* lf = plat::gdi::dc_logfont(dc);
  if (!lf) return fail(ERROR_INVALID_HANDLE);
  out->dc = dc;
  {
    std::lock_guard<std::mutex> lock(engine_mutex());
    out->tf = &realize(*lf, plat::gdi::dc_dpi_y(dc));
  }
  out->char_extra = GetTextCharacterExtra(dc);
  // This value is how GetTextCharacterExtra reports failure; used as spacing it would ruin every
  // advance.
  if (out->char_extra == static_cast<int>(0x80000000)) out->char_extra = 0;
  out->break_extra = out->break_count = 0;
  plat::gdi::dc_text_justification(dc, &out->break_extra, &out->break_count);
  return true;
}

// Paints back to front: opaque rectangle, text cell background, then glyphs and bars. The engine
// mutex is held throughout, so the caller must not own it.
bool draw_run(const DcText& t, const char16_t* s, int n, const RunRequest& req, int* width) {
  HDC dc = t.dc;
  std::lock_guard<std::mutex> lock(engine_mutex());
  const TextFont& tf = *t.tf;
  const Metrics& m = tf.real->metrics();
  const int* pos = req.positions;
  // Positions supplied by the caller are used as they are; the request's spacing then only decides
  // whether tabs are skipped as glyphs.
  if (!pos) {
    int* computed = positions(size_t(n) + 1);
    run_positions(*tf.real, s, n, req.spacing, computed);
    pos = computed;
  }
  const int w = pos[n];
  if (width) *width = w;

  POINT ref{req.x, req.y};
  const bool update_cp = (req.align & TA_UPDATECP) != 0;
  if (update_cp) GetCurrentPositionEx(dc, &ref);
  int left = ref.x;
  // TA_CENTER contains the TA_RIGHT bit, so the full mask is tested first; the other order would
  // treat centred text as right-aligned. For x = 100 and w = 41, centring starts at 80 and right
  // alignment at 59.
  if ((req.align & TA_CENTER) == TA_CENTER)
    left -= w / 2;
  else if (req.align & TA_RIGHT)
    left -= w;
  int top = ref.y;
  // Same overlap here: TA_BASELINE includes the TA_BOTTOM bit.
  if ((req.align & TA_BASELINE) == TA_BASELINE)
    top -= m.ascent;
  else if (req.align & TA_BOTTOM)
    top -= m.height;

  // Only the corner goes through the mapping; the run's width and height are added to it unscaled,
  // in device pixels.
  POINT origin{left, top};
  LPtoDP(dc, &origin, 1);
  const bool clipped = req.rect && (req.options & ETO_CLIPPED);
  RECT clip{};
  if (req.rect) clip = to_device(dc, *req.rect);

  if (req.rect && (req.options & ETO_OPAQUE)) plat::gdi::fill_device_rect(dc, clip, GetBkColor(dc));
  // The opaque mode fills the text's cells too, which may reach beyond an unclipped rectangle.
  if (GetBkMode(dc) == OPAQUE && n > 0) {
    // Explicit advances may be negative and make w negative, hence the normalizing.
    RECT cell = normalized(RECT{origin.x, origin.y, origin.x + w, origin.y + m.height});
    if (!clipped || intersect(cell, clip, &cell)) plat::gdi::fill_device_rect(dc, cell, GetBkColor(dc));
  }

  if (n > 0 && (req.glyphs || req.prefix_count > 0)) {
    static thread_local std::vector<Span> spans;
    Span* sp = scratch(spans, size_t(req.prefix_count) + 1);
    for (int k = 0; k < req.prefix_count; ++k) {
      int i = req.prefixes[k];
      // A prefix index must be below n, as the span ends at the next pen position: positions 0, 7,
      // 13 and index 1 give [7, 13).
      sp[k] = Span{pos[i], pos[i + 1]};
    }
    ComposeOptions opt;
    opt.glyphs = req.glyphs;
    opt.skip_tabs = req.spacing.tab_width > 0;
    opt.underlines = sp;
    opt.underline_count = req.prefix_count;
    static thread_local std::vector<Mask> masks;
    // The masks point into storage reused by later compositions, so they are blended before
    // anything else is composed. A run without ink, such as plain spaces, can leave the list
    // empty.
    run_masks(tf, s, n, pos, opt, masks);
    if (!masks.empty())
      plat::gdi::blend_coverage(dc, origin.x, origin.y, masks.data(), masks.size(), clipped ? &clip : nullptr,
                                GetTextColor(dc));
  }

  // Moves the current position past the text: from 100 with w = 40, left alignment ends at 140,
  // right at 60, and centred text leaves it at 100. y stays as it was.
  if (update_cp) {
    int nx = ref.x;
    if ((req.align & TA_CENTER) == TA_CENTER) {
    } else if (req.align & TA_RIGHT) {
      nx -= w;
    } else {
      nx += w;
    }
    MoveToEx(dc, nx, ref.y, nullptr);
  }
  return true;
}

}  // namespace plat::font

using namespace plat::font;

namespace {

BOOL ext_text_out(HDC dc, int x, int y, UINT options, const RECT* rect, const char16_t* s, UINT c, const INT* dx) {
  // Lengths are int further down, so a count that wouldn't fit is refused before the cast.
  if (c > 0x7FFFFFFF || (!s && c > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (c == 0) {
    // No text (the common way of filling a rectangle): the font plays no part, only the opaque
    // rectangle is drawn and the current position stays.
    if (!plat::gdi::is_dc(dc)) return FALSE;
    if (rect && (options & ETO_OPAQUE)) plat::gdi::fill_device_rect(dc, to_device(dc, *rect), GetBkColor(dc));
    return TRUE;
  }
  DcText t;
  if (!dc_text(dc, &t)) return FALSE;
  RunRequest req;
  req.x = x;
  req.y = y;
  req.align = GetTextAlign(dc);
  req.options = options;
  // A rectangle passed without either flag has no effect.
  req.rect = (options & (ETO_OPAQUE | ETO_CLIPPED)) ? rect : nullptr;
  req.spacing.char_extra = t.char_extra;
  req.spacing.break_extra = t.break_extra;
  req.spacing.break_count = t.break_count;
  // When given, these advances replace the character extra and justification set above, and one
  // entry per character is read.
  req.spacing.dx = dx;
  return draw_run(t, s, static_cast<int>(c), req) ? TRUE : FALSE;
}

}  // namespace

extern "C" {

BOOL WINAPI GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
  if (!lptm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DcText t;
  if (!dc_text(hdc, &t)) return FALSE;
  fill_metrics<TEXTMETRICW, WCHAR>(t, plat::gdi::dc_dpi_y(hdc), lptm, 0x20, 0xFFFC, 0x1F, 0x20);
  return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
  if (!lptm) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DcText t;
  if (!dc_text(hdc, &t)) return FALSE;
  fill_metrics<TEXTMETRICA, BYTE>(t, plat::gdi::dc_dpi_y(hdc), lptm, 0x1E, 0xFF, 0x1F, 0x20);
  return TRUE;
}

BOOL WINAPI GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
  return extent(hdc, lpString, c, psizl);
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
  if (c < 0 || (!lpString && c > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // The null check has to come before this: widen reads c bytes, and its result is never null, so
  // extent couldn't detect a bad pointer any more.
  return extent(hdc, widen(lpString, c), c, psizl);
}

BOOL WINAPI GetTextExtentExPointW(HDC hdc, LPCWSTR s, int n, int max_extent, LPINT fit, LPINT dx, LPSIZE size) {
  return extent_ex(hdc, s, n, max_extent, fit, dx, size);
}

BOOL WINAPI GetTextExtentExPointA(HDC hdc, LPCSTR s, int n, int max_extent, LPINT fit, LPINT dx, LPSIZE size) {
  if (n < 0 || (!s && n > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return extent_ex(hdc, widen(s, n), n, max_extent, fit, dx, size);
}

// The range is inclusive, so the buffer needs last - first + 1 entries. These are the font's bare
// advances, without the DC's character extra or justification.
BOOL WINAPI GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT buffer) {
  if (first > last || last > 0xFFFF || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DcText t;
  if (!dc_text(hdc, &t)) return FALSE;
  std::lock_guard<std::mutex> lock(engine_mutex());
  // The counter is a UINT because a 16-bit one would wrap at last = 0xFFFF and never end the loop.
  for (UINT c = first; c <= last; ++c) buffer[c - first] = t.tf->real->advance(static_cast<char16_t>(c));
  return TRUE;
}

BOOL WINAPI GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT buffer) {
  if (first > last || last > 0xFF || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DcText t;
  if (!dc_text(hdc, &t)) return FALSE;
  std::lock_guard<std::mutex> lock(engine_mutex());
  // Bytes are converted one at a time, so each width lands at its own byte's index.
  for (UINT c = first; c <= last; ++c) {
    char b = static_cast<char>(c);
    WCHAR w = 0;
    MultiByteToWideChar(CP_ACP, 0, &b, 1, &w, 1);
    buffer[c - first] = t.tf->real->advance(w);
  }
  return TRUE;
}

// Returned counts include the terminator. A long name is cut to fit: with 5 characters and c = 4,
// three are copied, a zero follows and 4 is returned.
int WINAPI GetTextFaceW(HDC hdc, int c, LPWSTR name) {
  DcText t;
  if (!dc_text(hdc, &t)) return 0;
  const char16_t* face = t.tf->face;
  int len = 0;
  while (face[len]) ++len;
  // Tested before c, so that asking for the needed size works with c = 0.
  if (!name) return len + 1;
  if (c <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int k = std::min(len, c - 1);
  std::memcpy(name, face, sizeof(WCHAR) * k);
  name[k] = 0;
  return k + 1;
}

// Fetches the whole wide name first, whatever c is, so that both the size query and the truncation
// count converted bytes.
int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR name) {
  WCHAR wide[LF_FACESIZE];
  int n = GetTextFaceW(hdc, LF_FACESIZE, wide);
  if (n == 0) return 0;
  char narrow[LF_FACESIZE * 2];
  int len = WideCharToMultiByte(CP_ACP, 0, wide, n - 1, narrow, sizeof narrow, nullptr, nullptr);
  if (!name) return len + 1;
  if (c <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int k = std::min(len, c - 1);
  std::memcpy(name, narrow, k);
  name[k] = 0;
  return k + 1;
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR s, int c) {
  if (c < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ext_text_out(hdc, x, y, 0, nullptr, s, static_cast<UINT>(c), nullptr);
}

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR s, int c) {
  if (c < 0 || (!s && c > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ext_text_out(hdc, x, y, 0, nullptr, widen(s, c), static_cast<UINT>(c), nullptr);
}

BOOL WINAPI ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR s, UINT c, const INT* dx) {
  return ext_text_out(hdc, x, y, options, rect, s, c, dx);
}

// The count is checked here as well as in ext_text_out, since widen takes an int and reads the
// string first. The caller's dx is passed on unchanged, one advance per byte.
BOOL WINAPI ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR s, UINT c, const INT* dx) {
  if (c > 0x7FFFFFFF || (!s && c > 0)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return ext_text_out(hdc, x, y, options, rect, widen(s, static_cast<int>(c)), c, dx);
}

}  // extern "C"
