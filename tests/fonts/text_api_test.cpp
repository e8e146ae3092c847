// The GDI text functions on a 32-bpp memory DC: metrics, extents, TextOut, ExtTextOut.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <vector>

#include "text_dc.h"

namespace {

// Measures text, draws it and reads the pixels back, so that extents, metrics and output are
// checked against each other. A test usually takes the extent first and then expects the drawn
// cell to have exactly that size; with an opaque red background, ink_box() gives the whole cell
// and not just the glyphs. Alignment, spacing, colours and font stay in the DC between calls, so a
// step has to set or undo what the next one depends on. clear() is needed between drawings,
// because earlier ink would widen the box.
class TextApi : public TextDc {};

}  // namespace

TEST_F(TextApi, MetricsFollowTheRealizedFontInBothForms) {
  TEXTMETRICW tw;
  TEXTMETRICA ta;
  ASSERT_TRUE(GetTextMetricsW(dc, &tw));
  ASSERT_TRUE(GetTextMetricsA(dc, &ta));
  EXPECT_EQ(tw.tmHeight, tw.tmAscent + tw.tmDescent);
  EXPECT_EQ(tw.tmHeight, 13);
  // The font was asked for with height -11, meaning an 11-pixel em, so a 13-pixel cell leaves 2
  // pixels of internal leading.
  EXPECT_EQ(tw.tmInternalLeading, tw.tmHeight - 11);
  EXPECT_EQ(ta.tmHeight, tw.tmHeight);
  EXPECT_EQ(ta.tmAveCharWidth, tw.tmAveCharWidth);
  EXPECT_EQ(ta.tmMaxCharWidth, tw.tmMaxCharWidth);
  EXPECT_EQ(tw.tmWeight, FW_NORMAL);
  EXPECT_EQ(tw.tmDigitizedAspectY, 96);
  // Variable pitch sets TMPF_FIXED_PITCH, as on Windows; fixed pitch clears it.
  EXPECT_EQ(tw.tmPitchAndFamily, TMPF_TRUETYPE | TMPF_VECTOR | TMPF_FIXED_PITCH | FF_SWISS);
  use_font(-13, u"Courier New", FW_BOLD, true);
  ASSERT_TRUE(GetTextMetricsW(dc, &tw));
  EXPECT_EQ(tw.tmPitchAndFamily, TMPF_TRUETYPE | TMPF_VECTOR | FF_MODERN);
  EXPECT_EQ(tw.tmWeight, FW_BOLD);
  // The italic flag is reported as 255, not 1, so callers should test it for non-zero.
  EXPECT_EQ(tw.tmItalic, 255);
  // In a fixed-pitch font the average and the widest character are the same.
  EXPECT_EQ(tw.tmAveCharWidth, tw.tmMaxCharWidth);
}

// An extent has to be the plain sum of the character widths, with no adjustment between
// neighbours. That is why the text can be cut anywhere and the two parts still add up to the
// whole.
TEST_F(TextApi, ExtentsAddAndIncludeSpacing) {
  const char* text = "Listboxes & Suggestions";
  const int n = static_cast<int>(strlen(text));
  SIZE whole;
  ASSERT_TRUE(GetTextExtentPoint32A(dc, text, n, &whole));
  EXPECT_EQ(whole.cy, 13);
  int widths[256];
  ASSERT_TRUE(GetCharWidth32A(dc, 0, 255, widths));
  int sum = 0;
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (int i = 0; i < n; ++i) sum += widths[static_cast<unsigned char>(text[i])];
  EXPECT_EQ(whole.cx, sum);
  // Both ends are included, so an empty string is measured too and must add a width of 0.
  for (int cut = 0; cut <= n; ++cut) {
    SIZE a, b;
    GetTextExtentPoint32A(dc, text, cut, &a);
    GetTextExtentPoint32A(dc, text + cut, n - cut, &b);
    EXPECT_EQ(a.cx + b.cx, whole.cx) << cut;
  }
  SIZE wide;
  ASSERT_TRUE(GetTextExtentPoint32W(dc, u"Listboxes & Suggestions", n, &wide));
  EXPECT_EQ(wide.cx, whole.cx);
  // Code page 1252: the euro sign is 0x80.
  SIZE euro_a, euro_w;
  GetTextExtentPoint32A(dc, "\x80", 1, &euro_a);
  GetTextExtentPoint32W(dc, u"\u20AC", 1, &euro_w);
  EXPECT_EQ(euro_a.cx, euro_w.cx);

  SetTextCharacterExtra(dc, 2);
  SIZE extra;
  GetTextExtentPoint32A(dc, text, n, &extra);
  // The extra goes after each character, the last one included: 23 characters at 2 pixels add 46.
  EXPECT_EQ(extra.cx, whole.cx + 2 * n);
  SetTextCharacterExtra(dc, 0);
}

