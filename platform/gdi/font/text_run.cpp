// Pen positions of a run and its composed coverage mask.
#include <algorithm>
#include <cstring>

#include "gdi/font/text_layout.h"

namespace plat::font {
namespace {

// Pen advance of character i; `x` is the pen position before it.
struct Stepper {
  RealFont& f;
  const Spacing& sp;
  int breaks_seen = 0;

  int step(const char16_t* s, int i, int x) {
    if (sp.dx) return sp.dx[i];
    char16_t c = s[i];
    if (c == u'\t' && sp.tab_width > 0) return (x / sp.tab_width + 1) * sp.tab_width - x;
    int w = f.advance(c) + sp.char_extra;
    // The justification extra goes to the break characters; its remainder to the first ones.
    if (c == u' ' && sp.break_count > 0) {
      int share = sp.break_extra / sp.break_count;
      int rest = sp.break_extra % sp.break_count;
      if (breaks_seen < (rest < 0 ? -rest : rest)) share += rest < 0 ? -1 : 1;
      w += share;
      ++breaks_seen;
    }
    return w;
  }
};

}  // namespace

void run_positions(RealFont& f, const char16_t* s, int n, const Spacing& sp, int* pos) {
  Stepper st{f, sp};
  int x = 0;
  for (int i = 0; i < n; ++i) {
    pos[i] = x;
    x += st.step(s, i, x);
  }
  pos[n] = x;
}

int run_width(RealFont& f, const char16_t* s, int n, const Spacing& sp) {
  Stepper st{f, sp};
  int x = 0;
  for (int i = 0; i < n; ++i) x += st.step(s, i, x);
  return x;
}

namespace {

// Where a run's coverage reaches: the cell, widened by every glyph that reaches out of it and by
// the extra underlines; and whether its glyphs can be blended one by one.
struct Extent {
  int x0, x1, y0, y1;
  bool separable;  // every glyph is black and white, or no two glyph boxes meet
};

// With `glyphs`, the inked glyphs are collected as pieces on the way.
Extent run_extent(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt,
                  std::vector<Mask>* glyphs = nullptr) {
  RealFont& f = *tf.real;
  const Metrics& m = f.metrics();
  const int width = n > 0 ? pos[n] : 0;
  Extent e{0, width, 0, m.height, true};
  if (width < 0) std::swap(e.x0, e.x1);
  if (opt.glyphs) {
    bool binary = true, apart = true;
    int reach = INT32_MIN;  // the right edge of the glyph boxes so far
    for (int i = 0; i < n; ++i) {
      if (opt.skip_tabs && s[i] == u'\t') continue;
      const Glyph& g = f.glyph(s[i]);
      if (!g.width) continue;
      int gx = pos[i] + g.left, gy = m.ascent - g.top;
      e.x0 = std::min(e.x0, gx);
      e.x1 = std::max(e.x1, gx + g.width);
      e.y0 = std::min(e.y0, gy);
      e.y1 = std::max(e.y1, gy + g.height);
      binary = binary && g.binary;
      apart = apart && gx >= reach;
      reach = std::max(reach, gx + g.width);
      if (glyphs) glyphs->push_back(Mask{gx, gy, g.width, g.height, g.width, f.coverage(g)});
    }
    e.separable = binary || apart;
  }
  for (int k = 0; k < opt.underline_count; ++k) {
    e.x0 = std::min(e.x0, opt.underlines[k].x0);
    e.x1 = std::max(e.x1, opt.underlines[k].x1);
  }
  return e;
}

// The bars of a run: the font's underline and strike-out over its width, then the extra
// underline spans; f(x0, x1, top, thickness) with x0 <= x1.
template <class F>
void for_each_bar(const TextFont& tf, int width, const ComposeOptions& opt, F&& f) {
  const Metrics& m = tf.real->metrics();
  auto bar = [&](int ax, int bx, int top, int thickness) {
    if (ax > bx) std::swap(ax, bx);
    f(ax, bx, top, thickness);
  };
  if (opt.glyphs && width != 0) {
    if (tf.underline) bar(0, width, m.ascent + m.underline_offset, m.underline_thickness);
    if (tf.strikeout) bar(0, width, m.ascent - m.strikeout_offset, m.strikeout_thickness);
  }
  for (int k = 0; k < opt.underline_count; ++k)
    bar(opt.underlines[k].x0, opt.underlines[k].x1, m.ascent + m.underline_offset, m.underline_thickness);
}

}  // namespace

Mask compose_run(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt) {
  static thread_local std::vector<uint8_t> buffer;
  RealFont& f = *tf.real;
  const Metrics& m = f.metrics();
  const Extent e = run_extent(tf, s, n, pos, opt);
  Mask mask;
  mask.x = e.x0;
  mask.y = e.y0;
  mask.w = e.x1 - e.x0;
  mask.h = e.y1 - e.y0;
  mask.pitch = mask.w;
  if (mask.w <= 0 || mask.h <= 0) return mask;
  size_t bytes = size_t(mask.w) * mask.h;
  if (buffer.size() < bytes) buffer.resize(bytes);
  uint8_t* out = buffer.data();
  std::memset(out, 0, bytes);
  mask.bits = out;

  if (opt.glyphs) {
    for (int i = 0; i < n; ++i) {
      if (opt.skip_tabs && s[i] == u'\t') continue;
      const Glyph& g = f.glyph(s[i]);
      if (!g.width) continue;
      const uint8_t* src = f.coverage(g);
      uint8_t* dst = out + size_t(m.ascent - g.top - e.y0) * mask.pitch + (pos[i] + g.left - e.x0);
      for (int y = 0; y < g.height; ++y, src += g.width, dst += mask.pitch)
        for (int x = 0; x < g.width; ++x) dst[x] = std::max(dst[x], src[x]);
    }
  }
  for_each_bar(tf, n > 0 ? pos[n] : 0, opt, [&](int ax, int bx, int top, int thickness) {
    for (int y = std::max(top, e.y0); y < std::min(top + thickness, e.y1); ++y)
      std::memset(out + size_t(y - e.y0) * mask.pitch + (ax - e.x0), 255, size_t(bx - ax));
  });
  return mask;
}

bool run_pieces(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt,
                std::vector<Mask>& pieces) {
  pieces.clear();
  const Extent e = run_extent(tf, s, n, pos, opt, &pieces);
  if (!e.separable) return false;
  // Bars cover their pixels fully, so drawn last they leave what the composed mask leaves.
  for_each_bar(tf, n > 0 ? pos[n] : 0, opt, [&](int ax, int bx, int top, int thickness) {
    int t = std::max(top, e.y0), b = std::min(top + thickness, e.y1);
    if (bx > ax && b > t) pieces.push_back(Mask{ax, t, bx - ax, b - t, 0, nullptr});
  });
  return true;
}

}  // namespace plat::font
