/*
 * Shows the general options and packs three mouse click actions into the single value
 * ClickActions. Plain boxes and the item count go through the tables given to COptionPage; each
 * click action is a tick box plus a list, handled here row by row. InitPage must fill the lists
 * before LoadClickAction can show a stored action, because the number of items decides which
 * actions are valid. On saving, DoDataExchange compares every row with what was loaded and writes
 * back the four bits of those that differ.
 */
#include "options/CPropPageGeneral.h"

#include <stddef.h>

#include "options/OptionPageLayout.h"
#include "resources/resource.h"

namespace {

constexpr COLORREF kMagenta = 0xFF00FF;

const PageTipRow kTips[] = {
    {IDC_SHOW_PASTE_MENU, TipKind::Option, IDS_SHOW_PASTE_MENU, IDB_PASTE_MENU, kMagenta, TRUE, "clipboard"},
    {IDC_PASTE_MENU_ITEMS_LABEL, TipKind::Resource, IDS_PASTE_MENU_ITEMS_LABEL},
    {IDC_SURROUND_SELECTION, TipKind::Option, IDS_SURROUND_SELECTION, IDB_SURROUND_SELECTION, kMagenta, TRUE,
     "surround"},
    {IDC_DOUBLE_KEY_REPEAT_RATE, TipKind::Resource, IDS_DOUBLE_KEY_REPEAT_RATE},
    {IDC_OLD_CONTEXT_MENU_ON_SHIFT_RIGHT_CLICK, TipKind::Option, IDS_OLD_CONTEXT_MENU_ON_SHIFT_RIGHT_CLICK,
     IDI_PRODUCT_LOGO, kMagenta, FALSE, "menu"},
    {IDC_OLD_CONTEXT_MENU_IN_MARGIN, TipKind::Option, IDS_OLD_CONTEXT_MENU_IN_MARGIN, IDI_PRODUCT_LOGO, kMagenta, FALSE,
     "menu"},
    {IDC_CTRL_CLICK_EXECUTE, TipKind::Resource, IDS_CTRL_CLICK_EXECUTE},
    {IDC_ALT_CLICK_EXECUTE, TipKind::Resource, IDS_ALT_CLICK_EXECUTE},
    {IDC_MIDDLE_CLICK_EXECUTE, TipKind::Resource, IDS_MIDDLE_CLICK_EXECUTE},
    {IDC_PASTE_MENU_ITEM_COUNT, TipKind::Resource, IDS_PASTE_MENU_ITEM_COUNT},
};

// ClickActions is missing here because one field serves three rows of controls; DoDataExchange
// unpacks and packs it.
const PageExchangeRow kExchange[] = {
    {IDC_SHOW_PASTE_MENU, ExchangeKind::Check, offsetof(OptionValues, ShowPasteMenu)},
    {IDC_SURROUND_SELECTION, ExchangeKind::Check, offsetof(OptionValues, SurroundSelection)},
    {IDC_DOUBLE_KEY_REPEAT_RATE, ExchangeKind::Check, offsetof(OptionValues, DoubleKeyRepeatRate)},
    {IDC_OLD_CONTEXT_MENU_ON_SHIFT_RIGHT_CLICK, ExchangeKind::Check,
     offsetof(OptionValues, OldContextMenuOnShiftRightClick)},
    {IDC_OLD_CONTEXT_MENU_IN_MARGIN, ExchangeKind::Check, offsetof(OptionValues, OldContextMenuInMargin)},
};

const PageSpinRow kSpins[] = {
    {IDC_PASTE_MENU_ITEM_COUNT, IDC_PASTE_MENU_ITEM_COUNT_SPIN, offsetof(OptionValues, PasteMenuItemCount), 1, 99},
};

const PageTables kTables{kTips, kExchange, kSpins, {}};

// Ctrl+Left-Click, Alt+Left-Click and Middle-Click, each in four bits of ClickActions.
struct ClickActionRow {
  UINT Execute;
  UINT List;
  UINT Text;  // the help text of the box and of the label before it
};
// The position in this table is the index i used throughout and also picks the bits: row 0 has
// bits 0 to 3, row 1 bits 4 to 7, row 2 bits 8 to 11. Reordering the rows would give stored
// options another meaning.
const ClickActionRow kClickActions[CPropPageGeneral::ClickActionCount] = {
    {IDC_CTRL_CLICK_EXECUTE, IDC_CTRL_CLICK_ACTION, IDS_CTRL_CLICK_EXECUTE},
    {IDC_ALT_CLICK_EXECUTE, IDC_ALT_CLICK_ACTION, IDS_ALT_CLICK_EXECUTE},
    {IDC_MIDDLE_CLICK_EXECUTE, IDC_MIDDLE_CLICK_ACTION, IDS_MIDDLE_CLICK_EXECUTE},
};

// The list items: action n is item n - 1. The old context menu is for hosts below version 5.
const char* const kActionItems[] = {"Goto", "Goto Related", "Dx Context Menu", "Dx Context Menu (old)"};
// Limits the list to the first three items, which works because the old context menu stands last.
constexpr int kActionItemsFromVersion5 = 3;

constexpr int kActionBits = 4;
// One action's four bits, so a stored action can be 0 to 15. A value of 0x021 means action 1 for
// Ctrl, 2 for Alt and none for the middle button.
constexpr INT32 kActionMask = 0xF;

// The boxes of hosts below version 5.
const UINT kOldContextMenus[] = {IDC_OLD_CONTEXT_MENU_IN_MARGIN, IDC_OLD_CONTEXT_MENU_ON_SHIFT_RIGHT_CLICK};

// The labels before the "Execute" boxes have no id of their own.
constexpr UINT kLabelId = LOWORD(IDC_UNNAMED);

}  // namespace

