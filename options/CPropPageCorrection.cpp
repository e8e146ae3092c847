/*
 * Binds the page's check boxes, spin box and tips to option fields through constant tables handed
 * to COptionPage, and adds by hand what the tables do not cover, the three radio buttons for the
 * closing brace. Their choice waits in m_nBracePlacement from the click until DoDataExchange saves
 * it. UpdateCorrectionControls runs on activation and when a box that others depend on is clicked,
 * and brings the enabling and the radio buttons into line. It reads the boxes from the dialog, so
 * they must have been filled before it runs.
 */
#include "options/CPropPageCorrection.h"

#include <stddef.h>

#include "resources/resource.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

const PageTipRow kTips[] = {
    {IDC_REPAIR_CASE, TipKind::Option, IDS_REPAIR_CASE, IDB_REPAIR_CASE, kMagenta, TRUE, "case"},
    {IDC_INSERT_CLOSING_BRACES, TipKind::Option, IDS_INSERT_CLOSING_BRACES, IDB_INSERT_CLOSING_BRACES, kMagenta, TRUE,
     "insert"},
    {IDC_FORMAT_AFTER_PASTE, TipKind::Option, IDS_FORMAT_AFTER_PASTE, IDI_PRODUCT_LOGO, kMagenta, FALSE, "format"},
    {IDC_CONVERT_DOT_TO_ARROW, TipKind::Option, IDS_CONVERT_DOT_TO_ARROW, IDB_CONVERT_DOT_TO_ARROW, kMagenta, TRUE,
     "dot"},
    {IDC_CONVERT_DOT_IF_ARROW_OVERLOADED, TipKind::Option, IDS_CONVERT_DOT_IF_ARROW_OVERLOADED,
     IDB_CONVERT_DOT_TO_ARROW, kMagenta, TRUE, "dot"},
    {IDC_INSERT_UNDERSCORE_AFTER_M, TipKind::Option, IDS_INSERT_UNDERSCORE_AFTER_M, IDB_INSERT_UNDERSCORE, kMagenta,
     TRUE, "m"},
    {IDC_SPACES_BEFORE_PARENTHESES, TipKind::Resource, IDS_SPACES_BEFORE_PARENTHESES},
    {IDC_EXTEND_MULTI_LINE_COMMENTS, TipKind::Option, IDS_EXTEND_MULTI_LINE_COMMENTS, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "extendComment"},
};

// The brace placement has no row because it is stored under a condition, which DoDataExchange
// tests itself. The number of spaces goes through kSpins.
const PageExchangeRow kExchange[] = {
    {IDC_REPAIR_CASE, ExchangeKind::Check, offsetof(OptionValues, RepairCase)},
    {IDC_INSERT_CLOSING_BRACES, ExchangeKind::Check, offsetof(OptionValues, InsertClosingBraces)},
    {IDC_FORMAT_AFTER_PASTE, ExchangeKind::Check, offsetof(OptionValues, FormatAfterPaste)},
    {IDC_CONVERT_DOT_TO_ARROW, ExchangeKind::Check, offsetof(OptionValues, ConvertDotToArrow)},
    {IDC_CONVERT_DOT_IF_ARROW_OVERLOADED, ExchangeKind::Check, offsetof(OptionValues, ConvertDotIfArrowOverloaded)},
    {IDC_INSERT_UNDERSCORE_AFTER_M, ExchangeKind::Check, offsetof(OptionValues, InsertUnderscoreAfterM)},
    {IDC_EXTEND_MULTI_LINE_COMMENTS, ExchangeKind::Check, offsetof(OptionValues, ExtendMultiLineComments)},
};

const PageSpinRow kSpins[] = {
    {IDC_SPACES_BEFORE_PARENTHESES, IDC_SPACES_BEFORE_PARENTHESES_SPIN, offsetof(OptionValues, SpacesBeforeParentheses),
     0, 9},
};

const PageTables kTables{kTips, kExchange, kSpins, {}};

// The controls that follow "Insert () and closing } ) ] ' "".
const UINT kFollowInsert[] = {IDC_BRACE_AFTER_BLANK_LINE, IDC_BRACE_ON_NEXT_LINE, IDC_BRACE_ON_SAME_LINE,
                              IDC_SPACES_BEFORE_PARENTHESES, IDC_SPACES_BEFORE_PARENTHESES_SPIN};

}  // namespace

