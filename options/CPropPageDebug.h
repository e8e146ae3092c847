// The "Debugger" option page: the debugger integration that the Dx Step Filter and the Dx Memory
// View need, and where solution filters are saved.
#pragma once
#include "options/COptionPage.h"

class CPropPageDebug : public COptionPage {
  DECLARE_DYNAMIC(CPropPageDebug)
 public:
  CPropPageDebug();
  ~CPropPageDebug() override;

 protected:
  DECLARE_MESSAGE_MAP()
};
