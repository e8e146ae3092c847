// List boxes: the item messages in both character sets, selection by mouse and keyboard,
// owner drawing, and the scroll bar in the frame.
#include "fixture.h"

namespace {

using ctltest::commands;
using ctltest::notes;

// Checks list boxes through their messages, through simulated mouse and keyboard input, and
// through pixels of the finished screen. The helper list() makes a list with ID 9 filled with
// numbered items and empties the recorded notes, so that commands(9) and notes() show what
// happened after the setup. The tests reckon positions from the item height they ask the list for,
// not from a fixed font size. Drag lists and the insert marker, which work through the parent
// window, use the same fixture.
class ListBoxes : public ctltest::Fixture {
 protected:
  // The client edge makes the client area smaller than cy, so tests ask for the client rectangle
  // when they need the number of rows. With items 0 the list starts empty.
  HWND list(DWORD style, int items, int cy = 100) {
    HWND l = make("ListBox", "", style, 10, 10, 150, cy, 9, WS_EX_CLIENTEDGE);
    for (int i = 0; i < items; ++i) {
      std::string s = "item " + std::to_string(i);
      SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    notes().clear();
    return l;
  }
  // LB_GETTEXT is given no buffer size, so the buffer must be larger than the longest item used
  // here.
  static std::string item(HWND l, int i) {
    char buf[256] = {};
    SendMessageA(l, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
    return buf;
  }
};

TEST_F(ListBoxes, ItemMessagesInBothCharacterSets) {
  HWND l = list(LBS_NOTIFY, 0);
  // The byte 0xE9 is the accented e in the Western code page; line by line, an add returns the new
  // item's index.
  EXPECT_EQ(SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("caf\xe9")), 0);
  EXPECT_EQ(SendMessageW(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"\u20ac sign")), 1);
  EXPECT_EQ(SendMessageA(l, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("first")), 0);
  // Index -1 appends, here behind three items, so the new index is 3.
  EXPECT_EQ(SendMessageA(l, LB_INSERTSTRING, -1, reinterpret_cast<LPARAM>("last")), 3);
  EXPECT_EQ(SendMessageA(l, LB_GETCOUNT, 0, 0), 4);
  EXPECT_EQ(item(l, 1), "caf\xe9");
  // The euro sign was added as U+20AC and comes back as the single byte 0x80.
  EXPECT_EQ(item(l, 2), "\x80 sign");
  char16_t w[32] = {};
  // The returned length leaves out the terminator.
  EXPECT_EQ(SendMessageW(l, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(w)), 4);
  EXPECT_EQ(std::u16string(w), u"caf\u00e9");
  EXPECT_EQ(SendMessageA(l, LB_GETTEXTLEN, 2, 0), 6);
  EXPECT_EQ(SendMessageA(l, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(w)), LB_ERR);
  EXPECT_EQ(SendMessageA(l, LB_SETITEMDATA, 2, 77), TRUE);
  EXPECT_EQ(SendMessageA(l, LB_GETITEMDATA, 2, 0), 77);
  // Searches ignore case, start after the given item and wrap around.
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRING, -1, reinterpret_cast<LPARAM>("CAF")), 1);
  // The exact search wants the whole text, and CAF is only the start of item 1.
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("CAF")), LB_ERR);
  // Starts behind item 1, passes items 2 and 3 and wraps to item 0.
  EXPECT_EQ(SendMessageA(l, LB_FINDSTRINGEXACT, 1, reinterpret_cast<LPARAM>("first")), 0);
  EXPECT_EQ(SendMessageA(l, LB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("la")), 3);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(SendMessageA(l, LB_SETCURSEL, -1, 0), LB_ERR);  // clears, and says so
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), LB_ERR);
  SendMessageA(l, LB_SETCURSEL, 2, 0);
  // A deletion returns the number of items left.
  EXPECT_EQ(SendMessageA(l, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 1);  // the selection moves with its item
  EXPECT_EQ(SendMessageA(l, LB_DELETESTRING, 5, 0), LB_ERR);
  EXPECT_TRUE(commands(9).empty()) << "messages do not notify";
  SendMessageA(l, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(l, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(ListBoxes, MouseSelectsAndNotifies) {
  HWND l = list(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 5);
  int ih = static_cast<int>(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0));
  ASSERT_GT(ih, 0);
  // Two pixels into item 2, with the list not scrolled.
  click(l, 20, ih * 2 + 2);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 2);
  // The click brings the focus first and then changes the selection, so two codes arrive in this
  // order.
  EXPECT_EQ(commands(9), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
  // x 140 lies to the right of the short text, so the highlight is shown to fill the row's width.
  EXPECT_EQ(pixel(l, 140, ih * 2 + 2), ctltest::sys_word(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(l, 140, ih * 3 + 2), ctltest::sys_word(COLOR_WINDOW));
  notes().clear();
  click(l, 20, ih * 2 + 2);  // the second click of a double click
  EXPECT_EQ(commands(9), std::vector<int>{LBN_DBLCLK});
  RECT r;
  ASSERT_TRUE(SendMessageA(l, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)));
  EXPECT_EQ(r.top, 3 * ih);
  // The low word is the item, and a high word of 0 says that the point lies on it.
  EXPECT_EQ(SendMessageA(l, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 3 * ih + 1)), MAKELONG(3, 0));
  // The point is inside the list but below its five items, which the high word reports as 1.
  EXPECT_EQ(HIWORD(SendMessageA(l, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 90))), 1);
}

