/*
 * Fills a list box with names whose item data is a system colour index or the automatic marker,
 * and turns a row into a value or a swatch by asking Windows for the colour at that moment. No
 * colour is cached, so an answer reflects the system colours as they are when it is given.
 * SelectColour goes the other way, from a stored value back to a row.
 */
#include "controls/SysColorWnd.h"

#include "controls/ColourValue.h"

namespace {

struct SystemEntry {
  LPCSTR Name;
  DWORD_PTR Data;
};

// Automatic must stay first: SelectColour picks row 0 for it without searching.
const SystemEntry kSystemEntries[] = {
    {"Automatic", SYSCOLOR_AUTOMATIC_DATA},
    {"Scroll Bars", COLOR_SCROLLBAR},
    {"Desktop", COLOR_BACKGROUND},
    {"Active Title Bar", COLOR_ACTIVECAPTION},
    {"Inactive Title Bar", COLOR_INACTIVECAPTION},
    {"Menu Bar", COLOR_MENU},
    {"Window Background", COLOR_WINDOW},
    {"Window Frame", COLOR_WINDOWFRAME},
    {"Menu Text", COLOR_MENUTEXT},
    {"Window Text", COLOR_WINDOWTEXT},
    {"Active Title Bar Text", COLOR_CAPTIONTEXT},
    {"Active Border", COLOR_ACTIVEBORDER},
    {"Inactive Border", COLOR_INACTIVEBORDER},
    {"Application Workspace", COLOR_APPWORKSPACE},
    {"Highlight", COLOR_HIGHLIGHT},
    {"Highlight Text", COLOR_HIGHLIGHTTEXT},
    {"Button Face", COLOR_BTNFACE},
    {"Button Shadow", COLOR_BTNSHADOW},
    {"Disabled Text", COLOR_GRAYTEXT},
    {"Button Text", COLOR_BTNTEXT},
    {"Inactive Title Text", COLOR_INACTIVECAPTIONTEXT},
    {"Button Highlight", COLOR_BTNHIGHLIGHT},
    {"Button Dark Shadow", COLOR_3DDKSHADOW},
    {"Button Light Shadow", COLOR_3DLIGHT},
    {"Tooltip Text", COLOR_INFOTEXT},
    {"Tooltip", COLOR_INFOBK},
};

// The colour of the "Automatic" entry in the list, and the white of its swatch.
constexpr COLORREF kAutomaticEntryColour = 0xFEFFFF;
constexpr COLORREF kAutomaticSwatch = 0xFFFFFF;

}  // namespace

IMPLEMENT_DYNAMIC(CSysColorWnd, CColourListBox)

BOOL CSysColorWnd::Create(int x, int y, CWnd* pParent, UINT nID) {
  if (!CColourListBox::Create(x, y, pParent, nID)) return FALSE;
  for (const SystemEntry& entry : kSystemEntries) {
    const int index = AddString(entry.Name);
    // AddString reports failure with a negative index; this method then leaves the window in place
    // with the rows added so far.
    if (index < 0) return FALSE;
    SetItemData(index, entry.Data);
  }
  return TRUE;
}

COLORREF CSysColorWnd::GetEntryValue(int nIndex) const {
  // The marker is tested first because it is no index that GetSysColor could take.
  if (GetItemData(nIndex) == SYSCOLOR_AUTOMATIC_DATA) return ColourAutomatic;
  return ::GetSysColor(static_cast<int>(GetItemData(nIndex))) | ColourFromSystemList;
}

COLORREF CSysColorWnd::GetSwatchColour(int nIndex) const {
  if (GetItemData(nIndex) == SYSCOLOR_AUTOMATIC_DATA) return kAutomaticSwatch;
  return ::GetSysColor(static_cast<int>(GetItemData(nIndex)));
}

void CSysColorWnd::SelectColour(COLORREF colour) {
  int found = -1;
  if (IsAutomaticColour(colour)) {
    found = 0;
  } else if (IsSystemListColour(colour)) {
    // The flag is stripped because the GetSysColor results compared below carry none.
    const COLORREF rgb = colour & ColourRgbMask;
    for (int i = 0; i < GetCount() && found < 0; ++i) {
      const DWORD_PTR data = GetItemData(i);
      // Row 0 compares as 0xFEFFFF, so a stored white, 0xFFFFFF, passes over Automatic and lands
      // on the first system colour that is white now.
      const COLORREF current =
          data == SYSCOLOR_AUTOMATIC_DATA ? kAutomaticEntryColour : ::GetSysColor(static_cast<int>(data));
      if (current == rgb) found = i;
    }
  }
  SetCurSel(found);
}
