// Buttons driven by the mouse, the keyboard and messages; their look at the points that matter.
#include "fixture.h"

namespace {

using ctltest::commands;
using ctltest::notes;

// Drives real button windows with mouse, keyboard and messages, then checks their state, the
// notifications sent to the parent and selected pixels. The fixture supplies the windows and input
// helpers. Notifications collect in notes(), and commands(id) picks out the codes for one control.
// Tests clear notes() where earlier traffic would blur a check.
class Buttons : public ctltest::Fixture {};

TEST_F(Buttons, ClicksChangeTheStateOfAutomaticKindsAndAlwaysNotify) {
  struct Case {
    const char* what;
    DWORD style;
    // Its length also sets how many clicks are made and how many BN_CLICKED codes are expected.
    std::vector<LRESULT> checks;  // BM_GETCHECK after each click
  };
  // Only the automatic kinds change by themselves: the 3-state box goes 0, 1, 2 and back to 0,
  // while a radio button stays at 1 when clicked again. The others keep 0 but still notify.
  const Case cases[] = {
      {"push", BS_PUSHBUTTON, {0, 0, 0}},
      {"check box", BS_CHECKBOX, {0, 0, 0}},
      {"auto check box", BS_AUTOCHECKBOX, {1, 0, 1}},
      {"3-state", BS_3STATE, {0, 0, 0}},
      {"auto 3-state", BS_AUTO3STATE, {1, 2, 0}},
      {"auto radio", BS_AUTORADIOBUTTON, {1, 1, 1}},
  };
  int id = 100;
  for (const Case& c : cases) {
    // A new id for each case keeps its notifications apart from those of the buttons before it.
    HWND b = make("Button", "&Option", c.style, 10, 10, 120, 20, ++id);
    notes().clear();
    for (size_t i = 0; i < c.checks.size(); ++i) {
      click(b, 30, 10);
      plat::testing::run_for(1000);  // apart enough not to make a double click
      EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), c.checks[i]) << c.what << " click " << i;
    }
    EXPECT_EQ(commands(id), std::vector<int>(c.checks.size(), BN_CLICKED)) << c.what;
    DestroyWindow(b);
  }
}

