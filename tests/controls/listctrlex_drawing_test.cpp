// CListCtrlEx drawing its owner-drawn items cell by cell, and the colours it gives a list that
// draws itself: selection, focus, the hot item, the sorted column's tint, images and texts
// kept inside their cells.
#include "listctrl_fixture.h"

namespace listtest {
namespace {

// Column 0 covers x 0 to 89 and column 1 covers 90 to 169. The tests rely on this: a sample at 80
// lies in the first cell, samples at 120 and 150 in the second, and one at 250 right of both
// columns.
class Drawing : public ListFixture {
 protected:
  // Two columns of 90 and 80 pixels, three rows; item 0 selected and focused.
  void Fill(DWORD style, DWORD exStyle) {
    // The owner-draw style is added here, so a test that wants the list view's own drawing has to
    // call Make itself.
    Make(style | LVS_OWNERDRAWFIXED, exStyle);
    AddColumns({90, 80});
    AddRows({{"one", "1"}, {"two", "2"}, {"three", "3"}});
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  int RowMiddle(int nItem) { return ItemRect(nItem, LVIR_BOUNDS).CenterPoint().y; }
  // This is the system window colour, whatever it is set to, in the same form that Pixel returns.
  const uint32_t white = sys_word(COLOR_WINDOW);
};

// The expected colours are functions, so the system colours are looked up when a case is checked
// and not when the table is built.
struct SelectionCase {
  const char* name;
  DWORD style;
  DWORD exStyle;
  bool focused;
  uint32_t (*label)();  // inside the first cell's text
  uint32_t (*rest)();  // the first cell past its text
  uint32_t (*second)();  // the second cell
};

uint32_t Highlight() { return sys_word(COLOR_HIGHLIGHT); }
uint32_t Face() { return sys_word(COLOR_BTNFACE); }
uint32_t Window() { return sys_word(COLOR_WINDOW); }

TEST_F(Drawing, SelectionFollowsFocusFullRowAndShowSelAlways) {
  const SelectionCase cases[] = {
      {"focused, full row", 0, LVS_EX_FULLROWSELECT, true, Highlight, Highlight, Highlight},
      {"focused, label only", 0, 0, true, Highlight, Window, Window},
      {"unfocused, shown always, full row", LVS_SHOWSELALWAYS, LVS_EX_FULLROWSELECT, false, Face, Face, Face},
      {"unfocused, shown always, label only", LVS_SHOWSELALWAYS, 0, false, Face, Window, Window},
      {"unfocused, hidden", 0, LVS_EX_FULLROWSELECT, false, Window, Window, Window},
  };
  for (const SelectionCase& c : cases) {
    Fill(c.style, c.exStyle);
    if (c.focused)
      list.SetFocus();
    else
      parent.SetFocus();
    Paint();
    const int y = RowMiddle(0);
    const CRect label = ItemRect(0, LVIR_LABEL);
    // The text starts at least two pixels inside the label, so label.left + 1 shows background and
    // not a glyph. Ten pixels past textEnd must clear a label-only highlight and still lie within
    // the 90-pixel first column.
    const int textEnd = label.left + list.GetStringWidth("one") + 4;
    EXPECT_EQ(Pixel(label.left + 1, y), c.label()) << c.name;
    EXPECT_EQ(Pixel(textEnd + 10, y), c.rest()) << c.name;
    EXPECT_EQ(Pixel(120, y), c.second()) << c.name;
    EXPECT_EQ(Pixel(label.left + 1, RowMiddle(1)), white) << c.name << ": an unselected row";
    if (c.focused) {
      // Active selection writes its text in the highlight's text colour.
      const CRect text(label.left, ItemRect(0, LVIR_BOUNDS).top, textEnd, ItemRect(0, LVIR_BOUNDS).bottom);
      // The pixels are counted because the places a glyph covers depend on the font.
      EXPECT_GT(CountColour(text, sys_word(COLOR_HIGHLIGHTTEXT)), 3) << c.name;
    }
    // Each case makes its list anew with other styles, so the window has to go before the next
    // Fill.
    list.DestroyWindow();
  }
}

TEST_F(Drawing, TheFocusedItemHasADottedFrameOnlyWhileTheListHasTheFocus) {
  Fill(0, LVS_EX_FULLROWSELECT);
  // The mask names only the selected state, so item 0 keeps the focus and its frame is not drawn
  // over a highlight.
  list.SetItemState(0, 0, LVIS_SELECTED);
  list.SetFocus();
  Paint();
  const CRect bounds = ItemRect(0, LVIR_BOUNDS);
  const CRect label = ItemRect(0, LVIR_LABEL);
  const CRect frameTop(label.left, bounds.top, bounds.right - 1, bounds.top + 1);
  const int dots = CountColour(frameTop, 0x000000);
  // Alternate dots fill about half the strip. For a strip of 165 pixels the two limits accept 56
  // to 110 dots, so a solid line of 165 fails as surely as a missing one.
  EXPECT_GT(dots, frameTop.Width() / 3);
  EXPECT_LT(dots, frameTop.Width() * 2 / 3 + 1) << "every other pixel";
  EXPECT_EQ(Pixel(label.left - 1, bounds.top), white) << "the frame starts at the label";
  parent.SetFocus();
  Paint();
  EXPECT_EQ(CountColour(frameTop, 0x000000), 0);
}

TEST_F(Drawing, TheSortedColumnIsTintedDownToTheBottomOfTheList) {
  Fill(0, LVS_EX_FULLROWSELECT);
  // A selected row would cover the tint with its highlight.
  list.SetItemState(0, 0, LVIS_SELECTED);
  // Sort columns count from one, so 1 names column 0. The sign is left for the direction.
  list.EnableSortColor(TRUE, 1);
  Paint();
  const uint32_t tint = word(list.GetSortColor());
  // If the tint equalled the background, the checks below could not tell a tinted column from a
  // plain one.
  ASSERT_NE(tint, white);
  const int below = ItemRect(2, LVIR_BOUNDS).bottom + 20;
  EXPECT_EQ(Pixel(80, RowMiddle(1)), tint) << "column 0's cells";
  EXPECT_EQ(Pixel(80, below), tint) << "below the last item";
  EXPECT_EQ(Pixel(150, RowMiddle(1)), white);
  EXPECT_EQ(Pixel(150, below), white);
  EXPECT_EQ(Pixel(250, below), white);

  // Clicking another heading moves the tint there.
  CHeaderCtrl* pHeader = list.GetHeaderCtrl();
  CRect heading;
  pHeader->GetItemRect(1, &heading);
  // The rectangle is in the header's client coordinates, while the click takes screen coordinates.
  POINT p = heading.CenterPoint();
  ::ClientToScreen(pHeader->m_hWnd, &p);
  plat::testing::click(p.x, p.y);
  // Header item 1 is sort column 2, and it is positive because a newly clicked column starts in
  // the forward direction.
  EXPECT_EQ(list.GetSortColumn(), 2);
  EXPECT_EQ(Pixel(150, RowMiddle(1)), tint);
  EXPECT_EQ(Pixel(150, below), tint);
  EXPECT_EQ(Pixel(80, below), white);
  EXPECT_EQ(Pixel(80, RowMiddle(1)), white);

  // Sort column 0 is no column: nothing is tinted.
  list.SetSortColumn(0);
  Paint();
  EXPECT_EQ(Pixel(150, below), white);
  EXPECT_EQ(Pixel(150, RowMiddle(1)), white);
}

TEST_F(Drawing, AListThatDrawsItselfGetsTheTintThroughCustomDraw) {
  // Fill would add the owner-draw style, so the list is built by hand.
  Make(0);
  AddColumns({90, 80});
  AddRows({{"one", "1"}, {"two", "2"}});
  list.EnableSortColor(TRUE, 2);
  Paint();
  const uint32_t tint = word(list.GetSortColor());
  EXPECT_EQ(Pixel(150, RowMiddle(0)), tint);
  EXPECT_EQ(Pixel(80, RowMiddle(0)), white);
  EXPECT_EQ(Pixel(150, ItemRect(1, LVIR_BOUNDS).bottom + 20), tint);
}

TEST_F(Drawing, TheHotItemIsUnderlinedInTheHotColourAndShowsTheHand) {
  // The list view underlines hot items only when a click-activation style is set as well.
  Fill(0, LVS_EX_FULLROWSELECT | LVS_EX_ONECLICKACTIVATE | LVS_EX_UNDERLINEHOT);
  list.SetFocus();
  const uint32_t hot = sys_word(COLOR_HOTLIGHT);
  const CRect label = ItemRect(1, LVIR_LABEL);
  const CRect bounds = ItemRect(1, LVIR_BOUNDS);
  Paint();
  EXPECT_EQ(CountColour(bounds, hot), 0);
  MoveTo(label.left + 3, label.CenterPoint().y);
  EXPECT_EQ(list.GetHotItem(), 1);
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HAND));
  EXPECT_GT(CountColour(bounds, hot), list.GetStringWidth("two") / 2) << "hot text and its underline";
  // The underline runs under the whole text.
  const std::vector<int> rows = InkRows(Screen(label.left, 0).x + 4, Screen(label.left, 0).x + 5,
                                        Screen(0, bounds.top).y, Screen(0, bounds.bottom).y, white);
  EXPECT_FALSE(rows.empty());

