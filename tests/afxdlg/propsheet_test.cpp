// CPropertySheet and CPropertyPage: a sheet of three pages from compiled templates, run modally
// and driven from the idle callback.
#include <afxdlgs.h>

#include "afxdlg_fixture.h"

using namespace afxdlgtest;

namespace {

// Runs a modal property sheet of three pages and checks when pages are created, applied, reset and
// left. The page class counts the framework's calls before passing them on, and the sheet class
// owns the pages and records commands, key presses and the last active index. Each test hands its
// steps to Script before calling DoModal, because the sheet's window exists only while DoModal
// runs. The steps act on the live sheet and store what they see in locals captured by reference,
// most of which are checked after DoModal returns. The last step has to end the sheet, or DoModal
// would not return.
class CTestPage : public CPropertyPage {
 public:
  explicit CTestPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

  // Starts at 5, so a test can tell a member that was never written from one that took over the
  // edit's text.
  int m_number = 5;
  int m_check = 0;
  int inits = 0, activations = 0, kills = 0, applies = 0, resets = 0, cancels = 0;

  // Runs in both directions: into the controls when the page is initialised, and back into the
  // members when the page is left or applied. DDX_Text on an int rejects text such as "five" with
  // a message box, and that makes the whole exchange fail.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, IDC_PAGE_EDIT, m_number);
    DDX_Check(pDX, IDC_PAGE_CHECK, m_check);
  }
  BOOL OnInitDialog() override {
    ++inits;
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    ++activations;
    return CPropertyPage::OnSetActive();
  }
  // Counts attempts, so a refused one counts too. The base saves the controls through
  // DoDataExchange and returns FALSE when that fails, which keeps the page active.
  BOOL OnKillActive() override {
    ++kills;
    return CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    ++applies;
    return CPropertyPage::OnApply();
  }
  void OnReset() override {
    ++resets;
    CPropertyPage::OnReset();
  }
  // The base OnReset calls this, so cancels and resets agree page by page.
  void OnCancel() override {
    ++cancels;
    CPropertyPage::OnCancel();
  }
};

class CTestSheet : public CPropertySheet {
 public:
  // AddPage keeps pointers to the pages and makes no copies. The pages are members, so they are
  // constructed before this body runs and live as long as the sheet.
  explicit CTestSheet(CWnd* pParent) : CPropertySheet("Sheet", pParent) {
    AddPage(&first);
    AddPage(&second);
    AddPage(&third);
  }
  CTestPage first{IDD_PAGE1}, second{IDD_PAGE2}, third{IDD_PAGE3};
  // In the order of the AddPage calls, so index i here is also the sheet's page index until a test
  // adds or removes a page.
  CTestPage* pages[3] = {&first, &second, &third};
  int okCommands = 0, cancelCommands = 0;
  // No page has the index -1, so it shows that OnDestroy has not run.
  int activeAtDestroy = -1;
  std::vector<MSG> keys;

  // Copies the message, since the loop reuses its buffer. Only key-down messages are kept, which
  // gives one entry per stroke, and the base still decides whether the message is consumed.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN) keys.push_back(*pMsg);
    return CPropertySheet::PreTranslateMessage(pMsg);
  }
  // Sent, not posted: the sheet's command handler has finished by the time this returns.
  void Press(int id) { ::SendMessage(::GetDlgItem(m_hWnd, id), BM_CLICK, 0, 0); }
  // One digit per page in page order, 1 if its window exists: "101" means that the first and third
  // pages were created and the second was not.
  std::string Created() const {
    std::string s;
    for (const CTestPage* p : pages) s += p->m_hWnd != nullptr ? '1' : '0';
    return s;
  }

 protected:
  // As an application's sheet does: the control's own processing, then its own work.
  afx_msg void OnOK() {
    // Counted before Default() hands the command to the control, so an OK that a page refuses is
    // counted as well.
    ++okCommands;
    Default();
  }
  afx_msg void OnCancel() {
    ++cancelCommands;
    Default();
  }
  // As the option sheet remembers its last page.
  afx_msg void OnDestroy() {
    // The index is read after the base handler, while the window handle is still attached.
    CPropertySheet::OnDestroy();
    activeAtDestroy = GetActiveIndex();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestSheet, CPropertySheet)
  ON_COMMAND(IDOK, OnOK)
  ON_COMMAND(IDCANCEL, OnCancel)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