TEST_F(Buttons, ReleasingOutsideDoesNotClickAndThePressFollowsTheMouse) {
  HWND b = make("Button", "OK", BS_PUSHBUTTON, 10, 10, 80, 24, 1);
  mouse_down(b, 40, 12);
  EXPECT_EQ(GetCapture(), b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // The point lies outside the 80 by 24 button. Capture keeps the mouse messages coming, so the
  // button can drop its pressed look and take it up again on return.
  mouse_move(b, 200, 100);
  EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  mouse_move(b, 41, 12);
  EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  mouse_move(b, 200, 100);
  mouse_up(b, 200, 100);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(commands(1).empty());
}

TEST_F(Buttons, SpaceBarPressesAndReleaseClicks) {
  HWND b = make("Button", "Check", BS_AUTOCHECKBOX, 10, 10, 80, 20, 2);
  SetFocus(b);
  plat::testing::key(VK_SPACE, true);
  plat::testing::pump();
  EXPECT_TRUE(SendMessageA(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // The key going down only presses the button; the check changes when the key is released.
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  plat::testing::key(VK_SPACE, false);
  plat::testing::pump();
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(commands(2), std::vector<int>{BN_CLICKED});
}

// WS_GROUP on the first and fourth buttons makes two groups: A, B and C, then D alone. Clicking C
// must clear A and leave D checked.
TEST_F(Buttons, AutoRadioUnchecksItsGroupOnly) {
  HWND a = make("Button", "A", BS_AUTORADIOBUTTON | WS_GROUP, 10, 10, 80, 20, 11);
  HWND b = make("Button", "B", BS_AUTORADIOBUTTON, 10, 30, 80, 20, 12);
  HWND c = make("Button", "C", BS_AUTORADIOBUTTON, 10, 50, 80, 20, 13);
  HWND d = make("Button", "D", BS_AUTORADIOBUTTON | WS_GROUP, 10, 70, 80, 20, 14);
  SendMessageA(a, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageA(d, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_TRUE(GetWindowLongA(a, GWL_STYLE) & WS_TABSTOP);  // the checked radio is the tab stop
  click(c, 20, 10);
  EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessageA(d, BM_GETCHECK, 0, 0), 1);
  EXPECT_FALSE(GetWindowLongA(a, GWL_STYLE) & WS_TABSTOP);
  // Reaching a radio button with the keyboard checks it, as the arrows in a group do.
  notes().clear();
  SetFocus(b);
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(commands(12), std::vector<int>{BN_CLICKED});
}

TEST_F(Buttons, NotifyStyleAddsFocusAndDoubleClickNotifications) {
  HWND plain = make("Button", "P", BS_PUSHBUTTON, 10, 10, 80, 20, 21);
  HWND notify = make("Button", "N", BS_PUSHBUTTON | BS_NOTIFY, 10, 40, 80, 20, 22);
  SetFocus(plain);
  SetFocus(notify);
  SetFocus(plain);
  EXPECT_TRUE(commands(21).empty());
  // The focus goes to the plain button, to this one and back, which gives one gain and one loss.
  // The plain button lacks BS_NOTIFY and reports neither.
  EXPECT_EQ(commands(22), (std::vector<int>{BN_SETFOCUS, BN_KILLFOCUS}));
  notes().clear();
  SendMessageA(notify, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(commands(22), std::vector<int>{BN_DOUBLECLICKED});
}

TEST_F(Buttons, MessagesAnswerAsWindowsDoes) {
  struct Case {
    DWORD style;
    LRESULT dlgcode;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
      {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},
      {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (const Case& c : cases) {
    HWND b = make("Button", "x", c.style, 10, 10, 80, 20, 30);
    EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), c.dlgcode) << c.style;
    DestroyWindow(b);
  }
  HWND b = make("Button", "x", BS_PUSHBUTTON, 10, 10, 80, 20, 31);
  // The kind follows the style: BM_SETSTYLE turns a push button into the default one.
  SendMessageA(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(SendMessageA(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  // BM_SETSTYLE replaces the button's kind and must leave the window style bits alone.
  EXPECT_EQ(GetWindowLongA(b, GWL_STYLE) & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
  // Classic buttons do not measure themselves; the size is left alone.
  SIZE sz{0, 0};
  EXPECT_EQ(SendMessageA(b, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&sz)), FALSE);
  EXPECT_EQ(sz.cx, 0);
  // A check on a push button is ignored; BM_CLICK clicks.
  SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), 0);
  notes().clear();
  SendMessageA(b, BM_CLICK, 0, 0);
  EXPECT_EQ(commands(31), std::vector<int>{BN_CLICKED});
  EnableWindow(b, FALSE);
  SendMessageA(b, BM_CLICK, 0, 0);
  // The list was not cleared after the first BM_CLICK, so a single entry means that the second one
  // added nothing.
  EXPECT_EQ(commands(31), std::vector<int>{BN_CLICKED}) << "a disabled button is not clicked";
  HWND check = make("Button", "c", BS_CHECKBOX, 10, 40, 80, 20, 32);
  SendMessageA(check, BM_SETCHECK, BST_INDETERMINATE, 0);  // not a 3-state box: plain checked
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  HWND group = make("Button", "Group", BS_GROUPBOX, 10, 70, 200, 100, 33);
  // WM_NCHITTEST takes screen coordinates. HTTRANSPARENT lets the mouse through to windows of the
  // same thread beneath the group box.
  POINT p = screen(group, 50, 50);
  EXPECT_EQ(SendMessageA(group, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
}

TEST_F(Buttons, OwnerDrawnButtonsAskTheParentWithTheirState) {
  HWND b = make("Button", "", BS_OWNERDRAW, 10, 10, 60, 20, 40);
  plat::testing::pump();
  EXPECT_EQ(pixel(b, 30, 10), 0x008000u);
  notes().clear();
  mouse_down(b, 30, 10);
  // Pressing may draw the button several times, for the focus and for the press, so one request
  // carrying both flags is enough.
  bool selected = false;
  for (auto& n : notes())
    if (n.msg == WM_DRAWITEM && n.id == 40 && (n.code & ODS_SELECTED) && (n.code & ODS_FOCUS)) selected = true;
  EXPECT_TRUE(selected);
  mouse_up(b, 30, 10);
  EXPECT_EQ(commands(40), std::vector<int>{BN_CLICKED});
}

TEST_F(Buttons, CheckBoxGlyphShowsTheCheckAndDisabledTextIsEmbossed) {
  HWND b = make("Button", "Wide label text", BS_AUTOCHECKBOX, 10, 10, 150, 20, 50);
  auto dark_in_glyph = [&] {
    int n = 0;
    // A 13 pixel box centred in 20 rows starts at row 3. The loops cover rows 5 to 13 and columns
    // 2 to 10, the 9 by 9 inside of the box without its two pixel border.
    int top = (20 - 13) / 2;
    for (int y = top + 2; y < top + 11; ++y)
      for (int x = 2; x < 11; ++x)
        if (pixel(b, x, y) == ctltest::sys_word(COLOR_WINDOWTEXT)) ++n;
    return n;
  };
  EXPECT_EQ(dark_in_glyph(), 0);
  EXPECT_EQ(pixel(b, 6, 10), ctltest::sys_word(COLOR_WINDOW));
  SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_GT(dark_in_glyph(), 5);
  // Text is smoothed: count pixels close to a colour.
  auto count_in_text = [&](uint32_t colour) {
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 17; x < 100; ++x)
        if (ctltest::near(pixel(b, x, y), colour)) ++n;
    return n;
  };
  EXPECT_GT(count_in_text(ctltest::sys_word(COLOR_BTNTEXT)), 10);
  EnableWindow(b, FALSE);
  // Disabled text is drawn in the highlight and shadow colours instead, so none of the normal text
  // colour may remain.
  EXPECT_EQ(count_in_text(ctltest::sys_word(COLOR_BTNTEXT)), 0);
  EXPECT_GT(count_in_text(ctltest::sys_word(COLOR_BTNHIGHLIGHT)), 10);
  EXPECT_GT(count_in_text(ctltest::sys_word(COLOR_BTNSHADOW)), 10);
}

TEST_F(Buttons, DefaultPushButtonHasABlackFrameAndFocusARectangle) {
  HWND def = make("Button", "OK", BS_DEFPUSHBUTTON, 10, 10, 80, 24, 60);
  HWND plain = make("Button", "Cancel", BS_PUSHBUTTON, 100, 10, 80, 24, 61);
  EXPECT_EQ(pixel(def, 40, 0), 0u);
  EXPECT_NE(pixel(plain, 40, 0), 0u);
  // The dotted focus rectangle runs inside the bevel: some pixels of its row change.
  std::vector<uint32_t> row;
  // Taken before the button gets the focus, as the reference for the comparison below; column x is
  // stored at x - 10.
  for (int x = 10; x < 70; ++x) row.push_back(pixel(plain, x, 3));
  SetFocus(plain);
  int changed = 0;
  for (int x = 10; x < 70; ++x) changed += pixel(plain, x, 3) != row[static_cast<size_t>(x - 10)];
  // A dotted line changes only part of the 60 pixels, so the test asks for more than 10 and not
  // for all of them.
  EXPECT_GT(changed, 10);
}

}  // namespace
