// The "Performance" option page: parsing and memory options, auto recovery, the logging switch,
// the export of the product's settings to a registry script, and the host's rebuild of its
// symbol databases and clearing of its history and cache.
#pragma once
#include "options/COptionPage.h"

class CPropPagePerfGeneral : public COptionPage {
  DECLARE_DYNAMIC(CPropPagePerfGeneral)
 public:
  CPropPagePerfGeneral();
  ~CPropPagePerfGeneral() override;

  // The export's file: the host's prefix, the date and the time of `now`, ".reg". Empty when
  // the name would not fit a path.
  static CStringW ExportFileName(const CStringW& prefix, const SYSTEMTIME& now);

 protected:
  void InitPage() override;
  void DoDataExchange(CDataExchange* pDX) override;

  afx_msg void OnLoggingClicked();
  afx_msg void OnRebuildClicked();
  afx_msg void OnClearClicked();
  afx_msg void ExportSettings();
  DECLARE_MESSAGE_MAP()
};
