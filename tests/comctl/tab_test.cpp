// The tab control: items, selection by mouse and keys with a refusable SELCHANGING, the
// display rectangle both ways, hit tests.
#include "notify_fixture.h"

namespace {

using c2test::Fixture;

// Exercises one tab control with three items, the first of them selected at the start. SetUp
// builds the control and then empties the notification log, so a test sees only what its own
// actions cause. Input goes through clicks at centre() or key presses, while messages act on the
// control directly. The fixture's state_ holds both the log and the parent's answers, and that is
// how a test makes the parent refuse a selection change.
class Tab : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    tab_ = make(WC_TABCONTROLA, WS_TABSTOP, 10, 10, 300, 200, 7);
    for (const char* t : {"One", "Two", "Three"}) {
      TCITEMA it{};
      it.mask = TCIF_TEXT | TCIF_PARAM;
      it.pszText = const_cast<char*>(t);
      // The count is read before the insertion, so the items carry 100, 101 and 102, and each goes
      // in at the end.
      it.lParam = TabCtrl_GetItemCount(tab_) + 100;
      TabCtrl_InsertItem(tab_, TabCtrl_GetItemCount(tab_), &it);
    }
    state_.notes.clear();
  }
  // The result is in the client coordinates of the tab control; callers that need a screen point
  // convert it.
  POINT centre(int i) {
    RECT r{};
    TabCtrl_GetItemRect(tab_, i, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  HWND tab_ = nullptr;
};

TEST_F(Tab, ItemsKeepTheirFieldsAndTheFirstStartsSelected) {
  EXPECT_EQ(TabCtrl_GetItemCount(tab_), 3);
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 0);
  char buf[16];
  TCITEMA it{};
  it.mask = TCIF_TEXT | TCIF_PARAM;
  it.pszText = buf;
  it.cchTextMax = sizeof buf;
  ASSERT_TRUE(TabCtrl_GetItem(tab_, 1, &it));
  EXPECT_STREQ(buf, "Two");
  // The second item was added when the count was 1, hence 100 + 1.
  EXPECT_EQ(it.lParam, 101);
  TCITEMW wide{};
  char16_t wbuf[16];
  wide.mask = TCIF_TEXT;
  wide.pszText = reinterpret_cast<LPWSTR>(wbuf);
  wide.cchTextMax = 16;
  ASSERT_TRUE(SendMessageW(tab_, TCM_GETITEMW, 2, reinterpret_cast<LPARAM>(&wide)));
  EXPECT_EQ(std::u16string(wbuf), u"Three");
  // Valid indexes are 0 to 2, so 3 is just past the end.
  EXPECT_FALSE(TabCtrl_GetItem(tab_, 3, &it));

  // Items to the right of an insertion move; the selection follows its item.
  TabCtrl_SetCurSel(tab_, 1);
  it.pszText = const_cast<char*>("Zero");
  TabCtrl_InsertItem(tab_, 0, &it);
  // With "Zero" in front, "Two" moves from index 1 to 2, and the selection moves along with it.
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 2);
  RECT r0, r1;
  TabCtrl_GetItemRect(tab_, 0, &r0);
  TabCtrl_GetItemRect(tab_, 1, &r1);
  // Neighbouring tabs share an edge, with no gap, and stand in one row.
  EXPECT_EQ(r0.right, r1.left);
  EXPECT_EQ(r0.top, r1.top);
  // Index 2 is the selected item, and no neighbour takes the selection over.
  TabCtrl_DeleteItem(tab_, 2);
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), -1) << "deleting the current tab leaves none";
  EXPECT_TRUE(state_.notes.empty()) << "messages do not notify";
}

TEST_F(Tab, IndexesAreTheLowIntOfWParam) {
  // A wParam wider than an int names the item of its low 32 bits, as on Windows.
  const WPARAM high = WPARAM{1} << 32;
  char buf[16];
  TCITEMA it{};
  it.mask = TCIF_TEXT;
  it.pszText = buf;
  it.cchTextMax = sizeof buf;
  // The value is 0x100000001, whose low 32 bits name item 1.
  ASSERT_TRUE(SendMessageA(tab_, TCM_GETITEMA, high | 1, reinterpret_cast<LPARAM>(&it)));
  EXPECT_STREQ(buf, "Two");
  it.pszText = const_cast<char*>("Set");
  ASSERT_TRUE(SendMessageA(tab_, TCM_SETITEMA, high | 2, reinterpret_cast<LPARAM>(&it)));
  RECT r{};
  // With only the high bit set, the low part is 0 and the first item is meant.
  EXPECT_TRUE(SendMessageA(tab_, TCM_GETITEMRECT, high, reinterpret_cast<LPARAM>(&r)));
  EXPECT_GT(r.right, r.left);
  // TCM_SETCURSEL returns the former selection, still the first item. It selects item 2, and
  // deleting that one next leaves no selection.
  EXPECT_EQ(SendMessageA(tab_, TCM_SETCURSEL, high | 2, 0), 0);
  EXPECT_TRUE(SendMessageA(tab_, TCM_DELETEITEM, high | 2, 0));
  EXPECT_EQ(TabCtrl_GetItemCount(tab_), 2);
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), -1);
}

