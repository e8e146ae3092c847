/*
 * Runs an owner-drawn drag list box whose items can be edited in place, moved with Alt and the
 * arrow keys, or dragged. BeginEditItem lays an edit control, and optionally a browse button, over
 * an item; those controls report back through the registered message, and OnInPlaceCtrlMsg
 * consults AcceptEditedItem before EndEditItem stores or restores the text. m_nEditedItem is the
 * shared lock: it is -1 when no item is edited, and any other value blocks a second edit and
 * refuses drags. Item text travels as UTF-16 through SendWideMessage. Changing a text means
 * deleting and reinserting the item, so callers must set the selection again afterwards.
 */
#include "controls/ListBoxEx.h"

#include "controls/InPlaceNotify.h"

#include <algorithm>

namespace {

// The list box's own copy of the registered message, for its message map.
const UINT s_ipcCtrlMsg = ::RegisterWindowMessageA("ipc_CtrlMsg");

// The styles the list needs. Its selection stays single: a drag list drags one item, and a list
// box keeps the selection kind it was made with.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                             LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT | LBS_DISABLENOSCROLL;

}  // namespace

IMPLEMENT_DYNCREATE(CListBoxEx, CDragListBox)

CListBoxEx::CListBoxEx() = default;

CListBoxEx::~CListBoxEx() {
  // The window goes first, while the edit and button objects still exist to take their own
  // destruction messages.
  DestroyWindow();
  DestroyInPlaceControls();
}

BEGIN_MESSAGE_MAP(CListBoxEx, CDragListBox)
  ON_WM_CREATE()
  ON_REGISTERED_MESSAGE(s_ipcCtrlMsg, OnInPlaceCtrlMsg)
  ON_WM_KEYDOWN()
  ON_WM_SYSKEYDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

// ---- creation -------------------------------------------------------------------------------------

void CListBoxEx::PreSubclassWindow() {
  // A control attached to an existing window, such as one from a dialog template, never gets
  // OnCreate, so the styles and the in-place controls are set up here too.
  ModifyStyle(0, kListStyle, SWP_SHOWWINDOW);
  ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_SHOWWINDOW);
  CDragListBox::PreSubclassWindow();
  CreateInPlaceControls();
}

BOOL CListBoxEx::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= kListStyle;
  cs.dwExStyle |= WS_EX_CLIENTEDGE;
  return CDragListBox::PreCreateWindow(cs);
}

int CListBoxEx::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDragListBox::OnCreate(lpCreateStruct) == -1) return -1;
  CreateInPlaceControls();
  return 0;
}

void CListBoxEx::DestroyInPlaceControls() {
  delete m_pEdit;
  m_pEdit = nullptr;
  delete m_pButton;
  m_pButton = nullptr;
}

void CListBoxEx::CreateInPlaceControls() {
  // A window made through MFC's Create comes here from both PreSubclassWindow and OnCreate.
  // Destroying the old pair first makes repeated calls harmless and leaves both pointers null when
  // there is no window.
  DestroyInPlaceControls();
  if (m_hWnd == nullptr) return;
  m_pEdit = new CInPlaceEdit;
  m_pEdit->Create(m_dwEditStyle | WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), this, kInPlaceEditId);
  m_pEdit->SetFont(GetFont(), TRUE);
  m_pButton = new CInPlaceButton;
  m_pButton->Create("...", WS_CHILD, CRect(0, 0, 0, 0), this, kInPlaceButtonId);
  m_pButton->SetFont(GetFont(), TRUE);
}

void CListBoxEx::SetEditStyle(DWORD dwStyle) {
  if (dwStyle == m_dwEditStyle) return;
  m_dwEditStyle = dwStyle;
  // The style takes effect only when the edit is created, so an existing pair is rebuilt. Before
  // that the new value is just kept for CreateInPlaceControls.
  if (m_pEdit != nullptr || m_pButton != nullptr) CreateInPlaceControls();
}

// ---- items -----------------------------------------------------------------------------------------

