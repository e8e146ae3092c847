// The "Corrections" option page: corrections while typing (case repair, formatting after paste,
// dot to arrow, underscore after "m" and Shift, inserted parentheses and closing characters with
// the spaces before "()" and the closing brace's place, extended multi-line comments).
#pragma once
#include "options/COptionPage.h"

class CPropPageCorrection : public COptionPage {
  DECLARE_DYNAMIC(CPropPageCorrection)
 public:
  CPropPageCorrection();
  ~CPropPageCorrection() override;

  // ClosingBracePlacement's values, as the radio buttons set them.
  enum BracePlacement : INT32 { BraceOnSameLine = 1, BraceOnNextLine = 2, BraceAfterBlankLine = 3 };

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnSetActive() override;

  // Enabling by the boxes the other controls depend on; sets Modified.
  void UpdateCorrectionControls(BOOL bModified);
  // Checks the radio button of a placement; other values leave the buttons as they are.
  void ShowBracePlacement(INT32 placement);

  afx_msg void OnDependencyClicked();
  afx_msg void OnBraceAfterBlankLine();
  afx_msg void OnBraceOnNextLine();
  afx_msg void OnBraceOnSameLine();
  DECLARE_MESSAGE_MAP()

  // The placement the radio buttons chose; the data exchange stores it.
  INT32 m_nBracePlacement;
  BOOL m_bPlacementChosen;
};
