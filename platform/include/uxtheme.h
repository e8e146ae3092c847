// The theme library's types. The library itself ("UxTheme.dll") is only ever loaded by name at
// run time; on this platform it is absent unless a test installs a stand-in.
#pragma once
#include "windows.h"

typedef HANDLE HTHEME;

// Tab control parts
#define TABP_TABITEM 1
#define TABP_PANE 9
