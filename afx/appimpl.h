// Internals shared by the application sources.
#pragma once
#include <afxwin.h>

// Registers the library's DLL entry with the loader once per module; returns the module's handle.
HINSTANCE afx_register_dll_entry();
