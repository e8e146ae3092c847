// The dialog manager's keyboard on a compiled template: tab order, groups, mnemonics, the
// default button, Enter and Esc.
#include "dialog_fixture.h"

#include <algorithm>

using namespace dlgtest;

namespace {

// Presses keys on a dialog built from IDD_KEYS and checks where the focus goes, which button looks
// like the default and which commands are heard. Each test starts with a new dialog, and its steps
// build on each other, since the focus and check states left by one step are the start of the
// next. Some tests go below the keyboard, with WM_NEXTDLGCTL or GetNextDlgTabItem, and two use a
// window procedure of their own to see what the dialog manager does with a control. Tests clear
// commands() before a part whose clicks they count.
class DialogKeys : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dlg_ = open(IDD_KEYS);
    ASSERT_NE(dlg_, nullptr);
  }
  bool checked(int id) { return IsDlgButtonChecked(dlg_, id) == BST_CHECKED; }
  HWND dlg_ = nullptr;
};

TEST_F(DialogKeys, InitialFocusIsTheFirstTabStopWithItsTextSelected) {
  HWND again = keep(CreateDialogParamW(self(), MAKEINTRESOURCEW(IDD_KEYS), nullptr, recording_proc, 0));
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(GetFocus(), GetDlgItem(again, IDC_NAME));
  SetDlgItemTextW(again, IDC_NAME, u"abcd");
  // The text was set after the edit got the focus, so the focus has to leave and come back by
  // keyboard for the new text to be selected.
  press(again, VK_TAB, kShift);
  press(again, VK_TAB);  // back into the edit: everything selected
  // The low word is the start of the selection and the high word its end: 0 and 4 cover all of
  // "abcd".
  LRESULT sel = SendDlgItemMessageW(again, IDC_NAME, 0x00B0 /* EM_GETSEL */, 0, 0);
  EXPECT_EQ(LOWORD(sel), 0);
  EXPECT_EQ(HIWORD(sel), 4);
}

TEST_F(DialogKeys, TabVisitsTabStopsInOrderSkippingDisabledAndWraps) {
  struct Step {
    UINT vk;
    int mods;
    int expect;
  };
  // Six Tabs make a full circle back to IDC_NAME, and the first Shift+Tab wraps the other way to
  // IDCANCEL. Of the three radio buttons only IDC_SMALL is visited; the arrows reach the others.
  const Step steps[] = {
      {VK_TAB, kNone, IDC_SMALL}, {VK_TAB, kNone, IDC_BOLD}, {VK_TAB, kNone, IDC_APPLY},
      {VK_TAB, kNone, IDOK},      {VK_TAB, kNone, IDCANCEL}, {VK_TAB, kNone, IDC_NAME},
      {VK_TAB, kShift, IDCANCEL}, {VK_TAB, kShift, IDOK},    {VK_TAB, kShift, IDC_APPLY},
  };
  ASSERT_EQ(focus_id(), IDC_NAME);
  int i = 0;
  for (const Step& s : steps) {
    press(dlg_, s.vk, s.mods);
    EXPECT_EQ(focus_id(), s.expect) << "step " << i++;
  }
  // The last step left the focus on IDC_APPLY, so OK would be next if it were visible.
  ShowWindow(GetDlgItem(dlg_, IDOK), SW_HIDE);
  press(dlg_, VK_TAB);
  EXPECT_EQ(focus_id(), IDCANCEL) << "a hidden control is skipped";
}

TEST_F(DialogKeys, ArrowsCycleInsideTheGroupAndRadioButtonsFollow) {
  SetFocus(GetDlgItem(dlg_, IDC_SMALL));
  // Drops whatever giving the focus to the radio button may have recorded, so the count of 5 below
  // covers just the five arrow presses.
  commands().clear();
  struct Step {
    UINT vk;
    int expect;
  };
  // Down and Right go forward, Up and Left go back, and both directions wrap: the third step goes
  // from LARGE to SMALL and the fourth back again.
  const Step steps[] = {
      {VK_DOWN, IDC_MEDIUM}, {VK_RIGHT, IDC_LARGE}, {VK_DOWN, IDC_SMALL}, {VK_UP, IDC_LARGE}, {VK_LEFT, IDC_MEDIUM}};
  int i = 0;
  for (const Step& s : steps) {
    press(dlg_, s.vk);
    EXPECT_EQ(focus_id(), s.expect) << "step " << i;
    for (int id : {IDC_SMALL, IDC_MEDIUM, IDC_LARGE})
      EXPECT_EQ(checked(id), id == s.expect) << "step " << i << " button " << id;
    ++i;
  }
  EXPECT_EQ(commands().size(), 5u) << "each newly checked radio button notifies";
  // The focus is on MEDIUM here, so Down would land on LARGE if it were enabled.
  EnableWindow(GetDlgItem(dlg_, IDC_LARGE), FALSE);
  press(dlg_, VK_DOWN);
  EXPECT_EQ(focus_id(), IDC_SMALL) << "a disabled member is skipped";
  SetFocus(GetDlgItem(dlg_, IDC_BOLD));
  press(dlg_, VK_DOWN);
  EXPECT_EQ(focus_id(), IDC_APPLY) << "a group runs on to the next WS_GROUP";
}

