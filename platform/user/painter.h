// The one classic-look painter: every bevel, glyph and non-client part of the classic desktop
// is drawn here, for DrawEdge, DrawFrameControl, DrawFocusRect, the window manager's
// non-client painting and the controls. Colours come from GetSysColor; drawing goes through
// the DC (its clip, origins and brush origin apply).
#pragma once
#include <windows.h>

namespace plat::painter {

// ---- primitives ---------------------------------------------------------------------------
void fill(HDC dc, const RECT& r, COLORREF color);
void fill_sys(HDC dc, const RECT& r, int color_index);
// The 50% checker of two colours (scroll bar tracks, checked buttons), aligned to the brush origin.
void fill_dither(HDC dc, const RECT& r, COLORREF a, COLORREF b);
// DrawEdge; with BF_ADJUST `r` becomes the rectangle inside the edges.
bool edge(HDC dc, RECT& r, UINT edge, UINT flags);
// The dotted XOR rectangle; drawing it twice restores the pixels.
void focus_rect(HDC dc, const RECT& r);

// ---- controls (states are DFCS_ flags) ------------------------------------------------------
// A push button face: raised, pushed (DFCS_PUSHED), checked (DFCS_CHECKED), flat or mono.
// With DFCS_ADJUSTRECT `r` becomes the face inside the bevel.
void push_button(HDC dc, RECT& r, UINT state);
// The 13 x 13 check box glyph centred in `r` (DFCS_CHECKED, DFCS_BUTTON3STATE, DFCS_INACTIVE,
// DFCS_PUSHED, DFCS_FLAT, DFCS_MONO).
void check_box(HDC dc, const RECT& r, UINT state);
// The 12 x 12 radio glyph centred in `r`; DFCS_BUTTONRADIOMASK draws its black-on-white mask.
void radio(HDC dc, const RECT& r, UINT state);
// A new bitmap of the system's (LoadBitmap with no module): OBM_CHECKBOXES holds 13 x 13 cells
// in four columns (clear, checked, pushed, pushed and checked) and three rows (check box, radio
// button, three-state box). NULL for other ids.
HBITMAP system_bitmap(WORD id);
enum class Arrow { Up, Down, Left, Right };
// A solid arrow centred in `r` in `color`, sized for the rectangle.
void arrow(HDC dc, const RECT& r, Arrow dir, COLORREF color);
// A scroll bar arrow button (also the combo box drop-down button).
void scroll_button(HDC dc, const RECT& r, Arrow dir, UINT state);
// The size grip's grooves in the bottom-right corner (bottom-left with DFCS_SCROLLSIZEGRIPRIGHT),
// on button face unless DFCS_TRANSPARENT.
void size_grip(HDC dc, const RECT& r, UINT state);
// A caption button: DFCS_CAPTIONCLOSE, MIN, MAX, RESTORE or HELP plus states.
void caption_button(HDC dc, const RECT& r, UINT state);
// Menu glyphs, black on white as the menu code masks them: DFCS_MENUCHECK, BULLET, ARROW.
void menu_glyph(HDC dc, const RECT& r, UINT state);
// A dark outline `thickness` pixels wide (the default push button's, a chosen colour box's);
// `r` moves inside it.
void dark_frame(HDC dc, RECT& r, int thickness = 1);
// A tab standing on the panel below it: button face, light left and top sides with cut
// corners, shadow and dark shadow on the right; open at the bottom.
void tab(HDC dc, const RECT& r);
// The tree view's expander: a 9 x 9 box around `centre` holding a minus when `open`, else a plus.
void expander(HDC dc, POINT centre, bool open);
// The plain shapes of static controls (SS_BLACKRECT ... SS_WHITEFRAME): the window frame,
// shadow or highlight colour, filling `r` or as a one-pixel frame that leaves the inside alone.
enum class Shade { Black, Gray, White };
void shade(HDC dc, const RECT& r, Shade shade, bool frame);
// A header control's item: a raised button, or flat with a shadow frame while pushed.
void header_item(HDC dc, const RECT& r, bool pushed);
// Where a dragged header item would drop: a bar two pixels wide centred on `x`.
void drop_marker(HDC dc, int x, int top, int bottom);
// The 16 x 16 folder of the shell's folder lists, closed or open, with its top-left at (x, y).
void folder(HDC dc, int x, int y, bool open);
// The drag list's insert marker: an arrow pointing right whose tip is at `tip`; the box it
// covers is insert_arrow_rect.
void insert_arrow(HDC dc, POINT tip);
RECT insert_arrow_rect(POINT tip);
// The inverted line that follows a divider while it is dragged; drawing it twice restores.
void tracking_line(HDC dc, int x, int top, int bottom);
// Half of `src` (from `from`) over half of what `at` shows: the look of a dragged image.
void translucent_copy(HDC dst, const RECT& at, HDC src, POINT from);

// ---- text and items -------------------------------------------------------------------------
// DrawText in the disabled look, whatever the DC's text colour: embossed in the emboss colours.
// The DC's text colour and background mode are left as they were.
void embossed_text(HDC dc, LPCWSTR text, int n, const RECT& r, UINT format);
// The background of a selected item (list and combo box rows, tree labels): the highlight
// colours with the focus, button face when the selection shows without it. The DC's text
// colour is set to go on it.
void selection(HDC dc, const RECT& r, bool focused = true);

// ---- menus ------------------------------------------------------------------------------------
// The frame of a popup menu: a raised edge and a gap of menu colour (kMenuFrame pixels); `r`
// moves inside it.
constexpr int kMenuFrame = 3;
void menu_frame(HDC dc, RECT& r);
// The etched line of a menu separator across the middle of `r`.
void menu_separator(HDC dc, const RECT& r);
// One item of a popup menu over `r`: the highlight when hot, the check mark in the left
// column, the text with its mnemonic underlined, the accelerator text right-aligned before
// the submenu arrow; grayed items are embossed (gray on the highlight). The DC's font is used.
struct MenuItemLook {
  LPCWSTR text = nullptr;  // before the tab
  LPCWSTR accel = nullptr;  // after it; may be null
  int check_width = 0;  // the left column
  int arrow_width = 0;  // the right column
  bool hot = false, grayed = false, checked = false, popup = false;
};
void menu_item(HDC dc, const RECT& r, const MenuItemLook& look);

// ---- non-client parts -------------------------------------------------------------------------
enum class Frame { Thick, Dialog, Thin };
// Draws a window frame on the outside of `r` and moves `r` inside it.
void window_frame(HDC dc, RECT& r, Frame frame, bool active);
// WS_EX_CLIENTEDGE's sunken edge (2 pixels); `r` moves inside it.
void client_edge(HDC dc, RECT& r);
// WS_EX_STATICEDGE's one-pixel sunken edge.
void static_edge(HDC dc, RECT& r);

enum CaptionButtons : UINT {
  kCaptionClose = 1,
  kCaptionMax = 2,
  kCaptionMin = 4,
  kCaptionHelp = 8,
  kCaptionCloseDisabled = 16,
  kCaptionMaximised = 32,  // the maximise button shows "restore"
};
enum class CaptionPart { None, Close, Max, Min, Help };
// The caption bar over `r` (SM_CYCAPTION - 1 high): gradient, title, buttons; `pressed` is drawn
// pushed. `small` uses the tool-window sizes.
void caption(HDC dc, const RECT& r, const char* title, bool active, UINT buttons,
             CaptionPart pressed = CaptionPart::None, bool small = false);
// Where a caption button lies in a caption bar `r` (empty when the bar has no such button).
RECT caption_button_rect(const RECT& r, UINT buttons, CaptionPart part, bool small = false);

enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };
struct ScrollBarLook {
  bool vertical = true;
  int thumb_pos = 0;  // offset of the thumb from the start of the track, pixels
  int thumb_size = 0;  // 0: no thumb (disabled or nothing to scroll)
  ScrollPart pressed = ScrollPart::None;
  bool disabled = false;
  bool up_disabled = false, down_disabled = false;
};
// A scroll bar over `r`: two arrow buttons, the dithered track and the thumb.
void scroll_bar(HDC dc, const RECT& r, const ScrollBarLook& look);
// The arrow buttons' length along the bar: the bar's width, or half its length when short.
int scroll_button_length(const RECT& r, bool vertical);

// The colours of embossed (disabled) text and glyphs: the light copy is drawn one pixel down
// and right, then the dark one in place.
inline COLORREF emboss_light() { return GetSysColor(COLOR_BTNHIGHLIGHT); }
inline COLORREF emboss_dark() { return GetSysColor(COLOR_BTNSHADOW); }

}  // namespace plat::painter
