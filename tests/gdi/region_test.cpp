// Regions: combination modes and results, polygons, hit tests and equality.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

// Combines two overlapping squares in each mode and checks the returned kind, the bounding box and
// three sample points. Then it covers disjoint operands, an invalid mode and a destination that is
// also a source.
TEST(Region, CombineModesAndTheirResults) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15);
  struct Case {
    // The kind is expected from both CombineRgn and GetRgnBox. RGN_DIFF, for example, cuts the
    // corner (5, 5) to (10, 10) out of a. The L shape left is complex, yet its box is still 0 to
    // 10 both ways.
    int mode, result;
    RECT box;
    // Whether the result holds (2, 2), which is only in a; (7, 7), which is in both; and (12, 12),
    // which is only in b.
    bool in_a_only, in_both, in_b_only;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, false, true, false},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, true, true, true},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, true, false, true},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, true, false, false},
      {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, true, true, false},
  };
  for (const Case& c : cases) {
    // CombineRgn does not create its destination, so an empty region has to exist first.
    HRGN d = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result) << "mode " << c.mode;
    RECT box;
    EXPECT_EQ(GetRgnBox(d, &box), c.result);
    EXPECT_EQ(box.left, c.box.left) << "mode " << c.mode;
    EXPECT_EQ(box.top, c.box.top) << "mode " << c.mode;
    EXPECT_EQ(box.right, c.box.right) << "mode " << c.mode;
    EXPECT_EQ(box.bottom, c.box.bottom) << "mode " << c.mode;
    EXPECT_EQ(PtInRegion(d, 2, 2), c.in_a_only) << "mode " << c.mode;
    EXPECT_EQ(PtInRegion(d, 7, 7), c.in_both) << "mode " << c.mode;
    EXPECT_EQ(PtInRegion(d, 12, 12), c.in_b_only) << "mode " << c.mode;
    DeleteObject(d);
  }
  HRGN far = CreateRectRgn(50, 50, 60, 60), d = CreateRectRgn(0, 0, 1, 1);
  EXPECT_EQ(CombineRgn(d, a, far, RGN_AND), NULLREGION);
  // 9 is not a combination mode.
  EXPECT_EQ(CombineRgn(d, a, b, 9), ERROR);
  // The destination may be one of the sources.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  // (14, 14) was only in b, so a now holds the union.
  EXPECT_TRUE(PtInRegion(a, 14, 14));
  for (HRGN r : {a, b, far, d}) DeleteObject(r);
}

TEST(Region, RectanglesExcludeTheirRightAndBottomEdges) {
  // The corners are sorted into (0, 0) to (10, 5), so the last pixel inside is (9, 4).
  HRGN r = CreateRectRgn(10, 5, 0, 0);  // corners in any order
  EXPECT_TRUE(PtInRegion(r, 0, 0));
  EXPECT_TRUE(PtInRegion(r, 9, 4));
  EXPECT_FALSE(PtInRegion(r, 10, 4));
  EXPECT_FALSE(PtInRegion(r, 9, 5));
  // The first rectangle starts at x = 10, the excluded edge, and shares no pixel with the region.
  // The second shares just (9, 4).
  RECT touching{10, 0, 20, 5}, crossing{9, 4, 20, 20};
  EXPECT_FALSE(RectInRegion(r, &touching));
  EXPECT_TRUE(RectInRegion(r, &crossing));
  // The region now runs from (5, 5) to (15, 10), so (14, 9) is its last pixel and (4, 4) lies just
  // outside.
  EXPECT_EQ(OffsetRgn(r, 5, 5), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(r, 14, 9));
  EXPECT_FALSE(PtInRegion(r, 4, 4));
  // The handle stays valid; only its contents become empty.
  ASSERT_TRUE(SetRectRgn(r, 0, 0, 0, 0));
  RECT box;
  EXPECT_EQ(GetRgnBox(r, &box), NULLREGION);
  DeleteObject(r);
}

TEST(Region, PolygonFillModes) {
  // A five-pointed star drawn in one stroke: its centre is enclosed twice.
  POINT star[5] = {{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}};
  HRGN alt = CreatePolygonRgn(star, 5, ALTERNATE);
  HRGN wind = CreatePolygonRgn(star, 5, WINDING);
  EXPECT_FALSE(PtInRegion(alt, 50, 50)) << "alternate: even crossings are outside";
  EXPECT_TRUE(PtInRegion(wind, 50, 50)) << "winding: non-zero winding is inside";
  EXPECT_TRUE(PtInRegion(alt, 50, 10)) << "a point of the star";
  EXPECT_TRUE(PtInRegion(wind, 50, 10));
  // Within the star's bounding box but outside its outline, so not even winding fills it.
  EXPECT_FALSE(PtInRegion(wind, 5, 80));
  // 3 is neither ALTERNATE nor WINDING.
  EXPECT_EQ(CreatePolygonRgn(star, 5, 3), nullptr);
  // A triangle's right edge, like a rectangle's, is outside.
  POINT tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
  EXPECT_TRUE(PtInRegion(t, 0, 0));
  // The slanted edge cuts through the pixel at x = 9, so the checks use 8 and 10, which lie
  // clearly on either side.
  EXPECT_TRUE(PtInRegion(t, 8, 0));
  EXPECT_FALSE(PtInRegion(t, 10, 0));
  EXPECT_FALSE(PtInRegion(t, 0, 10));
  for (HRGN r : {alt, wind, t}) DeleteObject(r);
}

