// Regions: combination modes and results, polygons, hit tests and equality.
#include <windows.h>

#include <gtest/gtest.h>

TEST(Region, CombineModesAndTheirResults) {
  HRGN a = CreateRectRgn(0, 0, 10, 10), b = CreateRectRgn(5, 5, 15, 15);
  struct Case {
    int mode, result;
    RECT box;
    bool in_a_only, in_both, in_b_only;
  } cases[] = {
      {RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, false, true, false},
      {RGN_OR, COMPLEXREGION, {0, 0, 15, 15}, true, true, true},
      {RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}, true, false, true},
      {RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}, true, false, false},
      {RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}, true, true, false},
  };
  for (const Case& c : cases) {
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
  EXPECT_EQ(CombineRgn(d, a, b, 9), ERROR);
  // The destination may be one of the sources.
  EXPECT_EQ(CombineRgn(a, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(a, 14, 14));
  for (HRGN r : {a, b, far, d}) DeleteObject(r);
}

TEST(Region, RectanglesExcludeTheirRightAndBottomEdges) {
  HRGN r = CreateRectRgn(10, 5, 0, 0);  // corners in any order
  EXPECT_TRUE(PtInRegion(r, 0, 0));
  EXPECT_TRUE(PtInRegion(r, 9, 4));
  EXPECT_FALSE(PtInRegion(r, 10, 4));
  EXPECT_FALSE(PtInRegion(r, 9, 5));
  RECT touching{10, 0, 20, 5}, crossing{9, 4, 20, 20};
  EXPECT_FALSE(RectInRegion(r, &touching));
  EXPECT_TRUE(RectInRegion(r, &crossing));
  EXPECT_EQ(OffsetRgn(r, 5, 5), SIMPLEREGION);
  EXPECT_TRUE(PtInRegion(r, 14, 9));
  EXPECT_FALSE(PtInRegion(r, 4, 4));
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
  EXPECT_FALSE(PtInRegion(wind, 5, 80));
  EXPECT_EQ(CreatePolygonRgn(star, 5, 3), nullptr);
  // A triangle's right edge, like a rectangle's, is outside.
  POINT tri[3] = {{0, 0}, {10, 0}, {0, 10}};
  HRGN t = CreatePolygonRgn(tri, 3, ALTERNATE);
  EXPECT_TRUE(PtInRegion(t, 0, 0));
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
  EXPECT_FALSE(PtInRegion(e, 19, 9));
  HRGN rr = CreateRoundRectRgn(0, 0, 20, 20, 8, 8);
  EXPECT_FALSE(PtInRegion(rr, 0, 0));
  EXPECT_TRUE(PtInRegion(rr, 10, 0));
  EXPECT_TRUE(PtInRegion(rr, 0, 10));
  DeleteObject(e);
  DeleteObject(rr);
}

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
