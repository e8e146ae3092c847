// The "Startup" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageStartup : public COptionPage {
  DECLARE_DYNAMIC(CPropPageStartup)
 public:
  CPropPageStartup();
  ~CPropPageStartup() override;

  DECLARE_MESSAGE_MAP()
};
