/*
 * Runs the display page from tables of tips, check boxes and one spin field handed to the base
 * class, plus code for what a table row cannot express. The three current-line radios share two
 * option fields, so LoadCurrentLineMode and SaveCurrentLineMode translate between them.
 * DoDataExchange moves values both ways, and InitColourPage then shows, hides, renames and moves
 * controls by host version and variant. InitColourPage reads check boxes, so the exchange must
 * have run before it. The click handlers only adjust dependent controls and report the change; the
 * options are written when DoDataExchange saves.
 */
#include "options/CPropPageCPP.h"

#include <stddef.h>

#include "options/OptionPageLayout.h"
#include "resources/resource.h"

namespace {

// Red and blue are both full, so the value reads the same in COLORREF's blue-green-red order as in
// red-green-blue order.
constexpr COLORREF kMagenta = 0xFF00FF;

// Conditions for the last column of the tip rows. Each takes the state as an argument, so the
// static table needs no page object.
bool Version2(const OptionsState& s) { return s.HostVersion >= 2; }
bool Version3(const OptionsState& s) { return s.HostVersion >= 3; }
bool Version5(const OptionsState& s) { return s.HostVersion >= 5; }
// Hosts 2, 3 and 4 pass. Together with Version5 it splits the tips of IDC_CURRENT_LINE_COLORS
// without overlap.
bool Version2Below5(const OptionsState& s) { return s.HostVersion >= 2 && s.HostVersion < 5; }
bool Version5Variant1(const OptionsState& s) { return s.HostVersion >= 5 && s.HostVariant == 1; }
bool AdditionalComments(const OptionsState& s) { return s.HostVersion >= 6 && s.HostVariant != 1; }
// The exact complement of AdditionalComments, so one and only one of the two
// IDC_COMMENTS_FROM_SOURCE rows applies to a given host.
bool SourceComments(const OptionsState& s) { return !AdditionalComments(s); }

// A control may have two rows when its text depends on the host; the conditions of such a pair
// must exclude each other. A row without a condition names none and is not tied to a host version
// here.
const PageTipRow kTips[] = {
    {IDC_COMMENTS_FROM_SOURCE, TipKind::Option, IDS_COMMENTS_FROM_ADDITIONAL_SOURCES, IDB_COMMENTS_TOOLTIP, kMagenta,
     TRUE, "hover", AdditionalComments},
    {IDC_COMMENTS_FROM_SOURCE, TipKind::Option, IDS_COMMENTS_FROM_SOURCE, IDB_COMMENTS_TOOLTIP, kMagenta, TRUE, "hover",
     SourceComments},
    {IDC_CONTEXT_TOOLTIPS, TipKind::Option, IDS_CONTEXT_TOOLTIPS, IDI_PRODUCT_LOGO, kMagenta, FALSE, "contextTooltips"},
    {IDC_HIGHLIGHT_MATCHING_BRACES, TipKind::Option, IDS_HIGHLIGHT_MATCHING_BRACES, IDB_MATCHING_BRACES, kMagenta, TRUE,
     "match"},
    {IDC_MATCHING_BRACE_COLOR, TipKind::Colour, 0},
    {IDC_HIGHLIGHT_MISMATCHED_BRACES, TipKind::Option, IDS_HIGHLIGHT_MISMATCHED_BRACES, IDB_MISMATCHED_BRACES, kMagenta,
     TRUE, "mismatch"},
    {IDC_MISMATCHED_BRACE_COLOR, TipKind::Colour, 0},
    {IDC_SHOW_NAVIGATION_BAR, TipKind::Option, IDS_SHOW_NAVIGATION_BAR, IDB_NAVIGATION_BAR_TOP, kMagenta, TRUE,
     "context"},
    {IDC_NAVIGATION_BAR_AT_TOP, TipKind::Option, IDS_NAVIGATION_BAR_AT_TOP, IDB_NAVIGATION_BAR_TOP, kMagenta, TRUE,
     "top"},
    {IDC_NAVIGATION_BAR_AT_BOTTOM, TipKind::Option, IDS_NAVIGATION_BAR_AT_BOTTOM, IDB_NAVIGATION_BAR_BOTTOM, kMagenta,
     TRUE, "top"},
    {IDC_SORT_METHODS_BY_OCCURRENCE, TipKind::Option, IDS_SORT_METHODS_BY_OCCURRENCE, IDI_PRODUCT_LOGO, kMagenta, TRUE,
     "methods"},
    {IDC_SORT_METHODS_ALPHABETICALLY, TipKind::Resource, IDS_SORT_METHODS_ALPHABETICALLY},
    {IDC_SHOW_COLUMN_INDICATOR, TipKind::Option, IDS_SHOW_COLUMN_INDICATOR, IDB_COLUMN_INDICATOR, kMagenta, TRUE,
     "column"},
    {IDC_COLUMN_INDICATOR_USING, TipKind::Resource, IDS_COLUMN_INDICATOR_USING},
    {IDC_COLUMN_INDICATOR_COLOR, TipKind::Colour, 0},
    {IDC_COLUMN_INDICATOR_COLUMN, TipKind::Resource, IDS_COLUMN_INDICATOR_COLUMN},
    {IDC_MARK_CONTENT_WITH_ICONS, TipKind::Resource, IDS_MARK_CONTENT_WITH_ICONS},
    {IDC_AUTO_QUICK_INFO_TOOLTIPS, TipKind::Option, IDS_AUTO_QUICK_INFO_TOOLTIPS, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "hover", Version3},
    {IDC_HIGHLIGHT_CURRENT_LINE, TipKind::Option, IDS_HIGHLIGHT_CURRENT_LINE, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "highlightCurrentLine", Version2},
    {IDC_CURRENT_LINE_DOTTED, TipKind::Option, IDS_CURRENT_LINE_DOTTED, IDB_CURRENT_LINE_DOTTED, kMagenta, TRUE,
     nullptr, Version2},
    {IDC_CURRENT_LINE_SOLID, TipKind::Option, IDS_CURRENT_LINE_SOLID, IDB_CURRENT_LINE_SOLID, kMagenta, TRUE, nullptr,
     Version2},
    {IDC_CURRENT_LINE_COLORS, TipKind::Option, IDS_CURRENT_LINE_COLORS, IDB_CURRENT_LINE_COLORS, kMagenta, TRUE,
     nullptr, Version2Below5},
    {IDC_CURRENT_LINE_COLORS, TipKind::Option, IDS_CURRENT_LINE_BACKGROUND, IDB_CURRENT_LINE_COLORS, kMagenta, TRUE,
     nullptr, Version5},
    {IDC_HIGHLIGHT_SOLUTION_PATHS_IN_OUTPUT, TipKind::Option, IDS_HIGHLIGHT_SOLUTION_PATHS_IN_OUTPUT, IDI_PRODUCT_LOGO,
     kMagenta, FALSE, "outputPaths", Version5},
    {IDC_FORMAT_DOXYGEN_COMMENTS, TipKind::Resource, IDS_FORMAT_DOXYGEN_COMMENTS, 0, 0, FALSE, nullptr,
     Version5Variant1},
    {IDC_HIGHLIGHT_FIND_RESULTS, TipKind::Option, IDS_HIGHLIGHT_FIND_RESULTS, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "highlightFindResults", Version2},
};

// Each radio of the placement and sort groups has a field of its own.
const PageExchangeRow kExchange[] = {
    {IDC_HIGHLIGHT_MATCHING_BRACES, ExchangeKind::Check, offsetof(OptionValues, HighlightMatchingBraces)},
    {IDC_HIGHLIGHT_MISMATCHED_BRACES, ExchangeKind::Check, offsetof(OptionValues, HighlightMismatchedBraces)},
    {IDC_HIGHLIGHT_CURRENT_LINE, ExchangeKind::Check, offsetof(OptionValues, HighlightCurrentLine)},
    {IDC_SHOW_NAVIGATION_BAR, ExchangeKind::Check, offsetof(OptionValues, ShowNavigationBar)},
    {IDC_NAVIGATION_BAR_AT_TOP, ExchangeKind::Check, offsetof(OptionValues, NavigationBarAtTop)},
    {IDC_NAVIGATION_BAR_AT_BOTTOM, ExchangeKind::Check, offsetof(OptionValues, NavigationBarAtBottom)},
    {IDC_SORT_METHODS_BY_OCCURRENCE, ExchangeKind::Check, offsetof(OptionValues, SortMethodsByOccurrence)},
    {IDC_SORT_METHODS_ALPHABETICALLY, ExchangeKind::Check, offsetof(OptionValues, SortMethodsAlphabetically)},
    {IDC_SHOW_COLUMN_INDICATOR, ExchangeKind::Check, offsetof(OptionValues, ShowColumnIndicator)},
    {IDC_AUTO_QUICK_INFO_TOOLTIPS, ExchangeKind::Check, offsetof(OptionValues, AutoQuickInfoTooltips)},
    {IDC_COMMENTS_FROM_SOURCE, ExchangeKind::Check, offsetof(OptionValues, CommentsFromSource)},
    {IDC_CONTEXT_TOOLTIPS, ExchangeKind::Check, offsetof(OptionValues, ContextTooltips)},
    {IDC_HIGHLIGHT_FIND_RESULTS, ExchangeKind::Check, offsetof(OptionValues, HighlightFindResults)},
    {IDC_MARK_CONTENT_WITH_ICONS, ExchangeKind::Check, offsetof(OptionValues, MarkContentWithIcons)},
    {IDC_HIGHLIGHT_SOLUTION_PATHS_IN_OUTPUT, ExchangeKind::Check,
     offsetof(OptionValues, HighlightSolutionPathsInOutput)},
    {IDC_FORMAT_DOXYGEN_COMMENTS, ExchangeKind::Check, offsetof(OptionValues, FormatDoxygenComments)},
};

// The edit box and its spin button share one row and one option field, which is why the column
// number has no row in kExchange.
const PageSpinRow kSpins[] = {
    {IDC_COLUMN_INDICATOR_COLUMN, IDC_COLUMN_INDICATOR_COLUMN_SPIN, offsetof(OptionValues, ColumnIndicatorColumn), 1,
     999},
};

// The empty last entry is the anchor table: no control here is tied to the page's edges, and
// InitColourPage does the placing.
const PageTables kTables{kTips, kExchange, kSpins, {}};

// The same four controls that UpdateBraceHighlightControls enables and disables; keep the two in
// step.
const UINT kColouringDependents[] = {IDC_HIGHLIGHT_MATCHING_BRACES, IDC_MATCHING_BRACE_COLOR,
                                     IDC_HIGHLIGHT_MISMATCHED_BRACES, IDC_MISMATCHED_BRACE_COLOR};

// Enabled and disabled as one group with the navigation bar's check box, at set-up and on each
// click of that box.
const UINT kNavigationBarChoices[] = {IDC_NAVIGATION_BAR_AT_TOP, IDC_NAVIGATION_BAR_AT_BOTTOM,
                                      IDC_SORT_METHODS_BY_OCCURRENCE, IDC_SORT_METHODS_ALPHABETICALLY};

// The two fields that encode the current-line mode.
enum : INT32 {
  // The radios are stored as pairs of mode and style: colours are (2, 1), the solid box (0x2100,
  // 1) and the dotted box (0x2100, 4). The style therefore matters only when the mode is the box.
  CurrentLineModeColors = 2,
  CurrentLineModeBox = 0x2100,
  CurrentLineStyleSolid = 1,
  CurrentLineStyleDotted = 4,
};

// OnKillActive shows this only for hosts below 5.
const char kRestartText[] =
    "You must restart your IDE before a change to highlighting of the current line takes effect.";

}  // namespace

