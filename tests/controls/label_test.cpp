// CLabel: its colours on any background, the border switched at once, the bold weight.
#include "controls_fixture.h"

namespace {

using namespace ctltest;

// The dialog's background is not the button face, so the label's own brush shows.
class CColouredHost : public CHostDlg {
 protected:
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH own = CHostDlg::OnCtlColor(pDC, pWnd, nCtlColor);
    return nCtlColor == CTLCOLOR_DLG ? static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)) : own;
  }
  afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
    CRect r;
    GetClientRect(&r);
    pDC->FillSolidRect(&r, RGB(255, 255, 255));
    return TRUE;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredHost, CHostDlg)
  ON_WM_CTLCOLOR()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

class LabelTest : public ControlsTest {};

// Dark pixels on a row of the label's client area.
int Ink(HWND hWnd, int y) {
  CRect r;
  ::GetClientRect(hWnd, &r);
  int ink = 0;
  for (int x = 0; x < r.right; ++x)
    if ((ScreenPixel(ScreenPoint(hWnd, x, y)) & 0xFF) < 0x60) ++ink;
  return ink;
}

TEST_F(LabelTest, TextOnTheButtonFaceWithTheBorderAndWeightSwitchedAtOnce) {
  CColouredHost dlg;
  dlg.init = [](CHostDlg& d) {
    d.frame.EnableBorder(TRUE);
    d.title.EnableBorder(FALSE).EnableBoldFont(TRUE).SetLabelText("Stable Includes");
    d.text.EnableBoldFont(FALSE).SetLabelText("Stable Includes");
  };
  Run(dlg, {[&] {
        dlg.UpdateWindow();
        const HWND title = dlg.title.m_hWnd, text = dlg.text.m_hWnd;
        EXPECT_EQ(ScreenPixel(ScreenPoint(title, 250, 1)), Word(::GetSysColor(COLOR_BTNFACE)))
            << "the label's brush, not the dialog's white";
        EXPECT_EQ(ScreenPixel(ScreenPoint(dlg.m_hWnd, 2, 2)), 0xFFFFFFu);
        int bold = 0, normal = 0;
        for (int y = 0; y < 12; ++y) {
          bold += Ink(title, y);
          normal += Ink(text, y);
        }
        EXPECT_GT(normal, 20);
        EXPECT_GT(bold, normal + normal / 5) << "the title is bold";

        // The frame's border shows in its window, and goes at once when switched off.
        CRect wr;
        dlg.frame.GetWindowRect(&wr);
        EXPECT_TRUE(dlg.frame.GetStyle() & WS_BORDER);
        EXPECT_EQ(ScreenPixel({wr.left, wr.top + 10}), Word(::GetSysColor(COLOR_WINDOWFRAME)));
        dlg.frame.EnableBorder(FALSE);
        dlg.UpdateWindow();
        EXPECT_FALSE(dlg.frame.GetStyle() & WS_BORDER);
        EXPECT_EQ(ScreenPixel({wr.left, wr.top + 10}), Word(::GetSysColor(COLOR_BTNFACE)));

        // The bold font is made once, the old one deleted first.
        const DWORD gdi = ::GetGuiResources(nullptr, GR_GDIOBJECTS);
        dlg.title.EnableBoldFont(TRUE);
        dlg.title.EnableBoldFont(TRUE);
        EXPECT_EQ(::GetGuiResources(nullptr, GR_GDIOBJECTS), gdi);
      }});
}

}  // namespace
