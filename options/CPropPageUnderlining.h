// The "Underlines" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageUnderlining : public COptionPage {
  DECLARE_DYNAMIC(CPropPageUnderlining)
 public:
  CPropPageUnderlining();
  ~CPropPageUnderlining() override;

  DECLARE_MESSAGE_MAP()
};