// In the map below, the range entry sends clicks of the three mode radios to one handler. Their
// ids must lie between IDC_CURRENT_LINE_DOTTED and IDC_CURRENT_LINE_COLORS in the resource header,
// or a radio's clicks go unnoticed. Another id inside the range would reach OnModeClicked too, but
// matches no row there.
IMPLEMENT_DYNAMIC(CPropPageCPP, CColourOptionPage)

BEGIN_MESSAGE_MAP(CPropPageCPP, CColourOptionPage)
  ON_BN_CLICKED(IDC_HIGHLIGHT_MATCHING_BRACES, OnMatchingBracesClicked)
  ON_BN_CLICKED(IDC_HIGHLIGHT_MISMATCHED_BRACES, OnMismatchedBracesClicked)
  ON_BN_CLICKED(IDC_HIGHLIGHT_CURRENT_LINE, OnCurrentLineClicked)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_CURRENT_LINE_DOTTED, IDC_CURRENT_LINE_COLORS, OnModeClicked)
  ON_BN_CLICKED(IDC_SHOW_NAVIGATION_BAR, OnNavigationBarClicked)
  ON_BN_CLICKED(IDC_AUTO_QUICK_INFO_TOOLTIPS, OnQuickInfoClicked)
  ON_BN_CLICKED(IDC_MATCHING_BRACE_COLOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_MISMATCHED_BRACE_COLOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_COLUMN_INDICATOR_COLOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_SHOW_COLUMN_INDICATOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_NAVIGATION_BAR_AT_TOP, OnOptionChanged)
  ON_BN_CLICKED(IDC_NAVIGATION_BAR_AT_BOTTOM, OnOptionChanged)
  ON_BN_CLICKED(IDC_SORT_METHODS_BY_OCCURRENCE, OnOptionChanged)
  ON_BN_CLICKED(IDC_SORT_METHODS_ALPHABETICALLY, OnOptionChanged)
  ON_BN_CLICKED(IDC_COMMENTS_FROM_SOURCE, OnOptionChanged)
  ON_BN_CLICKED(IDC_CONTEXT_TOOLTIPS, OnOptionChanged)
  ON_BN_CLICKED(IDC_HIGHLIGHT_FIND_RESULTS, OnOptionChanged)
  ON_BN_CLICKED(IDC_MARK_CONTENT_WITH_ICONS, OnOptionChanged)
  ON_BN_CLICKED(IDC_HIGHLIGHT_SOLUTION_PATHS_IN_OUTPUT, OnOptionChanged)
  ON_BN_CLICKED(IDC_FORMAT_DOXYGEN_COMMENTS, OnOptionChanged)
  ON_EN_CHANGE(IDC_COLUMN_INDICATOR_COLUMN, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageCPP::CPropPageCPP()
    : CColourOptionPage(IDD_DISPLAY, kTables, kColouringDependents),
      DottedChanged(0),
      SolidChanged(0),
      ColorsChanged(0),
      DottedAtStart(0),
      ColorsAtStart(0),
      SolidAtStart(0) {}

CPropPageCPP::~CPropPageCPP() = default;

// The pickers are attached before their colours are exchanged. The base call handles the table
// rows and comes before the branch at the end, because that branch relies on the brace boxes
// already showing the loaded values.
void CPropPageCPP::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_MATCHING_BRACE_COLOR, MatchingBraceColor);
  DDX_Control(pDX, IDC_MISMATCHED_BRACE_COLOR, MismatchedBraceColor);
  DDX_Control(pDX, IDC_COLUMN_INDICATOR_COLOR, ColumnIndicatorColor);
  CColourOptionPage::DoDataExchange(pDX);
  OptionValues& options = Options();
  DDX_PickerColor(pDX, IDC_MATCHING_BRACE_COLOR, options.MatchingBraceColor);
  DDX_PickerColor(pDX, IDC_MISMATCHED_BRACE_COLOR, options.MismatchedBraceColor);
  DDX_PickerColor(pDX, IDC_COLUMN_INDICATOR_COLOR, options.ColumnIndicatorColor);
  // The mode radios are saved here but not loaded here: InitColourPage and OnCurrentLineClicked
  // load them, since that depends on the highlight box and the host version.
  if (pDX->m_bSaveAndValidate) {
    SaveCurrentLineMode();
  } else {
    // Clearing the mismatch box afterwards needs no second update, because with matching off its
    // three dependents are already disabled. Only the box changes at this point; the option field
    // follows at the next save.
    UpdateBraceHighlightControls();
    // Mismatched braces are highlighted only with matching ones.
    if (options.HighlightMatchingBraces == 0) CheckDlgButton(IDC_HIGHLIGHT_MISMATCHED_BRACES, BST_UNCHECKED);
  }
}