TEST_F(TextApi, JustificationWidensExtentsAndOutput) {
  const char* text = "Listboxes & Suggestions";  // two breaks
  const int n = static_cast<int>(strlen(text));
  SIZE whole, just;
  GetTextExtentPoint32A(dc, text, n, &whole);
  // 7 pixels do not divide evenly over 2 breaks, so the total shows whether the remainder is given
  // out as well.
  SetTextJustification(dc, 7, 2);
  GetTextExtentPoint32A(dc, text, n, &just);
  EXPECT_EQ(just.cx, whole.cx + 7);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 0, 0));
  TextOutA(dc, 10, 10, text, n);
  // The box's right edge is exclusive, so it equals the start plus the justified width.
  EXPECT_EQ(ink_box().right, 10 + whole.cx + 7);
  // Justification stays in the DC until it is set back to zero.
  SetTextJustification(dc, 0, 0);
  GetTextExtentPoint32A(dc, text, n, &just);
  EXPECT_EQ(just.cx, whole.cx);
}

TEST_F(TextApi, ExtentExReportsFitAndPartialExtents) {
  const char16_t* text = u"Refactoring";
  const int n = 11;
  int dx[11];
  SIZE size;
  // Without a place for the fit, the limit of 0 does not cut anything off and all 11 partial
  // extents are filled in. dx[i] is the width of the first i + 1 characters.
  ASSERT_TRUE(GetTextExtentExPointW(dc, text, n, 0, nullptr, dx, &size));
  EXPECT_EQ(dx[n - 1], size.cx);
  for (int i = 1; i < n; ++i) EXPECT_GT(dx[i], dx[i - 1]);
  struct Case {
    int max;
    // Characters that fit in max. Reaching the limit exactly still fits, so dx[4] gives 5, while
    // one pixel less gives 4; below the first character's width nothing fits.
    int fit;
  } cases[] = {{dx[4], 5}, {dx[4] - 1, 4}, {0, 0}, {size.cx, n}, {size.cx + 100, n}, {dx[0] - 1, 0}};
  for (const Case& c : cases) {
    int fit = -1;
    ASSERT_TRUE(GetTextExtentExPointW(dc, text, n, c.max, &fit, nullptr, &size));
    EXPECT_EQ(fit, c.fit) << c.max;
  }
  int fit = -1, dxa[11];
  // The limit dx[6] takes in 7 characters, so the last partial extent looked at is dxa[6].
  ASSERT_TRUE(GetTextExtentExPointA(dc, "Refactoring", n, dx[6], &fit, dxa, &size));
  EXPECT_EQ(fit, 7);
  EXPECT_EQ(dxa[6], dx[6]);
}

