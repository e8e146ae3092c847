// The "C/C++ 6.0" option page: statement completion and general options of the older host, and
// the switch of Dx View and Dx Outline, which goes to the registry at once.
#pragma once
#include "options/COptionPage.h"

class CPropPageIntellisense : public COptionPage {
  DECLARE_DYNAMIC(CPropPageIntellisense)
 public:
  CPropPageIntellisense();
  ~CPropPageIntellisense() override;

 protected:
  afx_msg void OnDxViewClicked();
  DECLARE_MESSAGE_MAP()
};