// Works from the current check marks and changes only which controls are enabled, so the marks
// survive while colouring is off. Callers that alter a mark must do so before calling.
void CPropPageCPP::UpdateBraceHighlightControls() {
  const BOOL on = IsColouringOn();
  const BOOL matching = IsChecked(IDC_HIGHLIGHT_MATCHING_BRACES);
  EnableControl(IDC_HIGHLIGHT_MATCHING_BRACES, on);
  EnableControl(IDC_MATCHING_BRACE_COLOR, matching && on);
  EnableControl(IDC_HIGHLIGHT_MISMATCHED_BRACES, matching && on);
  // The end of the chain: it needs colouring, matching and mismatching together. With colouring
  // and matching on but mismatching off, the other three controls are enabled and only this picker
  // is grey.
  EnableControl(IDC_MISMATCHED_BRACE_COLOR, matching && IsChecked(IDC_HIGHLIGHT_MISMATCHED_BRACES) && on);
}

// Puts the finer brace rule behind the base class's hook, so a picker does not become available
// while its own box is unchecked.
void CPropPageCPP::UpdateColourControls() { UpdateBraceHighlightControls(); }

// Below host 3 the Quick Info box is hidden, so its state must not disable the other two boxes;
// they are left as they are. From 3 on, both follow it.
void CPropPageCPP::ApplyQuickInfoRule() {
  if (Settings->HostVersion < 3) return;
  const BOOL quickInfo = IsChecked(IDC_AUTO_QUICK_INFO_TOOLTIPS);
  EnableControl(IDC_COMMENTS_FROM_SOURCE, quickInfo);
  EnableControl(IDC_CONTEXT_TOOLTIPS, quickInfo);
}

