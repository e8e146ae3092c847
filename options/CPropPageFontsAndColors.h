// The "Fonts and Colors" option page.
#pragma once
#include "options/COptionPage.h"

class CPropPageFontsAndColors : public COptionPage {
  DECLARE_DYNAMIC(CPropPageFontsAndColors)
 public:
  CPropPageFontsAndColors();
  ~CPropPageFontsAndColors() override;

  DECLARE_MESSAGE_MAP()
};
