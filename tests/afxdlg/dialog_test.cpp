// CDialog and dialog data exchange on a dialog built from a compiled template.
#include "afxdlg_fixture.h"

#include <cstring>

using namespace afxdlgtest;

namespace {

class CDataDlg : public CDialog {
 public:
  explicit CDataDlg(CWnd* pParent = nullptr) : CDialog(IDD_DATA, pParent) {}

  int m_number = 42;
  // Room for seven characters and the terminator; the exchange gets the whole array size, 8, as
  // its bound.
  char m_text[8] = "abc";
  int m_check = 1;
  int m_tristate = 2;
  CButton m_checkButton;
  std::vector<MSG> pretranslated;
  std::function<void()> onInit;
  int inits = 0;

  // The order matters: a failed exchange stops at the bad field, so a bad number leaves m_text and
  // both check members unread. The number test relies on this by watching m_text.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_CHECK, m_checkButton);
    DDX_Text(pDX, IDC_NUMBER, m_number);
    DDX_Text(pDX, IDC_TEXT, m_text, static_cast<int>(sizeof m_text));
    DDX_Check(pDX, IDC_CHECK, m_check);
    DDX_Check(pDX, IDC_TRISTATE, m_tristate);
  }
  BOOL OnInitDialog() override {
    ++inits;
    // The base call loads the controls, so onInit sees them filled. It may also end the dialog
    // from there.
    const BOOL result = CDialog::OnInitDialog();
    if (onInit) onInit();
    return result;
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    // The message is copied because the pointer is only good during the call. Key releases are
    // left out, so the first entry is the first key pressed.
    if (pMsg->message == WM_KEYDOWN) pretranslated.push_back(*pMsg);
    return CDialog::PreTranslateMessage(pMsg);
  }

  std::string Text(int id) {
    CString text;
    GetDlgItemText(id, text);
    return std::string(text);
  }
};

// A modeless dialog, shown, destroyed by the test's end.
class DataExchangeTest : public AfxDialogTest {
 protected:
  void SetUp() override {
    AfxDialogTest::SetUp();
    ASSERT_TRUE(dlg.Create(IDD_DATA));
    dlg.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    dlg.DestroyWindow();
    AfxDialogTest::TearDown();
  }
  CDataDlg dlg;
};

TEST_F(DataExchangeTest, InitialisationLoadsTheControlsAndSavingReadsThemBack) {
  EXPECT_EQ(dlg.inits, 1);
  EXPECT_EQ(dlg.Text(IDC_NUMBER), "42");
  EXPECT_EQ(dlg.Text(IDC_TEXT), "abc");
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CHECK), 1u);
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TRISTATE), 2u);
  // The control member was subclassed by the exchange.
  EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, IDC_CHECK)), &dlg.m_checkButton);

  // Blanks around a number are accepted. The text below has eleven characters, and a bound of 8
  // keeps seven of them and the terminator: "abcdefg".
  dlg.SetDlgItemText(IDC_NUMBER, " -17 ");
  dlg.SetDlgItemText(IDC_TEXT, "abcdefghijk");  // longer than the member's bound
  dlg.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
  dlg.CheckDlgButton(IDC_TRISTATE, BST_CHECKED);
  ASSERT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.m_number, -17);
  EXPECT_STREQ(dlg.m_text, "abcdefg");
  EXPECT_EQ(dlg.m_check, 0);
  EXPECT_EQ(dlg.m_tristate, 1);
  EXPECT_TRUE(shown_boxes().empty());

  // A second exchange finds the control member bound already.
  dlg.m_number = 7;
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(dlg.Text(IDC_NUMBER), "7");
}

TEST_F(DataExchangeTest, LoadingAnUnterminatedTextShowsNoMoreThanItsBound) {
  // Fills all eight bytes and leaves no terminator, so the load has to stop at the array's size
  // instead of reading on into the next member.
  std::memcpy(dlg.m_text, "12345678", 8);
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(dlg.Text(IDC_TEXT), "12345678");
}

TEST_F(DataExchangeTest, AnOutOfRangeCheckStateLoadsAsUnchecked) {
  // The button states are 0, 1 and 2. For any other value the load unchecks the box and also
  // writes 0 back to the member.
  dlg.m_check = 5;
  ASSERT_TRUE(dlg.UpdateData(FALSE));
  EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_CHECK), 0u);
  EXPECT_EQ(dlg.m_check, 0);
}

