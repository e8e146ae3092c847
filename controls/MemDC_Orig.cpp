#include "controls/MemDC_Orig.h"

CMemDC_Orig::CMemDC_Orig(CDC* pDC) { Begin(pDC, nullptr, false); }

CMemDC_Orig::CMemDC_Orig(CDC* pDC, const RECT* pRect) { Begin(pDC, pRect, true); }

void CMemDC_Orig::Begin(CDC* pDC, const RECT* pRect, bool copyMapping) {
  ASSERT(pDC != nullptr);
  m_pDC = pDC;
  if (pRect != nullptr)
    m_rect = *pRect;
  else
    pDC->GetClipBox(&m_rect);

  // A printer is drawn on directly: there is no screen to flicker.
  m_bMemDC = !pDC->IsPrinting();
  if (m_bMemDC) {
    CreateCompatibleDC(pDC);
    if (copyMapping) pDC->LPtoDP(&m_rect);
    m_bitmap.CreateCompatibleBitmap(pDC, m_rect.Width(), m_rect.Height());
    m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(m_hDC, m_bitmap.GetSafeHandle()));
    if (copyMapping) {
      SetMapMode(pDC->GetMapMode());
      SetWindowExt(pDC->GetWindowExt());
      SetViewportExt(pDC->GetViewportExt());
      pDC->DPtoLP(&m_rect);
    }
    SetWindowOrg(m_rect.left, m_rect.top);
  } else {
    m_bPrinting = pDC->m_bPrinting;
    m_hDC = pDC->m_hDC;
    m_hAttribDC = pDC->m_hAttribDC;
  }

  // The covered area starts as the target's background, not as its previous contents.
  FillSolidRect(m_rect, pDC->GetBkColor());
}

CMemDC_Orig::~CMemDC_Orig() {
  if (m_bMemDC) {
    m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    if (m_hOldBitmap != nullptr) ::SelectObject(m_hDC, m_hOldBitmap);
  } else {
    // The handles are the printer's: they must outlive this object.
    m_hDC = nullptr;
    m_hAttribDC = nullptr;
  }
}