TEST_F(DialogKeys, MnemonicsActivateTheirControls) {
  press(dlg_, 'B', kAlt);
  EXPECT_EQ(focus_id(), IDC_BOLD);
  EXPECT_TRUE(checked(IDC_BOLD)) << "Alt+B clicks the check box";

  press(dlg_, 'L');  // plain letter: the check box wants no characters
  EXPECT_EQ(focus_id(), IDC_LARGE);
  EXPECT_TRUE(checked(IDC_LARGE));

  press(dlg_, 'N', kAlt);  // a label hands its mnemonic to the next control
  EXPECT_EQ(focus_id(), IDC_NAME);

  press(dlg_, 'D');  // the edit wants characters: typed, not a mnemonic
  EXPECT_EQ(focus_id(), IDC_NAME);
  char16_t text[8] = {};
  GetDlgItemTextW(dlg_, IDC_NAME, text, 8);
  // Lower case, because the key was pressed without Shift.
  EXPECT_EQ(std::u16string(text), u"d");

  press(dlg_, 'D', kAlt);  // Alt reaches mnemonics from an edit too
  EXPECT_EQ(focus_id(), IDC_MEDIUM);
  EXPECT_TRUE(checked(IDC_MEDIUM));

  // Cleared so that the empty list below speaks for Alt+X alone and not for the clicks before it.
  commands().clear();
  press(dlg_, 'X', kAlt);  // the only "&x" is disabled
  EXPECT_EQ(focus_id(), IDC_MEDIUM);
  EXPECT_TRUE(commands().empty());

  press(dlg_, 'A', kAlt);
  EXPECT_EQ(focus_id(), IDC_APPLY);
  EXPECT_EQ(commands(), std::vector<int>{IDC_APPLY});

  // MEDIUM was checked by Alt+D above; that is why the focus goes there and not to SMALL, the
  // first of the group.
  press(dlg_, 'S', kAlt);  // the group box leads to its group's tab stop, the checked button
  EXPECT_EQ(focus_id(), IDC_MEDIUM);
  EXPECT_TRUE(checked(IDC_MEDIUM));
}

// What a button hears while a label's mnemonic brings the focus to it: it is told not to take
// the focus as a click, and asked for its codes meanwhile, so it can act on the mnemonic itself.
std::vector<std::pair<UINT, WPARAM>>& heard() {
  static std::vector<std::pair<UINT, WPARAM>> h;
  return h;
}
// The button's own procedure, to which hearing_proc passes each message on. It is valid only after
// a test has subclassed the button.
WNDPROC g_button_proc = nullptr;
LRESULT CALLBACK hearing_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // wp is kept for BM_SETDONTCLICK, where TRUE and FALSE tell the start from the end. For
  // WM_SETFOCUS it is the handle of the window that lost the focus, so 0 is stored instead to let
  // the test search for a fixed pair.
  if (m == BM_SETDONTCLICK || m == WM_GETDLGCODE || m == WM_SETFOCUS)
    heard().emplace_back(m, m == WM_SETFOCUS ? 0 : wp);
  return CallWindowProcW(g_button_proc, h, m, wp, lp);
}

