// The drawing effects: colour arithmetic, box sums, the palette bitmap, blends, gradients,
// patterns and frames.
#include <cstdlib>
#include <random>

#include "fixture.h"
#include "tooltip/Dib.h"
#include "tooltip/DrawManager.h"

namespace {

// Drives the drawing manager and its palette bitmap directly and compares single pixels, bytes or
// palette indices with numbers worked out by hand or by a second, slower calculation kept beside
// the tests. Effects that call rand() are checked by seeding, computing the expected values, then
// seeding again with the same number, so both sides must draw equally often and in the same order.
// Surfaces are refilled before a new case wherever an earlier drawing could be mistaken for the
// result. Pixels read back are 0xRRGGBB words, while the colours handed in through RGB() keep red
// in the low byte.
TEST(DrawEffects, ColourArithmetic) {
  EXPECT_EQ(CDrawManager::ScaleColor(0x804020, 0.5), 0x402010u);
  EXPECT_EQ(CDrawManager::ScaleColor(0xFF804020, 1.0), 0xFF804020u) << "1.0 changes nothing";
  // A negative factor leaves the colour as it is instead of giving negative channels.
  EXPECT_EQ(CDrawManager::ScaleColor(0x804020, -0.5), 0x804020u);
  // The top byte is scaled like the others: 0.0 clears it here, while 1.0 above keeps it.
  EXPECT_EQ(CDrawManager::ScaleColor(0xFF0000FF, 0.0), 0u);
  EXPECT_EQ(CDrawManager::BrightenColor(0x808080, 0.25), 0xA0A0A0u);
  // Each channel is capped on its own: 240 * 1.25 = 300 becomes 255, while 16 * 1.25 = 20 = 0x14.
  EXPECT_EQ(CDrawManager::BrightenColor(0xF01010, 0.25), 0xFF1414u);
  EXPECT_EQ(CDrawManager::BrightenColor(0x808080, 0.0), 0x808080u);
  EXPECT_EQ(CDrawManager::ComplementColor(0xFF123456), 0x00EDCBA9u);
  // The channel is summed before it is truncated: 127.5 + 0.5 = 128 = 0x80. Truncating each share
  // first would give 127.
  EXPECT_EQ(CDrawManager::WeightColors(0x0000FF, 0.5, 0x000001, 0.5), 0x000080u);
  // There is no cap here, unlike in BrightenColor: 255 * 2.0 = 510 = 0x1FE, of which 0xFE remains.
  EXPECT_EQ(CDrawManager::WeightColors(0xFFFFFF, 2.0, 0, 0), 0xFEFEFEu) << "low 8 bits kept";
}

TEST(DrawEffects, BoxSumsMatchABruteForceSum) {
  std::mt19937 random(7);
  const int rows = 9, columns = 13, kr = 3, kc = 5;
  std::vector<double> grid(rows * columns);
  // Whole numbers keep the sums exact in double, so running sums and the brute force can be
  // compared with EXPECT_EQ, whatever the order of the additions.
  for (double& v : grid) v = static_cast<double>(random() % 256);
  std::vector<double> work, out;
  CDrawManager::BoxSums(grid, rows, columns, kr, kc, work, out);
  // Only windows lying wholly inside the grid have a sum: 9 - 3 + 1 = 7 rows of 13 - 5 + 1 = 9
  // columns.
  const int outRows = rows - kr + 1, outColumns = columns - kc + 1;
  ASSERT_EQ(out.size(), static_cast<size_t>(outRows * outColumns));
  for (int r = 0; r < outRows; ++r)
    for (int c = 0; c < outColumns; ++c) {
      double sum = 0;
      for (int i = 0; i < kr; ++i)
        for (int j = 0; j < kc; ++j) sum += grid[(r + i) * columns + (c + j)];
      EXPECT_EQ(out[r * outColumns + c], sum) << r << "," << c;
    }

  std::vector<DWORD> white(6 * 4, 0xFFFFFF), dark(6 * 4, 0x000000);
  std::vector<double> levels;
  CDrawManager::BlurMaskLevels(6, 4, white.data(), 3, 3, levels);
  ASSERT_EQ(levels.size(), 24u);
  for (double v : levels) EXPECT_EQ(v, 1.0);
  CDrawManager::BlurMaskLevels(6, 4, dark.data(), 3, 3, levels);
  // Cells outside the mask count as white. A 3 by 3 window centred on the corner has 4 dark cells
  // inside and 5 outside, hence 5/9.
  EXPECT_DOUBLE_EQ(levels[0], 5.0 / 9.0) << "a corner sees 5 border cells of white";
  // Index 7 in rows of 6 is column 1 of row 1, the first cell whose window lies wholly inside the
  // dark mask.
  EXPECT_DOUBLE_EQ(levels[7], 0.0);
}

TEST(DrawEffects, PaletteBitmap) {
  CDib dib;
  ASSERT_NE(dib.Allocate(10, 3, 8), nullptr);
  // Rows are padded to a multiple of 4 bytes, so 10 one-byte pixels take 12.
  EXPECT_EQ(dib.RowStride(), 12u);
  dib.FillIndex(0);
  dib.PutPixelIndex(0, 0, 7);
  EXPECT_EQ(dib.PixelData()[2 * 12], 7) << "y counts from the top: the last row in memory";
  // These three writes would land in the padding of the top row, before the pixel data, and in the
  // padding of the row below. The scan therefore covers all 3 * 12 bytes, padding included.
  dib.PutPixelIndex(10, 0, 9);
  dib.PutPixelIndex(0, 3, 9);
  dib.PutPixelIndex(-1, 0, 9);
  for (int i = 0; i < 36; ++i) EXPECT_NE(dib.PixelData()[i], 9) << i;

  dib.SetPaletteEntry(1, 10, 20, 30);
  // The share of the tint is capped at 100 percent, so 250 replaces the entry by the tint itself.
  dib.TintPalette(RGB(200, 100, 50), 250);
  // The 256 palette entries of 4 bytes lie directly before the pixels, each stored blue, green,
  // red. Entry 1 therefore starts at byte 4.
  const BYTE* palette = dib.PixelData() - 4 * 256;
  EXPECT_EQ(palette[4], 50);  // blue
  EXPECT_EQ(palette[5], 100);  // green
  EXPECT_EQ(palette[6], 200);  // red

  ASSERT_NE(dib.Allocate(10, 2, 1), nullptr);
  EXPECT_EQ(dib.RowStride(), 4u);
  dib.FillIndex(0);
  dib.PutPixelIndex(9, 0, 0xAA);  // past the row's 4 bytes: refused, not written beyond
  // Even at 1 bit per pixel x addresses a whole byte, so 0x55 is stored complete at offset 3. With
  // two rows, y = 1 is the first row in memory.
  dib.PutPixelIndex(3, 1, 0x55);
  EXPECT_EQ(dib.PixelData()[3], 0x55);
  EXPECT_EQ(dib.PixelData()[4 + 3], 0);

  ASSERT_NE(dib.Allocate(4, 4, 24), nullptr);
  // The fill works on bytes and so also sets a 24-bit bitmap. The index write after it must be
  // ignored, which leaves the top left byte at 1.
  dib.FillIndex(1);
  dib.PutPixelIndex(0, 0, 9);
  dib.SetPaletteEntry(0, 1, 2, 3);
  dib.TintPalette(0, 50);
  EXPECT_EQ(dib.PixelData()[3 * dib.RowStride()], 1) << "a 24-bit bitmap has no palette";
}

TEST(DrawEffects, BlendCopyMixesTruncated) {
  Surface target(8, 8), source(8, 8);
  source.Fill(0x204061);
  CDrawManager manager;
  // At 50 percent the blue channel is (0x61 + 0xC0) / 2 = (97 + 192) / 2 = 144.5, cut to 144 =
  // 0x90. Rounding would give 0x91, which is why the source blue is odd. A share above 100 acts as
  // 100.
  struct Case {
    int percent;
    DWORD expected;
  } cases[] = {{0, 0x80A0C0}, {50, 0x507090}, {100, 0x204061}, {150, 0x204061}};
  for (const Case& c : cases) {
    target.Fill(0x80A0C0);
    manager.BlendCopy(target.dc(), 0, 0, 8, 8, source.dc(), 0, 0, c.percent);
    EXPECT_EQ(target.pixel(3, 3), c.expected) << c.percent;
  }
}

TEST(DrawEffects, BlendCopyWeighsEveryChannelAsWeightColors) {
  const int w = 64, h = 4;
  Surface target(w, h), source(w, h);
  std::mt19937 random(11);
  std::vector<DWORD> s(w * h), d(w * h);
  // Unlike a share above 100, a negative one is not capped: -20 weighs the source by -0.2 and the
  // target by 1.2, and the result must still match WeightColors bit for bit.
  for (int percent : {1, 33, 50, 99, -20}) {
    for (int i = 0; i < w * h; ++i) {
      s[i] = random() & 0xFFFFFF;
      d[i] = random() & 0xFFFFFF;
      SetPixel(source.dc(), i % w, i / w, RGB(s[i] >> 16, (s[i] >> 8) & 0xFF, s[i] & 0xFF));
      SetPixel(target.dc(), i % w, i / w, RGB(d[i] >> 16, (d[i] >> 8) & 0xFF, d[i] & 0xFF));
    }
    CDrawManager manager;
    manager.BlendCopy(target.dc(), 0, 0, w, h, source.dc(), 0, 0, percent);
    // The weights have to be formed as p and 1.0 - p in double. Another way of computing them
    // could differ in the last bit and tip a truncated channel by one.
    const double p = percent / 100.0;
    for (int i = 0; i < w * h; ++i)
      ASSERT_EQ(target.pixel(i % w, i / w), CDrawManager::WeightColors(s[i], p, d[i], 1.0 - p))
          << "percent " << percent << " pixel " << i;
  }
}

TEST(DrawEffects, GradientBands) {
  Surface s(128, 4);
  CDrawManager manager;
  RECT r{0, 0, 64, 4};
  manager.PaintGradientBands(s.dc(), &r, RGB(0, 0, 0), RGB(0, 0, 255), TRUE);
  // The run is cut into 64 bands, here one pixel each, and band i mixes in i/64 of the second
  // colour. The last gives 255 * 63 / 64 = 251, so the end colour itself is never reached.
  for (int i : {0, 1, 32, 63}) EXPECT_EQ(s.pixel(i, 2), static_cast<DWORD>((255 * i) >> 6)) << i;
  // The right edge of the rectangle is exclusive, so the pixel at 64 keeps the white of the fresh
  // surface.
  EXPECT_EQ(s.pixel(64, 2), 0xFFFFFFu);

  // The split gradients divide 101 pixels at 50 from the left: 50 run from colour 1 to
  // colour 2, the other 51 from colour 2 to colour 3.
  RECT wide{0, 0, 101, 4};
  manager.PaintBackgroundEffect(s.dc(), 5, &wide, RGB(0, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0));
  EXPECT_EQ(s.pixel(49, 0), 0x0000FBu);
  // The second part starts at 50 with 51 pixels. Its band 0 covers 0 to 51 >> 6 = 0 and is empty,
  // so the first pixel shows band 1: red 255 >> 6 = 3, blue 255 * 63 >> 6 = 251.
  EXPECT_EQ(s.pixel(50, 0), 0x0300FBu);
  EXPECT_EQ(s.pixel(100, 0), 0xFB0003u);
}

TEST(DrawEffects, NoiseWithoutGranularityIsTheMiddleIndex) {
  CDrawManager manager;
  srand(12345);
  // One draw is recorded per pixel in memory order. A width of 64 needs no row padding, so the
  // same i indexes both the draws and the pixel bytes.
  std::vector<int> draws(64 * 64);
  for (int& d : draws) d = rand();
  srand(12345);
  const RECT r{0, 0, 64, 64};
  manager.PaintPatternEffect(&r, 7, 0, 0, 0, 0, 0);
  const BYTE* pixels = manager.PatternBitmap().PixelData();
  ASSERT_NE(pixels, nullptr);
  // Without granularity the noise divisor is 32767, so a draw adds 0 to the middle index 128
  // unless it is 32767 itself, which adds 1.
  for (int i = 0; i < 64 * 64; ++i) ASSERT_EQ(pixels[i], draws[i] == 32767 ? 129 : 128) << i;
}

TEST(DrawEffects, EveryEffectOnTinyRectangles) {
  Surface s(16, 16);
  CDrawManager manager;
  // Empty, one pixel wide and negative sizes drive the halves, bands and divisors of the effects
  // to zero or below. The effect numbers also run past both ends of the range.
  const SIZE sizes[] = {{0, 0}, {1, 1}, {1, 5}, {5, 1}, {2, 2}, {7, 1}, {5, 3}, {-3, 4}};
  for (int effect = -1; effect <= 16; ++effect)
    for (const SIZE& size : sizes)
      for (int g : {0, 5, 200, 255}) {
        s.Fill(0x123456);
        const RECT r{4, 4, 4 + size.cx, 4 + size.cy};
        manager.PaintBackgroundEffect(s.dc(), effect, &r, 0xFF, 0xFF00, 0xFF0000, static_cast<BYTE>(g), 10);
        // The largest rectangle ends at x 11 and y 9, so the far corner must keep its fill in each
        // combination.
        EXPECT_EQ(s.pixel(15, 15), 0x123456u) << "effect " << effect << " drew outside";
      }
}

TEST(DrawEffects, FramesAndLines) {
  Surface s(40, 40);
  CDrawManager manager;
  manager.PaintFrame(s.dc(), 0, 0, 20, 20, RGB(255, 0, 0), RGB(0, 0, 255), 6, 1);
  EXPECT_EQ(s.pixel(0, 10), 0xFF0000u) << "outer left edge in the first colour";
  EXPECT_EQ(s.pixel(1, 10), 0xFFFFFFu);
  EXPECT_EQ(s.pixel(2, 10), 0xFF0000u) << "a double frame has an inner frame 2 inside";
  // The right and bottom coordinates belong to the frame: a frame from 0 to 20 has its right edge
  // on pixel 20, not 19.
  EXPECT_EQ(s.pixel(20, 10), 0x0000FFu) << "right edge in the second colour";
  s.Fill(0xFFFFFF);
  manager.PaintStyledLine(s.dc(), 0, 30, 30, 30, RGB(0, 255, 0), 6, 1);
  EXPECT_EQ(s.pixel(10, 30), 0x00FF00u);
  EXPECT_EQ(s.pixel(10, 32), 0x00FF00u) << "the twin line 2 below";
  s.Fill(0xFFFFFF);
  // The line has a width but style 0, the frame a style but width 0. Either zero alone must
  // suppress the drawing.
  manager.PaintStyledLine(s.dc(), 0, 5, 30, 5, RGB(0, 255, 0), 0, 1);
  manager.PaintFrame(s.dc(), 0, 0, 20, 20, 0, 0, 1, 0);
  EXPECT_EQ(s.pixel(10, 5), 0xFFFFFFu) << "style 0 and width 0 draw nothing";
  EXPECT_EQ(s.pixel(0, 10), 0xFFFFFFu);
}

// A 32-bit bitmap of the given pixel words (0xAARRGGBB), top row first.
HBITMAP MakeBitmap(int width, int height, const std::vector<DWORD>& pixels) {
  DWORD* bits = nullptr;
  HBITMAP bitmap = MakeSection32(width, height, &bits);
  // The copy runs to the end of the vector, so pixels must not hold more than width * height
  // words. The caller owns the returned bitmap and deletes it.
  if (bitmap) std::copy(pixels.begin(), pixels.end(), bits);
  return bitmap;
}

TEST(DrawEffects, MaskColourAndAlphaPictures) {
  Surface s(8, 8);
  CDrawManager manager;
  // The top bytes are all zero, so the picture counts as having no alpha and the mask colour
  // applies.
  HBITMAP masked = MakeBitmap(2, 1, {0xFF00FF, 0xFF0000});
  s.Fill(0x0000FF);
  manager.PaintBitmap(s.dc(), 0, 0, 2, 1, masked, TRUE, RGB(255, 0, 255), 0, FALSE, 0, 0, 0, 0, 0);
  EXPECT_EQ(s.pixel(0, 0), 0x0000FFu) << "the mask colour shows the target";
  EXPECT_EQ(s.pixel(1, 0), 0xFF0000u);
  EXPECT_FALSE(manager.HasAlpha());

  // One non-zero top byte makes the whole picture an alpha picture. The first pixel has the mask
  // colour on purpose. At alpha 0x80 over black it gives 255 * 128 / 255 = 128 in red and blue.
  HBITMAP alpha = MakeBitmap(2, 1, {0x80FF00FF, 0x00FF0000});
  s.Fill(0x000000);
  manager.PaintBitmap(s.dc(), 0, 0, 2, 1, alpha, TRUE, RGB(255, 0, 255), 0, FALSE, 0, 0, 0, 0, 0);
  EXPECT_TRUE(manager.HasAlpha());
  EXPECT_EQ(s.pixel(0, 0), 0x800080u) << "an alpha pixel is blended, never masked";

  s.Fill(0x000000);
  // The strip holds two cells of one pixel, so index 2 is the first one outside and index 1 the
  // red cell.
  manager.PaintStripImage(s.dc(), 0, 0, 1, 1, masked, 2, 1, 1, FALSE, 0, 0, FALSE, 0, 0, 0, 0, 0);
  EXPECT_EQ(s.pixel(0, 0), 0u) << "index past the last cell draws nothing";
  manager.PaintStripImage(s.dc(), 0, 0, 1, 1, masked, 1, 1, 1, FALSE, 0, 0, FALSE, 0, 0, 0, 0, 0);
  EXPECT_EQ(s.pixel(0, 0), 0xFF0000u);
  DeleteObject(masked);
  DeleteObject(alpha);
}

}  // namespace

