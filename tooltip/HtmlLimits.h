// Bounds that keep outside text from driving the renderer into overflow or endless work.
#pragma once
#include <algorithm>
#include <cstdint>

namespace HtmlLimits {
// Lengths beyond a million pixels mean nothing on a screen and would overflow sums.
constexpr int kMaxLength = 1 << 20;
// Font heights beyond this only make the font engine render huge glyphs: no tip shows them.
constexpr int kMaxFontHeight = 256;
// Line breaks and tab stops written as one tag.
constexpr int kMaxTagCount = 1000;
// Tables nested inside tables.
constexpr int kMaxTableDepth = 16;
// Rows and columns of one table grid, and its slots.
constexpr int kMaxGridSide = 512;
constexpr int kMaxGridSlots = 1 << 16;

inline int ClampLength(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -kMaxLength, kMaxLength)); }
inline int ClampFontHeight(int v) { return std::clamp(v, -kMaxFontHeight, kMaxFontHeight); }
// Sum of two coordinates kept inside the range the layout can add without overflow.
inline int AddClamped(int64_t a, int64_t b) {
  return static_cast<int>(std::clamp<int64_t>(a + b, -(int64_t{1} << 28), int64_t{1} << 28));
}
}  // namespace HtmlLimits
