// Stores and restores a window's placement as one profile string.
#pragma once
#include <afxwin.h>

class CResizableState {
 public:
  CResizableState();
  virtual ~CResizableState();

  // With bRectOnly the current window rectangle is stored, as a normal window without flags.
  BOOL StorePlacement(LPCTSTR pszSection, BOOL bRectOnly);
  // A missing or malformed value changes nothing and gives FALSE.
  BOOL RestorePlacement(LPCTSTR pszSection, BOOL bRectOnly);

 protected:
  virtual CWnd* GetOwnerWindow() = 0;
};
