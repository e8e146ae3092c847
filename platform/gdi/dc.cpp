// Device contexts: creation, state, mapping modes, SaveDC/RestoreDC, selection and clipping.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gdi/gdi_private.h"

namespace plat::gdi {

namespace {

// v * num / den rounded half away from zero, as Windows maps coordinates (128-bit product, so
// no coordinate and extent overflows).
int64_t scale(int64_t v, int num, int den) {
  // A zero extent maps to 0 instead of dividing by zero.
  if (den == 0) return 0;
  __int128 n = static_cast<__int128>(v) * num;
  __int128 q = n / den, r = n % den;
  // Division truncates toward zero, so the quotient moves one step outward when the remainder is
  // at least half the divisor. 5 * 1 / 2 gives 2 remainder 1 and becomes 3; -5 * 1 / 2 becomes -3.
  // The sign test also covers negative extents.
  if (2 * (r < 0 ? -r : r) >= (den < 0 ? -static_cast<__int128>(den) : den)) q += ((n < 0) != (den < 0)) ? -1 : 1;
  return static_cast<int64_t>(q);
}

// Every DCState copy that a DC holds, current or saved, owns one reference to each of its objects.
// Whoever duplicates a state calls this, and whoever drops one calls unref_state.
void ref_state(const DCState& s) {
  obj_ref(s.pen);
  obj_ref(s.brush);
  obj_ref(s.font);
  obj_ref(s.bitmap);
  obj_ref(s.palette);
}

void unref_state(const DCState& s) {
  obj_unref(s.pen);
  obj_unref(s.brush);
  obj_unref(s.font);
  obj_unref(s.bitmap);
  obj_unref(s.palette);
}

// Takes no references; the creating functions call ref_state once the DC has been registered. The
// bitmap stays at its DCState default, and CreateCompatibleDC fills it in.
void default_state(DCState& s) {
  s = DCState{};
  s.pen = static_cast<HPEN>(stock_object(BLACK_PEN));
  s.brush = static_cast<HBRUSH>(stock_object(WHITE_BRUSH));
  s.font = static_cast<HFONT>(stock_object(SYSTEM_FONT));
  s.palette = static_cast<HPALETTE>(stock_object(DEFAULT_PALETTE));
}

DC* new_dc(DC::Type type) {
  DC* dc = new DC;
  dc->type = type;
  default_state(dc->s);
  return dc;
}

// The visible region is in surface coordinates. A null or unknown handle means no restriction
// beyond the bitmap, not an empty region.
void set_visible(DC& dc, HRGN visible) {
  dc.has_visible = false;
  dc.visible.clear();
  if (visible) {
    if (Region* r = handle_object<Region>(visible, ObjKind::Region)) {
      dc.visible = *r;
      dc.has_visible = true;
    }
  }
  dc.invalidate_clip();
}

// The whole drawable area in device coordinates, for clip operations on a DC without a clip.
RECT device_bounds(const DC& dc) {
  if (!dc.bmp) return RECT{0, 0, 0, 0};
  return RECT{-dc.origin.x, -dc.origin.y, dc.bmp->width - dc.origin.x, dc.bmp->height - dc.origin.y};
}

// Keeps the bitmap's back pointer in step with dc.bmp. Stock bitmaps are not marked, so several
// DCs can share one. The old mark is cleared only if it names this DC. References are not touched
// here; callers handle those.
void select_bitmap_into(DC& dc, Bitmap* b) {
  if (dc.bmp && !dc.bmp->stock && dc.bmp->selected_in == &dc) dc.bmp->selected_in = nullptr;
  dc.bmp = b;
  if (b && !b->stock) b->selected_in = &dc;
  dc.invalidate_clip();
}

void fix_isotropic(DCState& s) {
  if (s.map_mode != MM_ISOTROPIC) return;
  int64_t wx = std::abs(s.window_ext.cx), wy = std::abs(s.window_ext.cy);
  int64_t vx = std::abs(s.viewport_ext.cx), vy = std::abs(s.viewport_ext.cy);
  // A zero extent offers no scale to compare, so the state is left as it is.
  if (!wx || !wy || !vx || !vy) return;
  // Keep one scale on both axes: the smaller of the two.
  if (vx * wy < vy * wx) {
    int64_t ny = vx * wy / wx;
    s.viewport_ext.cy = static_cast<LONG>(s.viewport_ext.cy < 0 ? -ny : ny);
  } else {
    int64_t nx = vy * wx / wy;
    s.viewport_ext.cx = static_cast<LONG>(s.viewport_ext.cx < 0 ? -nx : nx);
  }
  // Integer division may have shrunk an extent to 0, which would collapse the axis to a point; 1
  // is the smallest usable size.
  if (s.viewport_ext.cx == 0) s.viewport_ext.cx = 1;
  if (s.viewport_ext.cy == 0) s.viewport_ext.cy = 1;
}

// Reports the type of the effective clip, so the bitmap bounds and visible region count as well as
// the application's own clip.
int clip_result(DC& dc) { return dc.clip_region().type(); }

}  // namespace

// Maps logical to device coordinates without the DC origin; callers add that to reach the surface.
// Equal extents reduce to a shift and skip the scaling. With window extent 100, viewport extent 96
// and zero origins, x = 50 gives 48.
int64_t DC::dev_x64(int x) const {
  if (s.window_ext.cx == s.viewport_ext.cx) return int64_t{x} - s.window_org.x + s.viewport_org.x;
  return scale(int64_t{x} - s.window_org.x, s.viewport_ext.cx, s.window_ext.cx) + s.viewport_org.x;
}
int64_t DC::dev_y64(int y) const {
  if (s.window_ext.cy == s.viewport_ext.cy) return int64_t{y} - s.window_org.y + s.viewport_org.y;
  return scale(int64_t{y} - s.window_org.y, s.viewport_ext.cy, s.window_ext.cy) + s.viewport_org.y;
}
// The int forms narrow the 64-bit result; to_surface64 works with the wide form, so far-off
// coordinates keep their value there.
int DC::dev_x(int x) const { return static_cast<int>(dev_x64(x)); }
int DC::dev_y(int y) const { return static_cast<int>(dev_y64(y)); }
// Runs dev_x backwards with the extents exchanged. Rounding means a round trip need not return the
// start: with window extent 2, viewport extent 1 and zero origins, 3 maps to 2 and back to 4.
int DC::log_x(int x) const {
  if (s.window_ext.cx == s.viewport_ext.cx) return static_cast<int>(int64_t{x} - s.viewport_org.x + s.window_org.x);
  return static_cast<int>(scale(int64_t{x} - s.viewport_org.x, s.window_ext.cx, s.viewport_ext.cx) + s.window_org.x);
}
int DC::log_y(int y) const {
  if (s.window_ext.cy == s.viewport_ext.cy) return static_cast<int>(int64_t{y} - s.viewport_org.y + s.window_org.y);
  return static_cast<int>(scale(int64_t{y} - s.viewport_org.y, s.window_ext.cy, s.viewport_ext.cy) + s.window_org.y);
}

// The corners are sorted after mapping, because a negative extent, as in the metric modes, turns
// top and bottom around.
Box64 DC::to_surface64(int l, int t, int r, int b) const {
  Box64 o{dev_x64(l) + origin.x, dev_y64(t) + origin.y, dev_x64(r) + origin.x, dev_y64(b) + origin.y};
  if (o.left > o.right) std::swap(o.left, o.right);
  if (o.top > o.bottom) std::swap(o.top, o.bottom);
  return o;
}

RECT DC::to_surface(int l, int t, int r, int b) const { return saturate(to_surface64(l, t, r, b)); }

// Returns the cached drawable region in surface coordinates: bitmap bounds, cut by the visible
// region, cut by the application clip. Any change to one of these or to the origin must call
// invalidate_clip, or drawing goes on with the old region. The result refers to a member, so a
// later rebuild changes what the caller sees.
const Region& DC::clip_region() {
  if (clip_valid) return full_clip;
  clip_valid = true;
  if (!bmp) {
    full_clip.clear();
  } else {
    full_clip.set_rect(0, 0, bmp->width, bmp->height);
    if (has_visible) region_combine(full_clip, full_clip, visible, RGN_AND);
    if (s.has_clip) {
      // The application clip is stored in device coordinates and has to be moved by the origin.
      // The shift is done on a copy, so s.clip stays put when the origin changes later. A complex
      // clip at origin zero is combined directly, without the copy.
      if (s.clip.type() == SIMPLEREGION || origin.x || origin.y) {
        Region c = s.clip;
        c.offset(origin.x, origin.y);
        region_combine(full_clip, full_clip, c, RGN_AND);
      } else {
        region_combine(full_clip, full_clip, s.clip, RGN_AND);
      }
    }
  }
  // An empty region also counts as simple here, since the test excludes only COMPLEXREGION.
  clip_simple = full_clip.type() != COMPLEXREGION;
  clip_rect = full_clip.box;
  return full_clip;
}

namespace {

// A bitmap lists every surface DC attached to it, in contrast to the single selected_in of memory
// DCs. Removing the DC from the old list first keeps it from being listed twice when the same
// bitmap is attached again.
void attach_surface(DC& dc, Bitmap* b) {
  if (dc.bmp) {
    auto& v = dc.bmp->surface_dcs;
    v.erase(std::remove(v.begin(), v.end(), &dc), v.end());
  }
  dc.bmp = b;
  if (b) b->surface_dcs.push_back(&dc);
  dc.invalidate_clip();
}

}  // namespace

HDC create_surface_dc(HBITMAP surface, POINT origin, HRGN visible) {
  Bitmap* b = get_bitmap(surface);
  if (!b) return nullptr;
  DC* dc = new_dc(DC::Surface);
  dc->origin = origin;
  set_visible(*dc, visible);
  // Registration comes before attaching and counting references, so a DC without a handle does not
  // end up in the bitmap's list.
  HDC h = static_cast<HDC>(register_object(dc));
  if (!h) return nullptr;
  attach_surface(*dc, b);
  ref_state(dc->s);
  return h;
}

// Moves an existing DC to a new origin and visible region. Pens, fonts, colours and the
// application clip in its state stay as they were. set_visible also invalidates the cached clip,
// which covers the origin change.
void update_surface_dc(HDC h, POINT origin, HRGN visible) {
  DC* dc = get_dc(h);
  if (!dc || dc->type != DC::Surface) return;
  dc->origin = origin;
  set_visible(*dc, visible);
}

void update_surface_dc(HDC h, HBITMAP surface, POINT origin, HRGN visible) {
  DC* dc = get_dc(h);
  Bitmap* b = get_bitmap(surface);
  // Both handles and the type are checked before anything changes, so a failed call leaves the DC
  // on its old surface.
  if (!dc || !b || dc->type != DC::Surface) return;
  attach_surface(*dc, b);
  update_surface_dc(h, origin, visible);
}

// Each saved state holds its own references, so they are released one by one along with the
// current state. Detaching then removes the bitmap's pointer to this DC before the DC is
// destroyed: selected_in for memory DCs, the surface_dcs list for the others.
static void free_dc(DC* dc) {
  for (auto& st : dc->saved) unref_state(st);
  unref_state(dc->s);
  if (dc->type == DC::Memory)
    select_bitmap_into(*dc, nullptr);
  else
    attach_surface(*dc, nullptr);
  destroy_object(dc);
}

// The counterpart of create_surface_dc; DeleteDC refuses surface DCs, so they have to be ended
// here.
BOOL delete_surface_dc(HDC h) {
  DC* dc = get_dc(h);
  if (!dc || dc->type != DC::Surface) return FALSE;
  free_dc(dc);
  return TRUE;
}

const LOGFONTW* dc_logfont(HDC h) {
  DC* dc = get_dc(h);
  if (!dc) return nullptr;
  Font* f = handle_object<Font>(dc->s.font, ObjKind::Font);
  // An unusable font handle falls back to the system font. The returned pointer leads into the
  // font object itself, so it must not be kept beyond that font's life.
  if (!f) f = handle_object<Font>(stock_object(SYSTEM_FONT), ObjKind::Font);
  return &f->lf;
}

int dc_dpi_y(HDC) { return g_screen_dpi; }

bool dc_text_justification(HDC h, int* extra, int* count) {
  DC* dc = get_dc(h);
  if (!dc) return false;
  if (extra) *extra = dc->s.break_extra;
  if (count) *count = dc->s.break_count;
  return true;
}

// Reports the clip bounds in device coordinates, whereas GetClipBox gives logical ones. An empty
// clip returns false and leaves *box alone.
bool dc_clip_box(HDC h, RECT* box) {
  DC* dc = get_dc(h);
  if (!dc) return false;
  const Region& c = dc->clip_region();
  if (c.empty()) return false;
  if (box)
    *box = RECT{c.box.left - dc->origin.x, c.box.top - dc->origin.y, c.box.right - dc->origin.x,
                c.box.bottom - dc->origin.y};
  return true;
}

}  // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