TEST_F(ListBoxes, KeysMoveTheSelectionAndScroll) {
  HWND l = list(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL, 30);
  SetFocus(l);
  notes().clear();
  struct Case {
    UINT vk;
    int sel;
  };
  // The keys build on each other. With nothing selected the first DOWN selects item 0. The numbers
  // given for VK_NEXT and VK_UP are replaced in the loop, because they depend on how many rows
  // fit.
  const Case cases[] = {{VK_DOWN, 0}, {VK_DOWN, 1}, {VK_END, 29}, {VK_HOME, 0}, {VK_NEXT, 0}, {VK_UP, 0}};
  // Kept outside the loop, since the VK_UP step needs the count that the VK_NEXT step worked out.
  int rows = 0;
  for (const Case& c : cases) {
    plat::testing::press(c.vk);
    plat::testing::pump();
    int expect = c.sel;
    if (c.vk == VK_NEXT) {
      RECT cr;
      GetClientRect(l, &cr);
      rows = cr.bottom / static_cast<int>(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0));
      expect = rows - 1;
    }
    // With six rows, PAGE DOWN goes from 0 to 5 and UP then goes to 4.
    if (c.vk == VK_UP) expect = rows - 2;
    EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), expect) << c.vk;
  }
  // END scrolled the last item into view; HOME brought the first back.
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 0);
  auto sel = commands(9);
  // Every one of the six keys moved the selection.
  EXPECT_EQ(std::count(sel.begin(), sel.end(), LBN_SELCHANGE), 6);
}

TEST_F(ListBoxes, OwnerDrawnItemsAreMeasuredAndDrawnByTheParent) {
  // Made directly and not with list(), which would clear the notes and with them the measuring
  // done during creation.
  HWND l = make("ListBox", "", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT, 10, 10, 150, 100, 9);
  bool measured = false;
  for (auto& n : notes())
    if (n.msg == WM_MEASUREITEM && n.id == 9) measured = true;
  EXPECT_TRUE(measured);
  EXPECT_EQ(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0), 20);  // the fixture's answer
  SendMessageA(l, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FONT)), TRUE);
  EXPECT_EQ(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0), 20) << "fonts do not change a measured height";
  SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("a"));
  SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("b"));
  SendMessageA(l, LB_SETCURSEL, 1, 0);
  // Cleared here, so a WM_DRAWITEM found below comes from painting after item 1 was selected.
  notes().clear();
  // At 20 pixels an item, item 1 covers 20 to 40 and y 30 is its middle.
  EXPECT_EQ(pixel(l, 50, 30), 0x008000u);  // the parent painted item 1
  bool selected_drawn = false;
  for (auto& n : notes())
    if (n.msg == WM_DRAWITEM && n.lp == 1 && (n.code & ODS_SELECTED)) selected_drawn = true;
  EXPECT_TRUE(selected_drawn);
}

