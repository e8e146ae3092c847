/*
 * Moves the code generation options between the dialog and the option values. Tables handed to
 * COptionPage describe the tick boxes and the line count, while the include style has its own code
 * here because its value is a list index. InitPage fills that list and then selects the stored
 * style. The line count's controls are enabled from the stored option when the page loads and from
 * the box itself after a click.
 */
#include "options/CPropPageFormat.h"

#include <stddef.h>

#include "options/OptionPageLayout.h"
#include "resources/resource.h"

namespace {

const PageTipRow kTips[] = {
    {IDC_USE_OVERRIDE_KEYWORD, TipKind::Resource, IDS_USE_OVERRIDE_KEYWORD},
};

// Each row ties a control to a field by its byte offset, so the table needs no OptionValues
// object. IncludeStyle has no row because DoDataExchange carries it.
const PageExchangeRow kExchange[] = {
    {IDC_MAINTAIN_IMPLEMENTATION_ORDER, ExchangeKind::Check, offsetof(OptionValues, MaintainImplementationOrder)},
    {IDC_SPACE_IN_LINE_COMMENTS, ExchangeKind::Check, offsetof(OptionValues, SpaceInLineComments)},
    {IDC_INCLUDE_DEFAULT_PARAMETER_VALUES, ExchangeKind::Check, offsetof(OptionValues, IncludeDefaultParameterValues)},
    {IDC_USE_OVERRIDE_KEYWORD, ExchangeKind::Check, offsetof(OptionValues, UseOverrideKeyword)},
    {IDC_OPEN_BRACE_ON_NEW_LINE, ExchangeKind::Check, offsetof(OptionValues, OpenBraceOnNewLine)},
};

const PageSpinRow kSpins[] = {
    {IDC_LINES_BETWEEN_IMPLEMENTATIONS, IDC_LINES_BETWEEN_IMPLEMENTATIONS_SPIN,
     offsetof(OptionValues, LinesBetweenImplementations), 0, 10},
};

const PageTables kTables{kTips, kExchange, kSpins, {}};

// IncludeStyle is the index of its item.
const char* const kIncludeStyles[] = {
    "Context dependent (Default)", "\"\"", "<>", "Context dependent / Limit to filename", "\"\" / Limit to filename",
    "<> / Limit to filename",
};

const UINT kLineCount[] = {IDC_LINES_BETWEEN_IMPLEMENTATIONS, IDC_LINES_BETWEEN_IMPLEMENTATIONS_SPIN,
                           IDC_LINES_BETWEEN_IMPLEMENTATIONS_LABEL, IDC_LINES_BETWEEN_IMPLEMENTATIONS_TEXT};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageFormat, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageFormat, COptionPage)
  ON_BN_CLICKED(IDC_MAINTAIN_IMPLEMENTATION_ORDER, OnMaintainOrderClicked)
  ON_BN_CLICKED(IDC_INCLUDE_DEFAULT_PARAMETER_VALUES, OnOptionChanged)
  ON_BN_CLICKED(IDC_USE_OVERRIDE_KEYWORD, OnOptionChanged)
  ON_BN_CLICKED(IDC_SPACE_IN_LINE_COMMENTS, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageFormat::CPropPageFormat() : COptionPage(IDD_CODE_GENERATION, kTables, EnterKey::AppliesAndCloses) {}

CPropPageFormat::~CPropPageFormat() = default;

// A stored style the list does not hold shows no item; it is kept until the person picks one.
void CPropPageFormat::DoDataExchange(CDataExchange* pDX) {
  COptionPage::DoDataExchange(pDX);
  INT32& style = Options().IncludeStyle;
  if (pDX->m_bSaveAndValidate) {
    // CB_GETCURSEL returns CB_ERR, which is -1, when no item is selected, hence the test before
    // storing.
    const LRESULT selection = SendDlgItemMessage(IDC_INCLUDE_STYLE, CB_GETCURSEL);
    if (selection >= 0) style = static_cast<INT32>(selection);
  } else {
    // Going through INT_PTR keeps the sign: a style of -1 stays -1 in a 64-bit WPARAM and clears
    // the selection.
    SendDlgItemMessage(IDC_INCLUDE_STYLE, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(style)));
    EnableLineCount(Options().MaintainImplementationOrder != 0);
  }
}

void CPropPageFormat::InitPage() {
  for (const char* item : kIncludeStyles)
    SendDlgItemMessage(IDC_INCLUDE_STYLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // The selection must follow the strings, since an item can be selected only once the list holds
  // it.
  SendDlgItemMessage(IDC_INCLUDE_STYLE, CB_SETCURSEL,
                     static_cast<WPARAM>(static_cast<INT_PTR>(Options().IncludeStyle)));
  CWnd* pEdit = GetDlgItem(IDC_LINES_BETWEEN_IMPLEMENTATIONS);
  CWnd* pSpin = GetDlgItem(IDC_LINES_BETWEEN_IMPLEMENTATIONS_SPIN);
  // The row is laid out from left to right, because each control placed is the anchor of the next.
  PlaceControlRightOf(GetDlgItem(IDC_LINES_BETWEEN_IMPLEMENTATIONS_LABEL), pEdit, 3);
  PlaceControlRightOf(pEdit, pSpin, 0);
  PlaceControlRightOf(pSpin, GetDlgItem(IDC_LINES_BETWEEN_IMPLEMENTATIONS_TEXT), 3);
}

void CPropPageFormat::EnableLineCount(BOOL bEnable) {
  for (UINT nID : kLineCount) EnableControl(nID, bEnable);
}

void CPropPageFormat::OnMaintainOrderClicked() {
  // The box has already changed its tick when the click arrives, so this reads the new state.
  EnableLineCount(IsDlgButtonChecked(IDC_MAINTAIN_IMPLEMENTATION_ORDER) == BST_CHECKED);
  OnOptionChanged();
}
