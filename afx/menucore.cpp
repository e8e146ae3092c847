// CMenu: ownership of menu handles and the handle map.
#include <afxwin.h>

#include "appimpl.h"
#include "handlemap.h"

namespace {

// Built before the module's own static objects and destroyed after them.
__attribute__((init_priority(200))) AfxHandleMap<HMENU, CMenu> g_menus([](CMenu* temp) { temp->m_hMenu = nullptr; });

}  // namespace

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu() { DestroyMenu(); }

// Compilers may assume that this is non-null and drop a plain test, so the pointer goes through
// afx_opaque before it is compared.
HMENU CMenu::GetSafeHmenu() const {
  const CMenu* self = afx_opaque(this);
  return self == nullptr ? nullptr : self->m_hMenu;
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
  return g_menus.FromHandle(hMenu, [](HMENU h) {
    CMenu* temp = new CMenu;
    // A temporary wraps a handle it does not own. The callback given to g_menus nulls this member
    // because ~CMenu would otherwise destroy the menu.
    temp->m_hMenu = h;
    return temp;
  });
}

void CMenu::DeleteTempMap() { g_menus.DeleteTemps(); }

BOOL CMenu::Attach(HMENU hMenu) {
  if (hMenu == nullptr) return FALSE;
  // The earlier menu is only unlinked here, not destroyed; its handle stays valid.
  if (m_hMenu != nullptr) Detach();
  g_menus.SetPermanent(hMenu, this);
  m_hMenu = hMenu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h != nullptr) g_menus.RemovePermanent(h, this);
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::DestroyMenu() {
  if (m_hMenu == nullptr) return FALSE;
  // Detach runs first, so the map entry and m_hMenu are gone before Windows frees the handle.
  return ::DestroyMenu(Detach());
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
  // With no buffer the call returns the text length without the terminator, hence length + 1
  // below.
  const int length = ::GetMenuString(m_hMenu, nIDItem, nullptr, 0, nFlags);
  const int copied = ::GetMenuString(m_hMenu, nIDItem, rString.GetBufferSetLength(length), length + 1, nFlags);
  rString.ReleaseBuffer(copied);
  return copied;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, afx_hwnd(pWnd), lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm) {
  return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, afx_hwnd(pWnd), lptpm);
}
