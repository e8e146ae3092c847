// Where the balloon goes beside the cursor, and its shape.
#include <gtest/gtest.h>

#include <algorithm>

#include "tooltip/HtmlToolTip.h"

namespace {

struct Placed {
  DWORD code;
  POINT anchor;
  RECT body, window, text;
};

// A balloon of a 176 x 56 text with the large margins and the pages' shadow of 6 x 6.
class TipPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    tip.SetTipMargins(TRUE);
    tip.SetTipShadow(6, 6, 25, TRUE, 8, 8);
  }
  Placed Place(const RECT& screen, DWORD code, POINT p) const {
    Placed r{};
    r.text = RECT{12, 12, 12 + 176, 12 + 56};
    r.body = RECT{0, 0, 200, 80};
    r.code = tip.ChooseTipPlacementOn(screen, code, p, &r.anchor, &r.body, &r.window, &r.text);
    return r;
  }
  CHtmlToolTip tip;
};

const RECT kScreen{0, 0, 1280, 1024};
const DWORD kCodes[] = {0, 1, 2, 16, 17, 18, 32, 33, 34, 48, 49, 50};

TEST_F(TipPlacement, TheWholeBalloonAndItsShadowStayOnTheScreenWithTheAnchorAtTheCursor) {
  // The screen of the machine, and a virtual screen whose origin is left of and above the
  // primary monitor's.
  for (const RECT& screen : {kScreen, RECT{-1280, -200, 0, 824}}) {
    const int xs[] = {screen.left,       screen.left + 3,  screen.left + 40, (screen.left + screen.right) / 2,
                      screen.right - 40, screen.right - 3, screen.right - 1};
    const int ys[] = {screen.top,         screen.top + 3,    screen.top + 40,  (screen.top + screen.bottom) / 2,
                      screen.bottom - 40, screen.bottom - 3, screen.bottom - 1};
    for (DWORD code : kCodes)
      for (int x : xs)
        for (int y : ys) {
          const POINT p{x, y};
          const Placed r = Place(screen, code, p);
          const int w = r.window.right, h = r.window.bottom;
          const RECT onScreen{p.x - r.anchor.x, p.y - r.anchor.y, p.x - r.anchor.x + w + 6, p.y - r.anchor.y + h + 6};
          SCOPED_TRACE(::testing::Message() << "code " << code << " at " << x << "," << y << " chose " << r.code);
          EXPECT_GE(onScreen.left, screen.left);
          EXPECT_GE(onScreen.top, screen.top);
          EXPECT_LE(onScreen.right, screen.right);
          EXPECT_LE(onScreen.bottom, screen.bottom);
          // The anchor's tip lies on its edge of the window, touching the cursor; only a cursor
          // closer to the right or bottom edge than the shadow lifts the balloon off it by as
          // much as the shadow sticks out.
          const int liftX = std::max(0, p.x + 6 - static_cast<int>(screen.right));
          const int liftY = std::max(0, p.y + 6 - static_cast<int>(screen.bottom));
          switch (r.code / 16) {
            case 0: EXPECT_EQ(r.anchor.y, 0); break;
            case 1: EXPECT_EQ(r.anchor.y, h + liftY); break;
            case 2: EXPECT_EQ(r.anchor.x, 0); break;
            case 3: EXPECT_EQ(r.anchor.x, w + liftX); break;
            default: ADD_FAILURE() << "no side"; break;
          }
          EXPECT_LE(r.code % 16, 2u);
          EXPECT_TRUE(r.anchor.x >= 0 && r.anchor.x <= w + liftX && r.anchor.y >= 0 && r.anchor.y <= h + liftY);
        }
  }
}

