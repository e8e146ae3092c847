// The GDI component's door: what the other platform components (the window manager, the
// screen, the controls) may use of it, and the hooks through which it calls on the window manager.
// Everything else of GDI is its own (gdi_private.h).
//
// Coordinates: "device" coordinates are those of the DC after its window/viewport mapping
// (what LPtoDP returns); a surface DC adds its origin to reach surface pixels.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

namespace plat::gdi {

// What GDI asks of the window manager, which sits above it: the system colours, their brushes
// and the system metrics. The platform fills the table at start-up; until then GDI uses the
// classic defaults.
struct UserHooks {
  DWORD (*sys_color)(int index) = nullptr;
  HBRUSH (*sys_color_brush)(int index) = nullptr;
  int (*system_metrics)(int index) = nullptr;
  // A new bitmap of the system's own (OBM_*), NULL for ids it does not know.
  HBITMAP (*system_bitmap)(WORD id) = nullptr;
};
void set_user_hooks(const UserHooks& hooks);
const UserHooks& user_hooks();

// Window and screen DCs: a DC drawing on a 32-bpp surface bitmap, whose device (0,0) maps to
// `origin` on the surface and which never draws outside `visible` (a region in surface
// coordinates, copied; NULL = the whole surface). The application's clip is intersected with it.
HDC create_surface_dc(HBITMAP surface, POINT origin, HRGN visible);
// Moves an existing surface DC (after the window moved or its visible region changed), and
// with a surface, points it at a new surface bitmap (after the window was resized). A surface
// DC whose bitmap is deleted draws nothing until it gets a new one.
void update_surface_dc(HDC dc, POINT origin, HRGN visible);
void update_surface_dc(HDC dc, HBITMAP surface, POINT origin, HRGN visible);
// Frees a surface DC (DeleteDC refuses them, as ReleaseDC is their owner's business).
BOOL delete_surface_dc(HDC dc);

// 32-bpp pixel rows: `bits` points at the top row, `stride` is in pixels and is negative for
// bottom-up DIB sections. Pixel words are 0x00RRGGBB.
struct PixelView {
  uint32_t* bits;
  int width, height, stride;
};
// False for bitmaps that are not 32 bpp.
bool bitmap_pixels(HBITMAP bmp, PixelView* out);
// A new 32-bpp bitmap (device-dependent, top-down, zeroed): window and screen surfaces.
HBITMAP create_surface_bitmap(int width, int height);

// Makes a brush permanent, as stock objects are: DeleteObject then succeeds and leaves it (the
// system colour brushes).
void make_permanent(HBRUSH brush);
// The rectangles of a region, top to bottom and left to right; false for a bad handle.
bool region_rects(HRGN rgn, std::vector<RECT>* out);

// ---- pictures: the images of icons, cursors and image lists -----------------------------------
// Colour words (0xAARRGGBB) and an AND mask (1 = transparent), top-down, w x h.
struct Picture {
  int w = 0, h = 0;
  bool alpha = false;  // the colour words carry alpha: drawn blended
  std::vector<uint32_t> color;
  std::vector<uint8_t> mask;
  bool has_alpha() const;
};
// A copy of an icon's or cursor's picture; false for a handle that is no icon.
bool icon_picture(HICON icon, Picture* out);
// A new icon (not shared) showing a picture, with its hot spot; nullptr when none can be made.
HICON create_icon(const Picture& picture, POINT hot);
// Scales a picture: colours averaged over each pixel's source box, the mask by majority.
void resize_picture(Picture& picture, int w, int h);
// The top rows of a bitmap (at most max_rows) as a picture without a mask, alpha only from
// 32 bpp; false, with the last error set, for a handle that is no bitmap.
bool bitmap_picture(HBITMAP bitmap, int max_rows, Picture* out);
// False, with the last error set, for a handle that is no DC.
bool is_dc(HDC dc);
// Draws a picture unscaled at a logical position through the DC's clip, with DrawIconEx's
// DI_IMAGE, DI_MASK and DI_NORMAL; a `background` other than kNoBackground fills its rectangle
// first.
constexpr COLORREF kNoBackground = 0xFFFFFFFF;  // CLR_NONE
void draw_picture(HDC dc, int x, int y, const Picture& picture, UINT flags, COLORREF background);

// Colours: a COLORREF (0x00BBGGRR) as a pixel word (0x00RRGGBB) and back.
inline uint32_t to_word(COLORREF c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
inline COLORREF to_colorref(uint32_t w) { return ((w & 0xFF) << 16) | (w & 0xFF00) | ((w >> 16) & 0xFF); }

// The virtual screen's properties, set by the screen component (defaults 1280 x 1024 at 96 DPI).
void set_screen_dpi(int dpi);
void set_screen_size(int width, int height);

// For the font component.
const LOGFONTW* dc_logfont(HDC dc);  // LOGFONTW of the selected font; NULL for a bad DC
int dc_dpi_y(HDC dc);
// A coverage mask of w x h pixels placed at (x, y) from a reference point: 8-bit coverage
// (255 = fully covered) with rows `pitch` bytes apart, or for black-and-white masks rows of
// bits `bit_pitch` words apart, bit x % 64 of word x / 64 set where pixel x is covered (these
// are used when both are given); neither means full coverage (a bar).
struct CoverageMask {
  int x = 0, y = 0, w = 0, h = 0, pitch = 0;
  const uint8_t* bits = nullptr;
  const uint64_t* bit_rows = nullptr;
  int bit_pitch = 1;
};
// Masks blended in `color` one after another, placed from the device point (dev_x, dev_y),
// clipped by the DC's full clip and, when given, by a device rectangle; works on any surface
// format (monochrome: coverage >= 128).
bool blend_coverage(HDC dc, int dev_x, int dev_y, const CoverageMask* masks, size_t count, const RECT* dev_clip,
                    COLORREF color);
// One mask at device coordinates.
bool blend_coverage(HDC dc, int dev_x, int dev_y, const uint8_t* coverage, int w, int h, int pitch, COLORREF color);
// A solid fill of a device rectangle, clipped; ignores ROP2.
bool fill_device_rect(HDC dc, const RECT& dev_rect, COLORREF color);
// SetTextJustification's state: extra pixels spread over `count` break characters.
bool dc_text_justification(HDC dc, int* extra, int* count);
// The DC's full clip (application clip, visible region and surface bounds) as a box in device
// coordinates; false when it is empty or the DC is bad.
bool dc_clip_box(HDC dc, RECT* dev_box);

}  // namespace plat::gdi
