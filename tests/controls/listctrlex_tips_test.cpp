// CListCtrlEx's tips on the virtual clock: label tips that lay a clipped cell's whole text
// exactly over the cell and follow the cell under the pointer, row tips, and the label column
// at another display position.
#include "listctrl_fixture.h"

namespace listtest {
namespace {

class Tips : public ListFixture {
 protected:
  // Column 0 clips "two with a long text"; column 2 clips the third row's text.
  void Fill(DWORD exStyle = LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP) {
    Make(LVS_OWNERDRAWFIXED, exStyle);
    AddColumns({90, 80, 100});
    AddRows({{"one", "1", "x"}, {"two with a long text", "2", "y"}, {"three", "3", "a long text again here"}});
    Paint();
  }
  bool Shown() { return ::IsWindowVisible(Tip()) != FALSE; }
  // An in-place tip waits no delay: the shortest timer.
  static void Settle() { plat::testing::run_for(USER_TIMER_MINIMUM); }
  void Hover(int nItem, int nSub, int dx = 20) {
    const CRect label = SubRect(nItem, nSub, LVIR_LABEL);
    MoveTo(label.left + dx, label.CenterPoint().y);
    Settle();
  }
  // Where the first ink of a text lies in screen coordinates: within the label of a cell, or
  // within the tip window's frame.
  static CPoint FirstInk(const CRect& screenRect, uint32_t background) {
    const std::vector<int> cols =
        InkColumns(screenRect.left, screenRect.right, screenRect.top, screenRect.bottom, background);
    const std::vector<int> rows =
        InkRows(screenRect.left, screenRect.right, screenRect.top, screenRect.bottom, background);
    return cols.empty() || rows.empty() ? CPoint(-1, -1) : CPoint(cols.front(), rows.front());
  }
  CPoint CellInk(int nItem, int nSub) {
    CRect label = SubRect(nItem, nSub, LVIR_LABEL);
    list.ClientToScreen(&label);
    label.right = label.left + 50;
    return FirstInk(label, sys_word(COLOR_WINDOW));
  }
  CPoint TipInk() {
    CRect window;
    ::GetWindowRect(Tip(), &window);
    window.DeflateRect(1, 1);
    window.right = window.left + 50;
    return FirstInk(window, sys_word(COLOR_INFOBK));
  }
};

TEST_F(Tips, AClippedCellShowsItsWholeTextExactlyOverItselfAtOnce) {
  Fill();
  for (const auto& [nItem, nSub] : {std::pair{1, 0}, std::pair{2, 2}}) {
    const CPoint cell = CellInk(nItem, nSub);
    ASSERT_NE(cell.x, -1);
    Hover(nItem, nSub);
    ASSERT_TRUE(Shown()) << "cell " << nItem << "," << nSub;
    EXPECT_EQ(TipText(), std::string(list.GetItemText(nItem, nSub)));
    EXPECT_EQ(TipInk(), cell) << "the tip's text lies on the cell's, cell " << nItem << "," << nSub;
    EXPECT_FALSE(::GetClassLong(Tip(), GCL_STYLE) & CS_DROPSHADOW);
    EXPECT_EQ(::SendMessage(Tip(), TTM_GETDELAYTIME, TTDT_INITIAL, 0), 0);
    EXPECT_EQ(::SendMessage(Tip(), TTM_GETDELAYTIME, TTDT_RESHOW, 0), 0);
    // It stays while the pointer rests on the cell.
    plat::testing::run_for(3000);
    EXPECT_TRUE(Shown());
  }
  // A text that fits shows nothing.
  Hover(0, 0, 5);
  EXPECT_FALSE(Shown());
  Hover(2, 1, 5);
  EXPECT_FALSE(Shown());
}

TEST_F(Tips, ALabelTipFollowsTheCellUnderThePointerAndGoesWhenItLeaves) {
  Fill();
  Hover(2, 2);
  ASSERT_TRUE(Shown());
  // Another cell of the same row that fits: the tip goes.
  Hover(2, 1, 5);
  EXPECT_FALSE(Shown());
  Hover(2, 2);
  EXPECT_TRUE(Shown());
  // A clipped cell of another row shows its own text where it is.
  const CPoint cell = CellInk(1, 0);
  Hover(1, 0);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TipText(), "two with a long text");
  EXPECT_EQ(TipInk(), cell);
  // Below the last item.
  MoveTo(150, ItemRect(2, LVIR_BOUNDS).bottom + 20);
  Settle();
  EXPECT_FALSE(Shown());
  Hover(1, 0);
  ASSERT_TRUE(Shown());
  // Off the list onto its parent.
  plat::testing::mouse_move(Screen(0, 0).x + 350, Screen(0, 0).y + 5);
  plat::testing::pump();
  plat::testing::run_for(500);
  EXPECT_FALSE(Shown());
  Hover(1, 0);
  EXPECT_TRUE(Shown()) << "and back";
}

TEST_F(Tips, ThePointerOnTheTipOfItsItemKeepsIt) {
  Fill();
  Hover(1, 0);
  ASSERT_TRUE(Shown());
  CRect tip;
  ::GetWindowRect(Tip(), &tip);
  CRect label = SubRect(1, 0, LVIR_LABEL);
  list.ClientToScreen(&label);
  ASSERT_GT(tip.right, label.right + 4) << "the tip reaches into the next cell";
  plat::testing::mouse_move(tip.right - 3, tip.CenterPoint().y);
  plat::testing::pump();
  plat::testing::run_for(300);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(TipText(), "two with a long text");
}

TEST_F(Tips, ScrollingUnderAStillPointerTakesTheTipAlongWithItsCell) {
  Make(LVS_OWNERDRAWFIXED, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP, 300, 120);
  AddColumns({90, 80});
  for (int i = 0; i < 30; ++i)
    AddRows({{i % 2 == 0 ? "an even row, clipped " + std::to_string(i) : "odd " + std::to_string(i), "x"}});
  Paint();
  Hover(2, 0);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TipText(), "an even row, clipped 2");
  // One row down: an odd row that fits comes under the pointer.
  list.Scroll(CSize(0, ItemRect(0, LVIR_BOUNDS).Height()));
  Settle();
  EXPECT_EQ(list.GetTopIndex(), 1);
  EXPECT_FALSE(Shown());
  // The wheel: three rows further, a clipped row again.
  list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  Settle();
  EXPECT_EQ(list.GetTopIndex(), 4);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TipText(), "an even row, clipped 6");
  // Where its text lies is seen once the tip has gone with the pointer.
  const CPoint tipInk = TipInk();
  plat::testing::mouse_move(Screen(0, 0).x + 350, Screen(0, 0).y + 5);
  plat::testing::pump();
  plat::testing::run_for(200);
  EXPECT_FALSE(Shown());
  EXPECT_EQ(tipInk, CellInk(6, 0));
}