TEST_F(DataExchangeTest, NumbersAreWholeIntegersInRange) {
  // The value counts only where ok is true. The smallest int is written as a subtraction because
  // 2147483648 does not fit an int, so negating it would not give an int constant.
  struct Case {
    const char* text;
    bool ok;
    int value;
  } cases[] = {
      {"0", true, 0},
      {"+5", true, 5},
      {"\t2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"", false, 0},
      {"   ", false, 0},
      {"12x", false, 0},
      {"1 2", false, 0},
      {"abc", false, 0},
      {"3.5", false, 0},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    shown_boxes().clear();
    // Known starting values make a failure visible: 99 must survive a bad number, and m_text must
    // stay empty although its control holds "later". The focus starts on another control so that
    // its move to the edit can be seen.
    dlg.m_number = 99;
    dlg.m_text[0] = '\0';
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_TRISTATE));
    dlg.SetDlgItemText(IDC_NUMBER, c.text);
    dlg.SetDlgItemText(IDC_TEXT, "later");
    // For a bad number this call shows a message box and waits in it. The fixture's idle callback
    // presses OK, which lets the call return.
    const BOOL ok = dlg.UpdateData(TRUE);
    EXPECT_EQ(ok != FALSE, c.ok);
    if (c.ok) {
      EXPECT_EQ(dlg.m_number, c.value);
      EXPECT_TRUE(shown_boxes().empty());
      continue;
    }
    // The user is told, the member keeps its value, the exchange stops at the bad field, and
    // the focus goes to the edit with its whole text selected.
    ASSERT_EQ(shown_boxes().size(), 1u);
    EXPECT_EQ(shown_boxes()[0].text, "Enter an integer.");
    EXPECT_EQ(shown_boxes()[0].icon, exclamation_icon());
    EXPECT_EQ(dlg.m_number, 99);
    EXPECT_STREQ(dlg.m_text, "");
    HWND edit = ::GetDlgItem(dlg.m_hWnd, IDC_NUMBER);
    EXPECT_EQ(::GetFocus(), edit);
    // The low word is the start and the high word the end, so "12x" gives 0 and 3, and the empty
    // text gives 0 and 0.
    EXPECT_EQ(edit_selection(edit), static_cast<DWORD>(MAKELONG(0, std::strlen(c.text))));
  }
}

TEST_F(DataExchangeTest, AMissingControlFailsTheExchangeWithTheErrorsMessage) {
  // Its exchange asks for a control id that the template does not have, so loading and saving both
  // fail.
  class CMissingDlg : public CDialog {
   public:
    int value = 0;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 4242, value); }
  } missing;
  ASSERT_TRUE(missing.Create(IDD_DATA));  // its load failed and was reported, but it exists
  // The one box comes from the load during creation. The list is cleared so that the next count
  // covers the save alone.
  EXPECT_EQ(shown_boxes().size(), 1u);
  shown_boxes().clear();
  EXPECT_FALSE(missing.UpdateData(TRUE));
  ASSERT_EQ(shown_boxes().size(), 1u);
  EXPECT_NE(shown_boxes()[0].text, "");
  EXPECT_NE(shown_boxes()[0].text, "Enter an integer.");
  EXPECT_EQ(shown_boxes()[0].icon, exclamation_icon());
  missing.DestroyWindow();
}

TEST_F(AfxDialogTest, ItemHelpersReadAndWriteTheControls) {
  CDataDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_DATA));
  // The value travels as a UINT; the signed flag on both calls is what keeps the minus of -12.
  dlg.SetDlgItemInt(IDC_NUMBER, static_cast<UINT>(-12), TRUE);
  BOOL translated = FALSE;
  EXPECT_EQ(static_cast<int>(dlg.GetDlgItemInt(IDC_NUMBER, &translated, TRUE)), -12);
  EXPECT_TRUE(translated);
  // The members load the boxes with 1 and 2, so both count as checked and the first id of the
  // range is reported. Unchecking it leaves the second, and unchecking that gives 0.
  EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_CHECK, IDC_TRISTATE), IDC_CHECK);
  dlg.CheckDlgButton(IDC_CHECK, BST_UNCHECKED);
  EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_CHECK, IDC_TRISTATE), IDC_TRISTATE);
  dlg.CheckDlgButton(IDC_TRISTATE, BST_UNCHECKED);
  EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_CHECK, IDC_TRISTATE), 0);
  EXPECT_EQ(dlg.SendDlgItemMessage(IDC_CHECK, BM_GETCHECK), BST_UNCHECKED);
  // The low word holds the button's id and the high word DC_HASDEFID, which says that there is a
  // default button.
  EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
  dlg.SetDefID(IDCANCEL);
  EXPECT_EQ(LOWORD(dlg.GetDefID()), IDCANCEL);
  dlg.DestroyWindow();
}

