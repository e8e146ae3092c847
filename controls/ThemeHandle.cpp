/*
 * Wraps one theme handle and reaches the theme library through function pointers that all the
 * objects share. ThemeLibrary loads the library, Lookup resolves a function through it and
 * remembers the answer, and the methods call the pointer or report failure when it is null. A
 * handle goes from Open through drawing to Close, which the owner must call, since the destructor
 * releases nothing.
 */
#include "controls/ThemeHandle.h"

namespace {

using PfnOpenThemeData = HTHEME(WINAPI*)(HWND, LPCWSTR);
using PfnCloseThemeData = HRESULT(WINAPI*)(HTHEME);
using PfnDrawThemeBackground = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using PfnGetThemeBackgroundContentRect = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, RECT*);
using PfnIsAppThemed = BOOL(WINAPI*)();

// Loaded once and kept until the process ends; a missing library is tried once only.
HMODULE g_hThemeLib = nullptr;
bool g_bLoadTried = false;

HMODULE ThemeLibrary() {
  if (!g_bLoadTried) {
    g_bLoadTried = true;
    g_hThemeLib = ::LoadLibraryA("UxTheme.dll");
  }
  return g_hThemeLib;
}

// Each function is looked up on its first use; a missing one stays missing.
template <class Fn>
Fn Lookup(Fn& slot, bool& looked, const char* name) {
  if (!looked) {
    looked = true;
    if (HMODULE lib = ThemeLibrary()) slot = reinterpret_cast<Fn>(::GetProcAddress(lib, name));
  }
  return slot;
}

// Each pointer belongs with its own flag below: a flag already set for another function would make
// Lookup skip the search and leave the pointer null.
PfnOpenThemeData g_pOpenThemeData = nullptr;
PfnCloseThemeData g_pCloseThemeData = nullptr;
PfnDrawThemeBackground g_pDrawThemeBackground = nullptr;
PfnGetThemeBackgroundContentRect g_pGetThemeBackgroundContentRect = nullptr;
PfnIsAppThemed g_pIsAppThemed = nullptr;
bool g_bOpenLooked = false, g_bCloseLooked = false, g_bDrawLooked = false, g_bContentLooked = false,
     g_bThemedLooked = false;

}  // namespace

BOOL CThemeHandle::Open(HWND hWnd, LPCWSTR pszClassList) {
  // Closing first leaves the handle null, so a missing OpenThemeData yields FALSE and not the TRUE
  // of an old handle.
  Close();
  if (PfnOpenThemeData open = Lookup(g_pOpenThemeData, g_bOpenLooked, "OpenThemeData"))
    m_hTheme = open(hWnd, pszClassList);
  return m_hTheme != nullptr;
}

void CThemeHandle::Close() {
  if (m_hTheme == nullptr) return;
  if (PfnCloseThemeData close = Lookup(g_pCloseThemeData, g_bCloseLooked, "CloseThemeData")) close(m_hTheme);
  // Cleared even when CloseThemeData is missing, so a second Close does nothing.
  m_hTheme = nullptr;
}

HRESULT CThemeHandle::DrawBackground(HDC hDC, int iPartId, int iStateId, const RECT* pRect, const RECT* pClipRect) {
  PfnDrawThemeBackground draw = Lookup(g_pDrawThemeBackground, g_bDrawLooked, "DrawThemeBackground");
  return draw ? draw(m_hTheme, hDC, iPartId, iStateId, pRect, pClipRect) : E_FAIL;
}

HRESULT CThemeHandle::GetContentRect(HDC hDC, int iPartId, int iStateId, const RECT* pBoundingRect,
                                     RECT* pContentRect) {
  // Without the function pContentRect is left unwritten, so the result must be checked before the
  // rectangle is used.
  PfnGetThemeBackgroundContentRect content =
      Lookup(g_pGetThemeBackgroundContentRect, g_bContentLooked, "GetThemeBackgroundContentRect");
  return content ? content(m_hTheme, hDC, iPartId, iStateId, pBoundingRect, pContentRect) : E_FAIL;
}

BOOL CThemeHandle::IsThemingActive() {
  PfnIsAppThemed themed = Lookup(g_pIsAppThemed, g_bThemedLooked, "IsAppThemed");
  return themed ? themed() : FALSE;
}
