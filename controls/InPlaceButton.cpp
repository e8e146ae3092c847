/*
 * A child button for editing in place that leaves decisions to its owner: Escape, the loss of the
 * focus and a click each go out through SendInPlaceNotify. The owner is the parent recorded in
 * OnCreate, so the window has to be created through this class for the reports to have a target.
 */
#include "controls/InPlaceButton.h"

#include "controls/InPlaceNotify.h"

IMPLEMENT_DYNCREATE(CInPlaceButton, CButton)

CInPlaceButton::~CInPlaceButton() { DestroyWindow(); }

BEGIN_MESSAGE_MAP(CInPlaceButton, CButton)
  ON_WM_CREATE()
  ON_WM_KILLFOCUS()
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

BOOL CInPlaceButton::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CHILD;
  return CButton::PreCreateWindow(cs);
}

int CInPlaceButton::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CButton::OnCreate(lpCreateStruct) == -1) return -1;
  m_hWndOwner = lpCreateStruct->hwndParent;
  return 0;
}

void CInPlaceButton::ShowAt(const CRect& rect) { ShowInPlaceWindow(*this, rect); }

void CInPlaceButton::HideInPlaceControl() { HideInPlaceWindow(*this, m_hWndOwner); }

BOOL CInPlaceButton::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && pMsg->wParam == VK_ESCAPE) {
    SendInPlaceNotify(m_hWndOwner, m_hWnd, IPC_KEY, VK_ESCAPE, pMsg->pt);
    return TRUE;
  }
  // Tab is swallowed only when the focus really moved to another control; otherwise it gets the
  // normal handling.
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd && pMsg->wParam == VK_TAB &&
      FocusOtherInPlaceControl(m_hWndOwner, m_hWnd))
    return TRUE;
  return CButton::PreTranslateMessage(pMsg);
}

// While its click is being reported (a folder browser may be open), the focus leaving the
// button ends nothing.
void CInPlaceButton::OnKillFocus(CWnd* pNewWnd) {
  if (IsWindowVisible() && !m_bClickInProgress) {
    const LRESULT ended = SendInPlaceNotify(m_hWndOwner, nullptr, IPC_FOCUSLOST,
                                            reinterpret_cast<UINT_PTR>(pNewWnd->GetSafeHwnd()), InPlaceMessagePoint());
    // A non-zero answer lets the button go. Visibility is tested again because the owner may have
    // hidden it while handling the notice.
    if (ended != 0 && IsWindowVisible()) HideInPlaceControl();
  }
  CButton::OnKillFocus(pNewWnd);
}

BOOL CInPlaceButton::OnClicked() {
  m_bClickInProgress = TRUE;
  SendInPlaceNotify(m_hWndOwner, nullptr, IPC_BROWSE, static_cast<UINT_PTR>(GetDlgCtrlID()), InPlaceMessagePoint());
  m_bClickInProgress = FALSE;
  // The click ends here; the parent gets IPC_BROWSE in place of BN_CLICKED.
  return TRUE;
}
