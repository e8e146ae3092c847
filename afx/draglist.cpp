// CDragListBox: the drag list's notifications turned into its virtual steps.
#include <afxcmn.h>

#include <string>

// Lets the user reorder a list box by dragging, by turning drag list notifications into virtual
// calls. PreSubclassWindow makes the window a drag list, and OnChildNotify sends each notification
// to BeginDrag, Dragging, Dropped or CancelDrag. They share m_nLast, the item whose insert mark
// was last drawn, so DrawInsert repaints only on a change.
IMPLEMENT_DYNAMIC(CDragListBox, CListBox)

UINT AFXAPI AfxGetDragListMessage() {
  static const UINT message = ::RegisterWindowMessage(DRAGLISTMSGSTRING);
  return message;
}

// Destroyed here because virtual calls made from the base destructor would no longer reach this
// class.
CDragListBox::~CDragListBox() { DestroyWindow(); }

void CDragListBox::PreSubclassWindow() {
  CListBox::PreSubclassWindow();
  ::MakeDragList(m_hWnd);
}

LRESULT CDragListBox::SendWideMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  if (m_pfnSuper == nullptr) return ::SendMessageW(m_hWnd, message, wParam, lParam);
  return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
}

int CDragListBox::ItemFromPt(CPoint pt, BOOL bAutoScroll) const { return ::LBItemFromPt(m_hWnd, pt, bAutoScroll); }

BOOL CDragListBox::BeginDrag(CPoint pt) {
  m_nLast = -1;
  DrawInsert(ItemFromPt(pt));
  return TRUE;
}

void CDragListBox::CancelDrag(CPoint) { DrawInsert(-1); }

UINT CDragListBox::Dragging(CPoint pt) {
  const int item = ItemFromPt(pt);
  DrawInsert(item);
  return item == -1 ? DL_STOPCURSOR : DL_MOVECURSOR;
}

void CDragListBox::Dropped(int nSrcIndex, CPoint pt) {
  DrawInsert(-1);
  int dest = ItemFromPt(pt, FALSE);
  // The item lands before dest, so dropping it on itself or on the next item changes nothing.
  if (nSrcIndex < 0 || dest < 0 || dest == nSrcIndex || dest == nSrcIndex + 1) return;
  // The text moves as wide text, so no character is lost to the narrow code page.
  const LRESULT length = SendWideMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nSrcIndex));
  if (length == LB_ERR) return;
  // One extra unit holds the terminator that LB_GETTEXT writes.
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendWideMessage(LB_GETTEXT, static_cast<WPARAM>(nSrcIndex), reinterpret_cast<LPARAM>(text.data()));
  const DWORD_PTR data = GetItemData(nSrcIndex);
  DeleteString(static_cast<UINT>(nSrcIndex));
  // Deleting shifts later items up: moving item 1 before item 4 inserts at 3.
  if (dest > nSrcIndex) --dest;
  SendWideMessage(LB_INSERTSTRING, static_cast<WPARAM>(dest), reinterpret_cast<LPARAM>(text.c_str()));
  SetItemData(dest, data);
  SetCurSel(dest);
}

void CDragListBox::DrawInsert(int nItem) {
  if (nItem == m_nLast) return;
  ::DrawInsert(::GetParent(m_hWnd), m_hWnd, nItem);
  m_nLast = nItem;
}

BOOL CDragListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != AfxGetDragListMessage()) return CListBox::OnChildNotify(message, wParam, lParam, pResult);
  const DRAGLISTINFO* info = reinterpret_cast<const DRAGLISTINFO*>(lParam);
  // BeginDrag's TRUE lets the drag go on and Dragging's result picks the cursor; the other two
  // notifications leave 0.
  LRESULT result = 0;
  switch (info->uNotification) {
    case DL_BEGINDRAG: result = BeginDrag(info->ptCursor); break;
    case DL_DRAGGING: result = Dragging(info->ptCursor); break;
    case DL_DROPPED: Dropped(GetCurSel(), info->ptCursor); break;
    case DL_CANCELDRAG: CancelDrag(info->ptCursor); break;
  }
  if (pResult != nullptr) *pResult = result;
  return TRUE;
}