int CListBoxEx::AddWideString(LPCWSTR lpszItem) {
  return static_cast<int>(SendWideMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

CStringW CListBoxEx::GetItemTextW(int nItem) const {
  const LRESULT length = SendWideMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nItem));
  // An index outside the list ends in an exception, not an empty string, so callers check the
  // range first.
  if (length == LB_ERR) AfxThrowInvalidArgException();
  CStringW text;
  // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes; GetBufferSetLength reserves
  // room for it beyond the given length.
  SendWideMessage(LB_GETTEXT, static_cast<WPARAM>(nItem),
                  reinterpret_cast<LPARAM>(text.GetBufferSetLength(static_cast<int>(length))));
  text.ReleaseBuffer();
  return text;
}

void CListBoxEx::SetItemTextW(int nItem, LPCWSTR lpszText) { ReplaceItem(nItem, lpszText, GetItemData(nItem)); }

void CListBoxEx::ReplaceItem(int nItem, LPCWSTR lpszText, DWORD_PTR dwData) {
  // A list box has no message that changes an item's text. Deleting the item loses its data and
  // its selection: the data is passed in and set again here, the selection is left to the caller.
  // Redrawing is off in between so the gap does not show.
  SetRedraw(FALSE);
  DeleteString(static_cast<UINT>(nItem));
  SendWideMessage(LB_INSERTSTRING, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpszText));
  SetItemData(nItem, dwData);
  SetRedraw(TRUE);
}

void CListBoxEx::SwapItems(int nFirst, int nSecond) {
  if (nFirst == nSecond) return;
  const int low = std::min(nFirst, nSecond), high = std::max(nFirst, nSecond);
  // Both texts and both data values are read before the first replacement, which overwrites the
  // lower item.
  const CStringW lowText = GetItemTextW(low), highText = GetItemTextW(high);
  const DWORD_PTR lowData = GetItemData(low), highData = GetItemData(high);
  ReplaceItem(low, highText, highData);
  ReplaceItem(high, lowText, lowData);
}

void CListBoxEx::DeleteItemAt(int nItem) { DeleteString(static_cast<UINT>(nItem)); }

// ---- editing ---------------------------------------------------------------------------------------

BOOL CListBoxEx::IsEditing() const { return m_pEdit != nullptr && m_pEdit->IsWindowVisible(); }

CStringW CListBoxEx::GetEditText() const { return IsEditing() ? m_pEdit->GetTextW() : CStringW(); }

void CListBoxEx::SetEditText(LPCWSTR lpszText) {
  if (!IsEditing()) return;
  m_pEdit->SetTextW(lpszText);
  // Taking the focus back lets typing go on after the browse button had it.
  m_pEdit->SetFocus();
}

void CListBoxEx::BeginEditItem(int nItem) {
  if (!m_bAllowEdit || m_nEditedItem != -1 || m_pEdit == nullptr) return;
  // An index of -1 stands for the current item. An index at or past the end appends an empty item
  // and edits that: with 3 items, both 3 and 7 become 3, the new last index.
  if (nItem == -1) nItem = m_nCurrentItem;
  if (nItem < 0) return;
  if (nItem >= GetCount()) {
    nItem = GetCount();
    AddWideString(u"");
  }
  // Selecting the item also scrolls it into view, so this must come before GetItemRect.
  SetCurSel(nItem);
  m_nCurrentItem = m_nEditedItem = nItem;
  m_strSavedText = GetItemTextW(nItem);

  CRect item;
  GetItemRect(nItem, &item);
  m_rcButton = item;
  m_rcEdit = item;
  // For an item from x 0 to 200 and y 40 to 56, the edit spans x 5 to 195 and y 38 to 58. With the
  // browse button the edit stops at 170 and the button takes 170 to 195.
  m_rcEdit.left += 5;
  m_rcEdit.right -= (m_dwEditStyle & kBrowseButton) ? 30 : 5;
  m_rcEdit.InflateRect(0, 2);
  m_pEdit->SetTextW(m_strSavedText);
  m_pEdit->ShowAt(m_rcEdit);
  if (m_dwEditStyle & kBrowseButton) {
    m_rcButton.left = m_rcEdit.right;
    m_rcButton.right -= 5;
    m_rcButton.InflateRect(0, 2);
    m_pButton->ShowAt(m_rcButton);
  }
}