TEST_F(TextApi, TextFaceNamesTheSelectedFace) {
  char16_t name[LF_FACESIZE];
  // The count includes the terminator: 12 characters and the null.
  EXPECT_EQ(GetTextFaceW(dc, LF_FACESIZE, name), 13);
  EXPECT_EQ(std::u16string(name), u"MS Shell Dlg");
  // Without a buffer the call returns the size that is needed.
  EXPECT_EQ(GetTextFaceW(dc, 0, nullptr), 13);
  char small[4];
  // The name is cut to three characters so that the terminator still fits in the four bytes.
  EXPECT_EQ(GetTextFaceA(dc, 4, small), 4);
  EXPECT_STREQ(small, "MS ");
  use_font(-11, u"Unknown Face");
  char full[LF_FACESIZE];
  GetTextFaceA(dc, LF_FACESIZE, full);
  // An unknown face reports the font that took its place, whereas MS Shell Dlg above keeps the
  // name it was asked for by.
  EXPECT_STREQ(full, "Liberation Sans");
}

TEST_F(TextApi, BadArgumentsFailLikeWindows) {
  SIZE size;
  HDC bad = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x7F123));
  // Cleared first, so that the code read below can only come from the failing call.
  SetLastError(0);
  EXPECT_FALSE(GetTextExtentPoint32A(bad, "x", 1, &size));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_FALSE(GetTextExtentPoint32A(dc, "x", -1, &size));
  EXPECT_FALSE(TextOutA(dc, 0, 0, "x", -1));
  // The range is backwards, with its first character after its last.
  EXPECT_FALSE(GetCharWidth32W(dc, 10, 5, nullptr));
  TEXTMETRICA tm;
  EXPECT_FALSE(GetTextMetricsA(bad, &tm));
  // Zero characters is a success even with a null pointer, unlike the negative counts above.
  EXPECT_TRUE(TextOutA(dc, 0, 0, nullptr, 0));
}

TEST_F(TextApi, TextOutAlignmentPlacesTheCell) {
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  SIZE ext;
  GetTextExtentPoint32A(dc, "Hx", 2, &ext);
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 0, 0));
  struct Case {
    UINT align;
    // Derived from the measured extent and metrics. Right alignment, for example, ends the cell at
    // x = 100, so its left edge is 100 - ext.cx.
    int left, top;  // the cell's expected top-left for the reference point (100, 40)
  } cases[] = {
      {TA_LEFT | TA_TOP, 100, 40},
      {TA_RIGHT | TA_TOP, 100 - ext.cx, 40},
      {TA_CENTER | TA_TOP, 100 - ext.cx / 2, 40},
      {TA_LEFT | TA_BOTTOM, 100, 40 - tm.tmHeight},
      {TA_LEFT | TA_BASELINE, 100, 40 - tm.tmAscent},
      {TA_RIGHT | TA_BASELINE, 100 - ext.cx, 40 - tm.tmAscent},
  };
  for (const Case& c : cases) {
    clear();
    SetTextAlign(dc, c.align);
    ASSERT_TRUE(TextOutA(dc, 100, 40, "Hx", 2));
    EXPECT_EQ(ink_box(), (RECT{c.left, c.top, c.left + ext.cx, c.top + tm.tmHeight})) << c.align;
    // The baseline: 'H' (its left stem in the cell's first column) stands on the row just
    // above ascent.
    EXPECT_NE(pixel(c.left, c.top + tm.tmAscent - 1), kRed) << c.align;
    // Row c.top + tmAscent is the first one below the baseline, where H has no ink and the
    // background shows.
    EXPECT_EQ(pixel(c.left, c.top + tm.tmAscent), kRed) << c.align;
  }
  SetTextAlign(dc, TA_LEFT | TA_TOP);
}

