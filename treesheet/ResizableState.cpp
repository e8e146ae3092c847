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

// The width or height between two edges read from the profile, as far as an int holds it.
int Extent(LONG from, LONG to) {
  const long long extent = static_cast<long long>(to) - from;
  return extent < 0 ? 0 : extent > INT_MAX ? INT_MAX : static_cast<int>(extent);
}

// A stored placement brings the window back normal or maximised: hidden, minimised or unknown
// show commands would leave a modal window out of the person's reach.
UINT RestorableShowCommand(int showCmd) {
  return showCmd == SW_SHOWMAXIMIZED ? static_cast<UINT>(SW_SHOWMAXIMIZED) : static_cast<UINT>(SW_SHOWNORMAL);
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
  wp.showCmd = RestorableShowCommand(n[4]);
  wp.flags = static_cast<UINT>(n[5]);

  if (bRectOnly)
    return pWnd->SetWindowPos(nullptr, rc.left, rc.top, Extent(rc.left, rc.right), Extent(rc.top, rc.bottom),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  return pWnd->SetWindowPlacement(&wp);
}
