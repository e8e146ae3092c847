// Internals shared by the dialog sources.
#pragma once
#include <afxwin.h>

// The window a modal dialog or sheet is owned by and disables: the parent given, else the main
// window or the active window's last active popup, taken out to the top-level window (a popup
// is never owned by a child).
HWND afx_modal_owner(CWnd* pParentWnd);