TEST_F(TextApi, BackgroundModeFillsTheCellOnlyWhenOpaque) {
  SIZE ext;
  GetTextExtentPoint32A(dc, "a b", 3, &ext);
  SetBkColor(dc, RGB(255, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOutA(dc, 10, 10, "a b", 3);
  EXPECT_EQ(pixel(10, 10), kWhite);
  // Row 22 is the last of the 13 rows that start at 10, so this is the cell's bottom right corner.
  EXPECT_EQ(pixel(10 + ext.cx - 1, 22), kWhite);
  clear();
  SetBkMode(dc, OPAQUE);
  TextOutA(dc, 10, 10, "a b", 3);
  EXPECT_EQ(pixel(10, 10), kRed);
  EXPECT_EQ(pixel(10 + ext.cx - 1, 10 + 12), kRed);
  // From here on the pixels lie just outside the cell, one to the left, one to the right and one
  // below.
  EXPECT_EQ(pixel(9, 10), kWhite);
  EXPECT_EQ(pixel(10 + ext.cx, 10), kWhite);
  EXPECT_EQ(pixel(10, 10 + 13), kWhite);
}

TEST_F(TextApi, TextColourInkAndCurrentPosition) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 255));
  TextOutA(dc, 10, 10, "llll", 4);
  RECT box = ink_box();
  ASSERT_FALSE(empty(box));
  int full = 0;
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      uint32_t p = pixel(x, y);
      // Blue blended over white: red and green fall together, blue stays full.
      EXPECT_EQ(p >> 16, (p >> 8) & 0xFF) << x << "," << y;
      EXPECT_EQ(p & 0xFF, 0xFFu) << x << "," << y;
      // pixel() clears the top byte, so the shift leaves red alone. Red falls from 255 as coverage
      // grows, and 31 or less counts as nearly full.
      full += (p >> 16) <= 31;
    }
  EXPECT_GT(full, 8) << "snapped stems are (nearly) fully covered";

  SetTextAlign(dc, TA_UPDATECP);
  MoveToEx(dc, 20, 30, nullptr);
  SIZE ext;
  GetTextExtentPoint32A(dc, "abc", 3, &ext);
  // With TA_UPDATECP the coordinates passed are ignored: the text starts at the current position
  // (20, 30), which then moves right by the extent.
  TextOutA(dc, 0, 0, "abc", 3);
  POINT cp;
  GetCurrentPositionEx(dc, &cp);
  EXPECT_EQ(cp.x, 20 + ext.cx);
  EXPECT_EQ(cp.y, 30);
  SetTextAlign(dc, TA_UPDATECP | TA_RIGHT);
  TextOutA(dc, 0, 0, "abc", 3);
  GetCurrentPositionEx(dc, &cp);
  // Right-aligned text moves the position left by its width, from 20 + ext.cx back to 20.
  EXPECT_EQ(cp.x, 20);
  SetTextAlign(dc, TA_LEFT);
}

