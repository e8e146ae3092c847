// The "Performance" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPagePerfGeneral : public COptionPage {
  DECLARE_DYNAMIC(CPropPagePerfGeneral)
 public:
  CPropPagePerfGeneral();
  ~CPropPagePerfGeneral() override;

  DECLARE_MESSAGE_MAP()
};
