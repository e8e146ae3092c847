// The small "..." button at the right end of an item being edited; its click asks the list box
// to browse for the item's value.
#pragma once
#include <afxwin.h>

class CInPlaceButton : public CButton {
  DECLARE_DYNCREATE(CInPlaceButton)
 public:
  CInPlaceButton() = default;
  ~CInPlaceButton() override;

  void ShowAt(const CRect& rect);
  void HideInPlaceControl();

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg BOOL OnClicked();
  DECLARE_MESSAGE_MAP()

  HWND m_hWndOwner = nullptr;
  BOOL m_bClickInProgress = FALSE;
};
