// Regions: y-bands of x-spans, their combination and the region API.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gdi/gdi_private.h"

namespace plat::gdi {

// Stores a region as horizontal bands sorted from top to bottom, each pointing at a run of sorted
// left/right pairs in one shared coordinate array, with right and bottom edges exclusive.
// Combining, polygon filling and rounded shapes all feed rows to RegionBuilder from the top down,
// and it joins equal neighbouring rows. Its finish call must come last, because it computes the
// bounding box that the queries test first. The exported functions at the end look up handles,
// validate arguments and pass the work to these routines.
void Region::set_rect(int l, int t, int r, int b) {
  clear();
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  if (l == r || t == b) return;
  xs = {l, r};
  bands.push_back(Band{t, b, 0, 1});
  box = RECT{l, t, r, b};
}

// One band with one span is exactly a rectangle. An L shape needs two bands and a frame has bands
// with two spans, so both count as complex.
int Region::type() const {
  if (bands.empty()) return NULLREGION;
  return (bands.size() == 1 && bands[0].count == 1) ? SIMPLEREGION : COMPLEXREGION;
}

const Region::Band* Region::band_at(int y) const {
  if (bands.empty() || y < box.top || y >= box.bottom) return nullptr;
  // Finds the first band whose exclusive bottom lies below y. That band may still start further
  // down: with bands 0-10 and 20-30, y = 15 finds the second one, and the check on its top then
  // reports a gap.
  auto it = std::upper_bound(bands.begin(), bands.end(), y, [](int v, const Band& b) { return v < b.bottom; });
  if (it == bands.end() || it->top > y) return nullptr;
  return &*it;
}

bool Region::contains(int x, int y) const {
  const Band* b = band_at(y);
  if (!b || x < box.left || x >= box.right) return false;
  // A band's first field counts spans, not integers, so it is doubled to index xs.
  const int* p = &xs[2 * b->first];
  for (uint32_t i = 0; i < b->count; i++) {
    // Spans are sorted, so a point left of this span's start lies in the gap before it and no
    // later span can hold it.
    if (x < p[2 * i]) return false;
    if (x < p[2 * i + 1]) return true;
  }
  return false;
}

// Expects an ordered rectangle; an inverted or empty one never intersects. Edges that merely touch
// do not count, since right and bottom are exclusive.
bool Region::intersects(const RECT& r) const {
  if (r.left >= r.right || r.top >= r.bottom || empty()) return false;
  bool hit = false;
  for (const Band& b : bands) {
    if (b.bottom <= r.top) continue;
    // Bands are sorted by top, so every later one also starts below the rectangle.
    if (b.top >= r.bottom) break;
    for (uint32_t i = 0; i < b.count && !hit; i++)
      if (xs[2 * (b.first + i)] < r.right && xs[2 * (b.first + i) + 1] > r.left) hit = true;
    if (hit) return true;
  }
  return false;
}

// Shifting everything by the same amount keeps the order, gaps and widths, so no bands have to be
// merged or rebuilt. The box must move too, or the quick rejections in contains and band_at would
// use the old position.
void Region::offset(int dx, int dy) {
  if (empty()) return;
  for (Band& b : bands) {
    b.top += dy;
    b.bottom += dy;
  }
  for (int& x : xs) x += dx;
  box.left += dx;
  box.right += dx;
  box.top += dy;
  box.bottom += dy;
}

// Rows must arrive from top to bottom without overlap, with sorted, separate spans. The xs pointer
// must not refer to the output's own array, because the insert may reallocate it.
void RegionBuilder::add(int top, int bottom, const int* xs, size_t pairs) {
  if (top >= bottom || pairs == 0) return;
  Region& r = out_;
  if (!r.bands.empty()) {
    Region::Band& last = r.bands.back();
    // Extends the last band only if it ends where this row starts and has identical spans. Rows
    // 3-4 and 4-5, both with {2, 7}, become one band 3-5; after a skipped row a new band is
    // started.
    if (last.bottom == top && last.count == pairs && std::equal(xs, xs + 2 * pairs, r.xs.begin() + 2 * last.first)) {
      last.bottom = bottom;
      return;
    }
  }
  // Taken before the insert, so it is the index of the first span about to be appended.
  uint32_t first = static_cast<uint32_t>(r.xs.size() / 2);
  r.xs.insert(r.xs.end(), xs, xs + 2 * pairs);
  r.bands.push_back(Region::Band{top, bottom, first, static_cast<uint32_t>(pairs)});
}

void RegionBuilder::finish() {
  Region& r = out_;
  if (r.bands.empty()) {
    r.box = RECT{0, 0, 0, 0};
    return;
  }
  int l = r.xs[0], rr = r.xs[1];
  // Spans within a band are sorted, so its extent is the left edge of its first span and the right
  // edge of its last one.
  for (const Region::Band& b : r.bands) {
    l = std::min(l, r.xs[2 * b.first]);
    rr = std::max(rr, r.xs[2 * (b.first + b.count) - 1]);
  }
  r.box = RECT{l, r.bands.front().top, rr, r.bands.back().bottom};
}

namespace {

// Decides whether a point belongs to the result, given its membership in each operand. Only the
// difference depends on which operand comes first.
bool op_in(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
  }
}

// Combines two sorted span lists into `out`.
void combine_spans(const int* a, uint32_t na, const int* b, uint32_t nb, int mode, std::vector<int>& out) {
  // Sweeps the boundaries of both lists from left to right, flipping membership at each one and
  // emitting a span whenever the combined state turns off. For a = {0, 10} and b = {5, 15}, AND
  // opens at 5 and closes at 10, while XOR gives {0, 5, 10, 15}.
  out.clear();
  uint32_t ia = 0, ib = 0;  // boundary indices (2 per span)
  bool in_a = false, in_b = false, in = false;
  int start = 0;
  while (ia < 2 * na || ib < 2 * nb) {
    // An exhausted list yields the largest integer, so the other list's boundaries are taken
    // first.
    int xa = ia < 2 * na ? a[ia] : INT32_MAX;
    int xb = ib < 2 * nb ? b[ib] : INT32_MAX;
    int x = std::min(xa, xb);
    // Both lists may have a boundary at the same x, and both are flipped before the state is
    // evaluated. A union of {0, 10} and {10, 20} therefore never closes at 10 and comes out as {0,
    // 20}.
    if (xa == x) {
      in_a = !in_a;
      ia++;
    }
    if (xb == x) {
      in_b = !in_b;
      ib++;
    }
    bool now = op_in(mode, in_a, in_b);
    if (now != in) {
      if (now) {
        start = x;
      } else if (x > start) {
        // A span that starts where the previous one ended extends it, so the output holds no
        // touching spans.
        if (!out.empty() && out.back() == start)
          out.back() = x;
        else {
          out.push_back(start);
          out.push_back(x);
        }
      }
      in = now;
    }
  }
}

}  // namespace

