#include "treesheet/ResizableState.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

const char kPlacementEntry[] = "WindowPlacement";
const char kPlacementFormat[] = "%d,%d,%d,%d,%d,%d";

// Reads the six numbers of kPlacementFormat as scanf would, except that a number outside the
// 32-bit range makes the value malformed instead of undefined.
bool ParsePlacement(const char* text, int (&numbers)[6]) {
  for (int i = 0; i < 6; ++i) {
    if (i > 0 && *text++ != ',') return false;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || n < INT_MIN || n > INT_MAX) return false;
    numbers[i] = static_cast<int>(n);
    text = end;
  }
  return true;
}

}  // namespace

CResizableState::CResizableState() = default;

CResizableState::~CResizableState() = default;

BOOL CResizableState::StorePlacement(LPCTSTR pszSection, BOOL bRectOnly) {
  CWnd* pWnd = GetOwnerWindow();
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  if (!pWnd->GetWindowPlacement(&wp)) return FALSE;

  RECT& rc = wp.rcNormalPosition;
  if (bRectOnly) {
    pWnd->GetWindowRect(&rc);
    wp.showCmd = SW_SHOWNORMAL;
    wp.flags = 0;
  }
  CString value;
  value.Format(kPlacementFormat, rc.left, rc.top, rc.right, rc.bottom, static_cast<int>(wp.showCmd),
               static_cast<int>(wp.flags));
  return AfxGetApp()->WriteProfileString(pszSection, kPlacementEntry, value);
}

BOOL CResizableState::RestorePlacement(LPCTSTR pszSection, BOOL bRectOnly) {
  const CString value = AfxGetApp()->GetProfileString(pszSection, kPlacementEntry);
  if (value.IsEmpty()) return FALSE;

  CWnd* pWnd = GetOwnerWindow();
  WINDOWPLACEMENT wp = {};
  wp.length = sizeof(wp);
  if (!pWnd->GetWindowPlacement(&wp)) return FALSE;

  int n[6];
  if (!ParsePlacement(value.GetString(), n)) return FALSE;
  const RECT rc = {n[0], n[1], n[2], n[3]};
  wp.rcNormalPosition = rc;
  wp.showCmd = static_cast<UINT>(n[4]);
  wp.flags = static_cast<UINT>(n[5]);

  if (bRectOnly)
    return pWnd->SetWindowPos(nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  return pWnd->SetWindowPlacement(&wp);
}