TEST(Region, EllipsesAndRoundRectanglesStayInsideTheirBox) {
  HRGN e = CreateEllipticRgn(0, 0, 20, 10);
  RECT box;
  EXPECT_EQ(GetRgnBox(e, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 10);
  EXPECT_TRUE(PtInRegion(e, 10, 5));
  EXPECT_FALSE(PtInRegion(e, 0, 0));
  // (19, 9) is the last pixel of the box, but the curve cuts that corner off.
  EXPECT_FALSE(PtInRegion(e, 19, 9));
  // The 8 by 8 is the full size of the corner ellipse, so each corner has a radius of 4. The
  // middles of the edges still reach the box.
  HRGN rr = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
  EXPECT_FALSE(PtInRegion(rr, 0, 0));
  EXPECT_TRUE(PtInRegion(rr, 10, 0));
  EXPECT_TRUE(PtInRegion(rr, 0, 10));
  DeleteObject(e);
  DeleteObject(rr);
}

// Two 5-wide halves joined at x = 5 must equal one 10-wide rectangle, and must also be reported as
// a simple region.
TEST(Region, EqualityIgnoresHowTheRegionWasBuilt) {
  HRGN l = CreateRectRgn(0, 0, 5, 10), r = CreateRectRgn(5, 0, 10, 10);
  HRGN u = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(u, l, r, RGN_OR);
  HRGN whole = CreateRectRgn(0, 0, 10, 10);
  EXPECT_TRUE(EqualRgn(u, whole));
  RECT box;
  EXPECT_EQ(GetRgnBox(u, &box), SIMPLEREGION) << "adjacent rectangles merge";
  EXPECT_FALSE(EqualRgn(l, whole));
  for (HRGN h : {l, r, u, whole}) DeleteObject(h);
}

// Rectangles apart from, around or inside the other operand give that operand or nothing, in the
// same form a full combination gives, also when the destination is a source.
TEST(Region, CombiningWithRectanglesApartAroundOrInside) {
  // A 30x30 square with a 10x10 hole in the middle. Each call builds a new region, which the
  // caller has to delete.
  auto ring = [] {
    HRGN r = CreateRectRgn(0, 0, 30, 30), hole = CreateRectRgn(10, 10, 20, 20);
    CombineRgn(r, r, hole, RGN_DIFF);
    DeleteObject(hole);
    return r;
  };
  // Positions relative to the ring: far is apart from it, touching starts on its excluded right
  // edge, around encloses it, box is its bounding box, hole fills its gap exactly, and across
  // straddles its right edge.
  const RECT far{50, 50, 60, 60}, touching{30, 0, 40, 30}, around{-5, -5, 40, 40}, box{0, 0, 30, 30},
      hole{10, 10, 20, 20}, across{25, 5, 35, 8};
  // Ring and Rect mean that operand comes back unchanged. Other is a new shape, built below
  // according to the mode. Nothing has no shape to compare and relies on the NULLREGION result.
  enum Answer { Nothing, Ring, Rect, Other };
  struct Case {
    RECT rect;
    // Swaps the operands. It is set only for RGN_AND and RGN_OR, where the order must not matter.
    bool rect_first;
    int mode;
    Answer answer;
    int result;
  } cases[] = {
      {far, false, RGN_AND, Nothing, NULLREGION},       {touching, false, RGN_AND, Nothing, NULLREGION},
      {around, false, RGN_AND, Ring, COMPLEXREGION},    {around, true, RGN_AND, Ring, COMPLEXREGION},
      {box, false, RGN_AND, Ring, COMPLEXREGION},       {hole, false, RGN_AND, Nothing, NULLREGION},
      {far, false, RGN_DIFF, Ring, COMPLEXREGION},      {touching, false, RGN_DIFF, Ring, COMPLEXREGION},
      {around, false, RGN_DIFF, Nothing, NULLREGION},   {box, false, RGN_DIFF, Nothing, NULLREGION},
      {around, false, RGN_OR, Rect, SIMPLEREGION},      {around, true, RGN_OR, Rect, SIMPLEREGION},
      {hole, false, RGN_OR, Other, SIMPLEREGION},       {across, false, RGN_AND, Other, SIMPLEREGION},
  };
  for (const Case& c : cases) {
    for (bool into_source : {false, true}) {
      // Both operands are built anew for each pass, because combining into a source overwrites it.
      HRGN r = ring(), rect = CreateRectRgnIndirect(&c.rect);
      HRGN a = c.rect_first ? rect : r, b = c.rect_first ? r : rect;
      // A separate destination starts out non-empty, so contents left over from before the call
      // would show up in the comparison.
      HRGN d = into_source ? a : CreateRectRgn(1, 1, 2, 2);
      const std::string what = "mode " + std::to_string(c.mode) + " rect " + std::to_string(c.rect.left) +
                               (c.rect_first ? " first" : " second") + (into_source ? " into a source" : "");
      EXPECT_EQ(CombineRgn(d, a, b, c.mode), c.result) << what;
      HRGN expected = nullptr;
      if (c.answer == Ring) expected = ring();
      if (c.answer == Rect) expected = CreateRectRgnIndirect(&c.rect);
      // Filling the hole completes the square.
      if (c.answer == Other && c.mode == RGN_OR) expected = CreateRectRgnIndirect(&box);
      // The rectangle's x range 25 to 35 is cut at the ring's edge, 30. Its rows 5 to 8 lie above
      // the hole, so one plain rectangle is left.
      if (c.answer == Other && c.mode == RGN_AND) expected = CreateRectRgn(25, 5, 30, 8);
      if (expected) {
        EXPECT_TRUE(EqualRgn(d, expected)) << what;
        DeleteObject(expected);
      }
      for (HRGN h : {r, rect}) DeleteObject(h);
      // When d is one of the sources, the loop above has already deleted it.
      if (!into_source) DeleteObject(d);
    }
  }
}