// Declares a local `dc` and expects a parameter named `hdc`. It expands to two statements, so it
// belongs at the top of a function body and not under an unbraced if.
#define DC_OR(ret)      \
  DC* dc = get_dc(hdc); \
  if (!dc) return ret

extern "C" {

HDC WINAPI CreateCompatibleDC(HDC hdc) {
  // A null handle is accepted, a bad one is not. Beyond this check the given DC is not consulted,
  // and none of its attributes carry over.
  if (hdc && !get_dc(hdc)) return nullptr;
  DC* dc = new_dc(DC::Memory);
  dc->s.bitmap = default_bitmap();
  // The default bitmap is assigned directly rather than through select_bitmap_into, so it is not
  // marked as selected in this DC.
  dc->bmp = get_bitmap(dc->s.bitmap);
  HDC h = static_cast<HDC>(register_object(dc));
  if (h) ref_state(dc->s);
  return h;
}

BOOL WINAPI DeleteDC(HDC hdc) {
  DC_OR(FALSE);
  // Window and screen DCs belong to the window manager (ReleaseDC).
  if (dc->type == DC::Surface) return FALSE;
  free_dc(dc);
  return TRUE;
}

// Replaces the object of the matching kind and returns the previous one. The object's kind, found
// from its handle, decides which field is used. Early returns leave the state and the reference
// counts unchanged.
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  DC_OR(nullptr);
  void* p = nullptr;
  ObjKind k = handle_kind(handle_value(h), &p);
  HGDIOBJ old = nullptr;
  switch (k) {
    case ObjKind::Pen:
      old = dc->s.pen;
      dc->s.pen = static_cast<HPEN>(h);
      break;
    case ObjKind::Brush:
      old = dc->s.brush;
      dc->s.brush = static_cast<HBRUSH>(h);
      break;
    case ObjKind::Font:
      old = dc->s.font;
      dc->s.font = static_cast<HFONT>(h);
      break;
    case ObjKind::Palette:
      old = dc->s.palette;
      dc->s.palette = static_cast<HPALETTE>(h);
      break;
    case ObjKind::Bitmap: {
      Bitmap* b = static_cast<Bitmap*>(p);
      // Surface DCs draw on the bitmap they were attached to, so selecting another one is refused.
      if (dc->type != DC::Memory) return nullptr;
      // A bitmap can be selected into one DC at a time.
      if (!b->stock && b->selected_in && b->selected_in != dc) return nullptr;
      old = dc->s.bitmap;
      dc->s.bitmap = static_cast<HBITMAP>(h);
      select_bitmap_into(*dc, b);
      break;
    }
    case ObjKind::Region: {
      // Regions are copied into the clip instead of being held, so no reference is taken and the
      // region type is returned in place of an old object.
      int r = SelectClipRgn(hdc, static_cast<HRGN>(h));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(r));
    }
    default: SetLastError(ERROR_INVALID_HANDLE); return nullptr;
  }
  // The new object is referenced before the old one is released. If both are the same, its count
  // cannot drop to zero in between.
  obj_ref(h);
  obj_unref(old);
  return old;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type) {
  DC_OR(nullptr);
  switch (type) {
    case OBJ_PEN: return dc->s.pen;
    case OBJ_BRUSH: return dc->s.brush;
    case OBJ_FONT: return dc->s.font;
    case OBJ_PAL: return dc->s.palette;
    case OBJ_BITMAP:
      // For other than memory DCs the state's bitmap is not the drawing target, so the handle of
      // the attached bitmap is reported.
      return dc->type == DC::Memory ? dc->s.bitmap : (dc->bmp ? make_handle<HGDIOBJ>(dc->bmp->handle) : nullptr);
    default: return nullptr;
  }
}

