/*
 * Turns the mouse and keyboard input of an owner-drawn list box into colour choices, sent to the
 * parent as a WM_NOTIFY record. All choices pass through Choose, which asks the derived class for
 * the entry's value. The same selection-change notification arrives for clicks and for keys, so a
 * flag held during default key handling tells them apart. Losing the focus is passed on to the
 * chooser, which decides whether to close.
 */
#include "controls/ColourListBox.h"

#include "controls/ColorChooser.h"
#include "controls/ColourMessages.h"

IMPLEMENT_DYNAMIC(CColourListBox, CListBox)

BEGIN_MESSAGE_MAP(CColourListBox, CListBox)
  ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelChange)
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
  ON_WM_CHAR()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace {
// LBS_HASSTRINGS makes the owner-drawn list keep its texts, which DrawItem reads back. Without
// WS_VISIBLE the list starts hidden.
constexpr DWORD kListStyle = WS_CHILD | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_OWNERDRAWFIXED |
                             LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT;
static_assert(kListStyle == 0x40A10551);
}  // namespace

BOOL CColourListBox::Create(int x, int y, CWnd* pParent, UINT nID) {
  return CListBox::Create(kListStyle, CRect(x, y, x, y), pParent, nID);
}

void CColourListBox::Choose(int nIndex) {
  // GetCurSel gives -1 when nothing is selected, and callers pass that straight in.
  if (nIndex < 0 || nIndex >= GetCount()) return;
  SendColourNotify(m_hWnd, COLOUR_NOTIFY_SELECT, GetEntryValue(nIndex));
}

void CColourListBox::OnSelChange() {
  if (!m_bKeyboardMove) Choose(GetCurSel());
}

// A click on the entry that is already selected changes no selection, so the list box reports
// nothing: that click chooses too.
void CColourListBox::OnLButtonDown(UINT, CPoint point) {
  // Has to be read before Default, which may move the selection to the clicked entry.
  const int before = GetCurSel();
  BOOL outside = TRUE;
  const int index = static_cast<int>(ItemFromPoint(point, outside));
  Default();
  // A click on another entry fails `index == before` and is reported by OnSelChange instead, so no
  // click chooses twice. The window is checked because default handling sends notifications that
  // could end it.
  if (!outside && index == before && ::IsWindow(m_hWnd) && GetCurSel() == index) Choose(index);
}

void CColourListBox::OnKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_RETURN || nChar == VK_SPACE) {
    Choose(GetCurSel());
    return;
  }
  // The list box sends its selection change from inside Default, so the flag must cover exactly
  // that call.
  m_bKeyboardMove = true;
  Default();
  m_bKeyboardMove = false;
}

void CColourListBox::OnChar(UINT nChar, UINT, UINT) {
  if (nChar == '\r' || nChar == ' ') return;  // the key itself chose
  // Typing a letter can also move the selection to a matching entry, which is no choice either.
  m_bKeyboardMove = true;
  Default();
  m_bKeyboardMove = false;
}

void CColourListBox::OnKillFocus(CWnd* pNewWnd) {
  CListBox::OnKillFocus(pNewWnd);
  if (CColorChooser* chooser = CColorChooser::FromChild(this)) chooser->OnColourWindowKillFocus(pNewWnd);
}

void CColourListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
  const int index = static_cast<int>(lpDrawItemStruct->itemID);
  // An empty list is drawn with item -1. Changes of focus alone draw nothing.
  if (index < 0 || !(lpDrawItemStruct->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
  const HGDIOBJ oldFont = pDC->SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);

  const CRect item(lpDrawItemStruct->rcItem);
  // The swatch is a square as high as the row: for a row from (0, 0) with height 16 it ends up
  // from 2 to 16 across and 1 to 15 down, and the text starts at 17.
  CRect swatch(item.left, item.top, item.left + item.Height(), item.bottom);
  swatch.DeflateRect(1, 1);
  swatch.OffsetRect(1, 0);
  CRect text(swatch.right + 1, item.top, item.right, item.bottom);

  const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
  const COLORREF oldText = pDC->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  pDC->FillRect(item, CBrush::FromHandle(::GetSysColorBrush(selected ? COLOR_ACTIVECAPTION : COLOR_WINDOW)));

  CBrush swatchBrush(GetSwatchColour(index));
  const HGDIOBJ oldPen = pDC->SelectObject(::GetStockObject(BLACK_PEN));
  const HGDIOBJ oldBrush = pDC->SelectObject(swatchBrush.m_hObject);
  pDC->Rectangle(swatch);
  // The brush must leave the DC before `swatchBrush` is destroyed at the end of the function.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);

  CString label;
  GetText(index, label);
  pDC->DrawText(label, text, DT_SINGLELINE | DT_VCENTER);

  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(oldFont);
}