TEST_F(TextApi, ExtTextOutOpaqueClippedAndDx) {
  SetBkMode(dc, TRANSPARENT);
  SetBkColor(dc, RGB(255, 0, 0));
  RECT r{5, 5, 25, 15};
  // ETO_OPAQUE fills the rectangle although the background mode is transparent and there is no
  // text. Its right and bottom edges are exclusive, so (24, 14) is the last pixel filled.
  ASSERT_TRUE(ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_EQ(pixel(5, 5), kRed);
  EXPECT_EQ(pixel(24, 14), kRed);
  EXPECT_EQ(pixel(25, 14), kWhite);
  EXPECT_EQ(pixel(4, 5), kWhite);

  // Clipped: a large text keeps inside the rectangle.
  clear();
  use_font(-40, u"Arial");
  RECT clip{20, 20, 60, 40};
  // The text starts at (10, 10), above and to the left of the rectangle, so glyph parts before its
  // edges are cut too.
  ExtTextOutA(dc, 10, 10, ETO_CLIPPED, &clip, "WWW", 3, nullptr);
  RECT box = ink_box();
  ASSERT_FALSE(empty(box));
  EXPECT_GE(box.left, 20);
  EXPECT_GE(box.top, 20);
  EXPECT_LE(box.right, 60);
  EXPECT_LE(box.bottom, 40);

  // lpDx places every character; the cell is their sum.
  clear();
  use_font(-11, u"MS Shell Dlg");
  SetBkMode(dc, OPAQUE);
  const INT dx[2] = {30, 12};
  ExtTextOutA(dc, 10, 10, 0, nullptr, "il", 2, dx);
  // 30 + 12 makes the cell 42 wide, from 10 to 52, and 13 rows take it from 10 to 23.
  EXPECT_EQ(ink_box(), (RECT{10, 10, 52, 23}));
  SetBkMode(dc, TRANSPARENT);
  clear();
  ExtTextOutA(dc, 10, 10, 0, nullptr, "il", 2, dx);
  RECT ink = ink_box();
  // Holds the leftmost ink found from column 12 on, past the start of the first glyph. Ink at 35,
  // say, would lower it to 35 and fail the check. If nothing was drawn, ink.right is 0 and that
  // fails as well.
  int second = ink.right;
  for (int x = 12; x < 40; ++x)
    for (int y = 10; y < 23; ++y)
      if (pixel(x, y) != kWhite) second = std::min(second, x);
  EXPECT_GE(second, 40) << "the second glyph starts 30 pixels after the first";
}

TEST_F(TextApi, UnderlineAndStrikeoutSpanTheText) {
  use_font(-11, u"MS Shell Dlg", FW_NORMAL, false, true, true);
  SetBkMode(dc, TRANSPARENT);
  SIZE ext;
  GetTextExtentPoint32A(dc, "a  b", 4, &ext);
  TextOutA(dc, 10, 10, "a  b", 4);
  // Between the letters only the two lines are drawn.
  int x = 10 + ext.cx / 2, inked = 0;
  // One column through the middle of the text, where the spaces are, crosses each line once, so
  // two inked pixels mean two lines one pixel thick.
  for (int y = 10; y < 23; ++y) inked += pixel(x, y) != kWhite;
  EXPECT_EQ(inked, 2);
}

// Generated calls reaching past every edge of the surface: clipped output stays in its
// rectangle (and, under the sanitizers, in the bitmap).
TEST_F(TextApi, GeneratedClippedOutputStaysInItsRectangle) {
  uint32_t seed = 99;
  // Returns 0 to range - 1. The fixed seed repeats the same calls on each run of a build, so a
  // failing iter can be found again.
  auto next = [&seed](int range) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
  };
  const UINT aligns[] = {TA_LEFT | TA_TOP, TA_RIGHT | TA_BOTTOM, TA_CENTER | TA_BASELINE, TA_LEFT | TA_BASELINE};
  const char* texts[] = {"W", "Apply Enhanced Syntax", "iiiii jjjj", "\x80\xE9\xFF gy"};
  const LONG sizes[] = {-11, -40, 25};
  for (int iter = 0; iter < 400; ++iter) {
    clear();
    use_font(sizes[next(3)], next(2) ? u"Arial" : u"Courier New", next(2) ? FW_BOLD : FW_NORMAL, next(2), next(2),
             next(2));
    SetTextAlign(dc, aligns[next(4)]);
    SetBkMode(dc, next(2) ? OPAQUE : TRANSPARENT);
    SetBkColor(dc, RGB(255, 0, 0));
    // Each coordinate runs from 50 before the surface to 49 past its width or height. The corners
    // are drawn independently, so left may exceed right and top may exceed bottom.
    RECT r{next(kW + 100) - 50, next(kH + 100) - 50, next(kW + 100) - 50, next(kH + 100) - 50};
    const char* s = texts[next(4)];
    ExtTextOutA(dc, next(kW + 100) - 50, next(kH + 100) - 50, ETO_CLIPPED | (next(2) ? ETO_OPAQUE : 0), &r, s,
                static_cast<UINT>(strlen(s)), nullptr);
    // Puts the edges in order before comparing: left 200 and right 30 become 30 to 200.
    RECT n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
    RECT ink = ink_box();
    // Nothing may be visible, for instance when the rectangle lies off the surface, and then there
    // is nothing to check.
    if (!empty(ink)) {
      EXPECT_GE(ink.left, n.left) << iter;
      EXPECT_GE(ink.top, n.top) << iter;
      EXPECT_LE(ink.right, n.right) << iter;
      EXPECT_LE(ink.bottom, n.bottom) << iter;
    }
  }
  SetTextAlign(dc, TA_LEFT | TA_TOP);
}

