// Measuring, lines, tags, links and animation steps of the renderer.
#include <plat/shell.h>

#include "fixture.h"
#include "kernel/kernel_internal.h"

namespace {

// Runs the HTML renderer against a memory surface and checks the sizes, line records, link areas
// and pixels it produces. Most tests measure a text first and then draw it, because the measure
// pass leaves the prepared text and line records that the draw pass uses. Link areas come from
// drawing and pile up until the next measuring. Some tests instead call single steps such as tag
// dispatch or wrapping after BeginPass, or set the probe's fields directly. Each test gets its own
// surface and drawer, so style sheets and widths do not carry over.
class HtmlLayout : public ::testing::Test {
 protected:
  SIZE Measure(const char* text) {
    // Starting from -1 makes a call that never writes the size visible, since 0 is a valid result.
    SIZE size{-1, -1};
    drawer.MeasureHtml(surface.dc(), text, &size);
    return size;
  }
  SIZE Extent(const char* text) {
    SIZE size{0, 0};
    GetTextExtentPoint32A(surface.dc(), text, static_cast<int>(strlen(text)), &size);
    return size;
  }
  void Draw(int width = 400, int height = 300) {
    RECT rect{0, 0, width, height};
    drawer.RenderHtml(surface.dc(), &rect);
  }
  // Measures the text with a font selected as the body rule asks, to compare extents.
  SIZE BodyExtent(const char* text) {
    // This starts a pass on the shared drawer and overwrites its style, so results of an earlier
    // Measure should be copied before calling it.
    drawer.BeginPass(surface.dc(), true);
    drawer.ApplyDeclarations(drawer.FindStyleRule("body"), &drawer.style);
    LOGFONTA lf{};
    lf.lfHeight = drawer.style.fontSize;
    lf.lfWeight = drawer.style.fontWeight;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The structure was zeroed, so copying at most LF_FACESIZE - 1 characters leaves the name
    // terminated even when it is cut.
    strncpy(lf.lfFaceName, drawer.style.fontFace.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(surface.dc(), font);
    SIZE size = Extent(text);
    // The font must be deselected before it is deleted, and the DC gets back the font it had.
    SelectObject(surface.dc(), old);
    DeleteObject(font);
    return size;
  }
  Surface surface;
  Probe drawer;
};

TEST_F(HtmlLayout, MeasuredSizes) {
  EXPECT_EQ(Measure("").cx, 0);
  EXPECT_EQ(Measure(nullptr).cy, 0);
  const SIZE x = BodyExtent("x");
  const SIZE one = Measure("x");
  // A measured text is one pixel wider and higher than its extent. The other tests add or subtract
  // this 1.
  EXPECT_EQ(one.cx, x.cx + 1);
  EXPECT_EQ(one.cy, x.cy + 1);

  const SIZE nothing = Measure("<b></b><zzz>");
  // Tags without any text still count as input, so the size is that extra pixel alone, unlike the
  // 0 of an empty or null text.
  EXPECT_EQ(nothing.cx, 1);
  EXPECT_EQ(nothing.cy, 1);
  EXPECT_TRUE(drawer.PreparedText().empty()) << "a text that measures to nothing draws nothing";

  const SIZE line = Measure("a b c d e f g h i j k l m n o p");
  EXPECT_EQ(line.cy, one.cy) << "without a maximum width nothing wraps";
}

TEST_F(HtmlLayout, LineBreaksAndTheirCounts) {
  const int one = Measure("a<br>b").cy;
  const int three = Measure("a<br=3>b").cy;
  // The extra pixel is taken off to get the height of a line by itself.
  const int lineHeight = Measure("a").cy - 1;
  // The first break only ends the line of a. The two further ones each add an empty line.
  EXPECT_EQ(three - one, 2 * lineHeight);
  EXPECT_EQ(Measure("a</br>b").cy, one) << "the closing form breaks too";
  EXPECT_EQ(Measure("a\r\nb").cy, one);
  // A huge count is bounded: the size stays finite and positive.
  const SIZE huge = Measure("a<br=2000000000>b");
  EXPECT_GT(huge.cy, three);
  EXPECT_LT(huge.cy, 1 << 28);
}

TEST_F(HtmlLayout, TabStops) {
  drawer.BeginPass(surface.dc(), true);
  // Stops lie every 32 pixels, and a position already on a stop moves to the next. From 5 two tabs
  // lead to (0 + 2) * 32 = 64. A count of 0 acts as one tab, so 32 goes to 64.
  struct Case {
    int x, count, expected;
  } cases[] = {{0, 1, 32}, {5, 1, 32}, {5, 2, 64}, {32, 0, 64}, {31, 1, 32}};
  for (const Case& c : cases) {
    int x = c.x;
    drawer.AdvanceTab(x, c.count);
    EXPECT_EQ(x, c.expected) << c.x << " count " << c.count;
  }
}

TEST_F(HtmlLayout, PercentRuleIsMeasuredNarrowAndDrawnToItsShare) {
  // While measuring there is no final width to take half of, so only the percentage is kept in the
  // line record and applied when drawing.
  Measure("<hr width=50%>");
  ASSERT_FALSE(drawer.LineRecords().empty());
  EXPECT_EQ(drawer.LineRecords()[0].widthPercent, 50);
  EXPECT_GE(drawer.LineRecords()[0].height, 9) << "a rule line is its thickness plus 8 high";
  Draw(200);
  // The rule is drawn in the middle of its line. Half of 200 is 100, so x 98 is still on it and x
  // 150 is not.
  const int y = drawer.LineRecords()[0].height / 2;
  EXPECT_EQ(surface.pixel(10, y), 0x000000u);
  EXPECT_EQ(surface.pixel(98, y), 0x000000u);
  EXPECT_EQ(surface.pixel(150, y), 0xFFFFFFu);
}

TEST_F(HtmlLayout, TagsChangeTheStyle) {
  drawer.BeginPass(surface.dc(), true);
  POINT pos{0, 0};
  SIZE size{0, 0};
  // The tag name goes in as a modifiable copy, while pos and size are shared by all calls in this
  // test.
  auto tag = [&](const char* name, const char* attributes = "") {
    std::string n = name;
    drawer.DispatchTag(n, attributes, pos, size);
  };
  // One b gives 800, as seen further down, and a second one stops at 900. Two closing tags must
  // undo both steps, and a third must not go below the starting weight.
  tag("b");
  tag("b");
  EXPECT_EQ(drawer.style.fontWeight, 900);
  tag("/b");
  tag("/b");
  EXPECT_EQ(drawer.style.fontWeight, 400);
  tag("/b");
  EXPECT_EQ(drawer.style.fontWeight, 400) << "a closing tag without its opening one";
  tag("i");
  tag("i");
  EXPECT_EQ(drawer.style.italic, 0) << "each i toggles";
  tag("/i");
  tag("/i");
  // Only b is open here, so the closing i has nothing of its own to undo and must not take the
  // bold style off the stack.
  tag("b");
  tag("/i");
  EXPECT_EQ(drawer.style.fontWeight, 800) << "a closing i leaves bold in force";
  tag("/b");
  tag("font", "bkgnd=transparent");
  EXPECT_EQ(drawer.style.bkMode, TRANSPARENT);
  // Naming a background colour also switches the mode to opaque. A plain size of 5 is a step of
  // the HTML size scale and becomes 18, not 5 pixels.
  tag("font", "bkgnd=red color=#0000ff size=5 face=\"Courier New\"");
  EXPECT_EQ(drawer.style.bkMode, OPAQUE);
  EXPECT_EQ(drawer.style.bkColor, RGB(255, 0, 0));
  EXPECT_EQ(drawer.style.textColor, RGB(0, 0, 255));
  EXPECT_EQ(drawer.style.fontSize, 18);
  EXPECT_EQ(drawer.style.fontFace, "Courier New");
  tag("/font");
  tag("/font");
  EXPECT_EQ(drawer.style.bkMode, TRANSPARENT);
  // An empty stack shows that the opening tags so far were undone once each and the surplus
  // closing ones removed nothing.
  EXPECT_TRUE(drawer.styleStack.empty());
  tag("bottom");
  EXPECT_EQ(drawer.style.vertAlign, 2);
  tag("/middle");
  EXPECT_EQ(drawer.style.vertAlign, 3) << "a closing middle pairs with bottom";
}

TEST_F(HtmlLayout, TextTransformCapitalizes) {
  drawer.ParseStyleSheet("body {font-size:16px} .cap {text-transform:capitalize}");
  // Capitalizing also lowers the remaining letters. If only the first ones were raised, the width
  // would be that of HELLO WORLD.
  const SIZE mixed = Measure("<span class=cap>hELLO wORLD</span>");
  EXPECT_EQ(mixed.cx, BodyExtent("Hello World").cx + 1);
}

TEST_F(HtmlLayout, JustifiedLinesFillTheWidth) {
  drawer.ParseStyleSheet("body {font-size:16px}");
  drawer.maxWidth = 150;
  // The whole text is one link, so each line yields a link area whose right edge tells where that
  // line ends.
  const char* text = "<justify><a href=http://x/>one two three four five six seven eight nine ten</a>";
  Measure(text);
  // At least three lines are needed so that the loop below sees two wrapped ones before the last.
  ASSERT_GE(drawer.LineRecords().size(), 3u);
  Draw(150);
  ASSERT_GE(drawer.LinkAreas().size(), 3u);
  for (size_t i = 0; i + 1 < drawer.LinkAreas().size(); ++i)
    EXPECT_EQ(drawer.LinkAreas()[i].box.right, 150) << "wrapped line " << i;
  EXPECT_LT(drawer.LinkAreas().back().box.right, 150) << "the last line keeps its spacing";
}

TEST_F(HtmlLayout, WrappingCutsAtBreakCharacters) {
  drawer.BeginPass(surface.dc(), true);
  // The room ends inside the second half of the word, so the cut has to move back to the hyphen,
  // which stays with the first piece. The width is passed in as the room left and comes back as
  // the width of the piece.
  const int room = Extent("well-kn").cx + 1;
  std::string text = "well-known fact";
  int width = room;
  EXPECT_EQ(drawer.WrapText(text, 1000, width), "well-");
  EXPECT_EQ(text, "known fact");
  EXPECT_EQ(width, Extent("well-").cx);

  text = "wellknown";
  width = Extent("wel").cx;
  // Room equal to the full line width means the line is still empty. Moving the word down would
  // gain nothing, so it is cut where the room ends.
  EXPECT_EQ(drawer.WrapText(text, width, width), "wel") << "an empty line cuts the word";
  EXPECT_EQ(text, "lknown");

  text = "wellknown";
  width = 5;
  // With less room than the full 1000 something already stands on the line. The empty result asks
  // the caller to break the line and try again with full room.
  EXPECT_EQ(drawer.WrapText(text, 1000, width), "") << "a started line is ended first";
  EXPECT_EQ(width, 0);

  text = "w";
  width = 1;
  // Taking one character even when it does not fit keeps the caller's loop moving. Otherwise the
  // same text would come back forever.
  EXPECT_EQ(drawer.WrapText(text, 1, width), "w") << "at least one character is taken";
  EXPECT_TRUE(text.empty());
}

TEST_F(HtmlLayout, NarrowWrappingEnds) {
  // No character fits in this width, so the main check is that both passes come to an end, also
  // when alignment changes within the text.
  drawer.maxWidth = 1;
  const SIZE size = Measure("<center>abc def</center> <right>x</right>");
  EXPECT_GT(size.cy, 0);
  Draw(1);
}

TEST_F(HtmlLayout, LinksAreNumberedAndRecorded) {
  drawer.ParseStyleSheet("a:link {font-size:10px} a:hover {font-size:30px}");
  // The hot link is chosen before measuring, so that the larger hover font is already counted in
  // the line heights.
  drawer.hotLinkIndex = 0;
  Measure("<a href=http://example.com/a>one</a> and <a>two</a>");
  Draw();
  ASSERT_EQ(drawer.LinkAreas().size(), 2u);
  const HtmlLinkArea& first = drawer.LinkAreas()[0];
  const HtmlLinkArea& second = drawer.LinkAreas()[1];
  // Type 1 is a link with an address, type 2 one without. Both take part in the same numbering.
  EXPECT_EQ(first.linkType, 1);
  EXPECT_EQ(first.linkIndex, 0);
  EXPECT_EQ(first.linkTarget, "http://example.com/a");
  EXPECT_EQ(second.linkType, 2);
  EXPECT_EQ(second.linkIndex, 1);
  EXPECT_EQ(second.linkTarget, "");
  EXPECT_GT(first.box.bottom - first.box.top, second.box.bottom - second.box.top)
      << "the hot link is drawn with a:hover";
  Draw();
  // Drawing alone never empties the list. Measuring anew does, which the loops further down rely
  // on when they count areas after each text.
  EXPECT_EQ(drawer.LinkAreas().size(), 4u) << "every draw appends its areas";
}

TEST_F(HtmlLayout, HitTestingIsInclusiveAndFirstWins) {
  // The two boxes share the column x = 10. All four edges count as inside, so a point there lies
  // in both and the earlier entry is returned.
  drawer.linkAreas = {HtmlLinkArea{RECT{0, 0, 10, 10}, 1, 0, "http://a/"},
                      HtmlLinkArea{RECT{10, 0, 20, 10}, 1, 1, "http://b/"}};
  struct Case {
    POINT point;
    int expected;
  } cases[] = {{{0, 0}, 0}, {{10, 10}, 0}, {{10, 5}, 0}, {{11, 5}, 1}, {{20, 10}, 1}, {{21, 5}, -1}, {{5, -1}, -1}};
  for (const Case& c : cases) EXPECT_EQ(drawer.HitTestLink(&c.point), c.expected) << c.point.x << "," << c.point.y;
}

TEST_F(HtmlLayout, OnlyWebAddressesAreOpened) {
  // The recorded requests are shared by the whole program, so those of earlier tests have to be
  // dropped first.
  plat_shell_clear_requests();
  drawer.linkAreas = {HtmlLinkArea{RECT{0, 0, 9, 9}, 1, 0, "https://example.com/help"},
                      HtmlLinkArea{RECT{20, 0, 29, 9}, 1, 1, "calc.exe"},
                      HtmlLinkArea{RECT{40, 0, 49, 9}, 1, 2, "file:///etc/passwd"},
                      HtmlLinkArea{RECT{60, 0, 69, 9}, 1, 3, ""}, HtmlLinkArea{RECT{80, 0, 89, 9}, 2, 4, ""}};
  // Each x falls into exactly one of the boxes: a web address, a program name, a file address, an
  // empty address and a link without one.
  for (int x : {5, 25, 45, 65, 85}) {
    POINT p{x, 5};
    drawer.ActivateLinkAt(&p);
  }
  ASSERT_EQ(plat_shell_request_count(), 1u);
  EXPECT_STREQ(plat_shell_request(0), "https://example.com/help");
}

TEST_F(HtmlLayout, AnimationFramesAdvanceByTicks) {
  // The first animation has 3 frames of 2 ticks: it moves on each second tick and returns to 0
  // after frame 2. The second has no frames and must neither divide by zero nor report a change,
  // otherwise the first entry of changed would be true.
  drawer.animations = {HtmlAnimation{0, 3, 0, 2}, HtmlAnimation{0, 0, 0, 1}};
  std::vector<int> frames;
  std::vector<bool> changed;
  for (int i = 0; i < 6; ++i) {
    changed.push_back(drawer.AdvanceAnimations());
    frames.push_back(drawer.Animations()[0].frame);
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(changed, (std::vector<bool>{false, true, false, true, false, true}));
  drawer.animations.clear();
  EXPECT_FALSE(drawer.AdvanceAnimations());
}

TEST_F(HtmlLayout, PictureShadowDarkness) {
  drawer.ConfigurePictureShadow(1, 1, 250, TRUE, 3, 3);
  // The darkness is capped at 100, which gives black. A darkness of 0 gives white, which as a
  // shadow leaves the target unchanged.
  EXPECT_EQ(drawer.pictureShadowDarkness, 100);
  EXPECT_EQ(drawer.pictureShadowColor, 0x000000u);
  drawer.ConfigurePictureShadow(1, 1, 0, TRUE, 3, 3);
  EXPECT_EQ(drawer.pictureShadowColor, 0xFFFFFFu);
}

TEST_F(HtmlLayout, PassesRestoreTheDeviceContext) {
  HDC dc = surface.dc();
  // Unusual values are set first, so that a pass which resets the DC to defaults instead of
  // restoring it is noticed.
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  const size_t objects = plat::handle_count_gdi();
  // The text uses fonts, colours, a table and a rule, and leaves the i open, so the end of the
  // pass has to clean up a style that no tag closed.
  Measure(
      "<b>bold</b> <font color=red bkgnd=blue>x</font><table border=1><tr><td>c</td></tr>"
      "</table><hr><i>i");
  Draw();
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
  EXPECT_EQ(plat::handle_count_gdi(), objects);
}

TEST_F(HtmlLayout, DrawingWithoutOrAgainstOtherRecordsStaysSafe) {
  // The text is set directly, past Measure, so the draw pass finds no line records and must do
  // without them.
  drawer.html = "<table><tr><td>x<br>y</td></tr></table><center>abc<br>def</center>";
  Draw();  // no measure pass at all
  Measure("a");
  // Measuring a left one line behind, while this text needs several lines and a table, so the draw
  // runs past the records.
  drawer.html = "<right>a<br>b<br>c</right><table><tr><td>1</td><td>2</td></tr></table>";
  Draw();  // a draw that diverges from the measure
  EXPECT_LE(drawer.PassState().lineIndex, 8);
}

}  // namespace

namespace {

struct FontMetrics {
  int ascent, height, extent;  // tmAscent, tmHeight and the height of a measured text
};

// The metrics of the face the renderer uses by default at a pixel height.
FontMetrics MetricsOf(HDC dc, int size, int weight = 400) {
  LOGFONTA lf{};
  // A positive height asks for the height of the whole character cell, not of the letters alone.
  lf.lfHeight = size;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  strcpy(lf.lfFaceName, "Verdana");
  HFONT font = CreateFontIndirectA(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE size10{0, 0};
  GetTextExtentPoint32A(dc, "x", 1, &size10);
  SelectObject(dc, old);
  DeleteObject(font);
  return FontMetrics{tm.tmAscent, tm.tmHeight, size10.cy};
}

std::string HandleOf(HBITMAP bitmap) {
  // The bmp tag takes its handle as decimal text. The low 32 bits of the handle are written.
  return std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(bitmap)));
}

// A small and a large text and a tall picture on one line: each vertical alignment places
// each of them by its own rule, and the link areas show where.
TEST_F(HtmlLayout, MixedSizesAndPicturesSitOnTheLineByTheVerticalAlignment) {
  drawer.ParseStyleSheet("body {font-size:10px}");
  DWORD* bits = nullptr;
  HBITMAP picture = MakeSection32(6, 40, &bits);
  const FontMetrics small = MetricsOf(surface.dc(), 10), big = MetricsOf(surface.dc(), 30);
  // The line's descent is the largest part any text has below its baseline. The picture has none,
  // since it stands on the baseline with its full 40 pixels, so it only competes with the ascents
  // for the height.
  const int descent = std::max(small.extent - small.ascent, big.extent - big.ascent);
  const int height = std::max({small.ascent, big.ascent, 40}) + descent;
  // Expected tops within the line: vcenter halves the free space using the font height, bottom
  // puts the text baselines on the line's lower edge, and baseline lifts everything by the common
  // descent.
  struct Case {
    const char* tag;
    int smallY, bigY, pictureY;
  } cases[] = {
      {"top", 0, 0, 0},
      {"vcenter", (height - small.height) / 2, (height - big.height) / 2, (height - 40) / 2},
      {"bottom", height - small.ascent, height - big.ascent, height - 40},
      {"baseline", height - small.ascent - descent, height - big.ascent - descent, height - descent - 40},
  };
  for (const Case& c : cases) {
    // Each item has its own link without an address, purely to have its box recorded. The areas
    // come in text order: small, big, picture.
    const std::string text = std::string("<") + c.tag +
                             "><a>x</a><font size=30px><a>x</a></font><a><bmp handle=" + HandleOf(picture) + "></a>";
    EXPECT_EQ(Measure(text.c_str()).cy, height + 1) << c.tag;
    Draw();
    ASSERT_EQ(drawer.LinkAreas().size(), 3u) << c.tag;
    EXPECT_EQ(drawer.LinkAreas()[0].box.top, c.smallY) << c.tag;
    EXPECT_EQ(drawer.LinkAreas()[1].box.top, c.bigY) << c.tag;
    EXPECT_EQ(drawer.LinkAreas()[2].box.top, c.pictureY) << c.tag;
  }
  // On the baseline the two texts share it, and the picture stands on it.
  EXPECT_EQ(cases[3].smallY + small.ascent, cases[3].bigY + big.ascent);
  EXPECT_EQ(cases[3].pictureY + 40, cases[3].bigY + big.ascent);
  DeleteObject(picture);
}

// Rows of the text's box whose every pixel is drawn.
std::vector<int> FullRows(const Surface& s, const RECT& box) {
  std::vector<int> rows;
  // Two rows above and below are searched as well, so the box must lie at least that far from the
  // surface's edge. A box without width would make each row count as full.
  for (int y = box.top - 2; y < box.bottom + 2; ++y) {
    bool full = true;
    for (int x = box.left; x < box.right && full; ++x) full = s.pixel(x, y) != 0xFFFFFF;
    if (full) rows.push_back(y);
  }
  return rows;
}

TEST_F(HtmlLayout, OverlinesRunAlongTheTopAndUnderlinesBelowTheBaseline) {
  drawer.ParseStyleSheet("body {font-size:20px}");
  const FontMetrics normal = MetricsOf(surface.dc(), 20);
  // The letters nnn have gaps between their stems, so text alone never fills a row and a full row
  // can only be a line.
  struct Case {
    const char* text;
    int overline;  // full rows at the top of the box
    bool underline;  // a full row between the baseline and the bottom
  } cases[] = {
      {"<a>nnn</a>", 0, false},
      {"<font style=o><a>nnn</a></font>", 1, false},
      {"<font style=bo><a>nnn</a></font>", 2, false},  // bold text: a 2-pixel overline
      {"<u><a>nnn</a></u>", 0, true},
  };
  for (const Case& c : cases) {
    surface.Fill(0xFFFFFF);
    Measure(c.text);
    // The offset of 20 leaves room for the rows that FullRows examines above the box.
    const RECT inside{20, 20, 400, 300};
    drawer.RenderHtml(surface.dc(), &inside);
    ASSERT_EQ(drawer.LinkAreas().size(), 1u) << c.text;
    const RECT box = drawer.LinkAreas()[0].box;
    const std::vector<int> rows = FullRows(surface, box);
    int top = 0;
    bool below = false;
    for (int y : rows) {
      // The overline may spread one row to either side of the box's top, as a bold one does. The
      // later check still demands that the top row itself is drawn.
      if (y >= box.top - 1 && y <= box.top + 1) ++top;
      if (y >= box.top + normal.ascent && y < box.bottom) below = true;
    }
    EXPECT_EQ(top, c.overline) << c.text;
    if (c.overline) { EXPECT_NE(std::find(rows.begin(), rows.end(), box.top), rows.end()) << c.text << ": at y"; }
    EXPECT_EQ(below, c.underline) << c.text;
  }
}

TEST_F(HtmlLayout, ALinkAddressWithATabOrAnAngleBracketIsNotOpened) {
  for (const char* text : {"<a href=http://example.com/a\tb>go</a>", "<a href=\"http://example.com/<b>\">go</a>"}) {
    plat_shell_clear_requests();
    Measure(text);
    Draw();
    // The link is still recorded and can be hit, so the refusal has to come when it is activated.
    ASSERT_FALSE(drawer.LinkAreas().empty()) << text;
    const RECT box = drawer.LinkAreas()[0].box;
    POINT p{box.left + 1, box.top + 1};
    drawer.ActivateLinkAt(&p);
    EXPECT_EQ(plat_shell_request_count(), 0u) << text;
  }
}

}  // namespace
