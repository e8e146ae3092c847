// The drop-down colour chooser a colour picker opens below itself: tabs "Palette", "Web" and
// "System" over one colour window each. A colour window reports a choice (the palette also the
// cell under the pointer), which the chooser posts to its picker; the picker then deletes the
// chooser. It closes, with a cancel, on Esc and whenever the person turns to another window.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

#include "controls/PaletteWnd.h"
#include "controls/SysColorWnd.h"
#include "controls/WebColorWnd.h"

class CColourPicker;

class CColorChooser : public CWnd {
  DECLARE_DYNAMIC(CColorChooser)
 public:
  enum { IDC_TABS = 0x1001, IDC_PALETTE = 0x1002, IDC_WEB_COLORS = 0x1003, IDC_SYSTEM_COLORS = 0x1004 };
  enum { TabPalette = 0, TabWeb = 1, TabSystem = 2 };

  CColorChooser();
  // Constructs and creates the popup (x, y in screen coordinates).
  CColorChooser(int x, int y, CColourPicker* pPicker, COLORREF colour);
  ~CColorChooser() override;

  // FALSE when the popup window could not be created.
  using CWnd::Create;
  BOOL Create(int x, int y, CColourPicker* pPicker, COLORREF colour);

  // The tab shown (one of the Tab values), and its colour window.
  int GetCurrentTab() const;
  CWnd* GetCurrentColourWindow() const { return m_pCurrentWnd; }
  CPaletteWnd& GetPalette() { return m_paletteWnd; }
  CWebColorWnd& GetWebList() { return m_webColorWnd; }
  CSysColorWnd& GetSystemList() { return m_sysColorWnd; }
  CTabCtrl& GetTabControl() { return m_tabCtrl; }
  void ShowTab(int nTab);

  // Tells the picker that the person turned away; once only.
  void Cancel();
  // The chooser when pWnd is one of its colour windows, else NULL.
  static CColorChooser* FromChild(CWnd* pWnd);
  // A colour window lost the focus: to a window of the chooser's own nothing happens, to any
  // other window the chooser closes.
  void OnColourWindowKillFocus(CWnd* pNewWnd);

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnColourSelect(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnColourPreview(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  DECLARE_MESSAGE_MAP()

 private:
  // The chooser itself, its children, and windows it owns (the colour dialog of the palette).
  bool IsOwnWindow(HWND hWnd) const;
  void PostToPicker(UINT message, COLORREF colour);
  void KeepOnScreen(int& x, int& y, int width, int height) const;

  CTabCtrl m_tabCtrl;
  CPaletteWnd m_paletteWnd;
  CSysColorWnd m_sysColorWnd;
  CWebColorWnd m_webColorWnd;
  CColourPicker* m_pPicker = nullptr;
  CWnd* m_pCurrentWnd = nullptr;
  // A choice or a cancel went to the picker: nothing more is reported.
  bool m_bClosing = false;
};