TEST_F(Tab, ClicksAndArrowsSelectUnlessTheParentRefuses) {
  POINT p = centre(2);
  click(tab_, p.x, p.y);
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 2);
  EXPECT_EQ(codes_of({TCN_SELCHANGING, TCN_SELCHANGE}), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

  SetFocus(tab_);
  // Cleared after SetFocus so that only notifications from the key press are compared.
  state_.notes.clear();
  plat::testing::press(VK_LEFT);
  plat::testing::pump();
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 1);
  // The key is reported first, then the change is offered, and only then announced as done.
  EXPECT_EQ(codes_of({TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}),
            (std::vector<UINT>{TCN_KEYDOWN, TCN_SELCHANGING, TCN_SELCHANGE}));

  // TRUE as the answer to TCN_SELCHANGING refuses the change.
  state_.answers[TCN_SELCHANGING] = TRUE;
  state_.notes.clear();
  p = centre(0);
  click(tab_, p.x, p.y);
  plat::testing::press(VK_RIGHT);
  plat::testing::pump();
  // The click aimed at item 0 and the key at item 2, so a selection still at 1 shows that both
  // were refused.
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 1);
  EXPECT_EQ(codes_of({TCN_SELCHANGE}).size(), 0u);
}

TEST_F(Tab, TheMouseReachesWhatLiesBelowItsDisplayArea) {
  // A control after the tab control in the z-order, over its display area, as a page is.
  HWND below = make("Button", BS_PUSHBUTTON, 60, 80, 80, 30, 8);
  // The later sibling stands behind the tab control, so the button can get the mouse only if the
  // tab control lets it through over the display area.
  ASSERT_EQ(GetWindow(tab_, GW_HWNDNEXT), below);
  // This is the centre of the 80 by 30 button.
  POINT on_button{40, 15};
  ClientToScreen(below, &on_button);
  EXPECT_EQ(WindowFromPoint(on_button), below);
  // Over a tab the control must still claim the mouse itself.
  POINT on_tab = centre(1);
  ClientToScreen(tab_, &on_tab);
  EXPECT_EQ(WindowFromPoint(on_tab), tab_);
  click(below, 40, 15);
  EXPECT_EQ(GetFocus(), below) << "the click went to the button";
  EXPECT_EQ(TabCtrl_GetCurSel(tab_), 0);
}

TEST_F(Tab, AdjustRectGoesBothWaysAndLiesBelowTheTabs) {
  RECT client;
  GetClientRect(tab_, &client);
  RECT display = client;
  // FALSE turns the window rectangle into the display area and TRUE does the reverse; the round
  // trip has to be exact.
  TabCtrl_AdjustRect(tab_, FALSE, &display);
  RECT item;
  TabCtrl_GetItemRect(tab_, 0, &item);
  EXPECT_GT(display.top, item.bottom);
  EXPECT_GT(display.left, client.left);
  EXPECT_LT(display.right, client.right);
  EXPECT_LT(display.bottom, client.bottom);
  RECT back = display;
  TabCtrl_AdjustRect(tab_, TRUE, &back);
  EXPECT_TRUE(EqualRect(&back, &client));
}

TEST_F(Tab, HitTestsFindTabsAndNothingElse) {
  struct Case {
    POINT pt;
    int item;
    UINT flags;
  } cases[] = {{centre(0), 0, TCHT_ONITEM},
               {centre(2), 2, TCHT_ONITEM},
               {{150, 150}, -1, TCHT_NOWHERE},
               {{299, 5}, -1, TCHT_NOWHERE}};
  for (const Case& c : cases) {
    // The flags start at 0, which is neither expected value, so the control has to fill them in.
    TCHITTESTINFO h{c.pt, 0};
    EXPECT_EQ(TabCtrl_HitTest(tab_, &h), c.item) << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(h.flags, c.flags);
  }
}

TEST_F(Tab, MultilineTabsWrapIntoRowsAndTheSelectedRowMeetsThePanel) {
  // At 90 pixels wide the four tabs cannot fit in one row.
  HWND narrow = make(WC_TABCONTROLA, TCS_MULTILINE, 10, 220, 90, 60, 8);
  for (const char* t : {"Alpha", "Beta", "Gamma", "Delta"}) {
    TCITEMA it{};
    it.mask = TCIF_TEXT;
    it.pszText = const_cast<char*>(t);
    // Index 9 is beyond the count, so each item is appended and the labels take indexes 0 to 3 in
    // order.
    TabCtrl_InsertItem(narrow, 9, &it);
  }
  int rows = TabCtrl_GetRowCount(narrow);
  EXPECT_GT(rows, 1);
  RECT first, last;
  TabCtrl_GetItemRect(narrow, 0, &first);
  TabCtrl_GetItemRect(narrow, 3, &last);
  EXPECT_GT(first.top, last.top) << "the current (first) tab's row is at the bottom";
  // Selecting the last tab reorders the rows, so both rectangles must be read again; the earlier
  // ones are out of date.
  TabCtrl_SetCurSel(narrow, 3);
  TabCtrl_GetItemRect(narrow, 0, &first);
  TabCtrl_GetItemRect(narrow, 3, &last);
  EXPECT_GT(last.top, first.top);
  RECT display{0, 0, 90, 60};
  TabCtrl_AdjustRect(narrow, FALSE, &display);
  EXPECT_GT(display.top, last.bottom);
}

}  // namespace
