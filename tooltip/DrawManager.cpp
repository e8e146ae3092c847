// CDrawManager: pixel effects on 32-bit DIB sections (words 0xAARRGGBB), gradients, patterns,
// pictures with effects and shadows, styled lines and frames.
#include "tooltip/DrawManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Work areas beyond this many pixels are not made: they could not be shown and would only
// cost memory and time.
constexpr int64_t kMaxPixels = int64_t{1} << 22;

// A context compatible with the screen, for making sections and memory contexts.
HDC ScreenContext() { return CreateCompatibleDC(nullptr); }

// The product is taken in 64 bits, so large sides cannot overflow it. The limit admits 2048 by
// 2048 exactly and keeps a section's byte count, four per pixel, within an int.
bool AreaOk(int width, int height) { return width > 0 && height > 0 && int64_t{width} * height <= kMaxPixels; }

// A 32-bit top-to-bottom-stored (bottom row first) DIB section of the size.
HBITMAP CreateSection32(HDC dc, int width, int height, DWORD** bits) {
  *bits = nullptr;
  // The output pointer is already null here, so a refused size leaves the caller with neither
  // bitmap nor pixels.
  if (!AreaOk(width, height)) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  info.bmiHeader.biSizeImage = static_cast<DWORD>(width * height * 4);
  void* pixels = nullptr;
  HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (section && !pixels) {
    DeleteObject(section);
    return nullptr;
  }
  *bits = static_cast<DWORD*>(pixels);
  return section;
}

// A COLORREF keeps red in the lowest byte, a section's word keeps blue there: RGB(255, 0, 0) is
// 0x0000FF and becomes 0xFF0000.
DWORD PixelFromColorref(COLORREF c) { return (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c); }

// Double has no pen of its own and falls to the solid default; the callers draw its second line
// themselves.
int PenStyle(int style) {
  switch (style) {
    case LineStyle::Dashed: return PS_DASH;
    case LineStyle::Dotted: return PS_DOT;
    case LineStyle::DashDot: return PS_DASHDOT;
    case LineStyle::DashDotDot: return PS_DASHDOTDOT;
    default: return PS_SOLID;
  }
}

// Pens wider than this cannot show more on a tip; wider ones only cost the stroker time.
constexpr int kMaxPenWidth = 256;

HPEN MakePen(int style, int width, COLORREF colour) {
  return CreatePen(PenStyle(style), std::min(width, kMaxPenWidth), colour);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
}

// The second stroke starts at the point where the first ended, so the corner pixel that LineTo
// leaves out of the first is covered.
void Polyline3(HDC dc, int x1, int y1, int x2, int y2, int x3, int y3) {
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  LineTo(dc, x3, y3);
}

// The shift picks the byte, not a fixed colour: shift 0 is red in a COLORREF but blue in a
// section's pixel.
BYTE Channel(DWORD c, int shift) { return static_cast<BYTE>((c >> shift) & 0xFF); }

}  // namespace

// ---- colour helpers ----

COLORREF CDrawManager::ScaleColor(COLORREF colour, double factor) {
  // Written as a negation so that NaN is turned away too. A factor of 1 or more returns the colour
  // unchanged, top byte included, while a scaled colour has its top byte cleared.
  if (!(factor >= 0.0 && factor < 1.0)) return colour;
  DWORD out = 0;
  for (int shift = 0; shift < 24; shift += 8)
    out |= static_cast<DWORD>(static_cast<int>(Channel(colour, shift) * factor)) << shift;
  return out;
}

COLORREF CDrawManager::BrightenColor(COLORREF colour, double factor) {
  // The factor is the share added: 0.25 turns 200 into 250, and 240 stops at 255 instead of
  // wrapping at 300.
  if (!(factor > 0.0 && factor <= 1.0)) return colour;
  DWORD out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double v = std::min(Channel(colour, shift) * (1.0 + factor), 255.0);
    out |= static_cast<DWORD>(static_cast<int>(v)) << shift;
  }
  return out;
}

COLORREF CDrawManager::ComplementColor(COLORREF colour) { return ~colour & 0x00FFFFFF; }

// Weighted sum of each channel, the same for either byte order as long as both colours share it.
// Sums are not capped but keep their low byte, so 300 becomes 44; weights that add up to 1 stay in
// range.
COLORREF CDrawManager::WeightColors(COLORREF a, double factorA, COLORREF b, double factorB) {
  DWORD out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const double v = Channel(a, shift) * factorA + Channel(b, shift) * factorB;
    // Converting a double outside the integer's range is undefined, so such sums, and NaN, count
    // as 0.
    const int64_t whole = std::abs(v) < 9.0e18 ? static_cast<int64_t>(v) : 0;
    out |= static_cast<DWORD>(whole & 0xFF) << shift;
  }
  return out;
}

// ---- blending ----

