// The custom controls in a dialog of their own, run modally and driven from the idle callback
// by input events as a person would drive them.
#pragma once
#include <afxwin.h>
#include <plat/screen.h>
#include <plat/testing.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/DirectoryListOwner.h"
#include "controls/IconButton.h"
#include "controls/Label.h"
#include "controls/MyListBoxEx.h"
#include "controls_ids.h"

namespace ctltest {

// A dialog with a directory list (a CMyListBoxEx unless the test gives another list) holding
// "alpha", "beta" and "gamma" in the editable look, an edit, two icon buttons (the second a
// check box) and three labels. It counts the edits its list reports.
class CHostDlg : public CDialog, public CDirectoryListOwner {
 public:
  CHostDlg() : CDialog(IDD_CT_HOST), list(std::make_unique<CMyListBoxEx>()) {}
  std::unique_ptr<CListBoxEx> list;
  CIconButton button, check;
  CLabel frame, title, text;
  int edits = 0;
  std::function<void(CHostDlg&)> init;
  // The commands the dialog heard: control id and notification code.
  std::vector<std::pair<int, int>> commands;

  void OnDirectoryListEdited() override { ++edits; }
  HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
  int Commands(int id, int code) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// Input as the presenter gives it, for the dialog's own loop to take.
void Present(plat::InputKind kind, POINT at = {0, 0}, UINT vk = 0, plat::MouseButton button = plat::MouseButton::Left);
void MoveTo(POINT at);
void ClickAt(POINT at);
void DoubleClickAt(POINT at);
void Press(UINT vk, UINT modifier = 0);
// Letters, digits, ' ', '.', '/', '-' and ';' as key presses with their characters.
void Type(const char* text);
// The screen point of a client point of a window.
POINT ScreenPoint(HWND hWnd, int x, int y);
POINT Centre(HWND hWnd);
// A pixel of the screen, 0x00RRGGBB.
uint32_t ScreenPixel(POINT at);
uint32_t Word(COLORREF c);

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the dialog modally; each idle turn runs the next step, then the dialog is cancelled.
  void Run(CHostDlg& dlg, std::vector<std::function<void()>> steps);
  std::unique_ptr<CWinApp> app;
};

}  // namespace ctltest
