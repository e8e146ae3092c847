/*
 * Wraps functions of the theme library that are looked up by name, so that calls still get an
 * answer where the library or an export is missing. The constructor fills the pointers once, and
 * each wrapper tests its own pointer before calling through it.
 */
#include "treesheet/ThemeLibEx.h"

namespace TreeSheet {

namespace {

// Gives null when the module does not export the name; Fn has to match the real signature, as the
// cast is not checked.
template <class Fn>
Fn Lookup(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(::GetProcAddress(module, name));
}

// Held from the module's load to its unload; nothing reads it.
struct UxThemeHold {
  HMODULE module = ::LoadLibraryA("UxTheme.dll");
  ~UxThemeHold() {
    if (module) ::FreeLibrary(module);
  }
} g_uxThemeHold;

}  // namespace

CThemeLibEx::CThemeLibEx() : m_hThemeLib(::LoadLibraryA("uxtheme.dll")) {
  // The pointers keep their null defaults from the class, which sends each wrapper to its
  // fallback.
  if (!m_hThemeLib) return;
  m_pIsAppThemed = Lookup<PfnIsAppThemed>(m_hThemeLib, "IsAppThemed");
  m_pIsThemeActive = Lookup<PfnIsThemeActive>(m_hThemeLib, "IsThemeActive");
  m_pOpenThemeData = Lookup<PfnOpenThemeData>(m_hThemeLib, "OpenThemeData");
  m_pCloseThemeData = Lookup<PfnCloseThemeData>(m_hThemeLib, "CloseThemeData");
  m_pGetThemeBackgroundContentRect =
      Lookup<PfnGetThemeBackgroundContentRect>(m_hThemeLib, "GetThemeBackgroundContentRect");
  m_pDrawThemeBackground = Lookup<PfnDrawThemeBackground>(m_hThemeLib, "DrawThemeBackground");
  m_pGetThemeColor = Lookup<PfnGetThemeColor>(m_hThemeLib, "GetThemeColor");
}

CThemeLibEx::~CThemeLibEx() {
  if (m_hThemeLib) ::FreeLibrary(m_hThemeLib);
}

// The local static is constructed on the first call, so the library is loaded no earlier through
// this instance.
CThemeLibEx& CThemeLibEx::Instance() {
  static CThemeLibEx instance;
  return instance;
}

BOOL CThemeLibEx::IsAppThemed() { return m_pIsAppThemed ? m_pIsAppThemed() : FALSE; }

BOOL CThemeLibEx::IsThemeActive() { return m_pIsThemeActive ? m_pIsThemeActive() : FALSE; }

// Null is also what the library gives when no theme data matches, so callers need one test for
// both cases.
HTHEME CThemeLibEx::OpenThemeData(HWND hwnd, LPCWSTR pszClassList) {
  return m_pOpenThemeData ? m_pOpenThemeData(hwnd, pszClassList) : nullptr;
}

HRESULT CThemeLibEx::CloseThemeData(HTHEME hTheme) { return m_pCloseThemeData ? m_pCloseThemeData(hTheme) : E_FAIL; }

HRESULT CThemeLibEx::GetThemeBackgroundContentRect(HTHEME hTheme, HDC hdc, int iPartId, int iStateId,
                                                   const RECT* pBoundingRect, RECT* pContentRect) {
  return m_pGetThemeBackgroundContentRect
             ? m_pGetThemeBackgroundContentRect(hTheme, hdc, iPartId, iStateId, pBoundingRect, pContentRect)
             : E_FAIL;
}

// Stops at the first FALSE.
BOOL CThemeLibEx::IsThemed() { return IsThemeLibAvailable() && IsThemeActive() && IsAppThemed(); }

}  // namespace TreeSheet
