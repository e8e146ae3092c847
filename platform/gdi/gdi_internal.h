// The GDI component's contract with the window manager, the screen and the font component.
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

// The virtual screen's properties, set by the screen component (defaults 1280 x 1024 at 96 DPI).
void set_screen_dpi(int dpi);
void set_screen_size(int width, int height);

// For the font component.
const LOGFONTW* dc_logfont(HDC dc);  // LOGFONTW of the selected font; NULL for a bad DC
int dc_dpi_y(HDC dc);
// An 8-bit coverage mask (255 = fully covered) blended in `color` at device coordinates,
// clipped by the DC's full clip; works on any surface format (monochrome: coverage >= 128).
bool blend_coverage(HDC dc, int dev_x, int dev_y, const uint8_t* coverage, int w, int h, int pitch, COLORREF color);
// A solid fill of a device rectangle, clipped; ignores ROP2.
bool fill_device_rect(HDC dc, const RECT& dev_rect, COLORREF color);
// SetTextJustification's state: extra pixels spread over `count` break characters.
bool dc_text_justification(HDC dc, int* extra, int* count);
// The DC's full clip (application clip, visible region and surface bounds) as a box in device
// coordinates; false when it is empty or the DC is bad.
bool dc_clip_box(HDC dc, RECT* dev_box);

}  // namespace plat::gdi
