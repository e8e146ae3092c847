// The "General" option page: surrounding a selection, the key repeat rate, the paste menu, the
// commands run by Ctrl+Left-Click, Alt+Left-Click and Middle-Click (packed into one option)
// and the old context menus.
#pragma once
#include "options/CAutoCheck.h"
#include "options/COptionPage.h"

class CPropPageGeneral : public COptionPage {
  DECLARE_DYNAMIC(CPropPageGeneral)
 public:
  CPropPageGeneral();
  ~CPropPageGeneral() override;

  enum { ClickActionCount = 3 };

 protected:
  void InitPage() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // Shows action i of ClickActions: its "Execute" box, its list's item, the list's enabling.
  void LoadClickAction(int i);
  // Action i as the person left it: the list's item + 1 while "Execute" is ticked, else 0.
  INT32 ShownClickAction(int i) const;

  afx_msg void OnExecuteClicked(UINT nID);
  afx_msg void OnLabelClicked();
  DECLARE_MESSAGE_MAP()

  CAutoCheck Execute[ClickActionCount];
  // What LoadClickAction showed, so that an action the person leaves alone keeps its bits.
  INT32 LoadedClickAction[ClickActionCount];
};
