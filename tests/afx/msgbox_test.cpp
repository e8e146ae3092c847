#include <afxwin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Shown {
  HWND owner;
  std::string text, caption;
  UINT type;
  bool ownerEnabled;
};
std::vector<Shown> g_shown;
HWND g_watched = nullptr;  // a window whose enabled state the double records
bool g_watchedEnabled = true;

}  // namespace

// The platform's message box is not built yet: this test double records each box and
// answers IDOK. (It takes the place of the platform's function in this test program only.)
extern "C" int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  g_shown.push_back({hWnd, lpText ? lpText : "", lpCaption ? lpCaption : "", uType,
                     hWnd == nullptr || ::IsWindowEnabled(hWnd) != FALSE});
  g_watchedEnabled = g_watched == nullptr || ::IsWindowEnabled(g_watched) != FALSE;
  return IDOK;
}

TEST(AfxMessageBox, OwnedByTheActiveWindowWithTheAppNameAndADefaultIcon) {
  CWinApp app("Zentrel");
  CWnd top;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "sheet", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  ::SetActiveWindow(top.m_hWnd);
  ASSERT_EQ(::GetActiveWindow(), top.m_hWnd);

  struct Case {
    UINT type, want;
  } cases[] = {
      {MB_OK, MB_OK | MB_ICONEXCLAMATION},
      {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
      {MB_YESNO, MB_YESNO | MB_ICONQUESTION},
      {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONQUESTION},
      {MB_RETRYCANCEL, MB_RETRYCANCEL},
      {MB_OK | MB_ICONSTOP, MB_OK | MB_ICONSTOP},  // an icon given is kept
  };
  for (const Case& c : cases) {
    g_shown.clear();
    EXPECT_EQ(AfxMessageBox("text", c.type), IDOK);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].type, c.want) << c.type;
    EXPECT_EQ(g_shown[0].owner, top.m_hWnd);
    EXPECT_EQ(g_shown[0].caption, "Zentrel");
    EXPECT_EQ(g_shown[0].text, "text");
    EXPECT_TRUE(g_shown[0].ownerEnabled) << "the owner itself stays enabled";
  }
  EXPECT_TRUE(top.IsWindowEnabled());
}

TEST(AfxMessageBox, AnOwnedPopupOwnsTheBoxAndItsTopLevelWindowIsDisabledMeanwhile) {
  CWinApp app("Zentrel");
  CWnd top, popup;
  ASSERT_TRUE(top.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
  ASSERT_TRUE(popup.CreateEx(0, nullptr, "sheet", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50, top.m_hWnd, nullptr));
  ::SetActiveWindow(popup.m_hWnd);
  g_shown.clear();
  g_watched = top.m_hWnd;
  EXPECT_EQ(AfxMessageBox("question", MB_YESNO), IDOK);
  g_watched = nullptr;
  ASSERT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(g_shown[0].owner, popup.m_hWnd);
  EXPECT_FALSE(g_watchedEnabled) << "the host window is disabled while the box shows";
  EXPECT_TRUE(top.IsWindowEnabled()) << "and enabled again afterwards";
}