// Turns the stored pair into at most one checked radio. A pair that fits none leaves all three
// unchecked, and SaveCurrentLineMode then keeps the stored values.
void CPropPageCPP::LoadCurrentLineMode() {
  const INT32 mode = Options().CurrentLineMode, style = Options().CurrentLineStyle;
  const INT32 version = Settings->HostVersion;
  UINT checked = 0;
  // The order of the tests matters. Mode 0x2100 with style 4 selects the dotted radio on host 4,
  // but the solid one on host 5, where the dotted radio is hidden; the next save there then writes
  // style 1.
  if (mode == CurrentLineModeColors)
    checked = IDC_CURRENT_LINE_COLORS;
  else if (mode == CurrentLineModeBox && (style == CurrentLineStyleSolid || version >= 5))
    checked = IDC_CURRENT_LINE_SOLID;
  else if (mode == CurrentLineModeBox && style == CurrentLineStyleDotted)
    checked = IDC_CURRENT_LINE_DOTTED;
  // All three are set, so an earlier choice is cleared as well. CheckDlgButton sends no click
  // message, so OnModeClicked does not take this for a user's change.
  for (UINT nID : {IDC_CURRENT_LINE_DOTTED, IDC_CURRENT_LINE_SOLID, IDC_CURRENT_LINE_COLORS})
    CheckDlgButton(static_cast<int>(nID), nID == checked ? BST_CHECKED : BST_UNCHECKED);
}