namespace {

TEST(DrawEffects, ImageEffectFlags) {
  CDrawManager manager;
  HBITMAP source = MakeBitmap(1, 1, {0x102030});
  // The source channels are 16, 32 and 48. Grey is weighted by brightness: 29 = 0x1D, where a
  // plain average would be 32. Darker takes three quarters (12, 24, 36), lighter five quarters
  // (20, 40, 60). In the combined case the inversion follows the replacement by one colour: 255 -
  // 1 = 0xFE.
  struct Case {
    DWORD flags;
    DWORD expected;
  } cases[] = {{0, 0x102030},
               {CDrawManager::EffectGrey, 0x1D1D1D},
               {CDrawManager::EffectDarker, 0x0C1824},
               {CDrawManager::EffectLighter, 0x14283C},
               {CDrawManager::EffectInvert, 0xEFDFCF},
               {CDrawManager::EffectOneColour, 0x010203},
               {CDrawManager::EffectOneColour | CDrawManager::EffectInvert, 0xFEFDFC}};
  for (const Case& c : cases) {
    HBITMAP image = manager.MakeEffectImage(source, 1, 1, c.flags, FALSE, 0, RGB(1, 2, 3));
    ASSERT_NE(image, nullptr);
    DIBSECTION section{};
    // The pixels are read straight from the section's memory, so the image must be a DIB section.
    // The top byte is masked off and not checked.
    ASSERT_TRUE(GetObjectA(image, sizeof section, &section));
    EXPECT_EQ(*static_cast<DWORD*>(section.dsBm.bmBits) & 0xFFFFFF, c.expected) << c.flags;
    DeleteObject(image);
  }
  DeleteObject(source);
}

TEST(DrawEffects, ShadowsDarkenByTheMask) {
  Surface target(20, 20);
  CDrawManager manager;
  std::vector<DWORD> mask(20 * 20, 0xFFFFFF);
  // The left half of the square is black and the right half grey 128, so one picture covers full
  // and partial shadow. Grey leaves 200 * 128 / 255 = 100 = 0x64 of the target.
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) mask[y * 20 + x] = (x < 10) ? 0x000000 : 0x808080;
  HBITMAP silhouette = MakeBitmap(20, 20, mask);
  target.Fill(0xC8C8C8);
  manager.PaintBlurredShadow(target.dc(), 0, 0, 20, 20, silhouette, FALSE, 0, 0);
  EXPECT_EQ(target.pixel(2, 2), 0xC8C8C8u) << "white leaves the target";
  EXPECT_EQ(target.pixel(7, 7), 0x000000u) << "black takes it all";
  EXPECT_EQ(target.pixel(12, 12), 0x646464u) << "grey 128 of 255 keeps that share";

