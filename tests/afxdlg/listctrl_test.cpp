// The list view and header wrappers: the members that pack and unpack item and column
// records, the selection walk, the lent header and owner-drawn items drawn by the wrapper.
#include <afxcmn.h>
#include <plat/testing.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws nothing; remembers which items it was asked for.
class CDrawnList : public CListCtrl {
 public:
  std::vector<UINT> drawn;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawn.push_back(lpDrawItemStruct->itemID); }
};

class ListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "list parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 250, 200), &parent, 0x7EE0));
    list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)));
  }
  // Destroying the parent takes its child list with it, so the list needs no call of its own.
  void TearDown() override { parent.DestroyWindow(); }
  CWnd parent;
  CListCtrl list;
};

TEST_F(ListCtrlTest, ItemsAndColumnsKeepTheirFields) {
  EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
  // Without a width argument the column is inserted with none, and it reads back as 0 until
  // SetColumnWidth gives it 60.
  EXPECT_EQ(list.InsertColumn(1, "Size", LVCFMT_RIGHT), 1);
  EXPECT_EQ(list.GetColumnWidth(0), 120);
  EXPECT_EQ(list.GetColumnWidth(1), 0) << "no width given";
  EXPECT_TRUE(list.SetColumnWidth(1, 60));
  LVCOLUMN col = {};
  char heading[16] = {};
  // The mask names the fields to fill in, and cchTextMax bounds what is written to the heading
  // buffer.
  col.mask = LVCF_TEXT | LVCF_FMT;
  col.pszText = heading;
  col.cchTextMax = sizeof heading;
  ASSERT_TRUE(list.GetColumn(1, &col));
  EXPECT_STREQ(heading, "Size");
  EXPECT_EQ(col.fmt, LVCFMT_RIGHT);

  const CString longText('x', 300);  // longer than the first read buffer
  EXPECT_EQ(list.InsertItem(0, "alpha"), 0);
  EXPECT_EQ(list.InsertItem(1, longText, 2), 1);
  // The last argument is the item data, stored because the mask has LVIF_PARAM. The search by
  // LVFI_PARAM further down finds the item by this 99.
  EXPECT_EQ(list.InsertItem(LVIF_TEXT | LVIF_PARAM, 2, "gamma", 0, 0, 0, 99), 2);
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 0), longText);
  EXPECT_TRUE(list.SetItemText(0, 1, "12 KB"));
  EXPECT_EQ(list.GetItemText(0, 1), "12 KB");
  // Four bytes hold three characters and the terminator, so "12 KB" is cut to "12 " and the count
  // returned is 3.
  char buf[4];
  EXPECT_EQ(list.GetItemText(0, 1, buf, sizeof buf), 3);
  EXPECT_STREQ(buf, "12 ");
  EXPECT_EQ(list.GetItemData(2), 99u);
  EXPECT_TRUE(list.SetItemData(0, 5));
  EXPECT_EQ(list.GetItemData(0), 5u);

  LVFINDINFO find = {};
  find.flags = LVFI_PARAM;
  find.lParam = 99;
  EXPECT_EQ(list.FindItem(&find), 2);
  // Comparing sums avoids a fixed pixel width, which would depend on the font.
  EXPECT_EQ(list.GetStringWidth("alpha"), list.GetStringWidth("alp") + list.GetStringWidth("ha"));

  // The header the list keeps is reached through a wrapper that never destroys it.
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 2);
  // The array is indexed by position and holds column indices: position 0 shows column 1, and
  // position 1 shows column 0.
  int order[2] = {1, 0};
  EXPECT_TRUE(list.SetColumnOrderArray(2, order));
  int back[2] = {};
  EXPECT_TRUE(list.GetColumnOrderArray(back));
  EXPECT_EQ(back[0], 1);
  EXPECT_EQ(header->OrderToIndex(0), 1);
  EXPECT_TRUE(::IsWindow(header->m_hWnd));

  CRect cell;
  EXPECT_TRUE(list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell));
  // With the columns swapped, column 1 begins at the left edge and takes its width of 60.
  EXPECT_EQ(cell.left, 0) << "column 1 is shown first";
  EXPECT_EQ(cell.Width(), 60);
  CRect label;
  EXPECT_TRUE(list.GetItemRect(0, &label, LVIR_LABEL));
  UINT flags = 0;
  // Two pixels inside the label's rectangle is a point on the text of item 0, wherever the column
  // order has put it.
  EXPECT_EQ(list.HitTest(CPoint(label.left + 2, label.top + 2), &flags), 0);
  EXPECT_EQ(flags, static_cast<UINT>(LVHT_ONITEMLABEL));
}