// With no radio checked both fields keep what they held.
void CPropPageCPP::SaveCurrentLineMode() {
  OptionValues& options = Options();
  // Check marks count here even on disabled radios: a mode chosen before the highlight box was
  // cleared is still saved.
  if (IsChecked(IDC_CURRENT_LINE_COLORS)) {
    options.CurrentLineMode = CurrentLineModeColors;
    // LoadCurrentLineMode ignores the style in this mode; writing it keeps the pair in one fixed
    // form.
    options.CurrentLineStyle = CurrentLineStyleSolid;
  } else if (IsChecked(IDC_CURRENT_LINE_SOLID)) {
    options.CurrentLineMode = CurrentLineModeBox;
    options.CurrentLineStyle = CurrentLineStyleSolid;
  } else if (IsChecked(IDC_CURRENT_LINE_DOTTED)) {
    options.CurrentLineMode = CurrentLineModeBox;
    options.CurrentLineStyle = CurrentLineStyleDotted;
  }
}

// The order of the steps matters: visibility and the mode radios first, then the record of their
// opening state, then moves and captions, and last the row layout, which measures controls as they
// finally stand.
void CPropPageCPP::InitColourPage() {
  const OptionsState& s = *Settings;
  SetPageModified(FALSE);
  // Applies the same rule as OnNavigationBarClicked, but from the stored option instead of the
  // check box.
  for (UINT nID : kNavigationBarChoices) EnableControl(nID, Options().ShowNavigationBar != 0);
  ApplyQuickInfoRule();

  // Skips an id the dialog does not have. The moves further down use GetDlgItem's result directly,
  // so the controls named there must exist.
  auto show = [this](UINT nID, BOOL bShow) {
    if (CWnd* pControl = GetDlgItem(static_cast<int>(nID))) pControl->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  };
  // Three tiers follow: hosts below 2 have no current-line controls, hosts 2 to 4 offer three
  // modes, and hosts from 5 on offer two.
  if (s.HostVersion >= 2) {
    for (UINT nID : {IDC_HIGHLIGHT_CURRENT_LINE, IDC_CURRENT_LINE_COLORS, IDC_CURRENT_LINE_SOLID}) show(nID, TRUE);
    if (s.HostVersion < 5) {
      show(IDC_CURRENT_LINE_DOTTED, TRUE);
      show(IDC_HIGHLIGHT_SOLUTION_PATHS_IN_OUTPUT, FALSE);
      show(IDC_FORMAT_DOXYGEN_COMMENTS, FALSE);
    } else {
      // Two modes: "Frame" where the dotted box stood, "Background" in its own place.
      show(IDC_CURRENT_LINE_DOTTED, FALSE);
      CString caption;
      caption.LoadString(IDS_CAPTION_CURRENT_LINE_FRAME);
      SetDlgItemText(IDC_CURRENT_LINE_SOLID, caption);
      // A hidden window still has a rectangle, so the dotted radio can be measured after it was
      // hidden. GetWindowRect gives screen coordinates while MoveWindow expects the page's, hence
      // the conversion; the solid radio takes over both position and size.
      CRect dotted;
      GetDlgItem(IDC_CURRENT_LINE_DOTTED)->GetWindowRect(&dotted);
      ScreenToClient(&dotted);
      GetDlgItem(IDC_CURRENT_LINE_SOLID)->MoveWindow(&dotted);
      caption.LoadString(IDS_CAPTION_CURRENT_LINE_BACKGROUND);
      SetDlgItemText(IDC_CURRENT_LINE_COLORS, caption);
      show(IDC_HIGHLIGHT_SOLUTION_PATHS_IN_OUTPUT, TRUE);
      // The same condition as Version5Variant1, so the box and its tip appear together.
      show(IDC_FORMAT_DOXYGEN_COMMENTS, s.HostVariant == 1);
    }
    show(IDC_HIGHLIGHT_FIND_RESULTS, TRUE);
    show(IDC_MARK_CONTENT_WITH_ICONS, TRUE);
    // With highlighting off the radios are only disabled, not loaded; OnCurrentLineClicked loads
    // them once the box is checked.
    if (!IsChecked(IDC_HIGHLIGHT_CURRENT_LINE)) {
      for (UINT nID : {IDC_CURRENT_LINE_DOTTED, IDC_CURRENT_LINE_COLORS, IDC_CURRENT_LINE_SOLID})
        EnableControl(nID, FALSE);
    } else {
      LoadCurrentLineMode();
    }
  } else {
    for (UINT nID :
         {IDC_HIGHLIGHT_CURRENT_LINE, IDC_CURRENT_LINE_COLORS, IDC_CURRENT_LINE_DOTTED, IDC_CURRENT_LINE_SOLID,
          IDC_HIGHLIGHT_FIND_RESULTS, IDC_HIGHLIGHT_SOLUTION_PATHS_IN_OUTPUT, IDC_FORMAT_DOXYGEN_COMMENTS})
      show(nID, FALSE);
  }
  // Recorded after LoadCurrentLineMode, because OnModeClicked compares against these values.
  // Recorded earlier, the radio that was already selected would count as changed when clicked.
  DottedAtStart = IsChecked(IDC_CURRENT_LINE_DOTTED);
  ColorsAtStart = IsChecked(IDC_CURRENT_LINE_COLORS);
  SolidAtStart = IsChecked(IDC_CURRENT_LINE_SOLID);

  if (s.HostVersion < 3) {
    // Quick Info goes; its two boxes move left to where it stood.
    show(IDC_AUTO_QUICK_INFO_TOOLTIPS, FALSE);
    CRect quickInfo, context;
    GetDlgItem(IDC_AUTO_QUICK_INFO_TOOLTIPS)->GetWindowRect(&quickInfo);
    GetDlgItem(IDC_CONTEXT_TOOLTIPS)->GetWindowRect(&context);
    // Both edges are in screen coordinates, so their difference needs no conversion. With Quick
    // Info at 20 and the context box at 120, both boxes move left by 100 and keep their distance
    // from each other. The shift is computed before the loop moves the context box.
    const int shift = context.left - quickInfo.left;
    for (UINT nID : {IDC_CONTEXT_TOOLTIPS, IDC_COMMENTS_FROM_SOURCE}) {
      CWnd* pControl = GetDlgItem(static_cast<int>(nID));
      CRect r;
      pControl->GetWindowRect(&r);
      ScreenToClient(&r);
      r.OffsetRect(-shift, 0);
      pControl->MoveWindow(&r);
    }
  } else {
    show(IDC_AUTO_QUICK_INFO_TOOLTIPS, TRUE);
  }
  if (s.HostVersion >= 6 && s.HostVariant == 0) {
    CString caption;
    caption.LoadString(IDS_CAPTION_ADDITIONAL_COMMENTS);
    SetDlgItemText(IDC_COMMENTS_FROM_SOURCE, caption);
  }

  // Each control is placed against the one before it, so the calls go from left to right:
  // indicator box, column field, spin button, the "using" label, then the colour picker. Swapping
  // two of them would place a control beside a neighbour that has yet to move.
  FitCheckBoxAndPlaceNext(GetDlgItem(IDC_HIGHLIGHT_MATCHING_BRACES), &MatchingBraceColor, 3);
  FitCheckBoxAndPlaceNext(GetDlgItem(IDC_HIGHLIGHT_MISMATCHED_BRACES), &MismatchedBraceColor, 3);
  FitCheckBoxAndPlaceNext(GetDlgItem(IDC_SHOW_COLUMN_INDICATOR), GetDlgItem(IDC_COLUMN_INDICATOR_COLUMN), 3);
  PlaceControlRightOf(GetDlgItem(IDC_COLUMN_INDICATOR_COLUMN), GetDlgItem(IDC_COLUMN_INDICATOR_COLUMN_SPIN), 0);
  PlaceControlRightOf(GetDlgItem(IDC_COLUMN_INDICATOR_COLUMN_SPIN), GetDlgItem(IDC_COLUMN_INDICATOR_USING), 3);
  PlaceControlRightOf(GetDlgItem(IDC_COLUMN_INDICATOR_USING), &ColumnIndicatorColor, 3);
  // Set-up is not an edit: a change reported by the steps above is dropped, so the page opens
  // unmodified.
  SetPageModified(FALSE);
}

