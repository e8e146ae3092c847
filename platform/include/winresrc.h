// What resource scripts see of the platform: the constants of windows, dialogs and controls,
// and nothing a resource compiler cannot read.
#pragma once
#include "winuser.rh"
#include "commctrl.rh"