  // The selected item under the mouse is highlighted in the hot colour.
  MoveTo(ItemRect(0, LVIR_LABEL).left + 3, RowMiddle(0));
  EXPECT_EQ(list.GetHotItem(), 0);
  EXPECT_EQ(Pixel(150, RowMiddle(0)), hot);
  EXPECT_EQ(CountColour(bounds, hot), 0) << "item 1 is cold again";

  // The point is below the last row but still over the list, so the hot item is cleared without
  // the pointer leaving the window.
  MoveTo(150, ItemRect(2, LVIR_BOUNDS).bottom + 30);
  EXPECT_EQ(list.GetHotItem(), -1);
  EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_ARROW));
  EXPECT_EQ(Pixel(150, RowMiddle(0)), Highlight());
}

TEST_F(Drawing, TextsStayInsideTheirCellsAlignedAsTheirColumns) {
  Make(LVS_OWNERDRAWFIXED);
  AddColumns({60, 80, 80});
  LVCOLUMN column = {};
  // Only the format is in the mask, so the column widths stay. Column 0 is left out because a list
  // view keeps it left-aligned.
  column.mask = LVCF_FMT;
  column.fmt = LVCFMT_RIGHT;
  list.SetColumn(1, &column);
  column.fmt = LVCFMT_CENTER;
  list.SetColumn(2, &column);
  AddRows({{"a first text far wider than its column", "right", "mid"}});
  Paint();
  const CRect bounds = ItemRect(0, LVIR_BOUNDS);
  const POINT origin = Screen(0, bounds.top);
  const std::vector<int> ink = InkColumns(origin.x, origin.x + 220, origin.y, origin.y + bounds.Height(), white);
  ASSERT_FALSE(ink.empty());
  const int labelLeft = Screen(ItemRect(0, LVIR_LABEL).left, 0).x;
  // Takes a half-open range measured from the list's left edge and returns the ink columns on that
  // same scale.
  auto inkIn = [&](int from, int to) {
    std::vector<int> out;
    for (int x : ink)
      if (x >= origin.x + from && x < origin.x + to) out.push_back(x - origin.x);
    return out;
  };
  const std::vector<int> first = inkIn(0, 60);
  ASSERT_FALSE(first.empty());
  EXPECT_GE(first.front(), labelLeft - origin.x + 2);
  // The cell ends before 60 and keeps two pixels free, so 57 is the last column that may hold ink.
  EXPECT_LE(first.back(), 60 - 2 - 1) << "clipped with an ellipsis inside the label";
  const std::vector<int> right = inkIn(60, 140);
  ASSERT_FALSE(right.empty());
  // The cell ends before 140 and its inset is six, so 133 is the last column for ink. The next
  // check also accepts 132, for a glyph that stops one pixel short of its own width.
  EXPECT_LE(right.back(), 140 - 6 - 1) << "right-aligned inside the cell's inset";
  EXPECT_GE(right.back(), 140 - 6 - 2);
  const std::vector<int> mid = inkIn(140, 220);
  ASSERT_FALSE(mid.empty());
  const int width = list.GetStringWidth("mid");
  // A text 20 pixels wide would start at 140 + (80 - 20) / 2 = 170.
  EXPECT_NEAR(mid.front(), 140 + (80 - width) / 2, 1) << "centred";
}