namespace {

// Copies source over target through two 32-bit sections; mix(source, target) gives each pixel.
template <class Mix>
void BlendThroughSections(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                          Mix mix) {
  HDC memory = CreateCompatibleDC(target);
  if (!memory) return;
  DWORD *src = nullptr, *dst = nullptr;
  HBITMAP s = CreateSection32(target, width, height, &src);
  HBITMAP d = CreateSection32(target, width, height, &dst);
  // Both copies are needed; if either section failed, the target stays as it was.
  if (s && d) {
    HGDIOBJ previous = SelectObject(memory, s);
    BitBlt(memory, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
    // Selecting the second section releases the first from the context, but its pixels stay
    // readable through src.
    SelectObject(memory, d);
    BitBlt(memory, 0, 0, width, height, target, x, y, SRCCOPY);
    // The mix is written over the target's copy, which is still selected and so can be copied
    // straight back.
    for (int64_t i = 0, n = int64_t{width} * height; i < n; ++i) dst[i] = mix(src[i], dst[i]);
    BitBlt(target, x, y, width, height, memory, 0, 0, SRCCOPY);
    // Both sections must be out of the context before they are deleted below.
    SelectObject(memory, previous);
  }
  if (s) DeleteObject(s);
  if (d) DeleteObject(d);
  DeleteDC(memory);
}

}  // namespace

// Draws the source over the target at a fixed strength. At 25 percent, a source channel of 200
// over 100 gives 50 + 75 = 125. From 100 percent on it is a plain copy without any sections.
void CDrawManager::BlendCopy(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                             int percent) {
  if (percent >= 100) {
    BitBlt(target, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
    return;
  }
  // WeightColors with the products of every channel value made once: the sums and their
  // truncation are the same, and an int percent keeps them far from the 64-bit range.
  const double p = percent / 100.0, q = 1.0 - p;
  double sourceShare[256], targetShare[256];
  for (int i = 0; i < 256; ++i) {
    sourceShare[i] = i * p;
    targetShare[i] = i * q;
  }
  BlendThroughSections(target, x, y, width, height, source, sourceX, sourceY, [&](DWORD s, DWORD d) {
    DWORD out = 0;
    for (int shift = 0; shift < 24; shift += 8)
      out |= static_cast<DWORD>(static_cast<int64_t>(sourceShare[Channel(s, shift)] + targetShare[Channel(d, shift)]) &
                                0xFF)
             << shift;
    return out;
  });
}

// The weight is each source pixel's own top byte, and the source colour is multiplied by it here,
// so the source must hold plain colours, not ones already multiplied by alpha.
void CDrawManager::BlendCopyPerPixel(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                                     int sourceY) {
  BlendThroughSections(target, x, y, width, height, source, sourceX, sourceY, [](DWORD s, DWORD d) {
    // Opaque and clear pixels, most of a picture's, weigh as one and nothing: exactly the
    // source or the target, with the top byte cleared as WeightColors clears it.
    if ((s >> 24) == 255) return s & 0xFFFFFF;
    if ((s >> 24) == 0) return d & 0xFFFFFF;
    const double a = (s >> 24) / 255.0;
    return WeightColors(s, a, d, 1.0 - a);
  });
}

// ---- shadows ----

namespace {

// Sliding-window sums of a grid, rows first, then columns. Sums of whole numbers are exact in
// either type, so the mask levels are summed in integers and give the same values.
template <class T>
void SlidingSums(const std::vector<T>& grid, int rows, int columns, int boxRows, int boxColumns, std::vector<T>& work,
                 std::vector<T>& output) {
  // Emptied first, so a box that does not fit the grid leaves an empty result, which callers can
  // tell by its size. Grid, work and output must therefore be three different vectors.
  output.clear();
  if (boxRows < 1 || boxColumns < 1 || rows < boxRows || columns < boxColumns) return;
  const int outColumns = columns - boxColumns + 1;
  const int outRows = rows - boxRows + 1;
  // First stage: each row is reduced to its own window sums, which leaves rows by outColumns
  // values.
  work.assign(static_cast<size_t>(rows) * outColumns, T{});
  for (int r = 0; r < rows; ++r) {
    const T* in = &grid[static_cast<size_t>(r) * columns];
    T* out = &work[static_cast<size_t>(r) * outColumns];
    T sum{};
    for (int c = 0; c < boxColumns; ++c) sum += in[c];
    out[0] = sum;
    for (int c = 1; c < outColumns; ++c) {
      // Adds the value entering the window and takes off the one leaving it. For 1, 2, 3, 4 and a
      // box of 3, the sums are 6 and then 6 + 4 - 1 = 9, so the cost does not depend on the box
      // size.
      sum += in[c + boxColumns - 1] - in[c - 1];
      out[c] = sum;
    }
  }
  // The columns' running sums advance a whole row at a time, so the work is read row by row;
  // every column still adds and subtracts the same values in the same order.
  output.assign(static_cast<size_t>(outRows) * outColumns, T{});
  T* first = output.data();
  // Second stage: the first output row adds up boxRows rows in full; each later row is derived
  // from the one above it.
  for (int r = 0; r < boxRows; ++r) {
    const T* in = &work[static_cast<size_t>(r) * outColumns];
    for (int c = 0; c < outColumns; ++c) first[c] += in[c];
  }
  for (int r = 1; r < outRows; ++r) {
    const T* previous = &output[static_cast<size_t>(r - 1) * outColumns];
    const T* entering = &work[static_cast<size_t>(r + boxRows - 1) * outColumns];
    const T* leaving = &work[static_cast<size_t>(r - 1) * outColumns];
    T* out = &output[static_cast<size_t>(r) * outColumns];
    for (int c = 0; c < outColumns; ++c) out[c] = previous[c] + (entering[c] - leaving[c]);
  }
}

}  // namespace

void CDrawManager::BoxSums(const std::vector<double>& grid, int rows, int columns, int boxRows, int boxColumns,
                           std::vector<double>& work, std::vector<double>& output) {
  SlidingSums(grid, rows, columns, boxRows, boxColumns, work, output);
}

// Gives one factor per pixel, from 0 for a wholly black box to 1 for a wholly white one. The
// output has exactly width by height entries, or none if an argument is out of range.
void CDrawManager::BlurMaskLevels(int width, int height, const DWORD* mask, int boxWidth, int boxHeight,
                                  std::vector<double>& output) {
  output.clear();
  if (width <= 0 || height <= 0 || boxWidth < 1 || boxHeight < 1) return;
  // The padding makes up for what the window takes away: a width of 10 with a box of 5 gives 14
  // columns, and 14 - 5 + 1 = 10 sums.
  const int rows = height + boxHeight - 1, columns = width + boxWidth - 1;
  const int top = boxHeight / 2, left = boxWidth / 2;
  // The grids keep their memory between calls: a fading tip blurs its shadow at every step.
  static thread_local std::vector<int64_t> grid, work, sums;
  // Starting from 255 makes everything beyond the mask white, so the edges fade as if no shape lay
  // outside.
  grid.assign(static_cast<size_t>(rows) * columns, 255);
  for (int r = 0; r < height; ++r) {
    const DWORD* in = &mask[static_cast<size_t>(r) * width];
    int64_t* out = &grid[static_cast<size_t>(r + top) * columns + left];
    // The level is the low byte of the mask's word; the other channels are not read.
    for (int c = 0; c < width; ++c) out[c] = in[c] & 0xFF;
  }
  SlidingSums(grid, rows, columns, boxHeight, boxWidth, work, sums);
  const double scale = double(boxWidth) * boxHeight * 255.0;
  output.resize(sums.size());
  for (size_t i = 0; i < sums.size(); ++i) output[i] = static_cast<double>(sums[i]) / scale;
}

namespace {

// Box sizes are odd and at least 1; boxes beyond 255 pixels blur nothing more.
int OddBox(int size) {
  // Clamping before the rounding keeps the result within 255, as the limit itself is odd: 4
  // becomes 5, 254 becomes 255 and 300 becomes 255. An odd box has a centre pixel.
  const int box = std::clamp(size, 1, 255);
  return box % 2 == 0 ? box + 1 : box;
}

// The mask as the shadow reads it, in a 32-bit section selected into workDc: blurred, shrunk
// inside a white border half a box wide, so that the blur stays inside the area; else as is.
void PrepareShadowMask(HDC maskDc, HDC workDc, HBITMAP section, int width, int height, HBITMAP mask, BOOL blurred,
                       int bx, int by) {
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  // The section stays selected when this returns, because the caller goes on using the context.
  // The caller must select something else before deleting it.
  SelectObject(workDc, section);
  if (blurred) {
    // White is outside the shape, so this lays the border that the smaller mask is then drawn
    // into.
    PatBlt(workDc, 0, 0, width, height, WHITENESS);
    BITMAP bm{};
    // A width of 20 with a box of 5 draws the mask 15 wide from x = 2, leaving 2 white columns on
    // the left and 3 on the right. With a box as large as the area nothing is drawn and the
    // section stays white.
    if (GetObjectA(mask, sizeof bm, &bm) && width - bx > 0 && height - by > 0)
      StretchBlt(workDc, bx / 2, by / 2, width - bx, height - by, maskDc, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
  } else {
    BitBlt(workDc, 0, 0, width, height, maskDc, 0, 0, SRCCOPY);
  }
  if (oldMask) SelectObject(maskDc, oldMask);
}

}  // namespace

// Does the part of a shadow that does not depend on its darkness: for each pixel it counts the
// black mask pixels in the box around it. PaintShadowShape can then paint the result with any grey
// without blurring again.
void CDrawManager::MeasureShadowShape(HDC like, int width, int height, HBITMAP shape, BOOL blurred, int blurX,
                                      int blurY, ShadowShape& out) {
  // Cleared at once, so a failure further down does not leave the counts of an earlier shape.
  out = ShadowShape{};
  HDC maskDc = CreateCompatibleDC(like);
  HDC workDc = CreateCompatibleDC(like);
  DWORD* m = nullptr;
  HBITMAP section = maskDc && workDc ? CreateSection32(like, width, height, &m) : nullptr;
  // Without blur the box is a single pixel, so each count is 0 or 1 and boxArea is 1.
  const int bx = blurred ? OddBox(blurX) : 1, by = blurred ? OddBox(blurY) : 1;
  if (section) {
    // Taken before PrepareShadowMask replaces it, as that function does not hand back the bitmap
    // it displaced.
    HGDIOBJ oldWork = GetCurrentObject(workDc, OBJ_BITMAP);
    PrepareShadowMask(maskDc, workDc, section, width, height, shape, blurred, bx, by);
    // Counted in the section's own row order, as the shadow reads it; the box is symmetric.
    const size_t n = static_cast<size_t>(width) * height;
    if (blurred) {
      // The border around the mask is white: outside the shape.
      const int rows = height + by - 1, columns = width + bx - 1;
      // The padding counts as 0, not black, which matches the white border of BlurMaskLevels. The
      // largest box holds 255 * 255 = 65025 pixels, so the sums fit easily in 32 bits.
      std::vector<int32_t> grid(static_cast<size_t>(rows) * columns, 0), work;
      for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x)
          grid[static_cast<size_t>(row + by / 2) * columns + bx / 2 + x] =
              (m[static_cast<size_t>(row) * width + x] & 0xFF) == 0;
      // Rows come before columns here, so the vertical box size goes first.
      SlidingSums(grid, rows, columns, by, bx, work, out.counts);
    } else {
      out.counts.resize(n);
      for (size_t i = 0; i < n; ++i) out.counts[i] = (m[i] & 0xFF) == 0;
    }
    out.width = width;
    out.height = height;
    out.blurred = blurred;
    out.boxArea = bx * by;
    SelectObject(workDc, oldWork);
    DeleteObject(section);
  }
  if (workDc) DeleteDC(workDc);
  if (maskDc) DeleteDC(maskDc);
}

// Darkens the target under a measured shape, with grey as the level the shape's pixels stand for:
// 0 is the darkest and 255 leaves the target unchanged.
void CDrawManager::PaintShadowShape(HDC target, int x, int y, const ShadowShape& shape, BYTE grey) {
  const int width = shape.width, height = shape.height;
  // Rejects a shape whose counts do not match its size, since the loop below writes one target
  // pixel per count.
  if (shape.counts.size() != static_cast<size_t>(width) * height || width <= 0) return;
  HDC workDc = CreateCompatibleDC(target);
  DWORD* t = nullptr;
  HBITMAP section = workDc ? CreateSection32(target, width, height, &t) : nullptr;
  if (section) {
    HGDIOBJ oldWork = SelectObject(workDc, section);
    BitBlt(workDc, 0, 0, width, height, target, x, y, SRCCOPY);
    // The sum over a box of white (255) and grey pixels, over the box's greatest sum, exactly
    // as the blur of the grey mask gives it; one factor for each count.
    const int64_t area = shape.boxArea;
    const double scale = double(area) * 255.0;
    // Counts run from 0 to area inclusive, hence one more entry than the area.
    std::vector<double> factors(static_cast<size_t>(area) + 1);
    // For a box of 25 with 10 shape pixels and grey 100, the factor is (255 * 15 + 100 * 10) /
    // 6375, about 0.757. A count of 0 gives exactly 1, which ScaleColor passes through unchanged.
    for (int64_t k = 0; k <= area; ++k)
      factors[static_cast<size_t>(k)] =
          shape.blurred ? static_cast<double>(255 * (area - k) + int64_t{grey} * k) / scale : (k ? grey : 255) / 255.0;
    const size_t n = shape.counts.size();
    // Every count must lie within 0 to boxArea, as it is the index into the table.
    for (size_t i = 0; i < n; ++i) t[i] = ScaleColor(t[i], factors[static_cast<size_t>(shape.counts[i])]);
    BitBlt(target, x, y, width, height, workDc, 0, 0, SRCCOPY);
    SelectObject(workDc, oldWork);
    DeleteObject(section);
  }
  if (workDc) DeleteDC(workDc);
}

// The one-step form of the shadow: it prepares the mask, turns its levels into factors and scales
// the target by them. Black in the mask darkens fully, white leaves the target alone.
void CDrawManager::PaintBlurredShadow(HDC target, int x, int y, int width, int height, HBITMAP mask, BOOL blurred,
                                      int blurX, int blurY) {
  HDC maskDc = CreateCompatibleDC(target);
  HDC workDc = CreateCompatibleDC(target);
  DWORD *m = nullptr, *t = nullptr;
  HBITMAP mSection = nullptr, tSection = nullptr;
  if (maskDc && workDc) mSection = CreateSection32(target, width, height, &m);
  if (mSection) {
    const int bx = OddBox(blurX), by = OddBox(blurY);
    // Saves the context's first bitmap, since two sections pass through the context before it is
    // restored.
    HGDIOBJ oldWork = GetCurrentObject(workDc, OBJ_BITMAP);
    PrepareShadowMask(maskDc, workDc, mSection, width, height, mask, blurred, bx, by);
    tSection = CreateSection32(target, width, height, &t);
    if (tSection) {
      // Takes the mask section out of the context; its pixels are still read through m below.
      SelectObject(workDc, tSection);
      BitBlt(workDc, 0, 0, width, height, target, x, y, SRCCOPY);
      const int64_t n = int64_t{width} * height;
      if (blurred) {
        // Kept between calls to save allocations; BlurMaskLevels sets its size anew each time.
        static thread_local std::vector<double> factors;
        BlurMaskLevels(width, height, m, bx, by, factors);
        // The second bound covers an empty result, in which case nothing is darkened.
        for (int64_t i = 0; i < n && i < static_cast<int64_t>(factors.size()); ++i)
          t[i] = ScaleColor(t[i], factors[static_cast<size_t>(i)]);
      } else {
        // The mask level serves directly as the factor: 255 keeps the pixel and 128 roughly halves
        // it.
        for (int64_t i = 0; i < n; ++i) t[i] = ScaleColor(t[i], (m[i] & 0xFF) / 255.0);
      }
      BitBlt(target, x, y, width, height, workDc, 0, 0, SRCCOPY);
    }
    // Both sections must be released from the context before they can be deleted.
    SelectObject(workDc, oldWork);
  }
  if (tSection) DeleteObject(tSection);
  if (mSection) DeleteObject(mSection);
  if (workDc) DeleteDC(workDc);
  if (maskDc) DeleteDC(maskDc);
}

// ---- background effects ----

void CDrawManager::PaintGradientBands(HDC dc, const RECT* rect, COLORREF from, COLORREF to, BOOL horizontal) {
  if (!rect) return;
  // Positions are computed in 64 bits because a side of the rectangle, multiplied by the band
  // number, can exceed an int.
  const int64_t start = horizontal ? rect->left : rect->top;
  const int64_t extent = horizontal ? int64_t{rect->right} - rect->left : int64_t{rect->bottom} - rect->top;
  for (int i = 0; i < 64; ++i) {
    // Band i takes i parts of 64 from the second colour. The last band has 63 parts, so it comes
    // close to that colour without reaching it: from 0 to 255 it ends at 251.
    auto mix = [&](int shift) { return ((Channel(from, shift) * (64 - i) + Channel(to, shift) * i) >> 6) & 0xFF; };
    const COLORREF colour = static_cast<COLORREF>(mix(0) | (mix(8) << 8) | (mix(16) << 16));
    // Each band ends where the next begins, so rounding leaves no gaps: over 100 pixels the first
    // bands cover 0 to 1 and 1 to 3.
    const int64_t a = start + ((i * extent) >> 6), b = start + (((i + 1) * extent) >> 6);
    // Below 64 pixels some bands have no width and are skipped.
    if (a == b) continue;
    RECT band = *rect;
    if (horizontal) {
      band.left = static_cast<LONG>(a);
      band.right = static_cast<LONG>(b);
    } else {
      band.top = static_cast<LONG>(a);
      band.bottom = static_cast<LONG>(b);
    }
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &band, brush);
    DeleteObject(brush);
  }
}

// Picks one of three ways to fill: gradient bands drawn directly, a pattern built in patternBitmap
// and then painted, or a plain fill with colour1 for all other values.
void CDrawManager::PaintBackgroundEffect(HDC dc, int effect, const RECT* rect, COLORREF colour1, COLORREF colour2,
                                         COLORREF colour3, BYTE granularity, BYTE tintPercent) {
  if (!rect) return;
  const RECT& r = *rect;
  const int width = r.right - r.left, height = r.bottom - r.top;
  switch (effect) {
    case BkEffect::HGradient:
    // A gradient of two colours runs from colour1 to colour3 and does not use colour2.
    case BkEffect::VGradient: PaintGradientBands(dc, &r, colour1, colour3, effect == BkEffect::HGradient); return;
    case BkEffect::HCGradient:
    case BkEffect::ThreeHGradient: {
      // The centred form goes from colour1 to colour3 and back; the three-colour form passes
      // through colour2 in the middle.
      const COLORREF middle = effect == BkEffect::HCGradient ? colour3 : colour2;
      const COLORREF last = effect == BkEffect::HCGradient ? colour1 : colour3;
      // Both halves use the same middle position, so an odd width leaves no uncovered column.
      const int mid = r.left + width / 2;
      const RECT a{r.left, r.top, mid, r.bottom}, b{mid, r.top, r.right, r.bottom};
      PaintGradientBands(dc, &a, colour1, middle, TRUE);
      PaintGradientBands(dc, &b, middle, last, TRUE);
      return;
    }
    case BkEffect::VCGradient:
    case BkEffect::ThreeVGradient: {
      const COLORREF middle = effect == BkEffect::VCGradient ? colour3 : colour2;
      const COLORREF last = effect == BkEffect::VCGradient ? colour1 : colour3;
      const int mid = r.top + height / 2;
      const RECT a{r.left, r.top, r.right, mid}, b{r.left, mid, r.right, r.bottom};
      PaintGradientBands(dc, &a, colour1, middle, FALSE);
      PaintGradientBands(dc, &b, middle, last, FALSE);
      return;
    }
    default: break;
  }
  // Relies on the pattern effects having consecutive values from Noise to Metal.
  if (effect >= BkEffect::Noise && effect <= BkEffect::Metal) {
    if (width <= 0 || height <= 0) return;
    if (AreaOk(width, height)) {
      // The pattern is built from the origin; only PaintAt knows the place on the target.
      const RECT area{0, 0, width, height};
      PaintPatternEffect(&area, effect, granularity, tintPercent, colour1, colour2, colour3);
      patternBitmap.PaintAt(dc, r.left, r.top);
      return;
    }
    // A pattern larger than any screen is filled plainly.
  }
  HBRUSH brush = CreateSolidBrush(colour1);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Builds the pattern as palette indices in patternBitmap and draws nothing itself. Low indices
// stand for c3, the middle for c2 and high ones for c1, so each effect only has to compute a
// brightness from 0 to 255.
void CDrawManager::PaintPatternEffect(const RECT* rect, int effect, BYTE granularity, BYTE tintPercent, COLORREF c1,
                                      COLORREF c2, COLORREF c3) {
  if (!rect) return;
  const int w = rect->right - rect->left, h = rect->bottom - rect->top;
  if (!AreaOk(w, h)) return;
  // Allocate leaves the pixels unset, so each effect below has to write every one of them.
  if (!patternBitmap.Allocate(static_cast<DWORD>(w), static_cast<DWORD>(h), 8)) return;

  auto ramp = [](COLORREF a, COLORREF b, int i, int shift) {
    return static_cast<BYTE>((Channel(a, shift) * (128 - i) + Channel(b, shift) * i) / 128);
  };
  // Indices 0 to 128 lead from c3 to c2.
  for (int i = 0; i <= 128; ++i)
    patternBitmap.SetPaletteEntry(static_cast<BYTE>(i), ramp(c3, c2, i, 0), ramp(c3, c2, i, 8), ramp(c3, c2, i, 16));
  // Indices 128 to 255 lead from c2 to c1. Index 128 is written a second time, now one step beyond
  // c2, and index 255 is exactly c1.
  for (int k = 1; k <= 128; ++k)
    patternBitmap.SetPaletteEntry(static_cast<BYTE>(127 + k), ramp(c2, c1, k, 0), ramp(c2, c1, k, 8),
                                  ramp(c2, c1, k, 16));
  // Has to follow both ramps, as it mixes the tint into the entries already there.
  patternBitmap.TintPalette(c1, tintPercent);

  const int g = granularity;
  // Sets the divisor that brings a random value down to the noise range. With g = 20, q is 819, so
  // values from 0 to 32767 give 0 to 40 and noise gives -20 to 20. The lower bound avoids a
  // division by zero when g is 0.
  const int q = 32767 / std::max(2 * g, 1);
  auto noise = [&]() { return rand() / q - g; };
  BYTE* pixels = patternBitmap.PixelData();
  const size_t stride = patternBitmap.RowStride();
  // Row r counts from the bottom of the picture, as the rows are stored.
  auto at = [&](int x, int r) -> BYTE& { return pixels[static_cast<size_t>(r) * stride + x]; };
  // Callers pass about -127 to 128, whose cube fits an int. Divided by 128 twice, it returns to
  // the same range but flat around the middle: 64 becomes 16 and 127 becomes 125.
  auto cube = [](int t) { return t * t * t; };
  // Values outside a byte wrap instead of stopping at the ends: 260 is stored as 4. The formulas
  // below leave room for the noise where this should not show.
  auto put = [&](int x, int r, int64_t v) { at(x, r) = static_cast<BYTE>(v & 0xFF); };

  switch (effect) {
    case BkEffect::Noise:
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) put(x, r, 128 + noise());
      break;
    case BkEffect::DiagShade: {
      // Half the range for each direction, less the noise at both ends. With g = 20, a is 107, and
      // two ramps plus g plus noise stay between 0 and 254.
      const int a = (255 - 2 * g) / 2;
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
          put(x, r, ((int64_t{a} * (w - x)) / w) % 256 + ((int64_t{r} * a) / h) % 256 + g + noise());
      break;
    }
    case BkEffect::HShade:
      // Rises from g in the bottom row, so the bottom tends to c3 and the top to c1.
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) put(x, r, (int64_t{r} * (255 - 2 * g)) / h + g + noise());
      break;
    case BkEffect::VShade:
      // Uses w - x, so the left edge has the highest index and tends to c1.
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) put(x, r, (int64_t{255 - 2 * g} * (w - x)) / w + g + noise());
      break;
    case BkEffect::HBump:
    case BkEffect::VBump:
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
          // Maps the row or column to about -127 to 128 with 0 in the middle, which the cube turns
          // into a flat centre with steep edges.
          const int t = effect == BkEffect::HBump ? static_cast<int>((int64_t{255} * r) / h) - 127
                                                  : static_cast<int>((int64_t{255} * (w - x)) / w) - 127;
          put(x, r, ((cube(t) / 128 / 128) * (128 - g)) / 128 + 128 + noise());
        }
      break;
    case BkEffect::SoftBump:
      for (int r = 0; r < h; ++r) {
        const int ty = static_cast<int>((int64_t{255} * r) / h) - 127;
        for (int x = 0; x < w; ++x) {
          const int tx = static_cast<int>((int64_t{255} * (w - x)) / w) - 127;
          // The two cubes add up, so a corner can reach 378 when g is 0. The limits g and 255 - g
          // cut that off and leave just enough room for the noise.
          int v = ((cube(tx) / 128 / 128 + cube(ty) / 128 / 128) * (128 - g)) / 128 + 128;
          if (v < g) v = g;
          if (v > 255 - g) v = 255 - g;
          put(x, r, v + noise());
        }
      }
      break;
    case BkEffect::HardBump: {
      for (int r = 0; r < h; ++r) {
        const int t = static_cast<int>((int64_t{255} * r) / h) - 127;
        // The plain bump is laid over the whole picture first; the edges below replace only the
        // columns near the sides.
        for (int x = 0; x < w; ++x) put(x, r, ((cube(t) / 128 / 128) * (64 - g) * 2) / 128 + 128 + noise());
      }
      // The curved edges need a width of 6 and a height of 2; narrower pictures keep the bump.
      const int64_t k = std::min(w / 6, 16);
      // With s as a quarter of the squared height, yy * yy / s runs from 0 in the middle row to
      // about 1 at the top and bottom.
      const int64_t s = (int64_t{h} * h) / 4;
      // Both values are divisors below, so the loop is left with the bump already drawn.
      if (k == 0 || s == 0) break;
      for (int r = 0; r < h; ++r) {
        const int64_t yy = r - h / 2;
        // Distance from the centre at which the edge begins. For 120 by 100, k is 16 and s is
        // 2500: the middle row gives 44 and the bottom row 60, so the edge is widest halfway up
        // and vanishes towards the corners.
        const int64_t e = (k * yy * yy) / s + w / 2 - k;
        for (int x = 0; x < w; ++x) {
          const int64_t xx = x - w / 2;
          // In the middle row of that example the right edge falls from 120 + g at x = 105 to 8 +
          // g at x = 119; the left edge mirrors it in brightness.
          if (xx > e)
            put(x, r, ((128 * int64_t{w - x}) / k) % 256 + g);
          else if (xx + e < 0)
            put(x, r, (255 - g) - ((128 * int64_t{x}) / k) % 256);
        }
        for (int x = 0; x < w; ++x) put(x, r, at(x, r) + noise());
      }
      break;
    }
    case BkEffect::Metal: {
      // The scratches cover only some pixels, and the final loop reads all of them.
      patternBitmap.FillIndex(0);
      // The steps scale random values up to 32767 down to the picture's size. For sides beyond
      // 32767 the division gives 0, so 1 is the least divisor.
      const int xStep = std::max(32767 / w, 1), yStep = std::max(32767 / h, 1);
      const int lengthStep = std::max(32767 / std::min(w, h), 1);
      for (int scratch = 0; scratch < 200; ++scratch) {
        // The start can equal w: at a width of 100 the step is 327, and 32767 / 327 is 100. The
        // range checks in PutPixelIndex drop such points.
        const int x0 = rand() / xStep;
        const int y0 = rand() / yStep;
        const int length = rand() / lengthStep;
        // For random values up to 32767 this gives 0 to 40, the same 40 that is set aside when a
        // is computed below.
        const BYTE index = static_cast<BYTE>(rand() / 819);
        // Each scratch grows from its start in both directions along one diagonal, so half the
        // length is enough.
        for (int i = 0; i < length / 2; ++i) {
          if (x0 - i >= 1 && y0 + i < h) patternBitmap.PutPixelIndex(x0 - i, y0 + i, index);
          if (x0 + i < w && y0 - i >= 1) patternBitmap.PutPixelIndex(x0 + i, y0 - i, index);
        }
      }
      // Leaves room for the scratches and the noise. With g = 20, a is 87, and 40 + 87 + 86 + 40
      // stays below 256, so nothing wraps.
      const int a = (255 - 2 * g - 40) / 2;
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
          put(x, r, at(x, r) + (int64_t{a} * (w - x)) / w + (int64_t{r} * a) / h + rand() / q);
      break;
    }
    default: break;
  }
}