TEST_F(Tips, SortingUnderThePointerShowsTheTipOfTheCellNowThere) {
  Fill();
  Hover(1, 0);
  ASSERT_TRUE(Shown());
  // Reversed: row 1 stays in the middle, so its tip comes back.
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) -> int { return static_cast<int>(b - a); }, 0);
  Settle();
  EXPECT_TRUE(Shown());
  EXPECT_EQ(TipText(), "two with a long text");
  // Row 1 moves to the end: a row that fits comes under the pointer.
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) -> int { return a == 101 ? 1 : b == 101 ? -1 : 0; }, 0);
  Settle();
  EXPECT_EQ(list.GetItemText(1, 0), "one");
  EXPECT_FALSE(Shown());
}

TEST_F(Tips, WithoutLabelTipsNothingShows) {
  Fill(LVS_EX_FULLROWSELECT);
  Hover(1, 0);
  plat::testing::run_for(2000);
  EXPECT_FALSE(Shown());
}

// A list that gives each row a tip of its own.
class CRowTipList : public CListCtrlEx {
 protected:
  CString GetRowTipText(int nItem) override {
    CString text;
    text.Format("row %d", nItem);
    return text;
  }
};

TEST_F(Tips, RowTipsWaitTheUsualDelayAndChangeWithTheRow) {
  HWND hList = ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, 10, 10,
                                300, 200, parent.m_hWnd, nullptr, nullptr, nullptr);
  CRowTipList rows;
  ASSERT_TRUE(rows.SubclassWindow(hList));
  rows.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
  rows.SetExtendedStyle(LVS_EX_FULLROWSELECT);
  rows.InsertColumn(0, "Name", LVCFMT_LEFT, 100);
  rows.InsertItem(0, "a");
  rows.InsertItem(1, "b");
  HWND tip = reinterpret_cast<HWND>(rows.SendMessage(LVM_GETTOOLTIPS));
  CRect item;
  rows.GetItemRect(0, &item, LVIR_LABEL);
  POINT p = item.CenterPoint();
  rows.ClientToScreen(&p);
  plat::testing::mouse_move(p.x, p.y);
  plat::testing::pump();
  plat::testing::run_for(50);
  EXPECT_FALSE(::IsWindowVisible(tip)) << "not before the initial delay";
  plat::testing::run_for(static_cast<uint32_t>(::SendMessage(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0)));
  ASSERT_TRUE(::IsWindowVisible(tip));
  char text[32] = {};
  ::GetWindowText(tip, text, sizeof text);
  EXPECT_STREQ(text, "row 0");
  plat::testing::mouse_move(p.x, p.y + item.Height());
  plat::testing::pump();
  plat::testing::run_for(2000);
  ::GetWindowText(tip, text, sizeof text);
  EXPECT_STREQ(text, "row 1");
  rows.DestroyWindow();
}

