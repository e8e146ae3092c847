// The resizable tree sheet with the bordered page frame: a sunken border around the page area
// where no theme is active.
#pragma once
#include "treesheet/TreeSheetEx.h"

namespace TreeSheet {

class CTreeSheetBordered : public CTreeSheetEx {
  DECLARE_DYNCREATE(CTreeSheetBordered)
 public:
  CTreeSheetBordered() = default;
  explicit CTreeSheetBordered(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0)
      : CTreeSheetEx(nIDCaption, pParentWnd, iSelectPage) {}
  explicit CTreeSheetBordered(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0)
      : CTreeSheetEx(pszCaption, pParentWnd, iSelectPage) {}
  ~CTreeSheetBordered() override;

 protected:
  CPropPageFrame* NewPageFrame() override;
};

}  // namespace TreeSheet
