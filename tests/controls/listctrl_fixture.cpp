/*
 * Routes context menu messages to the parent, which records their source window.
 */
#include "listctrl_fixture.h"

namespace listtest {

BEGIN_MESSAGE_MAP(CListParent, CWnd)
  ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

void CListParent::OnContextMenu(CWnd* pWnd, CPoint) { contextMenuFrom = pWnd->GetSafeHwnd(); }

}  // namespace listtest
