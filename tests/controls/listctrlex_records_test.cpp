// CListCtrlEx's item and column records and its sort state: kept in step with the list view
// through insertion, deletion, sorting and moved columns, and safe with values from outside.
#include "listctrl_fixture.h"

#include <climits>

namespace listtest {
namespace {

class Records : public ListFixture {};

// The list view procedure itself, past the class's handlers.
LRESULT NativeSend(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  WNDCLASS wc = {};
  ::GetClassInfo(nullptr, WC_LISTVIEW, &wc);
  return ::CallWindowProc(wc.lpfnWndProc, hwnd, message, wParam, lParam);
}

int CountCode(const std::vector<UINT>& codes, UINT code) {
  return static_cast<int>(std::count(codes.begin(), codes.end(), code));
}

TEST_F(Records, ItemsAnswerTheirTextsAndParametersFromTheirRecords) {
  Make(0);
  AddColumns({80, 60});
  AddRows({{"alpha", "1"}, {"beta", "2"}, {"gamma", "3"}});
  EXPECT_EQ(Column(0), (std::vector<std::string>{"alpha", "beta", "gamma"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(CountCode(parent.codes, LVN_GETDISPINFO), 0) << "texts the list keeps are answered by it";
  EXPECT_EQ(list.GetItemData(1), 101u) << "the caller's parameter, not the record's address";
  LVITEM item = {};
  item.mask = LVIF_PARAM;
  item.iItem = 2;
  ASSERT_TRUE(NativeSend(list.m_hWnd, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item)));
  EXPECT_NE(item.lParam, 102) << "the list view holds the record";
  LVFINDINFO find = {};
  find.flags = LVFI_PARAM;
  find.lParam = 102;
  EXPECT_EQ(list.FindItem(&find), 2);
  EXPECT_EQ(list.FindItem(&find, 2), -1) << "the search starts after the start item";
  find.flags |= LVFI_WRAP;
  EXPECT_EQ(list.FindItem(&find, 2), 2);

  // Texts set later replace the records' copies; a callback text goes to the parent, once.
  EXPECT_TRUE(list.SetItemText(1, 1, "two"));
  EXPECT_TRUE(list.SetItemData(0, 7));
  EXPECT_EQ(list.GetItemText(1, 1), "two");
  EXPECT_EQ(list.GetItemData(0), 7u);
  parent.onNotify = [](NMHDR* pNMHDR, LRESULT*) {
    auto* pInfo = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    if (pNMHDR->code == LVN_GETDISPINFO && (pInfo->item.mask & LVIF_TEXT))
      lstrcpyn(pInfo->item.pszText, "asked", pInfo->item.cchTextMax);
  };
  EXPECT_TRUE(list.SetItemText(2, 0, LPSTR_TEXTCALLBACK));
  parent.codes.clear();
  EXPECT_EQ(list.GetItemText(2, 0), "asked");
  EXPECT_EQ(CountCode(parent.codes, LVN_GETDISPINFO), 1);
}

// A parent that reads an item while the list deletes it still reads the item's own text; the
// sanitizer build sees any record used after it was freed, and any left behind.
TEST_F(Records, DeletedItemsLeaveNothingBehindAndStayReadableWhileTheyGo) {
  Make(0);
  AddColumns({80, 60});
  AddRows({{"alpha", "a"}, {"beta", "b"}, {"gamma", "g"}, {"delta", "d"}});
  std::vector<std::string> seen;
  parent.onNotify = [&](NMHDR* pNMHDR, LRESULT*) {
    if (pNMHDR->code != LVN_DELETEITEM) return;
    const int nItem = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem;
    seen.push_back(std::string(list.GetItemText(nItem, 0)) + "/" + std::string(list.GetItemText(nItem, 1)));
  };
  EXPECT_FALSE(list.DeleteItem(-1));
  EXPECT_FALSE(list.DeleteItem(4));
  EXPECT_TRUE(list.DeleteItem(1));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"alpha", "gamma", "delta"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"a", "g", "d"}));
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"beta/b", "alpha/a", "gamma/g", "delta/d"}));

  // Items in the list when its window goes are freed with it.
  AddRows({{"one", "1"}, {"two", "2"}});
  list.DestroyWindow();
  EXPECT_EQ(list.m_hWnd, nullptr);
}