// Two 16 x 16 images: red and blue; state images: green.
class ImageDrawing : public Drawing {
 protected:
  void MakeImages() {
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    // The bitmap is made from the screen's context, because a new memory context holds a
    // monochrome bitmap and one compatible with it would lose the colours.
    HBITMAP strip = ::CreateCompatibleBitmap(screen, 32, 16);
    HGDIOBJ old = ::SelectObject(mem, strip);
    RECT r0 = {0, 0, 16, 16}, r1 = {16, 0, 32, 16};
    HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0)), blue = ::CreateSolidBrush(RGB(0, 0, 255));
    ::FillRect(mem, &r0, red);
    ::FillRect(mem, &r1, blue);
    ::SelectObject(mem, old);
    small.Create(16, 16, ILC_COLOR32, 2, 0);
    // Add cuts the 32-pixel strip into two images by the list's width of 16 and copies the pixels,
    // so the strip can be deleted afterwards. It must no longer be selected into a context by
    // then.
    small.Add(CBitmap::FromHandle(strip), static_cast<CBitmap*>(nullptr));
    ::DeleteObject(red);
    ::DeleteObject(blue);
    ::DeleteObject(strip);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
  }
  CImageList small;
};

TEST_F(ImageDrawing, ImageZeroIsNoImageAndOthersDrawAtTheIconRectangle) {
  // With shared image lists the list view does not destroy the images with its window, so they
  // stay owned by the fixture's member.
  Make(LVS_OWNERDRAWFIXED | LVS_SHAREIMAGELISTS);
  MakeImages();
  list.SetImageList(&small, LVSIL_SMALL);
  AddColumns({100});
  list.InsertItem(0, "zero", 0);
  list.InsertItem(1, "one", 1);
  Paint();
  const CRect row0 = ItemRect(0, LVIR_BOUNDS), row1 = ItemRect(1, LVIR_BOUNDS);
  EXPECT_EQ(CountColour(row0, 0xFF0000), 0) << "image 0 draws nothing";
  const CRect icon = ItemRect(1, LVIR_ICON);
  // Pixel values hold red in the high byte and blue in the low one, the reverse of a COLORREF, so
  // this is the blue of image 1.
  EXPECT_EQ(Pixel(icon.left + 2, icon.top + 2), 0x0000FFu);
  // A whole image has 256 pixels, so the limit leaves room for a row that cuts part of it off.
  EXPECT_GT(CountColour(row1, 0x0000FF), 100);
  EXPECT_EQ(CountColour(row1, 0xFF0000), 0);
}