// The output may be the same object as either operand, so every path either finishes reading the
// operands before writing or skips a self-copy. An unknown mode returns ERROR and leaves the
// output unchanged.
int region_combine(Region& out, const Region& a, const Region& b, int mode) {
  if (mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    if (&out != &a) out = a;
    return out.type();
  }
  // Fast paths that keep the hot clip computations cheap.
  if (mode == RGN_AND && (a.empty() || b.empty())) {
    out.clear();
    return NULLREGION;
  }
  if (mode == RGN_AND && b.type() == SIMPLEREGION && a.type() == SIMPLEREGION) {
    // The overlap of two rectangles runs from the larger left and top to the smaller right and
    // bottom. Operands that only touch give left == right or top == bottom, which is empty.
    RECT r{std::max(a.box.left, b.box.left), std::max(a.box.top, b.box.top), std::min(a.box.right, b.box.right),
           std::min(a.box.bottom, b.box.bottom)};
    if (r.left >= r.right || r.top >= r.bottom)
      out.clear();
    else
      out.set_rect(r.left, r.top, r.right, r.bottom);
    return out.type();
  }
  if ((mode == RGN_OR || mode == RGN_XOR || mode == RGN_DIFF) && b.empty()) {
    if (&out != &a) out = a;
    return out.type();
  }
  if ((mode == RGN_OR || mode == RGN_XOR) && a.empty()) {
    if (&out != &b) out = b;
    return out.type();
  }
  // Window clipping combines rectangles that mostly lie apart or inside one another: then the
  // answer is one of the operands (both are kept in their merged band form).
  auto covers = [](const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
  };
  // Boxes that do not overlap prove that the regions do not either. The reverse does not hold for
  // complex regions, so a true value only means that further work may be needed.
  const bool meet = a.box.left < b.box.right && b.box.left < a.box.right && a.box.top < b.box.bottom &&
                    b.box.top < a.box.bottom;
  // Only a plain rectangle fills its whole box. A complex region may have holes inside its box, so
  // covering the other operand's box proves nothing for it.
  const bool a_rect = a.type() == SIMPLEREGION, b_rect = b.type() == SIMPLEREGION;
  const Region* same = nullptr;  // the operand that is the answer
  bool none = false;  // the answer is empty
  if (mode == RGN_AND) {
    if (!meet)
      none = true;
    else if (b_rect && covers(b.box, a.box))
      same = &a;
    else if (a_rect && covers(a.box, b.box))
      same = &b;
  } else if (mode == RGN_DIFF) {
    if (!meet)
      same = &a;
    else if (b_rect && covers(b.box, a.box))
      none = true;
  } else if (mode == RGN_OR) {
    if (b_rect && covers(b.box, a.box))
      same = &b;
    else if (a_rect && covers(a.box, b.box))
      same = &a;
  }
  if (none) {
    out.clear();
    return NULLREGION;
  }
  if (same) {
    if (&out != same) out = *same;
    return out.type();
  }
  // Working storage kept per thread: the result is swapped in, so steady clipping allocates
  // nothing.
  static thread_local Region result;
  static thread_local std::vector<int> ys, spans;
  RegionBuilder builder(result);
  ys.clear();
  for (const auto& band : a.bands) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  for (const auto& band : b.bands) {
    ys.push_back(band.top);
    ys.push_back(band.bottom);
  }
  // After sorting and removing duplicates, no band starts or ends between two neighbouring values,
  // so each slice has one fixed span list per operand. Bands 0-10 and 5-15 give the slices 0-5,
  // 5-10 and 10-15.
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  // Both indices only move forward, since the slices and the bands are in ascending order.
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < ys.size(); i++) {
    int y0 = ys[i], y1 = ys[i + 1];
    while (ia < a.bands.size() && a.bands[ia].bottom <= y0) ia++;
    while (ib < b.bands.size() && b.bands[ib].bottom <= y0) ib++;
    const int* sa = nullptr;
    uint32_t na = 0;
    const int* sb = nullptr;
    uint32_t nb = 0;
    // The current band may begin below this slice. The operand then has a gap here and takes part
    // with zero spans.
    if (ia < a.bands.size() && a.bands[ia].top <= y0) {
      sa = &a.xs[2 * a.bands[ia].first];
      na = a.bands[ia].count;
    }
    if (ib < b.bands.size() && b.bands[ib].top <= y0) {
      sb = &b.xs[2 * b.bands[ib].first];
      nb = b.bands[ib].count;
    }
    if (na == 0 && nb == 0) continue;
    combine_spans(sa, na, sb, nb, mode, spans);
    // An empty result row is dropped by add, and slices that come out alike are joined again
    // there.
    builder.add(y0, y1, spans.data(), spans.size() / 2);
  }
  builder.finish();
  // The output's former storage stays in the thread's working region for the next call to reuse.
  std::swap(out, result);
  return out.type();
}