TEST_F(ListCtrlTest, SelectionChecksAndStates) {
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
  for (int i = 0; i < 5; ++i) list.InsertItem(i, "item");
  EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
  // The second argument gives the state bits and the third the mask of bits to change, so
  // selecting item 3 below leaves item 1 selected.
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  std::vector<int> seen;
  // GetNextSelectedItem returns the item at the position and moves the position on, to null after
  // the last one. Here it gives 1, then 3.
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr;)
    seen.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(seen, (std::vector<int>{1, 3}));
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  EXPECT_EQ(list.GetItemState(3, LVIS_FOCUSED), static_cast<UINT>(LVIS_FOCUSED));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);

  // The check box style comes first, because a check is kept as the item's state image and this
  // style supplies those images.
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT));
  EXPECT_FALSE(list.GetCheck(2));
  EXPECT_TRUE(list.SetCheck(2));
  EXPECT_TRUE(list.GetCheck(2));
  EXPECT_TRUE(list.SetCheck(2, FALSE));
  EXPECT_FALSE(list.GetCheck(2));
  EXPECT_TRUE(list.SetBkColor(RGB(1, 2, 3)));
  EXPECT_EQ(list.GetBkColor(), static_cast<COLORREF>(RGB(1, 2, 3)));
}

TEST_F(ListCtrlTest, TheTooltipIsTheListsOwnOrTheObjectThatSubclassedIt) {
  CToolTipCtrl* lent = list.GetToolTips();
  ASSERT_NE(lent, nullptr);
  HWND hWndTip = reinterpret_cast<HWND>(list.SendMessage(LVM_GETTOOLTIPS));
  EXPECT_EQ(lent->m_hWnd, hWndTip);
  CToolTipCtrl own;
  // Subclassing ties the window to this object, so GetToolTips now returns it in place of the lent
  // wrapper.
  ASSERT_TRUE(own.SubclassWindow(hWndTip));
  EXPECT_EQ(list.GetToolTips(), &own);
  // Lets go of the window without destroying it, so the tooltip is still there for the list.
  own.UnsubclassWindow();
  EXPECT_TRUE(::IsWindow(hWndTip));

  // Replaced, the old one is handed back and outlives the list.
  CToolTipCtrl other;
  ASSERT_TRUE(other.Create(&parent));
  // The list gives up the old tooltip here. Destroying the list no longer destroys that window, so
  // the test has to do it.
  CToolTipCtrl* old = list.SetToolTips(&other);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->m_hWnd, hWndTip);
  EXPECT_EQ(list.GetToolTips(), &other);
  list.DestroyWindow();
  EXPECT_TRUE(::IsWindow(hWndTip));
  ::DestroyWindow(hWndTip);
}

TEST(ListCtrlDrawing, OwnerDrawnItemsAreDrawnByTheWrapper) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "list parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
  CDrawnList list;
  // With the owner-draw style the list sends its draw requests to the parent, a plain CWnd, which
  // reflects them to CDrawnList::DrawItem.
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 250, 200), &parent, 0x7EE1));
  list.InsertColumn(0, "Name", LVCFMT_LEFT, 120);
  list.InsertItem(0, "one");
  list.InsertItem(1, "two");
  // Requests from earlier painting are dropped. RedrawWindow then invalidates and paints at once,
  // so the record holds one request for each item, in order.
  list.drawn.clear();
  list.RedrawWindow();
  EXPECT_EQ(list.drawn, (std::vector<UINT>{0, 1}));
  parent.DestroyWindow();
}

}  // namespace
