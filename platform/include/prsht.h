// Property sheets: PropertySheet, page records and the PSM_/PSN_ protocol. Part of commctrl.h.
//
// A modal sheet runs its own loop: the page keys (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgUp,
// Ctrl+PgDn) go to PSM_ISDIALOGMESSAGE, everything else to IsDialogMessage. A modeless sheet
// (PSH_MODELESS) is run by its caller, with PSM_ISDIALOGMESSAGE (which takes any message);
// once OK or Cancel has ended it, PSM_GETCURRENTPAGEHWND answers NULL and PSM_GETRESULT the
// result a modal sheet would have returned (1 OK, 0 Cancel); the caller destroys the window.
#pragma once
#include "windef.h"
#include "winuser.h"

#define MAXPROPPAGES 100

struct _PSP;
// An opaque handle: the struct behind it stays undefined here, so callers can hold and pass a page
// but cannot look inside it or mistake it for a PROPSHEETPAGE record.
typedef struct _PSP* HPROPSHEETPAGE;

// Declared ahead of the callback types, which name these structs in their parameter lists. In C, a
// struct first named there would be a separate type local to that prototype and would not match
// the records below.
struct _PROPSHEETPAGEA;
struct _PROPSHEETPAGEW;
typedef UINT(CALLBACK* LPFNPSPCALLBACKA)(HWND hwnd, UINT uMsg, struct _PROPSHEETPAGEA* ppsp);
typedef UINT(CALLBACK* LPFNPSPCALLBACKW)(HWND hwnd, UINT uMsg, struct _PROPSHEETPAGEW* ppsp);
typedef int(CALLBACK* PFNPROPSHEETCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam);

#define PSP_DEFAULT 0x00000000
// Says which member of the record's first union is valid: with it pResource points at a template
// in memory, without it pszTemplate names a resource in hInstance.
#define PSP_DLGINDIRECT 0x00000001
#define PSP_USEHICON 0x00000002
#define PSP_USEICONID 0x00000004
#define PSP_USETITLE 0x00000008
#define PSP_RTLREADING 0x00000010
#define PSP_HASHELP 0x00000020
#define PSP_USEREFPARENT 0x00000040
// pfnCallback counts only with this flag, as pcRefParent does with PSP_USEREFPARENT.
#define PSP_USECALLBACK 0x00000080
#define PSP_PREMATURE 0x00000400
#define PSP_HIDEHEADER 0x00000800
#define PSP_USEHEADERTITLE 0x00001000
#define PSP_USEHEADERSUBTITLE 0x00002000

// Values of uMsg in the page callbacks. PSPCB_ADDREF is 0, so a zero message is a real event and
// not "none".
#define PSPCB_ADDREF 0
#define PSPCB_RELEASE 1
#define PSPCB_CREATE 2

// The page record up to its third version (the activation context handle).
typedef struct _PROPSHEETPAGEA {
  // Tells the reader of the record which version the caller filled in, and so how far it may read.
  // With 64-bit pointers the three versions are 72, 88 and 96 bytes.
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  union {
    LPCSTR pszTemplate;
    LPCDLGTEMPLATE pResource;
  };
  // Both members share the same storage, so the flags decide the reading: PSP_USEHICON for hIcon,
  // PSP_USEICONID for pszIcon.
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  LPFNPSPCALLBACKA pfnCallback;
  // Points at a counter owned by the caller, which has to stay valid as long as the page exists.
  UINT* pcRefParent;
  LPCSTR pszHeaderTitle;
  LPCSTR pszHeaderSubTitle;
  HANDLE hActCtx;
} PROPSHEETPAGEA, *LPPROPSHEETPAGEA;
typedef const PROPSHEETPAGEA* LPCPROPSHEETPAGEA;
typedef struct _PROPSHEETPAGEW {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  union {
    LPCWSTR pszTemplate;
    LPCDLGTEMPLATE pResource;
  };
  union {
    HICON hIcon;
    LPCWSTR pszIcon;
  };
  LPCWSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;
  LPFNPSPCALLBACKW pfnCallback;
  UINT* pcRefParent;
  LPCWSTR pszHeaderTitle;
  LPCWSTR pszHeaderSubTitle;
  HANDLE hActCtx;
} PROPSHEETPAGEW, *LPPROPSHEETPAGEW;
typedef const PROPSHEETPAGEW* LPCPROPSHEETPAGEW;
typedef PROPSHEETPAGEA PROPSHEETPAGEA_V3;
typedef PROPSHEETPAGEW PROPSHEETPAGEW_V3;
// The size of an older record is the offset of the first field added after it, taken from a null
// base pointer. The `&` is address-of with two casts applied to it, not a bitwise and.
#define PROPSHEETPAGEA_V1_SIZE ((UINT)(ULONG_PTR) & ((PROPSHEETPAGEA*)0)->pszHeaderTitle)
#define PROPSHEETPAGEW_V1_SIZE ((UINT)(ULONG_PTR) & ((PROPSHEETPAGEW*)0)->pszHeaderTitle)
#define PROPSHEETPAGEA_V2_SIZE ((UINT)(ULONG_PTR) & ((PROPSHEETPAGEA*)0)->hActCtx)
#define PROPSHEETPAGEW_V2_SIZE ((UINT)(ULONG_PTR) & ((PROPSHEETPAGEW*)0)->hActCtx)
#define PROPSHEETPAGEA_V3_SIZE sizeof(PROPSHEETPAGEA_V3)
#define PROPSHEETPAGEW_V3_SIZE sizeof(PROPSHEETPAGEW_V3)
// The plain names mean the ANSI records whether or not UNICODE is defined, so code with wide
// strings has to name the W forms.
typedef PROPSHEETPAGEA PROPSHEETPAGE;
typedef LPPROPSHEETPAGEA LPPROPSHEETPAGE;
typedef LPCPROPSHEETPAGEA LPCPROPSHEETPAGE;
typedef LPFNPSPCALLBACKA LPFNPSPCALLBACK;

