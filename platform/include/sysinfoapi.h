// Time: one clock behind GetTickCount, GetLocalTime and the timers (see plat/clock.h).
#pragma once
#include "windef.h"