// Once a mode radio has changed, the restart notice shows every time the page is left.
BOOL CPropPageCPP::OnKillActive() {
  // The tip and open colour choosers go first, before the message box can appear.
  ToolTip.HideTipNow();
  CColourPicker::CloseChoosersOf(this);
  if (Settings->HostVersion < 5 && (DottedChanged || SolidChanged || ColorsChanged))
    MessageBox(kRestartText, "Restart Required", MB_ICONEXCLAMATION | MB_OK);
  // The base class's answer decides whether the page may be left.
  return CColourOptionPage::OnKillActive();
}

// Switching matching on also switches mismatching on, and switching it off clears both. The copy
// comes before the update, which reads both boxes; it triggers no click of its own, so
// OnMismatchedBracesClicked does not run.
void CPropPageCPP::OnMatchingBracesClicked() {
  CheckDlgButton(IDC_HIGHLIGHT_MISMATCHED_BRACES, IsDlgButtonChecked(IDC_HIGHLIGHT_MATCHING_BRACES));
  UpdateBraceHighlightControls();
  OnOptionChanged();
}

// The matching box is left alone, so only the mismatch picker's state can change here.
void CPropPageCPP::OnMismatchedBracesClicked() {
  UpdateBraceHighlightControls();
  OnOptionChanged();
}