// Fills polygons row by row, sampling each pixel row at its vertical centre. The points of all
// polygons lie back to back in xy, and each polygon is closed by an edge from its last point to
// its first. A limit rectangle clips the result and also bounds the number of rows visited.
void region_from_polygons_d(Region& out, const double* xy, const INT* counts, int polys, int mode, const RECT* limit) {
  struct Edge {
    double x0, y0, x1, y1;
    // Records the original direction, +1 for downward and -1 for upward, because the end points
    // are stored with the upper one first. The winding rule needs it.
    int dir;
  };
  std::vector<Edge> edges;
  double miny = 1e18, maxy = -1e18;
  const double* p = xy;
  for (int k = 0; k < polys; k++) {
    int n = counts[k];
    for (int i = 0; i < n; i++) {
      double ax = p[2 * i], ay = p[2 * i + 1];
      double bx = p[2 * ((i + 1) % n)], by = p[2 * ((i + 1) % n) + 1];
      miny = std::min(miny, ay);
      maxy = std::max(maxy, ay);
      // A horizontal edge never crosses a row centre properly and would divide by zero in the
      // crossing formula.
      if (ay == by) continue;
      if (ay < by)
        edges.push_back(Edge{ax, ay, bx, by, 1});
      else
        edges.push_back(Edge{bx, by, ax, ay, -1});
    }
    p += 2 * n;
  }
  Region result;
  RegionBuilder builder(result);
  if (edges.empty()) {
    builder.finish();
    out = std::move(result);
    return;
  }
  std::vector<std::pair<double, int>> cross;
  std::vector<int> spans, merged;
  double first = std::floor(miny), last = std::ceil(maxy);
  if (limit) {
    first = std::max(first, static_cast<double>(limit->top));
    last = std::min(last, static_cast<double>(limit->bottom));
  }
  for (int64_t y = static_cast<int64_t>(first); y < static_cast<int64_t>(last); y++) {
    double cy = static_cast<double>(y) + 0.5;
    cross.clear();
    for (const Edge& e : edges)
      if (cy >= e.y0 && cy < e.y1) cross.emplace_back(e.x0 + (cy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir);
    if (cross.empty()) continue;
    // Crossings at the same x sort by direction. A winding count may thus drop to zero and rise
    // again at one point, splitting a span that the merge below rejoins.
    std::sort(cross.begin(), cross.end());
    spans.clear();
    int wind = 0;
    for (size_t i = 0; i < cross.size(); i++) {
      bool was, now;
      if (mode == WINDING) {
        was = wind != 0;
        wind += cross[i].second;
        now = wind != 0;
      } else {
        // Under the alternate rule, crossings 0, 2, 4 open a span and crossings 1, 3, 5 close it,
        // whatever their direction.
        now = (i % 2) == 0;
        was = !now;
      }
      // A pixel is inside when its centre is.
      double edge = std::ceil(cross[i].first - 0.5);
      // The clamp needs limit->left <= limit->right. It moves spans that lie wholly outside to a
      // single edge, where they become empty and are dropped.
      if (limit) edge = std::clamp(edge, static_cast<double>(limit->left), static_cast<double>(limit->right));
      int x = static_cast<int>(edge);
      if (!was && now) {
        spans.push_back(x);
      } else if (was && !now) {
        // Rounding can leave a thin span without any pixel centre: 2.6 to 3.4 becomes 3 to 3. Its
        // start is removed again so that the list stays in pairs.
        if (x > spans.back())
          spans.push_back(x);
        else
          spans.pop_back();
      }
    }
    merged.clear();
    for (size_t i = 0; i + 1 < spans.size(); i += 2) {
      // Rounded neighbours can touch, as in {2, 5} and {5, 9}. Joining them keeps spans separate,
      // which the band comparisons in add and EqualRgn depend on.
      if (!merged.empty() && merged.back() >= spans[i])
        merged.back() = std::max(merged.back(), spans[i + 1]);
      else {
        merged.push_back(spans[i]);
        merged.push_back(spans[i + 1]);
      }
    }
    builder.add(static_cast<int>(y), static_cast<int>(y + 1), merged.data(), merged.size() / 2);
  }
  builder.finish();
  out = std::move(result);
}

// The counts must not be negative, as they are summed to size the buffer. No limit is passed, so
// every row between the highest and lowest point is visited.
void region_from_polygons(Region& out, const POINT* pts, const INT* counts, int polys, int mode) {
  size_t total = 0;
  for (int k = 0; k < polys; k++) total += static_cast<size_t>(counts[k]);
  std::vector<double> xy(2 * total);
  for (size_t i = 0; i < total; i++) {
    xy[2 * i] = pts[i].x;
    xy[2 * i + 1] = pts[i].y;
  }
  region_from_polygons_d(out, xy.data(), counts, polys, mode);
}

// Each row is the full width less an equal inset on both sides. The corner sizes w and h are full
// ellipse diameters; their sign is ignored and they are capped at the box sides.
void region_from_round_rect(Region& out, Box64 box, int64_t w, int64_t h, const RECT* limit) {
  int64_t l = std::min(box.left, box.right), r = std::max(box.left, box.right);
  int64_t t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
  w = std::min(w < 0 ? -w : w, r - l);
  h = std::min(h < 0 ? -h : h, b - t);
  Region result;
  RegionBuilder builder(result);
  double rx = static_cast<double>(w) / 2.0, ry = static_cast<double>(h) / 2.0;
  int64_t first = limit ? std::max<int64_t>(t, limit->top) : t;
  int64_t last = limit ? std::min<int64_t>(b, limit->bottom) : b;
  double top = static_cast<double>(t), bottom = static_cast<double>(b);
  for (int64_t y = first; y < last; y++) {
    double cy = static_cast<double>(y) + 0.5;
    double inset = 0;
    double dy = 0;
    // Measures how far the row centre lies inside a corner zone. Rows between the zones, and all
    // rows when the corner height is zero, keep the full width.
    if (ry > 0 && cy < top + ry)
      dy = top + ry - cy;
    else if (ry > 0 && cy > bottom - ry)
      dy = cy - (bottom - ry);
    if (dy > 0) {
      // Solves the ellipse equation for the half-width. In a 10 x 10 box with 10 x 10 corners, row
      // 0 has dy = 4.5 and q = 0.19, so the inset is about 2.82, rounds to 3, and the row spans 3
      // to 7.
      double q = 1.0 - (dy * dy) / (ry * ry);
      inset = rx - (q > 0 ? rx * std::sqrt(q) : 0.0);
    }
    int64_t x1 = l + std::llround(inset);
    int64_t x2 = r - std::llround(inset);
    if (limit) {
      x1 = std::max<int64_t>(x1, limit->left);
      x2 = std::min<int64_t>(x2, limit->right);
    }
    if (x2 > x1) {
      int s[2] = {static_cast<int>(x1), static_cast<int>(x2)};
      builder.add(static_cast<int>(y), static_cast<int>(y + 1), s, 1);
    }
  }
  builder.finish();
  out = std::move(result);
}

void region_from_round_rect(Region& out, int l, int t, int r, int b, int w, int h) {
  region_from_round_rect(out, Box64{l, t, r, b}, w, h, nullptr);
}

// An ellipse is a rounded rectangle whose corners take up the whole box. The sizes are computed in
// 64 bits because the difference of two ints may not fit in one.
void region_from_ellipse(Region& out, int l, int t, int r, int b) {
  region_from_round_rect(out, Box64{l, t, r, b}, int64_t{r} - l, int64_t{b} - t, nullptr);
}

Region* get_region(HRGN h) { return lookup<Region>(h, ObjKind::Region); }

HRGN register_region(Region* rgn) { return register_plain<HRGN>(ObjKind::Region, rgn); }

// Replaces the list's contents on success and leaves it alone when the handle is not a region. An
// empty region succeeds with an empty list.
bool region_rects(HRGN h, std::vector<RECT>* out) {
  const Region* rgn = get_region(h);
  if (!rgn) return false;
  out->clear();
  rgn->for_each_rect([&](const RECT& r) { out->push_back(r); });
  return true;
}

}  // namespace plat::gdi

