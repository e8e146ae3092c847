// The "Display" option page: brace highlighting in two colours, the current line and how it is
// drawn, the navigation bar, the column indicator, Quick Info tooltips, find results, content
// icons, solution paths and doxygen comments, with the most gating by host version and variant.
#pragma once
#include "options/CColourOptionPage.h"

class CPropPageCPP : public CColourOptionPage {
  DECLARE_DYNAMIC(CPropPageCPP)
 public:
  CPropPageCPP();
  ~CPropPageCPP() override;

  CColourPicker MatchingBraceColor, MismatchedBraceColor, ColumnIndicatorColor;
  // Set when a mode radio's check state differs from the one it opened with; never cleared.
  INT32 DottedChanged, SolidChanged, ColorsChanged;
  INT32 DottedAtStart, ColorsAtStart, SolidAtStart;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void InitColourPage() override;
  void UpdateColourControls() override;
  BOOL OnKillActive() override;

  // The brace boxes follow colouring and each other.
  void UpdateBraceHighlightControls();
  void ApplyQuickInfoRule();
  // The mode radios from the option block.
  void LoadCurrentLineMode();
  void SaveCurrentLineMode();

  afx_msg void OnMatchingBracesClicked();
  afx_msg void OnMismatchedBracesClicked();
  afx_msg void OnCurrentLineClicked();
  afx_msg void OnModeClicked(UINT nID);
  afx_msg void OnNavigationBarClicked();
  afx_msg void OnQuickInfoClicked();
  DECLARE_MESSAGE_MAP()
};
