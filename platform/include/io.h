// The C runtime's file access checks. Paths may use '\' as the separator.
#pragma once
#include "windef.h"

#ifdef __cplusplus
extern "C" {
#endif
// 0 when the file exists (mode 0) or may be written (2), read (4) or both (6); else -1 with
// errno set.
int _waccess(const WCHAR* path, int mode);
int _access(const char* path, int mode);
#ifdef __cplusplus
}
#endif
