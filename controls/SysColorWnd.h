// The chooser's list of system colours: "Automatic" and the 25 system colours, each drawn in
// its current colour. A system colour chosen here carries the system-list flag and its value at
// the time of choosing; "Automatic" gives the automatic value.
#pragma once
#include "controls/ColourListBox.h"

// The item data of the "Automatic" entry; the others hold their system colour index.
constexpr DWORD_PTR SYSCOLOR_AUTOMATIC_DATA = 0x04171969;

class CSysColorWnd : public CColourListBox {
  DECLARE_DYNAMIC(CSysColorWnd)
 public:
  // TRUE when the list was created and filled.
  BOOL Create(int x, int y, CWnd* pParent, UINT nID);
  // The automatic value selects "Automatic"; a system-list value the first entry whose
  // current colour it holds; anything else selects nothing.
  void SelectColour(COLORREF colour);

  COLORREF GetEntryValue(int nIndex) const override;
  COLORREF GetSwatchColour(int nIndex) const override;
};