TEST_F(TipPlacement, CodesAndAnchorsNearTheEdges) {
  struct Case {
    DWORD code;
    POINT p;
    DWORD chosen;
    POINT anchor;
  } cases[] = {
      // Above the cursor, anchor 16 from the left end of the bottom edge.
      {16, {600, 500}, 16, {16, 96}},
      // Not enough room on the right: the balloon extends left, its shadow's edge on the
      // screen's, the anchor sliding along the edge to the cursor.
      {16, {1270, 500}, 17, {200 - (1280 - 1270) + 6, 96}},
      // Near the top: below the cursor, anchor on the top edge.
      {16, {600, 20}, 0, {16, 0}},
      // Below and no room beneath: above.
      {0, {600, 1000}, 16, {16, 96}},
      // Extending left without room on the left: extends right.
      {17, {20, 500}, 16, {16, 96}},
      // Right of the cursor without room: left of it.
      {32, {1200, 500}, 48, {216, 16}},
      // Left of the cursor without room: right of it.
      {48, {100, 500}, 32, {0, 16}},
      // Centred near the left edge: position 0.
      {18, {10, 500}, 16, {10, 96}},
      // Centred in the middle.
      {18, {600, 500}, 18, {100, 96}},
  };
  for (const Case& c : cases) {
    const Placed r = Place(kScreen, c.code, c.p);
    EXPECT_EQ(r.code, c.chosen) << c.code << " at " << c.p.x << "," << c.p.y;
    EXPECT_EQ(r.anchor.x, c.anchor.x) << c.code << " at " << c.p.x << "," << c.p.y;
    EXPECT_EQ(r.anchor.y, c.anchor.y) << c.code << " at " << c.p.x << "," << c.p.y;
  }
}

TEST_F(TipPlacement, ABalloonWiderThanEitherSideIsCentredAndEndsAtTheScreenEdge) {
  const RECT narrow{0, 0, 250, 1024};
  // 200 wide: from x = 80 it fits neither with 184 to the right nor to the left, and centred
  // it would leave on the left.
  const Placed r = Place(narrow, 16, POINT{80, 500});
  EXPECT_EQ(r.code, 18u);
  EXPECT_EQ(80 - r.anchor.x, 0) << "the balloon's left edge on the screen's";
}

TEST_F(TipPlacement, TheBodyMovesBesideTheAnchor) {
  const Placed below = Place(kScreen, 0, POINT{600, 500});
  EXPECT_EQ(below.body.top, 16);
  EXPECT_EQ(below.text.top, 12 + 16);
  EXPECT_EQ(below.window.bottom, 96);
  const Placed right = Place(kScreen, 32, POINT{600, 500});
  EXPECT_EQ(right.body.left, 16);
  EXPECT_EQ(right.text.left, 12 + 16);
  EXPECT_EQ(right.window.right, 216);
  const Placed above = Place(kScreen, 16, POINT{600, 500});
  EXPECT_EQ(above.body.top, 0) << "above the cursor the body stays at the top";
}

TEST_F(TipPlacement, AnUnknownCodeHasNoAnchor) {
  const Placed r = Place(kScreen, 7, POINT{600, 500});
  EXPECT_EQ(r.code, 7u);
  EXPECT_EQ(r.anchor.x, 0);
  EXPECT_EQ(r.anchor.y, 0);
  EXPECT_EQ(r.window.right, 200);
  EXPECT_EQ(r.window.bottom, 80);
  HRGN region = tip.BuildTipRegion(7, r.anchor, 200, 80);
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  DeleteObject(region);
}

TEST_F(TipPlacement, RegionIsTheRoundedBodyAndTheAnchor) {
  // Above the cursor: body 200 x 80, anchor tip at (16, 96), its base from 16 to 28.
  HRGN region = tip.BuildTipRegion(16, POINT{16, 96}, 200, 96);
  struct Case {
    POINT p;
    bool inside;
  } cases[] = {
      {{100, 40}, true},  // the body
      {{0, 0}, false},  // rounded corner
      {{8, 8}, true},  // inside the corner's curve
      {{199, 79}, false},  // rounded corner
      {{199, 40}, true},  // the body's last column
      {{100, 79}, true},  // and its last row
      {{200, 40}, false},  // nothing beyond them
      {{100, 80}, false}, {{20, 84}, true},  // the anchor, just below the body
      {{60, 84}, false},  // beside the anchor
      {{16, 92}, true},  // near its tip
      {{20, 92}, false},  // the tip leans to its left side
  };
  for (const Case& c : cases) EXPECT_EQ(PtInRegion(region, c.p.x, c.p.y) != FALSE, c.inside) << c.p.x << "," << c.p.y;
  DeleteObject(region);

  // Small margins: a plain rectangle, no anchor.
  tip.SetTipMargins(FALSE);
  region = tip.BuildTipRegion(16, POINT{0, 20}, 100, 20);
  RECT box{};
  EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 100);
  EXPECT_EQ(box.bottom, 20);
  DeleteObject(region);
}

}  // namespace
