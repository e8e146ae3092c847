// Objects of the GDI component, shared by its sources (not by other components).
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "gdi/gdi_internal.h"
#include "kernel/kernel_internal.h"

namespace plat::gdi {

// A rectangle in 64-bit surface coordinates: mapped shapes can reach past the int range.
struct Box64 {
  int64_t left, top, right, bottom;
};
// The box clamped to the int range (a surface is far smaller, so clipping gives the same pixels).
inline int saturate(int64_t v) { return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : static_cast<int>(v); }
inline RECT saturate(const Box64& b) {
  return RECT{saturate(b.left), saturate(b.top), saturate(b.right), saturate(b.bottom)};
}

// ---- Regions: sorted y-bands, each a sorted list of disjoint x-spans [x1, x2) ------------------
struct Region {
  struct Band {
    int top, bottom;
    uint32_t first, count;  // spans xs[2*first .. 2*(first+count))
  };
  std::vector<Band> bands;
  std::vector<int> xs;
  RECT box{0, 0, 0, 0};

  bool empty() const { return bands.empty(); }
  void clear() {
    bands.clear();
    xs.clear();
    box = RECT{0, 0, 0, 0};
  }
  void set_rect(int l, int t, int r, int b);
  int type() const;
  bool contains(int x, int y) const;
  bool intersects(const RECT& r) const;
  void offset(int dx, int dy);
  // The band holding row y, or nullptr.
  const Band* band_at(int y) const;
  template <class F>
  void for_each_rect(F&& f) const {
    for (const Band& b : bands)
      for (uint32_t i = 0; i < b.count; i++) {
        RECT r{xs[2 * (b.first + i)], b.top, xs[2 * (b.first + i) + 1], b.bottom};
        f(r);
      }
  }
  // Rectangles of the region clipped to `clip`.
  template <class F>
  void for_each_rect_in(const RECT& clip, F&& f) const {
    for (const Band& b : bands) {
      if (b.bottom <= clip.top) continue;
      if (b.top >= clip.bottom) break;
      int t = b.top > clip.top ? b.top : clip.top;
      int bo = b.bottom < clip.bottom ? b.bottom : clip.bottom;
      for (uint32_t i = 0; i < b.count; i++) {
        int l = xs[2 * (b.first + i)], r = xs[2 * (b.first + i) + 1];
        if (r <= clip.left) continue;
        if (l >= clip.right) break;
        RECT out{l > clip.left ? l : clip.left, t, r < clip.right ? r : clip.right, bo};
        f(out);
      }
    }
  }
};

// Builds a region from rows given top to bottom; equal neighbouring rows are merged.
class RegionBuilder {
 public:
  explicit RegionBuilder(Region& out) : out_(out) { out_.clear(); }
  // Spans as pairs x1, x2 (sorted, disjoint, non-empty) for rows [top, bottom).
  void add(int top, int bottom, const int* xs, size_t pairs);
  void finish();

 private:
  Region& out_;
};

// Combines a and b into out (out may alias either); returns the region type or ERROR.
int region_combine(Region& out, const Region& a, const Region& b, int mode);
// Polygon fill (pixel centres) with ALTERNATE or WINDING.
void region_from_polygons(Region& out, const POINT* pts, const INT* counts, int polys, int mode);
// The same with coordinates as x, y pairs of doubles. With a limit, only the part of the shape
// inside it is built (rows outside are skipped, spans cut), so the cost follows what is drawn.
void region_from_polygons_d(Region& out, const double* xy, const INT* counts, int polys, int mode,
                            const RECT* limit = nullptr);
void region_from_ellipse(Region& out, int l, int t, int r, int b);
void region_from_round_rect(Region& out, int l, int t, int r, int b, int w, int h);
void region_from_round_rect(Region& out, Box64 box, int64_t w, int64_t h, const RECT* limit);

// ---- Objects -------------------------------------------------------------------------------------
struct GdiObj {
  ObjKind kind;
  uint32_t handle = 0;
  int refs = 0;  // selections into DCs and saved DC states
  bool stock = false;
  explicit GdiObj(ObjKind k) : kind(k) {}
  virtual ~GdiObj() = default;
};

struct DC;

struct Bitmap : GdiObj {
  Bitmap() : GdiObj(ObjKind::Bitmap) {}
  ~Bitmap() override;
  int width = 0, height = 0, bpp = 0;
  bool dib = false;  // DIB section: colour table / masks define the pixels
  uint8_t* top = nullptr;  // first (top) row
  ptrdiff_t pitch = 0;  // bytes from one row to the next below it (negative bottom-up)
  int stride = 0;  // bytes per stored row
  uint8_t* mem = nullptr;  // owned pixel memory
  std::vector<RGBQUAD> colors;  // colour table of 1/4/8 bpp DIB sections
  DWORD masks[3] = {0, 0, 0};  // 16 and 32 bpp bitfields
  BITMAPINFOHEADER bmih{};  // as created, for GetObject(DIBSECTION)
  DC* selected_in = nullptr;
  // Window and screen DCs drawing on this bitmap; they stop drawing when it goes.
  std::vector<DC*> surface_dcs;
  mutable int last_index = -1;
  mutable uint32_t last_word = 0;

