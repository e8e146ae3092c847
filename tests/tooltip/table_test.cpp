// Tables: grid counting, attributes, the worked sizes, widening, spans and malformed input.
#include "fixture.h"

namespace {

// Fixture for the table tests. Measure lays the markup out and fills TableRecords; Draw then
// renders that same layout, since it takes no text of its own, so a test calls Measure first.
// GoogleTest builds a new fixture for each test, so records and pixels carry over within a test
// but not between tests.
class HtmlTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the table rules that the cases set: no body font size changes.
    drawer.ParseStyleSheet("body {font-size:16px}");
  }
  SIZE Measure(const std::string& text) {
    // Starts at -1 so that a measuring pass that leaves the size unset fails the check for a
    // non-negative width in MalformedTablesEnd.
    SIZE size{-1, -1};
    drawer.MeasureHtml(surface.dc(), text.c_str(), &size);
    return size;
  }
  // The width is the space that free columns may grow into; fixed columns ignore it.
  void Draw(int width) {
    RECT rect{0, 0, width, 300};
    drawer.RenderHtml(surface.dc(), &rect);
  }
  Surface surface{400, 300};
  Probe drawer;
};

TEST_F(HtmlTable, GridCountsRowsAndSpannedColumns) {
  // The counting function is called directly here, without Measure, so the pass has to be started
  // by hand to give the drawer its DC.
  drawer.BeginPass(surface.dc(), true);
  // The widest row sets the columns: 1 + 3 = 4 in the first case, against 1 in its second row. A
  // row counts once it is opened, even without a cell. A colspan of 4294967295 falls back to 1,
  // while 100000 is cut to 512.
  struct Case {
    const char* text;
    LONG columns, rows;
  } cases[] = {
      {"<table><tr><td>a</td><td colspan=3>b</td></tr><tr><td>c</td></tr>", 4, 2},
      {"<table>no rows", 0, 0},
      {"<table><tr><td>a</td></tr><tr>", 1, 2},
      {"<table></tr><tr><td>a</td></tr>", 1, 1},  // a stray closing row tag first
      {"<table><tr><td colspan=4294967295>a</td></tr>", 1, 1},
      {"<table><tr><td colspan=100000>a</td></tr>", 512, 1},
  };
  for (const Case& c : cases) {
    const SIZE grid = drawer.CountTableGrid(c.text);
    EXPECT_EQ(grid.cx, c.columns) << c.text;
    EXPECT_EQ(grid.cy, c.rows) << c.text;
  }
}

TEST_F(HtmlTable, AttributesNormaliseBorders) {
  drawer.BeginPass(surface.dc(), true);
  // A plain border gives style 1 and, on a table, keeps its width; on a cell the width stays 1.
  // Naming a style also brings the width to 1, whatever border says, even 0.
  struct Case {
    const char* attributes;
    bool table;
    int borderStyle, borderWidth;
  } cases[] = {{"border=3", true, 1, 3},
               {"border=3 borderstyle=dashed", true, 2, 1},
               {"border=3", false, 1, 1},
               {"borderstyle=double", true, 6, 1},
               {"border=0 borderstyle=solid", true, 1, 1},
               {"border=-4", true, 1, 4}};  // the sign of a length is dropped
  for (const Case& c : cases) {
    HtmlStyle s;
    // Reset for each case, or the style and width of the case before would show through.
    s.Reset();
    drawer.ParseTableAttributes(c.attributes, &s, c.table);
    EXPECT_EQ(s.borderStyle, c.borderStyle) << c.attributes;
    EXPECT_EQ(s.borderWidth, c.borderWidth) << c.attributes;
  }
  HtmlStyle s;
  s.Reset();
  // The spans come back in the SIZE, columns in cx and rows in cy; the other attributes are
  // written into the style.
  const SIZE spans = drawer.ParseTableAttributes(
      "colspan=2 rowspan=3 cellpadding=4 cellspacing=5 bgcolor=red width=80 valign=middle", &s, true);
  EXPECT_EQ(spans.cx, 2);
  EXPECT_EQ(spans.cy, 3);
  // Note the crossing: cellpadding lands in margin and cellspacing in padding.
  EXPECT_EQ(s.margin, 4);
  EXPECT_EQ(s.padding, 5);
  EXPECT_EQ(s.bkEffect, 0) << "a background colour makes a solid background";
  EXPECT_EQ(s.width, 80);
  EXPECT_EQ(s.vertAlign, 1);
}

