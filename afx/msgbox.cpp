// AfxMessageBox.
#include <afxwin.h>

#include "dlgimpl.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
  // The owner: the main window's (or else the active window's) last active popup, never a child.
  HWND hWnd = afx_modal_owner(nullptr);
  HWND hWndTop = hWnd;
  for (HWND up = hWnd; up != nullptr; up = ::GetParent(up)) hWndTop = up;
  // The top-level window is disabled too while the box shows, unless it owns the box itself.
  HWND disabled = nullptr;
  if (hWndTop != nullptr && hWndTop != hWnd && ::IsWindowEnabled(hWndTop)) {
    disabled = hWndTop;
    ::EnableWindow(hWndTop, FALSE);
  }
  if ((nType & MB_ICONMASK) == 0) {
    switch (nType & MB_TYPEMASK) {
      case MB_OK:
      case MB_OKCANCEL: nType |= MB_ICONEXCLAMATION; break;
      case MB_YESNO:
      case MB_YESNOCANCEL: nType |= MB_ICONQUESTION; break;
      default: break;
    }
  }
  const int result = ::MessageBox(hWnd, lpszText, AfxGetAppName(), nType);
  if (disabled != nullptr) ::EnableWindow(disabled, TRUE);
  return result;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  CString text;
  text.LoadString(nIDPrompt);
  return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}
