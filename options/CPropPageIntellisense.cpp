/*
 * Offers the statement completion and general options of the older host as plain tick boxes.
 * Nearly everything is driven by the tables passed to COptionPage, and a click merely reports a
 * changed option. The Dx View box is the exception: its click also warns when the box is cleared
 * and writes the choice to the registry.
 */
#include "options/CPropPageIntellisense.h"

#include <stddef.h>

#include "resources/resource.h"
#include "settings/RegistryHelpers.h"

namespace {

// A COLORREF keeps red in its low byte and blue in its high one; magenta has both at full, so the
// value reads the same in either order.
constexpr COLORREF kMagenta = 0xFF00FF;

const PageTipRow kTips[] = {
    {IDC_AUTO_LIST_MEMBERS, TipKind::Resource, IDS_AUTO_LIST_MEMBERS},
    {IDC_AUTO_TYPE_INFO, TipKind::Resource, IDS_AUTO_TYPE_INFO},
    {IDC_CODE_COMMENTS, TipKind::Resource, IDS_CODE_COMMENTS},
    {IDC_AUTO_PARAMETER_INFO, TipKind::Resource, IDS_AUTO_PARAMETER_INFO},
    {IDC_PRINT_IN_COLOR, TipKind::Option, IDS_PRINT_IN_COLOR, IDI_PRODUCT_LOGO, kMagenta, TRUE, "print"},
    {IDC_COPY_RTF_TO_CLIPBOARD, TipKind::Option, IDS_COPY_RTF_TO_CLIPBOARD, IDI_PRODUCT_LOGO, kMagenta, TRUE, "rtf"},
    {IDC_BYPASS_LISTS_AFTER_F1, TipKind::Option, IDS_BYPASS_LISTS_AFTER_F1, IDI_PRODUCT_LOGO, kMagenta, TRUE, "f1"},
    {IDC_SAVE_UNNAMED_BOOKMARKS, TipKind::Option, IDS_SAVE_UNNAMED_BOOKMARKS, IDI_PRODUCT_LOGO, kMagenta, TRUE,
     "bookmark"},
    {IDC_DX_VIEW, TipKind::Option, IDS_DX_VIEW, IDI_PRODUCT_LOGO, kMagenta, TRUE, "dxview "},
};

// Dx View has a row like the others, so its tick is also exchanged with the option values, besides
// the registry value that OnDxViewClicked writes.
const PageExchangeRow kExchange[] = {
    {IDC_AUTO_LIST_MEMBERS, ExchangeKind::Check, offsetof(OptionValues, AutoListMembers)},
    {IDC_AUTO_TYPE_INFO, ExchangeKind::Check, offsetof(OptionValues, AutoTypeInfo)},
    {IDC_CODE_COMMENTS, ExchangeKind::Check, offsetof(OptionValues, CodeComments)},
    {IDC_AUTO_PARAMETER_INFO, ExchangeKind::Check, offsetof(OptionValues, AutoParameterInfo)},
    {IDC_PRINT_IN_COLOR, ExchangeKind::Check, offsetof(OptionValues, PrintInColor)},
    {IDC_COPY_RTF_TO_CLIPBOARD, ExchangeKind::Check, offsetof(OptionValues, CopyRtfToClipboard)},
    {IDC_BYPASS_LISTS_AFTER_F1, ExchangeKind::Check, offsetof(OptionValues, BypassListsAfterF1)},
    {IDC_SAVE_UNNAMED_BOOKMARKS, ExchangeKind::Check, offsetof(OptionValues, SaveUnnamedBookmarks)},
    {IDC_DX_VIEW, ExchangeKind::Check, offsetof(OptionValues, DxView)},
};

// The two empty entries are deliberate places in the aggregate: this page has no spin controls,
// and its tables are matched by position.
const PageTables kTables{kTips, kExchange, {}, {}};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageIntellisense, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageIntellisense, COptionPage)
  ON_BN_CLICKED(IDC_DX_VIEW, OnDxViewClicked)
  ON_BN_CLICKED(IDC_AUTO_LIST_MEMBERS, OnOptionChanged)
  ON_BN_CLICKED(IDC_AUTO_TYPE_INFO, OnOptionChanged)
  ON_BN_CLICKED(IDC_CODE_COMMENTS, OnOptionChanged)
  ON_BN_CLICKED(IDC_AUTO_PARAMETER_INFO, OnOptionChanged)
  ON_BN_CLICKED(IDC_PRINT_IN_COLOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_COPY_RTF_TO_CLIPBOARD, OnOptionChanged)
  ON_BN_CLICKED(IDC_BYPASS_LISTS_AFTER_F1, OnOptionChanged)
  ON_BN_CLICKED(IDC_SAVE_UNNAMED_BOOKMARKS, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageIntellisense::CPropPageIntellisense() : COptionPage(IDD_CPP6, kTables) {}

CPropPageIntellisense::~CPropPageIntellisense() = default;

// The switch goes to the registry at once, whether the sheet ends with OK or Cancel; the host
// reads it when the IDE starts again. Without a data key there is no key to hold it.
void CPropPageIntellisense::OnDxViewClicked() {
  OnOptionChanged();
  // Read once after the box has toggled, so the warning and the registry value agree on the new
  // state.
  const bool on = IsDlgButtonChecked(IDC_DX_VIEW) == BST_CHECKED;
  // Only clearing the box brings up the message. It is modal, so the registry is written after the
  // person closes it.
  if (!on)
    MessageBox("You must restart your IDE before your changes take effect.", "Restart Required",
               MB_ICONEXCLAMATION | MB_OK);
  const CString dataKey = Settings->GetHostDataKey();
  // The value is stored as the text Yes or No, not as a number; whatever reads it has to compare
  // strings.
  if (!dataKey.IsEmpty()) WriteRegString(HKEY_CURRENT_USER, dataKey, "DxView", on ? "Yes" : "No");
}