// ---- pictures ----

HBITMAP CDrawManager::MakeEffectImage(HBITMAP bitmap, int width, int height, DWORD flags, BOOL useMask,
                                      COLORREF maskColour, COLORREF colour) {
  // Returns a new 32-bit section that the caller must delete, or nullptr. The bitmap must not be
  // selected into another context during the call, since it is selected here.
  if (!bitmap || !AreaOk(width, height)) return nullptr;
  HDC screen = ScreenContext();
  HDC sourceDc = CreateCompatibleDC(screen);
  HDC imageDc = CreateCompatibleDC(screen);
  DWORD* bits = nullptr;
  HBITMAP image = nullptr;
  if (sourceDc && imageDc) image = CreateSection32(screen, width, height, &bits);
  if (image) {
    HGDIOBJ oldSource = SelectObject(sourceDc, bitmap);
    HGDIOBJ oldImage = SelectObject(imageDc, image);
    BitBlt(imageDc, 0, 0, width, height, sourceDc, 0, 0, SRCCOPY);
    // Taken out of the context so that the caller can select the returned image into its own.
    SelectObject(imageDc, oldImage);
    SelectObject(sourceDc, oldSource);
    // Colours are converted once to the order of the section's words, so that they compare
    // directly with pixels.
    const DWORD mask = PixelFromColorref(maskColour);
    const DWORD one = PixelFromColorref(colour);
    for (int64_t i = 0, n = int64_t{width} * height; i < n; ++i) {
      const DWORD p = bits[i];
      const DWORD alpha = p & 0xFF000000u;
      // Only ever set here, never cleared: the painting methods reset it before the first picture
      // they prepare.
      if (alpha) hasAlpha = 1;
      DWORD c;
      // The comparison includes the alpha byte: a pixel with alpha is never the mask colour.
      if (useMask && p == mask) {
        // Transparent places become black, which adds nothing when the image is later combined
        // with OR.
        c = 0;
      } else {
        c = p & 0x00FFFFFF;
        if (flags & EffectGrey) {
          // In this word order shift 16 is red and shift 0 is blue. Pure red, 255, becomes grey
          // 76.
          const DWORD y = static_cast<DWORD>(0.587 * Channel(c, 8) + 0.299 * Channel(c, 16) + 0.114 * Channel(c, 0));
          c = (y << 16) | (y << 8) | y;
        }
        if (flags & EffectDarker) c = ScaleColor(c, 0.75);
        if (flags & EffectLighter) c = BrightenColor(c, 0.25);
        // Comes after the other colour effects and so overrides them.
        if (flags & EffectOneColour) c = one;
      }
      // Also applies to masked pixels, turning their 0 into white. Together with one colour in
      // white it yields an AND mask: black where the picture is, white where it is transparent.
      if (flags & EffectInvert) c = ComplementColor(c);
      bits[i] = alpha | (c & 0x00FFFFFF);
    }
  }
  if (imageDc) DeleteDC(imageDc);
  if (sourceDc) DeleteDC(sourceDc);
  if (screen) DeleteDC(screen);
  return image;
}

