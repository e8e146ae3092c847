/*
 * Connects a list view's window messages to the handlers inherited from CListBase. Most entries of
 * the message map name inherited handlers directly; the functions written out here adapt a
 * message's form or add its number before passing it on. Window creation is the exception: the
 * tooltip is attached either when an existing control is subclassed or once WM_CREATE has
 * succeeded.
 */
#include "controls/ListCtrlEx.h"

IMPLEMENT_DYNCREATE(CListCtrlEx, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_HSCROLL, OnHScrollMessage)
  ON_MESSAGE(WM_VSCROLL, OnVScrollMessage)
  ON_MESSAGE(WM_MOUSEWHEEL, OnMouseWheelMessage)
  ON_WM_SYSCOLORCHANGE()
  ON_WM_CONTEXTMENU()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_MESSAGE(LVM_INSERTCOLUMN, OnInsertColumn)
  ON_MESSAGE(LVM_DELETECOLUMN, OnDeleteColumn)
  ON_MESSAGE(LVM_GETCOLUMN, OnGetColumn)
  ON_MESSAGE(LVM_SETCOLUMN, OnSetColumn)
  ON_MESSAGE(LVM_GETCOLUMNWIDTH, OnGetColumnWidth)
  ON_MESSAGE(LVM_SETCOLUMNWIDTH, OnSetColumnWidth)
  ON_MESSAGE(LVM_GETCOLUMNORDERARRAY, OnGetColumnOrderArray)
  ON_MESSAGE(LVM_SETCOLUMNORDERARRAY, OnSetColumnOrderArray)
  ON_MESSAGE(LVM_INSERTITEM, OnInsertItem)
  ON_MESSAGE(LVM_SETITEM, OnSetItem)
  ON_MESSAGE(LVM_SETITEMTEXT, OnSetItemText)
  ON_MESSAGE(LVM_GETITEM, OnGetItem)
  ON_MESSAGE(LVM_DELETEITEM, OnDeleteListItem)
  ON_MESSAGE(LVM_DELETEALLITEMS, OnDeleteAllItems)
  ON_MESSAGE(LVM_FINDITEM, OnFindItem)
  ON_MESSAGE(LVM_SORTITEMS, OnSortItems)
  ON_MESSAGE(LVM_SETEXTENDEDLISTVIEWSTYLE, OnSetExtendedStyle)
  ON_MESSAGE(LVM_GETEXTENDEDLISTVIEWSTYLE, OnGetExtendedStyle)
  ON_MESSAGE(LVM_SETBKCOLOR, OnSetBkColor)
  ON_MESSAGE(LVM_SETIMAGELIST, OnSetImageList)
  ON_MESSAGE(LVM_GETITEMRECT, OnGetItemRect)
  ON_MESSAGE(LVM_GETSUBITEMRECT, OnGetSubItemRect)
  ON_MESSAGE(LVM_HITTEST, OnHitTest)
  ON_MESSAGE(LVM_SUBITEMHITTEST, OnSubItemHitTest)
  ON_MESSAGE(LVM_SCROLL, OnScrollList)
  ON_MESSAGE(LVM_ENSUREVISIBLE, OnEnsureVisible)
  ON_NOTIFY_REFLECT_EX(LVN_GETDISPINFO, OnGetDispInfo)
  ON_NOTIFY_REFLECT_EX(LVN_COLUMNCLICK, OnColumnClick)
  ON_NOTIFY_REFLECT_EX(LVN_ODCACHEHINT, OnCacheHint)
  ON_NOTIFY_REFLECT_EX(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

CListCtrlEx::CListCtrlEx() { m_pListCtrl = this; }

// The window goes while the whole object is still here, so that its records are freed by the
// handlers above.
CListCtrlEx::~CListCtrlEx() { DestroyWindow(); }

// An existing control, such as one from a dialog template, gets no further WM_CREATE once it is
// subclassed, so this is where its tooltip is attached.
void CListCtrlEx::PreSubclassWindow() {
  AttachToolTip();
  CListCtrl::PreSubclassWindow();
}

// A list created by this object gets its tooltip window only while it is created.
int CListCtrlEx::OnCreate(LPCREATESTRUCT) {
  // The list view's own procedure has to handle WM_CREATE first. A result of -1 makes the creation
  // fail, so nothing is attached then.
  const int result = static_cast<int>(Default());
  if (result != -1) AttachToolTip();
  return result;
}

// TRUE marks WM_COMMAND as handled, so neither MFC's command routing nor the list view's own
// procedure sees it.
BOOL CListCtrlEx::OnCommand(WPARAM, LPARAM) { return TRUE; }

// Notifications from the list's children, such as its header, arrive here, while those the list
// sends to its parent come back through the map's reflect entries. When OnListNotify returns TRUE,
// its *pResult stands as the answer.
BOOL CListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (OnListNotify(wParam, lParam, pResult)) return TRUE;
  return CListCtrl::OnNotify(wParam, lParam, pResult);
}

void CListCtrlEx::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) { DrawListItem(lpDrawItemStruct); }

void CListCtrlEx::OnDestroy() { OnListDestroy(); }
LRESULT CListCtrlEx::OnHScrollMessage(WPARAM wParam, LPARAM lParam) {
  OnListHScroll(wParam, lParam);
  return 0;
}
// Four messages share OnScrollMessage, which needs the message number to tell them apart.
// ON_MESSAGE delivers both parameters unsplit, so they can be handed on unchanged.
LRESULT CListCtrlEx::OnVScrollMessage(WPARAM wParam, LPARAM lParam) {
  return OnScrollMessage(WM_VSCROLL, wParam, lParam);
}
LRESULT CListCtrlEx::OnMouseWheelMessage(WPARAM wParam, LPARAM lParam) {
  return OnScrollMessage(WM_MOUSEWHEEL, wParam, lParam);
}
LRESULT CListCtrlEx::OnScrollList(WPARAM wParam, LPARAM lParam) { return OnScrollMessage(LVM_SCROLL, wParam, lParam); }
// The result goes back to the sender, which reads it as success or failure.
LRESULT CListCtrlEx::OnEnsureVisible(WPARAM wParam, LPARAM lParam) {
  return OnScrollMessage(LVM_ENSUREVISIBLE, wParam, lParam);
}
// From here on the handlers call neither Default nor the CListCtrl version themselves; whether the
// list view also gets the message is up to the OnList function called.
void CListCtrlEx::OnSysColorChange() { OnListSysColorChange(); }
void CListCtrlEx::OnContextMenu(CWnd* pWnd, CPoint point) { OnListContextMenu(pWnd, point); }
BOOL CListCtrlEx::OnEraseBkgnd(CDC* pDC) { return OnListEraseBkgnd(pDC); }
void CListCtrlEx::OnMouseMove(UINT nFlags, CPoint point) { OnListMouseMove(nFlags, point); }
void CListCtrlEx::OnLButtonDown(UINT nFlags, CPoint point) { OnListLButtonDown(nFlags, point); }
void CListCtrlEx::OnLButtonUp(UINT nFlags, CPoint point) { OnListLButtonUp(nFlags, point); }
void CListCtrlEx::OnLButtonDblClk(UINT nFlags, CPoint point) { OnListLButtonDblClk(nFlags, point); }
void CListCtrlEx::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { OnListKeyDown(nChar, nRepCnt, nFlags); }
void CListCtrlEx::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { OnListKeyUp(nChar, nRepCnt, nFlags); }
void CListCtrlEx::OnSetFocus(CWnd*) { OnListSetFocus(); }
void CListCtrlEx::OnKillFocus(CWnd*) { OnListKillFocus(); }