TEST_F(HtmlTable, OneCellIsMeasuredThenWidened) {
  // Content 46 plus twice the cell padding of 2.
  const SIZE size = Measure("<table><tr><td width=46></td></tr></table>");
  // The measured width is the column plus 1, the same extra pixel that the double border test
  // subtracts.
  EXPECT_EQ(size.cx, 50 + 1);
  Draw(200);
  ASSERT_EQ(drawer.TableRecords().size(), 1u);
  EXPECT_EQ(drawer.TableRecords()[0].columnWidths[0], 50) << "a fixed column keeps its width";

  // The 46 now comes from the content and not from a width on the cell, which leaves the column
  // free to grow.
  Measure("<table><tr><td><hr width=46 size=1></td></tr></table>");
  Draw(200);
  EXPECT_EQ(drawer.TableRecords()[0].columnWidths[0], 200) << "a free column takes the space";
}

TEST_F(HtmlTable, OnlyFreeColumnsGrow) {
  Measure("<table><tr><td width=76></td><td>x</td></tr></table>");
  ASSERT_EQ(drawer.TableRecords()[0].columnWidths.size(), 2u);
  EXPECT_EQ(drawer.TableRecords()[0].columnFixed, (std::vector<int>{1, 0}));
  Draw(300);
  // Drawing widens the recorded columns in place, so they are read after Draw. The fixed one is 76
  // + 4 = 80, which leaves 300 - 80 - 1 = 219 for the free one.
  const auto& after = drawer.TableRecords()[0].columnWidths;
  EXPECT_EQ(after[0], 80);
  EXPECT_EQ(after[0] + after[1] + 1, 300) << "the free column takes the rest; 1 separates them";
}

TEST_F(HtmlTable, SpansShareWhatTheyLack) {
  // Columns of 30 and 30 (26 + 4), a spanning cell of outer width 75 (71 + 4).
  Measure(
      "<table><tr><td width=26></td><td width=26></td></tr>"
      "<tr><td colspan=2 width=71></td></tr></table>");
  // The columns lack 75 - 60 = 15: each gets 7 and the odd pixel goes to the last, giving 37 and
  // 38.
  EXPECT_EQ(drawer.TableRecords()[0].columnWidths, (std::vector<int>{37, 38}));

  // Rows of 20 and 20 (16 + 4), a spanning cell of outer height 45 (41 + 4).
  Measure(
      "<table><tr><td rowspan=2 height=41></td><td height=16></td></tr>"
      "<tr><td height=16></td></tr></table>");
  // The rows lack 45 - 40 = 5, but here the odd pixel goes to the first row: 20 + 3 and 20 + 2.
  EXPECT_EQ(drawer.TableRecords()[0].rowHeights, (std::vector<int>{23, 22}));
}

TEST_F(HtmlTable, ASpanningCellCoversItsBlock) {
  Measure(
      "<table><tr><td colspan=2 rowspan=2>a</td><td>b</td></tr>"
      "<tr><td>c</td></tr><tr><td>d</td><td>e</td><td>f</td></tr></table>");
  const auto& cells = drawer.TableRecords()[0].cells;
  ASSERT_EQ(cells.size(), 3u);
  ASSERT_EQ(cells[0].size(), 3u);
  // A colspan of -1 marks a slot covered by a spanning cell. The 2 x 2 block of a covers three
  // slots besides its own.
  EXPECT_EQ(cells[0][1].colspan, -1);
  EXPECT_EQ(cells[1][0].colspan, -1);
  EXPECT_EQ(cells[1][1].colspan, -1);
  EXPECT_EQ(cells[1][2].colspan, 1) << "c goes to the first free slot";
  EXPECT_GT(cells[1][2].outerWidth, 0);
  Draw(300);
}

