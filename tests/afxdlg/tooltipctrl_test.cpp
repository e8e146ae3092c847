// CToolTipCtrl on a dialog: whole-control tools, and tips over a disabled control, which sends
// the mouse to its parent, relayed the way a dialog does it through TTM_WINDOWFROMPOINT.
#include "afxdlg_fixture.h"

#include <afxcmn.h>

using namespace afxdlgtest;

namespace {

const char kTipText[] = "This option depends on another one.";

class CTippedDlg : public CDialog {
 public:
  CTippedDlg() : CDialog(IDD_CONTROLS) {}
  CToolTipCtrl m_tip;
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    GetDlgItem(IDC_LIST)->EnableWindow(FALSE);
    m_tip.Create(this, TTS_ALWAYSTIP);
    m_tip.AddTool(GetDlgItem(IDC_LIST), kTipText);
    m_tip.AddTool(GetDlgItem(IDC_DRAWN), "The drawn button");
    return TRUE;
  }
  // The window under the message's point becomes the message's window, so a disabled
  // control's tool sees the mouse that went to the dialog.
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (m_tip.m_hWnd != nullptr) {
      MSG copy = *pMsg;
      POINT pt = pMsg->pt;
      copy.hwnd = reinterpret_cast<HWND>(m_tip.SendMessage(TTM_WINDOWFROMPOINT, 0, reinterpret_cast<LPARAM>(&pt)));
      if (copy.message >= WM_MOUSEFIRST && copy.message <= WM_MOUSELAST && copy.hwnd != nullptr)
        ::ScreenToClient(copy.hwnd, &pt);
      copy.lParam = MAKELPARAM(pt.x, pt.y);
      m_tip.RelayEvent(&copy);
    }
    return CDialog::PreTranslateMessage(pMsg);
  }
};

class ToolTipCtrlTest : public AfxDialogTest {};

TEST_F(ToolTipCtrlTest, ATipShowsOverADisabledControlThroughTheRelay) {
  CTippedDlg dlg;
  bool shownOverList = false, stillShown = false;
  CString text, kept;
  HWND owner = nullptr, dialog = nullptr;
  Script({
      [&] {
        owner = ::GetWindow(dlg.m_tip.m_hWnd, GW_OWNER);
        dialog = dlg.m_hWnd;
        CRect r;
        dlg.GetDlgItem(IDC_LIST)->GetWindowRect(&r);
        plat::testing::mouse_move(r.left + 10, r.top + 10);
      },
      [&] {
        // The tip's own checks of the mouse ask the control, which answers with the disabled
        // list, not the dialog that WindowFromPoint finds.
        plat::testing::run_for(600);
        shownOverList = dlg.m_tip.IsWindowVisible() != FALSE;
        dlg.m_tip.GetWindowText(text);
        dlg.m_tip.GetText(kept, dlg.GetDlgItem(IDC_LIST));
        plat::testing::run_for(300);
        stillShown = dlg.m_tip.IsWindowVisible() != FALSE;
        dlg.EndDialog(IDCANCEL);
      },
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(owner, dialog) << "the tip is a popup owned by the dialog";
  EXPECT_TRUE(shownOverList);
  EXPECT_TRUE(stillShown);
  EXPECT_STREQ(text, kTipText);
  EXPECT_STREQ(kept, kTipText);
}

TEST_F(ToolTipCtrlTest, ToolsOfWholeControlsAreFoundByTheirWindow) {
  CTippedDlg dlg;
  ASSERT_TRUE(dlg.Create(IDD_CONTROLS));
  CWnd* drawn = dlg.GetDlgItem(IDC_DRAWN);
  EXPECT_EQ(dlg.m_tip.GetToolCount(), 2);
  char buffer[80] = {};
  TOOLINFO ti = {};
  ti.lpszText = buffer;
  ASSERT_TRUE(dlg.m_tip.GetToolInfo(&ti, drawn));
  EXPECT_EQ(ti.hwnd, dlg.m_hWnd) << "a control's tool belongs to its parent";
  EXPECT_EQ(ti.uId, reinterpret_cast<UINT_PTR>(drawn->m_hWnd));
  EXPECT_TRUE(ti.uFlags & TTF_IDISHWND);
  EXPECT_STREQ(buffer, "The drawn button");

  dlg.m_tip.UpdateTipText("Renamed", drawn);
  CString text;
  dlg.m_tip.GetText(text, drawn);
  EXPECT_STREQ(text, "Renamed");
  dlg.m_tip.DelTool(drawn);
  EXPECT_EQ(dlg.m_tip.GetToolCount(), 1);
  dlg.m_tip.SetDelayTime(TTDT_INITIAL, 40);
  EXPECT_EQ(dlg.m_tip.GetDelayTime(TTDT_INITIAL), 40);
  EXPECT_EQ(dlg.m_tip.SetMaxTipWidth(300), -1);
  EXPECT_EQ(dlg.m_tip.GetMaxTipWidth(), 300);
  dlg.DestroyWindow();
  EXPECT_EQ(dlg.m_tip.m_hWnd, nullptr) << "the tip goes with the window that owns it";
}

}  // namespace
