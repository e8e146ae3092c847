// Scroll bars of windows (the non-client bars of WS_VSCROLL / WS_HSCROLL) and the mouse
// tracking they share with the scroll bar control.
#pragma once
#include <windows.h>

namespace plat::comctl {

// Draws the window's scroll bars on its window DC (window coordinates), and the corner
// between them. Windows with scroll bars call it after the default WM_NCPAINT.
void paint_window_scrollbars(HWND hwnd, HDC window_dc);

// Starts tracking a press on a window scroll bar (WM_NCLBUTTONDOWN with HTVSCROLL or
// HTHSCROLL; `screen_pt` in screen coordinates). The window then sends its captured mouse
// messages to track_mouse until it answers false.
void track_window_scrollbar(HWND hwnd, int hit, POINT screen_pt);
// Feeds a captured mouse message (client coordinates in lp); true while tracking goes on.
bool track_mouse(HWND hwnd, UINT msg, LPARAM lp);
bool tracking(HWND hwnd);

// The same press as a modal loop, for windows whose procedure leaves their scroll bars to the
// default processing: returns when the button is released, Escape is pressed or the capture
// is lost.
void window_scrollbar_loop(HWND hwnd, int hit, POINT screen_pt);

}  // namespace plat::comctl
