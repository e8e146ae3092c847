/*
 * Checks the owner, caption, icon and result of AfxMessageBox, and that the host window is
 * disabled while it shows. Since the call blocks, an idle callback inspects the box from inside
 * the wait and posts the answer that ends it. The findings travel back in a Seen, next to the
 * returned result.
 */
#include <afxwin.h>
#include <plat/testing.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// What the idle callback saw of the message box, which it then answers.
struct Seen {
  HWND box = nullptr, owner = nullptr;
  std::string caption;
  HICON icon = nullptr;
  bool watchedEnabled = true;
};

// Runs AfxMessageBox with an idle callback that inspects the box and answers `answer`.
Seen ShowAndAnswer(LPCTSTR text, UINT type, int answer, HWND watched, int* result) {
  Seen seen;
  plat::testing::set_idle_callback([&] {
    HWND box = ::GetActiveWindow();
    // The callback may run again before the posted answer is handled; a box already recorded is
    // left alone, so it gets one answer.
    if (box == nullptr || seen.box == box) return;
    seen.box = box;
    seen.owner = ::GetWindow(box, GW_OWNER);
    char caption[64] = {};
    ::GetWindowText(box, caption, sizeof caption);
    seen.caption = caption;
    seen.icon = reinterpret_cast<HICON>(::SendDlgItemMessage(box, 20, STM_GETICON, 0, 0));
    seen.watchedEnabled = watched == nullptr || ::IsWindowEnabled(watched);
    ::PostMessage(box, WM_COMMAND, static_cast<WPARAM>(answer), 0);
  });
  *result = AfxMessageBox(text, type);
  // The callback holds references to this call's locals and must be gone before they are.
  plat::testing::set_idle_callback({});
  return seen;
}

HICON SystemIcon(WORD id) { return ::LoadIcon(nullptr, MAKEINTRESOURCE(id)); }

}  // namespace

TEST(AfxMessageBox, OwnedByTheActiveWindowWithTheAppNameAndADefaultIcon) {
  CWinApp app("Zentrel");
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "sheet", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  ::SetActiveWindow(top.m_hWnd);
  ASSERT_EQ(::GetActiveWindow(), top.m_hWnd);
  // A failed icon lookup would give null on both sides below and let a missing icon pass.
  ASSERT_NE(SystemIcon(32515), nullptr);

  // The first five types name no icon, so the expected one follows from the buttons;
  // MB_RETRYCANCEL gets none.
  struct Case {
    UINT type;
    int answer;
    HICON icon;
  } cases[] = {
      {MB_OK, IDOK, SystemIcon(32515)},  // exclamation
      {MB_OKCANCEL, IDCANCEL, SystemIcon(32515)},
      {MB_YESNO, IDNO, SystemIcon(32514)},  // question
      {MB_YESNOCANCEL, IDYES, SystemIcon(32514)},
      {MB_RETRYCANCEL, IDRETRY, nullptr},
      {MB_OK | MB_ICONHAND, IDOK, SystemIcon(32513)},  // an icon given is kept
  };
  for (const Case& c : cases) {
    int result = 0;
    const Seen seen = ShowAndAnswer("text", c.type, c.answer, nullptr, &result);
    ASSERT_NE(seen.box, nullptr) << c.type;
    EXPECT_EQ(result, c.answer) << c.type;
    EXPECT_EQ(seen.owner, top.m_hWnd) << c.type;
    EXPECT_EQ(seen.caption, "Zentrel") << c.type;
    EXPECT_EQ(seen.icon, c.icon) << c.type;
  }
  EXPECT_TRUE(top.IsWindowEnabled());
}

TEST(AfxMessageBox, AnOwnedPopupOwnsTheBoxAndItsTopLevelWindowIsDisabledMeanwhile) {
  CWinApp app("Zentrel");
  CWnd top, popup;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "sheet", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, top.m_hWnd, nullptr));
  ::SetActiveWindow(popup.m_hWnd);
  int result = 0;
  // The watched window is the host, not the box's direct owner.
  const Seen seen = ShowAndAnswer("question", MB_YESNO, IDYES, top.m_hWnd, &result);
  EXPECT_EQ(result, IDYES);
  EXPECT_EQ(seen.owner, popup.m_hWnd);
  EXPECT_FALSE(seen.watchedEnabled) << "the host window is disabled while the box shows";
  EXPECT_TRUE(top.IsWindowEnabled()) << "and enabled again afterwards";
}
