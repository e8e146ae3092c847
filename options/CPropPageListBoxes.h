// The "Listboxes" option page: the master switch of the completion list boxes, how they shrink
// and filter, which keys commit a selection and how members are ordered and emphasised.
#pragma once
#include "options/COptionPage.h"

class CPropPageListBoxes : public COptionPage {
  DECLARE_DYNAMIC(CPropPageListBoxes)
 public:
  CPropPageListBoxes();
  ~CPropPageListBoxes() override;

 protected:
  void InitPage() override;
  BOOL OnSetActive() override;

  // Which controls are enabled and shown for the host and the master switch; sets Modified.
  void UpdateListboxControls(BOOL bModified);

  afx_msg void OnShrinkClicked();
  afx_msg void OnListboxesEnabledClicked();
  afx_msg void OnAcronymsClicked();
  afx_msg void OnDefaultIntellisenseClicked();
  DECLARE_MESSAGE_MAP()
};