void CListBoxEx::EndEditItem(BOOL bCancel) {
  if (m_pEdit != nullptr) m_pEdit->HideInPlaceControl();
  if (m_pButton != nullptr) m_pButton->HideInPlaceControl();
  const int item = m_nEditedItem;
  if (item >= 0 && item < GetCount()) {
    const CStringW text = bCancel ? m_strSavedText : m_pEdit->GetTextW();
    // An empty text removes the item. Cancelling a newly appended item therefore makes it
    // disappear again, since its saved text is empty.
    if (text.IsEmpty()) {
      DeleteItemAt(item);
    } else {
      SetItemTextW(item, text);
      SetCurSel(item);
    }
  }
  m_nEditedItem = -1;
  // The edit reached 2 pixels past the item above and below, so the neighbouring items need
  // repainting too.
  Invalidate(TRUE);
}

LRESULT CListBoxEx::OnInPlaceCtrlMsg(WPARAM, LPARAM lParam) {
  const auto* notify = reinterpret_cast<const InPlaceNotify*>(lParam);
  if (notify == nullptr) return 1;
  switch (notify->nCode) {
    case IPC_KEY:
      if (notify->nValue == VK_ESCAPE) {
        // On Escape AcceptEditedItem is still told, with TRUE for cancelled, but its answer is
        // ignored.
        AcceptEditedItem(m_nEditedItem, TRUE);
        EndEditItem(TRUE);
      } else {
        EndEditItem(AcceptEditedItem(m_nEditedItem, FALSE) <= 0);
      }
      return 1;
    case IPC_BROWSE: BrowseForItem(m_nEditedItem); return 0;
    case IPC_FOCUSLOST: {
      // The focus moving between the edit and its button does not end the editing.
      const HWND to = reinterpret_cast<HWND>(notify->nValue);
      if (to != nullptr && (to == m_pEdit->GetSafeHwnd() || to == m_pButton->GetSafeHwnd())) return 0;
      if (m_nEditedItem != -1) EndEditItem(AcceptEditedItem(m_nEditedItem, FALSE) <= 0);
      return 1;
    }
  }
  return 1;
}

// ---- the actions ------------------------------------------------------------------------------------

BOOL CListBoxEx::AllowEditItem(int) { return TRUE; }
// A result above 0 keeps the edited text; 0 or less makes OnInPlaceCtrlMsg restore the saved one.
// The TRUE here accepts everything.
int CListBoxEx::AcceptEditedItem(int, BOOL) { return TRUE; }
void CListBoxEx::BrowseForItem(int) {}

int CListBoxEx::MoveItemUp(int nItem) {
  if (m_bAllowEdit && nItem >= 1) {
    // The swap drops the selection, so SetCurSel follows it. The return value is the index passed
    // in, whether or not the item moved.
    SwapItems(nItem, nItem - 1);
    SetCurSel(nItem - 1);
  }
  return nItem;
}

int CListBoxEx::MoveItemDown(int nItem) {
  if (m_bAllowEdit && nItem >= 0 && nItem < GetCount() - 1) {
    SwapItems(nItem, nItem + 1);
    SetCurSel(nItem + 1);
  }
  return nItem;
}

void CListBoxEx::AppendAndEditItem() { BeginEditItem(GetCount()); }

int CListBoxEx::DeleteSelectedItem() {
  m_nCurrentItem = GetCurSel();
  if (!m_bAllowEdit || m_nCurrentItem == -1) return m_nCurrentItem;
  DeleteItemAt(m_nCurrentItem);
  const int count = GetCount();
  if (count == 0) return -1;
  // The selection stays at the same index, now held by the following item, or moves to the new
  // last one: deleting index 4 of 5 items selects 3.
  return SetCurSel(std::min(m_nCurrentItem, count - 1));
}

