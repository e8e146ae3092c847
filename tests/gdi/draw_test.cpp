// Pens, lines and shapes: end points, styles, widths, ROP2, fills and frames.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "gdi_test_util.h"

namespace {
// Draws lines and shapes and compares the canvas, turned into rows of characters, with pictures
// written by hand, with a reference line walk or with a second drawing that must give the same
// pixels. In a picture made by rows(), '#' marks pixels equal to the given colour, so passing this
// value finds black pen pixels and ignores the fill. The clipped tests require that a clip changes
// nothing inside it, dash position and rounding included, and that nothing is painted outside.
// Coordinates reach the ends of the int range while the canvases stay tiny.
const uint32_t kInk = 0x000000;
}

TEST(Lines, EndPointIsExcluded) {
  struct Case {
    POINT a, b;
    // Expected picture of the 5x5 canvas, one text line per row. For (0, 0) to (4, 2) the exact
    // line passes halfway between rows at x = 1; going right, such a tie stays in the upper row,
    // giving "##..." and then "..##.".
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
    // The position moves to the end point although that pixel is not drawn. A following LineTo
    // starts there and plots it, so joined segments touch each shared pixel once.
    GetCurrentPositionEx(cv.dc, &cur);
    EXPECT_EQ(cur.x, c.b.x);
    EXPECT_EQ(cur.y, c.b.y);
  }
}

