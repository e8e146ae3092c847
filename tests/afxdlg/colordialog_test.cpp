// CColorDialog: the system's colour dialog run for a window of a dialog, with the caller's or
// the application's custom colours.
#include "afxdlg_fixture.h"

#include <afxdlgs.h>

using namespace afxdlgtest;

namespace {

std::string ClassOf(HWND h) {
  char name[64] = {};
  ::GetClassName(h, name, sizeof name);
  return name;
}

// The colour dialog's n-th grid of boxes (0: the basic colours, 1: the custom colours).
HWND Grid(HWND dlg, int n) {
  for (HWND c = ::GetWindow(dlg, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    if (ClassOf(c) == "ComDlgColorGrid" && n-- == 0) return c;
  return nullptr;
}

// Clicks a box of a grid of eight columns, the mouse as the person moves it.
void ClickBox(HWND grid, int i, int rows) {
  CRect r;
  ::GetClientRect(grid, &r);
  CPoint p((i % 8) * (r.Width() / 8) + 5, (i / 8) * (r.Height() / rows) + 5);
  ::ClientToScreen(grid, &p);
  plat::testing::mouse_move(p.x, p.y);
  plat::testing::mouse_button(p.x, p.y, true);
  plat::testing::mouse_button(p.x, p.y, false);
}

class ColorDialogTest : public AfxDialogTest {
 protected:
  void SetUp() override {
    AfxDialogTest::SetUp();
    ASSERT_TRUE(host.Create(IDD_CONTROLS));
    host.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    host.DestroyWindow();
    AfxDialogTest::TearDown();
  }
  CDialog host;
};

TEST_F(ColorDialogTest, RunsModalToTheTopLevelWindowAndHandsBackTheChoice) {
  COLORREF mine[16];
  for (COLORREF& c : mine) c = RGB(9, 9, 9);
  CColorDialog dlg(0, CC_FULLOPEN | CC_ANYCOLOR, host.GetDlgItem(IDC_LIST));
  EXPECT_EQ(dlg.m_cc.Flags & CC_RGBINIT, 0u) << "no first colour without one";
  dlg.m_cc.lpCustColors = mine;
  HWND owner = nullptr;
  Script({
      [&] {
        HWND box = ::GetActiveWindow();
        owner = ::GetWindow(box, GW_OWNER);
        ClickBox(Grid(box, 0), 2 * 8, 6);  // pure red
      },
      [&] { ::PostMessage(::GetActiveWindow(), WM_COMMAND, IDOK, 0); },
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(owner, host.m_hWnd) << "the parent control's top-level window";
  EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(mine[0], RGB(9, 9, 9)) << "the caller's custom colours came back unchanged";
  EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(255, 255, 255));

  // The application's custom colours, changed by a dialog, are there for the next one.
  CColorDialog first(RGB(1, 2, 3), CC_FULLOPEN, &host);
  EXPECT_EQ(first.m_cc.Flags & CC_RGBINIT, static_cast<DWORD>(CC_RGBINIT));
  Script({
      [&] {
        // "&Add to Custom Colors" puts the first colour into the first custom box.
        for (HWND c = ::GetWindow(::GetActiveWindow(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
          char text[64] = {};
          ::GetWindowText(c, text, sizeof text);
          if (std::string(text) == "&Add to Custom Colors") ::SendMessage(c, BM_CLICK, 0, 0);
        }
      },
      [&] { ::PostMessage(::GetActiveWindow(), WM_COMMAND, IDOK, 0); },
  });
  EXPECT_EQ(first.DoModal(), IDOK);
  EXPECT_EQ(CColorDialog::GetSavedCustomColors()[0], RGB(1, 2, 3));
  CColorDialog second;
  EXPECT_EQ(second.m_cc.lpCustColors[0], RGB(1, 2, 3));
  CColorDialog::GetSavedCustomColors()[0] = RGB(255, 255, 255);

  CColorDialog refused(0, CC_ENABLETEMPLATE, &host);
  EXPECT_EQ(refused.DoModal(), IDCANCEL);
  EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_NOTEMPLATE));
}

}  // namespace
