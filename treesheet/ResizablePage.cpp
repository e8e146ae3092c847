/*
 * A property page that moves its anchored controls on each size change and fills its client area
 * in the button-face colour.
 */
#include "treesheet/ResizablePage.h"

IMPLEMENT_DYNCREATE(CResizablePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CResizablePage, CPropertyPage)
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CResizablePage::CResizablePage() {}

// The page record is the version-3 one, as the sheet expects of every page.
CResizablePage::CResizablePage(UINT nIDTemplate, UINT nIDCaption)
    : CPropertyPage(nIDTemplate, nIDCaption, PROPSHEETPAGEA_V3_SIZE) {}

CResizablePage::~CResizablePage() {}

void CResizablePage::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  ArrangeChildren();
}

BOOL CResizablePage::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(&rect);
  CBrush face(::GetSysColor(COLOR_BTNFACE));
  // The old brush is selected back before the function ends, because the destructor of face
  // deletes its GDI object, which must not be selected then.
  CBrush* old = pDC->SelectObject(&face);
  BOOL painted = pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATCOPY);
  pDC->SelectObject(old);
  return painted;
}
