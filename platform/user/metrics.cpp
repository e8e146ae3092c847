// System metrics and the classic colour scheme ("Windows Standard": button face 212,208,200).
// Sizes that follow the font size (scroll bars, captions, menus, icons) scale with the
// screen's DPI; borders, edges and frames stay one device pixel wide as on the classic desktop.
#include "user/metrics.h"

#include <plat/screen.h>
#include <windows.h>

#include <cstring>
#include <iterator>

namespace plat::metrics {

int scaled(int v) { return MulDiv(v, screen_dpi(), 96); }

NonClient nonclient() {
  NonClient m;
  m.border = 1;
  m.scroll = scaled(16);
  m.caption_width = scaled(18);
  m.caption_height = scaled(18);
  m.sm_caption_width = scaled(12);
  m.sm_caption_height = scaled(15);
  m.menu_width = scaled(18);
  m.menu_height = scaled(18);
  return m;
}

LOGFONTA classic_font(bool bold) {
  LOGFONTA lf;
  std::memset(&lf, 0, sizeof lf);
  lf.lfHeight = -MulDiv(8, screen_dpi(), 72);
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "Tahoma");
  return lf;
}

}  // namespace plat::metrics

using plat::metrics::nonclient;
using plat::metrics::scaled;

extern "C" int WINAPI GetSystemMetrics(int index) {
  const plat::metrics::NonClient nc = nonclient();
  const int w = plat::screen_width(), h = plat::screen_height();
  const int frame = nc.border + 3;  // sizing frame: border width plus the fixed frame
  const int caption = nc.caption_height + 1;
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
    case SM_CXFULLSCREEN: return w;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return h;
    case SM_CYFULLSCREEN: return h - caption;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return nc.scroll;
    case SM_CYCAPTION: return caption;
    case SM_CYSMCAPTION: return nc.sm_caption_height + 1;
    case SM_CYMENU: return nc.menu_height + 1;
    case SM_CXSIZE: return nc.caption_width;
    case SM_CYSIZE: return nc.caption_height;
    case SM_CXSMSIZE: return nc.sm_caption_width;
    case SM_CYSMSIZE: return nc.sm_caption_height;
    case SM_CXMENUSIZE: return nc.menu_width;
    case SM_CYMENUSIZE: return nc.menu_height;
    case SM_CXBORDER:
    case SM_CYBORDER:
    case SM_CXFOCUSBORDER:
    case SM_CYFOCUSBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return frame;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON: return scaled(32);
    case SM_CXSMICON:
    case SM_CYSMICON: return scaled(16);
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return scaled(75);
    case SM_CXMIN:
    case SM_CXMINTRACK: return 112;
    case SM_CYMIN:
    case SM_CYMINTRACK: return caption + 2 * frame;
    case SM_CXMAXTRACK: return w + 2 * frame + 4;
    case SM_CYMAXTRACK: return h + 2 * frame + 4;
    case SM_CXMAXIMIZED: return w + 2 * frame;
    case SM_CYMAXIMIZED: return h + 2 * frame;
    case SM_CXMINIMIZED:
    case SM_CXMINSPACING: return 160;
    case SM_CYMINIMIZED:
    case SM_CYMINSPACING: return caption + 5;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_ARRANGE: return 8;  // ARW_HIDE
    case SM_CMOUSEBUTTONS: return 3;
    case SM_MOUSEPRESENT:
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT:
    case SM_NETWORK: return 1;
    default:
      // SM_SWAPBUTTON, SM_REMOTESESSION, SM_DEBUG, SM_CXPADDEDBORDER, ... and unknown indexes.
      return 0;
  }
}

namespace {

// The classic scheme, indexed by COLOR_*; index 25 has no colour.
constexpr COLORREF kColors[] = {
    RGB(212, 208, 200),  // COLOR_SCROLLBAR
    RGB(58, 110, 165),  // COLOR_BACKGROUND
    RGB(10, 36, 106),  // COLOR_ACTIVECAPTION
    RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
    RGB(212, 208, 200),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),  // COLOR_WINDOWFRAME
    RGB(0, 0, 0),  // COLOR_MENUTEXT
    RGB(0, 0, 0),  // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(212, 208, 200),  // COLOR_ACTIVEBORDER
    RGB(212, 208, 200),  // COLOR_INACTIVEBORDER
    RGB(128, 128, 128),  // COLOR_APPWORKSPACE
    RGB(10, 36, 106),  // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(212, 208, 200),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),  // COLOR_BTNTEXT
    RGB(212, 208, 200),  // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
    RGB(64, 64, 64),  // COLOR_3DDKSHADOW
    RGB(212, 208, 200),  // COLOR_3DLIGHT
    RGB(0, 0, 0),  // COLOR_INFOTEXT
    RGB(255, 255, 225),  // COLOR_INFOBK
    0,  // (unused)
    RGB(0, 0, 128),  // COLOR_HOTLIGHT
    RGB(166, 202, 240),  // COLOR_GRADIENTACTIVECAPTION
    RGB(192, 192, 192),  // COLOR_GRADIENTINACTIVECAPTION
    RGB(10, 36, 106),  // COLOR_MENUHILIGHT
    RGB(212, 208, 200),  // COLOR_MENUBAR
};

}  // namespace

namespace plat::metrics {
bool valid_color_index(int index) { return index >= 0 && index < int(std::size(kColors)) && index != 25; }
}  // namespace plat::metrics

extern "C" DWORD WINAPI GetSysColor(int index) { return plat::metrics::valid_color_index(index) ? kColors[index] : 0; }

extern "C" UINT WINAPI GetDoubleClickTime(void) { return 500; }
extern "C" UINT WINAPI GetCaretBlinkTime(void) { return 530; }
