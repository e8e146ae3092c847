// Pens, lines and shapes: end points, styles, widths, ROP2, fills and frames.
#include <windows.h>

#include <gtest/gtest.h>

#include "gdi_test_util.h"

namespace {
const uint32_t kInk = 0x000000;
}

TEST(Lines, EndPointIsExcluded) {
  struct Case {
    POINT a, b;
    const char* rows;
  } cases[] = {
      {{0, 0}, {4, 0}, "####.\n.....\n.....\n.....\n.....\n"}, {{4, 0}, {0, 0}, ".####\n.....\n.....\n.....\n.....\n"},
      {{0, 0}, {0, 3}, "#....\n#....\n#....\n.....\n.....\n"}, {{0, 0}, {4, 4}, "#....\n.#...\n..#..\n...#.\n.....\n"},
      {{0, 0}, {4, 2}, "##...\n..##.\n.....\n.....\n.....\n"},
  };
  for (const Case& c : cases) {
    Canvas cv(5, 5);
    MoveToEx(cv.dc, c.a.x, c.a.y, nullptr);
    LineTo(cv.dc, c.b.x, c.b.y);
    EXPECT_EQ(cv.rows(kInk), c.rows) << c.a.x << "," << c.a.y << " to " << c.b.x << "," << c.b.y;
    POINT cur;
    GetCurrentPositionEx(cv.dc, &cur);
    EXPECT_EQ(cur.x, c.b.x);
    EXPECT_EQ(cur.y, c.b.y);
  }
}

