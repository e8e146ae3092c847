// The theme library, loaded by name at run time so that the module also runs without it.
#pragma once
#include <windows.h>
#include <uxtheme.h>

namespace TreeSheet {

class CThemeLibEx {
 public:
  CThemeLibEx();
  virtual ~CThemeLibEx();
  CThemeLibEx(const CThemeLibEx&) = delete;
  CThemeLibEx& operator=(const CThemeLibEx&) = delete;

  // The module's one instance, made on first use.
  static CThemeLibEx& Instance();

  BOOL IsThemeLibAvailable() const { return m_hThemeLib != nullptr; }
  // A function the library does not export makes the theme count as unavailable.
  BOOL IsAppThemed();
  BOOL IsThemeActive();
  HTHEME OpenThemeData(HWND hwnd, LPCWSTR pszClassList);
  HRESULT CloseThemeData(HTHEME hTheme);
  HRESULT GetThemeBackgroundContentRect(HTHEME hTheme, HDC hdc, int iPartId, int iStateId, const RECT* pBoundingRect,
                                        RECT* pContentRect);
  // Themed: available, and IsThemeActive and IsAppThemed (asked in this order) both say so.
  BOOL IsThemed();

 private:
  using PfnIsAppThemed = BOOL(WINAPI*)();
  using PfnIsThemeActive = BOOL(WINAPI*)();
  using PfnOpenThemeData = HTHEME(WINAPI*)(HWND, LPCWSTR);
  using PfnCloseThemeData = HRESULT(WINAPI*)(HTHEME);
  using PfnGetThemeBackgroundContentRect = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, RECT*);
  using PfnDrawThemeBackground = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
  using PfnGetThemeColor = HRESULT(WINAPI*)(HTHEME, int, int, int, COLORREF*);

  PfnIsAppThemed m_pIsAppThemed = nullptr;
  PfnIsThemeActive m_pIsThemeActive = nullptr;
  PfnOpenThemeData m_pOpenThemeData = nullptr;
  PfnCloseThemeData m_pCloseThemeData = nullptr;
  PfnGetThemeBackgroundContentRect m_pGetThemeBackgroundContentRect = nullptr;
  PfnDrawThemeBackground m_pDrawThemeBackground = nullptr;
  PfnGetThemeColor m_pGetThemeColor = nullptr;
  HMODULE m_hThemeLib = nullptr;
};

}  // namespace TreeSheet
