// A memory device context for flicker-free painting: drawing goes into an off-screen bitmap of
// the covered rectangle, which is copied to the target when the object is destroyed.
#pragma once
#include <afxwin.h>

class CMemDC_Orig : public CDC {
 public:
  // Covers the target's clip box.
  explicit CMemDC_Orig(CDC* pDC);
  // Covers pRect (logical units of the target), or the clip box when pRect is null, and takes
  // over the target's mapping mode and extents.
  CMemDC_Orig(CDC* pDC, const RECT* pRect);
  ~CMemDC_Orig() override;

  CMemDC_Orig* operator->() { return this; }
  operator CMemDC_Orig*() { return this; }

 private:
  void Begin(CDC* pDC, const RECT* pRect, bool copyMapping);

  CBitmap m_bitmap;
  HBITMAP m_hOldBitmap = nullptr;
  CDC* m_pDC = nullptr;
  CRect m_rect;
  BOOL m_bMemDC = FALSE;
};