TEST_F(HtmlTable, DoubleBordersAddSix) {
  const SIZE framed = Measure("<table borderstyle=double><tr><td width=20></td></tr></table>");
  // This reference serves the first table alone; the next Measure records anew, so the second
  // check looks its table up again.
  const HtmlTableLayout& layout = drawer.TableRecords()[0];
  EXPECT_EQ(framed.cx - 1, layout.columnWidths[0] + 6);
  EXPECT_EQ(framed.cy - 1, layout.rowHeights[0] + 6);
  // A border of 3 on both sides adds the same 6 as a double one.
  const SIZE thick = Measure("<table border=3><tr><td width=20></td></tr></table>");
  EXPECT_EQ(thick.cx - 1, drawer.TableRecords()[0].columnWidths[0] + 6);
}

TEST_F(HtmlTable, NestedTablesComeAfterTheirOuterTable) {
  Measure(
      "<table><tr><td><table><tr><td width=10></td><td width=10></td></tr></table>"
      "</td></tr></table>");
  ASSERT_EQ(drawer.TableRecords().size(), 2u);
  EXPECT_EQ(drawer.TableRecords()[0].columnWidths.size(), 1u);
  EXPECT_EQ(drawer.TableRecords()[1].columnWidths.size(), 2u);
  // Each inner column is 10 + 4 = 14, and the inner table adds its extra pixel, so the outer
  // column needs at least 29.
  EXPECT_GE(drawer.TableRecords()[0].columnWidths[0], 2 * 14 + 1);
  Draw(300);
}

TEST_F(HtmlTable, MiddleAlignedCellsAreCentred) {
  Measure("<table><tr><td height=60></td><td valign=middle><a msg=m>x</a></td></tr></table>");
  Draw(300);
  // The link is there to expose where the text was placed, as its box is recorded.
  ASSERT_EQ(drawer.LinkAreas().size(), 1u);
  const RECT box = drawer.LinkAreas()[0].box;
  const int h = box.bottom - box.top;
  // Row of 64 (60 plus the padding of 2 on each side); content between 2 and 62.
  EXPECT_EQ(box.top, 2 + (60 - h) / 2);
}

TEST_F(HtmlTable, BackgroundColourFillsTheTable) {
  Measure(
      "<table bgcolor=red background=\"file:/no/such.bmp\"><tr><td width=20 height=10>"
      "</td></tr></table>");
  Draw(100);
  // The cell is 24 wide and 14 high with its padding, so (10, 5) lies inside, x = 50 to the right
  // of it and y = 20 below.
  EXPECT_EQ(surface.pixel(10, 5), 0xFF0000u) << "the colour, not the picture";
  EXPECT_EQ(surface.pixel(50, 5), 0xFFFFFFu) << "a fixed column is not widened";
  EXPECT_EQ(surface.pixel(10, 20), 0xFFFFFFu) << "nothing below it";
}

TEST_F(HtmlTable, MalformedTablesEnd) {
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<table><tr><td>";
  const std::string cases[] = {
      "x<table>",
      "<table><tr><td>a</td><tr><td>b</td></table>",
      "<table></tr x><tr><td>a</td></tr></table>",
      "<table><tr><td>a<",
      "<",
      "<table><tr><td colspan=4294967295 rowspan=-7>a</td><td colspan=2000000000>b</td></tr>",
      "<table><tr><td rowspan=3>a</td><td>b</td></tr><tr><td>c</td><td>d</td><td>e</td></tr>",
      "<table cellspacing=2000000000 cellpadding=2000000000 border=2000000000><tr><td>x</td>",
      deep,
  };
  for (const std::string& text : cases) {
    // The upper bound is 536870912, below the 2000000000 that some cases ask for, so huge lengths
    // must be limited and sums must not overflow into negative sizes.
    const SIZE size = Measure(text);
    EXPECT_GE(size.cx, 0) << text.substr(0, 60);
    EXPECT_LT(size.cx, 1 << 29) << text.substr(0, 60);
    // Nothing is checked after drawing: the case passes by returning.
    Draw(300);
  }
}

}  // namespace