#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_USEHICON 0x00000002
#define PSH_USEICONID 0x00000004
// Selects ppsp, an array of page records, in the header's page union; without it phpage is an
// array of handles from CreatePropertySheetPage. Setting it wrongly makes records be read as
// handles or the reverse.
#define PSH_PROPSHEETPAGE 0x00000008
#define PSH_WIZARDHASFINISH 0x00000010
#define PSH_WIZARD 0x00000020
// Selects pStartPage (a page named by string) over nStartPage (a zero-based index).
#define PSH_USEPSTARTPAGE 0x00000040
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSH_RTLREADING 0x00000800
#define PSH_WIZARDCONTEXTHELP 0x00001000
#define PSH_WIZARD97 0x01000000
#define PSH_NOCONTEXTHELP 0x02000000

typedef struct _PROPSHEETHEADERA {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  union {
    HICON hIcon;
    LPCSTR pszIcon;
  };
  LPCSTR pszCaption;
  // The length of the array in the page union below, whichever member is in use.
  UINT nPages;
  union {
    UINT nStartPage;
    LPCSTR pStartPage;
  };
  union {
    LPCPROPSHEETPAGEA ppsp;
    HPROPSHEETPAGE* phpage;
  };
  PFNPROPSHEETCALLBACK pfnCallback;
  union {
    HBITMAP hbmWatermark;
    LPCSTR pszbmWatermark;
  };
  HPALETTE hplWatermark;
  union {
    HBITMAP hbmHeader;
    LPCSTR pszbmHeader;
  };
} PROPSHEETHEADERA, *LPPROPSHEETHEADERA;
typedef const PROPSHEETHEADERA* LPCPROPSHEETHEADERA;
typedef struct _PROPSHEETHEADERW {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  union {
    HICON hIcon;
    LPCWSTR pszIcon;
  };
  LPCWSTR pszCaption;
  UINT nPages;
  union {
    UINT nStartPage;
    LPCWSTR pStartPage;
  };
  union {
    LPCPROPSHEETPAGEW ppsp;
    HPROPSHEETPAGE* phpage;
  };
  PFNPROPSHEETCALLBACK pfnCallback;
  union {
    HBITMAP hbmWatermark;
    LPCWSTR pszbmWatermark;
  };
  HPALETTE hplWatermark;
  union {
    HBITMAP hbmHeader;
    LPCWSTR pszbmHeader;
  };
} PROPSHEETHEADERW, *LPPROPSHEETHEADERW;
typedef const PROPSHEETHEADERW* LPCPROPSHEETHEADERW;
// Stops before the watermark and header bitmaps: 72 bytes with 64-bit pointers, counting 4 bytes
// of padding after nPages.
#define PROPSHEETHEADERA_V1_SIZE ((UINT)(ULONG_PTR) & ((PROPSHEETHEADERA*)0)->hbmWatermark)
#define PROPSHEETHEADERW_V1_SIZE ((UINT)(ULONG_PTR) & ((PROPSHEETHEADERW*)0)->hbmWatermark)
typedef PROPSHEETHEADERA PROPSHEETHEADER;
typedef LPPROPSHEETHEADERA LPPROPSHEETHEADER;
typedef LPCPROPSHEETHEADERA LPCPROPSHEETHEADER;

