// The "Refactoring" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageRefactoring : public COptionPage {
  DECLARE_DYNAMIC(CPropPageRefactoring)
 public:
  CPropPageRefactoring();
  ~CPropPageRefactoring() override;

  DECLARE_MESSAGE_MAP()
};
