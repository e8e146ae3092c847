// Blits: raster operations, monochrome conversions, overlap, stretch modes, gradients.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "gdi_test_util.h"

// Each test draws into small in-memory canvases through GDI calls, then reads pixels back and
// compares them with expected values. Canvas pixels read as 0x00RRGGBB while a COLORREF keeps red
// in its low byte, so RGB(255, 0, 0) comes back as 0xFF0000. Colours, stretch mode, brush and clip
// are state of the DC, so they are set before the blit that uses them. Brushes and bitmaps made by
// a test are selected out of their DCs before they are deleted.
TEST(Blit, RasterOperationsCombinePatternSourceAndDestination) {
  // P works out to 0x00C0A050. The low byte pairs S = 1 with all four combinations of P and D, and
  // the middle byte does the same for S = 0, so a wrong entry in a ternary truth table changes at
  // least one bit.
  const uint32_t P = 0x00F0F0F0 & 0x00CCAA55, S = 0x00FF00FF, D = 0x0033CC33;
  struct Case {
    const char* name;
    DWORD rop;
    // Expected pixel. Terms with a complement are masked to 24 bits because ~ also sets the unused
    // top byte. Example: SRCINVERT gives 0xFF00FF ^ 0x33CC33 = 0xCCCCCC.
    uint32_t want;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, S},
      {"SRCAND", SRCAND, S & D},
      {"SRCPAINT", SRCPAINT, S | D},
      {"SRCINVERT", SRCINVERT, S ^ D},
      {"DSna", 0x00220326, D & ~S & 0xFFFFFF},
      {"SRCERASE", SRCERASE, S & ~D & 0xFFFFFF},
      {"NOTSRCCOPY", NOTSRCCOPY, ~S & 0xFFFFFF},
      {"MERGECOPY", MERGECOPY, P & S},
      {"MERGEPAINT", MERGEPAINT, (~S | D) & 0xFFFFFF},
      {"PATCOPY", PATCOPY, P},
      {"PATINVERT", PATINVERT, P ^ D},
      {"PATPAINT", PATPAINT, (P | ~S | D) & 0xFFFFFF},
      {"DSTINVERT", DSTINVERT, ~D & 0xFFFFFF},
      {"BLACKNESS", BLACKNESS, 0},
      {"WHITENESS", WHITENESS, 0xFFFFFF},
      {"PSDPxax", 0x00B8074A, ((P & ~S) | (D & S)) & 0xFFFFFF},
      {"DPSoon (general)", 0x00010289, ~(D | P | S) & 0xFFFFFF},
  };
  for (const Case& c : cases) {
    // New canvases for each case, because the blit overwrites D and the next operation needs the
    // original value.
    Canvas src(1, 1, S), dst(1, 1, D);
    // P holds red in its high byte and RGB takes the channels separately, so they are unpacked
    // here rather than passing P as a COLORREF.
    HBRUSH br = CreateSolidBrush(RGB((P >> 16) & 0xFF, (P >> 8) & 0xFF, P & 0xFF));
    HGDIOBJ old = SelectObject(dst.dc, br);
    EXPECT_TRUE(BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, c.rop)) << c.name;
    EXPECT_EQ(dst.at(0, 0), c.want) << c.name;
    // The brush has to leave the DC first, since a selected object cannot be deleted.
    SelectObject(dst.dc, old);
    DeleteObject(br);
  }
}

TEST(Blit, MonochromeToColourUsesTextAndBackgroundColours) {
  // One row of 8 pixels: bits 1010 0000.
  const WORD bits[1] = {0x00A0};
  // Rows are padded to 16 bits, so one WORD holds the row. Its low byte 0xA0 comes first in memory
  // and its high bit is the leftmost pixel, which makes pixels 0 and 2 ones.
  HBITMAP mono = CreateBitmap(8, 1, 1, 1, bits);
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mdc, mono);
  Canvas dst(4, 1, 0);
  // A monochrome source has no colours of its own. They come from the destination DC, not from
  // mdc.
  SetTextColor(dst.dc, RGB(255, 0, 0));
  SetBkColor(dst.dc, RGB(0, 0, 255));
  BitBlt(dst.dc, 0, 0, 4, 1, mdc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.at(0, 0), 0x0000FFu) << "1 bits take the background colour";
  EXPECT_EQ(dst.at(1, 0), 0xFF0000u) << "0 bits take the text colour";
  EXPECT_EQ(dst.at(2, 0), 0x0000FFu);
  EXPECT_EQ(dst.at(3, 0), 0xFF0000u);
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(mono);
}

