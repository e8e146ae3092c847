// A dialog with a control of every standard kind, used with the keyboard only: the dialog
// manager hands each control the keys it asks for and keeps the rest.
#include "dialog_fixture.h"

#include <commctrl.h>

using namespace dlgtest;

namespace {

// Works a dialog built from IDD_ALL by key presses and checks which keys the focused control uses
// and which move the focus or become commands. SetUp gives the combo box and the list three items
// with the first selected, and sets the up-down to 5 in a range of 0 to 10, so a single arrow
// press changes something that can be read back. The tests then compare the focus, the control
// states and commands().
class EveryControl : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dlg_ = open(IDD_ALL);
    ASSERT_NE(dlg_, nullptr);
    for (const char16_t* s : {u"one", u"two", u"three"}) {
      SendDlgItemMessageW(dlg_, IDC_A_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      SendDlgItemMessageW(dlg_, IDC_A_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    }
    SendDlgItemMessageW(dlg_, IDC_A_COMBO, CB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(dlg_, IDC_A_LIST, LB_SETCURSEL, 0, 0);
    SendDlgItemMessageW(dlg_, IDC_A_SPIN, UDM_SETRANGE32, 0, 10);
    SendDlgItemMessageW(dlg_, IDC_A_SPIN, UDM_SETPOS32, 0, 5);
  }
  LRESULT item(int id, UINT msg) { return SendDlgItemMessageW(dlg_, id, msg, 0, 0); }
  HWND dlg_ = nullptr;
};

TEST_F(EveryControl, TabReachesEachControlInTemplateOrder) {
  ASSERT_EQ(focus_id(), IDC_A_EDIT);
  // The eighth Tab returns to the edit where the walk began, which proves the wrap. The up-down is
  // no stop of its own; its buddy IDC_A_NUMBER is.
  for (int id : {IDC_A_COMBO, IDC_A_LIST, IDC_A_NUMBER, IDC_A_SCROLL, IDC_A_CHECK, IDOK, IDCANCEL, IDC_A_EDIT}) {
    press(dlg_, VK_TAB);
    EXPECT_EQ(focus_id(), id);
  }
}

TEST_F(EveryControl, ControlsThatWantArrowsKeepThem) {
  SetFocus(GetDlgItem(dlg_, IDC_A_COMBO));
  press(dlg_, VK_DOWN);
  EXPECT_EQ(focus_id(), IDC_A_COMBO);
  EXPECT_EQ(item(IDC_A_COMBO, CB_GETCURSEL), 1);

  SetFocus(GetDlgItem(dlg_, IDC_A_LIST));
  press(dlg_, VK_DOWN);
  press(dlg_, VK_DOWN);
  EXPECT_EQ(focus_id(), IDC_A_LIST);
  EXPECT_EQ(item(IDC_A_LIST, LB_GETCURSEL), 2);

  SetFocus(GetDlgItem(dlg_, IDC_A_NUMBER));
  // SetUp left the position at 5, so one step up gives 6.
  press(dlg_, VK_UP);  // the up-down's arrow keys through its buddy
  EXPECT_EQ(focus_id(), IDC_A_NUMBER);
  char16_t text[8];
  GetDlgItemTextW(dlg_, IDC_A_NUMBER, text, 8);
  EXPECT_EQ(std::u16string(text), u"6");

  SetFocus(GetDlgItem(dlg_, IDC_A_SCROLL));
  press(dlg_, VK_RIGHT);
  EXPECT_EQ(focus_id(), IDC_A_SCROLL);
  EXPECT_TRUE(commands().empty());
}

TEST_F(EveryControl, AnOpenListTakesEnterAndEscapeThenTheDialogDoes) {
  SetFocus(GetDlgItem(dlg_, IDC_A_COMBO));
  press(dlg_, VK_F4);
  ASSERT_TRUE(item(IDC_A_COMBO, CB_GETDROPPEDSTATE));
  press(dlg_, VK_ESCAPE);
  EXPECT_FALSE(item(IDC_A_COMBO, CB_GETDROPPEDSTATE));
  press(dlg_, VK_F4);
  // Moves from item 0 to item 1 in the open list; Enter then closes the list and keeps that
  // choice.
  press(dlg_, VK_DOWN);
  press(dlg_, VK_RETURN);
  EXPECT_FALSE(item(IDC_A_COMBO, CB_GETDROPPEDSTATE));
  EXPECT_EQ(item(IDC_A_COMBO, CB_GETCURSEL), 1);
  EXPECT_TRUE(commands().empty()) << "the list, not the dialog, had Enter and Esc";
  // With the list closed the same two keys go to the dialog, in this order.
  press(dlg_, VK_ESCAPE);
  press(dlg_, VK_RETURN);
  EXPECT_EQ(commands(), (std::vector<int>{IDCANCEL, IDOK}));
}

TEST_F(EveryControl, LabelsLeadToTheirControls) {
  press(dlg_, 'H', kAlt);
  EXPECT_EQ(focus_id(), IDC_A_COMBO);
  press(dlg_, 'T', kAlt);
  EXPECT_EQ(focus_id(), IDC_A_EDIT);
  // This mnemonic is the check box's own, so it also clicks it, unlike the two labels above, which
  // only pass the focus on.
  press(dlg_, 'C', kAlt);
  EXPECT_EQ(focus_id(), IDC_A_CHECK);
  EXPECT_EQ(IsDlgButtonChecked(dlg_, IDC_A_CHECK), 1u);
}

}  // namespace
