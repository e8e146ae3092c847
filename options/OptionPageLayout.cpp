/*
 * Measures and moves controls after they are created, so that neighbours follow captions of any
 * length. The Fit functions size the first control to its text and then call PlaceControlRightOf
 * for the second. Positions go through RectInParent, because SetWindowPos takes a child's position
 * in its parent's client coordinates.
 */
#include "options/OptionPageLayout.h"

namespace {

constexpr UINT kMoveOnly = SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER;
constexpr UINT kSizeOnly = SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER;

// The window's rectangle in its parent's client coordinates.
CRect RectInParent(CWnd* pWnd) {
  CRect rc;
  pWnd->GetWindowRect(&rc);
  // Without a parent the rectangle stays in screen coordinates.
  if (CWnd* pParent = pWnd->GetParent()) pParent->ScreenToClient(&rc);
  return rc;
}

// "&&" is a literal ampersand; any other '&' marks the next character and is not shown.
CString WithoutMnemonics(const CString& text) {
  // For example, "Cut && &Paste" becomes "Cut & Paste"; a single '&' at the very end is dropped.
  CString shown;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.GetLength() && text[i + 1] == '&') {
        shown += '&';
        ++i;
      }
      continue;
    }
    shown += text[i];
  }
  return shown;
}

}  // namespace

void PlaceControlRightOf(CWnd* pControl, CWnd* pOther, int nGap) {
  const CRect rcControl = RectInParent(pControl);
  const CRect rcOther = RectInParent(pOther);
  // Half the difference in height centres the other control: with top 10 and heights 16 and 22,
  // the result is 10 - 6 / 2 = 7. Both controls must have the same parent for this to hold.
  const int top = rcControl.top - (rcOther.Height() - rcControl.Height()) / 2;
  pOther->SetWindowPos(nullptr, rcControl.right + nGap, top, 0, 0, kMoveOnly);
}

CSize GetCheckBoxTextWidth(CWnd* pWnd, BOOL bIsCheckBox) {
  CClientDC windowDC(pWnd);
  CDC dc;
  dc.CreateCompatibleDC(&windowDC);
  HFONT hFont = reinterpret_cast<HFONT>(pWnd->SendMessage(WM_GETFONT));
  // WM_GETFONT returns null for a control that was never given a font.
  if (hFont == nullptr) hFont = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  HGDIOBJ hOldFont = ::SelectObject(dc.m_hDC, hFont);
  CString text;
  pWnd->GetWindowText(text);
  const CString shown = WithoutMnemonics(text);
  SIZE extent{0, 0};
  ::GetTextExtentPoint32A(dc.m_hDC, shown, shown.GetLength(), &extent);
  ::SelectObject(dc.m_hDC, hOldFont);

  int width = extent.cx + 1;
  if (bIsCheckBox) {
    if (HBITMAP hBoxes = ::LoadBitmap(nullptr, MAKEINTRESOURCE(OBM_CHECKBOXES))) {
      BITMAP info{};
      ::GetObject(hBoxes, sizeof info, &info);
      ::DeleteObject(hBoxes);
      // The system bitmap holds four boxes side by side, so a width of 52 adds 52 / 4 + 4 = 17
      // pixels. If it cannot be loaded, the width covers the text alone.
      width += info.bmWidth / 4 + 4;
    }
  }
  return CSize(width, RectInParent(pWnd).Height());
}

void FitCheckBoxAndPlaceNext(CWnd* pCheckBox, CWnd* pNext, int nGap) {
  SIZE ideal{0, 0};
  CSize size;
  // Buttons of common controls before version 6 do not know this message and return 0, which leads
  // to measuring the text instead.
  if (pCheckBox->SendMessage(BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)))
    size = CSize(ideal.cx, RectInParent(pCheckBox).Height());
  else
    size = GetCheckBoxTextWidth(pCheckBox, TRUE);
  pCheckBox->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, kSizeOnly);
  PlaceControlRightOf(pCheckBox, pNext, nGap);
}

void FitLabelAndPlaceNext(CWnd* pLabel, CWnd* pNext, int nGap) {
  const CSize size = GetCheckBoxTextWidth(pLabel, FALSE);
  pLabel->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, kSizeOnly);
  // The right edge has to be read before the move. If it is 300 and the control then starts at
  // 145, its new width is 155.
  const int right = RectInParent(pNext).right;
  PlaceControlRightOf(pLabel, pNext, nGap);
  const CRect rcNext = RectInParent(pNext);
  pNext->SetWindowPos(nullptr, 0, 0, right - rcNext.left, rcNext.Height(), kSizeOnly);
}