  bool mono_ddb() const { return bpp == 1 && !dib; }
  uint8_t* row(int y) const { return top + pitch * y; }
  uint32_t get(int x, int y) const;  // 0xAARRGGBB (alpha only from 32 bpp)
  void set(int x, int y, uint32_t word);  // nearest colour for palette formats
  void read_row(int x, int y, int n, uint32_t* out) const;
  void write_row(int x, int y, int n, const uint32_t* in);
  uint8_t nearest_index(uint32_t word) const;
};

struct Pen : GdiObj {
  Pen() : GdiObj(ObjKind::Pen) {}
  UINT style = PS_SOLID;  // full style word (type, caps, joins)
  int width = 1;
  COLORREF color = 0;
  bool is_dc_pen = false;
  int kind_style() const { return static_cast<int>(style & PS_STYLE_MASK); }
};

struct Brush : GdiObj {
  Brush() : GdiObj(ObjKind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  ULONG_PTR hatch = 0;
  // BS_PATTERN: the bitmap's pixels (words), or bits (0/1) of a monochrome bitmap.
  std::vector<uint32_t> pattern;
  int pw = 0, ph = 0;
  bool mono = false;
  HBITMAP pattern_bitmap = nullptr;  // as given, for GetObject
  bool is_dc_brush = false;
};

struct Font : GdiObj {
  Font() : GdiObj(ObjKind::Font) {}
  LOGFONTW lf{};
};

struct Palette : GdiObj {
  Palette() : GdiObj(ObjKind::Palette) {}
};

// Everything SaveDC keeps.
struct DCState {
  HPEN pen = nullptr;
  HBRUSH brush = nullptr;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  COLORREF text_color = RGB(0, 0, 0);
  COLORREF bk_color = RGB(255, 255, 255);
  int bk_mode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int stretch_mode = BLACKONWHITE;
  int poly_fill = ALTERNATE;
  UINT text_align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  int char_extra = 0;
  int break_extra = 0, break_count = 0;
  int map_mode = MM_TEXT;
  POINT window_org{0, 0}, viewport_org{0, 0};
  SIZE window_ext{1, 1}, viewport_ext{1, 1};
  POINT brush_org{0, 0};
  POINT cur_pos{0, 0};
  COLORREF dc_brush_color = RGB(255, 255, 255);
  COLORREF dc_pen_color = RGB(0, 0, 0);
  bool has_clip = false;
  Region clip;  // device coordinates
};

struct DC : GdiObj {
  DC() : GdiObj(ObjKind::DC) {}
  enum Type { Memory, Surface, Display } type = Memory;
  DCState s;
  std::vector<DCState> saved;
  Bitmap* bmp = nullptr;  // what it draws on
  POINT origin{0, 0};  // device (0,0) on the surface
  bool has_visible = false;
  Region visible;  // surface coordinates
  // Full clip in surface coordinates, rebuilt when something it depends on changes.
  bool clip_valid = false;
  Region full_clip;
  bool clip_simple = false;  // the full clip is one rectangle (clip_rect) or empty
  RECT clip_rect{0, 0, 0, 0};

