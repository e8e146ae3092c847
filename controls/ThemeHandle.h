// One theme handle of the theme library, which is loaded by name on first use: without the
// library (or one of its functions) the operations fail and the classic look is drawn.
#pragma once
#include <windows.h>
#include <uxtheme.h>

class CThemeHandle {
 public:
  CThemeHandle() = default;
  ~CThemeHandle() = default;  // the owner closes the handle
  CThemeHandle(const CThemeHandle&) = delete;
  CThemeHandle& operator=(const CThemeHandle&) = delete;

  // Closes any open handle first; TRUE when the new handle is non-null.
  BOOL Open(HWND hWnd, LPCWSTR pszClassList);
  void Close();
  BOOL IsNull() const { return m_hTheme == nullptr; }
  HTHEME GetHandle() const { return m_hTheme; }
  HRESULT DrawBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect, const RECT* pClipRect);
  HRESULT GetContentRect(HDC hDC, int iPartId, int iStateId, const RECT* pBoundingRect, RECT* pContentRect);
  static BOOL IsThemingActive();

 private:
  HTHEME m_hTheme = nullptr;
};
