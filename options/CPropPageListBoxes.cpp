/*
 * Shows the list box options and keeps the dependent boxes enabled in step with the switches above
 * them. The host's variant and version decide which controls appear and which field the master box
 * stands for. UpdateListboxControls works out the whole enabled state afresh from the current
 * ticks, the stored master option and the host, so handlers change ticks first and call it
 * afterwards. Clearing dependent ticks is left to the click handlers.
 */
#include "options/CPropPageListBoxes.h"

#include <stddef.h>

#include "options/OptionPageLayout.h"
#include "resources/resource.h"

namespace {

bool IsVariant0(const OptionsState& s) { return s.HostVariant == 0; }
bool IsVariant1(const OptionsState& s) { return s.HostVariant == 1; }
// The exact opposite of IsVariant1. The two conditions split the two exchange rows of the master
// box, so for a given host one of them holds and the box is never tied to both fields.
bool IsNotVariant1(const OptionsState& s) { return s.HostVariant != 1; }

// The option tips' transparent colour.
constexpr COLORREF kMagenta = 0xFF00FF;

const PageTipRow kTips[] = {
    {IDC_LISTBOXES_ENABLED, TipKind::Option, IDS_LISTBOXES_ENABLED, IDI_PRODUCT_LOGO, kMagenta, FALSE, "listboxes",
     IsVariant0},
    {IDC_LIST_NON_INHERITED_FIRST, TipKind::Option, IDS_LIST_NON_INHERITED_FIRST, IDB_LIST_NON_INHERITED_FIRST,
     kMagenta, TRUE, "listNonInheritedFirst"},
    {IDC_BOLD_NON_INHERITED, TipKind::Option, IDS_BOLD_NON_INHERITED, IDB_BOLD_NON_INHERITED, kMagenta, TRUE,
     "boldNonInherited"},
    {IDC_SHRINK_LISTBOXES, TipKind::Option, IDS_SHRINK_LISTBOXES, IDB_SHRINK_LISTBOXES, kMagenta, TRUE, "shrink"},
    {IDC_CONTENT_FROM_DEFAULT_INTELLISENSE, TipKind::Option, IDS_CONTENT_FROM_DEFAULT_INTELLISENSE, IDI_PRODUCT_LOGO,
     kMagenta, FALSE, "defaultIntellisense"},
    {IDC_FILTERING_TOOLBAR_ON_HOVER, TipKind::Option, IDS_FILTERING_TOOLBAR_ON_HOVER, IDB_FILTERING_TOOLBAR, kMagenta,
     TRUE, "filter"},
    {IDC_ALLOW_ACRONYMS, TipKind::Option, IDS_ALLOW_ACRONYMS, IDB_ACRONYMS, kMagenta, TRUE, "shorthand"},
    {IDC_PREFER_ACRONYMS, TipKind::Resource, IDS_PREFER_ACRONYMS},
    {IDC_COMMIT_WITH_TAB, TipKind::Option, IDS_COMMIT_WITH_TAB, IDI_PRODUCT_LOGO, kMagenta, FALSE, "suggestionTab"},
    {IDC_COMMIT_WITH_ENTER, TipKind::Resource, IDS_COMMIT_WITH_ENTER},
    {IDC_COMMIT_WITH_ADDITIONAL_CHARACTERS, TipKind::Option, IDS_COMMIT_WITH_ADDITIONAL_CHARACTERS, IDI_PRODUCT_LOGO,
     kMagenta, TRUE, "suggestionTab"},
    {IDC_COMMIT_WITH_INVALID_CHARACTER, TipKind::Resource, IDS_COMMIT_WITH_INVALID_CHARACTER},
};

// For host variant 1 the master box is the product's own switch; for the others it is the
// switch of the list boxes in C#, whose field holds the opposite sense.
const PageExchangeRow kExchange[] = {
    {IDC_SHRINK_LISTBOXES, ExchangeKind::Check, offsetof(OptionValues, ShrinkListboxes)},
    {IDC_BOLD_NON_INHERITED, ExchangeKind::Check, offsetof(OptionValues, BoldNonInherited)},
    {IDC_LIST_NON_INHERITED_FIRST, ExchangeKind::Check, offsetof(OptionValues, ListNonInheritedFirst)},
    {IDC_CONTENT_FROM_DEFAULT_INTELLISENSE, ExchangeKind::Check,
     offsetof(OptionValues, ContentFromDefaultIntellisense)},
    {IDC_FILTERING_TOOLBAR_ON_HOVER, ExchangeKind::Check, offsetof(OptionValues, FilteringToolbarOnHover)},
    {IDC_ALLOW_ACRONYMS, ExchangeKind::Check, offsetof(OptionValues, AllowAcronyms)},
    {IDC_COMMIT_WITH_TAB, ExchangeKind::Check, offsetof(OptionValues, CommitWithTab)},
    {IDC_COMMIT_WITH_ENTER, ExchangeKind::Check, offsetof(OptionValues, CommitWithEnter)},
    {IDC_COMMIT_WITH_ADDITIONAL_CHARACTERS, ExchangeKind::Check,
     offsetof(OptionValues, CommitWithAdditionalCharacters)},
    {IDC_COMMIT_WITH_INVALID_CHARACTER, ExchangeKind::Check, offsetof(OptionValues, CommitWithInvalidCharacter)},
    {IDC_PREFER_ACRONYMS, ExchangeKind::Check, offsetof(OptionValues, PreferAcronyms)},
    {IDC_LISTBOXES_ENABLED, ExchangeKind::Check, offsetof(OptionValues, ListboxesEnabled), IsVariant1},
    {IDC_LISTBOXES_ENABLED, ExchangeKind::CheckInverted, offsetof(OptionValues, ManagedListboxesDisabled),
     IsNotVariant1},
};

// Entries are matched by position: tips, exchange rows, then no spins and an empty last table.
const PageTables kTables{kTips, kExchange, {}, {}};

// The boxes that follow the master switch alone.
const UINT kFollowMaster[] = {
    IDC_FILTERING_TOOLBAR_ON_HOVER,        IDC_SHRINK_LISTBOXES,   IDC_COMMIT_WITH_TAB,         IDC_COMMIT_WITH_ENTER,
    IDC_COMMIT_WITH_ADDITIONAL_CHARACTERS, IDC_BOLD_NON_INHERITED, IDC_LIST_NON_INHERITED_FIRST};

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageListBoxes, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageListBoxes, COptionPage)
  ON_BN_CLICKED(IDC_SHRINK_LISTBOXES, OnShrinkClicked)
  ON_BN_CLICKED(IDC_LISTBOXES_ENABLED, OnListboxesEnabledClicked)
  ON_BN_CLICKED(IDC_ALLOW_ACRONYMS, OnAcronymsClicked)
  ON_BN_CLICKED(IDC_CONTENT_FROM_DEFAULT_INTELLISENSE, OnDefaultIntellisenseClicked)
  ON_BN_CLICKED(IDC_BOLD_NON_INHERITED, OnOptionChanged)
  ON_BN_CLICKED(IDC_LIST_NON_INHERITED_FIRST, OnOptionChanged)
  ON_BN_CLICKED(IDC_FILTERING_TOOLBAR_ON_HOVER, OnOptionChanged)
  ON_BN_CLICKED(IDC_PREFER_ACRONYMS, OnOptionChanged)
  ON_BN_CLICKED(IDC_COMMIT_WITH_TAB, OnOptionChanged)
  ON_BN_CLICKED(IDC_COMMIT_WITH_ENTER, OnOptionChanged)
  ON_BN_CLICKED(IDC_COMMIT_WITH_ADDITIONAL_CHARACTERS, OnOptionChanged)
  ON_BN_CLICKED(IDC_COMMIT_WITH_INVALID_CHARACTER, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageListBoxes::CPropPageListBoxes() : COptionPage(IDD_LISTBOXES, kTables) {}

CPropPageListBoxes::~CPropPageListBoxes() = default;

void CPropPageListBoxes::InitPage() {
  // Passes FALSE because setting up the controls is not a change by the person.
  UpdateListboxControls(FALSE);
  FitLabelAndPlaceNext(GetDlgItem(IDC_MEMBER_LISTBOXES_LABEL), GetDlgItem(IDC_MEMBER_LISTBOXES_RULE), 0);
}

// For hosts other than variant 1 the enabling depends on a stored option that no box here shows,
// so it is worked out again whenever the page comes to the front.
BOOL CPropPageListBoxes::OnSetActive() {
  UpdateListboxControls(FALSE);
  return COptionPage::OnSetActive();
}

// Only enabling and showing: a box that depends on another changes its tick only when the
// person clicks the one it depends on, so opening the page rewrites no option. The acronym
// boxes follow the master switch and the boxes they depend on.
void CPropPageListBoxes::UpdateListboxControls(BOOL bModified) {
  SetPageModified(bModified);
  const OptionsState& s = *Settings;
  const bool variant1 = s.HostVariant == 1;
  // Variant 1 has no use for the default content box, and its master box gets a caption of its own
  // to match the different field it stands for.
  if (variant1) {
    EnableControl(IDC_CONTENT_FROM_DEFAULT_INTELLISENSE, FALSE);
    HideControl(IDC_CONTENT_FROM_DEFAULT_INTELLISENSE);
    CString caption;
    caption.LoadString(IDS_CAPTION_LISTBOXES_ENABLED);
    SetDlgItemText(IDC_LISTBOXES_ENABLED, caption);
  }
  // From version 8 the master box cannot be changed here, whatever the variant. The later enabling
  // of that box is limited to versions below 8 and so does not undo this.
  if (s.HostVersion >= 8) EnableControl(IDC_LISTBOXES_ENABLED, FALSE);
  // The test near the end that enables this box is the exact negation of this one, so a box hidden
  // here is not enabled again.
  if (s.HostVersion >= 6 && !variant1) {
    EnableControl(IDC_COMMIT_WITH_INVALID_CHARACTER, FALSE);
    HideControl(IDC_COMMIT_WITH_INVALID_CHARACTER);
  }

  // Variant 1 uses the tick as it stands, applied or not. For the others the master box shows the
  // inverted ManagedListboxesDisabled, so its tick cannot answer this and the stored
  // ListboxesEnabled is used instead.
  const BOOL on = variant1 ? IsDlgButtonChecked(IDC_LISTBOXES_ENABLED) == BST_CHECKED : Options().ListboxesEnabled != 0;
  // Outside variant 1 the box is itself subject to ListboxesEnabled: with that option off, even
  // the C# switch is disabled.
  if (!variant1 && s.HostVersion < 8) EnableControl(IDC_LISTBOXES_ENABLED, on);
  for (UINT nID : kFollowMaster) EnableControl(nID, on);
  // Starts a chain in which each box needs the one before it: master, shrink, allow acronyms,
  // prefer acronyms. With the master on, shrink ticked and acronyms unticked, the allow box is
  // enabled and the prefer box is not.
  const BOOL shrink = on && IsDlgButtonChecked(IDC_SHRINK_LISTBOXES) == BST_CHECKED;
  EnableControl(IDC_ALLOW_ACRONYMS, shrink);
  EnableControl(IDC_PREFER_ACRONYMS, shrink && IsDlgButtonChecked(IDC_ALLOW_ACRONYMS) == BST_CHECKED);
  if (s.HostVersion < 6 || variant1) EnableControl(IDC_COMMIT_WITH_INVALID_CHARACTER, on);
  if (!variant1) EnableControl(IDC_CONTENT_FROM_DEFAULT_INTELLISENSE, on);
}

// Both acronym boxes are cleared here because CheckDlgButton sends no BN_CLICKED, so
// OnAcronymsClicked does not run for the first of them. Ticking shrink again enables the allow box
// but does not bring the old ticks back.
void CPropPageListBoxes::OnShrinkClicked() {
  if (IsDlgButtonChecked(IDC_SHRINK_LISTBOXES) != BST_CHECKED) {
    CheckDlgButton(IDC_ALLOW_ACRONYMS, BST_UNCHECKED);
    CheckDlgButton(IDC_PREFER_ACRONYMS, BST_UNCHECKED);
  }
  // Comes after the ticks are cleared, since the enabling is computed from them.
  UpdateListboxControls(TRUE);
}

void CPropPageListBoxes::OnListboxesEnabledClicked() {
  // Only for variant 1 does this box control the others. Elsewhere it is one option among many,
  // and its click just marks the page as changed.
  if (Settings->HostVariant == 1)
    UpdateListboxControls(TRUE);
  else
    SetPageModified(TRUE);
}

void CPropPageListBoxes::OnAcronymsClicked() {
  SetPageModified(TRUE);
  const BOOL acronyms = IsDlgButtonChecked(IDC_ALLOW_ACRONYMS) == BST_CHECKED;
  // Setting this one box is enough: the allow box can be clicked only while the master and shrink
  // conditions already hold.
  EnableControl(IDC_PREFER_ACRONYMS, acronyms);
  if (!acronyms) CheckDlgButton(IDC_PREFER_ACRONYMS, BST_UNCHECKED);
}

void CPropPageListBoxes::OnDefaultIntellisenseClicked() {
  SetPageModified(TRUE);
  // The message is for host version 1 and for clearing the box; ticking it, or any other version,
  // just marks the page as changed.
  if (Settings->HostVersion == 1 && IsDlgButtonChecked(IDC_CONTENT_FROM_DEFAULT_INTELLISENSE) != BST_CHECKED)
    MessageBox(
        "You must enable or disable Statement Completion Options in Tools|Options|Editor and restart the IDE before "
        "a change takes effect.",
        "Restart Required", MB_ICONWARNING | MB_OK);
}
