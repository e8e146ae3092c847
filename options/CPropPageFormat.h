// The "Code Generation" option page: the order of generated C/C++ implementations and the blank
// lines between them, spaces in line comments, default parameter values and the override
// keyword in generated code, the open brace of Introduce Variable and Add Braces, and the style
// of an added include directive.
#pragma once
#include "options/COptionPage.h"

class CPropPageFormat : public COptionPage {
  DECLARE_DYNAMIC(CPropPageFormat)
 public:
  CPropPageFormat();
  ~CPropPageFormat() override;

 protected:
  void InitPage() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The line count's controls follow "Maintain order".
  void EnableLineCount(BOOL bEnable);

  afx_msg void OnMaintainOrderClicked();
  DECLARE_MESSAGE_MAP()
};
