/*
 * Runs the page from a tip table and an exchange table given to COptionPage, with code only for
 * what depends on state. The beta box is enabled only while the automatic check is on, judged by
 * the stored option when the page is set up and by the box itself after a click. The check at once
 * changes no option and goes straight to the host.
 */
#include "options/CPropPageStartup.h"

#include <stddef.h>

#include "resources/resource.h"

namespace {

const PageTipRow kTips[] = {
    {IDC_SHOW_TIP_OF_THE_DAY, TipKind::Resource, IDS_SHOW_TIP_OF_THE_DAY},
    {IDC_AUTO_CHECK_NEW_VERSION, TipKind::Resource, IDS_AUTO_CHECK_NEW_VERSION},
    {IDC_AUTO_CHECK_BETA_VERSION, TipKind::Resource, IDS_AUTO_CHECK_BETA_VERSION},
    {IDC_CHECK_NOW, TipKind::Resource, IDS_CHECK_NOW},
};

// IDC_CHECK_NOW has a tip but no row here, since a command button holds no value to exchange.
const PageExchangeRow kExchange[] = {
    {IDC_SHOW_TIP_OF_THE_DAY, ExchangeKind::Check, offsetof(OptionValues, ShowTipOfTheDay)},
    {IDC_AUTO_CHECK_NEW_VERSION, ExchangeKind::Check, offsetof(OptionValues, AutoCheckNewVersion)},
    {IDC_AUTO_CHECK_BETA_VERSION, ExchangeKind::Check, offsetof(OptionValues, AutoCheckBetaVersion)},
};

const PageTables kTables{kTips, kExchange, {}, {}};

// The version checks, which host variant 1 does not offer.
const UINT kVersionChecks[] = {IDC_AUTO_CHECK_NEW_VERSION, IDC_AUTO_CHECK_BETA_VERSION, IDC_CHECK_NOW};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageStartup, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageStartup, COptionPage)
  ON_BN_CLICKED(IDC_AUTO_CHECK_NEW_VERSION, OnAutoCheckClicked)
  ON_BN_CLICKED(IDC_CHECK_NOW, OnCheckNow)
  ON_BN_CLICKED(IDC_SHOW_TIP_OF_THE_DAY, OnOptionChanged)
  ON_BN_CLICKED(IDC_AUTO_CHECK_BETA_VERSION, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageStartup::CPropPageStartup() : COptionPage(IDD_STARTUP, kTables) {}

CPropPageStartup::~CPropPageStartup() = default;

void CPropPageStartup::InitPage() {
  const int show = Settings->HostVariant != 1 ? SW_SHOW : SW_HIDE;
  // The result of GetDlgItem is used directly, so the IDD_STARTUP template must contain all three
  // controls.
  for (UINT nID : kVersionChecks) GetDlgItem(static_cast<int>(nID))->ShowWindow(show);
  EnableControl(IDC_AUTO_CHECK_BETA_VERSION, Options().AutoCheckNewVersion != 0);
}

// The beta box goes off with the automatic check; it stays off when the check comes back.
void CPropPageStartup::OnAutoCheckClicked() {
  const BOOL on = IsDlgButtonChecked(IDC_AUTO_CHECK_NEW_VERSION) == BST_CHECKED;
  // CheckDlgButton sends no click notification, so the one OnOptionChanged call below has to
  // answer for both boxes.
  if (!on) CheckDlgButton(IDC_AUTO_CHECK_BETA_VERSION, BST_UNCHECKED);
  EnableControl(IDC_AUTO_CHECK_BETA_VERSION, on);
  OnOptionChanged();
}

// ShowOptionsW stores Host before it opens the sheet, so the pointer is the current caller's.
void CPropPageStartup::OnCheckNow() { Settings->Host->CheckForNewVersion(); }
