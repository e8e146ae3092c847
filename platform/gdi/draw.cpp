// Lines and shapes: pens, ROP2, rectangles, ellipses, polygons, rectangle and region fills.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "gdi/gdi_private.h"

namespace plat::gdi {

namespace {

struct PenInfo {
  bool null = true;
  int width = 1;
  bool inside = false;
  uint32_t word = 0;
  uint8_t rop = 0xF0;
  const DWORD* dashes = nullptr;  // on/off run lengths; nullptr = solid
  int ndash = 0;
};

const DWORD kDash[] = {18, 6};
const DWORD kDot[] = {3, 3};
const DWORD kDashDot[] = {9, 6, 3, 6};
const DWORD kDashDotDot[] = {9, 3, 3, 3, 3, 3};

PenInfo resolve_pen(DC& dc) {
  PenInfo pi;
  Pen* p = handle_object<Pen>(dc.s.pen, ObjKind::Pen);
  if (!p || p->kind_style() == PS_NULL || !dc.bmp) return pi;
  pi.null = false;
  pi.width = std::max(1, p->width);
  if (pi.width > 1 && !dc.identity()) {
    // Pen widths are logical units: scale them like the x axis.
    pi.width = std::max(1, std::abs(dc.dev_x(pi.width) - dc.dev_x(0)));
  }
  pi.inside = p->kind_style() == PS_INSIDEFRAME;
  pi.word = dest_word(*dc.bmp, p->is_dc_pen ? dc.s.dc_pen_color : p->color);
  pi.rop = rop2_to_rop3(dc.s.rop2);
  switch (p->kind_style()) {
    case PS_DASH:
      pi.dashes = kDash;
      pi.ndash = 2;
      break;
    case PS_DOT:
      pi.dashes = kDot;
      pi.ndash = 2;
      break;
    case PS_DASHDOT:
      pi.dashes = kDashDot;
      pi.ndash = 4;
      break;
    case PS_DASHDOTDOT:
      pi.dashes = kDashDotDot;
      pi.ndash = 6;
      break;
    default: break;
  }
  if (pi.width > 1) pi.dashes = nullptr;
  return pi;
}

// Position inside a dash pattern, carried across the segments of one figure.
struct DashState {
  int index = 0;
  DWORD left = 0;
  bool started = false;
};

// One pixel of a dashed line: whether it is in a dash (else in a gap).
bool dash_step(DashState& ds, const PenInfo& pen) {
  while (ds.left == 0) {
    ds.index = (ds.index + 1) % pen.ndash;
    ds.left = pen.dashes[ds.index];
  }
  ds.left--;
  return (ds.index % 2) == 0;
}

// Moves the pattern on by `n` pixels that are not drawn; it repeats, so a whole period changes nothing.
void dash_skip(DashState& ds, const PenInfo& pen, int64_t n) {
  if (!pen.dashes || n <= 0) return;
  int64_t period = 0;
  for (int i = 0; i < pen.ndash; i++) period += pen.dashes[i];
  for (int64_t i = n % period; i > 0; i--) dash_step(ds, pen);
}

// A surface point; mapped coordinates can leave the int range.
struct P64 {
  int64_t x, y;
};

inline P64 to_surf(const DC& dc, int x, int y) { return P64{dc.dev_x64(x) + dc.origin.x, dc.dev_y64(y) + dc.origin.y}; }

// Plots through a one-rectangle clip straight into 32-bpp rows; other cases go through plot().
struct Plotter {
  DC& dc;
  bool fast;
  RECT clip;
  explicit Plotter(DC& d) : dc(d) {
    dc.clip_region();
    fast = dc.clip_simple && dc.bmp && dc.bmp->bpp == 32;
    clip = dc.clip_rect;
  }
  void operator()(int x, int y, uint32_t word, uint8_t rop) {
    if (!fast) {
      plot(dc, x, y, word, rop);
      return;
    }
    if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return;
    uint32_t* p = reinterpret_cast<uint32_t*>(dc.bmp->row(y)) + x;
    *p = (rop == 0xF0 ? word : rop3(rop, word, 0, *p)) & 0xFFFFFF;
  }
};

// A one-pixel line from a to b, the end point excluded (Bresenham). Only the steps whose pixel
// falls in the clip's bounding box are walked; the error term at the first of them is computed
// directly, so the pixels are those of a walk from `a`.
void thin_line(DC& dc, P64 a, P64 b, const PenInfo& pen, DashState& ds) {
  if (pen.dashes && !ds.started) {
    ds.started = true;
    ds.index = 0;
    ds.left = pen.dashes[0];
  }
  int64_t dx = a.x < b.x ? b.x - a.x : a.x - b.x, dy = a.y < b.y ? b.y - a.y : a.y - b.y;
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int64_t steps = std::max(dx, dy);
  if (steps == 0) return;
  // Step along the major axis; the minor one moves when the error says so (ties go toward
  // the negative direction only when the major step is negative, keeping lines reversible).
  bool xmajor = dx >= dy;
  int64_t major = xmajor ? dx : dy, minor = xmajor ? dy : dx;
  int smaj = xmajor ? sx : sy, smin = xmajor ? sy : sx;
  int64_t amaj = xmajor ? a.x : a.y, amin = xmajor ? a.y : a.x;
  // Minor steps taken before step j: the walk keeps its error in (2*minor - 2*major, 2*minor]
  // (ties moving: [2*minor - 2*major, 2*minor)), which fixes the count.
  __int128 tie = smaj < 0 ? 0 : 1;
  auto minor_steps = [&](int64_t j) {
    return static_cast<int64_t>((static_cast<__int128>(2) * minor * j + major - tie) /
                                (2 * static_cast<__int128>(major)));
  };
  const RECT box = dc.clip_region().box;
  int64_t lo_maj = xmajor ? box.left : box.top, hi_maj = (xmajor ? box.right : box.bottom) - int64_t{1};
  int64_t lo_min = xmajor ? box.top : box.left, hi_min = (xmajor ? box.bottom : box.right) - int64_t{1};
  int64_t first = 0, last = steps - 1;
  if (smaj > 0) {
    first = std::max(first, lo_maj - amaj);
    last = std::min(last, hi_maj - amaj);
  } else {
    first = std::max(first, amaj - hi_maj);
    last = std::min(last, amaj - lo_maj);
  }
  // The minor count only grows, so the steps within the box's minor extent are found by bisection.
  int64_t kmin = smin > 0 ? lo_min - amin : amin - hi_min, kmax = smin > 0 ? hi_min - amin : amin - lo_min;
  auto first_step_above = [&](int64_t lo, int64_t hi, auto&& above) {
    while (lo < hi) {
      int64_t mid = lo + (hi - lo) / 2;
      if (above(minor_steps(mid)))
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  if (first <= last) {
    first = first_step_above(first, last + 1, [&](int64_t k) { return k >= kmin; });
    last = first_step_above(first, last + 1, [&](int64_t k) { return k > kmax; }) - 1;
  }
  if (first > last) {
    dash_skip(ds, pen, steps);
    return;
  }
  dash_skip(ds, pen, first);
  Plotter put(dc);
  bool opaque_gaps = dc.s.bk_mode == OPAQUE;
  uint32_t gap_word = dest_word(*dc.bmp, dc.s.bk_color);
  int64_t k = minor_steps(first);
  int64_t pmaj = amaj + smaj * first, pmin = amin + smin * k;
  int64_t err = static_cast<int64_t>(static_cast<__int128>(2) * minor * (first + 1) - major -
                                     static_cast<__int128>(2) * major * k);
  for (int64_t i = first; i <= last; i++) {
    bool on = !pen.dashes || dash_step(ds, pen);
    int x = static_cast<int>(xmajor ? pmaj : pmin), y = static_cast<int>(xmajor ? pmin : pmaj);
    if (on)
      put(x, y, pen.word, pen.rop);
    else if (opaque_gaps)
      put(x, y, gap_word, pen.rop);
    if (err > 0 || (err == 0 && smaj < 0)) {
      pmin += smin;
      err -= 2 * major;
    }
    err += 2 * minor;
    pmaj += smaj;
  }
  dash_skip(ds, pen, steps - 1 - last);
}

// A wide segment as a region: the band around it with round ends, in surface coordinates,
// built only inside `limit`.
void add_wide_segment(Region& acc, P64 a, P64 b, int width, const RECT& limit) {
  double hw = width / 2.0;
  double ax = static_cast<double>(a.x) + 0.5, ay = static_cast<double>(a.y) + 0.5;
  double bx = static_cast<double>(b.x) + 0.5, by = static_cast<double>(b.y) + 0.5;
  double vx = bx - ax, vy = by - ay;
  double len = std::sqrt(vx * vx + vy * vy);
  Region part;
  if (len > 0) {
    double nx = -vy / len * hw, ny = vx / len * hw;
    double xy[8] = {ax + nx, ay + ny, bx + nx, by + ny, bx - nx, by - ny, ax - nx, ay - ny};
    INT four = 4;
    region_from_polygons_d(part, xy, &four, 1, WINDING, &limit);
    region_combine(acc, acc, part, RGN_OR);
  }
  int64_t l = std::llround(ax - hw), t = std::llround(ay - hw);
  for (P64 c : {a, b}) {
    int64_t cl = l + (c.x - a.x), ct = t + (c.y - a.y);
    region_from_round_rect(part, Box64{cl, ct, cl + width, ct + width}, width, width, &limit);
    region_combine(acc, acc, part, RGN_OR);
  }
}

// Draws an open or closed figure with the DC's pen.
void stroke(DC& dc, const POINT* pts, int n, bool closed) {
  PenInfo pen = resolve_pen(dc);
  if (pen.null || n < 2) return;
  std::vector<P64> sp(static_cast<size_t>(n));
  for (int i = 0; i < n; i++) sp[static_cast<size_t>(i)] = to_surf(dc, pts[i].x, pts[i].y);
  if (pen.width <= 1) {
    DashState ds;
    for (int i = 0; i + 1 < n; i++) thin_line(dc, sp[static_cast<size_t>(i)], sp[static_cast<size_t>(i + 1)], pen, ds);
    if (closed) thin_line(dc, sp[static_cast<size_t>(n - 1)], sp[0], pen, ds);
    return;
  }
  // The whole figure is one region, so XOR pens do not cancel where segments meet.
  const RECT limit = dc.clip_region().box;
  Region acc;
  for (int i = 0; i + 1 < n; i++)
    add_wide_segment(acc, sp[static_cast<size_t>(i)], sp[static_cast<size_t>(i + 1)], pen.width, limit);
  if (closed) add_wide_segment(acc, sp[static_cast<size_t>(n - 1)], sp[0], pen.width, limit);
  Pattern p;
  p.kind = Pattern::Solid;
  p.solid = pen.word;
  fill_region(dc, acc, p, pen.rop);
}

// Fills `inner` with the brush and `ring` with the pen colour (both surface regions).
void paint_shape(DC& dc, const Region& inner, const Region* ring, const PenInfo& pen) {
  Pattern bp;
  resolve_brush(dc, dc.s.brush, &bp);
  uint8_t rop = rop2_to_rop3(dc.s.rop2);
  if (bp.kind != Pattern::None) fill_region(dc, inner, bp, rop);
  if (ring && !pen.null) {
    Pattern pp;
    pp.kind = Pattern::Solid;
    pp.solid = pen.word;
    fill_region(dc, *ring, pp, pen.rop);
  }
}

// Rectangle-like shapes: `make` builds the shape's region for a box, only inside `limit`.
template <class Make>
BOOL shape(HDC hdc, int l, int t, int r, int b, Make&& make, bool ellipse_like) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  if (!dc->bmp) return TRUE;
  Box64 s = dc->to_surface64(l, t, r, b);
  const RECT limit = dc->clip_region().box;
  PenInfo pen = resolve_pen(*dc);
  Region inner, outer, ring;
  if (pen.null) {
    // Without a pen the filled area is one pixel smaller, as on Windows.
    make(inner, Box64{s.left, s.top, s.right - 1, s.bottom - 1}, 0, limit);
    paint_shape(*dc, inner, nullptr, pen);
    return TRUE;
  }
  int w = pen.width;
  Box64 o = s;
  if (w > 1 && !pen.inside && !ellipse_like) {
    o = Box64{s.left - (w - 1) / 2, s.top - (w - 1) / 2, s.right + w / 2, s.bottom + w / 2};
  }
  make(outer, o, 0, limit);
  make(inner, Box64{o.left + w, o.top + w, o.right - w, o.bottom - w}, w, limit);
  region_combine(ring, outer, inner, RGN_DIFF);
  paint_shape(*dc, inner, &ring, pen);
  return TRUE;
}

void transform_region(DC& dc, const Region& src, Region* out) {
  *out = src;
  out->offset(dc.dev_x(0) + dc.origin.x, dc.dev_y(0) + dc.origin.y);
}

HBRUSH brush_arg(HBRUSH h) {
  // Small values name a system colour (COLOR_* + 1).
  uintptr_t v = reinterpret_cast<uintptr_t>(h);
  if (v > 0 && v <= 31) {
    auto brush = user_hooks().sys_color_brush;
    return brush ? brush(static_cast<int>(v - 1)) : nullptr;
  }
  return h;
}

BOOL fill_surface_rect(DC& dc, const RECT& s, HBRUSH hbr, uint8_t rop) {
  Pattern p;
  if (rop != 0x55) {
    if (!handle_object<Brush>(hbr, ObjKind::Brush)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    resolve_brush(dc, hbr, &p);
  }
  dc.clip_region().for_each_rect_in(s, [&](const RECT& r) { fill_rect_raw(*dc.bmp, r, p, rop); });
  return TRUE;
}

}  // namespace

}  // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

extern "C" {

BOOL WINAPI LineTo(HDC hdc, int x, int y) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  POINT pts[2] = {dc->s.cur_pos, POINT{x, y}};
  stroke(*dc, pts, 2, false);
  dc->s.cur_pos = POINT{x, y};
  return TRUE;
}

BOOL WINAPI Polyline(HDC hdc, const POINT* pts, int n) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  if (!pts || n < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  stroke(*dc, pts, n, false);
  return TRUE;
}

BOOL WINAPI Polygon(HDC hdc, const POINT* pts, int n) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  if (!pts || n < 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!dc->bmp) return TRUE;
  std::vector<double> xy(2 * static_cast<size_t>(n));
  for (int i = 0; i < n; i++) {
    P64 p = to_surf(*dc, pts[i].x, pts[i].y);
    xy[2 * static_cast<size_t>(i)] = static_cast<double>(p.x);
    xy[2 * static_cast<size_t>(i) + 1] = static_cast<double>(p.y);
  }
  Region fill;
  const RECT limit = dc->clip_region().box;
  region_from_polygons_d(fill, xy.data(), &n, 1, dc->s.poly_fill, &limit);
  PenInfo none;
  paint_shape(*dc, fill, nullptr, none);
  stroke(*dc, pts, n, true);
  return TRUE;
}

BOOL WINAPI Rectangle(HDC hdc, int l, int t, int r, int b) {
  return shape(
      hdc, l, t, r, b,
      [](Region& out, const Box64& rc, int, const RECT& limit) {
        Box64 c{std::max<int64_t>(rc.left, limit.left), std::max<int64_t>(rc.top, limit.top),
                std::min<int64_t>(rc.right, limit.right), std::min<int64_t>(rc.bottom, limit.bottom)};
        if (c.right > c.left && c.bottom > c.top)
          out.set_rect(static_cast<int>(c.left), static_cast<int>(c.top), static_cast<int>(c.right),
                       static_cast<int>(c.bottom));
        else
          out.clear();
      },
      false);
}

BOOL WINAPI Ellipse(HDC hdc, int l, int t, int r, int b) {
  return shape(
      hdc, l, t, r, b,
      [](Region& out, const Box64& rc, int, const RECT& limit) {
        if (rc.right > rc.left && rc.bottom > rc.top)
          region_from_round_rect(out, rc, rc.right - rc.left, rc.bottom - rc.top, &limit);
        else
          out.clear();
      },
      true);
}

BOOL WINAPI RoundRect(HDC hdc, int l, int t, int r, int b, int ew, int eh) {
  DC* dc = get_dc(hdc);
  if (!dc) return FALSE;
  int64_t sw = std::llabs(dc->dev_x64(ew) - dc->dev_x64(0)), sh = std::llabs(dc->dev_y64(eh) - dc->dev_y64(0));
  return shape(
      hdc, l, t, r, b,
      [sw, sh](Region& out, const Box64& rc, int inset, const RECT& limit) {
        if (rc.right > rc.left && rc.bottom > rc.top)
          region_from_round_rect(out, rc, std::max<int64_t>(0, sw - 2 * inset), std::max<int64_t>(0, sh - 2 * inset),
                                 &limit);
        else
          out.clear();
      },
      true);
}

int WINAPI FillRect(HDC hdc, const RECT* rc, HBRUSH hbr) {
  DC* dc = get_dc(hdc);
  if (!dc || !rc) return 0;
  if (!dc->bmp) return 1;
  return fill_surface_rect(*dc, dc->to_surface(rc->left, rc->top, rc->right, rc->bottom), brush_arg(hbr), 0xF0);
}

int WINAPI FrameRect(HDC hdc, const RECT* rc, HBRUSH hbr) {
  DC* dc = get_dc(hdc);
  if (!dc || !rc) return 0;
  if (rc->right <= rc->left || rc->bottom <= rc->top || !dc->bmp) return 1;
  hbr = brush_arg(hbr);
  RECT s = dc->to_surface(rc->left, rc->top, rc->right, rc->bottom);
  RECT sides[4] = {{s.left, s.top, s.right, s.top + 1},
                   {s.left, s.bottom - 1, s.right, s.bottom},
                   {s.left, s.top + 1, s.left + 1, s.bottom - 1},
                   {s.right - 1, s.top + 1, s.right, s.bottom - 1}};
  for (const RECT& side : sides)
    if (!fill_surface_rect(*dc, side, hbr, 0xF0)) return 0;
  return 1;
}

BOOL WINAPI InvertRect(HDC hdc, const RECT* rc) {
  DC* dc = get_dc(hdc);
  if (!dc || !rc) return FALSE;
  if (!dc->bmp) return TRUE;
  return fill_surface_rect(*dc, dc->to_surface(rc->left, rc->top, rc->right, rc->bottom), nullptr, 0x55);
}

}  // extern "C"

