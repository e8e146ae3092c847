// The "Fonts and Colors" option page: Enhanced Syntax Coloring, the colours of four kinds of
// symbol with their default sets, where colouring applies, and the font attributes.
#pragma once
#include "options/CColourOptionPage.h"

class CPropPageFontsAndColors : public CColourOptionPage {
  DECLARE_DYNAMIC(CPropPageFontsAndColors)
 public:
  CPropPageFontsAndColors();
  ~CPropPageFontsAndColors() override;

  INT32 ItalicWarned;
  CColourPicker ClassColor, VariableColor, MacroColor, MethodColor;

  // The colour warning is shown at most once while the module is loaded.
  static bool ColorWarningShown;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void InitColourPage() override;
  void UpdateColourControls() override;
  // Enables every colour control but the switch itself, and sets the page's modified flag.
  void EnableColorControls(BOOL bEnable, BOOL bModified);

  afx_msg void OnColoringClicked();
  afx_msg void OnUseDefaults();
  afx_msg void OnColorTargetClicked(UINT nID);
  afx_msg void OnItalicClicked();
  DECLARE_MESSAGE_MAP()
};