class PropertySheetTest : public AfxDialogTest {
 protected:
  void SetUp() override {
    AfxDialogTest::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 500, nullptr, nullptr));
  }
  void TearDown() override {
    owner.DestroyWindow();
    AfxDialogTest::TearDown();
  }
  // Sets the box without a click notification, so the member changes only through the page's data
  // exchange.
  static void Check(CWnd& page, BOOL on) { page.CheckDlgButton(IDC_PAGE_CHECK, on ? BST_CHECKED : BST_UNCHECKED); }
  CWnd owner;
};

// The second page is never visited and serves as the contrast: it must see no init, no kill and no
// apply.
TEST_F(PropertySheetTest, PagesAreCreatedOnFirstActivationAndOkAppliesOnlyThose) {
  CTestSheet sheet(&owner);
  std::string createdAtStart, createdAfterSwitch;
  int activeIndex = -1;
  CPropertyPage* activePage = nullptr;
  int tabItems = 0;
  bool ownerDisabled = false;
  Script({[&] {
            createdAtStart = sheet.Created();
            ownerDisabled = !owner.IsWindowEnabled();
            Check(sheet.first, TRUE);
            EXPECT_TRUE(sheet.SetActivePage(2));
            createdAfterSwitch = sheet.Created();
            activeIndex = sheet.GetActiveIndex();
            activePage = sheet.GetActivePage();
            tabItems = sheet.GetTabControl()->GetItemCount();
            sheet.third.SetDlgItemText(IDC_PAGE_EDIT, "77");
          },
          [&] { sheet.Press(IDOK); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);

  EXPECT_EQ(createdAtStart, "100");
  EXPECT_EQ(createdAfterSwitch, "101");
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(owner.IsWindowEnabled());
  EXPECT_EQ(activeIndex, 2);
  EXPECT_EQ(activePage, &sheet.third);
  EXPECT_EQ(tabItems, 3);
  EXPECT_EQ(sheet.okCommands, 1);
  // Leaving the first page saved its data; OK saved the third page's and applied both.
  EXPECT_EQ(sheet.first.m_check, 1);
  EXPECT_EQ(sheet.third.m_number, 77);
  // Pages 0 and 2 were visited. The same numbers serve for inits, because each visited page is
  // initialised once and applied once.
  const int applies[] = {1, 0, 1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.pages[i]->applies, applies[i]) << i;
    EXPECT_EQ(sheet.pages[i]->resets, 0) << i;
    EXPECT_EQ(sheet.pages[i]->inits, applies[i]) << i;
    EXPECT_EQ(sheet.pages[i]->m_hWnd, nullptr) << i;
  }
  EXPECT_EQ(sheet.second.kills, 0);
  EXPECT_EQ(sheet.m_hWnd, nullptr);
  EXPECT_EQ(sheet.activeAtDestroy, 2);
}

TEST_F(PropertySheetTest, CancelResetsTheCreatedPagesAndAppliesNothing) {
  CTestSheet sheet(&owner);
  sheet.SetActivePage(1);  // before the window exists: the page to start with
  std::string created;
  Script({[&] {
            created = sheet.Created();
            sheet.second.SetDlgItemText(IDC_PAGE_EDIT, "123");
            Check(sheet.second, TRUE);
          },
          [&] { sheet.Press(IDCANCEL); }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(created, "010");
  EXPECT_EQ(sheet.cancelCommands, 1);
  const int resets[] = {0, 1, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(sheet.pages[i]->applies, 0) << i;
    EXPECT_EQ(sheet.pages[i]->resets, resets[i]) << i;
    EXPECT_EQ(sheet.pages[i]->cancels, resets[i]) << i;
  }
  // Cancel does not ask the page to be left, so no exchange runs: "123" and the tick stay in the
  // controls and the members keep 5 and 0.
  EXPECT_EQ(sheet.second.kills, 0);
  EXPECT_EQ(sheet.second.m_number, 5);
  EXPECT_EQ(sheet.second.m_check, 0);
}

TEST_F(PropertySheetTest, AFailedExchangeRefusesToLeaveThePage) {
  CTestSheet sheet(&owner);
  BOOL switched = TRUE;
  int activeAfterRefusal = -1;
  int focusAfterRefusal = 0;
  std::string createdAfterRefusal;
  size_t boxesAtOk = 0;
  int activeAfterOk = -1;
  Script({[&] {
            sheet.first.SetDlgItemText(IDC_PAGE_EDIT, "five");
            switched = sheet.SetActivePage(1);
            activeAfterRefusal = sheet.GetActiveIndex();
            // A failed DDX_Text puts the focus back on the edit it was reading.
            focusAfterRefusal = ::GetDlgCtrlID(::GetFocus());
            createdAfterRefusal = sheet.Created();
            sheet.Press(IDOK);  // refused as well: the sheet stays open
          },
          [&] {
            // Two boxes by now: one from the refused page switch, one from the refused OK.
            boxesAtOk = shown_boxes().size();
            activeAfterOk = sheet.GetActiveIndex();
            sheet.first.SetDlgItemText(IDC_PAGE_EDIT, "6");
            sheet.Press(IDOK);
          }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(switched);
  EXPECT_EQ(activeAfterRefusal, 0);
  EXPECT_EQ(focusAfterRefusal, IDC_PAGE_EDIT);
  EXPECT_EQ(createdAfterRefusal, "100");
  EXPECT_EQ(boxesAtOk, 2u);
  EXPECT_EQ(activeAfterOk, 0);
  ASSERT_EQ(shown_boxes().size(), 2u);
  for (const ShownBox& box : shown_boxes()) EXPECT_EQ(box.text, "Enter an integer.");
  EXPECT_EQ(sheet.first.m_number, 6);
  EXPECT_EQ(sheet.first.applies, 1);
  EXPECT_EQ(sheet.okCommands, 2);
}

TEST_F(PropertySheetTest, SetModifiedTogglesApplyAndPressButtonEndsTheSheet) {
  CTestSheet sheet(&owner);
  // Each flag starts as the opposite of what is expected, so a step that did not run fails the
  // test.
  bool atStart = true, afterChange = false, afterUnchange = true;
  std::string title;
  Script({[&] {
    sheet.SetTitle("Renamed");
    CString text;
    sheet.GetWindowText(text);
    title = text;
    HWND apply = ::GetDlgItem(sheet.m_hWnd, ID_APPLY_NOW);
    ASSERT_NE(apply, nullptr);
    atStart = ::IsWindowEnabled(apply) != FALSE;
    sheet.first.SetModified(TRUE);
    afterChange = ::IsWindowEnabled(apply) != FALSE;
    sheet.first.SetModified(FALSE);
    afterUnchange = ::IsWindowEnabled(apply) != FALSE;
    sheet.PressButton(PSBTN_CANCEL);
  }});
  // Pressed by message as by a click: the sheet's own Cancel handler sees it.
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.cancelCommands, 1);
  EXPECT_EQ(sheet.first.resets, 1);
  EXPECT_EQ(title, "Renamed");
  EXPECT_FALSE(atStart);
  EXPECT_TRUE(afterChange);
  EXPECT_FALSE(afterUnchange);
}

TEST_F(PropertySheetTest, EndDialogFromAPageEndsTheSheetWithItsValue) {
  CTestSheet sheet(&owner);
  Script({[&] { sheet.first.EndDialog(7); }});
  // 7 is neither IDOK nor IDCANCEL, so it can only be the value the page passed.
  EXPECT_EQ(sheet.DoModal(), 7);
  EXPECT_EQ(sheet.first.applies, 0);
  EXPECT_EQ(sheet.m_hWnd, nullptr);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

// A sheet without a parent in a module without a main window (a DLL called by its host) is
// owned by the active window, which stays disabled under it until it ends.
TEST_F(PropertySheetTest, WithoutAParentTheActiveWindowOwnsTheSheetAndIsDisabled) {
  ::SetActiveWindow(owner.m_hWnd);
  CTestSheet sheet(nullptr);
  HWND sheetOwner = nullptr;
  bool ownerDisabled = false;
  Script({[&] {
    sheetOwner = ::GetWindow(sheet.m_hWnd, GW_OWNER);
    ownerDisabled = !owner.IsWindowEnabled();
    sheet.Press(IDCANCEL);
  }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheetOwner, owner.m_hWnd);
  EXPECT_TRUE(ownerDisabled);
  EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(PropertySheetTest, KeysPassThroughTheSheetsPreTranslateMessage) {
  CTestSheet sheet(&owner);
  int activeAfterCtrlTab = -1;
  Script({[&] {
            ::SetFocus(::GetDlgItem(sheet.first.m_hWnd, IDC_PAGE_EDIT));
            // Queued, not pumped: the sheet's own loop takes them.
            plat::testing::key(VK_CONTROL, true);
            plat::testing::key(VK_TAB, true);
            plat::testing::key(VK_TAB, false);
            plat::testing::key(VK_CONTROL, false);
          },
          [&] {
            // Read in a second step, after the sheet's loop has had its turn to take the queued
            // keys.
            activeAfterCtrlTab = sheet.GetActiveIndex();
            plat::testing::key(VK_ESCAPE, true);
            plat::testing::key(VK_ESCAPE, false);
          }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  // Ctrl+Tab went through the sheet to the control's page keys, Esc to its dialog keys.
  EXPECT_EQ(activeAfterCtrlTab, 1);
  EXPECT_EQ(sheet.cancelCommands, 1);
  // Ctrl's own key-down is recorded too and is left out here, leaving Tab and Esc.
  std::vector<WPARAM> seen;
  for (const MSG& m : sheet.keys)
    if (m.wParam != VK_CONTROL) seen.push_back(m.wParam);
  EXPECT_EQ(seen, (std::vector<WPARAM>{VK_TAB, VK_ESCAPE}));
  EXPECT_EQ(sheet.first.kills, 1);
}

TEST_F(PropertySheetTest, PagesAddedAndRemovedWhileRunning) {
  CTestSheet sheet(&owner);
  CTestPage extra(IDD_PAGE2);
  int countAfterAdd = 0, tabsAfterAdd = 0, countAfterRemove = 0, tabsAfterRemove = 0;
  Script({[&] {
    sheet.AddPage(&extra);
    countAfterAdd = sheet.GetPageCount();
    tabsAfterAdd = sheet.GetTabControl()->GetItemCount();
    EXPECT_EQ(sheet.GetPageIndex(&extra), 3);
    EXPECT_TRUE(sheet.SetActivePage(&extra));
    EXPECT_EQ(sheet.GetActivePage(), &extra);
    sheet.RemovePage(&sheet.second);
    countAfterRemove = sheet.GetPageCount();
    tabsAfterRemove = sheet.GetTabControl()->GetItemCount();
    // The added page had index 3. Removing index 1 moves the third page to 1 and the added one to
    // 2.
    EXPECT_EQ(sheet.GetPage(2), &extra);
    sheet.Press(IDCANCEL);
  }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(countAfterAdd, 4);
  EXPECT_EQ(tabsAfterAdd, 4);
  EXPECT_EQ(countAfterRemove, 3);
  EXPECT_EQ(tabsAfterRemove, 3);
  EXPECT_EQ(extra.resets, 1);
  EXPECT_EQ(extra.m_hWnd, nullptr);
}

}  // namespace
