// DrawTextA/W on a 32-bpp memory DC. With an opaque background every line fills its cell,
// so the painted boxes show where DrawText put each line.
#include <gtest/gtest.h>

#include "text_dc.h"

namespace {

// Each test here starts with an opaque red background, so a painted line shows as a red cell on
// white and its edges can be probed pixel by pixel. Tests that need the ink of the glyphs alone
// switch to TRANSPARENT first.
class DrawTextTest : public TextDc {
 protected:
  // Expected height of one line in pixels. The vertical expectations below are built from it, so
  // they hold only while the inherited DC's font has a 13-pixel cell.
  int lh = 13;
  void SetUp() override {
    TextDc::SetUp();
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(255, 0, 0));
  }
};

}  // namespace

TEST_F(DrawTextTest, PlacesLinesByTheFormatFlags) {
  const RECT rc{10, 10, 210, 60};
  const int w1 = width("Options"), w2 = width("two");
  struct Case {
    const char* text;
    UINT format;
    RECT want;  // the painted box
    // Distance from rc.top to the bottom of the text, not always the text height: DT_VCENTER gives
    // (50 - 13) / 2 + 13 = 31 and DT_BOTTOM the full 50. Empty text still returns one line, though
    // it paints nothing and its wanted box is inverted (left 320, right 0).
    int ret;
  } cases[] = {
      {"Options", DT_SINGLELINE, {10, 10, 10 + w1, 10 + lh}, lh},
      {"Options", DT_SINGLELINE | DT_CENTER, {10 + (200 - w1) / 2, 10, 10 + (200 - w1) / 2 + w1, 10 + lh}, lh},
      {"Options", DT_SINGLELINE | DT_RIGHT, {210 - w1, 10, 210, 10 + lh}, lh},
      {"Options",
       DT_SINGLELINE | DT_VCENTER,
       {10, 10 + (50 - lh) / 2, 10 + w1, 10 + (50 - lh) / 2 + lh},
       (50 - lh) / 2 + lh},
      {"Options", DT_SINGLELINE | DT_BOTTOM | DT_RIGHT, {210 - w1, 60 - lh, 210, 60}, 50},
      // DT_VCENTER and DT_BOTTOM act on single lines only.
      {"Options\ntwo", DT_VCENTER, {10, 10, 10 + w1, 10 + 2 * lh}, 2 * lh},
      {"two\nOptions", DT_RIGHT, {210 - w1, 10, 210, 10 + 2 * lh}, 2 * lh},
      {"", DT_SINGLELINE, {320, 120, 0, 0}, lh},
  };
  for (const Case& c : cases) {
    // Without this the box would also include what earlier cases painted.
    clear();
    RECT r = rc;
    EXPECT_EQ(DrawTextA(dc, c.text, -1, &r, c.format), c.ret) << c.text << " " << c.format;
    EXPECT_EQ(ink_box(), c.want) << c.text << " " << c.format;
    EXPECT_TRUE(r == rc) << "the rectangle is only changed by DT_CALCRECT";
  }
  // Centred lines each centre on their own width.
  clear();
  // The painted box only shows the wider line, so the start of the narrower second line is probed
  // directly: its first pixel is red and the one to the left is still white.
  RECT r = rc;
  DrawTextA(dc, "Options\ntwo", -1, &r, DT_CENTER);
  int x2 = 10 + (200 - w2) / 2;
  EXPECT_EQ(pixel(x2, 10 + lh), kRed);
  EXPECT_EQ(pixel(x2 - 1, 10 + lh), kWhite);
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing) {
  const int w1 = width("Options"), w2 = width("Fonts and Colors");
  struct Case {
    const char* text;
    int width;
    UINT format;
    int right, bottom;  // relative to the rectangle's top-left
  } cases[] = {
      {"Options", 5, DT_SINGLELINE, w1, lh},
      {"Options\nFonts and Colors", 500, 0, w2, 2 * lh},
      {"Fonts and Colors", width("Fonts and"), DT_WORDBREAK, width("Fonts and"), 2 * lh},
      {"Fonts and Colors", width("Colors"), DT_WORDBREAK, width("Colors"), 3 * lh},
      {"Fonts and Colors", 10, DT_SINGLELINE | DT_END_ELLIPSIS, w2, lh},
      {"", 50, 0, 0, lh},
      {"&Use defaults", 500, DT_SINGLELINE, width("Use defaults"), lh},
      {"a\r\n\r\nb", 500, 0, std::max(width("a"), width("b")), 3 * lh},
      // The widest word widens the measured rectangle.
      {"Fonts and Colors", 1, DT_WORDBREAK, std::max({width("Fonts"), width("and"), width("Colors")}), 3 * lh},
  };
  for (const Case& c : cases) {
    // The bottom starts only 5 pixels below the top, so a call that leaves it alone fails. The
    // right edge goes in as the wrapping width and comes out as the measured one: "Options" grows
    // from 5 to w1, while the two-line text shrinks from 500 to w2.
    RECT r{20, 30, 20 + c.width, 35};
    EXPECT_EQ(DrawTextA(dc, c.text, -1, &r, c.format | DT_CALCRECT), c.bottom) << c.text;
    EXPECT_TRUE(r == (RECT{20, 30, 20 + c.right, 30 + c.bottom})) << c.text << " got " << r;
  }
  // The loop never clears the bitmap, so this covers all its calls at once.
  EXPECT_TRUE(empty(ink_box())) << "nothing was drawn";
  // Word-break centred, as owner-drawn buttons use it: measured, then drawn in that box.
  RECT r{0, 0, width("Fonts and"), 0};
  DrawTextA(dc, "Fonts and Colors", -1, &r, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
  EXPECT_EQ(r.bottom, 2 * lh);
}

TEST_F(DrawTextTest, WordBreakDrawsEveryLine) {
  RECT rc{10, 10, 10 + width("Enhanced Syntax"), 100};
  EXPECT_EQ(DrawTextA(dc, "Enhanced Syntax Coloring", -1, &rc, DT_WORDBREAK), 2 * lh);
  EXPECT_EQ(ink_box(), (RECT{10, 10, 10 + width("Enhanced Syntax"), 10 + 2 * lh}));
  // The wider first line hides the second in the box, so the end of "Coloring" is probed. Right
  // edges are exclusive, hence white at its width and red one pixel before.
  EXPECT_EQ(pixel(10 + width("Coloring"), 10 + lh), kWhite) << "the second line is 'Coloring'";
  EXPECT_EQ(pixel(10 + width("Coloring") - 1, 10 + lh), kRed);
}

TEST_F(DrawTextTest, EditControlHidesAPartlyVisibleLastLine) {
  // Room for one whole line and 13 / 2 = 6 rows of the next: the box ends at 23 when the second
  // line is dropped and at 29 when it is cut.
  RECT rc{10, 10, 200, 10 + lh + lh / 2};
  DrawTextA(dc, "one\ntwo", -1, &rc, DT_EDITCONTROL);
  EXPECT_EQ(ink_box().bottom, 10 + lh);
  clear();
  DrawTextA(dc, "one\ntwo", -1, &rc, 0);
  EXPECT_EQ(ink_box().bottom, rc.bottom) << "clipped by the rectangle otherwise";
}

TEST_F(DrawTextTest, ClipsToTheRectangleUnlessNoClip) {
  SetBkMode(dc, TRANSPARENT);
  RECT rc{10, 10, 30, 20};
  DrawTextA(dc, "Performance", -1, &rc, DT_SINGLELINE);
  RECT box = ink_box();
  EXPECT_LE(box.right, 30);
  EXPECT_LE(box.bottom, 20);
  clear();
  DrawTextA(dc, "Performance", -1, &rc, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(ink_box().right, 30);
}

TEST_F(DrawTextTest, PrefixUnderlinesTheMnemonic) {
  SetBkMode(dc, TRANSPARENT);
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  const int ws = width("S"), wall = width("Save");
  // The underline row lies below the baseline, inside the descent.
  auto underline_row = [&]() {
    // A row counts only if every pixel across the S is inked. No letter of "Save" descends below
    // the baseline, so such a row cannot come from the glyphs.
    for (int y = 10 + tm.tmAscent; y < 10 + tm.tmHeight; ++y) {
      int run = 0;
      for (int x = 10; x < 10 + ws; ++x) run += pixel(x, y) != kWhite;
      if (run == ws) return y;
    }
    return -1;
  };
  struct Case {
    UINT format;
    bool underline, glyphs;
  } cases[] = {
      {0, true, true},
      {DT_HIDEPREFIX, false, true},
      {DT_PREFIXONLY, true, false},
  };
  for (const Case& c : cases) {
    clear();
    RECT rc{10, 10, 200, 40};
    DrawTextA(dc, "&Save", -1, &rc, DT_SINGLELINE | c.format);
    int row = underline_row();
    EXPECT_EQ(row >= 0, c.underline) << c.format;
    if (row >= 0) {
      for (int x = 10 + ws + 1; x < 10 + wall; ++x) EXPECT_EQ(pixel(x, row), kWhite) << "only under S";
    }
    // Ink above the baseline can only come from letters, since the underline lies in the descent;
    // DT_PREFIXONLY must leave none.
    int above = 0;
    for (int y = 10; y < 10 + tm.tmAscent; ++y)
      for (int x = 10; x < 10 + wall; ++x) above += pixel(x, y) != kWhite;
    EXPECT_EQ(above > 0, c.glyphs) << c.format;
  }
  // "&&" is a literal ampersand; DT_NOPREFIX shows the text as it is.
  RECT r{0, 0, 500, 0};
  DrawTextA(dc, "a&&b", -1, &r, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(r.right, width("a&b"));
  r = RECT{0, 0, 500, 0};
  DrawTextA(dc, "a&&b", -1, &r, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(r.right, width("a&&b"));
}

TEST_F(DrawTextTest, EllipsisAndModifyString) {
  const int limit = width("Enhanc...");
  char text[] = "Enhanced Syntax\0guard";
  RECT rc{10, 10, 10 + limit, 40};
  DrawTextA(dc, text, -1, &rc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_STREQ(text, "Enhanc...");
  // The text has 15 characters and its terminator at index 15, so the guard starts at 16 and must
  // survive the rewriting in place.
  EXPECT_STREQ(text + 16, "guard");
  EXPECT_EQ(ink_box(), (RECT{10, 10, 10 + limit, 10 + lh}));
  // The ellipsis form of a short text is longer than the text: only its own characters are
  // written.
  char16_t wide[] = u"abcd\0guard";
  RECT tiny{0, 0, width("a..."), 20};
  DrawTextW(dc, wide, 4, &tiny, DT_SINGLELINE | DT_END_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_EQ(std::u16string(wide, 4), u"a...");
  EXPECT_EQ(std::u16string(wide + 5), u"guard");
  char path[] = "C:\\Program Files\\Ardentix\\options.dll";
  RECT pr{0, 0, width("C:\\Pro...\\options.dll"), 20};
  DrawTextA(dc, path, -1, &pr, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_MODIFYSTRING);
  EXPECT_STREQ(path, "C:\\Pro...\\options.dll");
}

TEST_F(DrawTextTest, TabsExpandAndNarrowTextIsCodePage1252) {
  TEXTMETRICW tm;
  GetTextMetricsW(dc, &tm);
  RECT r{0, 0, 500, 0};
  DrawTextA(dc, "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  // The tab jumps to the next stop, 8 average widths from the start, so the width of "a"
  // disappears from the sum.
  EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + width("b"));
  // With DT_TABSTOP the second byte is the tab length, so DT_CALCRECT cannot go with it: drawn.
  SetBkMode(dc, OPAQUE);
  r = RECT{0, 0, 500, 20};
  DrawTextA(dc, "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (2 << 8));
  EXPECT_EQ(ink_box().right, 2 * tm.tmAveCharWidth + width("b"));
  RECT ra{0, 0, 500, 0}, rw{0, 0, 500, 0};
  // In code page 1252 the bytes E9 and 80 are U+00E9 and U+20AC. The second tells it from Latin-1,
  // where 80 is a control character.
  DrawTextA(dc, "caf\xE9 \x80", -1, &ra, DT_SINGLELINE | DT_CALCRECT);
  DrawTextW(dc, u"caf\u00E9 \u20AC", -1, &rw, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_TRUE(ra == rw);
  // A null rectangle is answered with 0 and must not be dereferenced.
  EXPECT_EQ(DrawTextA(dc, "x", -1, nullptr, 0), 0);
}