// ---- keyboard and mouse -------------------------------------------------------------------------------

void CListBoxEx::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The base class handles the key first, so GetCurSel below sees the selection after it.
  CDragListBox::OnKeyDown(nChar, nRepCnt, nFlags);
  switch (nChar) {
    case VK_F2:
      m_nCurrentItem = GetCurSel();
      if (m_nCurrentItem != -1 && m_bAllowEdit && AllowEditItem(m_nCurrentItem)) BeginEditItem(m_nCurrentItem);
      break;
    case VK_DELETE:
      if (m_nCurrentItem != -1) DeleteSelectedItem();
      break;
    case VK_INSERT: AppendAndEditItem(); break;
  }
}

void CListBoxEx::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // A move by keyboard needs m_bAllowMove here and m_bAllowEdit inside MoveItemUp and
  // MoveItemDown.
  if ((nFlags & KF_ALTDOWN) && m_bAllowMove) {
    if (nChar == VK_LEFT || nChar == VK_UP) MoveItemUp(GetCurSel());
    if (nChar == VK_RIGHT || nChar == VK_DOWN) MoveItemDown(GetCurSel());
  }
  CDragListBox::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CListBoxEx::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!m_bAllowEdit) return;
  CDragListBox::OnLButtonDblClk(nFlags, point);
  CPoint screen = point;
  ClientToScreen(&screen);
  // ItemFromPt expects screen coordinates and gives -1 when no item is there; FALSE keeps it from
  // scrolling the list.
  const int item = ItemFromPt(screen, FALSE);
  if (item != -1 && AllowEditItem(item)) BeginEditItem(item);
}

void CListBoxEx::OnLButtonDown(UINT nFlags, CPoint point) {
  // With editing off the click goes no further, so the mouse cannot change the selection.
  if (!m_bAllowEdit) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  const int item = ItemFromPt(screen, FALSE);
  if (item == -1) {
    // A click below the last item is also sent to the parent, in the parent's client coordinates,
    // before the list handles it.
    if (CWnd* parent = GetParent()) {
      CPoint inParent = screen;
      parent->ScreenToClient(&inParent);
      parent->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(inParent.x, inParent.y));
    }
  } else if (item != m_nCurrentItem) {
    m_nCurrentItem = item;
  }
  CDragListBox::OnLButtonDown(nFlags, point);
}

void CListBoxEx::OnLButtonUp(UINT nFlags, CPoint point) { CDragListBox::OnLButtonUp(nFlags, point); }

// ---- dragging ---------------------------------------------------------------------------------------------

BOOL CListBoxEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // A drag list sends its notifications to its parent, and MFC reflects them back to this method.
  if (message == AfxGetDragListMessage())
    return OnDragListNotify(reinterpret_cast<const DRAGLISTINFO*>(lParam), pResult);
  return CDragListBox::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CListBoxEx::OnDragListNotify(const DRAGLISTINFO* pInfo, LRESULT* pResult) {
  LRESULT result = TRUE;
  // Dragging moves items: it is an edit action, refused while an item is edited.
  if (m_nEditedItem != -1 || !m_bAllowMove || !m_bAllowEdit) {
    // FALSE in answer to DL_BEGINDRAG stops the drag from starting.
    if (pResult != nullptr) *pResult = FALSE;
    return TRUE;
  }
  const CPoint pt(pInfo->ptCursor);
  switch (pInfo->uNotification) {
    case DL_BEGINDRAG:
      // An empty last item, so that an item can be dropped after the last real one.
      m_bDragPlaceholder = TRUE;
      AddWideString(u"");
      break;
    case DL_DRAGGING: result = Dragging(pt); break;
    case DL_DROPPED: Dropped(GetCurSel(), pt); break;
    case DL_CANCELDRAG: CancelDrag(pt); break;
    default: break;
  }
  if ((pInfo->uNotification == DL_DROPPED || pInfo->uNotification == DL_CANCELDRAG) && m_bDragPlaceholder) {
    m_bDragPlaceholder = FALSE;
    const int sel = GetCurSel();
    // Dropping inserts before the target item, so the placeholder is still last. With 3 items and
    // the placeholder at 3, dropping item 0 on it puts that item at 2, and index 3 is deleted.
    DeleteItemAt(GetCount() - 1);
    if (sel >= 0 && sel < GetCount()) SetCurSel(sel);
  }
  if (pResult != nullptr) *pResult = result;
  return TRUE;
}