TEST_F(ListBoxes, ScrollBarFollowsTheItemsAndScrollsByMouse) {
  HWND l = list(LBS_NOINTEGRALHEIGHT | WS_VSCROLL, 2);
  EXPECT_FALSE(GetWindowLongA(l, GWL_STYLE) & WS_VSCROLL) << "nothing to scroll: the bar hides";
  HWND keep = list(LBS_NOINTEGRALHEIGHT | WS_VSCROLL | LBS_DISABLENOSCROLL, 2);
  EXPECT_TRUE(GetWindowLongA(keep, GWL_STYLE) & WS_VSCROLL);
  // Both lists stand at the same place, so this one must go before the mouse is used on the other.
  DestroyWindow(keep);
  // Counts on from the two items already there, to 30 in all.
  for (int i = 2; i < 30; ++i) SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("more"));
  EXPECT_TRUE(GetWindowLongA(l, GWL_STYLE) & WS_VSCROLL);
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(l, SB_VERT, &si));
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 29);
  RECT cr;
  GetClientRect(l, &cr);
  int ih = static_cast<int>(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0));
  // The page counts whole rows; a part of a row at the bottom is left out.
  EXPECT_EQ(static_cast<int>(si.nPage), cr.bottom / ih);
  // The bar's down arrow is at the bottom right, just outside the client area.
  POINT down = screen(l, cr.right + 8, cr.bottom - 4);
  plat::testing::click(down.x, down.y);
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_EQ(GetScrollPos(l, SB_VERT), 1);
  // Holding the arrow repeats on the clock.
  plat::testing::run_for(500);
  plat::testing::mouse_button(down.x, down.y, true);
  plat::testing::pump();
  // The top was 1 and must reach at least 6, so a single press has to give five steps or more.
  plat::testing::run_for(400 + 5 * 50);
  plat::testing::mouse_button(down.x, down.y, false);
  plat::testing::pump();
  int top = static_cast<int>(SendMessageA(l, LB_GETTOPINDEX, 0, 0));
  EXPECT_GE(top, 6);
  // A click in the track below the thumb pages down.
  plat::testing::run_for(500);
  POINT page = screen(l, cr.right + 8, cr.bottom - 20);
  plat::testing::click(page.x, page.y);
  // Paging keeps one row in common and stops at the last full page: with a page of 6, top 7 goes
  // to 12 and nothing goes past 24.
  EXPECT_EQ(SendMessageA(l, LB_GETTOPINDEX, 0, 0),
            std::min(top + static_cast<int>(si.nPage) - 1, 30 - static_cast<int>(si.nPage)));
  // The arrow button is drawn by the painter: its face is the button face.
  EXPECT_EQ(pixel(l, cr.right + 2, cr.bottom - 8), ctltest::sys_word(COLOR_BTNFACE));
}

}  // namespace

