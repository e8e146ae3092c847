// GDI objects: handles, stock objects, pens, brushes, font objects, GetObject, DeleteObject.
#include <algorithm>
#include <cstring>

#include "gdi/gdi_private.h"

namespace plat::gdi {

namespace {

// Creates GDI objects, hands out their handles, describes them and deletes them. Each creating
// call fills a heap object and passes it to register_object, which takes ownership and either ties
// it to a handle or frees it. Later calls turn the handle back into a pointer and a kind, and
// check the kind before casting. Stock objects are built together on the first request and carry a
// flag that makes DeleteObject leave them alone. A reference count, raised and lowered by obj_ref
// and obj_unref, blocks deletion while an object is in use.
struct Stock {
  // Indexed by the stock constants themselves, so it has DC_PEN + 1 = 20 entries, and those that
  // stock() does not fill stay null.
  HGDIOBJ objs[DC_PEN + 1] = {};
  // There is no stock constant for a bitmap, so it sits beside the array and is reached through
  // default_bitmap().
  HBITMAP bitmap = nullptr;
};

// The flag goes on before registration, so the handle is never visible without its protection from
// DeleteObject.
HGDIOBJ make_stock(GdiObj* o) {
  o->stock = true;
  return register_object(o);
}

Brush* solid(COLORREF c) {
  Brush* b = new Brush;
  b->color = c;
  return b;
}

Pen* pen_of(UINT style, COLORREF c) {
  Pen* p = new Pen;
  p->style = style;
  p->color = c;
  return p;
}

// The copy stops after LF_FACESIZE - 1 = 31 characters, so the last element stays free for the
// terminator.
Font* font_of(const char16_t* face, int height, int weight, BYTE pitch, BYTE charset) {
  Font* f = new Font;
  f->lf.lfHeight = height;
  f->lf.lfWeight = weight;
  f->lf.lfCharSet = charset;
  f->lf.lfPitchAndFamily = pitch;
  for (int i = 0; face[i] && i < LF_FACESIZE - 1; i++) f->lf.lfFaceName[i] = face[i];
  return f;
}

// Built on the first call, which C++ runs once even if threads race for it. The table is never
// deleted, so stock handles outlast static destructors.
Stock& stock() {
  static Stock* s = [] {
    Stock* st = new Stock;
    HGDIOBJ* o = st->objs;
    o[WHITE_BRUSH] = make_stock(solid(RGB(255, 255, 255)));
    o[LTGRAY_BRUSH] = make_stock(solid(RGB(192, 192, 192)));
    o[GRAY_BRUSH] = make_stock(solid(RGB(128, 128, 128)));
    o[DKGRAY_BRUSH] = make_stock(solid(RGB(64, 64, 64)));
    o[BLACK_BRUSH] = make_stock(solid(RGB(0, 0, 0)));
    Brush* null_brush = new Brush;
    null_brush->style = BS_NULL;
    o[NULL_BRUSH] = make_stock(null_brush);
    o[WHITE_PEN] = make_stock(pen_of(PS_SOLID, RGB(255, 255, 255)));
    o[BLACK_PEN] = make_stock(pen_of(PS_SOLID, RGB(0, 0, 0)));
    o[NULL_PEN] = make_stock(pen_of(PS_NULL, 0));
    // Positive heights ask for a cell height, unlike the negative one of DEFAULT_GUI_FONT below.
    o[OEM_FIXED_FONT] = make_stock(font_of(u"Terminal", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN, OEM_CHARSET));
    o[ANSI_FIXED_FONT] = make_stock(font_of(u"Courier", 12, FW_NORMAL, FIXED_PITCH | FF_MODERN, ANSI_CHARSET));
    o[ANSI_VAR_FONT] = make_stock(font_of(u"MS Sans Serif", 12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET));
    o[SYSTEM_FONT] = make_stock(font_of(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET));
    o[DEVICE_DEFAULT_FONT] = make_stock(font_of(u"System", 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET));
    o[DEFAULT_PALETTE] = make_stock(new Palette);
    o[SYSTEM_FIXED_FONT] = make_stock(font_of(u"Fixedsys", 15, FW_NORMAL, FIXED_PITCH | FF_MODERN, ANSI_CHARSET));
    // A negative height asks for 11 pixels of character height, about 8 points at 96 dpi (8 * 96 /
    // 72 = 10.7). It is fixed here and does not follow set_screen_dpi.
    o[DEFAULT_GUI_FONT] =
        make_stock(font_of(u"MS Shell Dlg", -11, FW_NORMAL, DEFAULT_PITCH | FF_DONTCARE, DEFAULT_CHARSET));
    // White is only the object's own colour: with is_dc_brush set, resolve_brush takes the colour
    // from the DC being drawn on.
    Brush* dcb = solid(RGB(255, 255, 255));
    dcb->is_dc_brush = true;
    o[DC_BRUSH] = make_stock(dcb);
    Pen* dcp = pen_of(PS_SOLID, 0);
    dcp->is_dc_pen = true;
    o[DC_PEN] = make_stock(dcp);
    Bitmap* mono = new_bitmap(1, 1, 1, false, false);
    // Flagged by hand because this object does not pass through make_stock.
    mono->stock = true;
    st->bitmap = static_cast<HBITMAP>(register_object(mono));
    return st;
  }();
  return *s;
}

UserHooks g_user_hooks;

}  // namespace

void set_user_hooks(const UserHooks& hooks) { g_user_hooks = hooks; }
const UserHooks& user_hooks() { return g_user_hooks; }

// Gives an ordinary brush the protection of a stock one: DeleteObject then reports success and
// keeps it. A handle that is not a brush is ignored.
void make_permanent(HBRUSH brush) {
  if (Brush* b = get_brush(brush)) b->stock = true;
}

int g_screen_dpi = 96, g_screen_w = 1280, g_screen_h = 1024;

// Zero and negative values are ignored, so the previous dpi stays in force.
void set_screen_dpi(int dpi) {
  if (dpi > 0) g_screen_dpi = dpi;
}
// Both sizes are taken or neither: (1920, 0) leaves the old width and height in place.
void set_screen_size(int w, int h) {
  if (w > 0 && h > 0) {
    g_screen_w = w;
    g_screen_h = h;
  }
}

// The kind passed to lookup must match the template type, since the result is used as that type
// without a further check.
DC* get_dc(HDC h) { return lookup<DC>(h, ObjKind::DC); }
Bitmap* get_bitmap(HBITMAP h) { return lookup<Bitmap>(h, ObjKind::Bitmap); }

bool is_dc(HDC h) { return get_dc(h) != nullptr; }

// Copies at most max_rows rows from the top into out: a 32x64 bitmap with max_rows 32 gives a
// 32x32 picture. A negative max_rows counts as 0 and gives an empty picture, still with a true
// result.
bool bitmap_picture(HBITMAP h, int max_rows, Picture* out) {
  Bitmap* b = get_bitmap(h);
  if (!b) return false;
  out->w = b->width;
  out->h = std::min(b->height, std::max(max_rows, 0));
  out->color.resize(static_cast<size_t>(out->w) * out->h);
  for (int y = 0; y < out->h; y++) {
    uint32_t* row = &out->color[static_cast<size_t>(y) * b->width];
    b->read_row(0, y, b->width, row);
    // Below 32 bpp the top byte holds no alpha, so it is cleared before has_alpha() runs on the
    // picture.
    if (b->bpp != 32)
      for (int x = 0; x < b->width; x++) row[x] &= 0xFFFFFF;
  }
  // One entry for each pixel, all 0, which in an AND mask marks the pixel as opaque.
  out->mask.assign(out->color.size(), 0);
  out->alpha = out->has_alpha();
  return true;
}
Pen* get_pen(HPEN h) { return lookup<Pen>(h, ObjKind::Pen); }
Brush* get_brush(HBRUSH h) { return lookup<Brush>(h, ObjKind::Brush); }
Font* get_font(HFONT h) { return lookup<Font>(h, ObjKind::Font); }

// Takes ownership of obj in both outcomes. When no handle can be had the object is deleted, so a
// caller must not touch its pointer after a null result. On success the handle value is stored in
// the object, where destroy_object finds it.
HGDIOBJ register_object(GdiObj* obj) {
  uint32_t v = handle_new(obj->kind, obj);
  if (!v) {
    delete obj;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  obj->handle = v;
  return make_handle<HGDIOBJ>(v);
}

// The handle goes first, so no lookup can reach the object once it is deleted. Neither the stock
// flag nor the count is looked at here; DeleteObject tests both before calling.
void destroy_object(GdiObj* obj) {
  handle_free(obj->handle);
  delete obj;
}

// Counts a use of the object, such as its selection into a DC. Only the five listed kinds are
// counted: regions and DCs fall through, as does a handle of no known kind, and the cast is made
// only after the test.
void obj_ref(HGDIOBJ h) {
  void* p = nullptr;
  ObjKind k = handle_kind(handle_value(h), &p);
  if (k == ObjKind::Pen || k == ObjKind::Brush || k == ObjKind::Font || k == ObjKind::Bitmap || k == ObjKind::Palette)
    static_cast<GdiObj*>(p)->refs++;
}

// Must pair with an earlier obj_ref. Reaching 0 deletes nothing: if DeleteObject was refused while
// the object was in use, it has to be called again.
void obj_unref(HGDIOBJ h) {
  void* p = nullptr;
  ObjKind k = handle_kind(handle_value(h), &p);
  if (k == ObjKind::Pen || k == ObjKind::Brush || k == ObjKind::Font || k == ObjKind::Bitmap || k == ObjKind::Palette) {
    static_cast<GdiObj*>(p)->refs--;
  }
}

// The stock constants jump from NULL_PEN (8) to OEM_FIXED_FONT (10), so 9 is refused along with
// values outside the range.
HGDIOBJ stock_object(int index) {
  if (index < 0 || index > DC_PEN || index == 9) return nullptr;
  return stock().objs[index];
}

HBITMAP default_bitmap() { return stock().bitmap; }

}  // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

namespace {

// Always leaves a terminated name with a zeroed tail: "Arial" fills 5 elements and clears the
// other 27. A null src gives an empty name.
void copy_face(char16_t* dst, const char16_t* src) {
  int i = 0;
  for (; src && src[i] && i < LF_FACESIZE - 1; i++) dst[i] = src[i];
  for (; i < LF_FACESIZE; i++) dst[i] = 0;
}

// Both structures have the same layout up to lfFaceName, so that part is copied as bytes and only
// the name is converted.
void logfont_a_to_w(const LOGFONTA& a, LOGFONTW* w) {
  std::memcpy(w, &a, offsetof(LOGFONTA, lfFaceName));
  WCHAR face[LF_FACESIZE] = {};
  // One byte longer than the field and zeroed, so a name that fills all 32 bytes without a
  // terminator still ends.
  char name[LF_FACESIZE + 1] = {};
  std::memcpy(name, a.lfFaceName, LF_FACESIZE);
  int n = MultiByteToWideChar(CP_ACP, 0, name, -1, face, LF_FACESIZE);
  // A failed conversion yields an empty face name instead of a partly written one.
  if (n <= 0) face[0] = 0;
  face[LF_FACESIZE - 1] = 0;
  copy_face(w->lfFaceName, face);
}

// The reverse of logfont_a_to_w. The name is cleared beforehand, so the bytes after a short name
// are zero and not leftovers from the stack.
void logfont_w_to_a(const LOGFONTW& w, LOGFONTA* a) {
  std::memcpy(a, &w, offsetof(LOGFONTW, lfFaceName));
  std::memset(a->lfFaceName, 0, LF_FACESIZE);
  int n = WideCharToMultiByte(CP_ACP, 0, w.lfFaceName, -1, a->lfFaceName, LF_FACESIZE, nullptr, nullptr);
  if (n <= 0) a->lfFaceName[0] = 0;
  a->lfFaceName[LF_FACESIZE - 1] = 0;
}

// Shared by GetObjectA and GetObjectW; wide matters only for fonts. A null buf asks for the size
// needed, otherwise the result is the number of bytes written. A buffer that is too small gives 0,
// except that fonts are cut to fit.
int get_object(HANDLE h, int size, void* buf, bool wide) {
  void* p = nullptr;
  ObjKind k = handle_kind(handle_value(h), &p);
  switch (k) {
    case ObjKind::Pen: {
      Pen* pen = static_cast<Pen*>(p);
      if (!buf) return sizeof(LOGPEN);
      if (size < static_cast<int>(sizeof(LOGPEN))) return 0;
      // A LOGPEN holds its width in the x of a POINT; y is unused and set to 0.
      LOGPEN lp{pen->style, POINT{pen->width, 0}, pen->color};
      std::memcpy(buf, &lp, sizeof lp);
      return sizeof(LOGPEN);
    }
    case ObjKind::Brush: {
      Brush* b = static_cast<Brush*>(p);
      if (!buf) return sizeof(LOGBRUSH);
      if (size < static_cast<int>(sizeof(LOGBRUSH))) return 0;
      LOGBRUSH lb{b->style, b->color, b->hatch};
      // Reports the handle given to CreatePatternBrush. The brush draws from its own copy, so that
      // bitmap may be gone by now.
      if (b->style == BS_PATTERN) lb.lbHatch = reinterpret_cast<ULONG_PTR>(b->pattern_bitmap);
      std::memcpy(buf, &lb, sizeof lb);
      return sizeof(LOGBRUSH);
    }
    case ObjKind::Font: {
      Font* f = static_cast<Font*>(p);
      // 92 bytes for the wide form and 60 for the ANSI one; they differ only in the 32-character
      // name.
      int need = wide ? sizeof(LOGFONTW) : sizeof(LOGFONTA);
      if (!buf) return need;
      if (size <= 0) return 0;
      if (wide) {
        // A short buffer gets the leading part: with size 28 the caller receives all the fields
        // before the face name.
        int n = std::min(size, need);
        std::memcpy(buf, &f->lf, n);
        return n;
      }
      LOGFONTA a;
      logfont_w_to_a(f->lf, &a);
      int n = std::min(size, need);
      std::memcpy(buf, &a, n);
      return n;
    }
    case ObjKind::Bitmap: {
      Bitmap* b = static_cast<Bitmap*>(p);
      // Filled before the buffer is examined because both results use it, alone or as dsBm. For a
      // device bitmap 10 pixels wide at 1 bpp the row size is (10 + 15) / 16 * 2 = 2 bytes; at 24
      // bpp it is (240 + 15) / 16 * 2 = 30.
      BITMAP bm{};
      bm.bmType = 0;
      bm.bmWidth = b->width;
      bm.bmHeight = b->height;
      // Device bitmaps report word-aligned rows, DIB sections their DWORD-aligned rows.
      bm.bmWidthBytes = b->dib ? b->stride : ((b->width * b->bpp + 15) / 16) * 2;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = static_cast<WORD>(b->bpp);
      // bmBits is the lowest address of the pixels. With a negative pitch the rows run downwards
      // in memory, so that is the start of the last row. Device bitmaps expose no pixels and
      // report null.
      bm.bmBits = b->dib ? (b->pitch < 0 ? b->row(b->height - 1) : b->top) : nullptr;
      if (!buf) return b->dib ? sizeof(DIBSECTION) : sizeof(BITMAP);
      // A DIB section with room for only a BITMAP falls through to the plain form below.
      if (b->dib && size >= static_cast<int>(sizeof(DIBSECTION))) {
        DIBSECTION ds{};
        ds.dsBm = bm;
        ds.dsBmih = b->bmih;
        std::memcpy(ds.dsBitfields, b->masks, sizeof ds.dsBitfields);
        std::memcpy(buf, &ds, sizeof ds);
        return sizeof(DIBSECTION);
      }
      if (size < static_cast<int>(sizeof(BITMAP))) return 0;
      std::memcpy(buf, &bm, sizeof bm);
      return sizeof(BITMAP);
    }
    case ObjKind::Palette: {
      if (!buf) return sizeof(WORD);
      if (size < static_cast<int>(sizeof(WORD))) return 0;
      // A palette is described by a WORD with its entry count, here a constant that is not read
      // from the object.
      WORD n = 20;
      std::memcpy(buf, &n, sizeof n);
      return sizeof(WORD);
    }
    // Regions and DCs end here too, although their handles may be valid.
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
  }
}

HFONT create_font(const LOGFONTW& lf) {
  Font* f = new Font;
  f->lf = lf;
  // The caller's name may fill all 32 characters, so the last one is overwritten to end the
  // string.
  f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
  return static_cast<HFONT>(register_object(f));
}

HPEN create_pen(UINT style, int width, COLORREF color) {
  // The mask drops bits outside the line style. Styles beyond PS_INSIDEFRAME, such as
  // PS_USERSTYLE, become solid, while PS_DASH survives only at width 1 or less.
  int kind = static_cast<int>(style & PS_STYLE_MASK);
  if (kind > PS_INSIDEFRAME) kind = PS_SOLID;
  Pen* p = new Pen;
  // Wide cosmetic pens cannot be styled: they draw solid, as on Windows.
  if (width > 1 && kind >= PS_DASH && kind <= PS_DASHDOTDOT) kind = PS_SOLID;
  p->style = static_cast<UINT>(kind);
  // Negative widths are stored as 0.
  p->width = std::max(width, 0);
  p->color = color;
  return static_cast<HPEN>(register_object(p));
}

}  // namespace

extern "C" {

HGDIOBJ WINAPI GetStockObject(int i) { return stock_object(i); }

DWORD WINAPI GetObjectType(HGDIOBJ h) {
  void* p = nullptr;
  switch (handle_kind(handle_value(h), &p)) {
    case ObjKind::Pen: return OBJ_PEN;
    case ObjKind::Brush: return OBJ_BRUSH;
    case ObjKind::Font: return OBJ_FONT;
    case ObjKind::Bitmap: return OBJ_BITMAP;
    case ObjKind::Region: return OBJ_REGION;
    case ObjKind::Palette: return OBJ_PAL;
    // Only memory DCs are told apart; the other DC types report OBJ_DC.
    case ObjKind::DC: return static_cast<DC*>(p)->type == DC::Memory ? OBJ_MEMDC : OBJ_DC;
    default: SetLastError(ERROR_INVALID_HANDLE); return 0;
  }
}

int WINAPI GetObjectA(HANDLE h, int c, LPVOID pv) { return get_object(h, c, pv, false); }
int WINAPI GetObjectW(HANDLE h, int c, LPVOID pv) { return get_object(h, c, pv, true); }

BOOL WINAPI DeleteObject(HGDIOBJ h) {
  void* p = nullptr;
  ObjKind k = handle_kind(handle_value(h), &p);
  // Regions are handled on their own: obj_ref does not count them, and they are deleted as Region
  // with no stock or use test.
  if (k == ObjKind::Region) {
    handle_free(handle_value(h));
    delete static_cast<Region*>(p);
    return TRUE;
  }
  if (k != ObjKind::Pen && k != ObjKind::Brush && k != ObjKind::Font && k != ObjKind::Bitmap && k != ObjKind::Palette) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  GdiObj* o = static_cast<GdiObj*>(p);
  if (o->stock) return TRUE;  // stock objects stay; Windows reports success
  // An object selected into a DC (or kept by a saved DC state) is not deleted, as documented.
  if (o->refs > 0) return FALSE;
  destroy_object(o);
  return TRUE;
}

HFONT WINAPI CreateFontIndirectW(const LOGFONTW* lf) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return create_font(*lf);
}

HFONT WINAPI CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only the face name needs converting; from here on both variants share create_font.
  LOGFONTW w;
  logfont_a_to_w(*lf, &w);
  return create_font(w);
}

