// Drop-down list combo boxes: the item messages, opening and closing by mouse and keyboard,
// and the notifications of each path.
#include "fixture.h"

namespace {

using ctltest::commands;
using ctltest::notes;

// Every combo here is made with id 4, so commands(4) is its own record of notifications. Helpers
// and the parent window come from the shared fixture; a test drives the combo by messages or by
// input events and then compares that record as a whole.
class Combos : public ctltest::Fixture {
 protected:
  // Fills the combo with "choice 0" up to "choice n-1". CBS_SORT is not set, so an item's index is
  // the number in its text. The height of 120 covers field and open list together. The notes are
  // cleared last, so a test's record starts after the set-up.
  HWND combo(int items = 5) {
    HWND c = make("ComboBox", "", CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, 10, 10, 150, 120, 4);
    for (int i = 0; i < items; ++i) {
      std::string s = "choice " + std::to_string(i);
      SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    }
    notes().clear();
    return c;
  }
  // The open list is a top-level window rather than a child of the combo, so it is looked up by
  // its class. The combo's handle plays no part in the search, so a test should have a single
  // combo alive.
  static HWND list_of(HWND c) {
    HWND l = FindWindowA("ComboLBox", nullptr);
    (void)c;
    return l;
  }
};

TEST_F(Combos, ItemMessagesAndTheFieldHeight) {
  HWND c = combo(0);
  EXPECT_EQ(SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Blue")), 0);
  EXPECT_EQ(SendMessageW(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Gr\u00fcn")), 1);
  // Inserting at 0 moves the others up: Amber is 0, Blue 1 and the German word 2. The indices
  // below rest on this.
  EXPECT_EQ(SendMessageA(c, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>("Amber")), 0);
  EXPECT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 3);
  char buf[32] = {};
  // The answer is the length without the terminator. The text went in by the wide message and
  // comes back in the ANSI code page, where the umlaut is the one byte 0xFC.
  EXPECT_EQ(SendMessageA(c, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buf)), 4);
  EXPECT_STREQ(buf, "Gr\xfcn");
  EXPECT_EQ(SendMessageA(c, CB_GETLBTEXTLEN, 1, 0), 4);
  EXPECT_EQ(SendMessageA(c, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(buf)), CB_ERR);
  // A start of -1 searches from the first item. Case is ignored, and the exact search needs the
  // whole text where CB_FINDSTRING needs just a prefix.
  EXPECT_EQ(SendMessageA(c, CB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("blue")), 1);
  EXPECT_EQ(SendMessageA(c, CB_FINDSTRING, -1, reinterpret_cast<LPARAM>("gr")), 2);
  // Adding items selects none of them.
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessageA(c, CB_SELECTSTRING, -1, reinterpret_cast<LPARAM>("bl")), 1);
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(text(c), "Blue");
  EXPECT_EQ(SendMessageA(c, CB_SETITEMDATA, 1, 0x1234), TRUE);
  EXPECT_EQ(SendMessageA(c, CB_GETITEMDATA, 1, 0), 0x1234);
  EXPECT_EQ(SendMessageA(c, CB_SETCURSEL, 0, 0), 0);
  // The answer is the number of items left. The deleted item was the selected one, so the
  // selection goes with it instead of passing to a neighbour.
  EXPECT_EQ(SendMessageA(c, CB_DELETESTRING, 0, 0), 2);
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_TRUE(commands(4).empty()) << "messages do not notify";
  // The window is as high as its field; the rest of the created height is the list's.
  RECT r;
  GetWindowRect(c, &r);
  // An index of -1 asks for the height of the field instead of a list row; the window adds 6
  // pixels to it.
  EXPECT_EQ(r.bottom - r.top, SendMessageA(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0) + 6);
  RECT dropped;
  ASSERT_TRUE(SendMessageA(c, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
  EXPECT_EQ(dropped.bottom - dropped.top, 120);
  EXPECT_EQ(SendMessageA(c, CB_SETDROPPEDWIDTH, 220, 0), 220);
  EXPECT_EQ(SendMessageA(c, CB_GETDROPPEDWIDTH, 0, 0), 220);
  SendMessageA(c, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(c, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(Combos, ClickOpensAndAClickOnAnItemChoosesIt) {
  HWND c = combo();
  SendMessageA(c, CB_SETCURSEL, 0, 0);
  click(c, 20, 8);
  EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  HWND list = list_of(c);
  ASSERT_TRUE(list);
  EXPECT_TRUE(IsWindowVisible(list));
  EXPECT_EQ(GetFocus(), c) << "the list never takes the focus";
  RECT cr, lr;
  GetWindowRect(c, &cr);
  GetWindowRect(list, &lr);
  EXPECT_EQ(lr.top, cr.bottom);
  int ih = static_cast<int>(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0));
  // Lets the double-click time run out, so that the next press is not paired with the one that
  // opened the list.
  plat::testing::run_for(1000);
  // Two pixels below the top of row 2: with rows 13 high this would be y = 28.
  click(list, 20, ih * 2 + 2);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(text(c), "choice 2");
  // The focus arrives before the list opens, and the selection changes before the list reports its
  // end and closes.
  EXPECT_EQ(commands(4), (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(Combos, ClickElsewhereOrLosingTheFocusCancels) {
  HWND c = combo();
  HWND other = make("Button", "x", BS_PUSHBUTTON, 200, 200, 60, 20, 8);
  SendMessageA(c, CB_SETCURSEL, 1, 0);
  click(c, 20, 8);
  // Drops the focus and drop-down notes of the opening click, leaving those of the cancel.
  notes().clear();
  // Pointing at another item and then clicking elsewhere keeps the old choice.
  int ih = static_cast<int>(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0));
  mouse_move(list_of(c), 20, ih * 3 + 2);
  plat::testing::run_for(1000);
  // Inside the 400 by 300 parent but clear of both the combo and the button.
  click(parent_, 380, 280);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  // There is no CBN_KILLFOCUS here: clicking the bare parent leaves the focus on the combo, and so
  // SetFocus further down can still take it away.
  EXPECT_EQ(commands(4), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP}));
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 1);
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  notes().clear();
  SetFocus(other);
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  // The cancel is reported in full before the loss of the focus.
  EXPECT_EQ(commands(4), (std::vector<int>{CBN_SELENDCANCEL, CBN_CLOSEUP, CBN_KILLFOCUS}));
}

TEST_F(Combos, KeyboardOpensChoosesAndCancels) {
  HWND c = combo();
  SetFocus(c);
  SendMessageA(c, CB_SETCURSEL, 0, 0);
  notes().clear();
  // Closed: the arrows change the selection at once.
  plat::testing::press(VK_DOWN);
  plat::testing::press(VK_DOWN);
  plat::testing::pump();
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2);
  // One change for each key, 0 to 1 to 2, even though both keys were queued before the pump.
  EXPECT_EQ(commands(4), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE}));
  // F4 opens; Down inside the open list chooses at once, and Escape closes keeping it.
  notes().clear();
  plat::testing::press(VK_F4);
  plat::testing::pump();
  EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  plat::testing::press(VK_DOWN);
  plat::testing::press(VK_ESCAPE);
  plat::testing::pump();
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  // Down went from 2 to 3, and Escape does not go back to 2 although it is reported as
  // CBN_SELENDCANCEL.
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(commands(4), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDCANCEL, CBN_CLOSEUP}));
  // Alt+Down opens, Enter keeps the new choice.
  notes().clear();
  // Alt must be down while Down is pressed, or the key would move the selection. Opening leaves it
  // at 3, so the Up that follows gives 2.
  plat::testing::key(VK_MENU, true);
  plat::testing::press(VK_DOWN);
  plat::testing::key(VK_MENU, false);
  plat::testing::pump();
  EXPECT_TRUE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  plat::testing::press(VK_UP);
  plat::testing::press(VK_RETURN);
  plat::testing::pump();
  EXPECT_FALSE(SendMessageA(c, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(commands(4), (std::vector<int>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
  // A typed letter selects the next item starting with it.
  notes().clear();
  SendMessageA(c, WM_CHAR, 'c', 0);
  // All items start with "c", so the search goes on from the current item: 2 becomes 3.
  EXPECT_EQ(SendMessageA(c, CB_GETCURSEL, 0, 0), 3);
}

TEST_F(Combos, FocusedFieldShowsTheSelectionHighlighted) {
  HWND c = combo();
  SendMessageA(c, CB_SETCURSEL, 0, 0);
  // The point lies to the right of the short text and to the left of the arrow button, so it shows
  // the plain background of the field.
  EXPECT_EQ(pixel(c, 100, 9), ctltest::sys_word(COLOR_WINDOW));
  SetFocus(c);
  EXPECT_EQ(pixel(c, 100, 9), ctltest::sys_word(COLOR_HIGHLIGHT));
  RECT r;
  GetClientRect(c, &r);
  EXPECT_EQ(pixel(c, r.right - 5, 4), ctltest::sys_word(COLOR_BTNFACE)) << "the arrow button";
}

}  // namespace

namespace {

TEST_F(Combos, OwnerDrawnCombosAskTheirParentForFieldAndItems) {
  // Made directly, since combo() would clear the WM_MEASUREITEM notes that arrive during creation
  // and are counted next.
  HWND c = make("ComboBox", "", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 10, 10, 150, 120, 4);
  int measured = 0;
  for (auto& n : notes()) measured += n.msg == WM_MEASUREITEM && n.id == 4;
  EXPECT_EQ(measured, 2) << "the field and the list items";
  // 20 is the height parent_proc writes into each WM_MEASUREITEM.
  EXPECT_EQ(SendMessageA(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
  EXPECT_EQ(SendMessageA(c, CB_GETITEMHEIGHT, 0, 0), 20);
  SendMessageA(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
  SendMessageA(c, CB_SETCURSEL, 0, 0);
  notes().clear();
  // Reading the pixel also makes the field paint, which brings in the WM_DRAWITEM notes searched
  // below. The colour is the green parent_proc fills with.
  EXPECT_EQ(pixel(c, 40, 12), 0x008000u);
  bool field = false;
  // For WM_DRAWITEM a note holds the item state in code and the item index in lp. ODS_COMBOBOXEDIT
  // marks the field, and index 0 is the selected item.
  for (auto& n : notes())
    if (n.msg == WM_DRAWITEM && n.id == 4 && (n.code & ODS_COMBOBOXEDIT) && n.lp == 0) field = true;
  EXPECT_TRUE(field);
  SendMessageA(c, CB_SHOWDROPDOWN, TRUE, 0);
  notes().clear();
  HWND list = list_of(c);
  EXPECT_EQ(pixel(list, 20, 5), 0x008000u) << "list items are drawn by the combo's parent";
  bool item = false;
  for (auto& n : notes())
    if (n.msg == WM_DRAWITEM && n.id == 4 && !(n.code & ODS_COMBOBOXEDIT)) item = true;
  EXPECT_TRUE(item);
  SendMessageA(c, CB_SHOWDROPDOWN, FALSE, 0);
}

}  // namespace
