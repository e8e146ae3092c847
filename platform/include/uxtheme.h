// The theme library's types. The library itself ("UxTheme.dll") is only ever loaded by name at
// run time; on this platform it is absent unless a test installs a stand-in.
#pragma once
#include "windows.h"

typedef HANDLE HTHEME;

// Tab control parts
#define TABP_TABITEM 1
#define TABP_PANE 9

// Button parts and the push button's states
#define BP_PUSHBUTTON 1
#define PBS_NORMAL 1
#define PBS_HOT 2
#define PBS_PRESSED 3
#define PBS_DISABLED 4
#define PBS_DEFAULTED 5
