// A property sheet with a page of two colour pickers, run modally and driven from the idle
// callback as a person drives it: input is queued, so it reaches the windows through the
// sheet's own loop and its pre-translation.
#pragma once
#include <afxdlgs.h>
#include <plat/screen.h>
#include <plat/testing.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/ColorChooser.h"
#include "controls/ColourPicker.h"
#include "resource.h"

namespace colourtest {

class CPickerPage : public CPropertyPage {
 public:
  CPickerPage() : CPropertyPage(IDD_PICKER_PAGE) {}
  CColourPicker combo, push;
  COLORREF comboColour = ColourAutomatic, pushColour = RGB(0, 0, 255);
  int changes = 0;  // BN_CLICKED of the pickers reaching the page
  struct Notice {
    UINT message;
    WPARAM colour;
    LPARAM id;
  };
  std::vector<Notice> notices;  // the pickers' PICKER_NOTIFY_ messages

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;

 protected:
  afx_msg void OnPickerClicked();
  afx_msg LRESULT OnPickerNotice(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};

class COtherPage : public CPropertyPage {
 public:
  COtherPage() : CPropertyPage(IDD_OTHER_PAGE) {}
};

class CPickerSheet : public CPropertySheet {
 public:
  CPickerSheet() : CPropertySheet("Pickers") {
    AddPage(&page);
    AddPage(&other);
  }
  CPickerPage page;
  COtherPage other;
  bool Changed() const;  // the sheet heard PSM_CHANGED from the page
};

// ---- input, queued for the sheet's loop ------------------------------------------------------
void QueueMove(CPoint screen);
void QueueClick(CPoint screen, plat::MouseButton button = plat::MouseButton::Left);
void QueueKey(UINT vk, bool ctrl = false, bool shift = false);
// A point of a window's client area on the screen.
CPoint OnScreen(HWND hWnd, CPoint client);
CPoint CentreOf(HWND hWnd);
// The colour of the screen at a client point of a window.
COLORREF ScreenPixel(HWND hWnd, CPoint client);
// The centre of a palette cell (row * 8 + column), or of a list entry, on the screen.
CPoint CellCentre(CPaletteWnd& palette, int cell);
CPoint EntryCentre(CListBox& list, int index);
// The centre of a tab of the chooser's tab control.
CPoint TabCentre(CColorChooser& chooser, int tab);

// The "Custom Colors" section of the test application's profile.
void ForgetCustomColours();
// A raw value below that section (REG_NONE deletes it).
void StoreCustomValue(const char* entry, DWORD type, const std::string& bytes);
bool ReadCustomValue(const char* entry, DWORD& type, std::string& bytes);

class ColourTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs the sheet: each idle turn runs the next step, then the sheet is cancelled unless a
  // step closed it.
  INT_PTR Run(CPropertySheet& sheet, std::vector<std::function<void()>> steps);
  // A step's script opened the chooser of this picker: the chooser, failing the test without one.
  static CColorChooser& ChooserOf(CColourPicker& picker);

  std::unique_ptr<CWinApp> app;
};

}  // namespace colourtest