// ---- Modal runs -------------------------------------------------------------------------------

class ModalTest : public AfxDialogTest {
 protected:
  void SetUp() override {
    AfxDialogTest::SetUp();
    // A visible, enabled window of its own lets the tests see the modal run disable the owner and
    // enable it again.
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  void TearDown() override {
    owner.DestroyWindow();
    AfxDialogTest::TearDown();
  }
  // Presses a push button of the running dialog the way a click does.
  static void Press(CDialog& dlg, int id) { ::SendMessage(::GetDlgItem(dlg.m_hWnd, id), BM_CLICK, 0, 0); }
  CWnd owner;
};

TEST_F(ModalTest, OkSavesTheDataAndEndsWithIdOk) {
  CDataDlg dlg(&owner);
  bool ownerDisabled = false, visible = false;
  // DoModal does not return before the dialog ends, so its running state is copied into locals by
  // a script step called from the modal loop.
  Script({[&] {
    ownerDisabled = !owner.IsWindowEnabled();
    visible = dlg.IsWindowVisible() != FALSE;
    dlg.SetDlgItemText(IDC_NUMBER, "314");
    Press(dlg, IDOK);
  }});
  // The script's click on OK saves the controls, 314 among them, and then ends the dialog. The
  // window is gone afterwards, so only the members can be checked.
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(StepsDone(), 1u);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(visible);
  EXPECT_EQ(dlg.m_number, 314);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalTest, CancelLeavesTheDataAlone) {
  CDataDlg dlg(&owner);
  // Cancel ends the run without a saving exchange, so the typed 314 never reaches the member.
  Script({[&] {
    dlg.SetDlgItemText(IDC_NUMBER, "314");
    Press(dlg, IDCANCEL);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_number, 42);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalTest, OkWithABadNumberKeepsTheDialogOpen) {
  CDataDlg dlg(&owner);
  bool stillOpen = false;
  int focusAfter = 0;
  // The first click runs into the message box, which a nested call of the idle callback answers.
  // The dialog stays open, so the second step can look at it and has to cancel it, or DoModal
  // would not return.
  Script({[&] {
            dlg.SetDlgItemText(IDC_NUMBER, "many");
            Press(dlg, IDOK);
          },
          [&] {
            stillOpen = dlg.IsWindowVisible() != FALSE;
            focusAfter = ::GetDlgCtrlID(::GetFocus());
            Press(dlg, IDCANCEL);
          }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(shown_boxes().size(), 1u);
  EXPECT_EQ(shown_boxes()[0].text, "Enter an integer.");
  EXPECT_EQ(focusAfter, IDC_NUMBER);
  EXPECT_EQ(dlg.m_number, 42);
}

TEST_F(ModalTest, KeysPassThroughPreTranslateMessageToTheDialogManager) {
  CDataDlg dlg(&owner);
  HWND focusAtEscape = nullptr;
  Script({[&] {
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_TEXT));
    focusAtEscape = ::GetFocus();
    // Keys are injected as input so that the modal loop fetches them and offers them to
    // PreTranslateMessage. Sending the messages straight to the window would bypass that.
    plat::testing::key(VK_ESCAPE, true);
    plat::testing::key(VK_ESCAPE, false);
  }});
  // Esc reaches the dialog's PreTranslateMessage first, then IsDialogMessage turns it into
  // IDCANCEL.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_FALSE(dlg.pretranslated.empty());
  EXPECT_EQ(dlg.pretranslated[0].wParam, static_cast<WPARAM>(VK_ESCAPE));
  EXPECT_EQ(dlg.pretranslated[0].hwnd, focusAtEscape);
}

TEST_F(ModalTest, EndDialogDuringInitialisationEndsAtOnce) {
  CDataDlg dlg(&owner);
  // No script is needed: the dialog is ended inside OnInitDialog, and its result, 77, comes back
  // without anyone pressing a button.
  dlg.onInit = [&] { dlg.EndDialog(77); };
  EXPECT_EQ(dlg.DoModal(), 77);
  EXPECT_EQ(dlg.inits, 1);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ModalTest, AMissingTemplateFails) {
  // No template has this id, so no dialog appears and -1 is returned. The owner must not be left
  // disabled by the failed run.
  CDialog dlg(4711u, &owner);
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

}  // namespace