namespace {

// Draws a prepared picture: by its alpha when it has one, else through its mask.
void DrawPrepared(CDrawManager& manager, HDC dc, int x, int y, int width, int height, HBITMAP mask, HBITMAP image,
                  bool monochromeMask) {
  HDC memory = CreateCompatibleDC(dc);
  if (!memory) return;
  HGDIOBJ previous = SelectObject(memory, image);
  // The flag must still describe this picture, which is why PlaceShadow saves and restores it.
  if (manager.HasAlpha()) {
    manager.BlendCopyPerPixel(dc, x, y, width, height, memory, 0, 0);
  } else {
    COLORREF oldText = 0, oldBk = 0;
    if (monochromeMask) {
      // A monochrome mask maps its bits through the text and background colours.
      oldText = SetTextColor(dc, RGB(0, 0, 0));
      oldBk = SetBkColor(dc, RGB(255, 255, 255));
    }
    SelectObject(memory, mask);
    // AND with the mask clears the target under the picture and keeps the rest; OR then fills the
    // cleared place. The image must be black wherever the mask is white, or it would stain the
    // surroundings.
    BitBlt(dc, x, y, width, height, memory, 0, 0, SRCAND);
    SelectObject(memory, image);
    BitBlt(dc, x, y, width, height, memory, 0, 0, SRCPAINT);
    if (monochromeMask) {
      SetTextColor(dc, oldText);
      SetBkColor(dc, oldBk);
    }
  }
  // Takes whichever bitmap is selected out of the context, so that the caller can delete both.
  SelectObject(memory, previous);
  DeleteDC(memory);
}

}  // namespace

