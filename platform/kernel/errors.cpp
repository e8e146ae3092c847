/*
 * Keeps the last error code separately for each thread, starting at zero.
 */
#include <windows.h>

namespace {
thread_local DWORD g_last_error = 0;
}

extern "C" DWORD WINAPI GetLastError(void) { return g_last_error; }
extern "C" void WINAPI SetLastError(DWORD code) { g_last_error = code; }
