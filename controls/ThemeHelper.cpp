/*
 * Each helper holds its own reference to the theme library from constructor to destructor and
 * looks a function up by name at each call. Theme handles pass through as plain values that the
 * helper does not track, so the caller must close what it opened while the helper still lives.
 */
#include "controls/ThemeHelper.h"

namespace {

using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
using DrawThemeParentBackgroundFn = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using IsAppThemedFn = BOOL(WINAPI*)();

// GetProcAddress returns an untyped pointer, so Fn must match the real signature and calling
// convention; nothing checks it.
template <class Fn>
Fn As(FARPROC p) {
  return reinterpret_cast<Fn>(p);
}

}  // namespace

CThemeHelper::CThemeHelper() : m_hThemeLib(::LoadLibraryA("UxTheme.dll")) {}

CThemeHelper::~CThemeHelper() {
  if (m_hThemeLib != nullptr) ::FreeLibrary(m_hThemeLib);
  m_hThemeLib = nullptr;
}

FARPROC CThemeHelper::Function(const char* name) const {
  return m_hThemeLib != nullptr ? ::GetProcAddress(m_hThemeLib, name) : nullptr;
}

HTHEME CThemeHelper::OpenThemeData(HWND hwnd, LPCWSTR pszClassList) {
  auto fn = As<OpenThemeDataFn>(Function("OpenThemeData"));
  return fn != nullptr ? fn(hwnd, pszClassList) : nullptr;
}

HRESULT CThemeHelper::CloseThemeData(HTHEME hTheme) {
  auto fn = As<CloseThemeDataFn>(Function("CloseThemeData"));
  return fn != nullptr ? fn(hTheme) : E_FAIL;
}

HRESULT CThemeHelper::DrawThemeBackground(HTHEME hTheme, HWND hWnd, HDC hdc, int iPartId, int iStateId,
                                          const RECT* pRect, const RECT* pClipRect) {
  // The parent goes first because it would otherwise cover the part. Its result is ignored, and a
  // null hWnd skips it.
  if (hWnd != nullptr)
    if (auto parent = As<DrawThemeParentBackgroundFn>(Function("DrawThemeParentBackground"))) parent(hWnd, hdc, pRect);
  auto fn = As<DrawThemeBackgroundFn>(Function("DrawThemeBackground"));
  return fn != nullptr ? fn(hTheme, hdc, iPartId, iStateId, pRect, pClipRect) : E_FAIL;
}

BOOL CThemeHelper::IsAppThemed() {
  auto fn = As<IsAppThemedFn>(Function("IsAppThemed"));
  return fn != nullptr ? fn() : FALSE;
}
