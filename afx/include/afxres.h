// The class library's resource header, read by resource scripts and by C++ alike: the
// platform's resource constants, the id of controls without one and the library's string ids.
// Only macros, so that any resource compiler can read it.
#pragma once
#include <winresrc.h>

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// String resource of the application's title, the default application name.
#define AFX_IDS_APP_TITLE 0xE000
