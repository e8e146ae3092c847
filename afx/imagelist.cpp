// CImageList: ownership and the handle maps.
#include <afxcmn.h>

#include "appimpl.h"
#include "handlemap.h"

namespace {

// Built before the module's own static objects and destroyed after them.
__attribute__((init_priority(200))) AfxHandleMap<HIMAGELIST, CImageList> g_imageLists([](CImageList* temp) {
  // Clearing the handle makes DeleteImageList, run by the temporary's destructor, return before
  // ImageList_Destroy, so the list survives for its real owner.
  temp->m_hImageList = nullptr;
});

}  // namespace

IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList() { DeleteImageList(); }

HIMAGELIST CImageList::GetSafeHandle() const {
  // A compiler may assume this is never null and drop the test below, so the pointer passes
  // through afx_opaque first.
  const CImageList* self = afx_opaque(this);
  return self == nullptr ? nullptr : self->m_hImageList;
}

CImageList* CImageList::FromHandle(HIMAGELIST hImageList) {
  return g_imageLists.FromHandle(hImageList, [](HIMAGELIST h) {
    CImageList* temp = new CImageList;
    // Set directly because Attach would enter the temporary in the permanent map as the list's
    // owner.
    temp->m_hImageList = h;
    return temp;
  });
}

void CImageList::DeleteTempMap() { g_imageLists.DeleteTemps(); }

BOOL CImageList::Attach(HIMAGELIST hImageList) {
  if (hImageList == nullptr) return FALSE;
  // The list held until now is released, not destroyed; a caller that still needs its handle must
  // fetch it before this call.
  if (m_hImageList != nullptr) Detach();
  g_imageLists.SetPermanent(hImageList, this);
  m_hImageList = hImageList;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  if (h != nullptr) g_imageLists.RemovePermanent(h, this);
  m_hImageList = nullptr;
  return h;
}

BOOL CImageList::DeleteImageList() {
  if (m_hImageList == nullptr) return FALSE;
  // Detach empties the map entry and the member first, so no lookup finds a destroyed list and a
  // second call returns FALSE.
  return ::ImageList_Destroy(Detach());
}

BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle, DWORD dwRop,
                              COLORREF rgbBack, COLORREF rgbFore) {
  IMAGELISTDRAWPARAMS params = {};
  params.cbSize = sizeof(params);
  params.himl = m_hImageList;
  params.i = nImage;
  params.hdcDst = afx_hdc(pDC);
  params.x = pt.x;
  params.y = pt.y;
  params.cx = sz.cx;
  params.cy = sz.cy;
  params.xBitmap = ptOrigin.x;
  params.yBitmap = ptOrigin.y;
  params.rgbBk = rgbBack;
  params.rgbFg = rgbFore;
  params.fStyle = fStyle;
  params.dwRop = dwRop;
  return ::ImageList_DrawIndirect(&params);
}