IMPLEMENT_DYNAMIC(CPropPageGeneral, COptionPage)

BEGIN_MESSAGE_MAP(CPropPageGeneral, COptionPage)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_CTRL_CLICK_EXECUTE, IDC_CTRL_CLICK_EXECUTE, OnExecuteClicked)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_ALT_CLICK_EXECUTE, IDC_MIDDLE_CLICK_EXECUTE, OnExecuteClicked)
  ON_CONTROL(STN_CLICKED, kLabelId, OnLabelClicked)
  ON_BN_CLICKED(IDC_SURROUND_SELECTION, OnOptionChanged)
  ON_BN_CLICKED(IDC_SHOW_PASTE_MENU, OnOptionChanged)
  ON_BN_CLICKED(IDC_DOUBLE_KEY_REPEAT_RATE, OnOptionChanged)
  ON_BN_CLICKED(IDC_OLD_CONTEXT_MENU_ON_SHIFT_RIGHT_CLICK, OnOptionChanged)
  ON_CBN_SELCHANGE(IDC_CTRL_CLICK_ACTION, OnOptionChanged)
  ON_CBN_SELCHANGE(IDC_ALT_CLICK_ACTION, OnOptionChanged)
  ON_CBN_SELCHANGE(IDC_MIDDLE_CLICK_ACTION, OnOptionChanged)
  ON_EN_CHANGE(IDC_PASTE_MENU_ITEM_COUNT, OnOptionChanged)
END_MESSAGE_MAP()

CPropPageGeneral::CPropPageGeneral() : COptionPage(IDD_GENERAL, kTables), LoadedClickAction{} {}

CPropPageGeneral::~CPropPageGeneral() = default;

void CPropPageGeneral::DoDataExchange(CDataExchange* pDX) {
  COptionPage::DoDataExchange(pDX);
  // Ties each Execute member to the box of the same row; DDX_Control attaches the window on the
  // first exchange and leaves it attached on later ones.
  for (int i = 0; i < ClickActionCount; ++i) DDX_Control(pDX, static_cast<int>(kClickActions[i].Execute), Execute[i]);
  INT32& actions = Options().ClickActions;
  for (int i = 0; i < ClickActionCount; ++i) {
    if (!pDX->m_bSaveAndValidate) {
      LoadClickAction(i);
      continue;
    }
    // An action that the lists cannot show (an old host's, or no action at all) stays as it
    // was stored until the person changes its row.
    const INT32 shown = ShownClickAction(i);
    if (shown == LoadedClickAction[i]) continue;
    const int shift = kActionBits * i;
    // Clears this row's four bits and puts the new action there, leaving the other rows alone.
    // With 0x021, row 1 and action 3, the shift is 4, clearing gives 0x001 and the result is
    // 0x031.
    actions = (actions & ~(kActionMask << shift)) | (shown << shift);
  }
}