TEST(Lines, PenStylesAndBackgroundMode) {
  struct Case {
    int style;
    int bk_mode;
    // One full period plus two pixels, so the restart of the pattern shows too. The periods are 6
    // for dots and 24 for the others: 18 + 6, 9 + 6 + 3 + 6, and 9 + 3 + 3 + 3 + 3 + 3.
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
    // The red canvas differs from both the ink and the green background colour, so untouched gaps
    // can be told from painted ones.
    Canvas cv(26, 1, 0x00FF0000);
    HPEN pen = CreatePen(c.style, 1, RGB(0, 0, 0));
    SelectObject(cv.dc, pen);
    SetBkMode(cv.dc, c.bk_mode);
    // Used for gaps only in OPAQUE mode. A null pen paints neither ink nor gaps, even then.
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
  // Shows rows 1 to 5. The three-pixel pen covers rows 2 to 4 and columns 1 to 8: one pixel beyond
  // x = 2 and one beyond x = 7. Unlike a thin line, it includes its end point.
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
  // 0x123456 ^ 0xFFFFFF = 0xEDCBA9. Applying the same pen once more gives back 0x123456.
  EXPECT_EQ(cv.at(0, 0), 0x00EDCBA9u);
  // The first LineTo left the position at (4, 0), so it must be moved back to cover the same
  // pixels again.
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
  // Right and bottom are exclusive, so the outline runs over x = 0 to 4 and y = 0 to 3. The brush
  // fills what the pen leaves: x = 1 to 3, y = 1 to 2.
  Rectangle(cv.dc, 0, 0, 5, 4);
  EXPECT_EQ(cv.rows(kInk), "#####.\n#...#.\n#...#.\n#####.\n......\n");
  EXPECT_EQ(cv.rows(0x0000FF), "......\n.###..\n.###..\n......\n......\n");
  Canvas c2(6, 5, 0x00FFFFFF);
  SelectObject(c2.dc, br);
  SelectObject(c2.dc, GetStockObject(NULL_PEN));
  Rectangle(c2.dc, 0, 0, 5, 4);
  EXPECT_EQ(c2.rows(0x0000FF), "####..\n####..\n####..\n......\n......\n") << "one pixel smaller without a pen";
  // The brush is still selected in both DCs, and each must release it before the deletion.
  SelectObject(cv.dc, GetStockObject(WHITE_BRUSH));
  SelectObject(c2.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(br);
}

TEST(Shapes, EllipseAndPolygonStayInsideTheirBounds) {
  Canvas cv(12, 12, 0x00FFFFFF);
  SelectObject(cv.dc, GetStockObject(BLACK_BRUSH));
  // The box covers pixels 1 to 10 in both directions. The centre must be filled, the corner of the
  // box must stay white because the curve cuts it off, and the outer ring of the canvas must not
  // be touched.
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
  // Three corners are enough, since Polygon draws the closing edge back to the first. The picture
  // shows black pixels only, so the blue inside reads as '.'.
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
  // Right and bottom are exclusive, so this is just the two white pixels the frame left inside.
  // Inverting them to black completes the block.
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
  // The frame lies inside the region: the border takes pixels 1 to 4 and leaves a white 2x2
  // middle.
  FrameRgn(cv.dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
  EXPECT_EQ(cv.rows(kInk), "......\n.####.\n.#..#.\n.#..#.\n.####.\n......\n");
  // Inverts the whole region, border and middle alike, so the frame turns white and the 2x2 middle
  // black.
  InvertRgn(cv.dc, r);
  EXPECT_EQ(cv.rows(kInk), "......\n......\n..##..\n..##..\n......\n......\n");
  SetViewportOrgEx(cv.dc, 1, 0, nullptr);  // regions are drawn in logical coordinates
  // The viewport origin shifts columns 1 to 4 to columns 2 to 5. The region object itself is not
  // changed.
  FillRgn(cv.dc, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(cv.rows(kInk), "......\n..####\n..####\n..####\n..####\n......\n");
  DeleteObject(r);
}

namespace {

// The line walk pixel by pixel over the whole length, as a reference for the clipped drawing:
// every pixel of the walk is plotted when it lies in `clip` (and in the bitmap).
struct ReferenceLine {
  // Lengths in pixels, alternating ink and gap and starting with ink.
  std::vector<DWORD> dashes;  // empty: solid
  bool opaque = false;
  // Position in the dash list and the pixels left in that entry. Both survive from one draw() to
  // the next, so the pattern runs on across the corners of a polyline. A new figure needs a new
  // object.
  size_t index = 0;
  DWORD left = 0;
  bool started = false;
  void draw(Canvas& cv, HRGN clip, POINT a, POINT b, uint32_t ink, uint32_t gap) {
    if (!dashes.empty() && !started) {
      started = true;
      left = dashes[0];
    }
    // Widened to 64 bits before subtracting, because the distance between two int coordinates may
    // not fit in an int.
    int64_t dx = std::llabs(int64_t{b.x} - a.x), dy = std::llabs(int64_t{b.y} - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int64_t x = a.x, y = a.y;
    bool xmajor = dx >= dy;
    int64_t major = xmajor ? dx : dy, minor = xmajor ? dy : dx;
    int smaj = xmajor ? sx : sy;
    // Error term of the line walk, doubled to stay in whole numbers. Its sign tells whether the
    // exact line has passed the halfway point to the next row or column.
    int64_t err = 2 * minor - major;
    // Stops before step number major, so the end point is left out as in LineTo.
    for (int64_t i = 0; i < major; i++) {
      bool on = true;
      if (!dashes.empty()) {
        // Moves to the next entry when the current one is used up, wrapping from the last back to
        // the first.
        while (left == 0) {
          index = (index + 1) % dashes.size();
          left = dashes[index];
        }
        on = index % 2 == 0;
        // Counted for every step, before the visibility test. Pixels outside the canvas or clip
        // must use up the pattern too, or the visible dashes would shift.
        left--;
      }
      if ((on || opaque) && x >= 0 && y >= 0 && x < cv.w && y < cv.h &&
          (!clip || PtInRegion(clip, static_cast<int>(x), static_cast<int>(y))))
        cv(static_cast<int>(x), static_cast<int>(y)) = on ? ink : gap;
      // A tie steps only when the walk runs left or up, so both directions pick the same pixels.
      // Between (0, 0) and (4, 2) the tie at x = 1 resolves to (1, 0) from either end.
      if (err > 0 || (err == 0 && smaj < 0)) {
        (xmajor ? y : x) += xmajor ? sy : sx;
        err -= 2 * major;
      }
      err += 2 * minor;
      (xmajor ? x : y) += smaj;
    }
  }
};

// Figures whose ends lie far outside a small canvas, drawn through a clip, against the walk.
TEST(LinesClipped, PixelsInsideTheClipMatchTheFullWalk) {
  struct Case {
    const char* what;
    int style;
    // Must describe the same pattern as the pen style above: the pen draws the tested line, this
    // list drives the reference.
    std::vector<DWORD> dashes;
    bool opaque;
    // Makes a new region for each round, which the loop deletes. Null means no clip beyond the
    // bitmap.
    HRGN (*clip)();
  } cases[] = {
      {"solid, bitmap bounds", PS_SOLID, {}, false, [] { return HRGN(nullptr); }},
      {"solid, rectangle clip", PS_SOLID, {}, false, [] { return CreateRectRgn(11, 7, 29, 33); }},
      {"dots, opaque gaps", PS_DOT, {3, 3}, true, [] { return CreateRectRgn(5, 5, 35, 30); }},
      {"dash-dot-dot, two-part clip",
       PS_DASHDOTDOT,
       {9, 3, 3, 3, 3, 3},
       false,
       [] {
         HRGN a = CreateRectRgn(0, 0, 12, 40), b = CreateRectRgn(25, 10, 40, 20);
         // The union is stored back into a, so only b is freed here; a goes to the caller.
         CombineRgn(a, a, b, RGN_OR);
         DeleteObject(b);
         return a;
       }},
  };
  // A fixed seed repeats the same figures on each run, so a reported round can be reproduced.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> near(-3000, 3000), small(-5, 45), grid(-40, 40);
  for (const Case& c : cases) {
    for (int round = 0; round < 90; round++) {
      // Polylines of five points, some near the canvas, most far off it, in every direction;
      // points on a coarse grid give slopes whose error term ties where the canvas begins.
      POINT pts[5];
      for (POINT& p : pts) {
        if (round < 4) {
          // Slope 1/2 entering the canvas from the right on a tie of the error term.
          int d = round + 1;
          // Points alternate between (40 + d, 20) and a place 200 to the left and 100 up. The
          // first error term is 2 * 100 - 200 = 0, a tie, and every second step is one again.
          // Going through d = 1 to 4 makes the line reach column 39 both on a tie and between
          // ties.
          p = (&p - pts) % 2 ? POINT{40 + d - 200, 20 - 100} : POINT{40 + d, 20};
          continue;
        }
        switch (rng() % 3) {
          // Braces evaluate x before y, which keeps the order of the random draws fixed.
          case 0: p = POINT{small(rng), small(rng)}; break;
          case 1: p = POINT{near(rng), near(rng)}; break;
          default: p = POINT{20 + 64 * grid(rng), 20 + 32 * grid(rng)}; break;
        }
      }
      Canvas got(40, 40, 0x00FFFFFF), want(40, 40, 0x00FFFFFF);
      HRGN clip = c.clip();
      if (clip) SelectClipRgn(got.dc, clip);
      HPEN pen = CreatePen(c.style, 1, RGB(0, 0, 0));
      HGDIOBJ old = SelectObject(got.dc, pen);
      SetBkMode(got.dc, c.opaque ? OPAQUE : TRANSPARENT);
      SetBkColor(got.dc, RGB(0, 255, 0));
      Polyline(got.dc, pts, 5);
      SelectObject(got.dc, old);
      DeleteObject(pen);
      // Created per round, so the dash pattern starts afresh for every polyline, as it does for
      // each Polyline call.
      ReferenceLine ref{c.dashes, c.opaque};
      // Segments are drawn in order with one object, so later ones overwrite earlier ones and
      // continue their dashes. The gap colour equals the background colour set on the other
      // canvas.
      for (int i = 0; i + 1 < 5; i++) ref.draw(want, clip, pts[i], pts[i + 1], 0, 0x00FF00);
      if (clip) DeleteObject(clip);
      // The ink picture and the gap picture are joined, so a dash painted in the wrong colour
      // fails as well as a missing pixel.
      ASSERT_EQ(got.rows(0) + got.rows(0x00FF00), want.rows(0) + want.rows(0x00FF00)) << c.what << ", round " << round;
    }
  }
}

TEST(LinesClipped, SpansBeyondTheIntRangeDrawTheirVisiblePart) {
  struct Case {
    const char* what;
    POINT a, b;
    // Scaling both distances by the same factor keeps the sign of the error term at each step. 300
    // by 100 therefore gives the pixels of 300000000 by 100000000 from the same starting point.
    POINT same_a, same_b;  // a short line with the same pixels on the canvas
    // With scale 4 the x coordinates map to -4000000000 and 4000000000, which no longer fit in an
    // int, and y = 3 maps to 12.
    int scale;  // viewport extent over window extent
  } cases[] = {
      {"0 to 10^9", {0, 5}, {1000000000, 5}, {0, 5}, {40, 5}, 1},
      {"whole int range", {INT32_MIN, 7}, {INT32_MAX, 7}, {0, 7}, {40, 7}, 1},
      {"diagonal across the int range", {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {0, 0}, {40, 40}, 1},
      {"slope 1/3 from far away", {0, 0}, {300000000, 100000000}, {0, 0}, {300, 100}, 1},
      {"backwards", {300000000, 100000000}, {0, 0}, {300, 100}, {0, 0}, 1},
      {"mapped past the int range", {-1000000000, 3}, {1000000000, 3}, {-20, 12}, {40, 12}, 4},
  };
  for (const Case& c : cases) {
    Canvas got(40, 40), want(40, 40);
    if (c.scale != 1) {
      SetMapMode(got.dc, MM_ANISOTROPIC);
      SetWindowExtEx(got.dc, 1, 1, nullptr);
      SetViewportExtEx(got.dc, c.scale, c.scale, nullptr);
    }
    MoveToEx(got.dc, c.a.x, c.a.y, nullptr);
    EXPECT_TRUE(LineTo(got.dc, c.b.x, c.b.y)) << c.what;
    MoveToEx(want.dc, c.same_a.x, c.same_a.y, nullptr);
    LineTo(want.dc, c.same_b.x, c.same_b.y);
    EXPECT_EQ(got.rows(kInk), want.rows(kInk)) << c.what;
    // Two empty canvases would compare equal too, so at least one pixel must be drawn.
    EXPECT_NE(got.rows(kInk).find('#'), std::string::npos) << c.what;
  }
}

// Shapes drawn through a clip equal the same shapes drawn whole, inside the clip, and leave
// everything outside it alone; huge shapes draw the part that shows.
TEST(ShapesClipped, InsideTheClipTheyMatchTheWholeShape) {
  struct Case {
    const char* what;
    int pen_width;
    // Draws with whatever pen and brush are selected, so both canvases get exactly the same calls.
    void (*draw)(HDC);
  } cases[] = {
      {"rectangle, wide pen", 5, [](HDC dc) { Rectangle(dc, 20, 30, 170, 150); }},
      {"ellipse", 1, [](HDC dc) { Ellipse(dc, 10, 15, 190, 170); }},
      {"ellipse, wide pen", 7, [](HDC dc) { Ellipse(dc, 30, 20, 160, 185); }},
      {"round rectangle", 3, [](HDC dc) { RoundRect(dc, 15, 25, 180, 160, 70, 50); }},
      {"polygon", 1,
       [](HDC dc) {
         POINT pts[] = {{10, 10}, {190, 40}, {60, 190}, {120, 5}, {20, 150}};
         Polygon(dc, pts, 5);
       }},
      {"wide polyline", 9,
       [](HDC dc) {
         POINT pts[] = {{15, 20}, {180, 60}, {40, 170}, {170, 185}};
         Polyline(dc, pts, 4);
       }},
  };
  for (const Case& c : cases) {
    Canvas whole(200, 200, 0x00FFFFFF), clipped(200, 200, 0x00FFFFFF);
    HRGN clip = CreateRectRgn(50, 60, 130, 120);
    // Apart from the first rectangle in both directions, so a shape must be clipped to two
    // separate pieces and not to their bounding box.
    HRGN part = CreateRectRgn(140, 10, 195, 45);
    CombineRgn(clip, clip, part, RGN_OR);
    SelectClipRgn(clipped.dc, clip);
    HPEN pen = CreatePen(PS_SOLID, c.pen_width, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    for (Canvas* cv : {&whole, &clipped}) {
      SelectObject(cv->dc, pen);
      SelectObject(cv->dc, brush);
      c.draw(cv->dc);
      // Stock objects replace the pen and brush in both DCs, otherwise the deletions at the end of
      // the round would fail.
      SelectObject(cv->dc, GetStockObject(BLACK_PEN));
      SelectObject(cv->dc, GetStockObject(WHITE_BRUSH));
    }
    int differ = 0, inside = 0;
    for (int y = 0; y < 200; y++)
      for (int x = 0; x < 200; x++) {
        bool in = PtInRegion(clip, x, y);
        // Counts painted pixels of the whole shape within the clip. A clip that missed the shape
        // would make the comparison prove nothing.
        inside += in && whole.at(x, y) != 0xFFFFFFu;
        // Inside the clip the pixel must equal the unclipped drawing; outside it must still be the
        // white it started with.
        differ += clipped.at(x, y) != (in ? whole.at(x, y) : 0xFFFFFFu);
      }
    EXPECT_EQ(differ, 0) << c.what;
    EXPECT_GT(inside, 0) << c.what << ": the shape shows in the clip";
    DeleteObject(part);
    DeleteObject(clip);
    DeleteObject(pen);
    DeleteObject(brush);
  }
}

TEST(ShapesClipped, HugeShapesDrawTheirVisiblePart) {
  struct Case {
    const char* what;
    void (*draw)(HDC);
    // The canvas is 4 by 3. For the rectangle from (1, 1) row 0 and column 0 stay white, the pen
    // takes row 1 and column 1, and the brush shows from (2, 2) on.
    const char* rows;  // '#' pen, 'o' brush
  } cases[] = {
      {"ellipse far larger than the canvas",
       [](HDC dc) { Ellipse(dc, -1000000000, -1000000000, 1000000000, 1000000000); }, "oooo\noooo\noooo\n"},
      {"rectangle to the end of the int range", [](HDC dc) { Rectangle(dc, 1, 1, INT32_MAX, INT32_MAX); },
       "....\n.###\n.#oo\n"},
      {"round rectangle from the start of the int range",
       [](HDC dc) { RoundRect(dc, INT32_MIN, INT32_MIN, 3, 2, 4, 4); }, "oo#.\n##..\n....\n"},
      {"the same corner of a small round rectangle", [](HDC dc) { RoundRect(dc, -20, -20, 3, 2, 4, 4); },
       "oo#.\n##..\n....\n"},
      {"polygon with far corners",
       [](HDC dc) {
         // The triangle is so large that the canvas lies deep inside it, so no edge shows and
         // every pixel is brush.
         POINT pts[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {2, 2000000000}};
         Polygon(dc, pts, 3);
       },
       "oooo\noooo\noooo\n"},
      {"wide pen line of 10^9",
       [](HDC dc) {
         // Three pixels wide around y = 1 covers rows 0 to 2, the whole canvas. This case brings
         // its own pen and must put the old one back before deleting it.
         HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
         HGDIOBJ old = SelectObject(dc, pen);
         MoveToEx(dc, -1000000000, 1, nullptr);
         LineTo(dc, 1000000000, 1);
         SelectObject(dc, old);
         DeleteObject(pen);
       },
       "####\n####\n####\n"},
  };
  for (const Case& c : cases) {
    Canvas cv(4, 3, 0x00FFFFFF);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(cv.dc, brush);
    c.draw(cv.dc);
    std::string got;
    for (int y = 0; y < 3; y++) {
      // Separates pen, brush and untouched pixels, so an outline painted in the wrong place cannot
      // pass as fill.
      for (int x = 0; x < 4; x++) got += cv.at(x, y) == 0 ? '#' : cv.at(x, y) == 0x0000FF ? 'o' : '.';
      got += '\n';
    }
    EXPECT_EQ(got, c.rows) << c.what;
    SelectObject(cv.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
}

}  // namespace