int WINAPI SaveDC(HDC hdc) {
  DC_OR(0);
  // The saved copy needs references of its own, so that objects replaced in the current state stay
  // alive for RestoreDC. The returned depth is the positive number RestoreDC accepts for this
  // state.
  dc->saved.push_back(dc->s);
  ref_state(dc->s);
  return static_cast<int>(dc->saved.size());
}

BOOL WINAPI RestoreDC(HDC hdc, int n) {
  DC_OR(FALSE);
  int count = static_cast<int>(dc->saved.size());
  // Positive n is the level SaveDC returned, negative n counts back from the newest. With three
  // saved states, 3 and -1 both give index 2, while 1 and -3 give index 0.
  int index = n < 0 ? count + n : n - 1;  // index into saved
  if (n == 0 || index < 0 || index >= count) return FALSE;
  HBITMAP old_bitmap = dc->s.bitmap;
  unref_state(dc->s);
  dc->s = std::move(dc->saved[static_cast<size_t>(index)]);
  // The loop stops above index because the restored entry's references have moved to dc->s;
  // releasing them here would count them twice. Newer states are discarded for good, and the
  // resize drops the restored slot as well.
  for (int i = count - 1; i > index; i--) unref_state(dc->saved[static_cast<size_t>(i)]);
  dc->saved.resize(static_cast<size_t>(index));
  // dc->s keeps the references the saved state held.
  if (dc->type == DC::Memory && dc->s.bitmap != old_bitmap) {
    // Restoring the handle alone would leave dc->bmp and the selected_in marks on the previous
    // bitmap.
    Bitmap* b = handle_object<Bitmap>(dc->s.bitmap, ObjKind::Bitmap);
    select_bitmap_into(*dc, b);
  }
  // The application clip is part of the restored state, so the cached region may be out of date.
  dc->invalidate_clip();
  return TRUE;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
  DC_OR(0);
  // A memory DC reports the depth of its selected bitmap; other DCs report 32.
  int bpp = dc->bmp ? (dc->type == DC::Memory ? dc->bmp->bpp : 32) : 32;
  int w = dc->type == DC::Memory ? g_screen_w : (dc->bmp ? dc->bmp->width : g_screen_w);
  int h = dc->type == DC::Memory ? g_screen_h : (dc->bmp ? dc->bmp->height : g_screen_h);
  // Surface DCs report the size of the screen, not that of the bitmap they draw on.
  if (dc->type == DC::Surface) {
    w = g_screen_w;
    h = g_screen_h;
  }
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return DT_RASDISPLAY;
    // Pixels to millimetres at 25.4 mm per inch, kept in integers by scaling both sides by 10:
    // 1920 pixels at 96 dpi give 487680 / 960 = 508.
    case HORZSIZE: return w * 254 / (g_screen_dpi * 10);
    case VERTSIZE: return h * 254 / (g_screen_dpi * 10);
    case HORZRES:
    case DESKTOPHORZRES: return w;
    case VERTRES:
    case DESKTOPVERTRES: return h;
    case BITSPIXEL: return bpp;
    case PLANES: return 1;
    case NUMBRUSHES:
    case NUMPENS:
    // Depths up to 8 bits give their colour count, such as 256 for 8; deeper ones give -1.
    case NUMCOLORS: return bpp <= 8 ? (1 << bpp) : -1;
    case NUMMARKERS:
    case NUMFONTS: return 0;
    case CURVECAPS:
    case LINECAPS:
    case POLYGONALCAPS: return 0xFF;
    case TEXTCAPS: return 0x7807;
    case CLIPCAPS: return CP_RECTANGLE;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_GDI20_OUTPUT | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
    case ASPECTX:
    case ASPECTY: return 36;
    // The diagonal that goes with the two sides of 36: 36 * 1.414 is about 51.
    case ASPECTXY: return 51;
    case LOGPIXELSX:
    case LOGPIXELSY: return g_screen_dpi;
    case SIZEPALETTE:
    case NUMRESERVED: return 0;
    case COLORRES: return 24;
    case VREFRESH: return 60;
    case BLTALIGNMENT: return 0;
    case SHADEBLENDCAPS: return 0;
    default: return 0;
  }
}

