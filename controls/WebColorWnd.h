// The chooser's list of 141 named web colours in hue order; a colour chosen here carries the
// web-list flag.
#pragma once
#include "controls/ColourListBox.h"

class CWebColorWnd : public CColourListBox {
  DECLARE_DYNAMIC(CWebColorWnd)
 public:
  // TRUE when the list was created and filled.
  BOOL Create(int x, int y, CWnd* pParent, UINT nID);
  // Selects the first entry of the value's colour (its web-list flag ignored); without a match
  // nothing is selected.
  void SelectColour(COLORREF colour);

  COLORREF GetEntryValue(int nIndex) const override;
  COLORREF GetSwatchColour(int nIndex) const override;
};
