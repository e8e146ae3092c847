// The chooser's palette: an 8 x 8 grid of colour cells whose two bottom rows are the 16 custom
// colours of the application profile. It previews the cell under the pointer, chooses the cell
// clicked, and edits a custom cell in the colour dialog on a right click.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

class CPaletteWnd : public CWnd {
  DECLARE_DYNAMIC(CPaletteWnd)
 public:
  enum { Columns = 8, Rows = 8, CustomColourCount = 16, FirstCustomRow = 6 };

  // Every palette object loads the custom colours from the profile when it is made and saves
  // them when it goes, whether or not it ever gets a window.
  CPaletteWnd();
  ~CPaletteWnd() override;

  // A hidden child at (x, y) of pParent, sized for cells of 16 pixels at 96 DPI.
  using CWnd::Create;
  BOOL Create(int x, int y, CWnd* pParent, UINT nID);
  // Frames the cell of that colour (the match in the highest column, its upper cell there);
  // a colour found nowhere leaves the selection as it was.
  void SelectColour(COLORREF colour);
  // Selects the cell under a client point (redrawing the old and new frames); FALSE outside
  // the client area.
  BOOL HitTest(CPoint point);

  // A cell is row * 8 + column; -1 is none.
  int GetSelectedCell() const { return m_nSelectedCell; }
  int GetCellSize() const { return m_nCellSize; }
  CToolTipCtrl& GetCellTips() { return m_toolTip; }
  CRect GetCellRect(int cell) const;
  static COLORREF GetCellColour(int cell);
  // The 64 colours, stored column by column (column * 8 + row), shared by every palette.
  static COLORREF* PaletteColours();
  static void LoadCustomColours();
  static void SaveCustomColours();

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

 private:
  void CreateCellTips();
  CString CellTipText(int cell) const;
  // Moves the selection frame to a cell (grown by a pixel when it follows the pointer).
  void SetSelectedCell(int cell, BOOL bGrowFrame);
  void MoveSelection(int dx, int dy);
  void EditCustomColour(int cell);

  int m_nSelectedCell = -1;
  int m_nCellSize = 16;
  CRect m_rcFrame;
  CToolTipCtrl m_toolTip;
  // Set while a colour dialog runs: tells the editing code that this object went meanwhile.
  bool* m_pbDestroyed = nullptr;
};
