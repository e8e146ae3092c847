// End to end: a real window painted by the window manager, shown by the SDL presenter on
// SDL's offscreen video driver, and a click on it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "screen/screen_internal.h"
#include "screen/screen_state.h"

using namespace plat;

namespace {

// Creates a real window, lets the SDL presenter show it, and reads the shown pixels back after
// creation, after a move and after destruction. The window procedure paints the client area red
// inside a sunken edge and stores a left click in this variable, which the test reads once the
// message loop has run. Each reading of pixels follows a screen_wait_input(0) call, and the last
// step selects the headless presenter.
POINT g_click{-1, -1};

LRESULT CALLBACK paint_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_LBUTTONDOWN) g_click = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &r, red);
    DeleteObject(red);
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

TEST(SdlWindow, APaintedWindowIsShownAndTakesClicks) {
  // SDL chooses its video driver when video starts, so the variable has to be set before the
  // presenter is created.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  screen_set_size(200, 150);
  screen_set_background(GetSysColor(COLOR_BACKGROUND));
  ASSERT_TRUE(screen_set_presenter(PresenterKind::Sdl));
  WNDCLASSA wc{};
  wc.lpfnWndProc = paint_proc;
  wc.lpszClassName = "ScreenEndToEnd";
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND hwnd = CreateWindowExA(0, "ScreenEndToEnd", "", WS_POPUP | WS_VISIBLE, 20, 10, 60, 40, nullptr, nullptr, nullptr,
                              nullptr);
  ASSERT_NE(hwnd, nullptr);
  UpdateWindow(hwnd);
  screen_wait_input(0);
  std::vector<uint32_t> shown;
  ASSERT_TRUE(screen::state().presenter->shown_pixels(shown));
  // Rows are 200 pixels wide, as set above, so (40, 30) is element 30 * 200 + 40 = 6040.
  auto at = [&](int x, int y) { return shown[size_t(y) * 200 + x]; };
  const uint32_t desktop = screen::pixel_from_colorref(GetSysColor(COLOR_BACKGROUND));
  EXPECT_EQ(at(40, 30), 0xFF0000u) << "client area";
  EXPECT_EQ(at(20, 10), screen::pixel_from_colorref(GetSysColor(COLOR_BTNSHADOW))) << "sunken edge's outer corner";
  // The window covers x 20 to 79 and y 10 to 49, so this is its last pixel, and x 19 and x 80
  // below already belong to the desktop.
  EXPECT_EQ(at(79, 49), screen::pixel_from_colorref(GetSysColor(COLOR_BTNHIGHLIGHT)));
  EXPECT_EQ(at(19, 10), desktop);
  EXPECT_EQ(at(80, 49), desktop);
  // Moving the window recomposes both places.
  SetWindowPos(hwnd, nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateWindow(hwnd);
  screen_wait_input(0);
  ASSERT_TRUE(screen::state().presenter->shown_pixels(shown));
  EXPECT_EQ(at(40, 30), desktop);
  EXPECT_EQ(at(120, 100), 0xFF0000u);
  // The person's click arrives as a message in client coordinates.
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // The window now starts at (100, 80), so the screen position (110, 90) must arrive as client
  // position (10, 10).
  e.button.x = 110;
  e.button.y = 90;
  SDL_PushEvent(&e);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  EXPECT_EQ(g_click.x, 10);
  EXPECT_EQ(g_click.y, 10);
  DestroyWindow(hwnd);
  screen_wait_input(0);
  ASSERT_TRUE(screen::state().presenter->shown_pixels(shown));
  EXPECT_EQ(at(120, 100), desktop);
  UnregisterClassA("ScreenEndToEnd", nullptr);
  screen_set_presenter(PresenterKind::Headless);
}

}  // namespace