// Columns inserted and deleted move the records' slots with the list view's cells.
TEST_F(Records, ColumnsInsertedAndDeletedKeepCellsInTheirColumns) {
  Make(0);
  AddColumns({60, 60, 60});
  AddRows({{"a0", "a1", "a2"}, {"b0", "b1", "b2"}});
  EXPECT_EQ(list.InsertColumn(1, "New", LVCFMT_LEFT, 40), 1);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"a0", "b0"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"a1", "b1"}));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"a2", "b2"}));
  EXPECT_TRUE(list.SetItemText(0, 1, "n"));
  EXPECT_TRUE(list.DeleteColumn(2));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"n", ""}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"a2", "b2"}));
  EXPECT_EQ(list.InsertColumn(9, "Far", LVCFMT_LEFT, 40), -1);
  EXPECT_EQ(list.InsertColumn(-1, "Neg", LVCFMT_LEFT, 40), -1);
  EXPECT_FALSE(list.DeleteColumn(3));
  EXPECT_FALSE(list.DeleteColumn(-1));
  EXPECT_FALSE(list.SetItemText(0, 3, "beyond the columns"));
  EXPECT_FALSE(list.SetItemText(-1, 0, "no item"));
  EXPECT_EQ(list.GetColumnWidth(7), 0);
  EXPECT_FALSE(list.SetColumnWidth(7, 10));
}

// The comparison function sees the callers' parameters; each column sorts both ways.
struct SortCase {
  int clickColumn;  // the header item clicked
  int clicks;
  int sortColumn;  // as the list keeps it afterwards
  std::vector<std::string> firstColumn;  // after the owner sorted
};

TEST_F(Records, HeaderClicksSetTheSortColumnAndTheOwnerSortsByIt) {
  Make(LVS_OWNERDRAWFIXED);
  AddColumns({90, 90, 90});
  const std::vector<std::vector<std::string>> rows = {{"pear", "3", "b"}, {"apple", "1", "c"}, {"fig", "2", "a"}};
  AddRows(rows);
  // The owner sorts on every header click by the list's sort column; the comparison reads the
  // rows through the parameters the items were inserted with.
  struct Context {
    const std::vector<std::vector<std::string>>* rows;
    int sortColumn;
  } context{&rows, 0};
  std::vector<LPARAM> compared;
  static std::vector<LPARAM>* s_compared = nullptr;
  s_compared = &compared;
  auto compare = [](LPARAM a, LPARAM b, LPARAM data) -> int {
    s_compared->push_back(a);
    const auto* ctx = reinterpret_cast<const Context*>(data);
    const int column = (ctx->sortColumn < 0 ? -ctx->sortColumn : ctx->sortColumn) - 1;
    const int order = (*ctx->rows)[static_cast<size_t>(a - 100)][static_cast<size_t>(column)].compare(
        (*ctx->rows)[static_cast<size_t>(b - 100)][static_cast<size_t>(column)]);
    return ctx->sortColumn < 0 ? -order : order;
  };
  parent.onNotify = [&](NMHDR* pNMHDR, LRESULT*) {
    if (pNMHDR->code != LVN_COLUMNCLICK) return;
    context.sortColumn = list.GetSortColumn();
    list.SortItems(compare, reinterpret_cast<DWORD_PTR>(&context));
  };
  const SortCase cases[] = {
      {0, 1, 1, {"apple", "fig", "pear"}},  {0, 1, -1, {"pear", "fig", "apple"}}, {1, 1, 2, {"apple", "fig", "pear"}},
      {1, 1, -2, {"pear", "fig", "apple"}}, {2, 1, 3, {"fig", "pear", "apple"}},  {2, 1, -3, {"apple", "pear", "fig"}},
      {0, 1, 1, {"apple", "fig", "pear"}},
  };
  CHeaderCtrl* pHeader = list.GetHeaderCtrl();
  ASSERT_NE(pHeader, nullptr);
  for (const SortCase& c : cases) {
    CRect item;
    ASSERT_TRUE(pHeader->GetItemRect(c.clickColumn, &item));
    POINT p = item.CenterPoint();
    ::ClientToScreen(pHeader->m_hWnd, &p);
    compared.clear();
    plat::testing::click(p.x, p.y);
    plat::testing::run_for(GetDoubleClickTime() + 1);
    EXPECT_EQ(list.GetSortColumn(), c.sortColumn) << "column " << c.clickColumn;
    EXPECT_EQ(Column(0), c.firstColumn) << "sort column " << c.sortColumn;
    ASSERT_FALSE(compared.empty());
    for (LPARAM lParam : compared) EXPECT_TRUE(lParam >= 100 && lParam <= 102) << lParam;
    // Each row still answers its own cells after the sort.
    for (int i = 0; i < 3; ++i) {
      const size_t row = static_cast<size_t>(list.GetItemData(i) - 100);
      EXPECT_EQ(list.GetItemText(i, 1), rows[row][1].c_str());
      EXPECT_EQ(list.GetItemText(i, 2), rows[row][2].c_str());
    }
  }
  EXPECT_EQ(CountCode(parent.codes, LVN_COLUMNCLICK), 7) << "the owner hears every click";
  EXPECT_FALSE(list.SortItems(nullptr, 0)) << "no comparison function, no sort";
}