// ---- Attributes -------------------------------------------------------------------------------

}  // extern "C"

namespace {

// Sets one attribute and returns the old value; `fail` for a bad DC or a value out of range.
template <class T>
T swap_attr(HDC hdc, T DCState::*field, T value, T fail, T lo, T hi) {
  DC_OR(fail);
  // Both bounds are inclusive, and a rejected value leaves the attribute unchanged. T must be the
  // same for field, value and bounds, which is why callers cast or suffix some constants.
  if (value < lo || value > hi) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return fail;
  }
  T old = dc->s.*field;
  dc->s.*field = value;
  return old;
}

template <class T>
T get_attr(HDC hdc, T DCState::*field, T fail) {
  DC_OR(fail);
  return dc->s.*field;
}

// As the upper bound it lets every 32-bit value through, so the colour setters do not reject any
// colour.
constexpr COLORREF kAnyColor = 0xFFFFFFFF;

}  // namespace

extern "C" {

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF c) {
  return swap_attr(hdc, &DCState::text_color, c, CLR_INVALID, COLORREF{0}, kAnyColor);
}
COLORREF WINAPI GetTextColor(HDC hdc) { return get_attr(hdc, &DCState::text_color, CLR_INVALID); }
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF c) {
  return swap_attr(hdc, &DCState::bk_color, c, CLR_INVALID, COLORREF{0}, kAnyColor);
}
COLORREF WINAPI GetBkColor(HDC hdc) { return get_attr(hdc, &DCState::bk_color, CLR_INVALID); }
COLORREF WINAPI SetDCBrushColor(HDC hdc, COLORREF c) {
  return swap_attr(hdc, &DCState::dc_brush_color, c, CLR_INVALID, COLORREF{0}, kAnyColor);
}
COLORREF WINAPI GetDCBrushColor(HDC hdc) { return get_attr(hdc, &DCState::dc_brush_color, CLR_INVALID); }
COLORREF WINAPI SetDCPenColor(HDC hdc, COLORREF c) {
  return swap_attr(hdc, &DCState::dc_pen_color, c, CLR_INVALID, COLORREF{0}, kAnyColor);
}
COLORREF WINAPI GetDCPenColor(HDC hdc) { return get_attr(hdc, &DCState::dc_pen_color, CLR_INVALID); }
// The old mode is at least 1 once set through here, so a return of 0 stands apart as failure.
int WINAPI SetBkMode(HDC hdc, int mode) { return swap_attr(hdc, &DCState::bk_mode, mode, 0, TRANSPARENT, OPAQUE); }
int WINAPI GetBkMode(HDC hdc) { return get_attr(hdc, &DCState::bk_mode, 0); }
int WINAPI SetROP2(HDC hdc, int rop2) { return swap_attr(hdc, &DCState::rop2, rop2, 0, R2_BLACK, R2_WHITE); }
int WINAPI GetROP2(HDC hdc) { return get_attr(hdc, &DCState::rop2, 0); }
int WINAPI SetStretchBltMode(HDC hdc, int mode) {
  return swap_attr(hdc, &DCState::stretch_mode, mode, 0, BLACKONWHITE, HALFTONE);
}
int WINAPI GetStretchBltMode(HDC hdc) { return get_attr(hdc, &DCState::stretch_mode, 0); }
int WINAPI SetPolyFillMode(HDC hdc, int mode) {
  return swap_attr(hdc, &DCState::poly_fill, mode, 0, ALTERNATE, WINDING);
}
int WINAPI GetPolyFillMode(HDC hdc) { return get_attr(hdc, &DCState::poly_fill, 0); }
UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
  // Unknown bits are masked off instead of refused; the bounds span the full UINT range, so only a
  // bad DC fails.
  return swap_attr(hdc, &DCState::text_align, align & TA_MASK, static_cast<UINT>(GDI_ERROR), 0u, 0xFFFFFFFFu);
}
UINT WINAPI GetTextAlign(HDC hdc) { return get_attr(hdc, &DCState::text_align, static_cast<UINT>(GDI_ERROR)); }
int WINAPI SetTextCharacterExtra(HDC hdc, int extra) {
  // The bounds admit every int, so a bad DC is the only failure. Its return value is INT32_MIN,
  // which can also be a stored spacing.
  return swap_attr(hdc, &DCState::char_extra, extra, static_cast<int>(0x80000000), INT32_MIN, INT32_MAX);
}
int WINAPI GetTextCharacterExtra(HDC hdc) { return get_attr(hdc, &DCState::char_extra, static_cast<int>(0x80000000)); }
BOOL WINAPI SetTextJustification(HDC hdc, int extra, int count) {
  DC_OR(FALSE);
  // A zero break count resets the extra space (as Windows does).
  dc->s.break_extra = count ? extra : 0;
  dc->s.break_count = count;
  return TRUE;
}
BOOL WINAPI SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DC_OR(FALSE);
  if (old) *old = dc->s.brush_org;
  dc->s.brush_org = POINT{x, y};
  return TRUE;
}
BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DC_OR(FALSE);
  if (old) *old = dc->s.cur_pos;
  // The position is kept in logical units, so a later mapping change moves where it lands on the
  // device.
  dc->s.cur_pos = POINT{x, y};
  return TRUE;
}

