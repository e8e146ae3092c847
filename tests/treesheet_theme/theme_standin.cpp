/*
 * Answers theme calls with fake functions, listed in an export table that is installed as
 * "uxtheme.dll" during static initialisation. Counted opens and closes and the draw requests go
 * into one shared Recorder, which tests read back through recorder(). Two fixed handle values tell
 * the themes apart; they are only compared, never dereferenced.
 */
#include "theme_standin.h"

#include <plat/module.h>

#include <cstring>

namespace themetest {

HTHEME const kTabTheme = reinterpret_cast<HTHEME>(0x7AB);
HTHEME const kButtonTheme = reinterpret_cast<HTHEME>(0xB07);

// Built on first use, so a fake called during static initialisation finds it ready. Nothing here
// resets it, so counts add up across tests.
Recorder& recorder() {
  static Recorder r;
  return r;
}

COLORREF ButtonStateColor(int state) {
  switch (state) {
    case PBS_HOT: return RGB(0, 160, 0);
    case PBS_PRESSED: return RGB(160, 0, 0);
    case PBS_DISABLED: return RGB(128, 128, 128);
    case PBS_DEFAULTED: return RGB(0, 0, 160);
    default: return RGB(224, 224, 224);
  }
}

namespace {

BOOL WINAPI FakeIsAppThemed() { return recorder().themed; }
BOOL WINAPI FakeIsThemeActive() { return TRUE; }
HTHEME WINAPI FakeOpenThemeData(HWND, LPCWSTR classes) {
  const std::u16string name(classes);
  // The match is exact and case-sensitive: "Button" gets null and is not counted as opened.
  HTHEME theme = name == u"Tab" ? kTabTheme : name == u"BUTTON" ? kButtonTheme : nullptr;
  if (theme) ++recorder().opened;
  return theme;
}
HRESULT WINAPI FakeCloseThemeData(HTHEME theme) {
  if (theme == kTabTheme || theme == kButtonTheme) ++recorder().closed;
  return S_OK;
}
// The tab pane's content lies 1 pixel in at the top left and 3 at the bottom right.
HRESULT WINAPI FakeContentRect(HTHEME theme, HDC, int part, int, const RECT* bounds, RECT* content) {
  if (theme != kTabTheme || part != TABP_PANE) return E_FAIL;
  *content = {bounds->left + 1, bounds->top + 1, bounds->right - 3, bounds->bottom - 3};
  return S_OK;
}
HRESULT WINAPI FakeParentBackground(HWND hwnd, HDC, const RECT* rect) {
  recorder().drawn.push_back({"DrawThemeParentBackground", nullptr, hwnd, 0, 0, rect ? *rect : RECT{}});
  return S_OK;
}
HRESULT WINAPI FakeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT*) {
  // Recorded before the check below, so a request refused with E_FAIL still shows up in drawn.
  recorder().drawn.push_back({"DrawThemeBackground", theme, nullptr, part, state, *rect});
  if (theme != kButtonTheme || part != BP_PUSHBUTTON) return E_FAIL;
  HBRUSH b = ::CreateSolidBrush(ButtonStateColor(state));
  ::FillRect(dc, rect, b);
  ::DeleteObject(b);
  return S_OK;
}

template <class F>
FARPROC Proc(F f) {
  FARPROC p;
  static_assert(sizeof p == sizeof f);
  std::memcpy(&p, &f, sizeof p);
  return p;
}

const PLAT_EXPORT kTheme[] = {
    {"IsAppThemed", Proc(&FakeIsAppThemed)},
    {"IsThemeActive", Proc(&FakeIsThemeActive)},
    {"OpenThemeData", Proc(&FakeOpenThemeData)},
    {"CloseThemeData", Proc(&FakeCloseThemeData)},
    {"GetThemeBackgroundContentRect", Proc(&FakeContentRect)},
    {"DrawThemeParentBackground", Proc(&FakeParentBackground)},
    {"DrawThemeBackground", Proc(&FakeBackground)},
    {nullptr, nullptr},
};
// The comma expression makes the install call part of an initialiser. kTheme is filled through
// Proc, so it must stay defined above this line.
const bool g_installed = (plat_module_install("uxtheme.dll", kTheme), true);

}  // namespace

bool Installed() { return g_installed; }

}  // namespace themetest
