// The class library's extensions: controls and helpers built on the window classes.
#pragma once
#include "afxwin.h"
#include "afxdlgs.h"
