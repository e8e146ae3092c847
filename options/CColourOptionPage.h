// What the pages with colour pickers share: their pickers in the combo look, each picker's tip
// showing the colour it holds, pickers that close their choosers when the page is left, and,
// for the options that depend on Enhanced Syntax Coloring, a plain tooltip that says so while
// colouring is off (shown over the disabled controls too).
#pragma once
#include <afxcmn.h>

#include <span>

#include "controls/ColourPicker.h"
#include "options/COptionPage.h"

// Colouring counts as on when the host's switch is, otherwise when the option is.
bool IsColouringOn(const OptionsState& settings);

class CColourOptionPage : public COptionPage {
  DECLARE_DYNAMIC(CColourOptionPage)
 public:
  // `colouringDependents`: the controls the plain tooltip names while colouring is off.
  CColourOptionPage(UINT nIDTemplate, const PageTables& tables, std::span<const UINT> colouringDependents = {});
  ~CColourOptionPage() override;

  static const char ColouringDependencyText[];
  CToolTipCtrl& GetColouringTip() { return m_colouringTip; }

 protected:
  // The pickers take the combo look before the page's own initialisation lays them out.
  void InitPage() final;
  virtual void InitColourPage() {}
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The page's own enabling, at each activation before the plain tooltip is made anew.
  virtual void UpdateColourControls() {}
  // The dependent controls that exist for this host (all of them unless a page says otherwise).
  virtual BOOL IsColouringDependent(UINT nID) const;
  BOOL IsColouringOn() const { return ::IsColouringOn(*Settings); }
  BOOL IsChecked(UINT nID) const { return IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED; }

  afx_msg void OnColourTipDisplay(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void ResetColouringTip();
  void RelayToColouringTip(const MSG* pMsg);

  std::span<const UINT> m_colouringDependents;
  CToolTipCtrl m_colouringTip;
};
