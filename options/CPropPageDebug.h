// The "Debugger" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageDebug : public COptionPage {
  DECLARE_DYNAMIC(CPropPageDebug)
 public:
  CPropPageDebug();
  ~CPropPageDebug() override;

  DECLARE_MESSAGE_MAP()
};
