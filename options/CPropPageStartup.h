// The "Startup" option page: the tip of the day, automatic checks for new and beta versions,
// and the host's check for a new version at once.
#pragma once
#include "options/COptionPage.h"

class CPropPageStartup : public COptionPage {
  DECLARE_DYNAMIC(CPropPageStartup)
 public:
  CPropPageStartup();
  ~CPropPageStartup() override;

 protected:
  void InitPage() override;

  afx_msg void OnAutoCheckClicked();
  afx_msg void OnCheckNow();
  DECLARE_MESSAGE_MAP()
};