using namespace plat;
using namespace plat::gdi;

extern "C" {

// The corners may come in either order. A rectangle without area is registered as an empty region
// rather than refused.
HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
  Region* r = new Region;
  r->set_rect(x1, y1, x2, y2);
  return register_region(r);
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rc) {
  if (!rc) return nullptr;
  return CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom);
}

HRGN WINAPI CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h) {
  Region* r = new Region;
  region_from_round_rect(*r, x1, y1, x2, y2, w, h);
  return register_region(r);
}

HRGN WINAPI CreateEllipticRgn(int x1, int y1, int x2, int y2) {
  Region* r = new Region;
  region_from_ellipse(*r, x1, y1, x2, y2);
  return register_region(r);
}

HRGN WINAPI CreateEllipticRgnIndirect(const RECT* rc) {
  if (!rc) return nullptr;
  return CreateEllipticRgn(rc->left, rc->top, rc->right, rc->bottom);
}

static HRGN create_poly_polygon_rgn(const POINT* pts, const INT* counts, int polys, int mode) {
  if (!pts || !counts || polys <= 0 || (mode != ALTERNATE && mode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  for (int i = 0; i < polys; i++)
    if (counts[i] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  Region* r = new Region;
  region_from_polygons(*r, pts, counts, polys, mode);
  return register_region(r);
}

HRGN WINAPI CreatePolygonRgn(const POINT* pts, int count, int mode) {
  return create_poly_polygon_rgn(pts, &count, 1, mode);
}

int WINAPI CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
  Region* d = get_region(dst);
  Region* a = get_region(src1);
  if (!d || !a) return ERROR;
  // A copy never looks up the second source, so that handle may be null in this mode.
  if (mode == RGN_COPY) return region_combine(*d, *a, *a, mode);
  Region* b = get_region(src2);
  if (!b) return ERROR;
  return region_combine(*d, *a, *b, mode);
}

int WINAPI OffsetRgn(HRGN h, int x, int y) {
  Region* r = get_region(h);
  if (!r) return ERROR;
  r->offset(x, y);
  return r->type();
}

BOOL WINAPI PtInRegion(HRGN h, int x, int y) {
  Region* r = get_region(h);
  return r && r->contains(x, y);
}

// Orders the corners first, because intersects treats an inverted rectangle as empty.
BOOL WINAPI RectInRegion(HRGN h, const RECT* rc) {
  Region* r = get_region(h);
  if (!r || !rc) return FALSE;
  RECT n{std::min(rc->left, rc->right), std::min(rc->top, rc->bottom), std::max(rc->left, rc->right),
         std::max(rc->top, rc->bottom)};
  return r->intersects(n);
}

int WINAPI GetRgnBox(HRGN h, LPRECT rc) {
  Region* r = get_region(h);
  if (!r || !rc) return ERROR;
  *rc = r->box;
  return r->type();
}

BOOL WINAPI EqualRgn(HRGN h1, HRGN h2) {
  Region* a = get_region(h1);
  Region* b = get_region(h2);
  if (!a || !b) return ERROR;
  if (a->bands.size() != b->bands.size()) return FALSE;
  for (size_t i = 0; i < a->bands.size(); i++) {
    const auto& x = a->bands[i];
    const auto& y = b->bands[i];
    if (x.top != y.top || x.bottom != y.bottom || x.count != y.count) return FALSE;
    // Equal regions may keep their spans at different offsets, so the coordinates are compared and
    // not the first fields. Comparing band by band works because the builder joins equal
    // neighbouring rows.
    if (!std::equal(a->xs.begin() + 2 * x.first, a->xs.begin() + 2 * (x.first + x.count), b->xs.begin() + 2 * y.first))
      return FALSE;
  }
  return TRUE;
}

BOOL WINAPI SetRectRgn(HRGN h, int l, int t, int r, int b) {
  Region* rg = get_region(h);
  if (!rg) return FALSE;
  rg->set_rect(l, t, r, b);
  return TRUE;
}

}  // extern "C"
