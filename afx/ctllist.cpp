// The header control and list view wrappers.
#include <afxcmn.h>

// Wraps the header and list view controls, turning plain arguments into item and column structures
// or messages. The list's header and tooltip windows are reached through two member wrappers,
// m_headerCtrl and m_toolTips, which borrow a handle and do not own it. LendWrapper points them at
// the window on each request, unless the window already has a permanent object of the right class.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

CHeaderCtrl::~CHeaderCtrl() { DestroyWindow(); }

CListCtrl::~CListCtrl() {
  // The borrowed handles are cleared before the members are destroyed, because CHeaderCtrl's
  // destructor calls DestroyWindow on whatever handle it still holds.
  DestroyWindow();
  m_headerCtrl.m_hWnd = nullptr;
  m_toolTips.m_hWnd = nullptr;
}

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) {
  // -1 stands for all columns, so the array needs room for GetItemCount() entries.
  if (iCount == -1) iCount = GetItemCount();
  return static_cast<BOOL>(
      SendMessage(HDM_GETORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}

namespace {

// A window's own object when it has one of the wanted class, else the wrapper lent for it.
template <class T>
T* LendWrapper(HWND hWnd, T& lent, CRuntimeClass* pClass) {
  if (hWnd == nullptr) return nullptr;
  if (CWnd* pPermanent = CWnd::FromHandlePermanent(hWnd))
    if (pPermanent->IsKindOf(pClass)) return static_cast<T*>(pPermanent);
  // The same wrapper is lent each time, so a pointer from an earlier call follows the newest
  // handle. The caller must not delete it.
  lent.m_hWnd = hWnd;
  return &lent;
}

}  // namespace

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  return LendWrapper(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)), m_headerCtrl, RUNTIME_CLASS(CHeaderCtrl));
}

CToolTipCtrl* CListCtrl::GetToolTips() const {
  return LendWrapper(reinterpret_cast<HWND>(SendMessage(LVM_GETTOOLTIPS)), m_toolTips, RUNTIME_CLASS(CToolTipCtrl));
}

CToolTipCtrl* CListCtrl::SetToolTips(CToolTipCtrl* pWndTip) {
  // The message returns the previous tooltip window, so m_toolTips may name the old one until
  // GetToolTips is called again.
  HWND hWndOld = reinterpret_cast<HWND>(
      SendMessage(LVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(pWndTip != nullptr ? pWndTip->m_hWnd : nullptr)));
  return LendWrapper(hWndOld, m_toolTips, RUNTIME_CLASS(CToolTipCtrl));
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCTSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam) {
  LVITEM item = {};
  // The caller's mask decides which of the arguments below take effect; the others are ignored.
  item.mask = nMask;
  item.iItem = nItem;
  item.iSubItem = nSubItem;
  item.state = nState;
  item.stateMask = nStateMask;
  item.pszText = const_cast<LPTSTR>(lpszItem);
  item.iImage = nImage;
  item.lParam = lParam;
  return SetItem(&item);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEM item = {};
  // iSubItem stays 0, as a list view requires for a new item; the other columns are set
  // afterwards.
  item.mask = nMask;
  item.iItem = nItem;
  item.state = nState;
  item.stateMask = nStateMask;
  item.pszText = const_cast<LPTSTR>(lpszItem);
  item.iImage = nImage;
  item.lParam = lParam;
  return InsertItem(&item);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // The buffer grows until the text leaves room to spare in it.
  CString text;
  for (int size = 128;; size *= 2) {
    LVITEM item = {};
    item.iSubItem = nSubItem;
    item.pszText = text.GetBufferSetLength(size);
    item.cchTextMax = size;
    item.pszText[0] = '\0';
    // The message takes the item index from wParam and returns the number of characters copied, so
    // no mask is needed.
    int n = static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
    text.ReleaseBuffer();
    // A count of 127 at size 128 may mean a cut text, so the read is repeated at 256; at 65536 the
    // text is returned as it is.
    if (n < size - 1 || size >= 0x10000) return text;
  }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
  LVITEM item = {};
  item.iSubItem = nSubItem;
  item.pszText = lpszText;
  item.cchTextMax = nLen;
  return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
  LVITEM item = {};
  item.iSubItem = nSubItem;
  item.pszText = const_cast<LPTSTR>(lpszText);
  return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEM item = {};
  item.mask = LVIF_PARAM;
  item.iItem = nItem;
  if (!GetItem(&item)) return 0;
  return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEM item = {};
  item.state = nState;
  // Bits outside the mask keep their state. Item -1 applies the change to all items.
  item.stateMask = nMask;
  return SetItemState(nItem, &item);
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  // A position is the index plus one, so that null can mean the end: item 0 becomes 1, and the -1
  // for "none found" becomes 0.
  return reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(-1, LVNI_SELECTED)));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  // Position 3 returns item 2 and searches on from there; if item 5 is the next one selected, pos
  // becomes 6, and if there is none it becomes null. Callers must stop at null, which would give
  // -1 and start the search over.
  int nItem = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
  pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(1 + GetNextItem(nItem, LVNI_SELECTED)));
  return nItem;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMN column = {};
  column.mask = LVCF_TEXT | LVCF_FMT;
  column.pszText = const_cast<LPTSTR>(lpszColumnHeading);
  column.fmt = nFormat;
  // -1 means "not given": the mask bit stays clear and the control uses its own default.
  if (nWidth != -1) {
    column.mask |= LVCF_WIDTH;
    column.cx = nWidth;
  }
  if (nSubItem != -1) {
    column.mask |= LVCF_SUBITEM;
    column.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &column);
}

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const {
  if (iCount == -1) {
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    // The count comes from the header, so without one there is no order to report.
    if (pHeader == nullptr) return FALSE;
    iCount = pHeader->GetItemCount();
  }
  return static_cast<BOOL>(
      SendMessage(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(iCount), reinterpret_cast<LPARAM>(piArray)));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (lpRect == nullptr) return FALSE;
  // The message reads from left which part of the item is wanted, then overwrites the whole
  // rectangle with the answer.
  lpRect->left = static_cast<LONG>(nCode);
  return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
  // The rectangle carries the request in: the subitem index in top and the wanted area in left.
  // Both are overwritten by the result.
  ref.top = iSubItem;
  ref.left = nArea;
  return static_cast<BOOL>(
      SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(static_cast<RECT*>(&ref))));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info = {};
  info.pt = pt;
  int nItem = HitTest(&info);
  if (pFlags != nullptr) *pFlags = info.flags;
  return nItem;
}

void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Only drawing is handled here; the base DrawItem does nothing, so an owner-drawn list overrides
  // it.
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  if (pResult != nullptr) *pResult = TRUE;
  return TRUE;
}