// Paints the shadow, if one is wanted, and returns where the picture itself belongs. It must run
// before the picture is drawn, or the shadow would darken it.
POINT CDrawManager::PlaceShadow(HDC dc, int x, int y, int width, int height, HBITMAP shape, BOOL useMask,
                                COLORREF maskColour, DWORD flags, BOOL shadow, int shadowDx, int shadowDy, int blurX,
                                int blurY, COLORREF shadowColour) {
  if (!shadow) return POINT{x, y};
  if (!(flags & (EffectShadowHard | EffectShadowBlurred)))
    return POINT{x + shadowDx, y + shadowDy};  // a shadow asked for but not drawn moves it
  // The silhouette is the picture's shape in the shadow colour on white.
  const BOOL alpha = hasAlpha;
  // The colour is complemented here because the invert effect complements it again: 0x404040 goes
  // in as 0xBFBFBF and comes out as 0x404040. Transparent pixels come out white, which leaves the
  // target alone.
  HBITMAP silhouette = MakeEffectImage(shape, width, height, EffectInvert | EffectOneColour, useMask, maskColour,
                                       ComplementColor(shadowColour));
  hasAlpha = alpha;
  if (silhouette) {
    PaintBlurredShadow(dc, x + shadowDx, y + shadowDy, width, height, silhouette, (flags & EffectShadowBlurred) != 0,
                       blurX, blurY);
    DeleteObject(silhouette);
  }
  return POINT{x, y};
}

