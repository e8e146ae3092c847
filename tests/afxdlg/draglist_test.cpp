// CDragListBox: the drag list's notifications reach the list box through its parent, and a drag
// by the mouse moves an item with its data and its wide text, showing the insert marker.
#include <afxcmn.h>
#include <plat/screen.h>

#include "afxdlg_fixture.h"

namespace {

namespace pt = plat::testing;

// Makes the wide send callable from the tests, which need UTF-16 item texts.
class CWideDragList : public CDragListBox {
 public:
  using CDragListBox::SendWideMessage;
};

class DragListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE)), "parent",
                                WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 300, 200, nullptr, nullptr));
    // The list starts 40 pixels inside the parent, which leaves a strip of parent background on
    // its left where the insert marker can be seen.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                            CRect(40, 10, 200, 150), &parent, 5));
    list.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    for (const char16_t* s : {u"zero", u"one \u0416", u"two", u"three"}) {
      const int i = static_cast<int>(list.SendWideMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s)));
      // Each item gets 100 plus its index, so an item can still be recognised after a move: "one"
      // carries 101.
      list.SetItemData(i, 100 + i);
    }
    // Taken after the font is set; at() and marker_at() both work out rows from this height.
    ih = list.GetItemHeight(0);
    pt::pump();
  }
  void TearDown() override {
    list.DestroyWindow();
    parent.DestroyWindow();
    pt::pump();
  }
  // The middle of an item's row in screen coordinates, as the mouse calls take them. With a height
  // of 16, item 3 is at 3 * 16 + 8 = 56 in the list.
  POINT at(int item) const {
    POINT p{20, item * ih + ih / 2};
    list.ClientToScreen(&p);
    return p;
  }
  std::u16string text(int i) const {
    char16_t buf[64] = {};
    list.SendWideMessage(LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
    return buf;
  }
  // The insert marker's shaft, left of the list at the top of `item`.
  bool marker_at(int item) const {
    // Outstanding painting has to reach the screen before a pixel is read from it.
    pt::pump();
    plat::screen_update();
    CRect wr;
    list.GetWindowRect(&wr);
    POINT top{0, item * ih};
    list.ClientToScreen(&top);
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // A COLORREF keeps red in its low byte, while the screen pixel has it in the third, so the
    // colour is rebuilt in that order. The mask below drops the pixel's top byte.
    const uint32_t word = (GetRValue(ink) << 16) | (GetGValue(ink) << 8) | GetBValue(ink);
    return (plat::screen_pixel(wr.left - 4, top.y) & 0xFFFFFF) == word;
  }
  CWnd parent;
  CWideDragList list;
  int ih = 0;
};

TEST_F(DragListTest, DraggingMovesTheItemWithItsDataAndWideText) {
  const POINT from = at(1), to = at(3);
  pt::mouse_move(from.x, from.y);
  pt::mouse_button(from.x, from.y, true);
  pt::pump();
  EXPECT_EQ(list.GetCurSel(), 1);
  pt::mouse_move(to.x, to.y);
  pt::pump();
  // The marker stands at the item the dragged one would be put in front of, not at the item being
  // dragged.
  EXPECT_TRUE(marker_at(3));
  EXPECT_FALSE(marker_at(1));
  pt::mouse_button(to.x, to.y, false);
  pt::pump();
  EXPECT_FALSE(marker_at(3)) << "the marker goes with the drop";
  EXPECT_EQ(text(0), u"zero");
  EXPECT_EQ(text(1), u"two");
  EXPECT_EQ(text(2), u"one \u0416") << "moved in front of the item it was dropped on";
  EXPECT_EQ(text(3), u"three");
  // The item data moved along: 101 was given to index 1 and is now found at index 2. The selection
  // follows the item too.
  EXPECT_EQ(list.GetItemData(2), 101u);
  EXPECT_EQ(list.GetCurSel(), 2);
}

TEST_F(DragListTest, DroppingOnItselfOrTheNextItemMovesNothingAndEscCancels) {
  // Putting item 1 in front of itself or in front of item 2 gives the order it already has.
  for (int target : {1, 2}) {
    const POINT from = at(1), to = at(target);
    pt::mouse_move(from.x, from.y);
    pt::mouse_button(from.x, from.y, true);
    pt::mouse_move(to.x, to.y);
    pt::mouse_button(to.x, to.y, false);
    pt::pump();
    EXPECT_EQ(text(1), u"one \u0416") << target;
    EXPECT_EQ(text(2), u"two") << target;
  }
  const POINT from = at(0), to = at(2);
  pt::mouse_move(from.x, from.y);
  pt::mouse_button(from.x, from.y, true);
  pt::mouse_move(to.x, to.y);
  pt::pump();
  EXPECT_TRUE(marker_at(2));
  // Esc ends the drag while the button is still down, so the release that follows must not move
  // anything.
  pt::press(VK_ESCAPE);
  EXPECT_FALSE(marker_at(2));
  pt::mouse_button(to.x, to.y, false);
  pt::pump();
  EXPECT_EQ(text(0), u"zero");
}

TEST(HalftoneBrush, PaintsEveryOtherPixel) {
  CBrush* brush = CDC::GetHalftoneBrush();
  ASSERT_TRUE(brush && brush->m_hObject);
  EXPECT_EQ(CDC::GetHalftoneBrush(), brush) << "one brush, kept";
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CBitmap bmp;
  bmp.CreateBitmap(4, 2, 1, 32, nullptr);
  CBitmap* old = dc.SelectObject(&bmp);
  // Black and white make the two kinds of pattern pixel distinguishable in the bitmap.
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkColor(RGB(255, 255, 255));
  dc.FillRect(CRect(0, 0, 4, 2), brush);
  // Horizontal neighbours differ, while the diagonal neighbour and the pixel two to the right
  // match: a checkerboard.
  EXPECT_NE(dc.GetPixel(0, 0), dc.GetPixel(1, 0));
  EXPECT_EQ(dc.GetPixel(0, 0), dc.GetPixel(1, 1));
  EXPECT_EQ(dc.GetPixel(0, 0), dc.GetPixel(2, 0));
  // The bitmap is destroyed before the device context, being declared later, and must not be
  // selected in it by then.
  dc.SelectObject(old);
}

}  // namespace