TEST_F(DialogKeys, ALabelsMnemonicFocusesTheButtonAfterItWithoutAClick) {
  HWND medium = GetDlgItem(dlg_, IDC_MEDIUM);
  // Makes MEDIUM the button that Alt+S leads to; it is already checked when the focus arrives.
  CheckRadioButton(dlg_, IDC_SMALL, IDC_LARGE, IDC_MEDIUM);
  g_button_proc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(medium, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&hearing_proc)));
  heard().clear();
  commands().clear();
  press(dlg_, 'S', kAlt);
  // Restored before the checks, since a failing ASSERT leaves the test at once and would otherwise
  // leave the button subclassed.
  SetWindowLongPtrW(medium, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_button_proc));
  EXPECT_EQ(focus_id(), IDC_MEDIUM);
  EXPECT_TRUE(commands().empty());
  // Gives the index of the first matching entry, or heard().size() if there is none.
  auto at = [](UINT m, WPARAM wp) {
    auto& h = heard();
    return std::find(h.begin(), h.end(), std::make_pair(m, wp)) - h.begin();
  };
  const auto on = at(BM_SETDONTCLICK, TRUE), focus = at(WM_SETFOCUS, 0), off = at(BM_SETDONTCLICK, FALSE);
  const auto size = static_cast<std::ptrdiff_t>(heard().size());
  // Together with the two checks after it this proves that all three messages came, in the order
  // on, focus, off: an absent one would have the index size.
  ASSERT_LT(off, size);
  EXPECT_LT(on, focus);
  EXPECT_LT(focus, off);
  // At least one message must lie between the notice and the focus. With the notice at 0,
  // WM_GETDLGCODE is at 1 and the focus at 2 or later.
  EXPECT_LT(on + 1, focus) << "asked for its codes while told";
  EXPECT_EQ(heard()[static_cast<size_t>(on + 1)].first, static_cast<UINT>(WM_GETDLGCODE));

  heard().clear();
  g_button_proc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(medium, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&hearing_proc)));
  press(dlg_, 'D', kAlt);  // its own mnemonic: a click, no such notice
  SetWindowLongPtrW(medium, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_button_proc));
  // An index equal to the size means the message was not heard.
  EXPECT_EQ(at(BM_SETDONTCLICK, TRUE), static_cast<std::ptrdiff_t>(heard().size()));
}