// ExtTextOut without text is how rectangles are filled: the opaque rectangle alone, the current
// position kept, and a bad DC still refused.
TEST_F(TextApi, EmptyTextDrawsOnlyTheOpaqueRectangle) {
  SetBkColor(dc, RGB(255, 0, 0));
  // With the position being updated, a call that wrongly advanced it would show in the final
  // check.
  SetTextAlign(dc, TA_UPDATECP);
  MoveToEx(dc, 7, 9, nullptr);
  RECT r{5, 5, 25, 15};
  ASSERT_TRUE(ExtTextOutW(dc, 0, 0, ETO_CLIPPED, &r, nullptr, 0, nullptr));
  EXPECT_TRUE(empty(ink_box())) << "nothing without ETO_OPAQUE";
  ASSERT_TRUE(ExtTextOutW(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &r, u"", 0, nullptr));
  EXPECT_EQ(ink_box(), r);
  POINT cp{};
  GetCurrentPositionEx(dc, &cp);
  EXPECT_EQ(cp.x, 7);
  EXPECT_EQ(cp.y, 9);
  HDC bad = reinterpret_cast<HDC>(static_cast<uintptr_t>(0x7F123));
  SetLastError(0);
  EXPECT_FALSE(ExtTextOutW(bad, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A run drawn again, after others, shows as it did the first time; runs that differ only in their
// font's attributes, pen positions, underlined characters or whether glyphs are drawn never show
// as each other.
TEST_F(TextApi, RunsDrawnAgainShowAsTheFirstTime) {
  const char16_t* text = u"Repaint &again";
  const int n = 14;
  RECT r{4, 4, kW, kH};
  // TextOutW draws the ampersand as a character, while DrawTextW below takes it as the mark for
  // underlining the next one.
  auto text_out = [&] { TextOutW(dc, 4, 4, text, n); };
  auto draw = [&](UINT extra, const char16_t* s = u"Repaint &again") {
    DrawTextW(dc, s, n, &r, DT_SINGLELINE | DT_NOCLIP | extra);
  };
  struct Variant {
    const char* name;
    // Has to leave the DC as it found it, because the variants run in two different orders and
    // must not affect each other.
    std::function<void()> show;
  } variants[] = {
      {"plain", text_out},
      {"character extra", [&] {
         SetTextCharacterExtra(dc, 1);
         text_out();
         SetTextCharacterExtra(dc, 0);
       }},
      {"underlined font", [&] {
         use_font(-11, u"MS Shell Dlg", FW_NORMAL, false, true);
         text_out();
         use_font(-11, u"MS Shell Dlg");
       }},
      {"mnemonic", [&] { draw(0); }},
      {"other mnemonic", [&] { draw(0, u"Repaint a&gain"); }},
      {"mnemonic hidden", [&] { draw(DT_HIDEPREFIX); }},
      {"mnemonic alone", [&] { draw(DT_PREFIXONLY); }},
  };
  const size_t count = std::size(variants);
  auto picture = [&](const Variant& v) {
    clear();
    v.show();
    // A copy of the whole surface as raw words, top byte included, since the next clear()
    // overwrites the bitmap.
    return std::vector<uint32_t>(bits, bits + kW * kH);
  };
  std::vector<std::vector<uint32_t>> first, again(count);
  for (const Variant& v : variants) first.push_back(picture(v));
  // Goes backwards, so all but the last variant are redrawn after others have come between.
  // Testing before the decrement stops at index 0 without the unsigned counter wrapping.
  for (size_t i = count; i-- > 0;) again[i] = picture(variants[i]);
  for (size_t i = 0; i < count; ++i) {
    EXPECT_NE(first[i], std::vector<uint32_t>(size_t(kW) * kH, kWhite)) << variants[i].name << " shows nothing";
    EXPECT_EQ(again[i], first[i]) << variants[i].name;
    // Each pair is compared once, 21 pairs for the 7 variants.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(first[i], first[j]) << variants[i].name << " / " << variants[j].name;
  }
}