// Copies the bitmap at the wanted size, derives a mask and an effect image from that copy, then
// paints the shadow and finally the picture. The caller's bitmap is only read and must not be
// selected into a context.
void CDrawManager::PaintBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, BOOL useMask,
                               COLORREF maskColour, DWORD flags, BOOL shadow, int shadowDx, int shadowDy, int blurX,
                               int blurY, COLORREF shadowColour) {
  // Starts clean so that alpha found in an earlier picture does not decide how this one is drawn.
  hasAlpha = 0;
  if (!bitmap || !AreaOk(width, height)) return;
  const SIZE natural = QueryBitmapSize(bitmap);
  HDC sourceDc = CreateCompatibleDC(dc);
  HDC copyDc = CreateCompatibleDC(dc);
  HBITMAP copy = CreateCompatibleBitmap(dc, width, height);
  if (sourceDc && copyDc && copy) {
    HGDIOBJ oldSource = SelectObject(sourceDc, bitmap);
    HGDIOBJ oldCopy = SelectObject(copyDc, copy);
    // Stretching happens only when needed, and before the effects, so mask and image are computed
    // from the same pixels.
    if (natural.cx != width || natural.cy != height)
      StretchBlt(copyDc, 0, 0, width, height, sourceDc, 0, 0, natural.cx, natural.cy, SRCCOPY);
    else
      BitBlt(copyDc, 0, 0, width, height, sourceDc, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one context at a time, and MakeEffectImage selects the
    // copy into its own.
    SelectObject(copyDc, oldCopy);
    SelectObject(sourceDc, oldSource);

    // White, overridden as the one colour and then inverted, makes the picture black and its
    // transparent places white.
    HBITMAP mask =
        MakeEffectImage(copy, width, height, EffectInvert | EffectOneColour, useMask, maskColour, RGB(255, 255, 255));
    HBITMAP image = MakeEffectImage(copy, width, height, flags, useMask, maskColour, shadowColour);
    // Both images are finished first, so hasAlpha already reflects the picture when it is saved
    // there.
    const POINT at = PlaceShadow(dc, x, y, width, height, copy, useMask, maskColour, flags, shadow, shadowDx, shadowDy,
                                 blurX, blurY, shadowColour);
    if (mask && image) DrawPrepared(*this, dc, at.x, at.y, width, height, mask, image, false);
    if (mask) DeleteObject(mask);
    if (image) DeleteObject(image);
  }
  if (copy) DeleteObject(copy);
  if (copyDc) DeleteDC(copyDc);
  if (sourceDc) DeleteDC(sourceDc);
}

void CDrawManager::PaintIcon(HDC dc, int x, int y, int width, int height, HICON icon, DWORD flags, BOOL shadow,
                             int shadowDx, int shadowDy, int blurX, int blurY, COLORREF shadowColour) {
  hasAlpha = 0;
  if (!icon || !AreaOk(width, height)) return;
  // GetIconInfo hands out copies of the icon's bitmaps: at the icon's own size they serve as
  // the copy to draw from, and only another size needs a stretched icon.
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return;
  HICON resized = nullptr;
  // An icon's hotspot is its centre, so twice that gives the size: 16 stands for 32. The result is
  // always even, so an odd width or height always takes the resizing path.
  if (2 * static_cast<int>(info.xHotspot) != width || 2 * static_cast<int>(info.yHotspot) != height) {
    // These copies belong to this method and are freed before info is overwritten with the resized
    // icon's.
    if (info.hbmMask) DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    info = ICONINFO{};
    resized = ResizeIcon(icon, width, height);
    if (!resized) return;
    if (!GetIconInfo(resized, &info)) {
      DestroyIcon(resized);
      return;
    }
  }
  // In one colour only the outline matters, so the mask bitmap is the source and its white counts
  // as transparent. Otherwise the colour bitmap is used and its black is transparent.
  const bool oneColour = (flags & EffectOneColour) != 0;
  HBITMAP image = MakeEffectImage(oneColour ? info.hbmMask : info.hbmColor, width, height, flags, TRUE,
                                  oneColour ? RGB(255, 255, 255) : RGB(0, 0, 0), shadowColour);
  if (image) {
    // The shadow follows the icon's mask, whose white lies outside the shape.
    const POINT at = PlaceShadow(dc, x, y, width, height, info.hbmMask, TRUE, RGB(255, 255, 255), flags, shadow,
                                 shadowDx, shadowDy, blurX, blurY, shadowColour);
    DrawPrepared(*this, dc, at.x, at.y, width, height, info.hbmMask, image, true);
    DeleteObject(image);
  }
  // The bitmaps from GetIconInfo are separate from the icon, so they are freed here even though
  // the icon is kept.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  if (resized) DestroyIcon(resized);
}

// Returns a new icon that the caller must destroy, or nullptr. The given icon stays untouched.
HICON CDrawManager::ResizeIcon(HICON icon, int width, int height) {
  if (!AreaOk(width, height)) return nullptr;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return nullptr;
  HICON result = nullptr;
  HDC screen = ScreenContext();
  HDC from = CreateCompatibleDC(screen);
  HDC to = CreateCompatibleDC(screen);
  BITMAP colourFormat{}, maskFormat{};
  // An icon without a colour bitmap fails here and gives nullptr.
  if (from && to && info.hbmColor && GetObjectA(info.hbmColor, sizeof colourFormat, &colourFormat) && info.hbmMask &&
      GetObjectA(info.hbmMask, sizeof maskFormat, &maskFormat)) {
    const int sourceWidth = 2 * static_cast<int>(info.xHotspot);
    const int sourceHeight = 2 * static_cast<int>(info.yHotspot);
    // Makes each copy in the format of its source, so a one-bit mask stays one bit deep.
    auto stretched = [&](HBITMAP source, const BITMAP& format) {
      HBITMAP out = CreateBitmap(width, height, format.bmPlanes, format.bmBitsPixel, nullptr);
      if (!out) return out;
      HGDIOBJ oldFrom = SelectObject(from, source);
      HGDIOBJ oldTo = SelectObject(to, out);
      StretchBlt(to, 0, 0, width, height, from, 0, 0, sourceWidth, sourceHeight, SRCCOPY);
      SelectObject(to, oldTo);
      SelectObject(from, oldFrom);
      return out;
    };
    HBITMAP colour = stretched(info.hbmColor, colourFormat);
    HBITMAP mask = stretched(info.hbmMask, maskFormat);
    if (colour && mask) {
      // Half the size as the hotspot keeps the rule that the size can be read back as twice the
      // centre.
      ICONINFO made{TRUE, static_cast<DWORD>(width / 2), static_cast<DWORD>(height / 2), mask, colour};
      result = CreateIconIndirect(&made);
    }
    // CreateIconIndirect copies the bitmaps, so both are deleted whether or not an icon was made.
    if (colour) DeleteObject(colour);
    if (mask) DeleteObject(mask);
  }
  if (to) DeleteDC(to);
  if (from) DeleteDC(from);
  if (screen) DeleteDC(screen);
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return result;
}

// Cuts one cell out of a strip and hands it to PaintBitmap, which scales it to width by height and
// applies the effects. An index outside the strip draws nothing.
void CDrawManager::PaintStripImage(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int index,
                                   int cellWidth, int cellHeight, BOOL useMask, COLORREF maskColour, DWORD flags,
                                   BOOL shadow, int shadowDx, int shadowDy, int blurX, int blurY,
                                   COLORREF shadowColour) {
  if (!bitmap || cellWidth <= 0 || cellHeight <= 0) return;
  const SIZE size = QueryBitmapSize(bitmap);
  // Cells count along each row, then down; incomplete cells at the right and bottom are ignored. A
  // 64 by 32 strip of 16 by 16 cells has 4 columns, so index 5 is cut from (16, 16).
  const int columns = size.cx / cellWidth, rows = size.cy / cellHeight;
  if (columns == 0 || rows == 0 || index < 0 || index >= columns * rows) return;
  if (!AreaOk(cellWidth, cellHeight)) return;
  HDC stripDc = CreateCompatibleDC(dc);
  HDC cellDc = CreateCompatibleDC(dc);
  HBITMAP cell = CreateCompatibleBitmap(dc, cellWidth, cellHeight);
  if (stripDc && cellDc && cell) {
    HGDIOBJ oldStrip = SelectObject(stripDc, bitmap);
    HGDIOBJ oldCell = SelectObject(cellDc, cell);
    BitBlt(cellDc, 0, 0, cellWidth, cellHeight, stripDc, (index % columns) * cellWidth, (index / columns) * cellHeight,
           SRCCOPY);
    // The cell must be free again before PaintBitmap selects it into a context of its own.
    SelectObject(cellDc, oldCell);
    SelectObject(stripDc, oldStrip);
    PaintBitmap(dc, x, y, width, height, cell, useMask, maskColour, flags, shadow, shadowDx, shadowDy, blurX, blurY,
                shadowColour);
  }
  if (cell) DeleteObject(cell);
  if (cellDc) DeleteDC(cellDc);
  if (stripDc) DeleteDC(stripDc);
}

// ---- lines and frames ----

void CDrawManager::PaintStyledLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour, int style, int penWidth) {
  if (style == LineStyle::None || penWidth < 1) return;
  HPEN pen = MakePen(style, penWidth, colour);
  HGDIOBJ previous = SelectObject(dc, pen);
  Line(dc, x1, y1, x2, y2);
  if (style == LineStyle::Double) {
    // Twice the pen width leaves a gap as wide as one line between the two.
    const int offset = 2 * penWidth;
    // A horizontal line is repeated below and a vertical one to the right; a slanted line moves
    // both ways. Shifting both ends equally leaves the second comparison unaffected.
    if (x1 != x2) {
      y1 += offset;
      y2 += offset;
    }
    if (y1 != y2) {
      x1 += offset;
      x2 += offset;
    }
    Line(dc, x1, y1, x2, y2);
  }
  // The pen cannot be deleted properly while it is selected, so the old one goes back first.
  SelectObject(dc, previous);
  DeleteObject(pen);
}