TEST_F(Drawing, ClickingACheckBoxOfASelectedItemChecksEverySelectedItem) {
  Make(LVS_OWNERDRAWFIXED, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  AddColumns({120});
  AddRows({{"one"}, {"two"}, {"three"}, {"four"}});
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Items 1 and 2 are selected and item 2 has the focus, while items 0 and 3 show what happens
  // outside the selection.
  list.SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Paint();
  auto checks = [&] {
    std::vector<int> out;
    for (int i = 0; i < list.GetItemCount(); ++i) out.push_back(list.GetCheck(i) ? 1 : 0);
    return out;
  };
  CRect states;
  const CRect icon = ItemRect(1, LVIR_ICON);
  const CRect bounds = ItemRect(1, LVIR_BOUNDS);
  // The check box lies before the icon; a click there is a click on the state icon.
  LVHITTESTINFO hit = {};
  hit.pt = CPoint(icon.left - 8, bounds.CenterPoint().y);
  EXPECT_EQ(list.SubItemHitTest(&hit), 1);
  EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMSTATEICON));
  // An area without a box would be white throughout. With a row 17 pixels high and the icon at 20,
  // that would be 340 white pixels.
  EXPECT_NE(CountColour(CRect(bounds.left, bounds.top, icon.left, bounds.bottom), white), bounds.Height() * icon.left)
      << "the check box is drawn";
  ClickAt(hit.pt.x, hit.pt.y);
  EXPECT_EQ(checks(), (std::vector<int>{0, 1, 1, 0}));
  // A plain click on a label would have reduced the selection to the one item.
  EXPECT_EQ(list.GetSelectedCount(), 2u) << "the click changes no selection";
  ClickAt(icon.left - 8, ItemRect(3, LVIR_BOUNDS).CenterPoint().y);
  EXPECT_EQ(checks(), (std::vector<int>{0, 1, 1, 1})) << "an unselected item alone";
  // The space bar toggles the focused item and gives the selected ones its state.
  list.SetFocus();
  plat::testing::press(VK_SPACE);
  plat::testing::pump();
  // Item 2 still has the focus although item 3 was clicked last. It goes from checked to
  // unchecked, item 1 follows it as the other selected item, and item 3 keeps its check.
  EXPECT_EQ(checks(), (std::vector<int>{0, 0, 0, 1}));
}

}  // namespace
}  // namespace listtest
