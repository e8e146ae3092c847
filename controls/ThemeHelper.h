// The theme library, loaded by name and asked for each function at the moment of the call, so
// that its users keep working, in the classic look, where the library or a function is missing.
#pragma once
#include <afxwin.h>
#include <uxtheme.h>

class CThemeHelper {
 public:
  CThemeHelper();
  virtual ~CThemeHelper();
  CThemeHelper(const CThemeHelper&) = delete;
  CThemeHelper& operator=(const CThemeHelper&) = delete;

  // Null without the library.
  HTHEME OpenThemeData(HWND hwnd, LPCWSTR pszClassList);
  HRESULT CloseThemeData(HTHEME hTheme);
  // Paints the parent's background under the part first, when the library can.
  HRESULT DrawThemeBackground(HTHEME hTheme, HWND hWnd, HDC hdc, int iPartId, int iStateId, const RECT* pRect,
                              const RECT* pClipRect);
  BOOL IsAppThemed();

 private:
  FARPROC Function(const char* name) const;
  HMODULE m_hThemeLib;
};
