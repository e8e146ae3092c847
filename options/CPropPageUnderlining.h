// The "Underlines" option page: underlining of spelling errors and of mistyped symbols, each in
// a colour of its own; both depend on syntax colouring.
#pragma once
#include "options/CColourOptionPage.h"

class CPropPageUnderlining : public CColourOptionPage {
  DECLARE_DYNAMIC(CPropPageUnderlining)
 public:
  CPropPageUnderlining();
  ~CPropPageUnderlining() override;

  CColourPicker SpellingErrorColor, MistypedSymbolColor;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void InitColourPage() override;
  void UpdateColourControls() override;

  afx_msg void OnUnderlineClicked();
  DECLARE_MESSAGE_MAP()
};