TEST_F(DialogKeys, DefaultLookFollowsTheFocusedPushButton) {
  // The reply packs the default button's id in the low word and DC_HASDEFID in the high word.
  EXPECT_EQ(SendMessageW(dlg_, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
  EXPECT_EQ(button_type(dlg_, IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  // Puts the focus just before Apply in the tab order, so the next three Tabs walk over the push
  // buttons.
  SetFocus(GetDlgItem(dlg_, IDC_BOLD));
  press(dlg_, VK_TAB);  // onto Apply
  EXPECT_EQ(button_type(dlg_, IDC_APPLY), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(button_type(dlg_, IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
  press(dlg_, VK_TAB);  // onto OK
  EXPECT_EQ(button_type(dlg_, IDC_APPLY), static_cast<DWORD>(BS_PUSHBUTTON));
  EXPECT_EQ(button_type(dlg_, IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  press(dlg_, VK_TAB);  // onto Cancel
  EXPECT_EQ(button_type(dlg_, IDCANCEL), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(button_type(dlg_, IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
  press(dlg_, VK_TAB);  // onto the edit: the default button gets its look back
  EXPECT_EQ(button_type(dlg_, IDCANCEL), static_cast<DWORD>(BS_PUSHBUTTON));
  EXPECT_EQ(button_type(dlg_, IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
}

TEST_F(DialogKeys, EnterPressesTheDefaultOrFocusedButtonAndEscCancels) {
  press(dlg_, VK_RETURN);
  press(dlg_, VK_ESCAPE);
  // With TRUE in lParam, wParam is the handle of the control to focus. Unlike SetFocus, this goes
  // through the dialog manager, which also updates the default button.
  SendMessageW(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, IDC_APPLY)), TRUE);
  press(dlg_, VK_RETURN);
  SendMessageW(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, IDC_NAME)), TRUE);
  // The edit has the focus, so the Enter below falls back on the default id, now IDCANCEL; it
  // makes the fourth entry of the list.
  SendMessageW(dlg_, DM_SETDEFID, IDCANCEL, 0);
  EXPECT_EQ(button_type(dlg_, IDCANCEL), static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(button_type(dlg_, IDOK), static_cast<DWORD>(BS_PUSHBUTTON));
  press(dlg_, VK_RETURN);
  EXPECT_EQ(commands(), (std::vector<int>{IDOK, IDCANCEL, IDC_APPLY, IDCANCEL}));

  commands().clear();
  SetFocus(GetDlgItem(dlg_, IDC_APPLY));  // as a click does, without the dialog manager
  press(dlg_, VK_RETURN);
  EXPECT_EQ(commands(), std::vector<int>{IDC_APPLY}) << "Enter presses the push button with the focus";
  SetFocus(GetDlgItem(dlg_, IDC_NAME));

  commands().clear();
  // The default id is still IDCANCEL and the focus is on the edit, so both Esc and Enter aim at
  // this one disabled button.
  EnableWindow(GetDlgItem(dlg_, IDCANCEL), FALSE);
  press(dlg_, VK_ESCAPE);
  press(dlg_, VK_RETURN);
  EXPECT_TRUE(commands().empty()) << "disabled buttons are not pressed";
}

TEST_F(DialogKeys, NextDialogControlMessage) {
  // With FALSE in lParam, wParam is a direction: 0 moves to the next tab stop and non-zero to the
  // previous one.
  SendMessageW(dlg_, WM_NEXTDLGCTL, 0, FALSE);
  EXPECT_EQ(focus_id(), IDC_SMALL);
  SendMessageW(dlg_, WM_NEXTDLGCTL, 1, FALSE);
  EXPECT_EQ(focus_id(), IDC_NAME);
  SendMessageW(dlg_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg_, IDOK)), TRUE);
  EXPECT_EQ(focus_id(), IDOK);
}

// A control that wants every key gets Tab and Enter; the dialog manager leaves them alone.
LRESULT CALLBACK greedy_proc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  // Counts key presses in the window's own user data, which starts at 0; Tab, Enter and Esc bring
  // it to 3.
  if (m == WM_KEYDOWN) SetWindowLongPtrW(h, GWLP_USERDATA, GetWindowLongPtrW(h, GWLP_USERDATA) + 1);
  return DefWindowProcW(h, m, wp, lp);
}

TEST_F(DialogKeys, ControlsThatWantKeysKeepThem) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = greedy_proc;
  wc.hInstance = self();
  wc.lpszClassName = u"TestGreedy";
  RegisterClassExW(&wc);
  HWND g = CreateWindowExW(0, u"TestGreedy", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, dlg_, nullptr,
                           self(), nullptr);
  SetFocus(g);
  press(dlg_, VK_TAB);
  press(dlg_, VK_RETURN);
  press(dlg_, VK_ESCAPE);
  EXPECT_EQ(GetFocus(), g);
  EXPECT_EQ(GetWindowLongPtrW(g, GWLP_USERDATA), 3);
  EXPECT_TRUE(commands().empty());
  // The window has to go first, as a class cannot be unregistered while a window of it exists.
  DestroyWindow(g);
  UnregisterClassW(u"TestGreedy", self());
}

TEST_F(DialogKeys, MessagesForOtherWindowsAreNotTheDialogs) {
  HWND other = keep(CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, self(), nullptr));
  // The message is addressed to a window that is neither the dialog nor a child of it, so
  // IsDialogMessageW must return FALSE and leave it to the caller, even though it is a Tab.
  MSG m{other, WM_KEYDOWN, VK_TAB, 1, 0, {0, 0}};
  EXPECT_FALSE(IsDialogMessageW(dlg_, &m));
  EXPECT_EQ(focus_id(), IDC_NAME);
}

TEST_F(DialogKeys, TabOrderDescendsIntoControlParents) {
  HWND page = keep(CreateDialogParamW(self(), MAKEINTRESOURCEW(IDD_NESTED_PAGE), dlg_, recording_proc, 0));
  ASSERT_NE(page, nullptr);
  // This style lets the tab search go into the page and visit its controls one by one.
  EXPECT_TRUE(GetWindowLongW(page, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  SetFocus(GetDlgItem(dlg_, IDCANCEL));
  press(dlg_, VK_TAB);
  EXPECT_EQ(focus_id(), IDC_PAGE_EDIT);
  // The page follows IDCANCEL, so the circle enters it at IDC_PAGE_EDIT, leaves it from
  // IDC_PAGE_CHECK and returns to IDC_NAME; with TRUE it is walked backwards.
  EXPECT_EQ(GetNextDlgTabItem(dlg_, GetDlgItem(dlg_, IDCANCEL), FALSE), GetDlgItem(page, IDC_PAGE_EDIT));
  EXPECT_EQ(GetNextDlgTabItem(dlg_, GetDlgItem(page, IDC_PAGE_CHECK), FALSE), GetDlgItem(dlg_, IDC_NAME));
  EXPECT_EQ(GetNextDlgTabItem(dlg_, GetDlgItem(dlg_, IDC_NAME), TRUE), GetDlgItem(page, IDC_PAGE_CHECK));
  ShowWindow(page, SW_HIDE);
  EXPECT_EQ(GetNextDlgTabItem(dlg_, GetDlgItem(dlg_, IDCANCEL), FALSE), GetDlgItem(dlg_, IDC_NAME))
      << "a hidden page's controls are skipped";
  // Without a starting control the search gives the first tab stop going forward and the last
  // going back. The page is hidden by now, so the last one is IDCANCEL.
  EXPECT_EQ(GetNextDlgTabItem(dlg_, nullptr, FALSE), GetDlgItem(dlg_, IDC_NAME));
  EXPECT_EQ(GetNextDlgTabItem(dlg_, nullptr, TRUE), GetDlgItem(dlg_, IDCANCEL));
}

}  // namespace