namespace {

TEST_F(ListBoxes, DragListsReportTheDragToTheirParent) {
  HWND l = list(LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 5);
  ASSERT_TRUE(MakeDragList(l));
  // The message number is given out at run time, so it has to be looked up by its name.
  UINT msg = RegisterWindowMessageA(DRAGLISTMSGSTRINGA);
  int ih = static_cast<int>(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0));
  // The press is on item 0 and the release on item 3; DL_DRAGGING and DL_DROPPED follow only when
  // the parent accepts DL_BEGINDRAG.
  mouse_down(l, 20, ih / 2);
  mouse_move(l, 20, ih * 3 + 2);
  mouse_up(l, 20, ih * 3 + 2);
  std::vector<std::pair<int, LPARAM>> got;
  for (auto& n : notes())
    if (n.msg == msg && n.id == 9) got.push_back({n.code, n.lp});
  using G = std::vector<std::pair<int, LPARAM>>;
  EXPECT_EQ(got, (G{{DL_BEGINDRAG, 0}, {DL_DRAGGING, 3}, {DL_DROPPED, 3}}));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(SendMessageA(l, LB_GETCURSEL, 0, 0), 0) << "the drag does not move the selection";
  // Outside the items there is no item, and with auto-scroll the list scrolls towards the pointer.
  POINT below = screen(l, 20, 150);
  EXPECT_EQ(LBItemFromPt(l, below, FALSE), -1);
  HWND longer = list(LBS_NOINTEGRALHEIGHT, 30, 60);
  POINT under = screen(longer, 20, 70);
  EXPECT_EQ(LBItemFromPt(longer, under, TRUE), -1);
  // The one call with auto-scroll moved the list by one item.
  EXPECT_EQ(SendMessageA(longer, LB_GETTOPINDEX, 0, 0), 1);
}

}  // namespace

namespace {

TEST_F(ListBoxes, TheInsertMarkerPointsAtTheGapAboveAnItem) {
  // Stands at x 40 to leave room on the parent for the marker at the list's left side.
  HWND l = make("ListBox", "", LBS_NOINTEGRALHEIGHT, 40, 10, 150, 100, 9, WS_EX_CLIENTEDGE);
  for (int i = 0; i < 30; ++i) SendMessageA(l, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
  const int ih = static_cast<int>(SendMessageA(l, LB_GETITEMHEIGHT, 0, 0));
  RECT wr;
  GetWindowRect(l, &wr);
  POINT top{0, 0};
  ClientToScreen(l, &top);
  // Takes a y in the list's client area and reads the parent's pixel 4 to the left of the list's
  // window.
  auto ink_at = [&](int y_in_list) {
    // The arrow's shaft row, just left of the list's frame.
    plat::testing::pump();
    plat::screen_update();
    return plat::screen_pixel(wr.left - 4, top.y + y_in_list) & 0xFFFFFF;
  };
  const uint32_t face = ctltest::sys_word(COLOR_BTNFACE), ink = ctltest::sys_word(COLOR_WINDOWTEXT);
  ASSERT_EQ(ink_at(2 * ih), face);
  DrawInsert(parent_, l, 2);
  EXPECT_EQ(ink_at(2 * ih), ink);
  DrawInsert(parent_, l, 3);
  EXPECT_EQ(ink_at(2 * ih), face) << "the old marker is gone";
  EXPECT_EQ(ink_at(3 * ih), ink);
  // Items 29 and 28 are both out of view, so these calls just take the marker away from item 3.
  DrawInsert(parent_, l, 29);
  DrawInsert(parent_, l, 28);
  EXPECT_EQ(ink_at(3 * ih), face);
  // Items out of view have no marker; the place after the last item is below it.
  SendMessageA(l, LB_SETTOPINDEX, 25, 0);
  // The rows from the top item through item 29, in pixels: with top 25 it would be five rows.
  const int after_last = (30 - static_cast<int>(SendMessageA(l, LB_GETTOPINDEX, 0, 0))) * ih;
  DrawInsert(parent_, l, 30);
  EXPECT_EQ(ink_at(after_last), ink);
  // Item 2 is now scrolled out above the view, so the old marker goes and no new one comes.
  DrawInsert(parent_, l, 2);
  EXPECT_EQ(ink_at(after_last), face);
  DrawInsert(parent_, l, -1);
  for (int y = 0; y < 100; y += 3) EXPECT_EQ(ink_at(y), face) << y;
}

}  // namespace
