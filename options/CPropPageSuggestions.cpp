/*
 * Keeps the suggestion controls in step with two switches: the list-box option, which this page
 * only reads, and the page's own master box for suggestions. UpdateSuggestionControls does all the
 * enabling; InitPage and OnSetActive call it with the stored master option, the click handler with
 * the state of the box. Tips and check box values go through the tables given to COptionPage.
 * Which tip the snippet button has, and whether the filter for managed lists appears, depends on
 * the host.
 */
#include "options/CPropPageSuggestions.h"

#include <stddef.h>

#include "resources/resource.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

// This predicate and the next exclude each other and cover every version, so exactly one of the
// two tip rows for IDC_EDIT_SNIPPETS applies: version 4 takes the first, version 5 the second.
bool IsVersionBelow5(const OptionsState& s) { return s.HostVersion < 5; }
bool IsVersion5OrLater(const OptionsState& s) { return s.HostVersion >= 5; }
bool IsNotVersion1(const OptionsState& s) { return s.HostVersion != 1; }

const PageTipRow kTips[] = {
    {IDC_SUGGESTIONS_IN_LISTBOXES, TipKind::Option, IDS_SUGGESTIONS_IN_LISTBOXES, IDB_SUGGESTIONS, kMagenta, TRUE,
     "suggestion"},
    {IDC_SUGGESTION_BITS_OF_CODE, TipKind::Option, IDS_SUGGESTION_BITS_OF_CODE, IDB_SUGGESTION_BITS_OF_CODE, kMagenta,
     TRUE, "suggestionBits"},
    {IDC_FILTER_MANAGED_COMPLETION_LISTS, TipKind::Option, IDS_FILTER_MANAGED_COMPLETION_LISTS, IDI_PRODUCT_LOGO,
     kMagenta, FALSE, "filterManagedCode"},
    {IDC_SMART_SUGGESTIONS, TipKind::Option, IDS_SMART_SUGGESTIONS, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "/support/tooltip.asp?option=smartSuggestions"},
    {IDC_SNIPPETS_IN_LISTBOXES, TipKind::Option, IDS_SNIPPETS_IN_LISTBOXES, IDB_SNIPPETS, kMagenta, TRUE,
     "suggestionAutotext"},
    {IDC_EDIT_SNIPPETS, TipKind::Option, IDS_EDIT_SNIPPETS, IDI_PRODUCT_LOGO, kMagenta, FALSE, "autotextEdit",
     IsVersionBelow5},
    {IDC_EDIT_SNIPPETS, TipKind::Option, IDS_EDIT_SNIPPETS, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "/support/tooltip.asp?option=DxSnippetsEdit2", IsVersion5OrLater},
};

// IDC_EDIT_SNIPPETS is a command and holds no value, so it has no row.
const PageExchangeRow kExchange[] = {
    {IDC_FILTER_MANAGED_COMPLETION_LISTS, ExchangeKind::Check, offsetof(OptionValues, FilterManagedCompletionLists),
     IsNotVersion1},
    {IDC_SMART_SUGGESTIONS, ExchangeKind::Check, offsetof(OptionValues, SmartSuggestions)},
    {IDC_SUGGESTIONS_IN_LISTBOXES, ExchangeKind::Check, offsetof(OptionValues, SuggestionsInListboxes)},
    {IDC_SUGGESTION_BITS_OF_CODE, ExchangeKind::Check, offsetof(OptionValues, SuggestionBitsOfCode)},
    {IDC_SNIPPETS_IN_LISTBOXES, ExchangeKind::Check, offsetof(OptionValues, SnippetsInListboxes)},
};

const PageTables kTables{kTips, kExchange, {}, {}};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageSuggestions, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageSuggestions, COptionPage)
  ON_BN_CLICKED(IDC_SUGGESTIONS_IN_LISTBOXES, OnSuggestionsClicked)
  ON_BN_CLICKED(IDC_EDIT_SNIPPETS, OnEditSnippets)
  ON_BN_CLICKED(IDC_SUGGESTION_BITS_OF_CODE, OnOptionChanged)
  ON_BN_CLICKED(IDC_SNIPPETS_IN_LISTBOXES, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageSuggestions::CPropPageSuggestions() : COptionPage(IDD_SUGGESTIONS, kTables) {}

CPropPageSuggestions::~CPropPageSuggestions() = default;

void CPropPageSuggestions::InitPage() { UpdateSuggestionControls(Options().SuggestionsInListboxes, FALSE); }

// The stored master option, not the box: the page shows what the other pages left.
BOOL CPropPageSuggestions::OnSetActive() {
  UpdateSuggestionControls(Options().SuggestionsInListboxes, FALSE);
  return COptionPage::OnSetActive();
}

void CPropPageSuggestions::UpdateSuggestionControls(BOOL bMaster, BOOL bModified) {
  // Only the click handler passes TRUE; setting up or activating the page is not a change by the
  // user.
  SetPageModified(bModified);
  const OptionsState& s = *Settings;
  const BOOL listbox = Options().ListboxesEnabled != 0;
  // The bits of code, smart suggestions and the filter need both switches, while the master box
  // and the snippets need list boxes alone. With list boxes on and the master off, the first three
  // are disabled and the other two stay enabled; with list boxes off, all five are disabled.
  const BOOL dependent = bMaster && listbox;
  EnableControl(IDC_SUGGESTION_BITS_OF_CODE, dependent);
  // Either condition alone removes the filter, whatever the two switches say; it is then disabled
  // and hidden.
  if (s.HostVersion == 1 || s.HostVariant == 1) {
    EnableControl(IDC_FILTER_MANAGED_COMPLETION_LISTS, FALSE);
    HideControl(IDC_FILTER_MANAGED_COMPLETION_LISTS);
  } else {
    EnableControl(IDC_FILTER_MANAGED_COMPLETION_LISTS, dependent);
  }
  EnableControl(IDC_SMART_SUGGESTIONS, dependent);
  EnableControl(IDC_SUGGESTIONS_IN_LISTBOXES, listbox);
  EnableControl(IDC_SNIPPETS_IN_LISTBOXES, listbox);
}

// Unticking the master unticks the bits of code; that box changes only on this click, so
// opening the page rewrites no option.
void CPropPageSuggestions::OnSuggestionsClicked() {
  // The box is read here because the click has not yet been exchanged into Options(), which still
  // holds the earlier value.
  const BOOL master = IsDlgButtonChecked(IDC_SUGGESTIONS_IN_LISTBOXES) == BST_CHECKED;
  if (!master) CheckDlgButton(IDC_SUGGESTION_BITS_OF_CODE, BST_UNCHECKED);
  UpdateSuggestionControls(master, TRUE);
}

// The snippets belong to the host's editor, so no option changes here and the page is not marked
// as modified.
void CPropPageSuggestions::OnEditSnippets() { Settings->Host->EditSnippets(); }
