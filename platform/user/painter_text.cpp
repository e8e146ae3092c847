// Painter: embossed text and the backgrounds of selected items.
#include "user/painter.h"

namespace plat::painter {

// The light copy goes down first, one pixel right and down, and the dark one covers it in place.
void embossed_text(HDC dc, LPCWSTR text, int n, const RECT& r, UINT format) {
  const int mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old = SetTextColor(dc, emboss_light());
  RECT shifted = r;
  OffsetRect(&shifted, 1, 1);
  DrawTextW(dc, text, n, &shifted, format);
  SetTextColor(dc, emboss_dark());
  RECT in_place = r;
  DrawTextW(dc, text, n, &in_place, format);
  SetTextColor(dc, old);
  SetBkMode(dc, mode);
}

// Leaves the new text colour in the DC for the item's text; restoring the old one is up to the
// caller.
void selection(HDC dc, const RECT& r, bool focused) {
  fill_sys(dc, r, focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
  SetTextColor(dc, GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
}

}  // namespace plat::painter