// ---- Mapping ------------------------------------------------------------------------------------

int WINAPI SetMapMode(HDC hdc, int mode) {
  DC_OR(0);
  // The check relies on the mode constants being consecutive from MM_TEXT to MM_ANISOTROPIC.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int old = dc->s.map_mode;
  DCState& s = dc->s;
  s.map_mode = mode;
  int dpi = g_screen_dpi;
  switch (mode) {
    case MM_TEXT:
      s.window_ext = SIZE{1, 1};
      s.viewport_ext = SIZE{1, 1};
      break;
    case MM_LOMETRIC:
      // In the fixed modes the window extent is the number of logical units per inch and the
      // viewport extent the pixels per inch. The negative height makes y grow upwards. Here 254
      // units of 0.1 mm make an inch, so at 96 dpi y = 254 maps to -96 with zero origins.
      s.window_ext = SIZE{254, 254};
      s.viewport_ext = SIZE{dpi, -dpi};
      break;
    case MM_HIMETRIC:
      s.window_ext = SIZE{2540, 2540};
      s.viewport_ext = SIZE{dpi, -dpi};
      break;
    case MM_LOENGLISH:
      s.window_ext = SIZE{100, 100};
      s.viewport_ext = SIZE{dpi, -dpi};
      break;
    case MM_HIENGLISH:
      s.window_ext = SIZE{1000, 1000};
      s.viewport_ext = SIZE{dpi, -dpi};
      break;
    case MM_TWIPS:
      s.window_ext = SIZE{1440, 1440};
      s.viewport_ext = SIZE{dpi, -dpi};
      break;
    case MM_ISOTROPIC:
      // Coming from a fixed mode, the extents keep that mode's scale, as on Windows.
      fix_isotropic(s);
      break;
    // MM_ANISOTROPIC keeps the extents of the previous mode until the extent calls replace them.
    // No mode resets the window or viewport origin.
    default: break;
  }
  return old;
}