  target.Fill(0xC8C8C8);
  manager.PaintBlurredShadow(target.dc(), 0, 0, 20, 20, silhouette, TRUE, 2, 2);
  EXPECT_EQ(target.pixel(0, 0), 0xC8C8C8u) << "the blur stays inside the area";
  // The point lies where black meets grey, so the blur mixes both: darker than the target but not
  // black. One channel is enough because all colours here are grey.
  const DWORD centre = target.pixel(10, 10) & 0xFF;
  EXPECT_LT(centre, 0xC8u);
  EXPECT_GT(centre, 0u);
  DeleteObject(silhouette);
}

}  // namespace

namespace {

// The palette index each patterned effect gives a pixel, computed from the effects' formulas
// with the same draws of rand(): rows r count from the bottom, x from the left.
std::vector<int> ExpectedPattern(int effect, int w, int h, int g) {
  // For g = 5 the divisor is 32767 / 10 = 3276, so a draw gives 0 to 10 and the noise runs from -5
  // to 5. The max keeps g = 0 from dividing by zero.
  const int q = 32767 / std::max(2 * g, 1);
  auto noise = [&] { return rand() / q - g; };
  auto cube = [](int64_t t) { return t * t * t; };
  std::vector<int64_t> v(static_cast<size_t>(w) * h);
  auto at = [&](int x, int r) -> int64_t& { return v[static_cast<size_t>(r) * w + x]; };
  // The % operator keeps the sign of a negative value, so 256 is added first: -3 becomes 253, as
  // it would in a byte.
  auto wrap = [](int64_t value) { return static_cast<int>(((value % 256) + 256) % 256); };
  auto rowT = [&](int r) { return (255 * r) / h - 127; };
  auto columnT = [&](int x) { return (255 * (w - x)) / w - 127; };
  for (int r = 0; r < h; ++r)
    for (int x = 0; x < w; ++x) {
      switch (effect) {
        case 8: {
          const int a = (255 - 2 * g) / 2;
          at(x, r) = ((a * (w - x)) / w) % 256 + ((r * a) / h) % 256 + g + noise();
          break;
        }
        case 9: at(x, r) = (r * (255 - 2 * g)) / h + g + noise(); break;
        case 10: at(x, r) = ((255 - 2 * g) * (w - x)) / w + g + noise(); break;
        case 11: at(x, r) = ((cube(rowT(r)) / 128 / 128) * (128 - g)) / 128 + 128 + noise(); break;
        case 12: at(x, r) = ((cube(columnT(x)) / 128 / 128) * (128 - g)) / 128 + 128 + noise(); break;
        case 13: {
          int64_t s = ((cube(columnT(x)) / 128 / 128 + cube(rowT(r)) / 128 / 128) * (128 - g)) / 128 + 128;
          // Both curves can peak together. At x = 0 and r = 40 with g = 5 the sum is 354, cut to
          // 250, so that noise of up to 5 stays within a byte.
          s = std::clamp<int64_t>(s, g, 255 - g);
          at(x, r) = s + noise();
          break;
        }
        case 14: at(x, r) = ((cube(rowT(r)) / 128 / 128) * (64 - g) * 2) / 128 + 128 + noise(); break;
        // Effect 15 must not draw a random number in this loop, since its scratches take the first
        // draws.
        default: break;
      }
      at(x, r) = wrap(at(x, r));
    }
  if (effect == 14) {
    // The sides of effect 14 are bounded by parabolas. For 97 by 41, k = 16 and s = 420: the limit
    // e is 32 in the middle row and 47 in the bottom row, so the side strips are widest at half
    // height. The divisions need a width of at least 6 and a height of at least 2.
    const int k = std::min(w / 6, 16), s = (h * h) / 4;
    for (int r = 0; r < h; ++r) {
      const int yy = r - h / 2, e = (k * yy * yy) / s + w / 2 - k;
      for (int x = 0; x < w; ++x) {
        const int xx = x - w / 2;
        if (xx > e) at(x, r) = wrap(((128 * (w - x)) / k) % 256 + g);
        if (xx + e < 0) at(x, r) = wrap((255 - g) - ((128 * x) / k) % 256);
      }
      // This second noise comes after the whole row is shaped. Inner pixels carry two draws, while
      // side pixels lost their first when they were overwritten.
      for (int x = 0; x < w; ++x) at(x, r) = wrap(at(x, r) + noise());
    }
  }
  if (effect == 15) {
    std::fill(v.begin(), v.end(), 0);
    for (int scratch = 0; scratch < 200; ++scratch) {
      // The four draws of a scratch must stay in this order: x, y, length, index. The index runs
      // from 0 to 40, the room set aside by the 40 in the slope below.
      const int x0 = rand() / (32767 / w), y0 = rand() / (32767 / h);
      const int length = rand() / (32767 / std::min(w, h)), index = rand() / 819;
      for (int i = 0; i < length / 2; ++i) {
        // y counts from the top here; a draw of 32767 may name a point just outside.
        auto put = [&](int x, int y) {
          if (x >= 0 && x < w && y >= 0 && y < h) at(x, h - 1 - y) = index;
        };
        // A scratch is a diagonal with one arm going down to the left and the other up to the
        // right. Later scratches replace earlier ones rather than adding to them.
        if (x0 - i >= 1 && y0 + i < h) put(x0 - i, y0 + i);
        if (x0 + i < w && y0 - i >= 1) put(x0 + i, y0 - i);
      }
    }
    const int a = (255 - 2 * g - 40) / 2;
    for (int r = 0; r < h; ++r)
      for (int x = 0; x < w; ++x) at(x, r) = wrap(at(x, r) + (a * (w - x)) / w + (r * a) / h + rand() / q);
  }
  return std::vector<int>(v.begin(), v.end());
}

TEST(DrawEffects, PatternedEffectsGiveThePaletteIndicesOfTheirFormulas) {
  // A width of 97 is not a multiple of 4, so the rows in memory are longer than w and have to be
  // stepped by the stride.
  const int w = 97, h = 41, g = 5;
  for (int effect = 8; effect <= 15; ++effect) {
    srand(4242);
    const std::vector<int> expected = ExpectedPattern(effect, w, h, g);
    srand(4242);
    CDrawManager manager;
    const RECT r{0, 0, w, h};
    manager.PaintPatternEffect(&r, effect, g, 0, 0xFF, 0xFF00, 0xFF0000);
    const BYTE* pixels = manager.PatternBitmap().PixelData();
    const DWORD stride = manager.PatternBitmap().RowStride();
    ASSERT_NE(pixels, nullptr) << effect;
    // Each wrong pixel is counted, but only the first three are reported, so a broken formula does
    // not flood the output.
    int wrong = 0;
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x)
        if (pixels[static_cast<size_t>(row) * stride + x] != expected[static_cast<size_t>(row) * w + x] && ++wrong < 4)
          ADD_FAILURE() << "effect " << effect << " at x " << x << ", row " << row << " from the bottom";
    EXPECT_EQ(wrong, 0) << "effect " << effect;
  }
}

