/*
 * Builds a picture from a stack of layers one screen row at a time, using sorted lists of disjoint
 * horizontal spans instead of per-pixel depth tests. Regions are turned into bands beforehand by
 * bands_from_rects, and compose picks the band that matches each row. On a row it walks the layers
 * from the top down to find what opaque layers leave visible, fills the uncovered rest with the
 * background, then draws from the bottom up so translucent pixels blend over finished ones. The
 * span helpers depend on sorted input, and the band lookup depends on rows being visited in
 * ascending order.
 */
#include "screen/compose.h"

#include <algorithm>
#include <cstring>

namespace plat::screen {

// Cuts the plane at every top and bottom edge, so a rectangle covers each resulting strip fully or
// not at all. For (0,0,10,10) and (5,5,15,15) the edges are 0, 5, 10, 15, giving spans 0-10, then
// 0-15, then 5-15.
std::vector<Band> bands_from_rects(const RECT* rects, size_t count) {
  std::vector<int> edges;
  for (size_t i = 0; i < count; ++i) {
    if (rects[i].left >= rects[i].right || rects[i].top >= rects[i].bottom) continue;
    edges.push_back(rects[i].top);
    edges.push_back(rects[i].bottom);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<Band> bands;
  for (size_t e = 0; e + 1 < edges.size(); ++e) {
    Band band{edges[e], edges[e + 1], {}};
    for (size_t i = 0; i < count; ++i) {
      const RECT& r = rects[i];
      // Rectangles of no width are tested again here because they were only kept out of the edge
      // list, not out of the input.
      if (r.left < r.right && r.top <= band.y0 && r.bottom >= band.y1) band.spans.emplace_back(r.left, r.right);
    }
    // A strip that no rectangle reaches is a vertical gap and produces no band.
    if (band.spans.empty()) continue;
    std::sort(band.spans.begin(), band.spans.end());
    size_t out = 0;
    for (size_t i = 1; i < band.spans.size(); ++i) {
      // With spans sorted by start, comparing against the last kept one is enough; touching spans
      // join too.
      if (band.spans[i].first <= band.spans[out].second)
        band.spans[out].second = std::max(band.spans[out].second, band.spans[i].second);
      else
        band.spans[++out] = band.spans[i];
    }
    band.spans.resize(out + 1);
    // Neighbouring bands with the same spans become one.
    if (!bands.empty() && bands.back().y1 == band.y0 && bands.back().spans == band.spans)
      bands.back().y1 = band.y1;
    else
      bands.push_back(std::move(band));
  }
  return bands;
}

namespace {

// x / 255 rounded, exact for 0..65025.
inline uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// The two weights add up to 255, so each channel sum is at most 65025 and stays within the exact
// range of div255. The top byte of the result is zero.
inline uint32_t blend(uint32_t src, uint32_t dst, uint32_t a) {
  uint32_t na = 255 - a;
  uint32_t r = div255(((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * na);
  uint32_t g = div255(((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na);
  uint32_t b = div255((src & 0xFF) * a + (dst & 0xFF) * na);
  return (r << 16) | (g << 8) | b;
}

void put_span(uint32_t* d, const uint32_t* s, int n, const Layer& layer) {
  if (layer.per_pixel_alpha) {
    for (int i = 0; i < n; ++i) {
      // The pixel's own alpha is scaled by the layer's: 128 with 128 gives 64. Colours are not
      // premultiplied, so blend weights them itself.
      uint32_t a = div255((s[i] >> 24) * layer.alpha);
      d[i] = a == 255 ? (s[i] & 0xFFFFFF) : a == 0 ? d[i] : blend(s[i], d[i], a);
    }
  } else if (layer.alpha == 255) {
    // Surfaces may carry alpha bytes; the screen never does.
    for (int i = 0; i < n; ++i) d[i] = s[i] & 0xFFFFFF;
  } else if (layer.alpha != 0) {
    for (int i = 0; i < n; ++i) d[i] = blend(s[i], d[i], layer.alpha);
  }
}

using Spans = std::vector<std::pair<int, int>>;

// The layer's visible spans on screen row y, in screen x, clipped to [x0, x1).
void layer_spans(const Layer& layer, int y, int x0, int x1, size_t& band, Spans& out) {
  // The band argument is a cursor the caller keeps per layer. It only moves forward, so y must not
  // decrease between calls sharing it.
  out.clear();
  if (!layer.visible || !layer.bits || layer.alpha == 0) return;
  // The smaller of surface and rectangle limits the layer, which keeps source reads inside the
  // surface when the two sizes differ.
  int w = std::min<int>(layer.width, layer.rect.right - layer.rect.left);
  int h = std::min<int>(layer.height, layer.rect.bottom - layer.rect.top);
  int sy = y - layer.rect.top;
  if (sy < 0 || sy >= h) return;
  x0 = std::max<int>(x0, layer.rect.left);
  x1 = std::min<int>(x1, layer.rect.left + w);
  if (x0 >= x1) return;
  if (!layer.has_region) {
    out.emplace_back(x0, x1);
    return;
  }
  while (band < layer.bands.size() && layer.bands[band].y1 <= sy) ++band;
  if (band == layer.bands.size() || sy < layer.bands[band].y0) return;
  for (const auto& span : layer.bands[band].spans) {
    // Band spans are in window coordinates; adding the rectangle's left edge moves them to the
    // screen.
    int a = std::max(x0, span.first + int(layer.rect.left));
    int b = std::min(x1, span.second + int(layer.rect.left));
    if (a < b) out.emplace_back(a, b);
  }
}

// out := spans minus covered (both sorted and disjoint).
void subtract(const Spans& spans, const Spans& covered, Spans& out) {
  // Taking 20-30 and 50-60 out of 0-100 leaves 0-20, 30-50 and 60-100. Since out is cleared first,
  // it must not be one of the inputs.
  out.clear();
  size_t c = 0;
  for (auto [a, b] : spans) {
    while (c < covered.size() && covered[c].second <= a) ++c;
    for (size_t k = c; k < covered.size() && covered[k].first < b; ++k) {
      if (covered[k].first > a) out.emplace_back(a, covered[k].first);
      a = std::max(a, covered[k].second);
      if (a >= b) break;
    }
    if (a < b) out.emplace_back(a, b);
  }
}

// covered := covered united with spans (both sorted and disjoint).
void unite(Spans& covered, const Spans& spans, Spans& scratch) {
  scratch.clear();
  size_t i = 0, j = 0;
  while (i < covered.size() || j < spans.size()) {
    auto next =
        (j == spans.size() || (i < covered.size() && covered[i].first < spans[j].first)) ? covered[i++] : spans[j++];
    if (!scratch.empty() && next.first <= scratch.back().second)
      scratch.back().second = std::max(scratch.back().second, next.second);
    else
      scratch.push_back(next);
  }
  // Swapping hands the old buffer back as scratch, so later rows can reuse its capacity.
  covered.swap(scratch);
}

// A layer with per-pixel alpha may let something through at any pixel, so it is not allowed to
// hide the layers below.
bool opaque(const Layer& l) { return l.alpha == 255 && !l.per_pixel_alpha; }

}  // namespace

void compose(const Target& dst, RECT area, const Layer* bottom_first, size_t count, uint32_t background) {
  area.left = std::max<LONG>(area.left, dst.origin_x);
  area.top = std::max<LONG>(area.top, dst.origin_y);
  area.right = std::min<LONG>(area.right, dst.origin_x + dst.width);
  area.bottom = std::min<LONG>(area.bottom, dst.origin_y + dst.height);
  if (area.left >= area.right || area.top >= area.bottom) return;
  // Row by row, each layer draws only what no opaque layer above it hides, so covered pixels
  // are written once however many windows lie on top of each other.
  std::vector<size_t> band(count, 0);
  std::vector<Spans> visible(count);
  Spans spans, covered, scratch, desktop;
  const Spans whole{{int(area.left), int(area.right)}};
  for (int y = area.top; y < area.bottom; ++y) {
    uint32_t* drow = dst.bits + (y - dst.origin_y) * dst.stride;
    covered.clear();
    for (size_t i = count; i-- > 0;) {
      const Layer& l = bottom_first[i];
      layer_spans(l, y, area.left, area.right, band[i], spans);
      subtract(spans, covered, visible[i]);
      if (opaque(l) && !visible[i].empty()) unite(covered, visible[i], scratch);
    }
    // The background also goes under translucent layers, which need a fresh colour to blend with
    // rather than the previous frame's.
    subtract(whole, covered, desktop);
    for (auto [a, b] : desktop) std::fill(drow + (a - dst.origin_x), drow + (b - dst.origin_x), background);
    for (size_t i = 0; i < count; ++i) {
      const Layer& l = bottom_first[i];
      const uint32_t* srow = l.bits + (y - l.rect.top) * l.stride;
      for (auto [a, b] : visible[i]) put_span(drow + (a - dst.origin_x), srow + (a - l.rect.left), b - a, l);
    }
  }
}

}  // namespace plat::screen
