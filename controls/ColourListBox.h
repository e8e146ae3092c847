// The base of the chooser's two colour lists: an owner-drawn list box whose entries are drawn
// with a swatch of their colour. A click chooses the entry under the pointer (also the one
// already selected); the keyboard moves the selection and Enter or Space chooses it.
#pragma once
#include <afxwin.h>

class CColourListBox : public CListBox {
  DECLARE_DYNAMIC(CColourListBox)
 public:
  // A hidden, owner-drawn list of an empty size at (x, y); the caller fills it.
  using CListBox::Create;
  BOOL Create(int x, int y, CWnd* pParent, UINT nID);

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // The colour value that choosing the entry gives, flags included.
  virtual COLORREF GetEntryValue(int nIndex) const = 0;
  // The colour its swatch shows.
  virtual COLORREF GetSwatchColour(int nIndex) const = 0;

 protected:
  afx_msg void OnSelChange();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  DECLARE_MESSAGE_MAP()

 private:
  void Choose(int nIndex);
  // Set while the list box's own keyboard handling moves the selection: that is no choice yet.
  bool m_bKeyboardMove = false;
};