// Control ids of the sheet's own windows.
#define IDD_PROPSHEET_TAB 0x3020
#define ID_APPLY_NOW 0x3021
// These two are results of PropertySheet, not control ids. The reboot value is 2 | 1 = 3, so a
// test of bit 2 matches both.
#define ID_PSRESTARTWINDOWS 0x2
#define ID_PSREBOOTSYSTEM (ID_PSRESTARTWINDOWS | 0x1)

// Unsigned arithmetic wraps, which keeps the codes at the top of the UINT range: PSN_APPLY is 0U -
// 202U = 4294967094. Compare them as UINT, the type of NMHDR's code.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

// A page's answers to a notification. A dialog procedure returns them through DWLP_MSGRESULT,
// since its own return value only says whether it handled the message.
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

typedef struct _PSHNOTIFY {
  // Has to stay first, so that the lParam of WM_NOTIFY can be read as an NMHDR and then as a
  // PSHNOTIFY.
  NMHDR hdr;
  LPARAM lParam;
} PSHNOTIFY, *LPPSHNOTIFY;

#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_SETTITLEA (WM_USER + 111)
#define PSM_SETTITLEW (WM_USER + 120)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETCURSELID (WM_USER + 114)
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_ISDIALOGMESSAGE (WM_USER + 117)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)
#define PSM_GETRESULT (WM_USER + 135)
#define PSM_SETTITLE PSM_SETTITLEA

#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// The macro takes the page before the index, while PropSheet_RemovePage takes the index first; in
// both the index travels in wParam.
#define PropSheet_SetCurSel(hDlg, hpage, index) SendMessage(hDlg, PSM_SETCURSEL, (WPARAM)(index), (LPARAM)(hpage))
#define PropSheet_RemovePage(hDlg, index, hpage) SendMessage(hDlg, PSM_REMOVEPAGE, (WPARAM)(index), (LPARAM)(hpage))
#define PropSheet_AddPage(hDlg, hpage) SendMessage(hDlg, PSM_ADDPAGE, 0, (LPARAM)(hpage))
#define PropSheet_Changed(hDlg, hwnd) SendMessage(hDlg, PSM_CHANGED, (WPARAM)(hwnd), 0)
#define PropSheet_UnChanged(hDlg, hwnd) SendMessage(hDlg, PSM_UNCHANGED, (WPARAM)(hwnd), 0)
#define PropSheet_SetTitle(hDlg, wStyle, lpszText) \
  SendMessage(hDlg, PSM_SETTITLE, (WPARAM)(wStyle), (LPARAM)(LPCTSTR)(lpszText))
// Posted, unlike its neighbours: the button acts after the calling handler has returned, and the
// macro's value tells only whether the message was queued.
#define PropSheet_PressButton(hDlg, iButton) PostMessage(hDlg, PSM_PRESSBUTTON, (WPARAM)(iButton), 0)
#define PropSheet_SetCurSelByID(hDlg, id) SendMessage(hDlg, PSM_SETCURSELID, 0, (LPARAM)(id))
#define PropSheet_GetTabControl(hDlg) (HWND) SendMessage(hDlg, PSM_GETTABCONTROL, 0, 0)
#define PropSheet_IsDialogMessage(hDlg, pMsg) SendMessage(hDlg, PSM_ISDIALOGMESSAGE, 0, (LPARAM)(pMsg))
// A modeless caller tests this for NULL after every message, then reads PropSheet_GetResult before
// destroying the window, because the result is asked of that window.
#define PropSheet_GetCurrentPageHwnd(hDlg) (HWND) SendMessage(hDlg, PSM_GETCURRENTPAGEHWND, 0, 0)
#define PropSheet_GetResult(hDlg) SendMessage(hDlg, PSM_GETRESULT, 0, 0)

#ifdef __cplusplus
extern "C" {
#endif
HPROPSHEETPAGE WINAPI CreatePropertySheetPageA(LPCPROPSHEETPAGEA constPropSheetPagePointer);
HPROPSHEETPAGE WINAPI CreatePropertySheetPageW(LPCPROPSHEETPAGEW constPropSheetPagePointer);
BOOL WINAPI DestroyPropertySheetPage(HPROPSHEETPAGE hpage);
// INT_PTR is wide enough for a window handle, which is what a PSH_MODELESS call returns in place
// of the result.
INT_PTR WINAPI PropertySheetA(LPCPROPSHEETHEADERA lppsph);
INT_PTR WINAPI PropertySheetW(LPCPROPSHEETHEADERW lppsph);
#ifdef __cplusplus
}
#endif
#define CreatePropertySheetPage CreatePropertySheetPageA
#define PropertySheet PropertySheetA
