#include "controls/ListCtrlToolTip.h"

#include "controls/ListBase.h"

namespace {

// A cell after the first has its text further inside than the first: its tip gets wider margins.
constexpr int kCellMarginExtra = 3;

}  // namespace

BEGIN_MESSAGE_MAP(CListCtrlToolTip, CToolTipCtrl)
  ON_MESSAGE(TTM_POP, OnSwallow)
  ON_MESSAGE(TTM_RELAYEVENT, OnSwallow)
  ON_WM_TIMER()
  ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

CListCtrlToolTip::~CListCtrlToolTip() {
  // The list view owns the window and destroys it with itself; only a window still alive when
  // this object goes is let go here, to the list.
  if (m_hWnd != nullptr) UnsubclassWindow();
}

void CListCtrlToolTip::PreSubclassWindow() {
  m_dwSavedClassStyle = ::GetClassLong(m_hWnd, GCL_STYLE);
  ::SendMessage(m_hWnd, TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&m_rcSavedMargins)));
  CToolTipCtrl::PreSubclassWindow();
}

void CListCtrlToolTip::SetInPlaceMode(BOOL bOn) {
  if (m_hWnd == nullptr || bOn == m_bInPlace) return;
  // Stored first: hiding the tip tells the list, which may ask for the mode again.
  m_bInPlace = bOn;
  ForcePop();
  if (bOn) {
    ::SetClassLong(m_hWnd, GCL_STYLE, static_cast<LONG>(m_dwSavedClassStyle & ~static_cast<DWORD>(CS_DROPSHADOW)));
    DefWindowProc(TTM_SETDELAYTIME, TTDT_INITIAL, 0);
    DefWindowProc(TTM_SETDELAYTIME, TTDT_RESHOW, 0);
  } else {
    ::SetClassLong(m_hWnd, GCL_STYLE, static_cast<LONG>(m_dwSavedClassStyle));
    DefWindowProc(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(-1));
    if (m_bMarginsWidened) SetMargins(m_rcSavedMargins, nullptr);
  }
}

void CListCtrlToolTip::ForcePop() {
  if (m_hWnd != nullptr) DefWindowProc(TTM_POP, 0, 0);
}

void CListCtrlToolTip::PopAndRelay(const MSG* pMsg) {
  if (m_hWnd == nullptr) return;
  DefWindowProc(TTM_POP, 0, 0);
  if (m_hWnd != nullptr) DefWindowProc(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(pMsg));
}

// Others (the list view itself) may not pop the tip or feed it the mouse.
LRESULT CListCtrlToolTip::OnSwallow(WPARAM, LPARAM) { return TRUE; }

void CListCtrlToolTip::OnTimer(UINT_PTR) {
  if (m_bInPlace) SendMessage(TTM_UPDATE);
  Default();
}

// The window takes the margins; a window being sized grows or shrinks with them, so that its
// text keeps the room it was measured for.
void CListCtrlToolTip::SetMargins(const CRect& margins, WINDOWPOS* lpwndpos) {
  CRect old;
  DefWindowProc(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&old)));
  DefWindowProc(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(static_cast<const RECT*>(&margins)));
  m_bMarginsWidened = !margins.EqualRect(&m_rcSavedMargins);
  if (lpwndpos != nullptr && !(lpwndpos->flags & SWP_NOSIZE))
    lpwndpos->cx += (margins.left + margins.right) - (old.left + old.right);
}

void CListCtrlToolTip::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
  CToolTipCtrl::OnWindowPosChanging(lpwndpos);
  if (!m_bInPlace || m_pOwner == nullptr) return;
  if (!m_pOwner->AreTipsEnabled()) {
    // While the list sorts, the tip stays where it was.
    if (m_nLastX != -1 || m_nLastY != -1) {
      lpwndpos->x = m_nLastX;
      lpwndpos->y = m_nLastY;
    }
    return;
  }
  CRect label;
  if (!m_pOwner->GetTipLabelRect(label)) return;
  if (!m_pOwner->IsTipOnFirstCell()) {
    if (!m_bMarginsWidened) {
      CRect wide(m_rcSavedMargins.left + kCellMarginExtra, m_rcSavedMargins.top,
                 m_rcSavedMargins.left + kCellMarginExtra, m_rcSavedMargins.bottom);
      SetMargins(wide, lpwndpos);
    }
  } else if (m_bMarginsWidened) {
    SetMargins(m_rcSavedMargins, lpwndpos);
  }
  // The tip's text starts where the cell's does: its frame, padding and margins lie to the left
  // of the cell's text inset.
  CRect frame(0, 0, 0, 0);
  DefWindowProc(TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&frame)));
  lpwndpos->x = label.left + m_pOwner->GetTipTextInset() + frame.left;
  lpwndpos->y = label.top;
  if (!(lpwndpos->flags & SWP_NOSIZE) && !(lpwndpos->flags & SWP_NOMOVE))
    m_nVerticalOffset = lpwndpos->cy > label.Height() + 1 ? lpwndpos->cy - label.Height() - 1 : 0;
  lpwndpos->y -= m_nVerticalOffset;
  m_nLastX = lpwndpos->x;
  m_nLastY = lpwndpos->y;
}
