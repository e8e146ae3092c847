// The tab control, tree view and up-down wrappers.
#include <afxcmn.h>

// Turns calls with plain arguments into the item structures that a tree view works with. The
// CTreeCtrl methods zero a structure, set a mask naming the fields that count, and hand it to the
// overload or method that takes the structure. A field filled in without its mask bit would be
// ignored. The destructors of the three wrappers destroy the window while the object still has its
// own class.
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

CTabCtrl::~CTabCtrl() { DestroyWindow(); }
CTreeCtrl::~CTreeCtrl() { DestroyWindow(); }
CSpinButtonCtrl::~CSpinButtonCtrl() { DestroyWindow(); }

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  TVITEM item = {};
  item.mask = TVIF_CHILDREN | TVIF_HANDLE;
  item.hItem = hItem;
  if (!GetItem(&item)) return FALSE;
  return item.cChildren != 0;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  // The buffer grows until the text leaves room to spare in it.
  CString text;
  // A text of 126 characters passes at size 128 (126 < 127), while one of 127 fills the buffer and
  // might be cut off, so it is read again at 256. Doubling stops at 65536, where the text is
  // returned even if it was cut.
  for (int size = 128;; size *= 2) {
    TVITEM item = {};
    item.mask = TVIF_TEXT | TVIF_HANDLE;
    item.hItem = hItem;
    item.pszText = text.GetBufferSetLength(size);
    item.cchTextMax = size;
    // Gives ReleaseBuffer a terminator to find even if the control writes nothing.
    item.pszText[0] = '\0';
    if (!GetItem(&item)) {
      text.ReleaseBuffer(0);
      return text;
    }
    text.ReleaseBuffer();
    if (text.GetLength() < size - 1 || size >= 0x10000) return text;
  }
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem) {
  TVITEM item = {};
  item.mask = TVIF_TEXT | TVIF_HANDLE;
  item.hItem = hItem;
  // The cast is needed because the structure serves both reading and writing; setting an item only
  // reads the text.
  item.pszText = const_cast<LPTSTR>(lpszItem);
  return SetItem(&item);
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEM item = {};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  item.hItem = hItem;
  const BOOL ok = GetItem(&item);
  // On failure the caller's variables keep their old values.
  if (ok) {
    nImage = item.iImage;
    nSelectedImage = item.iSelectedImage;
  }
  return ok;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  TVITEM item = {};
  item.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_HANDLE;
  item.hItem = hItem;
  item.iImage = nImage;
  item.iSelectedImage = nSelectedImage;
  return SetItem(&item);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  TVITEM item = {};
  item.mask = TVIF_STATE | TVIF_HANDLE;
  item.hItem = hItem;
  item.state = nState;
  // Only the bits in the mask change: TVIS_BOLD in both arguments sets bold, and 0 with the same
  // mask clears it.
  item.stateMask = nStateMask;
  return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEM item = {};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = hItem;
  // A failed lookup looks the same as an item whose stored data is 0.
  if (!GetItem(&item)) return 0;
  return static_cast<DWORD_PTR>(item.lParam);
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  TVITEM item = {};
  item.mask = TVIF_PARAM | TVIF_HANDLE;
  item.hItem = hItem;
  item.lParam = static_cast<LPARAM>(dwData);
  return SetItem(&item);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCT insert = {};
  insert.hParent = hParent;
  insert.hInsertAfter = hInsertAfter;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<LPTSTR>(lpszItem);
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  TVINSERTSTRUCT insert = {};
  insert.hParent = hParent;
  insert.hInsertAfter = hInsertAfter;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = const_cast<LPTSTR>(lpszItem);
  insert.item.iImage = nImage;
  insert.item.iSelectedImage = nSelectedImage;
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO info = {};
  info.pt = pt;
  HTREEITEM hItem = HitTest(&info);
  // The flags are filled in by the call above, and they also tell where the point lies when no
  // item was hit.
  if (pFlags != nullptr) *pFlags = info.flags;
  return hItem;
}