// The base named here and in the message map must be the direct base, or messages this page does
// not handle would bypass COptionPage's own map.
IMPLEMENT_DYNAMIC(CPropPageCorrection, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageCorrection, COptionPage)
  ON_BN_CLICKED(IDC_INSERT_CLOSING_BRACES, OnDependencyClicked)
  ON_BN_CLICKED(IDC_CONVERT_DOT_TO_ARROW, OnDependencyClicked)
  ON_BN_CLICKED(IDC_BRACE_AFTER_BLANK_LINE, OnBraceAfterBlankLine)
  ON_BN_CLICKED(IDC_BRACE_ON_NEXT_LINE, OnBraceOnNextLine)
  ON_BN_CLICKED(IDC_BRACE_ON_SAME_LINE, OnBraceOnSameLine)
  ON_BN_CLICKED(IDC_FORMAT_AFTER_PASTE, OnOptionChanged)
  ON_BN_CLICKED(IDC_REPAIR_CASE, OnOptionChanged)
  ON_BN_CLICKED(IDC_EXTEND_MULTI_LINE_COMMENTS, OnOptionChanged)
  ON_BN_CLICKED(IDC_CONVERT_DOT_IF_ARROW_OVERLOADED, OnOptionChanged)
  ON_BN_CLICKED(IDC_INSERT_UNDERSCORE_AFTER_M, OnOptionChanged)
  ON_EN_CHANGE(IDC_SPACES_BEFORE_PARENTHESES, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageCorrection::CPropPageCorrection()
    : COptionPage(IDD_CORRECTIONS, kTables), m_nBracePlacement(0), m_bPlacementChosen(FALSE) {}

CPropPageCorrection::~CPropPageCorrection() = default;

// The placement is stored only while closing characters are inserted; otherwise it keeps its
// value, whatever the radio buttons show.
void CPropPageCorrection::DoDataExchange(CDataExchange* pDX) {
  // The base goes first: on loading, the box tested next must already show the stored option, or
  // its old state would decide whether the placement is read.
  COptionPage::DoDataExchange(pDX);
  if (IsDlgButtonChecked(IDC_INSERT_CLOSING_BRACES) != BST_CHECKED) return;
  if (pDX->m_bSaveAndValidate) {
    Options().ClosingBracePlacement = m_nBracePlacement;
  } else {
    m_nBracePlacement = Options().ClosingBracePlacement;
    // Loading makes the stored value count again, so the next UpdateCorrectionControls may refresh
    // the buttons from it.
    m_bPlacementChosen = FALSE;
    ShowBracePlacement(m_nBracePlacement);
  }
}

BOOL CPropPageCorrection::OnSetActive() {
  const BOOL bResult = COptionPage::OnSetActive();
  // Comes after the base call, and passes FALSE because showing the page is not an edit.
  UpdateCorrectionControls(FALSE);
  return bResult;
}

void CPropPageCorrection::ShowBracePlacement(INT32 placement) {
  // Keeps to 1 to 3. With 0 no button changes, so a caller that wants one checked must pass a real
  // placement, as UpdateCorrectionControls does.
  if (placement < BraceOnSameLine || placement > BraceAfterBlankLine) return;
  CheckDlgButton(IDC_BRACE_AFTER_BLANK_LINE, placement == BraceAfterBlankLine ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BRACE_ON_NEXT_LINE, placement == BraceOnNextLine ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_BRACE_ON_SAME_LINE, placement == BraceOnSameLine ? BST_CHECKED : BST_UNCHECKED);
}

void CPropPageCorrection::UpdateCorrectionControls(BOOL bModified) {
  SetPageModified(bModified);
  const BOOL insert = IsDlgButtonChecked(IDC_INSERT_CLOSING_BRACES) == BST_CHECKED;
  for (UINT nID : kFollowInsert) EnableControl(nID, insert);
  EnableControl(IDC_CONVERT_DOT_IF_ARROW_OVERLOADED, IsDlgButtonChecked(IDC_CONVERT_DOT_TO_ARROW) == BST_CHECKED);
  // The stored placement, unless the person has chosen one since the page was loaded: a click
  // on another box does not take the choice back. A placement of 0 shows as "on the next line"
  // but is stored back as 0 until a button is clicked.
  if (insert && !m_bPlacementChosen) {
    // Needed when the page was loaded with the box off: DoDataExchange then skipped the placement,
    // and the member may still hold the constructor's 0, which a save would write over the stored
    // value. With 3 stored, ticking the box fetches 3 and a save writes 3 back.
    m_nBracePlacement = Options().ClosingBracePlacement;
    ShowBracePlacement(m_nBracePlacement == 0 ? BraceOnNextLine : m_nBracePlacement);
  }
  // This box depends on an option that has no control among this page's tables, so it is read from
  // the options and not from the dialog.
  EnableControl(IDC_REPAIR_CASE, Options().ListboxesEnabled != 0);
}

void CPropPageCorrection::OnDependencyClicked() { UpdateCorrectionControls(TRUE); }

// The three radio handlers change only the members. Without m_bPlacementChosen, a later click on
// the dot-to-arrow box would run UpdateCorrectionControls and put the stored placement back.
void CPropPageCorrection::OnBraceAfterBlankLine() {
  OnOptionChanged();
  m_nBracePlacement = BraceAfterBlankLine;
  m_bPlacementChosen = TRUE;
}

void CPropPageCorrection::OnBraceOnNextLine() {
  OnOptionChanged();
  m_nBracePlacement = BraceOnNextLine;
  m_bPlacementChosen = TRUE;
}

void CPropPageCorrection::OnBraceOnSameLine() {
  OnOptionChanged();
  m_nBracePlacement = BraceOnSameLine;
  m_bPlacementChosen = TRUE;
}
