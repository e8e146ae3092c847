// What the in-place controls of a list box tell it, with the registered message "ipc_CtrlMsg"
// (wParam 0, lParam the record). A non-zero answer ends the editing: the sender hides itself
// and gives the focus back to the list box.
#pragma once
#include <afxwin.h>

enum InPlaceCode : UINT {
  IPC_KEY = 1,  // value: VK_RETURN or VK_ESCAPE
  IPC_BROWSE = 2,  // value: the browse button's control id
  IPC_FOCUSLOST = 3,  // value: the window getting the focus, or 0
};

struct InPlaceNotify {
  HWND hWnd;  // the sender (0 from the browse button)
  UINT nCode;  // InPlaceCode
  UINT_PTR nValue;
  int x;  // the message's cursor position, screen coordinates
  int y;
};

// The in-place controls' ids within their list box.
constexpr int kInPlaceEditId = 1, kInPlaceButtonId = 2;

// The message number, as the senders hold it.
extern const UINT WM_IPC_CTRLMSG;

// Sends the record to the list box; its answer.
LRESULT SendInPlaceNotify(HWND hWndOwner, HWND hWndFrom, UINT nCode, UINT_PTR nValue, POINT pt);
// The cursor position of the message being handled.
POINT InPlaceMessagePoint();
// Shows an in-place control at `rect` (list box coordinates), invalidated, when it is hidden
// and the rectangle is not empty; false when there was nothing to do.
bool ShowInPlaceWindow(CWnd& control, const CRect& rect);
// Hides a visible in-place control and gives the focus back to its list box.
void HideInPlaceWindow(CWnd& control, HWND hWndOwner);
// Tab between a visible in-place edit and its visible browse button, so that the keyboard
// reaches the button; false when there is no other control to go to.
bool FocusOtherInPlaceControl(HWND hWndOwner, HWND hWndFrom);
