// Icons and cursors inside the GDI component.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "gdi/gdi_private.h"

namespace plat::gdi {

// An icon or cursor: its picture and what makes it an icon or a cursor.
struct Icon : Picture {
  bool is_icon = true;
  bool shared = false;  // loaded with LR_SHARED (or a system image): never destroyed
  DWORD hot_x = 0, hot_y = 0;
};

Icon* icon_object(HICON h);
// Registers a new icon (sets its alpha flag); nullptr and the object freed on failure.
HICON new_icon(Icon* icon);
bool icon_from_bitmaps(HBITMAP color, HBITMAP mask, Icon* out);
// One image of an icon or cursor resource: a DIB with the AND mask below the colour rows.
bool parse_icon_image(const uint8_t* data, size_t size, Icon* out);
void resize_icon(Icon& icon, int w, int h);
// Draws with DI_MASK / DI_IMAGE semantics at a surface position, scaled, through the clip.
void draw_icon_surface(DC& dc, const Picture& icon, int sx, int sy, int dw, int dh, UINT flags);
// A picture file's bytes (.bmp for IMAGE_BITMAP, .ico or .cur otherwise) as a new image.
HANDLE image_from_file_bytes(const uint8_t* data, size_t size, UINT type, int want, UINT flags);
HANDLE load_image(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy, UINT flags);

// The built-in cursors (IDC_*) and icons (IDI_*), drawn by us; nullptr for unknown ids.
HCURSOR system_cursor(WORD id);
HICON system_icon(WORD id);

}  // namespace plat::gdi