void CListBoxEx::DrawInsert(int nItem) {
  // m_nLast names the marker now on screen. Going from 2 to 3 inverts 2 again, which erases it,
  // then draws 3; an unchanged index must be skipped or its marker would vanish. Passing -1 only
  // erases.
  if (nItem != m_nLast) {
    DrawInsertMarker(m_nLast);
    DrawInsertMarker(nItem);
  }
  m_nLast = nItem;
}

// A bar across the gap above the item and a tick at each end, inverted: drawing it twice erases it.
void CListBoxEx::DrawInsertMarker(int nItem) {
  if (nItem == -1) return;
  CRect client;
  GetClientRect(&client);
  CRgn clip;
  clip.CreateRectRgnIndirect(&client);
  CDC* pDC = GetDC();
  pDC->SelectClipRgn(&clip);
  CRect r;
  if (GetItemRect(nItem, &r) != LB_ERR) {
    r.left += 5;
    r.right -= 5;
    const int y = r.top;
    CBrush* old = pDC->SelectObject(CDC::GetHalftoneBrush());
    // With the item's top at 40, the bar covers rows 38 to 41 and the ticks rows 34 to 45.
    pDC->PatBlt(r.left, y - 2, r.Width(), 4, PATINVERT);
    pDC->PatBlt(r.left - 3, y - 6, 3, 12, PATINVERT);
    pDC->PatBlt(r.right, y - 6, 3, 12, PATINVERT);
    pDC->SelectObject(old);
  }
  ReleaseDC(pDC);
}

// ---- painting ---------------------------------------------------------------------------------------------

void CListBoxEx::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  // Windows passes an itemID of -1 when an empty list box has the focus.
  if (static_cast<int>(lpDIS->itemID) < 0 || static_cast<int>(lpDIS->itemID) >= GetCount()) return;
  const CStringW text = GetItemTextW(static_cast<int>(lpDIS->itemID));
  if (text.IsEmpty()) return;
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  CRect item(lpDIS->rcItem);
  CRect textRect = item;
  textRect.left += 8;
  // FillSolidRect leaves its colour as the background colour, so the text is drawn on a matching
  // ground; both colours are put back at the end.
  const COLORREF oldText = pDC->GetTextColor(), oldBack = pDC->GetBkColor();
  if (lpDIS->itemState & ODS_SELECTED) {
    pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    pDC->FillSolidRect(&item, ::GetSysColor(COLOR_HIGHLIGHT));
  } else if (IsWindowEnabled() && m_bEnabledLook) {
    pDC->FillSolidRect(&item, pDC->GetBkColor());
  } else {
    // The read-only look. The list stays as its owner left it: painting enables nothing.
    pDC->FillSolidRect(&item, ::GetSysColor(COLOR_BTNFACE));
    // Painting an unselected row with text in this look also turns editing off, and no branch here
    // turns it on again.
    m_bAllowEdit = FALSE;
  }
  if (lpDIS->itemState & ODS_FOCUS) {
    CBrush red(RGB(255, 0, 0));
    pDC->FrameRect(&item, &red);
  }
  ::DrawTextW(pDC->m_hDC, text, text.GetLength(), &textRect, DT_SINGLELINE | DT_VCENTER);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
}

void CListBoxEx::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  CClientDC dc(this);
  TEXTMETRIC tm = {};
  dc.GetTextMetrics(&tm);
  // LBS_OWNERDRAWFIXED gives all rows this one height; a text height of 16 and a leading of 1 make
  // 17.
  lpMIS->itemHeight = static_cast<UINT>(tm.tmHeight + tm.tmExternalLeading);
}