TEST(Blit, ColourToMonochromeMarksTheSourceBackgroundColour) {
  Canvas src(3, 1);
  src(0, 0) = 0x00FF00FF;
  src(1, 0) = 0x00123456;
  src(2, 0) = 0x00FF00FF;
  // For the opposite conversion the source DC decides: pixels equal to its background colour
  // become 1, all others become 0.
  SetBkColor(src.dc, RGB(0xFF, 0x00, 0xFF));
  // No initial bits are given. The blit below writes all three pixels before they are read.
  HBITMAP mono = CreateBitmap(3, 1, 1, 1, nullptr);
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mdc, mono);
  BitBlt(mdc, 0, 0, 3, 1, src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mdc, 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mdc, 1, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mdc, 2, 0), RGB(255, 255, 255));
  // The usual transparent-mask recipe: mask AND, then the image with black background OR.
  Canvas dst(3, 1, 0x00404040);
  // With these colours a mask bit of 1 expands to 0xFFFFFF and 0 expands to 0, so SRCAND keeps the
  // destination under ones and clears it under zeros. Swapped colours would invert the mask.
  SetTextColor(dst.dc, RGB(0, 0, 0));
  SetBkColor(dst.dc, RGB(255, 255, 255));
  // Pixel 0: 0x404040 & 0xFFFFFF stays 0x404040. Pixel 1: 0x404040 & 0 becomes 0, ready for an
  // image to be ORed in.
  BitBlt(dst.dc, 0, 0, 3, 1, mdc, 0, 0, SRCAND);
  EXPECT_EQ(dst.at(0, 0), 0x404040u);
  EXPECT_EQ(dst.at(1, 0), 0u);
  SelectObject(mdc, old);
  DeleteDC(mdc);
  DeleteObject(mono);
}

