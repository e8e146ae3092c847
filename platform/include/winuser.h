// USER: window classes, windows, messages, queues, timers, input, painting, dialogs.
#pragma once
#include "windef.h"
#include "wingdi.h"

// ---- DrawText (implemented with the font component) ----------------------------------------
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_NOFULLWIDTHCHARBREAK 0x00080000
#define DT_HIDEPREFIX 0x00100000
#define DT_PREFIXONLY 0x00200000

#ifdef __cplusplus
extern "C" {
#endif
int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format);
int WINAPI DrawTextW(HDC hdc, LPCWSTR lpchText, int cchText, LPRECT lprc, UINT format);
#ifdef __cplusplus
}
#endif
#define DrawText DrawTextA

// ---- Classic-look painter and system metrics (screen component) -----------------------------
// (GetSystemMetrics, GetSysColor, GetSysColorBrush, SystemParametersInfo, DrawEdge,
//  DrawFrameControl, DrawFocusRect and their constants)

// ---- end of painter and metrics ---------------------------------------------------------------

// ---- Windows, messages and the rest of USER (user component) -----------------------------------
