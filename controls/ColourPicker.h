// The colour picker: an owner-drawn button that shows a colour value as a swatch (in the combo
// look also its name or hexadecimal code) and opens the drop-down chooser when clicked. The
// chooser previews colours on it; a choice marks its property page modified and reaches the
// page as the picker's BN_CLICKED.
#pragma once
#include <afxwin.h>

#include "controls/ColourMessages.h"
#include "controls/ColourValue.h"
#include "controls/PaletteWnd.h"
#include "controls/ThemeHandle.h"

class CColorChooser;

class CColourPicker : public CButton {
  DECLARE_DYNCREATE(CColourPicker)
 public:
  CColourPicker();
  ~CColourPicker() override;

  // The value, or with bResolve the default colour in place of the automatic value.
  virtual COLORREF GetColorResolved(BOOL bResolve);
  virtual COLORREF GetColor();
  virtual void SetColor(COLORREF colour);
  // The combo-box look; on, the picker takes the height of its font's text plus 8 pixels.
  virtual void SetComboLook(BOOL bOn);
  virtual void DrawHoverState(BOOL bHot);

  // The tooltip's HTML for the current colour: its name, if it has one, and its components.
  CString GetColourTooltipText();
  // The first named colour of exactly this name (case-sensitive); an unknown name changes nothing.
  void SetColourByName(LPCSTR lpszName);
  // The text the combo look shows: "Automatic", the colour's name or its red, green and blue in hex.
  CString GetColourText();

  COLORREF GetDefaultColor() const { return m_crDefault; }
  BOOL IsPopupOpen() const { return m_bPopupOpen; }
  BOOL GetComboLook() const { return m_bComboLook; }
  CColorChooser* GetChooser() const { return m_pPopup; }
  // Closes an open chooser at once, as its cancel does.
  void CloseChooser();
  // Closes the choosers of every picker among the window's children (a page being left).
  static void CloseChoosersOf(CWnd* pParent);

 protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  afx_msg BOOL OnClicked();
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg LRESULT OnChooserSelect(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChooserCancel(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnChooserPreview(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNotifyChanged(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNotifyAccept(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnNotifyCancel(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void DeleteChooser();
  void SendToParent(UINT message, COLORREF colour);
  void RedrawNow();

  COLORREF m_crColour = ColourAutomatic;
  COLORREF m_crDefault;
  COLORREF m_crLastSelected = 0xFFFFFFFF;
  COLORREF m_crColourAtDropDown = ColourAutomatic;
  CString m_strAutomaticText = "Automatic";
  BOOL m_bPopupOpen = FALSE;
  BOOL m_bMouseOver = FALSE;
  BOOL m_bFlatMenus = FALSE;
  BOOL m_bComboLook = FALSE;
  // Never a window: it brackets the picker's life with a load and a save of the custom colours.
  CPaletteWnd m_customColours;
  CColorChooser* m_pPopup = nullptr;
  CThemeHandle m_themeButton, m_themeEdit, m_themeCombo;
  // Set while the picker reports a choice to its parent as its own click.
  bool m_bReportingChoice = false;
};

// Binds the picker of control nIDC (already subclassed with DDX_Control) to a colour value.
void AFXAPI DDX_PickerColor(CDataExchange* pDX, int nIDC, COLORREF& value);