TEST(Lines, PenStylesAndBackgroundMode) {
  struct Case {
    int style;
    int bk_mode;
    const char* row;  // '#' ink, 'o' background colour, '.' untouched
  } cases[] = {
      {PS_DOT, TRANSPARENT, "###...###...###...###...##"},
      {PS_DOT, OPAQUE, "###ooo###ooo###ooo###ooo##"},
      {PS_DASH, TRANSPARENT, "##################......##"},
      {PS_DASHDOT, TRANSPARENT, "#########......###......##"},
      {PS_DASHDOTDOT, TRANSPARENT, "#########...###...###...##"},
      {PS_NULL, OPAQUE, ".........................."},
  };
  for (const Case& c : cases) {
    Canvas cv(26, 1, 0x00FF0000);
    HPEN pen = CreatePen(c.style, 1, RGB(0, 0, 0));
    SelectObject(cv.dc, pen);
    SetBkMode(cv.dc, c.bk_mode);
    SetBkColor(cv.dc, RGB(0, 255, 0));
    MoveToEx(cv.dc, 0, 0, nullptr);
    LineTo(cv.dc, 26, 0);
    std::string got;
    for (int x = 0; x < 26; x++) got += cv.at(x, 0) == 0 ? '#' : cv.at(x, 0) == 0x00FF00 ? 'o' : '.';
    EXPECT_EQ(got, c.row) << "style " << c.style;
    SelectObject(cv.dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
}

// Wide pens have round ends that reach half the width past both end points.
TEST(Lines, WidePensAreSolidAndCentred) {
  Canvas cv(10, 7);
  HPEN pen = CreatePen(PS_DOT, 3, RGB(0, 0, 0));  // styled wide pens draw solid
  SelectObject(cv.dc, pen);
  MoveToEx(cv.dc, 2, 3, nullptr);
  LineTo(cv.dc, 7, 3);
  EXPECT_EQ(cv.rows(kInk, 0, 1, 10, 6), "..........\n.########.\n.########.\n.########.\n..........\n");
  SelectObject(cv.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(Lines, Rop2Modes) {
  Canvas cv(4, 1, 0x00123456);
  SetROP2(cv.dc, R2_XORPEN);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xFF, 0xFF, 0xFF));
  SelectObject(cv.dc, pen);
  MoveToEx(cv.dc, 0, 0, nullptr);
  LineTo(cv.dc, 4, 0);
  EXPECT_EQ(cv.at(0, 0), 0x00EDCBA9u);
  MoveToEx(cv.dc, 0, 0, nullptr);
  LineTo(cv.dc, 4, 0);
  EXPECT_EQ(cv.at(0, 0), 0x00123456u) << "XOR twice restores";
  SetROP2(cv.dc, R2_NOP);
  LineTo(cv.dc, 0, 0);
  EXPECT_EQ(cv.at(2, 0), 0x00123456u);
  SelectObject(cv.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(Shapes, RectangleOutlineFillAndNullPen) {
  Canvas cv(6, 5, 0x00FFFFFF);
  HBRUSH br = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(cv.dc, br);
  Rectangle(cv.dc, 0, 0, 5, 4);
  EXPECT_EQ(cv.rows(kInk), "#####.\n#...#.\n#...#.\n#####.\n......\n");
  EXPECT_EQ(cv.rows(0x0000FF), "......\n.###..\n.###..\n......\n......\n");
  Canvas c2(6, 5, 0x00FFFFFF);
  SelectObject(c2.dc, br);
  SelectObject(c2.dc, GetStockObject(NULL_PEN));
  Rectangle(c2.dc, 0, 0, 5, 4);
  EXPECT_EQ(c2.rows(0x0000FF), "####..\n####..\n####..\n......\n......\n") << "one pixel smaller without a pen";
  SelectObject(cv.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(c2.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(br);
}

TEST(Shapes, EllipseAndPolygonStayInsideTheirBounds) {
  Canvas cv(12, 12, 0x00FFFFFF);
  SelectObject(cv.dc, GetStockObject(BLACK_BRUSH));
  Ellipse(cv.dc, 1, 1, 11, 11);
  EXPECT_EQ(cv.at(6, 6), 0u);
  EXPECT_EQ(cv.at(1, 1), 0xFFFFFFu);
  for (int i = 0; i < 12; i++) {
    EXPECT_EQ(cv.at(i, 0), 0xFFFFFFu);
    EXPECT_EQ(cv.at(0, i), 0xFFFFFFu);
    EXPECT_EQ(cv.at(11, i), 0xFFFFFFu);
    EXPECT_EQ(cv.at(i, 11), 0xFFFFFFu);
  }
  Canvas c2(6, 6, 0x00FFFFFF);
  HBRUSH br = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(c2.dc, br);
  POINT tri[3] = {{0, 0}, {5, 0}, {0, 5}};
  Polygon(c2.dc, tri, 3);
  EXPECT_EQ(c2.rows(kInk), "######\n#...#.\n#..#..\n#.#...\n##....\n#.....\n");
  SelectObject(c2.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(br);
}

TEST(Shapes, RectangleFillsFrameAndInvert) {
  Canvas cv(5, 4, 0x00FFFFFF);
  RECT r{0, 0, 4, 3};
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(FrameRect(cv.dc, &r, black), 1);
  EXPECT_EQ(cv.rows(kInk), "####.\n#..#.\n####.\n.....\n");
  RECT inner{1, 1, 3, 2};
  InvertRect(cv.dc, &inner);
  EXPECT_EQ(cv.rows(kInk), "####.\n####.\n####.\n.....\n");
  SetROP2(cv.dc, R2_XORPEN);  // FillRect ignores ROP2
  RECT all{0, 0, 5, 4};
  FillRect(cv.dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  EXPECT_EQ(cv.at(0, 0), 0x808080u);
}

TEST(Shapes, RegionFillsAndFrames) {
  Canvas cv(6, 6, 0x00FFFFFF);
  HRGN r = CreateRectRgn(1, 1, 5, 5);
  FrameRgn(cv.dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
  EXPECT_EQ(cv.rows(kInk), "......\n.####.\n.#..#.\n.#..#.\n.####.\n......\n");
  InvertRgn(cv.dc, r);
  EXPECT_EQ(cv.rows(kInk), "......\n......\n..##..\n..##..\n......\n......\n");
  SetViewportOrgEx(cv.dc, 1, 0, nullptr);  // regions are drawn in logical coordinates
  FillRgn(cv.dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(cv.rows(kInk), "......\n..####\n..####\n..####\n..####\n......\n");
  DeleteObject(r);
}
