// CMenu: who destroys the menu, and a popup menu's command reaching a window's message map.
#include <afxwin.h>
#include <plat/screen.h>
#include <plat/testing.h>

#include <gtest/gtest.h>

namespace {

namespace pt = plat::testing;

// Counts how often command 301 arrives through the message map.
class CCommandWnd : public CWnd {
 public:
  int copies = 0;

 protected:
  afx_msg void OnCopy() { ++copies; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWnd, CWnd)
  ON_COMMAND(301, OnCopy)
END_MESSAGE_MAP()

void tap(UINT vk) {
  // A key press is presented as two events, down and then up, with the scan code looked up from
  // the virtual key.
  for (auto kind : {plat::InputKind::KeyDown, plat::InputKind::KeyUp}) {
    plat::InputEvent e{};
    e.kind = kind;
    e.vk = vk;
    e.scan = MapVirtualKeyA(vk, 0);
    pt::present(e);
  }
}

TEST(Menu, TheObjectDestroysWhatItHoldsAndTemporariesDestroyNothing) {
  HMENU kept = nullptr;
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, 7, "&Seven"));
    CString text;
    // The returned length counts the ampersand: \"&Seven\" has 6 characters.
    EXPECT_EQ(menu.GetMenuString(7, text, MF_BYCOMMAND), 6);
    EXPECT_EQ(std::string(text), "&Seven");
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
    // Detach gives up ownership, so the destructor at the end of this scope leaves the menu alive.
    kept = menu.Detach();
  }
  ASSERT_TRUE(::IsMenu(kept)) << "a detached menu lives on";
  CMenu* temp = CMenu::FromHandle(kept);
  EXPECT_EQ(temp->GetMenuItemCount(), 1u);
  CMenu::DeleteTempMap();
  EXPECT_TRUE(::IsMenu(kept)) << "a temporary destroys nothing";
  {
    CMenu owner;
    // Attach takes ownership over, and the end of this scope destroys the menu.
    owner.Attach(kept);
  }
  EXPECT_FALSE(::IsMenu(kept));
}

TEST(Menu, AChosenCommandReachesTheOwnersMessageMap) {
  CCommandWnd wnd;
  ASSERT_TRUE(
      wnd.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, nullptr, nullptr));
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 300, "&Cut");
  menu.AppendMenu(MF_STRING, 301, "C&opy");
  int turn = 0;
  // TrackPopupMenu does not return until the menu closes, so the keys must come from its idle
  // callback. The first Down selects Cut, the second Copy, and Enter chooses it; a further idle
  // turn would end the menu, so a failure cannot hang the test.
  pt::set_idle_callback([&] {
    if (turn++ == 0) {
      tap(VK_DOWN);
      tap(VK_DOWN);
      tap(VK_RETURN);
    } else {
      ::EndMenu();
    }
  });
  EXPECT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN, 150, 150, &wnd));
  // The callback refers to the local turn, so it is removed before that goes out of scope.
  pt::set_idle_callback({});
  EXPECT_EQ(turn, 1) << "Enter closed the menu";
  // The chosen command is posted to the owner, so the queue must be pumped before the count is
  // checked.
  pt::pump();
  EXPECT_EQ(wnd.copies, 1);
  EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 150, 150, nullptr), FALSE) << "no owner";
  wnd.DestroyWindow();
}

}  // namespace