// The sort column follows the columns it names; values from outside never index beyond them.
TEST_F(Records, TheSortColumnFollowsInsertedAndDeletedColumns) {
  Make(0);
  AddColumns({40, 40, 40, 40});
  struct Step {
    const char* what;
    std::function<void(CListCtrlEx&)> act;
    int sortColumn;
  };
  const Step steps[] = {
      {"sort 3", [](CListCtrlEx& l) { l.SetSortColumn(3); }, 3},
      {"insert before it", [](CListCtrlEx& l) { l.InsertColumn(1, "x", LVCFMT_LEFT, 10); }, 4},
      {"insert after it", [](CListCtrlEx& l) { l.InsertColumn(4, "y", LVCFMT_LEFT, 10); }, 4},
      {"delete a later one", [](CListCtrlEx& l) { l.DeleteColumn(4); }, 4},
      {"delete an earlier one", [](CListCtrlEx& l) { l.DeleteColumn(1); }, 3},
      {"other direction", [](CListCtrlEx& l) { l.SetSortColumn(-3); }, -3},
      {"insert before, negative", [](CListCtrlEx& l) { l.InsertColumn(0, "z", LVCFMT_LEFT, 10); }, -4},
      {"delete the sorted one", [](CListCtrlEx& l) { l.DeleteColumn(3); }, 0},
      {"far beyond the columns", [](CListCtrlEx& l) { l.SetSortColumn(INT_MIN); }, INT_MIN},
      {"insert with a far column", [](CListCtrlEx& l) { l.InsertColumn(0, "w", LVCFMT_LEFT, 10); }, INT_MIN},
      {"delete with a far column", [](CListCtrlEx& l) { l.DeleteColumn(0); }, INT_MIN + 1},
  };
  for (const Step& step : steps) {
    step.act(list);
    EXPECT_EQ(list.GetSortColumn(), step.sortColumn) << step.what;
    Paint();  // the tint of a column that is not there is never looked for
  }
}

TEST_F(Records, SortTintRepaintsOnlyWhenTheColumnChanges) {
  Make(0);
  AddColumns({60, 60, 60});
  struct Case {
    int from, to;
    bool repaint;
  };
  const Case cases[] = {{1, 2, true}, {2, -2, false}, {-2, 3, true}, {3, 3, false}, {3, 0, true}};
  for (const Case& c : cases) {
    list.SetSortColumn(c.from);
    list.ValidateRect(nullptr);
    list.SetSortColumn(c.to);
    CRect update;
    EXPECT_EQ(list.GetUpdateRect(&update) != FALSE, c.repaint) << c.from << " -> " << c.to;
  }
}

TEST_F(Records, TheSortColourIsDerivedFromTheBackground) {
  Make(0);
  struct Case {
    COLORREF background, tint;
  };
  const Case cases[] = {{RGB(255, 255, 255), RGB(247, 247, 247)},
                        {RGB(250, 250, 250), RGB(242, 242, 242)},
                        {RGB(0, 128, 255), RGB(0, 140, 255)},
                        {RGB(240, 250, 250), RGB(255, 255, 255)}};
  for (const Case& c : cases) {
    list.EnableSortColor(FALSE);
    list.SetBkColor(c.background);
    list.EnableSortColor(TRUE);
    EXPECT_EQ(list.GetSortColor(), c.tint) << std::hex << c.background;
  }
  // A new background while the tint is on gives a new tint.
  list.SetBkColor(RGB(255, 255, 255));
  EXPECT_EQ(list.GetSortColor(), RGB(247, 247, 247));
}

TEST_F(Records, ExtendedStylesAreTheClassesAndTheListViewNeverShowsItsOwnLabelTips) {
  Make(LVS_OWNERDRAWFIXED);
  EXPECT_EQ(list.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_GRIDLINES), 0u);
  EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_LABELTIP | LVS_EX_GRIDLINES));
  EXPECT_EQ(NativeSend(list.m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE), LVS_EX_GRIDLINES);
  // A masked change leaves the styles outside the mask as they are.
  list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_LABELTIP | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
  list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_LABELTIP, 0);
  EXPECT_EQ(list.GetExtendedStyle(), static_cast<DWORD>(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT));
  EXPECT_EQ(NativeSend(list.m_hWnd, LVM_GETEXTENDEDLISTVIEWSTYLE), LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
}

