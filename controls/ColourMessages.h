// The messages between a colour picker, its drop-down chooser and the chooser's colour windows.
#pragma once
#include <windows.h>

// The chooser to its picker (posted; lParam is the colour value).
enum : UINT {
  CHOOSER_MSG_SELECT = 0x9001,
  CHOOSER_MSG_CANCEL = 0x9002,
  CHOOSER_MSG_PREVIEW = 0x9003,
};

// The picker to its parent (sent; wParam is the colour value, lParam the picker's control id),
// and the accept and cancel requests the picker takes from others.
enum : UINT {
  PICKER_NOTIFY_CHANGED = WM_USER + 1001,
  PICKER_NOTIFY_DROPDOWN = WM_USER + 1002,
  PICKER_NOTIFY_CLOSEUP = WM_USER + 1003,
  PICKER_NOTIFY_ACCEPT = WM_USER + 1004,
  PICKER_NOTIFY_CANCEL = WM_USER + 1005,
};

// A colour window to the chooser: WM_NOTIFY with this record, wParam the sender's control id.
enum : UINT {
  COLOUR_NOTIFY_SELECT = 1,  // a colour was chosen
  COLOUR_NOTIFY_PREVIEW = 2,  // the palette cell under the pointer
};

struct ColourNotify {
  NMHDR hdr;
  COLORREF colour;
};

// Sends the parent of hWndFrom a ColourNotify.
inline LRESULT SendColourNotify(HWND hWndFrom, UINT code, COLORREF colour) {
  ColourNotify notify = {};
  notify.hdr.hwndFrom = hWndFrom;
  notify.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(hWndFrom));
  notify.hdr.code = code;
  notify.colour = colour;
  return ::SendMessage(::GetParent(hWndFrom), WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
}
