// The platform's windows.h: the Win32 API as far as the module and its tools use it.
// Each component's declarations live in the header of its Windows name.
#pragma once
#include "windef.h"
#include "winerror.h"
#include "winbase.h"
#include "wingdi.h"
#include "winuser.h"
#include "winreg.h"
