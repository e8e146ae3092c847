// The base of every option page: a property page that is also the anchor layout of its own
// controls, and that paints its background in the button-face colour.
#pragma once
#include <afxdlgs.h>

#include "treesheet/ResizableLayout.h"

class CResizablePage : public CPropertyPage, public CResizableLayout {
  DECLARE_DYNCREATE(CResizablePage)

 public:
  CResizablePage();
  CResizablePage(UINT nIDTemplate, UINT nIDCaption = 0);
  ~CResizablePage() override;

 protected:
  CWnd* GetLayoutWindow() override { return this; }

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()
};
