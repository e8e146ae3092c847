// The "Projects and Files" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageExtensions : public COptionPage {
  DECLARE_DYNAMIC(CPropPageExtensions)
 public:
  CPropPageExtensions();
  ~CPropPageExtensions() override;

  DECLARE_MESSAGE_MAP()
};
