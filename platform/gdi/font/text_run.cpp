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

Mask compose_run(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt) {
  static thread_local std::vector<uint8_t> buffer;
  RealFont& f = *tf.real;
  const Metrics& m = f.metrics();
  const int width = n > 0 ? pos[n] : 0;
  const bool decorated = tf.underline || tf.strikeout;

  // Bounds: the cell, widened by every glyph that reaches out of it.
  int x0 = 0, x1 = width, y0 = 0, y1 = m.height;
  if (width < 0) std::swap(x0, x1);
  if (opt.glyphs) {
    for (int i = 0; i < n; ++i) {
      if (opt.skip_tabs && s[i] == u'\t') continue;
      const Glyph& g = f.glyph(s[i]);
      if (!g.width) continue;
      int gx = pos[i] + g.left, gy = m.ascent - g.top;
      x0 = std::min(x0, gx);
      x1 = std::max(x1, gx + g.width);
      y0 = std::min(y0, gy);
      y1 = std::max(y1, gy + g.height);
    }
  }
  for (int k = 0; k < opt.underline_count; ++k) {
    x0 = std::min(x0, opt.underlines[k].x0);
    x1 = std::max(x1, opt.underlines[k].x1);
  }
  Mask mask;
  mask.x = x0;
  mask.y = y0;
  mask.w = x1 - x0;
  mask.h = y1 - y0;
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
      uint8_t* dst = out + size_t(m.ascent - g.top - y0) * mask.pitch + (pos[i] + g.left - x0);
      for (int y = 0; y < g.height; ++y, src += g.width, dst += mask.pitch)
        for (int x = 0; x < g.width; ++x) dst[x] = std::max(dst[x], src[x]);
    }
  }
  auto bar = [&](int ax, int bx, int top, int thickness) {
    if (ax > bx) std::swap(ax, bx);
    for (int y = std::max(top, y0); y < std::min(top + thickness, y1); ++y)
      std::memset(out + size_t(y - y0) * mask.pitch + (ax - x0), 255, size_t(bx - ax));
  };
  if (opt.glyphs && decorated && width != 0) {
    if (tf.underline) bar(0, width, m.ascent + m.underline_offset, m.underline_thickness);
    if (tf.strikeout) bar(0, width, m.ascent - m.strikeout_offset, m.strikeout_thickness);
  }
  for (int k = 0; k < opt.underline_count; ++k)
    bar(opt.underlines[k].x0, opt.underlines[k].x1, m.ascent + m.underline_offset, m.underline_thickness);
  return mask;
}

}  // namespace plat::font