// Tolerates an empty list: items is then 0, no action is valid, and the selection sent is -1,
// which selects nothing. InitPage therefore calls it again once the lists are filled.
void CPropPageGeneral::LoadClickAction(int i) {
  const ClickActionRow& row = kClickActions[i];
  const INT32 action = (Options().ClickActions >> (kActionBits * i)) & kActionMask;
  const int items = static_cast<int>(SendDlgItemMessage(static_cast<int>(row.List), CB_GETCOUNT));
  // An action beyond the list counts as not valid: action 4 with three items leaves the box
  // unticked.
  const bool valid = action >= 1 && action <= items;
  // Without a valid action the list still offers a choice for when the box is ticked: item i + 1,
  // limited to the item count. Row 0 proposes the first item and row 2 the third.
  const int selection = valid ? action : (i + 1 < items ? i + 1 : items);
  CheckDlgButton(static_cast<int>(row.Execute), valid ? BST_CHECKED : BST_UNCHECKED);
  SendDlgItemMessage(static_cast<int>(row.List), CB_SETCURSEL, static_cast<WPARAM>(selection - 1));
  EnableControl(row.List, valid);
  // Read back from the controls, so it must come after the tick and the selection are set. An
  // invalid action is remembered as 0, the same value an unticked box gives on saving.
  LoadedClickAction[i] = ShownClickAction(i);
}

INT32 CPropPageGeneral::ShownClickAction(int i) const {
  const ClickActionRow& row = kClickActions[i];
  if (IsDlgButtonChecked(static_cast<int>(row.Execute)) != BST_CHECKED) return 0;
  const LRESULT selection = SendDlgItemMessage(static_cast<int>(row.List), CB_GETCURSEL);
  // CB_ERR is negative, so a ticked box with nothing selected counts as no action.
  return selection < 0 ? 0 : static_cast<INT32>(selection) + 1;
}

void CPropPageGeneral::InitPage() {
  const int items = Settings->HostVersion < 5 ? static_cast<int>(std::size(kActionItems)) : kActionItemsFromVersion5;
  for (const ClickActionRow& row : kClickActions) {
    for (int k = 0; k < items; ++k)
      SendDlgItemMessage(static_cast<int>(row.List), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kActionItems[k]));
    // The label before the box shares its help text.
    CWnd* pLabel = GetDlgItem(static_cast<int>(row.Execute))->GetWindow(GW_HWNDPREV);
    SIZE noIconSize{0, 0};
    const RECT whole{0, 0, 0, 0};
    // The label is found as the window just before the box, since its id is shared; this relies on
    // the order of the controls in the dialog.
    ToolTip.AddTipFromResource(pLabel, row.Text, IDI_PRODUCT_LOGO, &noIconSize, &whole, 0);
  }
  // Needs the filled lists, because LoadClickAction checks actions against the item count.
  for (int i = 0; i < ClickActionCount; ++i) LoadClickAction(i);
  if (Settings->HostVersion >= 5) {
    for (UINT nID : kOldContextMenus) {
      // Disabled as well as hidden, since a hidden control that is still enabled can react to its
      // access key.
      EnableControl(nID, FALSE);
      HideControl(nID);
    }
  }
  CWnd* pEdit = GetDlgItem(IDC_PASTE_MENU_ITEM_COUNT);
  CWnd* pSpin = GetDlgItem(IDC_PASTE_MENU_ITEM_COUNT_SPIN);
  // Each call's second control is the anchor of the next call, so the order of these three
  // matters.
  FitCheckBoxAndPlaceNext(GetDlgItem(IDC_SHOW_PASTE_MENU), pEdit, 3);
  PlaceControlRightOf(pEdit, pSpin, 0);
  PlaceControlRightOf(pSpin, GetDlgItem(IDC_PASTE_MENU_ITEMS_LABEL), 3);
}

void CPropPageGeneral::OnExecuteClicked(UINT nID) {
  OnOptionChanged();
  for (const ClickActionRow& row : kClickActions)
    if (row.Execute == nID) EnableControl(row.List, IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED);
}

// A click on a label's text clicks the "Execute" box after it.
void CPropPageGeneral::OnLabelClicked() {
  // The labels share one id, so the id cannot tell which was clicked; for WM_COMMAND the lParam
  // holds the window of the sending control.
  HWND hLabel = reinterpret_cast<HWND>(GetCurrentMessage()->lParam);
  // BM_CLICK toggles the box and makes it send BN_CLICKED, so OnExecuteClicked runs just as for a
  // click on the box itself.
  if (HWND hBox = ::GetWindow(hLabel, GW_HWNDNEXT)) ::SendMessage(hBox, BM_CLICK, 0, 0);
}