  void invalidate_clip() { clip_valid = false; }
  const Region& clip_region();
  bool identity() const {  // MM_TEXT-like 1:1 mapping
    return s.window_ext.cx == s.viewport_ext.cx && s.window_ext.cy == s.viewport_ext.cy;
  }
  int dev_x(int x) const;
  int dev_y(int y) const;
  int64_t dev_x64(int x) const;
  int64_t dev_y64(int y) const;
  int log_x(int x) const;
  int log_y(int y) const;
  // Logical rectangle to a normalised surface rectangle.
  RECT to_surface(int l, int t, int r, int b) const;
  Box64 to_surface64(int l, int t, int r, int b) const;
  bool mono() const { return bmp && bmp->bpp == 1; }
};

// The object of a handle; nullptr and `error` as the last error when stale or of another kind.
template <class T>
T* lookup(const void* h, ObjKind kind, DWORD error = ERROR_INVALID_HANDLE) {
  T* o = handle_object<T>(h, kind);
  if (!o) SetLastError(error);
  return o;
}
// A new handle for an object outside the GdiObj family (regions, icons, image lists); the
// object is freed when the table is full.
template <class H, class T>
H register_plain(ObjKind kind, T* obj) {
  uint32_t v = handle_new(kind, obj);
  if (!v) {
    delete obj;
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return make_handle<H>(v);
}

// Handles to objects (nullptr and ERROR_INVALID_HANDLE when stale or of another kind).
DC* get_dc(HDC h);
Bitmap* get_bitmap(HBITMAP h);
Pen* get_pen(HPEN h);
Brush* get_brush(HBRUSH h);
Font* get_font(HFONT h);
Region* get_region(HRGN h);

// New handles for objects (the object is freed on failure; nullptr then).
HGDIOBJ register_object(GdiObj* obj);
HRGN register_region(Region* rgn);
void destroy_object(GdiObj* obj);
// Reference counting of selections (a selected object cannot be deleted).
void obj_ref(HGDIOBJ h);
void obj_unref(HGDIOBJ h);

HGDIOBJ stock_object(int index);
HBITMAP default_bitmap();  // the 1 x 1 monochrome bitmap of new memory DCs

// Bitmaps.
Bitmap* new_bitmap(int width, int height, int bpp, bool dib, bool bottom_up);
HBITMAP create_ddb(int width, int height, bool mono);
// DIB header and colour table reading, shared by CreateDIBSection, SetDIBits and resources.
struct DibFormat {
  int width = 0, height = 0, bpp = 0;
  bool bottom_up = true;
  DWORD compression = BI_RGB;
  DWORD masks[3] = {0, 0, 0};
  std::vector<RGBQUAD> colors;
  int stride = 0;
  size_t header_size = 0;  // header plus colour table / masks
};
bool parse_dib_header(const BITMAPINFO* bmi, size_t avail, UINT usage, DibFormat* out);
// Reads pixel rows of a packed DIB into a bitmap (format conversion included).
void copy_dib_rows(Bitmap& dst, const DibFormat& f, const uint8_t* bits, int first_row, int rows);

// A colour as the destination stores it (black or white on monochrome surfaces).
uint32_t dest_word(const Bitmap& b, COLORREF c);

// Ternary raster operation on pixel words.
uint32_t rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d);
inline uint8_t rop2_to_rop3(int r2) {
  // ROP2 codes are truth tables over (pen, dest) with pen = 1100b, dest = 1010b.
  unsigned t = static_cast<unsigned>(r2 - 1) & 15;
  uint8_t out = 0;
  for (int i = 0; i < 8; i++) {
    int p = (i >> 2) & 1, d = i & 1;
    if ((t >> (p * 2 + d)) & 1) out |= static_cast<uint8_t>(1 << i);
  }
  return out;
}

// A brush resolved for one DC and one surface.
struct Pattern {
  enum Kind { None, Solid, Tiled } kind = None;
  uint32_t solid = 0;
  const uint32_t* tile = nullptr;  // words, width tw, height th
  int tw = 0, th = 0;
  std::vector<uint32_t> storage;
  std::vector<uint8_t> skip;  // transparent hatch background (same layout as tile)
  int org_x = 0, org_y = 0;  // surface position of tile (0,0)
  uint32_t at(int x, int y) const;
  bool skipped(int x, int y) const;
};
void resolve_brush(DC& dc, HBRUSH brush, Pattern* out);
void resolve_color(DC& dc, COLORREF c, Pattern* out);
// Fills a surface rectangle (already clipped) with a pattern and ternary ROP (no source).
void fill_rect_raw(Bitmap& b, const RECT& r, const Pattern& p, uint8_t rop);
// Fills a surface-coordinate region clipped by the DC's full clip.
void fill_region(DC& dc, const Region& surf, const Pattern& p, uint8_t rop);
// Fills a device rectangle clipped by the DC.
void fill_device(DC& dc, const RECT& dev, const Pattern& p, uint8_t rop);
// Plots one surface pixel through the clip.
void plot(DC& dc, int sx, int sy, uint32_t word, uint8_t rop);

// Screen properties.
extern int g_screen_dpi, g_screen_w, g_screen_h;

}  // namespace plat::gdi