// A gradient band's colour along its run, from the band formula.
COLORREF BandColour(COLORREF from, COLORREF to, int start, int extent, int at) {
  for (int i = 0; i < 64; ++i) {
    const int a = start + ((i * extent) >> 6), b = start + (((i + 1) * extent) >> 6);
    // Bands are half open, and in runs shorter than 64 some are empty. With an extent of 50, band
    // 0 covers 0 to 0, so the first pixel belongs to band 1.
    if (at >= a && at < b) {
      auto mix = [&](int shift) { return (((from >> shift) & 0xFF) * (64 - i) + ((to >> shift) & 0xFF) * i) >> 6; };
      return static_cast<COLORREF>(mix(0) | (mix(8) << 8) | (mix(16) << 16));
    }
  }
  return 0xFFFFFFFF;
}

// Swaps a COLORREF, which has red in the low byte, into the order of the surface's pixel words:
// RGB(10, 200, 30) becomes 0x0AC81E.
DWORD Pixel(COLORREF c) { return (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c); }

TEST(DrawEffects, SplitGradientsRunOutAndBackFromTheMiddle) {
  // The second colour is unlike the other two, so it would show if effects 3 or 4, which should
  // ignore it, mixed it in.
  const COLORREF c1 = RGB(10, 200, 30), c2 = RGB(90, 90, 90), c3 = RGB(250, 20, 140);
  Surface s(120, 120);
  CDrawManager manager;
  // 3: left half colour 1 to colour 3, right half back; split at 50 of 101.
  const RECT wide{5, 0, 106, 4};
  manager.PaintBackgroundEffect(s.dc(), 3, &wide, c1, c2, c3);
  for (int x = 5; x < 106; ++x) {
    const COLORREF expected = x < 55 ? BandColour(c1, c3, 5, 50, x) : BandColour(c3, c1, 55, 51, x);
    ASSERT_EQ(s.pixel(x, 2), Pixel(expected)) << "effect 3 at x " << x;
  }
  // 4: top half colour 1 to colour 3, bottom half back; split at 38 of 77.
  const RECT tall{0, 10, 4, 87};
  manager.PaintBackgroundEffect(s.dc(), 4, &tall, c1, c2, c3);
  for (int y = 10; y < 87; ++y) {
    const COLORREF expected = y < 48 ? BandColour(c1, c3, 10, 38, y) : BandColour(c3, c1, 48, 39, y);
    ASSERT_EQ(s.pixel(2, y), Pixel(expected)) << "effect 4 at y " << y;
  }
}

}  // namespace

