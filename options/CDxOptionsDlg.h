// The option sheet "Ardentix Options": the resizable tree sheet with the sixteen option pages in
// tree order (some only for some hosts), the page shown last, OK and Cancel.
#pragma once
#include "options/CPropPageAbout.h"
#include "options/CPropPageCPP.h"
#include "options/CPropPageCPPDirectories.h"
#include "options/CPropPageCorrection.h"
#include "options/CPropPageDebug.h"
#include "options/CPropPageExtensions.h"
#include "options/CPropPageFontsAndColors.h"
#include "options/CPropPageFormat.h"
#include "options/CPropPageGeneral.h"
#include "options/CPropPageIntellisense.h"
#include "options/CPropPageListBoxes.h"
#include "options/CPropPagePerfGeneral.h"
#include "options/CPropPageRefactoring.h"
#include "options/CPropPageStartup.h"
#include "options/CPropPageSuggestions.h"
#include "options/CPropPageUnderlining.h"
#include "treesheet/TreeSheetBordered.h"

class CDxOptionsDlg : public TreeSheet::CTreeSheetBordered {
  DECLARE_DYNAMIC(CDxOptionsDlg)
 public:
  CDxOptionsDlg();
  ~CDxOptionsDlg() override;

  // A sheet that is running already shows nothing and answers 0.
  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  enum { OptionPageCount = 16 };
  // Every option page in tree order, whether this host's sheet has it or not.
  COptionPage* GetOptionPage(int nTreeIndex) const { return m_pOptionPages[nTreeIndex]; }

  bool Running;
  int StartPage;  // the page shown first; after closing, the one that was active

  CPropPageFontsAndColors PageFontsAndColors;
  CPropPageIntellisense PageIntellisense;
  CPropPageGeneral PageGeneral;
  CPropPageRefactoring PageRefactoring;
  CPropPageSuggestions PageSuggestions;
  CPropPageUnderlining PageUnderlining;
  CPropPageListBoxes PageListBoxes;
  CPropPageCorrection PageCorrection;
  CPropPageCPP PageDisplay;
  CPropPageCPPDirectories PageCPPDirectories;
  CPropPageExtensions PageExtensions;
  CPropPagePerfGeneral PagePerfGeneral;
  CPropPageDebug PageDebug;
  CPropPageFormat PageFormat;
  CPropPageStartup PageStartup;
  CPropPageAbout PageAbout;

  OptionsState* Settings;  // the application object's

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnOK();
  afx_msg void OnApplyNow();
  DECLARE_MESSAGE_MAP()

 private:
  COptionPage* m_pOptionPages[OptionPageCount];
  HICON m_hSmallIcon;
};