namespace {

// Region painting: the region (logical) with a brush (nullptr: no pattern) and a ROP.
BOOL paint_region(HDC hdc, const Region* rg, HBRUSH hbr, bool need_brush, int rop) {
  DC* dc = get_dc(hdc);
  if (!dc || !rg) return FALSE;
  if (need_brush && !handle_object<Brush>(hbr, ObjKind::Brush)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Region s;
  transform_region(*dc, *rg, &s);
  Pattern p;
  if (hbr) resolve_brush(*dc, hbr, &p);
  fill_region(*dc, s, p, static_cast<uint8_t>(rop < 0 ? rop2_to_rop3(dc->s.rop2) : rop));
  return TRUE;
}

}  // namespace

extern "C" {

BOOL WINAPI FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbr) {
  return paint_region(hdc, get_region(hrgn), brush_arg(hbr), true, 0xF0);
}

BOOL WINAPI PaintRgn(HDC hdc, HRGN hrgn) {
  DC* dc = get_dc(hdc);
  return dc && paint_region(hdc, get_region(hrgn), dc->s.brush, false, -1);
}

BOOL WINAPI InvertRgn(HDC hdc, HRGN hrgn) { return paint_region(hdc, get_region(hrgn), nullptr, false, 0x55); }

BOOL WINAPI FrameRgn(HDC hdc, HRGN hrgn, HBRUSH hbr, int w, int h) {
  DC* dc = get_dc(hdc);
  Region* rg = get_region(hrgn);
  if (!dc || !rg) return FALSE;
  hbr = brush_arg(hbr);
  if (!handle_object<Brush>(hbr, ObjKind::Brush)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Eroding past the region's own size removes everything, so larger widths change nothing.
  w = std::clamp(w, 1, std::max<int>(1, rg->box.right - rg->box.left));
  h = std::clamp(h, 1, std::max<int>(1, rg->box.bottom - rg->box.top));
  // The frame is what erosion by (w, h) removes: the region minus its shifted intersections.
  Region inner = *rg, shifted;
  for (int k = 1; k <= w; k++)
    for (int sx : {k, -k}) {
      shifted = *rg;
      shifted.offset(sx, 0);
      region_combine(inner, inner, shifted, RGN_AND);
    }
  for (int k = 1; k <= h; k++)
    for (int sy : {k, -k}) {
      shifted = *rg;
      shifted.offset(0, sy);
      region_combine(inner, inner, shifted, RGN_AND);
    }
  Region frame;
  region_combine(frame, *rg, inner, RGN_DIFF);
  return paint_region(hdc, &frame, hbr, true, 0xF0);
}

}  // extern "C"
