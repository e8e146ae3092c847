/*
 * Describes the page mostly as data: one table of tooltips and one of check box exchanges, which
 * the constructor hands to CColourOptionPage. The code adds what the tables leave out, namely the
 * colours of the two pickers, their place in the row after the first check box, and the enabling
 * of controls that need syntax colouring. The box for matching words in comments hangs on
 * HasCommentWords in its tip row, its exchange row, IsColouringDependent and UpdateColourControls;
 * these have to agree, or host version 1 would get a part of it.
 */
#include "options/CPropPageRefactoring.h"

#include <stddef.h>

#include "options/OptionPageLayout.h"
#include "resources/resource.h"

namespace {

// A COLORREF is laid out as 0x00BBGGRR; magenta and white read the same with red and blue
// exchanged.
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kWhite = 0xFFFFFF;

// Host version 1 has no highlighting of matching comment words.
bool HasCommentWords(const OptionsState& s) { return s.HostVersion != 1; }

// The two picker rows give 0 as their text and leave out the rest, which then takes its defaults.
// Only the last row is tied to a host version.
const PageTipRow kTips[] = {
    {IDC_SHOW_REFACTORING_ICON_ON_HOVER, TipKind::Option, IDS_SHOW_REFACTORING_ICON_ON_HOVER, IDB_REFACTORING_ICON,
     kWhite, TRUE},
    {IDC_SHOW_SUGGESTED_REFACTORING_ICON, TipKind::Option, IDS_SHOW_SUGGESTED_REFACTORING_ICON, IDB_REFACTORING_ICON,
     kWhite, TRUE},
    {IDC_REFACTORING_SUGGESTIONS_IN_LISTBOXES, TipKind::Option, IDS_REFACTORING_SUGGESTIONS_IN_LISTBOXES,
     IDI_PRODUCT_LOGO, kMagenta, FALSE, "refactorSuggestions"},
    {IDC_HIGHLIGHT_REFERENCES_COLOR1, TipKind::Colour, 0},
    {IDC_HIGHLIGHT_REFERENCES_COLOR2, TipKind::Colour, 0},
    {IDC_HIGHLIGHT_REFERENCES, TipKind::Option, IDS_HIGHLIGHT_REFERENCES, IDB_HIGHLIGHT_REFERENCES, kMagenta, TRUE,
     "highlightReferences"},
    {IDC_PROJECT_NODES_IN_FIND_REFERENCES, TipKind::Option, IDS_PROJECT_NODES_IN_FIND_REFERENCES, IDI_PRODUCT_LOGO,
     kMagenta, FALSE, "findReferencesResults"},
    {IDC_PROJECT_NODES_IN_RENAME, TipKind::Option, IDS_PROJECT_NODES_IN_RENAME, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "rename"},
    {IDC_HIGHLIGHT_REFERENCES_UNDER_CURSOR, TipKind::Option, IDS_HIGHLIGHT_REFERENCES_UNDER_CURSOR, IDI_PRODUCT_LOGO,
     kMagenta, FALSE, "highlightUnderCursor"},
    {IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS, TipKind::Option, IDS_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS,
     IDI_PRODUCT_LOGO, kMagenta, FALSE, "highlightMatchingWord", HasCommentWords},
};

// A row finds its field by byte offset into OptionValues, so the compiler does not check that the
// field's type suits ExchangeKind::Check. The two picker colours have no row because
// DoDataExchange transfers them itself.
const PageExchangeRow kExchange[] = {
    {IDC_SHOW_REFACTORING_ICON_ON_HOVER, ExchangeKind::Check, offsetof(OptionValues, ShowRefactoringIconOnHover)},
    {IDC_SHOW_SUGGESTED_REFACTORING_ICON, ExchangeKind::Check, offsetof(OptionValues, ShowSuggestedRefactoringIcon)},
    {IDC_REFACTORING_SUGGESTIONS_IN_LISTBOXES, ExchangeKind::Check,
     offsetof(OptionValues, RefactoringSuggestionsInListboxes)},
    {IDC_PROJECT_NODES_IN_FIND_REFERENCES, ExchangeKind::Check, offsetof(OptionValues, ProjectNodesInFindReferences)},
    {IDC_PROJECT_NODES_IN_RENAME, ExchangeKind::Check, offsetof(OptionValues, ProjectNodesInRename)},
    {IDC_HIGHLIGHT_REFERENCES, ExchangeKind::Check, offsetof(OptionValues, HighlightReferences)},
    {IDC_HIGHLIGHT_REFERENCES_UNDER_CURSOR, ExchangeKind::Check,
     offsetof(OptionValues, HighlightReferencesUnderCursor)},
    {IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS, ExchangeKind::Check,
     offsetof(OptionValues, HighlightMatchingWordsInComments), HasCommentWords},
};

const PageTables kTables{kTips, kExchange, {}, {}};

// The matching-words box is listed for every host version; IsColouringDependent takes it out for
// version 1.
const UINT kColouringDependents[] = {
    IDC_HIGHLIGHT_REFERENCES,        IDC_HIGHLIGHT_REFERENCES_COLOR1,       IDC_HIGHLIGHT_REFERENCES_AND,
    IDC_HIGHLIGHT_REFERENCES_COLOR2, IDC_HIGHLIGHT_REFERENCES_UNDER_CURSOR, IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageRefactoring, CColourOptionPage)

BEGIN_MESSAGE_MAP(CPropPageRefactoring, CColourOptionPage)
  ON_BN_CLICKED(IDC_HIGHLIGHT_REFERENCES, OnHighlightReferencesClicked)
  ON_BN_CLICKED(IDC_SHOW_REFACTORING_ICON_ON_HOVER, OnOptionChanged)
  ON_BN_CLICKED(IDC_SHOW_SUGGESTED_REFACTORING_ICON, OnOptionChanged)
  ON_BN_CLICKED(IDC_REFACTORING_SUGGESTIONS_IN_LISTBOXES, OnOptionChanged)
  ON_BN_CLICKED(IDC_PROJECT_NODES_IN_FIND_REFERENCES, OnOptionChanged)
  ON_BN_CLICKED(IDC_PROJECT_NODES_IN_RENAME, OnOptionChanged)
  ON_BN_CLICKED(IDC_HIGHLIGHT_REFERENCES_COLOR1, OnOptionChanged)
  ON_BN_CLICKED(IDC_HIGHLIGHT_REFERENCES_COLOR2, OnOptionChanged)
  ON_BN_CLICKED(IDC_HIGHLIGHT_REFERENCES_UNDER_CURSOR, OnOptionChanged)
  ON_BN_CLICKED(IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageRefactoring::CPropPageRefactoring() : CColourOptionPage(IDD_REFACTORING, kTables, kColouringDependents) {}

CPropPageRefactoring::~CPropPageRefactoring() = default;

void CPropPageRefactoring::DoDataExchange(CDataExchange* pDX) {
  // DDX_Control subclasses the two controls on the first exchange, so they already act as
  // CColourPicker when the calls at the end exchange their colours.
  DDX_Control(pDX, IDC_HIGHLIGHT_REFERENCES_COLOR1, HighlightReferencesColor1);
  DDX_Control(pDX, IDC_HIGHLIGHT_REFERENCES_COLOR2, HighlightReferencesColor2);
  CColourOptionPage::DoDataExchange(pDX);
  DDX_PickerColor(pDX, IDC_HIGHLIGHT_REFERENCES_COLOR1, Options().HighlightReferencesColor1);
  DDX_PickerColor(pDX, IDC_HIGHLIGHT_REFERENCES_COLOR2, Options().HighlightReferencesColor2);
}

void CPropPageRefactoring::InitColourPage() {
  // The row is laid out from left to right, since each call reads where the one before left its
  // control. If the fitted box ends at x = 120, the first picker starts at 123; if that picker is
  // 40 wide and ends at 163, the next control starts at 166.
  FitCheckBoxAndPlaceNext(GetDlgItem(IDC_HIGHLIGHT_REFERENCES), &HighlightReferencesColor1, 3);
  PlaceControlRightOf(&HighlightReferencesColor1, GetDlgItem(IDC_HIGHLIGHT_REFERENCES_AND), 3);
  PlaceControlRightOf(GetDlgItem(IDC_HIGHLIGHT_REFERENCES_AND), &HighlightReferencesColor2, 3);
}

BOOL CPropPageRefactoring::IsColouringDependent(UINT nID) const {
  // FALSE comes out only for the matching-words box on host version 1; any other ID passed in
  // yields TRUE.
  return nID != IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS || HasCommentWords(*Settings);
}

// The pickers follow colouring alone, not the box before them.
void CPropPageRefactoring::UpdateColourControls() {
  const BOOL on = IsColouringOn();
  for (UINT nID : {IDC_HIGHLIGHT_REFERENCES, IDC_HIGHLIGHT_REFERENCES_COLOR1, IDC_HIGHLIGHT_REFERENCES_AND,
                   IDC_HIGHLIGHT_REFERENCES_COLOR2, IDC_HIGHLIGHT_REFERENCES_UNDER_CURSOR})
    EnableControl(nID, on);
  if (HasCommentWords(*Settings)) {
    EnableControl(IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS, on);
  } else {
    // A dialog still obeys the mnemonic of a hidden control, so the box is disabled as well as
    // hidden.
    EnableControl(IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS, FALSE);
    HideControl(IDC_HIGHLIGHT_MATCHING_WORDS_IN_COMMENTS);
  }
}

void CPropPageRefactoring::OnHighlightReferencesClicked() {
  // The enabling is worked out afresh from colouring and host version, not from the box just
  // clicked.
  UpdateColourControls();
  OnOptionChanged();
}