// Checking the box sets the radios again from the stored options, which replaces a choice not yet
// saved. Clearing it only disables them and leaves their marks.
void CPropPageCPP::OnCurrentLineClicked() {
  OnOptionChanged();
  if (!IsChecked(IDC_HIGHLIGHT_CURRENT_LINE)) {
    for (UINT nID : {IDC_CURRENT_LINE_DOTTED, IDC_CURRENT_LINE_COLORS, IDC_CURRENT_LINE_SOLID})
      EnableControl(nID, FALSE);
    return;
  }
  // From host 5 on the dotted radio is hidden and not touched.
  if (Settings->HostVersion < 5) EnableControl(IDC_CURRENT_LINE_DOTTED, TRUE);
  EnableControl(IDC_CURRENT_LINE_COLORS, TRUE);
  EnableControl(IDC_CURRENT_LINE_SOLID, TRUE);
  LoadCurrentLineMode();
}

// Notes which radio left its opening state, for the restart notice of OnKillActive.
void CPropPageCPP::OnModeClicked(UINT nID) {
  struct Mode {
    UINT id;
    INT32* atStart;
    INT32* changed;
  } const modes[] = {{IDC_CURRENT_LINE_DOTTED, &DottedAtStart, &DottedChanged},
                     {IDC_CURRENT_LINE_SOLID, &SolidAtStart, &SolidChanged},
                     {IDC_CURRENT_LINE_COLORS, &ColorsAtStart, &ColorsChanged}};
  // Opened on dotted, a click on solid sets SolidChanged. A click back on dotted finds that radio
  // as it was at the start and is skipped, but SolidChanged stays set, so the notice still
  // appears.
  for (const Mode& m : modes) {
    if (m.id != nID || IsChecked(nID) == (*m.atStart != 0)) continue;
    OnOptionChanged();
    *m.changed = 1;
  }
}

// Uses the box's new state, since the option field changes only at the next save. The four
// dependents keep their marks while disabled.
void CPropPageCPP::OnNavigationBarClicked() {
  OnOptionChanged();
  for (UINT nID : kNavigationBarChoices) EnableControl(nID, IsChecked(IDC_SHOW_NAVIGATION_BAR));
}

void CPropPageCPP::OnQuickInfoClicked() {
  OnOptionChanged();
  ApplyQuickInfoRule();
}
