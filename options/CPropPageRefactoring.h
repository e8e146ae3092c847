// The "Refactoring" option page: highlighting of references in two colours and of the symbol or
// comment word under the cursor, which depend on syntax colouring; project nodes in reference
// lists, refactoring suggestions and the icons that open the refactoring menu.
#pragma once
#include "options/CColourOptionPage.h"

class CPropPageRefactoring : public CColourOptionPage {
  DECLARE_DYNAMIC(CPropPageRefactoring)
 public:
  CPropPageRefactoring();
  ~CPropPageRefactoring() override;

  CColourPicker HighlightReferencesColor1, HighlightReferencesColor2;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void InitColourPage() override;
  void UpdateColourControls() override;
  BOOL IsColouringDependent(UINT nID) const override;

  afx_msg void OnHighlightReferencesClicked();
  DECLARE_MESSAGE_MAP()
};
