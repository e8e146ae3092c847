// SystemParametersInfo for the settings the platform and the module ask about. Effects and
// animations are off, as on the classic desktop; the work area is the whole screen (no task bar).
#include <plat/screen.h>
#include <windows.h>

#include <cstring>

#include "user/metrics.h"

namespace {

// Answers queries for desktop settings by writing fixed values, or sizes taken from the metrics
// code, through the caller's pointer. SystemParametersInfoA holds the table of supported settings.
// SystemParametersInfoW handles the two records that contain font names itself, by fetching the
// narrow form into a local and widening it, and passes everything else on. Nothing is stored, so
// settings cannot be changed, and an action not listed fails with ERROR_INVALID_PARAMETER.
BOOL put_bool(PVOID out, BOOL value) {
  *static_cast<BOOL*>(out) = value;
  return TRUE;
}
BOOL put_uint(PVOID out, UINT value) {
  *static_cast<UINT*>(out) = value;
  return TRUE;
}

// Both font records are laid out alike up to the face name, so that part is copied whole. Going
// through BYTE keeps a character such as 0xE9 from being sign-extended to 0xFFE9.
void widen(const LOGFONTA& a, LOGFONTW& w) {
  std::memcpy(&w, &a, offsetof(LOGFONTA, lfFaceName));
  for (size_t i = 0; i < LF_FACESIZE; ++i) w.lfFaceName[i] = WCHAR(BYTE(a.lfFaceName[i]));
}

bool nonclient_size_ok(UINT size, size_t full) {
  // Callers built for older systems pass the record without its last member.
  return size == full || size == full - sizeof(int);
}

BOOL get_nonclient(NONCLIENTMETRICSA* m) {
  // The narrow record has 344 bytes, so 344 and 340 are accepted and any other size is refused
  // before anything is written.
  if (!nonclient_size_ok(m->cbSize, sizeof *m)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Saved because the memset wipes cbSize too. Clearing only this many bytes keeps within a
  // shorter record, and zeroes the last member when the caller has it.
  const UINT size = m->cbSize;
  std::memset(m, 0, size);
  m->cbSize = size;
  const plat::metrics::NonClient nc = plat::metrics::nonclient();
  m->iBorderWidth = nc.border;
  m->iScrollWidth = nc.scroll;
  m->iScrollHeight = nc.scroll;
  m->iCaptionWidth = nc.caption_width;
  m->iCaptionHeight = nc.caption_height;
  m->lfCaptionFont = plat::metrics::classic_font(true);
  m->iSmCaptionWidth = nc.sm_caption_width;
  m->iSmCaptionHeight = nc.sm_caption_height;
  m->lfSmCaptionFont = plat::metrics::classic_font(true);
  m->iMenuWidth = nc.menu_width;
  m->iMenuHeight = nc.menu_height;
  m->lfMenuFont = plat::metrics::classic_font(false);
  m->lfStatusFont = plat::metrics::classic_font(false);
  m->lfMessageFont = plat::metrics::classic_font(false);
  return TRUE;
}

}  // namespace

extern "C" BOOL WINAPI SystemParametersInfoA(UINT action, UINT param, PVOID out, UINT winini) {
  (void)param;
  (void)winini;
  // Each supported action writes a result, so a null pointer is refused once here for all of them.
  if (!out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  switch (action) {
    case SPI_GETWORKAREA: {
      RECT* r = static_cast<RECT*>(out);
      *r = RECT{0, 0, plat::screen_width(), plat::screen_height()};
      return TRUE;
    }
    case SPI_GETNONCLIENTMETRICS: return get_nonclient(static_cast<NONCLIENTMETRICSA*>(out));
    case SPI_GETICONTITLELOGFONT: *static_cast<LOGFONTA*>(out) = plat::metrics::classic_font(false); return TRUE;
    case SPI_GETHIGHCONTRAST: {
      HIGHCONTRASTA* hc = static_cast<HIGHCONTRASTA*>(out);
      hc->dwFlags = 0;
      hc->lpszDefaultScheme = nullptr;
      return TRUE;
    }
    // Of the on/off settings listed here, only these two report TRUE.
    case SPI_GETHOTTRACKING:
    case SPI_GETGRADIENTCAPTIONS: return put_bool(out, TRUE);
    case SPI_GETKEYBOARDCUES:  // mnemonics underlined only once the keyboard is used
    case SPI_GETKEYBOARDPREF:
    case SPI_GETSCREENREADER:
    case SPI_GETACTIVEWINDOWTRACKING:
    case SPI_GETMENUANIMATION:
    case SPI_GETCOMBOBOXANIMATION:
    case SPI_GETLISTBOXSMOOTHSCROLLING:
    case SPI_GETMENUFADE:
    case SPI_GETSELECTIONFADE:
    case SPI_GETTOOLTIPANIMATION:
    case SPI_GETTOOLTIPFADE:
    case SPI_GETCURSORSHADOW:
    case SPI_GETUIEFFECTS:
    case SPI_GETFLATMENU:
    case SPI_GETDROPSHADOW:
    case SPI_GETCLIENTAREAANIMATION: return put_bool(out, FALSE);
    case SPI_GETMOUSEHOVERWIDTH:
    // The double-click width serves for the height as well; GetSystemMetrics gives 4 for both.
    case SPI_GETMOUSEHOVERHEIGHT: return put_uint(out, UINT(GetSystemMetrics(SM_CXDOUBLECLK)));
    case SPI_GETMOUSEHOVERTIME:
    case SPI_GETMENUSHOWDELAY: return put_uint(out, 400);
    case SPI_GETWHEELSCROLLLINES:
    case SPI_GETWHEELSCROLLCHARS: return put_uint(out, 3);
    case SPI_GETFOCUSBORDERWIDTH:
    case SPI_GETFOCUSBORDERHEIGHT: return put_uint(out, 1);
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

extern "C" BOOL WINAPI SystemParametersInfoW(UINT action, UINT param, PVOID out, UINT winini) {
  if (!out) return SystemParametersInfoA(action, param, out, winini);
  // The wide record is larger than the narrow one, so the font goes into a local first instead of
  // straight into the caller's buffer.
  if (action == SPI_GETICONTITLELOGFONT) {
    LOGFONTA a;
    if (!SystemParametersInfoA(action, param, &a, winini)) return FALSE;
    widen(a, *static_cast<LOGFONTW*>(out));
    return TRUE;
  }
  // This cannot simply be passed on: the wide record has 504 bytes, or 500 in the short form, and
  // the narrow size check would refuse both.
  if (action == SPI_GETNONCLIENTMETRICS) {
    NONCLIENTMETRICSW* w = static_cast<NONCLIENTMETRICSW*>(out);
    if (!nonclient_size_ok(w->cbSize, sizeof *w)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    NONCLIENTMETRICSA a;
    // With the full size set, get_nonclient cannot fail, so its result needs no check.
    a.cbSize = sizeof a;
    get_nonclient(&a);
    const UINT size = w->cbSize;
    w->iBorderWidth = a.iBorderWidth;
    w->iScrollWidth = a.iScrollWidth;
    w->iScrollHeight = a.iScrollHeight;
    w->iCaptionWidth = a.iCaptionWidth;
    w->iCaptionHeight = a.iCaptionHeight;
    widen(a.lfCaptionFont, w->lfCaptionFont);
    w->iSmCaptionWidth = a.iSmCaptionWidth;
    w->iSmCaptionHeight = a.iSmCaptionHeight;
    widen(a.lfSmCaptionFont, w->lfSmCaptionFont);
    w->iMenuWidth = a.iMenuWidth;
    w->iMenuHeight = a.iMenuHeight;
    widen(a.lfMenuFont, w->lfMenuFont);
    widen(a.lfStatusFont, w->lfStatusFont);
    widen(a.lfMessageFont, w->lfMessageFont);
    // A caller with the shorter record has no such member, and writing it would run past the end
    // of its buffer.
    if (size == sizeof *w) w->iPaddedBorderWidth = 0;
    return TRUE;
  }
  // Every other setting has no text in it: both forms are the same.
  return SystemParametersInfoA(action, param, out, winini);
}
