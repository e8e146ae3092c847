// Data exchange of radio groups, combo box selections and texts of any length.
#include "afxdlg_fixture.h"

#include <string>

using namespace afxdlgtest;

namespace {

class CChoicesDlg : public CDialog {
 public:
  CChoicesDlg() : CDialog(IDD_CHOICES) {}
  int m_radio = 1;
  int m_next = -1;
  int m_combo = 2;
  CString m_name = "first name";
  void DoDataExchange(CDataExchange* pDX) override {
    // The id names the first button of the group, and the member holds a zero-based index within
    // it, -1 for no button checked.
    DDX_Radio(pDX, IDC_RADIO_A, m_radio);
    DDX_Radio(pDX, IDC_AFTER_GROUP, m_next);
    DDX_CBIndex(pDX, IDC_CHOICE_COMBO, m_combo);
    DDX_Text(pDX, IDC_NAME, m_name);
  }
  BOOL OnInitDialog() override {
    // The items go in before the base call, since that call runs the loading exchange and index 2
    // can only be selected once the combo box holds three items.
    for (const char* item : {"zero", "one", "two", "three"})
      SendDlgItemMessage(IDC_CHOICE_COMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    return CDialog::OnInitDialog();
  }
  UINT Checked(int id) { return IsDlgButtonChecked(id); }
};

class ChoiceExchangeTest : public AfxDialogTest {
 protected:
  void SetUp() override {
    AfxDialogTest::SetUp();
    // Creation runs OnInitDialog, so the members' initial values are already in the controls when
    // a test body starts.
    ASSERT_TRUE(dlg.Create(IDD_CHOICES));
  }
  void TearDown() override {
    dlg.DestroyWindow();
    AfxDialogTest::TearDown();
  }
  CChoicesDlg dlg;
};

TEST_F(ChoiceExchangeTest, LoadingChecksTheIndexedRadioButtonOfTheGroupOnly) {
  // The static between A and B is not counted: index 1 is B.
  EXPECT_EQ(dlg.Checked(IDC_RADIO_A), BST_UNCHECKED);
  EXPECT_EQ(dlg.Checked(IDC_RADIO_B), BST_CHECKED);
  EXPECT_EQ(dlg.Checked(IDC_RADIO_C), BST_UNCHECKED);
  EXPECT_EQ(dlg.Checked(IDC_AFTER_GROUP), BST_UNCHECKED) << "the next group is not touched";
  EXPECT_EQ(dlg.SendDlgItemMessage(IDC_CHOICE_COMBO, CB_GETCURSEL), 2);
  CString name;
  dlg.GetDlgItemText(IDC_NAME, name);
  EXPECT_EQ(std::string(name), "first name");
}

TEST_F(ChoiceExchangeTest, SavingReadsTheCheckedIndexOrMinusOne) {
  struct Case {
    int checkedId;  // 0: none of the group
    int want;
  } cases[] = {{IDC_RADIO_A, 0}, {IDC_RADIO_C, 2}, {0, -1}};
  for (const Case& c : cases) {
    // All three buttons are set in each pass, so the check of the previous case cannot linger. A
    // checkedId of 0 matches no button and clears the group.
    for (int id : {IDC_RADIO_A, IDC_RADIO_B, IDC_RADIO_C}) dlg.CheckDlgButton(id, id == c.checkedId);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_radio, c.want) << c.checkedId;
    // The second group has no button checked, so its index stays -1 whatever the first group
    // holds.
    EXPECT_EQ(dlg.m_next, -1);
  }
}

TEST_F(ChoiceExchangeTest, ComboIndexAndLongTextsRoundTrip) {
  dlg.SendDlgItemMessage(IDC_CHOICE_COMBO, CB_SETCURSEL, 3);
  const std::string longText(600, 'x');
  dlg.SetDlgItemText(IDC_NAME, longText.c_str());
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_combo, 3);
  EXPECT_EQ(std::string(dlg.m_name), longText) << "a CString member takes any length";
  // An index of -1 clears the combo box's selection.
  dlg.SendDlgItemMessage(IDC_CHOICE_COMBO, CB_SETCURSEL, static_cast<WPARAM>(-1));
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_combo, -1) << "no selection";
}

}  // namespace
