// Layout helpers of the option pages, used after their controls exist. Sizes are pixels of the
// page's client coordinates.
#pragma once
#include <afxwin.h>

// Moves `pOther` (keeping its size and z-order) so that its left edge is `nGap` pixels right of
// `pControl` and it is centred vertically on it.
void PlaceControlRightOf(CWnd* pControl, CWnd* pOther, int nGap);
// The width of the window's text in its font with its mnemonics resolved, plus the check box
// glyph for a check box; the height is the window's own.
CSize GetCheckBoxTextWidth(CWnd* pWnd, BOOL bIsCheckBox);
// Fits the check box to its caption and places `pNext` right of it.
void FitCheckBoxAndPlaceNext(CWnd* pCheckBox, CWnd* pNext, int nGap);
// Fits the label to its text and places `pNext` right of it, keeping the next one's right edge.
void FitLabelAndPlaceNext(CWnd* pLabel, CWnd* pNext, int nGap);
