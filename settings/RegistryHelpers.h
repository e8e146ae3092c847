// The module's registry helpers. Key paths are relative to `root` (every caller passes
// HKEY_CURRENT_USER); value names are narrow. A missing value reads as "" or -1; writers
// return the Win32 error code, which callers are free to ignore.
#pragma once
#include <afx.h>

CString ReadRegString(HKEY root, LPCSTR keyPath, LPCSTR valueName);
CStringW ReadRegStringW(HKEY root, LPCSTR keyPath, LPCSTR valueName);
INT32 ReadRegDword(HKEY root, LPCSTR keyPath, LPCSTR valueName);
LONG WriteRegString(HKEY root, LPCSTR keyPath, LPCSTR valueName, LPCSTR text);
LONG WriteRegStringW(HKEY root, LPCSTR keyPath, LPCSTR valueName, LPCWSTR text);
LONG WriteRegDword(HKEY root, LPCSTR keyPath, LPCSTR valueName, DWORD value);