void CDrawManager::PaintFrame(HDC dc, int left, int top, int right, int bottom, COLORREF topLeft, COLORREF bottomRight,
                              int style, int penWidth) {
  if (style == LineStyle::None || penWidth < 1) return;
  const int w = penWidth;
  // A pen is centred on its path, so the path moves in by half its width to keep the stroke
  // inside: a width of 4 on 0 to 100 runs from 2 to 98.
  const int l = left + w / 2, t = top + w / 2, r = right - w / 2, b = bottom - w / 2;
  HPEN pen = MakePen(style, w, topLeft);
  HGDIOBJ previous = SelectObject(dc, pen);
  // Draws the left and top sides in one go, from the bottom left corner to the top right.
  Polyline3(dc, l, b, l, t, r, t);
  // The inner frame lies two pen widths further in, which leaves a gap of one width.
  if (style == LineStyle::Double) Polyline3(dc, l + 2 * w, b - 2 * w, l + 2 * w, t + 2 * w, r - 2 * w, t + 2 * w);
  HPEN second = nullptr;
  // One pen serves all four sides when the colours match.
  if (bottomRight != topLeft) {
    second = MakePen(style, w, bottomRight);
    SelectObject(dc, second);
  }
  // Right and bottom sides come last, so their colour wins at the two corners shared with the
  // first pair.
  Polyline3(dc, r, t, r, b, l, b);
  if (style == LineStyle::Double) Polyline3(dc, r - 2 * w, t + 2 * w, r - 2 * w, b - 2 * w, l + 2 * w, b - 2 * w);
  SelectObject(dc, previous);
  DeleteObject(pen);
  if (second) DeleteObject(second);
}