// Packs the arguments into a LOGFONTW. The DWORD flags keep only their low byte, and a null face
// becomes an empty name.
HFONT WINAPI CreateFontW(int h, int w, int esc, int orient, int weight, DWORD italic, DWORD underline, DWORD strike,
                         DWORD charset, DWORD outp, DWORD clipp, DWORD quality, DWORD pitch, LPCWSTR face) {
  LOGFONTW lf{};
  lf.lfHeight = h;
  lf.lfWidth = w;
  lf.lfEscapement = esc;
  lf.lfOrientation = orient;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strike);
  lf.lfCharSet = static_cast<BYTE>(charset);
  lf.lfOutPrecision = static_cast<BYTE>(outp);
  lf.lfClipPrecision = static_cast<BYTE>(clipp);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitch);
  copy_face(lf.lfFaceName, face);
  return create_font(lf);
}

HFONT WINAPI CreateFontA(int h, int w, int esc, int orient, int weight, DWORD italic, DWORD underline, DWORD strike,
                         DWORD charset, DWORD outp, DWORD clipp, DWORD quality, DWORD pitch, LPCSTR face) {
  WCHAR wface[LF_FACESIZE] = {};
  if (face) {
    char name[LF_FACESIZE] = {};
    // At most 31 bytes go into a zeroed buffer of 32, so the name is terminated even when face is
    // longer. A null face leaves wface empty.
    std::strncpy(name, face, LF_FACESIZE - 1);
    if (MultiByteToWideChar(CP_ACP, 0, name, -1, wface, LF_FACESIZE) <= 0) wface[0] = 0;
  }
  return CreateFontW(h, w, esc, orient, weight, italic, underline, strike, charset, outp, clipp, quality, pitch, wface);
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  return create_pen(static_cast<UINT>(style), width, color);
}

