// The "About" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageAbout : public COptionPage {
  DECLARE_DYNAMIC(CPropPageAbout)
 public:
  CPropPageAbout();
  ~CPropPageAbout() override;

  DECLARE_MESSAGE_MAP()
};
