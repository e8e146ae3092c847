// Pen positions of a run and its composed coverage mask.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>

#include "gdi/font/text_layout.h"

namespace plat::font {
namespace {

// Pen advance of character i; `x` is the pen position before it.
struct Stepper {
  RealFont& f;
  const Spacing& sp;
  int breaks_seen = 0;
  // Nothing but advances and the character extra: one test a character.
  const bool plain = !sp.dx && sp.tab_width <= 0 && sp.break_count <= 0;

  int step(const char16_t* s, int i, int x) {
    if (plain) return f.advance(s[i]) + sp.char_extra;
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

// Every inked glyph of a run with the top-left of its box relative to the run's cell:
// f(glyph, x, y).
template <class F>
void for_each_glyph(RealFont& f, const char16_t* s, int n, const int* pos, const ComposeOptions& opt, F&& fn) {
  if (!opt.glyphs) return;
  const int ascent = f.metrics().ascent;
  for (int i = 0; i < n; ++i) {
    if (opt.skip_tabs && s[i] == u'\t') continue;
    const Glyph& g = f.glyph(s[i]);
    if (g.width) fn(g, pos[i] + g.left, ascent - g.top);
  }
}

// Where a run's coverage reaches: the cell, widened by every glyph that reaches out of it and by
// the extra underlines; and how its glyphs can be blended.
struct Extent {
  int x0, x1, y0, y1;
  bool separable;  // every glyph is black and white, or no two glyph boxes meet
  bool bits;  // every glyph has bit rows
};

Extent run_extent(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt) {
  RealFont& f = *tf.real;
  const int width = n > 0 ? pos[n] : 0;
  Extent e{std::min(0, width), std::max(0, width), 0, f.metrics().height, true, true};
  bool binary = true, apart = true;
  int reach = INT32_MIN;  // the right edge of the glyph boxes so far
  for_each_glyph(f, s, n, pos, opt, [&](const Glyph& g, int gx, int gy) {
    e.x0 = std::min(e.x0, gx);
    e.x1 = std::max(e.x1, gx + g.width);
    e.y0 = std::min(e.y0, gy);
    e.y1 = std::max(e.y1, gy + g.height);
    binary = binary && g.binary;
    e.bits = e.bits && g.bit_rows >= 0;
    apart = apart && gx >= reach;
    reach = std::max(reach, gx + g.width);
  });
  e.separable = binary || apart;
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

// The run's glyphs and bars as rows of bits; every glyph has bit rows. Each row has a spare
// word at its end, so that a glyph's spill into the next word needs no test.
Mask compose_bits(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt,
                  const Extent& e) {
  static thread_local std::vector<uint64_t> buffer;
  Mask run{e.x0, e.y0, e.x1 - e.x0, e.y1 - e.y0, 0, nullptr, nullptr, 0};
  run.bit_pitch = static_cast<int>((int64_t{run.w} + 63) / 64 + 1);
  buffer.assign(size_t(run.bit_pitch) * run.h, 0);
  uint64_t* out = buffer.data();
  const size_t pitch = size_t(run.bit_pitch);
  for_each_glyph(*tf.real, s, n, pos, opt, [&](const Glyph& g, int gx, int gy) {
    // Locals, as the stores into the words could alias anything of the same type.
    const uint64_t* rows = tf.real->bit_rows(g);
    const int x = gx - e.x0, shift = x & 63, height = g.height;
    const size_t step = pitch;
    uint64_t* const words = out;
    size_t at = size_t(gy - e.y0) * step + size_t(x >> 6);
    for (int y = 0; y < height; ++y, at += step) {
      const uint64_t bits = rows[y];
      words[at] |= bits << shift;
      words[at + 1] |= (bits >> 1) >> (63 - shift);  // nothing when shift is 0
    }
  });
  for_each_bar(tf, n > 0 ? pos[n] : 0, opt, [&](int ax, int bx, int top, int thickness) {
    for (int y = std::max(top, e.y0); y < std::min(top + thickness, e.y1); ++y)
      for (int x = ax - e.x0; x < bx - e.x0; ++x)
        out[size_t(y - e.y0) * pitch + size_t(x >> 6)] |= uint64_t{1} << (x & 63);
  });
  run.bit_rows = out;
  return run;
}

}  // namespace

Mask compose_run(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt) {
  static thread_local std::vector<uint8_t> buffer;
  RealFont& f = *tf.real;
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
  for_each_glyph(f, s, n, pos, opt, [&](const Glyph& g, int gx, int gy) {
    const uint8_t* src = f.coverage(g);
    uint8_t* dst = out + size_t(gy - e.y0) * mask.pitch + (gx - e.x0);
    for (int y = 0; y < g.height; ++y, src += g.width, dst += mask.pitch)
      for (int x = 0; x < g.width; ++x) dst[x] = std::max(dst[x], src[x]);
  });
  for_each_bar(tf, n > 0 ? pos[n] : 0, opt, [&](int ax, int bx, int top, int thickness) {
    for (int y = std::max(top, e.y0); y < std::min(top + thickness, e.y1); ++y)
      std::memset(out + size_t(y - e.y0) * mask.pitch + (ax - e.x0), 255, size_t(bx - ax));
  });
  return mask;
}

namespace {

// Runs of black-and-white glyphs composed before, as repaints draw the same texts again. A run
// is known by everything its bits come from: the realized font, the characters, their pen
// positions and the options; a hit gives the very bits composing would give.
class BitsCache {
 public:
  // The kept mask of the run, or nullptr.
  const Mask* find(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt) {
    hash_ = hash(tf, s, n, pos, opt);
    auto it = index_.find(hash_);
    if (it == index_.end()) return nullptr;
    Entry& e = entries_[it->second];
    if (!e.same(tf, s, n, pos, opt)) return nullptr;
    e.mask.bit_rows = e.words.data();  // the entries may have moved
    return &e.mask;
  }
  // Keeps the composed mask of the run of the last find.
  void keep(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt, const Mask& m) {
    const size_t words = size_t(m.bit_pitch) * size_t(m.h);
    if (words > kMaxWords / 16) return;
    if (entries_.size() >= kMaxEntries || kept_words_ + words > kMaxWords) {
      // Full: start again rather than track ages, texts shown now come back at once.
      entries_.clear();
      index_.clear();
      kept_words_ = 0;
    }
    auto [it, added] = index_.emplace(hash_, entries_.size());
    if (!added) return;  // another run with the same hash stays
    Entry& e = entries_.emplace_back();
    e.font = &tf;
    e.flags = flags(opt);
    e.text.assign(s, s + n);
    e.pos.assign(pos, pos + n + 1);
    e.underlines.assign(opt.underlines, opt.underlines + opt.underline_count);
    e.words.assign(m.bit_rows, m.bit_rows + words);
    e.mask = m;
    kept_words_ += words;
  }

 private:
  static constexpr size_t kMaxEntries = 2048;
  static constexpr size_t kMaxWords = size_t{1} << 18;  // 2 MiB of bits
  static int flags(const ComposeOptions& opt) { return (opt.glyphs ? 1 : 0) | (opt.skip_tabs ? 2 : 0); }

  struct Entry {
    const TextFont* font = nullptr;
    int flags = 0;
    std::u16string text;
    std::vector<int> pos;
    std::vector<Span> underlines;
    std::vector<uint64_t> words;
    Mask mask;
    bool same(const TextFont& tf, const char16_t* s, int n, const int* p, const ComposeOptions& opt) const {
      if (font != &tf || flags != BitsCache::flags(opt) || text.size() != size_t(n) ||
          underlines.size() != size_t(opt.underline_count))
        return false;
      if (std::memcmp(text.data(), s, sizeof(char16_t) * size_t(n)) != 0) return false;
      if (std::memcmp(pos.data(), p, sizeof(int) * (size_t(n) + 1)) != 0) return false;
      for (int k = 0; k < opt.underline_count; ++k)
        if (underlines[size_t(k)].x0 != opt.underlines[k].x0 || underlines[size_t(k)].x1 != opt.underlines[k].x1)
          return false;
      return true;
    }
  };

  static uint64_t hash(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    uint64_t h = reinterpret_cast<uintptr_t>(&tf) ^ (uint64_t(flags(opt)) << 56) ^ (uint64_t(uint32_t(n)) << 24);
    for (int i = 0; i < n; ++i) h = (h ^ (uint64_t(s[i]) | (uint64_t(uint32_t(pos[i])) << 16))) * kMul;
    h = (h ^ uint32_t(pos[n])) * kMul;
    for (int k = 0; k < opt.underline_count; ++k)
      h = (h ^ uint32_t(opt.underlines[k].x0) ^ (uint64_t(uint32_t(opt.underlines[k].x1)) << 32)) * kMul;
    return h ^ (h >> 29);
  }

  uint64_t hash_ = 0;
  std::vector<Entry> entries_;
  std::unordered_map<uint64_t, size_t> index_;
  size_t kept_words_ = 0;
};

}  // namespace

Composition run_masks(const TextFont& tf, const char16_t* s, int n, const int* pos, const ComposeOptions& opt,
                      std::vector<Mask>& masks) {
  masks.clear();
  static thread_local BitsCache cache;
  if (const Mask* kept = n > 0 ? cache.find(tf, s, n, pos, opt) : nullptr) {
    masks.push_back(*kept);
    return Composition::Bits;
  }
  const Extent e = run_extent(tf, s, n, pos, opt);
  if (e.bits) {
    if (e.x1 > e.x0) {
      masks.push_back(compose_bits(tf, s, n, pos, opt, e));
      if (n > 0) cache.keep(tf, s, n, pos, opt, masks.back());
    }
    return Composition::Bits;
  }
  if (e.separable) {
    masks.reserve(size_t(n) + 3);
    RealFont& f = *tf.real;
    for_each_glyph(f, s, n, pos, opt, [&](const Glyph& g, int gx, int gy) {
      masks.push_back(Mask{gx, gy, g.width, g.height, g.width, f.coverage(g), f.bit_rows(g)});
    });
    // Bars cover their pixels fully, so drawn last they leave what the composed mask leaves.
    for_each_bar(tf, n > 0 ? pos[n] : 0, opt, [&](int ax, int bx, int top, int thickness) {
      int t = std::max(top, e.y0), b = std::min(top + thickness, e.y1);
      if (bx > ax && b > t) masks.push_back(Mask{ax, t, bx - ax, b - t, 0, nullptr});
    });
    return Composition::Pieces;
  }
  Mask composed = compose_run(tf, s, n, pos, opt);
  if (composed.bits) masks.push_back(composed);
  return Composition::Bytes;
}

}  // namespace plat::font