namespace {

// The shadow of a shape counted once and painted at a darkness is the shadow of the shape
// filled in that grey, to the pixel.
TEST(DrawEffects, AShadowShapeGivesTheBlurOfItsGreyMask) {
  const int w = 61, h = 37;
  HRGN shape = CreateRoundRectRgn(3, 2, 50, 30, 16, 16);
  Surface screen(w, h);
  auto mask = [&](BYTE grey) {
    HDC dc = CreateCompatibleDC(screen.dc());
    HBITMAP bitmap = CreateCompatibleBitmap(screen.dc(), w, h);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, w, h, WHITENESS);
    HBRUSH brush = CreateSolidBrush(RGB(grey, grey, grey));
    FillRgn(dc, shape, brush);
    DeleteObject(brush);
    // The bitmap has to leave this DC before it is returned, because it can be selected into only
    // one DC at a time. The caller deletes it.
    SelectObject(dc, old);
    DeleteDC(dc);
    return bitmap;
  };
  struct Case {
    BOOL blurred;
    int blur;
  } cases[] = {{TRUE, 8}, {TRUE, 3}, {TRUE, 1}, {FALSE, 0}};
  for (const Case& c : cases) {
    CDrawManager manager;
    CDrawManager::ShadowShape measured;
    HBITMAP black = mask(0);
    manager.MeasureShadowShape(screen.dc(), w, h, black, c.blurred, c.blur, c.blur, measured);
    // The mask is gone before the first painting, so the measured shape must hold what it needs by
    // itself.
    DeleteObject(black);
    for (BYTE grey : {0, 95, 191, 204, 255}) {
      Surface direct(w + 10, h + 10), counted(w + 10, h + 10);
      // The backdrop changes with x and y, so a shadow that is shifted or mixed with the wrong
      // target pixel shows up as a difference. Values above 255 wrap in RGB(), which does no harm
      // here.
      for (Surface* s : {&direct, &counted})
        for (int y = 0; y < h + 10; ++y)
          for (int x = 0; x < w + 10; ++x) SetPixel(s->dc(), x, y, RGB(x * 4, y * 6, 200 - x));
      HBITMAP m = mask(grey);
      manager.PaintBlurredShadow(direct.dc(), 6, 5, w, h, m, c.blurred, c.blur, c.blur);
      DeleteObject(m);
      manager.PaintShadowShape(counted.dc(), 6, 5, measured, grey);
      int different = 0;
      for (int y = 0; y < h + 10; ++y)
        for (int x = 0; x < w + 10; ++x) different += direct.pixel(x, y) != counted.pixel(x, y);
      EXPECT_EQ(different, 0) << "blur " << c.blur << " grey " << int(grey);
    }
  }
  DeleteObject(shape);
}

}  // namespace
