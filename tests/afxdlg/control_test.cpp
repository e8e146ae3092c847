// The standard control wrappers bound by data exchange: owner drawing reflected to the button,
// item texts of any length read into strings.
#include "afxdlg_fixture.h"

using namespace afxdlgtest;

namespace {

class CDrawnButton : public CButton {
 public:
  int draws = 0;
  HWND drawnWindow = nullptr;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override {
    // Counts and records instead of painting, so a test can tell that the reflected draw request
    // arrived and for which window.
    ++draws;
    drawnWindow = lpDrawItemStruct->hwndItem;
  }
};

class CControlsDlg : public CDialog {
 public:
  CControlsDlg() : CDialog(IDD_CONTROLS) {}
  CDrawnButton m_drawn;
  CListBox m_list;
  CComboBox m_combo;
  void DoDataExchange(CDataExchange* pDX) override {
    // Binding subclasses the template's button, which is what routes its draw requests to
    // CDrawnButton::DrawItem.
    DDX_Control(pDX, IDC_DRAWN, m_drawn);
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_Control(pDX, IDC_COMBO, m_combo);
  }
};

class ControlWrapperTest : public AfxDialogTest {
 protected:
  void SetUp() override {
    AfxDialogTest::SetUp();
    ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
    dlg.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    dlg.DestroyWindow();
    AfxDialogTest::TearDown();
  }
  CControlsDlg dlg;
};

TEST_F(ControlWrapperTest, AnOwnerDrawnButtonDrawsItselfThroughReflection) {
  // Invalidating only marks the button; UpdateWindow then paints it at once, so the count can be
  // checked without running a message loop.
  dlg.m_drawn.Invalidate();
  dlg.m_drawn.UpdateWindow();
  // A lower bound, since showing the dialog may already have drawn the button.
  EXPECT_GE(dlg.m_drawn.draws, 1);
  EXPECT_EQ(dlg.m_drawn.drawnWindow, dlg.m_drawn.m_hWnd);
}

TEST_F(ControlWrapperTest, ItemTextsOfAnyLengthReadIntoStrings) {
  const CString longText('x', 300);
  for (const char* text : {"", "one", static_cast<const char*>(longText)}) {
    SCOPED_TRACE(std::string(text).substr(0, 10));
    // Emptying both controls makes each AddString return index 0 again and keeps the text of the
    // previous pass out of the reads.
    dlg.m_list.ResetContent();
    dlg.m_combo.ResetContent();
    ASSERT_EQ(dlg.m_list.AddString(text), 0);
    ASSERT_EQ(dlg.m_combo.AddString(text), 0);
    CString fromList, fromCombo;
    dlg.m_list.GetText(0, fromList);
    dlg.m_combo.GetLBText(0, fromCombo);
    EXPECT_STREQ(fromList, text);
    EXPECT_STREQ(fromCombo, text);
  }
  // An index past the items reads as an empty text.
  CString missing("stale");
  // The string starts as "stale", so a call that left it untouched would fail the check.
  dlg.m_list.GetText(5, missing);
  EXPECT_STREQ(missing, "");
  missing = "stale";
  dlg.m_combo.GetLBText(5, missing);
  EXPECT_STREQ(missing, "");
}

}  // namespace
