// GetSysColorBrush: one solid brush per system colour, shared by every caller and never
// deleted (DeleteObject succeeds and leaves it, as with stock objects).
#include <windows.h>

#include "gdi/gdi_internal.h"
#include "user/metrics.h"

extern "C" HBRUSH WINAPI GetSysColorBrush(int index) {
  static HBRUSH brushes[COLOR_MENUBAR + 1] = {};
  if (!plat::metrics::valid_color_index(index)) return nullptr;
  HBRUSH& b = brushes[index];
  if (!b) {
    b = CreateSolidBrush(GetSysColor(index));
    plat::gdi::make_permanent(b);
  }
  return b;
}