namespace {

// A raised table around a sunken cell: the table's light colour on its top and left, dark on
// its right and bottom; the cell the other way round.
TEST_F(HtmlTable, TableAndCellFramesTakeTheirColoursOnOppositeSides) {
  Measure(
      "<table border=1 bordercolorlight=#ff0000 bordercolordark=#0000ff><tr>"
      "<td bordercolorlight=#00ff00 bordercolordark=#ff00ff>x</td></tr></table>");
  Draw(100);
  const int row = drawer.TableRecords()[0].rowHeights[0];
  // The table's frame lies on row 0 and the cell's on row 1, so the cell ends at 1 + row and the
  // table at row + 2. Sampling at mid and x = 50 keeps clear of the corners, where two colours
  // meet.
  const int bottom = row + 2, mid = bottom / 2;
  struct Case {
    int x, y;
    DWORD pixel;
    const char* what;
  } cases[] = {
      {0, mid, 0xFF0000, "table left"},    {50, 0, 0xFF0000, "table top"},
      {100, mid, 0x0000FF, "table right"}, {50, bottom, 0x0000FF, "table bottom"},
      {1, mid, 0xFF00FF, "cell left"},     {50, 1, 0xFF00FF, "cell top"},
      {99, mid, 0x00FF00, "cell right"},   {50, 1 + row, 0x00FF00, "cell bottom"},
  };
  for (const Case& c : cases) EXPECT_EQ(surface.pixel(c.x, c.y), c.pixel) << c.what;
}

TEST_F(HtmlTable, AFixedTableIsCentredAndCellsSitByTheirVerticalAlignment) {
  // One fixed cell of 50 with the padding of 2 and a border of 1 on each side: a column of 56,
  // a table of 58, centred in 391 (the odd half truncated).
  Measure("<table align=center border=1><tr><td width=50 height=10></td></tr></table>");
  Draw(391);
  // (391 - 58) / 2 is 166, so the borders stand at 166 and 224, with white at 165 and 225.
  const int left = (391 - 58) / 2;
  EXPECT_EQ(surface.pixel(left - 1, 5), 0xFFFFFFu);
  EXPECT_EQ(surface.pixel(left, 5), 0x000000u) << "the table's left border";
  EXPECT_EQ(surface.pixel(left + 58, 5), 0x000000u) << "its right border";
  EXPECT_EQ(surface.pixel(left + 59, 5), 0xFFFFFFu);

  // A row of 64 (60 and the padding); a 10-pixel picture in a second cell whose content runs
  // from 2 to 62.
  DWORD* bits = nullptr;
  HBITMAP red = MakeSection32(10, 10, &bits);
  for (int i = 0; i < 100; ++i) bits[i] = 0xFF0000;
  // The markup takes the bitmap handle as a decimal number.
  const std::string handle = std::to_string(static_cast<unsigned>(reinterpret_cast<uintptr_t>(red)));
  struct Case {
    const char* valign;
    int top;
  } cases[] = {{"top", 2}, {"middle", 2 + (60 - 10) / 2}, {"bottom", 62 - 10}};
  for (const Case& c : cases) {
    // Without wiping, the picture of the case before would still be red where this case expects
    // white.
    surface.Fill(0xFFFFFF);
    Measure(std::string("<table><tr><td width=20 height=60></td><td valign=") + c.valign + "><bmp handle=" + handle +
            "></td></tr></table>");
    Draw(100);
    // First column 24, separator 1, padding 2, then 3 pixels into the picture: x = 30.
    const int x = 24 + 1 + 2 + 3;  // inside the picture in the second cell
    // The rows just outside and just inside both edges pin the position and the height of 10: the
    // middle case runs from 27 to 36.
    EXPECT_EQ(surface.pixel(x, c.top - 1), 0xFFFFFFu) << c.valign;
    EXPECT_EQ(surface.pixel(x, c.top), 0xFF0000u) << c.valign;
    EXPECT_EQ(surface.pixel(x, c.top + 9), 0xFF0000u) << c.valign;
    EXPECT_EQ(surface.pixel(x, c.top + 10), 0xFFFFFFu) << c.valign;
  }
  // The test owns the bitmap and frees it after the last Draw, as the markup names it by handle
  // alone.
  DeleteObject(red);
}

}  // namespace