TEST_F(Records, OnlyAnOwnerDrawnListLetsItsLabelColumnMove) {
  Make(0);
  EXPECT_FALSE(list.SetFirstColumnMovable(TRUE));
  EXPECT_TRUE(list.SetFirstColumnMovable(FALSE));
  list.DestroyWindow();
  Make(LVS_OWNERDRAWFIXED);
  EXPECT_TRUE(list.SetFirstColumnMovable(TRUE));
}

// The records' display positions are the header's; order arrays from outside are checked.
TEST_F(Records, ColumnOrdersStayTheHeadersWhateverTheArraysHold) {
  Make(LVS_OWNERDRAWFIXED, LVS_EX_HEADERDRAGDROP);
  AddColumns({60, 60, 60});
  auto headerOrder = [&] {
    std::vector<int> order(3);
    list.GetHeaderCtrl()->GetOrderArray(order.data(), 3);
    return order;
  };
  auto recordOrder = [&] {
    std::vector<int> order(3, -1);
    EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNORDERARRAY, 3, reinterpret_cast<LPARAM>(order.data())), 3);
    return order;
  };
  struct Case {
    std::vector<int> order;
    bool taken;
  };
  const Case cases[] = {{{2, 0, 1}, true},   {{1, 2, 0}, true},  {{0, 3, 1}, false},
                        {{0, -1, 1}, false}, {{1, 1, 0}, false}, {{0, 1, 2}, true}};
  for (const Case& c : cases) {
    const std::vector<int> before = headerOrder();
    std::vector<int> order = c.order;
    EXPECT_EQ(list.SetColumnOrderArray(3, order.data()) != FALSE, c.taken);
    EXPECT_EQ(headerOrder(), c.taken ? c.order : before);
    EXPECT_EQ(recordOrder(), headerOrder());
  }
  // A column inserted at a display position of its own, and one inserted without.
  LVCOLUMN column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_ORDER;
  column.pszText = const_cast<LPSTR>("ordered");
  column.cx = 40;
  column.iOrder = 0;
  EXPECT_EQ(list.InsertColumn(3, &column), 3);
  std::vector<int> four(4, -1);
  EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNORDERARRAY, 4, reinterpret_cast<LPARAM>(four.data())), 4);
  EXPECT_EQ(four, (std::vector<int>{3, 0, 1, 2}));
  column.mask = LVCF_ORDER;
  ASSERT_TRUE(list.GetColumn(1, &column));
  EXPECT_EQ(column.iOrder, 2);

  // A short array gets only the positions that fit; the rest stays untouched.
  int shortArray[3] = {-7, -7, -7};
  EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNORDERARRAY, 2, reinterpret_cast<LPARAM>(shortArray)), 2);
  EXPECT_EQ(shortArray[0], 3);
  EXPECT_EQ(shortArray[1], 0);
  EXPECT_EQ(shortArray[2], -7);
  EXPECT_EQ(list.SendMessage(LVM_GETCOLUMNORDERARRAY, 0, reinterpret_cast<LPARAM>(shortArray)), 0);

  // A column dragged in the header takes its records' position along.
  CHeaderCtrl* pHeader = list.GetHeaderCtrl();
  CRect from, to;
  pHeader->GetItemRect(2, &from);
  pHeader->GetItemRect(3, &to);
  POINT a = from.CenterPoint(), b{to.left + 3, to.top + 3};
  ::ClientToScreen(pHeader->m_hWnd, &a);
  ::ClientToScreen(pHeader->m_hWnd, &b);
  plat::testing::mouse_move(a.x, a.y);
  plat::testing::mouse_button(a.x, a.y, true);
  plat::testing::pump();
  plat::testing::mouse_move(a.x + 5, a.y);
  plat::testing::mouse_move(b.x, b.y);
  plat::testing::mouse_button(b.x, b.y, false);
  plat::testing::pump();
  std::vector<int> header(4), records(4, -1);
  pHeader->GetOrderArray(header.data(), 4);
  list.SendMessage(LVM_GETCOLUMNORDERARRAY, 4, reinterpret_cast<LPARAM>(records.data()));
  EXPECT_NE(header, (std::vector<int>{3, 0, 1, 2})) << "the drag moved a column";
  EXPECT_EQ(records, header);
}