int WINAPI GetMapMode(HDC hdc) {
  DC_OR(0);
  return dc->s.map_mode;
}

}  // extern "C"

namespace {

// The origin and extent calls differ only in the field they touch.
enum class OrgOp { Set, Offset };

// Shared by the four origin setters. The application clip is held in device coordinates, so moving
// an origin does not disturb it and the cached clip stays valid.
BOOL change_org(HDC hdc, POINT DCState::*field, OrgOp op, int x, int y, LPPOINT old) {
  DC_OR(FALSE);
  POINT& p = dc->s.*field;
  if (old) *old = p;
  if (op == OrgOp::Set)
    p = POINT{x, y};
  else
    p = POINT{p.x + x, p.y + y};
  return TRUE;
}

BOOL set_ext(HDC hdc, SIZE DCState::*field, int x, int y, LPSIZE old) {
  DC_OR(FALSE);
  // The old extent is reported before any check, so the caller gets it also when the mode ignores
  // the call or a zero is refused.
  if (old) *old = dc->s.*field;
  // Only the scalable modes take new extents; the others ignore the call.
  if (dc->s.map_mode != MM_ISOTROPIC && dc->s.map_mode != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  dc->s.*field = SIZE{x, y};
  // In isotropic mode the viewport is adjusted whichever extent was set, and the requested size is
  // not remembered. Set the window extent first: otherwise the viewport is fitted to the old
  // window and may have lost part of its size already.
  fix_isotropic(dc->s);
  return TRUE;
}

template <class T>
BOOL get_field(HDC hdc, T DCState::*field, T* out) {
  DC_OR(FALSE);
  if (!out) return FALSE;
  *out = dc->s.*field;
  return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return change_org(hdc, &DCState::window_org, OrgOp::Set, x, y, old);
}
BOOL WINAPI OffsetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return change_org(hdc, &DCState::window_org, OrgOp::Offset, x, y, old);
}
BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return change_org(hdc, &DCState::viewport_org, OrgOp::Set, x, y, old);
}
BOOL WINAPI OffsetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  return change_org(hdc, &DCState::viewport_org, OrgOp::Offset, x, y, old);
}
BOOL WINAPI GetWindowOrgEx(HDC hdc, LPPOINT pt) { return get_field(hdc, &DCState::window_org, pt); }
BOOL WINAPI GetViewportOrgEx(HDC hdc, LPPOINT pt) { return get_field(hdc, &DCState::viewport_org, pt); }
BOOL WINAPI SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) { return set_ext(hdc, &DCState::window_ext, x, y, old); }
BOOL WINAPI SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) {
  return set_ext(hdc, &DCState::viewport_ext, x, y, old);
}
BOOL WINAPI GetWindowExtEx(HDC hdc, LPSIZE sz) { return get_field(hdc, &DCState::window_ext, sz); }
BOOL WINAPI GetViewportExtEx(HDC hdc, LPSIZE sz) { return get_field(hdc, &DCState::viewport_ext, sz); }
BOOL WINAPI GetBrushOrgEx(HDC hdc, LPPOINT pt) { return get_field(hdc, &DCState::brush_org, pt); }
BOOL WINAPI GetCurrentPositionEx(HDC hdc, LPPOINT pt) { return get_field(hdc, &DCState::cur_pos, pt); }
BOOL WINAPI LPtoDP(HDC hdc, LPPOINT pts, int n) {
  DC_OR(FALSE);
  if (!pts && n > 0) return FALSE;
  // Converts in place, without the DC origin, so results are relative to the DC and not to the
  // surface it draws on.
  for (int i = 0; i < n; i++) pts[i] = POINT{dc->dev_x(pts[i].x), dc->dev_y(pts[i].y)};
  return TRUE;
}
BOOL WINAPI DPtoLP(HDC hdc, LPPOINT pts, int n) {
  DC_OR(FALSE);
  if (!pts && n > 0) return FALSE;
  // Where the mapping scales, results are rounded, so converting to logical units and back may
  // miss the start by a little.
  for (int i = 0; i < n; i++) pts[i] = POINT{dc->log_x(pts[i].x), dc->log_y(pts[i].y)};
  return TRUE;
}

