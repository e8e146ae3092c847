// The "C/C++ 6.0" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageIntellisense : public COptionPage {
  DECLARE_DYNAMIC(CPropPageIntellisense)
 public:
  CPropPageIntellisense();
  ~CPropPageIntellisense() override;

  DECLARE_MESSAGE_MAP()
};