HPEN WINAPI CreatePenIndirect(const LOGPEN* lp) {
  if (!lp) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Only the x of lopnWidth is read.
  return create_pen(lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  Brush* b = new Brush;
  b->color = color;
  return static_cast<HBRUSH>(register_object(b));
}

HBRUSH WINAPI CreateHatchBrush(int hatch, COLORREF color) {
  // Keeps the stored hatch within 0 to 5, the rows of the kHatch table that resolve_brush indexes.
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Brush* b = new Brush;
  b->style = BS_HATCHED;
  b->color = color;
  b->hatch = static_cast<ULONG_PTR>(hatch);
  return static_cast<HBRUSH>(register_object(b));
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP hbm) {
  Bitmap* src = get_bitmap(hbm);
  if (!src || src->width <= 0 || src->height <= 0) return nullptr;
  Brush* b = new Brush;
  b->style = BS_PATTERN;
  // Kept only so GetObject can report it; painting uses the copy made below.
  b->pattern_bitmap = hbm;
  b->pw = src->width;
  b->ph = src->height;
  b->mono = src->mono_ddb();
  // The brush keeps its own copy of the pixels, so the bitmap may be deleted afterwards.
  b->pattern.resize(static_cast<size_t>(b->pw) * b->ph);
  for (int y = 0; y < b->ph; y++) src->read_row(0, y, b->pw, &b->pattern[static_cast<size_t>(y) * b->pw]);
  // Monochrome pixels are reduced to 0 or 1, since resolve_brush picks the DC's text or background
  // colour for them at drawing time.
  if (b->mono)
    for (uint32_t& w : b->pattern) w = (w & 0xFFFFFF) ? 1 : 0;
  return static_cast<HBRUSH>(register_object(b));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(lb->lbHatch), lb->lbColor);
    // For a pattern brush lbHatch carries the bitmap handle, whose value fits in 32 bits here.
    case BS_PATTERN: return CreatePatternBrush(make_handle<HBITMAP>(static_cast<uint32_t>(lb->lbHatch)));
    case BS_NULL: {
      Brush* b = new Brush;
      b->style = BS_NULL;
      return static_cast<HBRUSH>(register_object(b));
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

// The process handle is ignored; the counts come from this library's own handle table.
DWORD WINAPI GetGuiResources(HANDLE, DWORD flags) {
  if (flags == GR_GDIOBJECTS) return static_cast<DWORD>(plat::handle_count_gdi());
  if (flags == GR_USEROBJECTS) return static_cast<DWORD>(plat::handle_count_user());
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

}  // extern "C"