// ---- Clipping -------------------------------------------------------------------------------------

int WINAPI ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
  DC_OR(ERROR);
  if (!hrgn) {
    // A null region means "remove the clip", which makes sense only for a copy; the combining
    // modes need an operand.
    if (mode != RGN_COPY) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return ERROR;
    }
    // has_clip is the deciding flag: with it off there is no clip, while an empty region with it
    // on would hide everything.
    dc->s.has_clip = false;
    dc->s.clip.clear();
    dc->invalidate_clip();
    return SIMPLEREGION;
  }
  Region* r = get_region(hrgn);
  if (!r) return ERROR;
  if (mode == RGN_COPY) {
    // The region is taken as device coordinates, with no logical mapping applied.
    dc->s.clip = *r;
  } else {
    if (mode < RGN_AND || mode > RGN_DIFF) return ERROR;
    if (!dc->s.has_clip) {
      // Without a clip there is nothing to combine with, so the whole drawable area stands in.
      // RGN_DIFF then leaves that area minus the region, where an empty start would leave nothing.
      RECT b = device_bounds(*dc);
      dc->s.clip.set_rect(b.left, b.top, b.right, b.bottom);
    }
    region_combine(dc->s.clip, dc->s.clip, *r, mode);
  }
  dc->s.has_clip = true;
  dc->invalidate_clip();
  return clip_result(*dc);
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) { return ExtSelectClipRgn(hdc, hrgn, RGN_COPY); }