void CDrawManager::PaintFrame(HDC dc, const RECT* rect, COLORREF topLeft, COLORREF bottomRight, int style,
                              int penWidth) {
  if (rect) PaintFrame(dc, rect->left, rect->top, rect->right, rect->bottom, topLeft, bottomRight, style, penWidth);
}

void CDrawManager::TileImage(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                             int sourceWidth, int sourceHeight) {
  if (width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  // In 64 bits the far edges cannot overflow, even for an area near the end of the int range.
  const int64_t right = int64_t{x} + width, bottom = int64_t{y} + height;
  // Tiles outside the clip box cannot show: start at the first visible one and stop after
  // the last, so a small picture over a huge area costs only what is seen.
  int64_t firstX = x, firstY = y, lastX = right, lastY = bottom;
  RECT clip{};
  if (GetClipBox(target, &clip) != ERROR) {
    // Skips whole tiles only, so the pattern stays aligned to x: with x = 0, a clip edge at 100
    // and tiles of 30, drawing starts at 90.
    if (clip.left > x) firstX = x + (int64_t{clip.left} - x) / sourceWidth * sourceWidth;
    if (clip.top > y) firstY = y + (int64_t{clip.top} - y) / sourceHeight * sourceHeight;
    // The loop stops at the clip edge, while each tile's own size is still cut at the area's edge.
    lastX = std::min<int64_t>(right, clip.right);
    lastY = std::min<int64_t>(bottom, clip.bottom);
  }
  for (int64_t cy = firstY; cy < lastY; cy += sourceHeight)
    for (int64_t cx = firstX; cx < lastX; cx += sourceWidth)
      BitBlt(target, static_cast<int>(cx), static_cast<int>(cy),
             static_cast<int>(std::min<int64_t>(sourceWidth, right - cx)),
             static_cast<int>(std::min<int64_t>(sourceHeight, bottom - cy)), source, sourceX, sourceY, SRCCOPY);
}

// A null or unreadable bitmap gives 0 by 0, which PaintStripImage turns into no columns and so no
// drawing.
SIZE CDrawManager::QueryBitmapSize(HBITMAP bitmap) {
  BITMAP bm{};
  if (!bitmap || !GetObjectA(bitmap, sizeof bm, &bm)) return SIZE{0, 0};
  return SIZE{bm.bmWidth, bm.bmHeight};
}

SIZE CDrawManager::QueryIconSize(HICON icon) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return SIZE{0, 0};
  // GetIconInfo hands out new bitmaps at each call, so even a size query must free them.
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return SIZE{2 * static_cast<LONG>(info.xHotspot), 2 * static_cast<LONG>(info.yHotspot)};
}