// With the label column moved, the class sizes the label column and the first shown one to
// their texts itself: from the header's divider and from Ctrl and the keypad's plus.
TEST_F(Records, TheMovedLabelColumnAndTheFirstShownOneSizeToTheirTexts) {
  Make(LVS_OWNERDRAWFIXED);
  AddColumns({90, 100, 70});
  AddRows({{"a label", "shown first, the widest", "x"}, {"a longer label text", "short", "a long third text"}});
  const int widest0 = list.GetStringWidth("a longer label text");
  const int widest1 = list.GetStringWidth("shown first, the widest");
  int order[3] = {1, 0, 2};
  ASSERT_TRUE(list.SetColumnOrderArray(3, order));
  ASSERT_TRUE(list.SetFirstColumnMovable(TRUE));
  const int inset1 = SubRect(0, 1, LVIR_LABEL).left - SubRect(0, 1, LVIR_BOUNDS).left;
  EXPECT_EQ(inset1, 2);

  CHeaderCtrl* pHeader = list.GetHeaderCtrl();
  CRect heading;
  pHeader->GetItemRect(1, &heading);
  POINT divider{heading.right - 1, heading.CenterPoint().y};
  ::ClientToScreen(pHeader->m_hWnd, &divider);
  plat::testing::mouse_move(divider.x, divider.y);
  plat::testing::click(divider.x, divider.y);
  plat::testing::click(divider.x, divider.y);
  plat::testing::run_for(GetDoubleClickTime() + 1);
  EXPECT_EQ(list.GetColumnWidth(1), widest1 + inset1 + 2 + 6);
  EXPECT_EQ(list.GetColumnWidth(0), 90) << "one divider, one column";

  // Ctrl and the keypad's plus size every column: the two label columns to their texts, the
  // others as the list view sizes them.
  list.SetColumnWidth(1, 40);
  list.SetFocus();
  plat::testing::key(VK_CONTROL, true);
  plat::testing::press(VK_ADD);
  plat::testing::key(VK_CONTROL, false);
  plat::testing::pump();
  EXPECT_EQ(list.GetColumnWidth(1), widest1 + inset1 + 2 + 6);
  EXPECT_EQ(list.GetColumnWidth(0), widest0 + 6 + 6);
  EXPECT_EQ(list.GetColumnWidth(2), list.GetStringWidth("a long third text") + 12);

  // The label column back in its place: the list view's own sizing.
  int back[3] = {0, 1, 2};
  ASSERT_TRUE(list.SetColumnOrderArray(3, back));
  list.SetColumnWidth(1, 40);
  pHeader->GetItemRect(1, &heading);
  divider = {heading.right - 1, heading.CenterPoint().y};
  ::ClientToScreen(pHeader->m_hWnd, &divider);
  plat::testing::click(divider.x, divider.y);
  plat::testing::click(divider.x, divider.y);
  plat::testing::run_for(GetDoubleClickTime() + 1);
  EXPECT_EQ(list.GetColumnWidth(1), widest1 + 12);
}

TEST_F(Records, ContextMenusGoToTheParentAndCommandsStopAtTheList) {
  Make(0);
  AddColumns({80});
  list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.m_hWnd), MAKELPARAM(150, 150));
  EXPECT_EQ(parent.contextMenuFrom, list.m_hWnd);
  parent.contextMenuFrom = nullptr;
  list.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.GetHeaderCtrl()->m_hWnd), MAKELPARAM(150, 150));
  EXPECT_EQ(parent.contextMenuFrom, nullptr) << "the header's own menu";
  EXPECT_EQ(list.SendMessage(WM_COMMAND, MAKEWPARAM(1, 0), 0), 1);
}

// A list the object creates itself gets the same tooltip as one it is bound to.
TEST_F(Records, AListCreatedByTheObjectHasItsTipsToo) {
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(10, 10, 200, 100), &parent, kListId));
  list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
  list.SetExtendedStyle(LVS_EX_LABELTIP | LVS_EX_FULLROWSELECT);
  AddColumns({50});
  AddRows({{"a text wider than its column"}});
  const CRect label = ItemRect(0, LVIR_LABEL);
  MoveTo(label.left + 10, label.CenterPoint().y);
  plat::testing::run_for(USER_TIMER_MINIMUM);
  EXPECT_TRUE(::IsWindowVisible(Tip()));
  EXPECT_EQ(TipText(), "a text wider than its column");
}

}  // namespace
}  // namespace listtest
