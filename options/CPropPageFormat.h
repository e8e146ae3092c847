// The "Code Generation" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageFormat : public COptionPage {
  DECLARE_DYNAMIC(CPropPageFormat)
 public:
  CPropPageFormat();
  ~CPropPageFormat() override;

  DECLARE_MESSAGE_MAP()
};
