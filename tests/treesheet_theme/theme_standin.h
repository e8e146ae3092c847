// The recording stand-in for the theme library, installed as "uxtheme.dll" when the test
// program starts (before any theme is first looked for). It answers for the tab control's
// and the push button's parts and records what it is asked to draw.
#pragma once
#include <uxtheme.h>

#include <string>
#include <vector>

namespace themetest {

// The themes it opens: "Tab" and "BUTTON".
extern HTHEME const kTabTheme;
extern HTHEME const kButtonTheme;

struct Drawn {
  std::string function;  // "DrawThemeBackground" or "DrawThemeParentBackground"
  HTHEME theme;
  HWND hwnd;
  int part, state;
  RECT rect;
};

struct Recorder {
  int opened = 0, closed = 0;
  bool themed = true;  // what IsAppThemed answers
  std::vector<Drawn> drawn;
};
Recorder& recorder();

// The colour DrawThemeBackground fills a push button of each state with (index: PBS_ state).
COLORREF ButtonStateColor(int state);

bool Installed();

}  // namespace themetest