TEST(Blit, OverlappingCopiesInOneSurface) {
  Canvas cv(4, 4, 0);
  // Pixel (x, y) holds y * 4 + x + 1, so a value names the place it came from. After the copy (3,
  // 3) must hold 11, the value of (2, 2); a plain top-left to bottom-right loop would carry the 1
  // from (0, 0) all the way down the diagonal.
  for (int i = 0; i < 16; i++) cv.px[i] = static_cast<uint32_t>(i + 1);
  // Down-right by one: every pixel must come from the original, not from an earlier write.
  BitBlt(cv.dc, 1, 1, 3, 3, cv.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(cv.at(1, 1), 1u);
  EXPECT_EQ(cv.at(3, 3), 11u);
  EXPECT_EQ(cv.at(3, 1), 3u);
  // Up-left with an operation that reads the destination too.
  Canvas c2(4, 1, 0);
  // One bit per pixel shows which pixels were combined: 1 | 2 = 3, 2 | 4 = 6, 4 | 8 = 12. Working
  // from right to left would read the 12 already written and give 14 in the middle.
  for (int i = 0; i < 4; i++) c2.px[i] = static_cast<uint32_t>(1 << i);
  BitBlt(c2.dc, 0, 0, 3, 1, c2.dc, 1, 0, SRCPAINT);
  EXPECT_EQ(c2.at(0, 0), 3u);
  EXPECT_EQ(c2.at(1, 0), 6u);
  EXPECT_EQ(c2.at(2, 0), 12u);
}

TEST(Blit, SourceOutsideItsBitmapIsNotDrawn) {
  Canvas src(2, 2, 0), dst(4, 4, 0x00FFFFFF);
  // Only the 2x2 part backed by source pixels is copied. The rest of the 4x4 target keeps its
  // white.
  BitBlt(dst.dc, 0, 0, 4, 4, src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.at(1, 1), 0u);
  EXPECT_EQ(dst.at(2, 2), 0xFFFFFFu);
}

TEST(Blit, StretchModesWhenShrinking) {
  struct Case {
    int mode;
    // Two source pixels fall on each target pixel. The left pair is black and white: AND gives
    // black, OR gives white, dropping a pixel keeps the first one, and averaging gives 0x80 per
    // channel. The right pair is white in every mode.
    uint32_t left, right;
  } cases[] = {
      {BLACKONWHITE, 0x000000, 0xFFFFFF},
      {WHITEONBLACK, 0xFFFFFF, 0xFFFFFF},
      {COLORONCOLOR, 0x000000, 0xFFFFFF},
      {HALFTONE, 0x808080, 0xFFFFFF},
  };
  for (const Case& c : cases) {
    // The fill colour 0x123456 matches none of the results, so a target pixel that is never
    // written shows up.
    Canvas src(4, 1, 0xFFFFFF), dst(2, 1, 0x123456);
    src(0, 0) = 0;
    SetStretchBltMode(dst.dc, c.mode);
    StretchBlt(dst.dc, 0, 0, 2, 1, src.dc, 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(dst.at(0, 0), c.left) << "mode " << c.mode;
    EXPECT_EQ(dst.at(1, 0), c.right) << "mode " << c.mode;
  }
}

TEST(Blit, StretchEnlargesAndMirrors) {
  Canvas src(2, 1, 0), dst(4, 1, 0);
  src(0, 0) = 1;
  src(1, 0) = 2;
  // Doubling the width repeats each source pixel: 1, 2 becomes 1, 1, 2, 2.
  StretchBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.rows(1), "##..\n");
  // The target starts at x = 4 and runs left, so it covers the same columns 0 to 3 in reverse
  // order: 2, 2, 1, 1.
  StretchBlt(dst.dc, 4, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY);
  EXPECT_EQ(dst.rows(2), "##..\n") << "a negative width mirrors";
}

TEST(Blit, PatternBrushesAlignToTheBrushOrigin) {
  // The classic 8x8 halftone pattern: alternating bits.
  WORD bits[8];
  // Even rows are 0x55, whose leftmost bit is 0. Zeros take the black text colour, so row 0 begins
  // with '#'.
  for (int i = 0; i < 8; i++) bits[i] = (i & 1) ? 0xAA : 0x55;
  HBITMAP pat = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH br = CreatePatternBrush(pat);
  DeleteObject(pat);  // the brush keeps its own copy
  Canvas cv(4, 2, 0x00FF0000);
  SetTextColor(cv.dc, RGB(0, 0, 0));
  SetBkColor(cv.dc, RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(cv.dc, br);
  PatBlt(cv.dc, 0, 0, 4, 2, PATCOPY);
  EXPECT_EQ(cv.rows(0), "#.#.\n.#.#\n");
  // Moving the origin right by one shifts the pattern by one column, which here swaps black and
  // white. The brush stays selected; the next PatBlt picks up the new origin.
  SetBrushOrgEx(cv.dc, 1, 0, nullptr);
  PatBlt(cv.dc, 0, 0, 4, 2, PATCOPY);
  EXPECT_EQ(cv.rows(0), ".#.#\n#.#.\n");
  // PATINVERT twice restores the destination: the tracking-bar recipe.
  Canvas c2(4, 2, 0x00336699);
  SelectObject(c2.dc, br);
  PatBlt(c2.dc, 0, 0, 4, 2, PATINVERT);
  EXPECT_EQ(c2.at(0, 0), 0x336699u) << "0 bits are black: no change";
  EXPECT_EQ(c2.at(1, 0), 0xCC9966u) << "1 bits are white: inverted";
  PatBlt(c2.dc, 0, 0, 4, 2, PATINVERT);
  EXPECT_EQ(c2.at(0, 0), 0x336699u);
  EXPECT_EQ(c2.at(1, 0), 0x336699u);
  // The brush is selected in two DCs, and both must let go of it before DeleteObject.
  SelectObject(c2.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(cv.dc, old);
  DeleteObject(br);
}

TEST(Blit, HatchBrushesHonourTheBackgroundMode) {
  HBRUSH br = CreateHatchBrush(HS_VERTICAL, RGB(0, 0, 0));
  Canvas cv(8, 1, 0x00FF0000);
  SelectObject(cv.dc, br);
  SetBkColor(cv.dc, RGB(255, 255, 255));
  SetBkMode(cv.dc, TRANSPARENT);
  PatBlt(cv.dc, 0, 0, 8, 1, PATCOPY);
  // The hatch line sits in the last column of the 8-pixel cell.
  EXPECT_EQ(cv.rows(0), ".......#\n");
  EXPECT_EQ(cv.at(0, 0), 0xFF0000u) << "transparent background keeps the destination";
  SetBkMode(cv.dc, OPAQUE);
  PatBlt(cv.dc, 0, 0, 8, 1, PATCOPY);
  EXPECT_EQ(cv.at(0, 0), 0xFFFFFFu);
  SelectObject(cv.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(br);
}

// Solid fills of 32-bpp surfaces write whole runs of pixels at once: every length and start,
// through a clip with holes, leaves exactly the clipped rectangle changed.
TEST(Blit, SolidFillsOfEveryLengthAndStart) {
  struct Op {
    const char* name;
    DWORD rop;
    // Gives the expected pixel from the one that was there before, so operations that read the
    // destination are checked with the same loop.
    uint32_t (*apply)(uint32_t d);
  } ops[] = {
      {"PATCOPY", PATCOPY, [](uint32_t) { return 0x00A05020u; }},
      {"BLACKNESS", BLACKNESS, [](uint32_t) { return 0u; }},
      {"WHITENESS", WHITENESS, [](uint32_t) { return 0xFFFFFFu; }},
      {"PATINVERT", PATINVERT, [](uint32_t d) { return d ^ 0x00A05020u; }},
      {"DSTINVERT", DSTINVERT, [](uint32_t d) { return ~d & 0xFFFFFFu; }},
  };
  // A clip of two bands with a hole in the first.
  HRGN clip = CreateRectRgn(0, 0, 40, 2);
  // The hole removes x = 9 and 10 from row 0. The lower band covers x = 3 to 32 in rows 2 to 4, so
  // its edges differ from those of the upper band.
  HRGN hole = CreateRectRgn(9, 0, 11, 1), lower = CreateRectRgn(3, 2, 33, 5);
  CombineRgn(clip, clip, hole, RGN_DIFF);
  CombineRgn(clip, clip, lower, RGN_OR);
  HBRUSH br = CreateSolidBrush(RGB(0xA0, 0x50, 0x20));
  for (bool clipped : {false, true})
    for (const Op& op : ops)
      for (int left = 0; left < 4; ++left)
        for (int width = 0; width <= 21; ++width) {
          Canvas cv(40, 5);
          // The unsigned product wraps, and since the multiplier is odd all 200 pixels get
          // different 24-bit values. A pixel written from the wrong place cannot pass unnoticed.
          for (int i = 0; i < 40 * 5; ++i) cv.px[i] = (i * 0x9E3779B1u) & 0xFFFFFF;
          std::vector<uint32_t> before(cv.px, cv.px + 40 * 5);
          // The DC takes a copy of the region, so the same handle serves all rounds and the
          // PtInRegion checks below.
          if (clipped) SelectClipRgn(cv.dc, clip);
          HGDIOBJ old = SelectObject(cv.dc, br);
          ASSERT_TRUE(PatBlt(cv.dc, left, 0, width, 5, op.rop));
          SelectObject(cv.dc, old);
          for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 40; ++x) {
              // Right edges are exclusive: left 3 and width 21 cover x = 3 to 23. With the clip, x
              // = 9 and 10 in row 0 must still keep their old value.
              bool inside = x >= left && x < left + width && (!clipped || PtInRegion(clip, x, y));
              uint32_t d = before[static_cast<size_t>(y * 40 + x)];
              ASSERT_EQ(cv.at(x, y), inside ? op.apply(d) : d)
                  << op.name << " from " << left << " over " << width << (clipped ? " clipped" : "") << " at " << x
                  << "," << y;
            }
        }
  DeleteObject(br);
  DeleteObject(clip);
  DeleteObject(hole);
  DeleteObject(lower);
}

TEST(Blit, PatBltRefusesSourceOperations) {
  Canvas cv(1, 1);
  // SRCCOPY needs a source, and PatBlt has none to offer.
  EXPECT_FALSE(PatBlt(cv.dc, 0, 0, 1, 1, SRCCOPY));
  EXPECT_TRUE(BitBlt(cv.dc, 0, 0, 1, 1, nullptr, 0, 0, BLACKNESS)) << "no source needed";
  EXPECT_EQ(cv.at(0, 0), 0u);
  EXPECT_FALSE(BitBlt(cv.dc, 0, 0, 1, 1, nullptr, 0, 0, SRCCOPY));
}

TEST(Gradient, HorizontalAndVerticalRectangles) {
  Canvas cv(4, 4, 0);
  // Channels are 16 bits wide, so 0xFF00 is a full 8-bit 0xFF. The gradient runs from blue at the
  // first vertex to red at the second.
  TRIVERTEX v[2] = {{0, 0, 0, 0, 0xFF00, 0}, {4, 4, 0xFF00, 0, 0, 0}};
  GRADIENT_RECT r{0, 1};
  ASSERT_TRUE(GradientFill(cv.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_H));
  EXPECT_EQ(cv.at(0, 0), 0x0000FFu);
  // One quarter of the way: red is 0xFF00 / 4 = 0x3FC0, blue is 0xBF40, and the high bytes give
  // 0x3F00BF. Row 3 shows that a horizontal gradient does not depend on y.
  EXPECT_EQ(cv.at(1, 3), 0x3F00BFu);
  EXPECT_EQ(cv.at(3, 0), 0xBF003Fu) << "the last column is not quite the end colour";
  ASSERT_TRUE(GradientFill(cv.dc, v, 2, &r, 1, GRADIENT_FILL_RECT_V));
  EXPECT_EQ(cv.at(3, 1), 0x3F00BFu);
  // Index 5 lies beyond the two vertices, so the call must fail rather than read past the array.
  GRADIENT_RECT bad{0, 5};
  EXPECT_FALSE(GradientFill(cv.dc, v, 2, &bad, 1, GRADIENT_FILL_RECT_H));
}
