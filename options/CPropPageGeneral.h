// The "General" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageGeneral : public COptionPage {
  DECLARE_DYNAMIC(CPropPageGeneral)
 public:
  CPropPageGeneral();
  ~CPropPageGeneral() override;

  DECLARE_MESSAGE_MAP()
};
