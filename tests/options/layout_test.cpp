// The pages' layout helpers on plain windows: placing beside, measuring captions with their
// mnemonics resolved, fitting labels and check boxes.
#include <gtest/gtest.h>

#include <string>

#include "options/OptionPageLayout.h"

namespace {

// Every window a test makes is a child of one popup parent, so the tests compare rectangles in
// that parent's client coordinates.
class PageLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = new CWnd;
    ASSERT_TRUE(parent->CreateEx(0, "Static", "parent", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 300), nullptr, 0));
    font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  void TearDown() override {
    parent->DestroyWindow();
    delete parent;
  }
  // Each child gets the font that TextWidth measures with; with another font the expected widths
  // would not match. The CWnd objects stay in `children` until the fixture is destroyed, after
  // TearDown has destroyed their windows with the parent.
  CWnd* Child(const char* cls, const char* text, DWORD style, CRect rc) {
    CWnd* w = new CWnd;
    EXPECT_TRUE(
        w->Create(cls, text, WS_CHILD | WS_VISIBLE | style, rc, parent, 100 + static_cast<UINT>(children.size())));
    w->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    children.emplace_back(w);
    return w;
  }
  CRect RectOf(CWnd* w) {
    CRect rc;
    w->GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    return rc;
  }
  // The text is measured as it stands, an ampersand counting as a character, so callers pass the
  // caption as it is shown and not as it is written.
  int TextWidth(const char* text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text, static_cast<int>(strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cx;
  }

  CWnd* parent = nullptr;
  HFONT font = nullptr;
  std::vector<std::unique_ptr<CWnd>> children;
};

// The left edge is the control's right edge plus the gap, 60 + 3 = 63. The first top is 40 - (21 -
// 13) / 2 = 36. In the odd case -13 / 2 truncates to -6 and the top is 80 + 6 = 86, where rounding
// down would give 87.
TEST_F(PageLayout, ANeighbourIsCentredOnTheControlWithTheDivisionTruncated) {
  CWnd* control = Child("Static", "a", 0, CRect(10, 40, 60, 53));  // 13 high
  CWnd* other = Child("Edit", "", 0, CRect(0, 0, 30, 21));  // 21 high
  PlaceControlRightOf(control, other, 3);
  EXPECT_EQ(RectOf(other), CRect(63, 36, 93, 57)) << "4 pixels above the control's top, same size";
  CWnd* taller = Child("Static", "b", 0, CRect(10, 80, 60, 100));  // 20 high
  CWnd* odd = Child("Static", "c", 0, CRect(0, 0, 5, 7));  // 7 high: (7 - 20) / 2 = -6
  PlaceControlRightOf(taller, odd, 0);
  EXPECT_EQ(RectOf(odd).TopLeft(), CPoint(60, 86));
}

TEST_F(PageLayout, CaptionsAreMeasuredWithTheirMnemonicsResolved) {
  struct Case {
    const char* caption;
    const char* shown;
  } cases[] = {{"&Bold", "Bold"}, {"A&&B", "A&B"}, {"&&&x", "&x"}, {"plain", "plain"}, {"end&", "end"}};
  for (const Case& c : cases) {
    CWnd* label = Child("Static", c.caption, 0, CRect(0, 0, 300, 17));
    // The width is one pixel more than the text and the height is the window's own 17.
    EXPECT_EQ(GetCheckBoxTextWidth(label, FALSE), CSize(TextWidth(c.shown) + 1, 17)) << c.caption;
    // The check box glyph is a quarter of the system's check box bitmap.
    EXPECT_EQ(GetCheckBoxTextWidth(label, TRUE).cx, TextWidth(c.shown) + 1 + 13 + 4) << c.caption;
  }
}

// The label is cut to its text plus one pixel, trailing space included. The rule, 1 high beside a
// label 13 high, moves to 122 + (13 - 1) / 2 = 128.
TEST_F(PageLayout, FittedLabelsAndBoxesPutTheirNeighbourBesideThem) {
  CWnd* label = Child("Static", "Member listboxes ", 0, CRect(5, 122, 200, 135));
  CWnd* rule = Child("Static", "", SS_ETCHEDHORZ, CRect(40, 140, 300, 141));
  FitLabelAndPlaceNext(label, rule, 0);
  const int width = TextWidth("Member listboxes ") + 1;
  EXPECT_EQ(RectOf(label), CRect(5, 122, 5 + width, 135));
  EXPECT_EQ(RectOf(rule), CRect(5 + width, 128, 300, 129)) << "the rule keeps its right edge";

  CWnd* box = Child("Button", "&Tab", BS_AUTOCHECKBOX, CRect(10, 10, 200, 27));
  CWnd* next = Child("Edit", "", 0, CRect(0, 0, 40, 21));
  FitCheckBoxAndPlaceNext(box, next, 2);
  // The 18 is the 1 + 13 + 4 of the previous test.
  EXPECT_EQ(RectOf(box), CRect(10, 10, 10 + TextWidth("Tab") + 18, 27));
  EXPECT_EQ(RectOf(next), CRect(RectOf(box).right + 2, 8, RectOf(box).right + 42, 29));
}

}  // namespace
