// The "Display" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageCPP : public COptionPage {
  DECLARE_DYNAMIC(CPropPageCPP)
 public:
  CPropPageCPP();
  ~CPropPageCPP() override;

  DECLARE_MESSAGE_MAP()
};