int WINAPI IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  DC_OR(ERROR);
  Region rect;
  // The corners are mapped to device units at the time of the call, so later mapping changes do
  // not move the clip.
  RECT d{dc->dev_x(l), dc->dev_y(t), dc->dev_x(r), dc->dev_y(b)};
  rect.set_rect(d.left, d.top, d.right, d.bottom);
  if (dc->s.has_clip)
    region_combine(dc->s.clip, dc->s.clip, rect, RGN_AND);
  else
    dc->s.clip = rect;
  // Without an earlier clip the rectangle is stored as it is, even if it reaches past the bitmap;
  // clip_region cuts it to the bounds anyway.
  dc->s.has_clip = true;
  dc->invalidate_clip();
  return clip_result(*dc);
}

int WINAPI ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  DC_OR(ERROR);
  Region rect;
  rect.set_rect(dc->dev_x(l), dc->dev_y(t), dc->dev_x(r), dc->dev_y(b));
  // Subtraction needs a starting area, unlike IntersectClipRect, where the rectangle alone can
  // serve as the first clip.
  if (!dc->s.has_clip) {
    RECT bd = device_bounds(*dc);
    dc->s.clip.set_rect(bd.left, bd.top, bd.right, bd.bottom);
  }
  region_combine(dc->s.clip, dc->s.clip, rect, RGN_DIFF);
  dc->s.has_clip = true;
  dc->invalidate_clip();
  return clip_result(*dc);
}

int WINAPI GetClipBox(HDC hdc, LPRECT rc) {
  DC_OR(ERROR);
  if (!rc) return ERROR;
  const Region& c = dc->clip_region();
  if (c.empty()) {
    *rc = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  // Surface to device to logical: the origin is removed first, then the mapping is undone. A
  // flipped axis swaps the edges, so they are sorted before being stored.
  int l = dc->log_x(c.box.left - dc->origin.x), r = dc->log_x(c.box.right - dc->origin.x);
  int t = dc->log_y(c.box.top - dc->origin.y), b = dc->log_y(c.box.bottom - dc->origin.y);
  *rc = RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
  return c.type();
}

int WINAPI GetClipRgn(HDC hdc, HRGN hrgn) {
  DC_OR(-1);
  Region* r = get_region(hrgn);
  if (!r) return -1;
  // Returns 0 without touching the caller's region when no clip is set, 1 after copying it, and -1
  // on failure. What is copied is the application clip in device coordinates, without the visible
  // region or bitmap bounds.
  if (!dc->s.has_clip) return 0;
  *r = dc->s.clip;
  return 1;
}

BOOL WINAPI PtVisible(HDC hdc, int x, int y) {
  // A bad DC gives -1, which is nonzero, so callers should not treat the result as a plain true or
  // false.
  DC_OR(-1);
  return dc->clip_region().contains(dc->dev_x(x) + dc->origin.x, dc->dev_y(y) + dc->origin.y);
}

BOOL WINAPI RectVisible(HDC hdc, const RECT* rc) {
  DC_OR(FALSE);
  if (!rc) return FALSE;
  // to_surface sorts the corners, so a rectangle given in reverse or flipped by the mapping is
  // tested correctly. The test uses the effective clip, including the visible region.
  return dc->clip_region().intersects(dc->to_surface(rc->left, rc->top, rc->right, rc->bottom));
}

}  // extern "C"
