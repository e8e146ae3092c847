// The classic painter by pixels at the points that matter.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../gdi/gdi_test_util.h"
#include "user/painter.h"

namespace {

// Paints controls onto small in-memory canvases and compares chosen pixels with the system
// colours. A canvas starts in a marker colour, so a probe that still reads the marker proves that
// the painter left that spot alone. Most tests draw once, hand a list of probes to expect_pixels,
// and clear the board before another variant if old pixels could mislead. Some go through the
// Win32 calls DrawEdge, DrawFocusRect and DrawFrameControl, others call plat::painter directly.
constexpr uint32_t kMarkerPixel = 0x010203;
// The same colour in the other byte order: canvas pixels hold red in the high byte (0x010203), a
// COLORREF holds it in the low byte (0x030201). The two constants must change together.
constexpr COLORREF kMarker = RGB(1, 2, 3);

// The GDI tests' canvas, cleared to a marker colour and read as COLORREFs.
struct Board : Canvas {
  Board(int w, int h) : Canvas(w, h, kMarkerPixel) {}
  // Puts the marker back, so that pixels of the previous drawing can't satisfy the next probes.
  void clear() {
    for (int i = 0; i < w * h; ++i) px[i] = kMarkerPixel;
  }
  // Reorders the channels and drops the top byte: the pixel 0x204080 comes back as RGB(0x20, 0x40,
  // 0x80), so it compares directly with GetSysColor.
  COLORREF at(int x, int y) const {
    uint32_t p = Canvas::at(x, y);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  // Returns a copy, which later drawing doesn't change. It takes the pixels as w * h values
  // without gaps between rows.
  std::vector<uint32_t> snapshot() const { return {px, px + w * h}; }
};

COLORREF sys(int i) { return GetSysColor(i); }

struct Probe {
  int x, y;
  COLORREF want;
};

// Uses EXPECT, so one wrong pixel doesn't hide the others. The text names the case and the point
// that failed.
void expect_pixels(const Board& c, std::initializer_list<Probe> probes, const std::string& what) {
  for (const Probe& p : probes) EXPECT_EQ(c.at(p.x, p.y), p.want) << what << " at (" << p.x << "," << p.y << ")";
}

TEST(Painter, EdgeColoursAndCornersByKind) {
  const COLORREF light = sys(COLOR_3DLIGHT), hi = sys(COLOR_BTNHIGHLIGHT), sh = sys(COLOR_BTNSHADOW),
                 dk = sys(COLOR_3DDKSHADOW), frame = sys(COLOR_WINDOWFRAME), window = sys(COLOR_WINDOW),
                 face = sys(COLOR_BTNFACE);
  // An edge has two rings, here at 0 and 9 (outer) and at 1 and 8 (inner), each with one colour
  // for top and left and one for bottom and right. BF_SOFT swaps the two top-left colours and
  // leaves the bottom-right pair as it is.
  struct Case {
    const char* name;
    UINT edge, flags;
    COLORREF outer_tl, inner_tl, outer_br, inner_br;
  } cases[] = {
      {"sunken", EDGE_SUNKEN, BF_RECT, sh, dk, hi, light},
      {"raised", EDGE_RAISED, BF_RECT, light, hi, dk, sh},
      {"raised soft", EDGE_RAISED, BF_RECT | BF_SOFT, hi, light, dk, sh},
      {"sunken soft", EDGE_SUNKEN, BF_RECT | BF_SOFT, dk, sh, hi, light},
      {"etched", EDGE_ETCHED, BF_RECT, sh, hi, hi, sh},
      {"bump", EDGE_BUMP, BF_RECT, light, dk, dk, light},
      {"flat", EDGE_SUNKEN, BF_RECT | BF_FLAT, sh, face, sh, face},
      {"mono", EDGE_RAISED, BF_RECT | BF_MONO, frame, window, frame, window},
  };
  for (const Case& c : cases) {
    // A new board for each case, so the probe at (5, 5) shows that an edge without BF_MIDDLE
    // doesn't touch the inside.
    Board cv(10, 10);
    RECT r{0, 0, 10, 10};
    ASSERT_TRUE(DrawEdge(cv.dc, &r, c.edge, c.flags)) << c.name;
    // The top-right and bottom-left corners belong to the bottom-right colour.
    expect_pixels(cv,
                  {{0, 0, c.outer_tl},
                   {1, 1, c.inner_tl},
                   {5, 0, c.outer_tl},
                   {0, 5, c.outer_tl},
                   {9, 9, c.outer_br},
                   {8, 8, c.inner_br},
                   {9, 0, c.outer_br},
                   {0, 9, c.outer_br},
                   {8, 1, c.inner_br},
                   {1, 8, c.inner_br},
                   {5, 5, kMarker}},
                  c.name);
    EXPECT_EQ(r.left, 0) << "no BF_ADJUST, no change";
  }
}

TEST(Painter, EdgeAdjustMiddleAndSingleSides) {
  Board cv(12, 12);
  RECT r{1, 1, 11, 11};
  // The edge is two lines thick, so BF_ADJUST moves 1 to 3 and 11 to 9. BF_MIDDLE fills what is
  // left with the face colour, and (0, 0) lies outside the rectangle.
  DrawEdge(cv.dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST | BF_MIDDLE);
  EXPECT_EQ(r.left, 3);
  EXPECT_EQ(r.top, 3);
  EXPECT_EQ(r.right, 9);
  EXPECT_EQ(r.bottom, 9);
  expect_pixels(cv, {{5, 5, sys(COLOR_BTNFACE)}, {0, 0, kMarker}}, "middle");

  cv.clear();
  RECT l{0, 0, 12, 12};
  // BDR_RAISEDINNER alone is one line thick, and only the sides named in the flags are drawn and
  // adjusted: left goes from 0 to 1, bottom from 12 to 11, top and right stay.
  DrawEdge(cv.dc, &l, BDR_RAISEDINNER, BF_LEFT | BF_BOTTOM | BF_ADJUST);
  EXPECT_EQ(l.left, 1);
  EXPECT_EQ(l.top, 0);
  EXPECT_EQ(l.right, 12);
  EXPECT_EQ(l.bottom, 11);
  expect_pixels(cv, {{0, 3, sys(COLOR_BTNHIGHLIGHT)}, {5, 11, sys(COLOR_BTNSHADOW)}, {5, 0, kMarker}, {11, 5, kMarker}},
                "left and bottom only");
  EXPECT_FALSE(DrawEdge(nullptr, &l, EDGE_SUNKEN, BF_RECT));
  EXPECT_FALSE(DrawEdge(cv.dc, nullptr, EDGE_SUNKEN, BF_RECT));
}

TEST(Painter, FocusRectIsADottedXorThatUndoesItself) {
  Board cv(20, 12);
  RECT fill{0, 0, 20, 12};
  // Each channel differs clearly from its inverse: 0x20 becomes 0xDF, 0x40 becomes 0xBF and 0x80
  // becomes 0x7F. An inverted pixel can't be taken for a plain one.
  plat::painter::fill(cv.dc, fill, RGB(0x20, 0x40, 0x80));
  const std::vector<uint32_t> before = cv.snapshot();
  RECT r{2, 2, 18, 10};
  ASSERT_TRUE(DrawFocusRect(cv.dc, &r));
  int changed = 0;
  for (int x = 2; x < 18; ++x) {
    // Along the top edge every other pixel is inverted.
    const bool inverted = cv.at(x, 2) == RGB(0xDF, 0xBF, 0x7F);
    EXPECT_TRUE(inverted || cv.at(x, 2) == RGB(0x20, 0x40, 0x80)) << x;
    // Neighbours must differ, which rules out a solid line or longer dashes. The top edge has 18 -
    // 2 = 16 pixels, so 8 of them are inverted.
    if (x > 2) { EXPECT_NE(inverted, cv.at(x - 1, 2) == RGB(0xDF, 0xBF, 0x7F)) << x; }
    changed += inverted;
  }
  EXPECT_EQ(changed, 8);
  EXPECT_EQ(cv.at(10, 6), RGB(0x20, 0x40, 0x80)) << "inside untouched";
  EXPECT_EQ(cv.at(1, 1), RGB(0x20, 0x40, 0x80)) << "outside untouched";
  // XOR with the same pattern twice gives the old value back. That holds only if the second call
  // starts the dots at the same place as the first.
  ASSERT_TRUE(DrawFocusRect(cv.dc, &r));
  EXPECT_EQ(cv.snapshot(), before);
  // Degenerate rectangles: one row, one column.
  for (RECT t : {RECT{3, 5, 15, 6}, RECT{4, 1, 5, 11}}) {
    DrawFocusRect(cv.dc, &t);
    DrawFocusRect(cv.dc, &t);
    EXPECT_EQ(cv.snapshot(), before);
  }
}

TEST(Painter, CheckBoxGlyphByState) {
  const COLORREF window = sys(COLOR_WINDOW), text = sys(COLOR_WINDOWTEXT), face = sys(COLOR_BTNFACE),
                 shadow = sys(COLOR_BTNSHADOW);
  // Where no mark is expected, the mark colour equals the inside colour, so the same probe points
  // also prove that no tick was drawn.
  struct Case {
    const char* name;
    UINT state;
    COLORREF inside, mark;
  } cases[] = {
      {"unchecked", DFCS_BUTTONCHECK, window, window},
      {"checked", DFCS_BUTTONCHECK | DFCS_CHECKED, window, text},
      {"disabled checked", DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, face, shadow},
      {"pushed", DFCS_BUTTONCHECK | DFCS_PUSHED, face, face},
  };
  for (const Case& c : cases) {
    Board cv(13, 13);
    RECT r{0, 0, 13, 13};
    ASSERT_TRUE(DrawFrameControl(cv.dc, &r, DFC_BUTTON, c.state)) << c.name;
    // Sunken 2-pixel border, 9 x 9 inside, the 7 x 7 mark one pixel in from it.
    expect_pixels(cv,
                  {{0, 0, sys(COLOR_BTNSHADOW)},
                   {1, 1, sys(COLOR_3DDKSHADOW)},
                   {12, 12, sys(COLOR_BTNHIGHLIGHT)},
                   {2, 2, c.inside},
                   {3, 3, c.inside},  // mark row 0 is empty on the left
                   {9, 3, c.mark},  // its top-right end
                   {3, 5, c.mark},  // the short stroke
                   {5, 9, c.mark},  // the bottom point
                   {10, 10, c.inside}},
                  c.name);
  }
  // The indeterminate state dithers the inside and greys the mark.
  Board cv(13, 13);
  RECT r{0, 0, 13, 13};
  DrawFrameControl(cv.dc, &r, DFC_BUTTON, DFCS_BUTTON3STATE | DFCS_CHECKED);
  // Two pixels side by side in the same row must differ, which a solid fill could not give.
  EXPECT_NE(cv.at(2, 2), cv.at(3, 2)) << "dithered";
  EXPECT_EQ(cv.at(9, 3), shadow);
}

TEST(Painter, RadioGlyph) {
  Board cv(16, 16);
  // The glyph is 12 x 12 with a margin of 2, so its outer ring touches rows 2 and 13 and its inner
  // ring rows 3 and 12. Column 6 crosses all four.
  RECT r{2, 2, 14, 14};
  DrawFrameControl(cv.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
  expect_pixels(cv,
                {{2, 2, kMarker},  // outside the circle
                 {6, 2, sys(COLOR_BTNSHADOW)},
                 {6, 13, sys(COLOR_BTNHIGHLIGHT)},
                 {6, 3, sys(COLOR_3DDKSHADOW)},
                 {6, 12, sys(COLOR_3DLIGHT)},
                 {5, 5, sys(COLOR_WINDOW)},
                 {7, 7, sys(COLOR_WINDOWTEXT)},  // the dot
                 {8, 8, sys(COLOR_WINDOWTEXT)}},
                "checked radio");
  cv.clear();
  // The dot must be gone: its former place at (7, 7) shows the window colour.
  DrawFrameControl(cv.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIO);
  EXPECT_EQ(cv.at(7, 7), sys(COLOR_WINDOW));
  // Unlike the normal glyph, the mask also paints outside the circle: the corner (2, 2) turns
  // white, while the circle turns black together with its border.
  DrawFrameControl(cv.dc, &r, DFC_BUTTON, DFCS_BUTTONRADIOMASK);
  expect_pixels(cv, {{2, 2, RGB(255, 255, 255)}, {7, 7, RGB(0, 0, 0)}, {6, 2, RGB(0, 0, 0)}}, "mask");
}

TEST(Painter, PushButtonFacesAndAdjustedRect) {
  Board cv(20, 20);
  RECT r{0, 0, 20, 20};
  // DFCS_ADJUSTRECT moves the rectangle inside the 2-pixel border, from 0 to 2 and from 20 to 18,
  // ready for the button's content. The outermost top-left line is the highlight, as in the soft
  // raised edge.
  DrawFrameControl(cv.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
  EXPECT_EQ(r.left, 2);
  EXPECT_EQ(r.bottom, 18);
  expect_pixels(cv, {{0, 0, sys(COLOR_BTNHIGHLIGHT)}, {19, 19, sys(COLOR_3DDKSHADOW)}, {10, 10, sys(COLOR_BTNFACE)}},
                "raised");
  RECT p{0, 0, 20, 20};
  // Pressing exchanges the outer corners: dark shadow at the top left, highlight at the bottom
  // right. The board isn't cleared, because both probed corners are painted again.
  DrawFrameControl(cv.dc, &p, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
  EXPECT_EQ(p.left, 0) << "no adjustment without DFCS_ADJUSTRECT";
  expect_pixels(cv, {{0, 0, sys(COLOR_3DDKSHADOW)}, {19, 19, sys(COLOR_BTNHIGHLIGHT)}}, "pushed");
}

TEST(Painter, ScrollArrowsCentreAndEmboss) {
  Board cv(16, 16);
  RECT r{0, 0, 16, 16};
  // The arrow's rows are 7, 5, 3 and 1 pixels wide, from y = 6 to y = 9. The face at (6, 9) and
  // (7, 10) shows that the tip is a single pixel and the last row.
  DrawFrameControl(cv.dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN);
  const COLORREF t = sys(COLOR_BTNTEXT), f = sys(COLOR_BTNFACE);
  // The 7 x 4 arrow inside the 12 x 12 face: base row y=6 from x=4 to 10, tip at (7, 9).
  expect_pixels(cv,
                {{4, 6, t},
                 {10, 6, t},
                 {3, 6, f},
                 {7, 9, t},
                 {6, 9, f},
                 {7, 10, f},
                 {0, 0, sys(COLOR_3DLIGHT)},
                 {1, 1, sys(COLOR_BTNHIGHLIGHT)}},
                "down");
  cv.clear();
  // A pressed arrow moves by one pixel right and down: the base's left end from (4, 6) to (5, 7),
  // the tip from (7, 9) to (8, 10).
  DrawFrameControl(cv.dc, &r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_PUSHED);
  expect_pixels(cv, {{5, 7, t}, {8, 10, t}, {0, 0, sys(COLOR_BTNSHADOW)}}, "pushed shifts");
  cv.clear();
  // A disabled arrow is drawn twice, the highlight copy one pixel right and down of the shadow
  // copy. The base's right end (10, 9) gets a highlight at (11, 10). Both copies cover (10, 9), so
  // the shadow one must be drawn last.
  DrawFrameControl(cv.dc, &r, DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE);
  expect_pixels(cv, {{7, 6, sys(COLOR_BTNSHADOW)}, {11, 10, sys(COLOR_BTNHIGHLIGHT)}, {10, 9, sys(COLOR_BTNSHADOW)}},
                "embossed");
}

TEST(Painter, SizeGripGroovesFromTheCorner) {
  Board cv(16, 16);
  RECT r{0, 0, 16, 16};
  // With n = 30 - x - y, the probes find the face at n = 0 and 1, shadow at 2, highlight at 4,
  // face at 5, and the last highlight at n = 12 before the face at 13. Points such as (15, 13),
  // (14, 14) and (13, 15) share n = 2 and so one colour.
  DrawFrameControl(cv.dc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  const COLORREF sh = sys(COLOR_BTNSHADOW), hi = sys(COLOR_BTNHIGHLIGHT), f = sys(COLOR_BTNFACE);
  // Diagonals x + y = 30 - n from the bottom-right corner (15, 15).
  expect_pixels(cv,
                {{15, 15, f},
                 {15, 14, f},
                 {15, 13, sh},
                 {13, 15, sh},
                 {14, 14, sh},
                 {15, 11, hi},
                 {12, 14, hi},
                 {15, 10, f},
                 {15, 3, hi},
                 {15, 2, f},
                 {0, 0, f}},
                "grip");
  cv.clear();
  // DFCS_TRANSPARENT leaves out the background, so the far corner keeps the marker while the
  // grooves are still drawn.
  DrawFrameControl(cv.dc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP | DFCS_TRANSPARENT);
  expect_pixels(cv, {{0, 0, kMarker}, {15, 13, sh}}, "transparent");
}

TEST(Painter, CaptionBarGradientButtonsAndTitle) {
  Board cv(200, 18);
  RECT r{0, 0, 200, 18};
  plat::painter::caption(cv.dc, r, "Ardentix Options", true, plat::painter::kCaptionClose);
  // Only the left end of the bar is probed, where the gradient starts with the plain active
  // colour.
  EXPECT_EQ(cv.at(0, 0), sys(COLOR_ACTIVECAPTION));
  // The close button: 16 x 14, 2 pixels from the right, centred vertically.
  const RECT close =
      plat::painter::caption_button_rect(r, plat::painter::kCaptionClose, plat::painter::CaptionPart::Close);
  EXPECT_EQ(close.right, 198);
  EXPECT_EQ(close.left, 182);
  EXPECT_EQ(close.top, 2);
  EXPECT_EQ(close.bottom, 16);
  EXPECT_EQ(cv.at(182, 2), sys(COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(cv.at(186, 5), sys(COLOR_BTNTEXT)) << "the cross's top-left stroke";
  int text_pixels = 0;
  // The count stops at x = 99, well left of the button at 182, so only the title can add to it.
  // The limit is low because the exact number depends on the font.
  for (int x = 2; x < 100; ++x)
    for (int y = 2; y < 16; ++y) text_pixels += cv.at(x, y) == sys(COLOR_CAPTIONTEXT);
  EXPECT_GT(text_pixels, 20) << "the title is drawn in the caption text colour";
  // A button that isn't among the given flags gets an empty rectangle, so a caller can ask for any
  // part without testing the flags first.
  RECT none = plat::painter::caption_button_rect(r, plat::painter::kCaptionClose, plat::painter::CaptionPart::Min);
  EXPECT_EQ(none.right - none.left, 0);
  RECT min = plat::painter::caption_button_rect(
      r, plat::painter::kCaptionClose | plat::painter::kCaptionMin | plat::painter::kCaptionMax,
      plat::painter::CaptionPart::Min);
  // Close starts at 182, the gap of 2 puts maximise's right edge at 180, and its width of 16 puts
  // minimise's right edge at 164.
  EXPECT_EQ(min.right, 180 - 16) << "minimise touches maximise, 2 pixels left of close";
}

TEST(Painter, ScrollBarPartsAndThumb) {
  Board cv(16, 100);
  RECT r{0, 0, 16, 100};
  // Two 16-pixel buttons leave a track from 16 to 84. The thumb's position counts from the start
  // of the track, so the thumb covers 36 to 66 and the pressed page-down area 66 to 84.
  plat::painter::ScrollBarLook look;
  look.thumb_pos = 20;
  look.thumb_size = 30;
  look.pressed = plat::painter::ScrollPart::PageDown;
  plat::painter::scroll_bar(cv.dc, r, look);
  expect_pixels(cv,
                {{0, 0, sys(COLOR_3DLIGHT)},  // up button
                 {0, 36, sys(COLOR_3DLIGHT)},  // thumb top-left (16 + 20)
                 {8, 50, sys(COLOR_BTNFACE)},  // thumb face
                 {8, 70, sys(COLOR_3DDKSHADOW)},  // pressed page-down area
                 {15, 99, sys(COLOR_3DDKSHADOW)}},  // down button's corner
                "scroll bar");
  EXPECT_NE(cv.at(4, 20), cv.at(5, 20)) << "the track is dithered";
  // A bar 20 pixels long has no room for two 16-pixel buttons, so each gets half: 20 / 2 = 10.
  EXPECT_EQ(plat::painter::scroll_button_length(RECT{0, 0, 16, 20}, true), 10);
}

TEST(Painter, TabCutsItsTopCornersAndStaysOpenBelow) {
  Board cv(20, 12);
  // The right side is two lines, shadow at x = 18 and dark shadow at x = 19, and both run down to
  // the last row. The left side is a single highlight line.
  plat::painter::tab(cv.dc, RECT{0, 0, 20, 12});
  const COLORREF hi = sys(COLOR_BTNHIGHLIGHT), sh = sys(COLOR_BTNSHADOW), dk = sys(COLOR_3DDKSHADOW),
                 f = sys(COLOR_BTNFACE);
  expect_pixels(cv,
                {{0, 1, f},  // the cut corners show the face
                 {1, 1, hi},
                 {2, 0, hi},
                 {17, 0, hi},
                 {18, 0, f},
                 {18, 1, dk},
                 {0, 11, hi},
                 {18, 11, sh},
                 {19, 11, dk},
                 {10, 11, f}},  // no bottom edge: the tab opens onto its panel
                "tab");
}

TEST(Painter, ExpanderShowsPlusOrMinus) {
  for (bool open : {false, true}) {
    Board cv(11, 11);
    // The point is the centre: the box reaches 4 pixels each way, from 1 to 9, and the sign 2
    // pixels, from 3 to 7. Only (5, 3), on the vertical stroke, tells plus from minus.
    plat::painter::expander(cv.dc, POINT{5, 5}, open);
    const COLORREF sign = sys(COLOR_WINDOWTEXT);
    expect_pixels(cv,
                  {{1, 1, sys(COLOR_BTNSHADOW)},
                   {9, 9, sys(COLOR_BTNSHADOW)},
                   {0, 0, kMarker},
                   {3, 5, sign},
                   {7, 5, sign},
                   {2, 5, sys(COLOR_WINDOW)},
                   {5, 3, open ? sys(COLOR_WINDOW) : sign}},
                  open ? "minus" : "plus");
  }
}

TEST(Painter, ShadesFillOrFrame) {
  struct Case {
    plat::painter::Shade shade;
    int color;
  } cases[] = {{plat::painter::Shade::Black, COLOR_WINDOWFRAME},
               {plat::painter::Shade::Gray, COLOR_BTNSHADOW},
               {plat::painter::Shade::White, COLOR_BTNHIGHLIGHT}};
  for (const Case& c : cases) {
    // The border pixels (0, 0) and (5, 3) are painted either way. (3, 3) is the probe that tells a
    // frame from a filled rectangle.
    for (bool frame : {false, true}) {
      Board cv(6, 6);
      plat::painter::shade(cv.dc, RECT{0, 0, 6, 6}, c.shade, frame);
      const std::string what = "colour " + std::to_string(c.color) + (frame ? " frame" : " rect");
      expect_pixels(cv, {{0, 0, sys(c.color)}, {5, 3, sys(c.color)}, {3, 3, frame ? kMarker : sys(c.color)}}, what);
    }
  }
}

TEST(Painter, EmbossedTextAndSelectionColours) {
  Board cv(60, 20);
  SelectObject(cv.dc, GetStockObject(DEFAULT_GUI_FONT));
  // Red text and an opaque background are set on purpose: if the painter used either of them, it
  // would show in the counts below. Both must also be back in place after the call.
  SetTextColor(cv.dc, RGB(200, 0, 0));
  SetBkMode(cv.dc, OPAQUE);
  // The cast is needed because the literal's character type is char16_t. The 2 is the number of
  // characters.
  plat::painter::embossed_text(cv.dc, reinterpret_cast<LPCWSTR>(u"Il"), 2, RECT{0, 0, 60, 20}, DT_SINGLELINE);
  // Glyph edges are smoothed, so colours count when they come near.
  auto near = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) < 24 && std::abs(GetGValue(a) - GetGValue(b)) < 24 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 24;
  };
  int light = 0, dark = 0, reddish = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 60; ++x) {
      const COLORREF c = cv.at(x, y);
      light += near(c, plat::painter::emboss_light());
      dark += near(c, plat::painter::emboss_dark());
      // A pixel counts as reddish when red exceeds green by more than 40, which grey shades and
      // the marker never do.
      reddish += GetRValue(c) > GetGValue(c) + 40;
    }
  EXPECT_GT(dark, 5);
  EXPECT_GT(light, 5) << "the light copy shows beside the dark one";
  EXPECT_EQ(reddish, 0) << "the DC's own text colour is not used";
  EXPECT_EQ(cv.at(59, 19), kMarker) << "the background stays transparent";
  EXPECT_EQ(GetTextColor(cv.dc), RGB(200, 0, 0));
  EXPECT_EQ(GetBkMode(cv.dc), OPAQUE);

  // Unlike embossed_text, selection leaves its text colour set in the DC, so that the caller can
  // draw the item's text next.
  for (bool focused : {true, false}) {
    plat::painter::selection(cv.dc, RECT{0, 0, 10, 10}, focused);
    EXPECT_EQ(cv.at(5, 5), sys(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    EXPECT_EQ(GetTextColor(cv.dc), sys(focused ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
  }
}

TEST(Painter, DarkFrameOfAnyThicknessMovesTheRectInside) {
  for (int thickness : {1, 2}) {
    Board cv(10, 10);
    RECT r{0, 0, 10, 10};
    // The rectangle is passed by reference and shrinks by the thickness on each side. Column
    // thickness - 1 is the last dark one, and column thickness still shows the marker.
    plat::painter::dark_frame(cv.dc, r, thickness);
    EXPECT_EQ(r.left, thickness);
    EXPECT_EQ(r.bottom, 10 - thickness);
    const COLORREF black = RGB(0, 0, 0);
    expect_pixels(cv, {{0, 0, black}, {9, 5, black}, {thickness - 1, 5, black}, {thickness, 5, kMarker}},
                  std::to_string(thickness) + " pixels");
  }
}

TEST(Painter, UnknownFrameControlKindsFail) {
  Board cv(8, 8);
  RECT r{0, 0, 8, 8};
  EXPECT_FALSE(DrawFrameControl(cv.dc, &r, 99, 0));
  // A known kind with an unknown state must fail like an unknown kind, and neither may draw
  // anything first.
  EXPECT_FALSE(DrawFrameControl(cv.dc, &r, DFC_CAPTION, 7));
  EXPECT_EQ(cv.at(3, 3), kMarker);
}

}  // namespace
