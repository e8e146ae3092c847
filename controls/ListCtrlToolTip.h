// The list view's own tooltip window, subclassed so that only its CListBase decides when a tip
// pops and which mouse messages it sees, and so that a label tip lies exactly over its cell.
#pragma once
#include <afxcmn.h>

class CListBase;

class CListCtrlToolTip : public CToolTipCtrl {
 public:
  explicit CListCtrlToolTip(CListBase* pOwner) : m_pOwner(pOwner) {}
  ~CListCtrlToolTip() override;

  // In place: no drop shadow and no delays, margins fitted to the cell; the tip window hides
  // whenever the mode changes.
  void SetInPlaceMode(BOOL bOn);
  BOOL IsInPlaceMode() const { return m_bInPlace; }
  void ForcePop();
  void PopAndRelay(const MSG* pMsg);

 protected:
  void PreSubclassWindow() override;
  afx_msg LRESULT OnSwallow(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
  DECLARE_MESSAGE_MAP()

 private:
  void SetMargins(const CRect& margins, WINDOWPOS* lpwndpos);

  DWORD m_dwSavedClassStyle = 0;
  CRect m_rcSavedMargins;
  int m_nVerticalOffset = 0;
  CListBase* m_pOwner;
  BOOL m_bInPlace = FALSE;
  bool m_bMarginsWidened = false;
  int m_nLastX = -1;
  int m_nLastY = -1;
};