// The label column shown second, and another column first: the first displayed cell is drawn,
// hit and tipped as the label.
TEST_F(Tips, TheLabelColumnAtAnotherPositionLeavesTheFirstCellTheLabel) {
  Make(LVS_OWNERDRAWFIXED, LVS_EX_FULLROWSELECT | LVS_EX_LABELTIP);
  AddColumns({90, 100});
  AddRows({{"zero", "a first shown text, clipped"}, {"zero two", "fits"}});
  int order[2] = {1, 0};
  ASSERT_TRUE(list.SetColumnOrderArray(2, order));
  ASSERT_TRUE(list.SetFirstColumnMovable(TRUE));
  list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  list.SetFocus();
  Paint();
  const CRect label = ItemRect(0, LVIR_LABEL);
  const CRect first = SubRect(0, 1, LVIR_BOUNDS);
  EXPECT_EQ(first.left, 0);
  EXPECT_EQ(label.left, first.left + 2) << "the label of the item is the first shown cell's";
  EXPECT_EQ(label.right, first.right);
  const CRect zero = SubRect(0, 0, LVIR_BOUNDS);
  EXPECT_EQ(zero.left, first.right);
  EXPECT_EQ(zero.right, first.right + 90);

  LVHITTESTINFO hit = {};
  hit.pt = CPoint(label.left + 4, label.CenterPoint().y);
  EXPECT_EQ(list.SubItemHitTest(&hit), 0);
  EXPECT_EQ(hit.iSubItem, 1);
  EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMLABEL));
  hit.pt = CPoint(zero.left + 8, zero.CenterPoint().y);
  EXPECT_EQ(list.SubItemHitTest(&hit), 0);
  EXPECT_EQ(hit.iSubItem, 0);

  // The selected row is highlighted from the first cell's label on.
  const int y = ItemRect(1, LVIR_BOUNDS).CenterPoint().y;
  EXPECT_EQ(Pixel(label.left + 1, y), sys_word(COLOR_HIGHLIGHT));
  EXPECT_EQ(Pixel(label.left - 1, y), sys_word(COLOR_WINDOW));
  EXPECT_EQ(Pixel(zero.left + 5, y), sys_word(COLOR_HIGHLIGHT));

  const CPoint cell = CellInk(0, 1);
  Hover(0, 1);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(TipText(), "a first shown text, clipped");
  EXPECT_EQ(TipInk(), cell);
}

}  // namespace
}  // namespace listtest
