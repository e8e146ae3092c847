// The "C/C++ Directories" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageCPPDirectories : public COptionPage {
  DECLARE_DYNAMIC(CPropPageCPPDirectories)
 public:
  CPropPageCPPDirectories();
  ~CPropPageCPPDirectories() override;

  DECLARE_MESSAGE_MAP()
};
