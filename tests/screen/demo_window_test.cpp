// End to end, as a person would: a small program's window with hand-drawn elements and text,
// saved headless as PNG, then shown in the desktop presenter (SDL's offscreen driver) and
// moved by its caption, sized by its frame and clicked, all with the mouse.
#include <SDL.h>
#include <gtest/gtest.h>
#include <plat/screen.h>
#include <png.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace plat;

namespace {

POINT g_click{-1, -1};

LRESULT CALLBACK demo_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_LBUTTONDOWN: g_click = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}; return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
      RECT box = {10, 10, 60, 40};
      FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      DrawEdge(dc, &box, EDGE_SUNKEN, BF_RECT);
      HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 0, 160));
      HGDIOBJ old = SelectObject(dc, pen);
      Ellipse(dc, 70, 10, 110, 40);
      SelectObject(dc, old);
      DeleteObject(pen);
      SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(dc, TRANSPARENT);
      TextOutA(dc, 10, 50, "Hello, options", 14);
      EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void push_mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  SDL_PushEvent(&e);
}

// A drag from one screen point to another, the way the person's mouse reports it.
void drag(POINT from, POINT to) {
  push_mouse(SDL_MOUSEMOTION, from.x, from.y);
  push_mouse(SDL_MOUSEBUTTONDOWN, from.x, from.y);
  push_mouse(SDL_MOUSEMOTION, (from.x + to.x) / 2, (from.y + to.y) / 2);
  push_mouse(SDL_MOUSEMOTION, to.x, to.y);
  push_mouse(SDL_MOUSEBUTTONUP, to.x, to.y);
}

void pump() {
  screen_wait_input(0);
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
    screen_wait_input(0);
  }
}

// Reads a PNG back: its size and the pixel at (x, y) as 0xRRGGBB.
bool png_pixel(const std::string& path, int x, int y, int* w, int* h, uint32_t* rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::string buf(PNG_IMAGE_SIZE(image), '\0');
  if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr)) return false;
  *w = static_cast<int>(image.width);
  *h = static_cast<int>(image.height);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(buf.data()) + (size_t(y) * image.width + x) * 3;
  *rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
  return true;
}

TEST(DemoWindow, SavedHeadlessThenMovedSizedAndClickedWithTheMouse) {
  screen_set_size(400, 300);
  WNDCLASSA wc{};
  wc.lpfnWndProc = demo_proc;
  wc.lpszClassName = "DemoWindow";
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_TRUE(RegisterClassA(&wc));
  HWND hwnd = CreateWindowExA(0, "DemoWindow", "Demo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200, 120, nullptr,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  UpdateWindow(hwnd);

  // Headless: the screen as a PNG holds the window's drawing.
  char dir[] = "/tmp/ardentix-demo-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string png = std::string(dir) + "/screen.png";
  ASSERT_TRUE(screen_save_png(png.c_str()));
  POINT client{0, 0};
  ClientToScreen(hwnd, &client);
  int w = 0, h = 0;
  uint32_t rgb = 0;
  ASSERT_TRUE(png_pixel(png, client.x + 35, client.y + 25, &w, &h, &rgb));
  EXPECT_EQ(w, 400);
  EXPECT_EQ(h, 300);
  EXPECT_EQ(rgb, 0xFFFFFFu) << "inside the sunken white box";
  int ink = 0;  // the text leaves dark pixels on its line
  for (int x = 10; x < 90; ++x) {
    ASSERT_TRUE(png_pixel(png, client.x + x, client.y + 56, &w, &h, &rgb));
    if (((rgb >> 16) & 0xFF) < 0x60) ++ink;
  }
  EXPECT_GT(ink, 5);
  std::remove(png.c_str());
  rmdir(dir);

  // The desktop presenter: the person's mouse moves the window by its caption...
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_TRUE(screen_set_presenter(PresenterKind::Sdl));
  pump();
  RECT before;
  GetWindowRect(hwnd, &before);
  POINT caption{before.left + 80, before.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
  ASSERT_EQ(SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(caption.x, caption.y)), HTCAPTION);
  drag(caption, POINT{caption.x + 30, caption.y + 20});
  pump();
  RECT moved;
  GetWindowRect(hwnd, &moved);
  EXPECT_EQ(moved.left, before.left + 30);
  EXPECT_EQ(moved.top, before.top + 20);
  EXPECT_EQ(moved.right - moved.left, 200);

  // ...sizes it by the bottom-right corner of its frame...
  POINT corner{moved.right - 2, moved.bottom - 2};
  ASSERT_EQ(SendMessageA(hwnd, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
  drag(corner, POINT{corner.x + 40, corner.y + 30});
  pump();
  RECT sized;
  GetWindowRect(hwnd, &sized);
  EXPECT_EQ(sized.left, moved.left);
  EXPECT_EQ(sized.right - sized.left, 240);
  EXPECT_EQ(sized.bottom - sized.top, 150);

  // ...and clicks into it: the window gets the click in client coordinates.
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  push_mouse(SDL_MOUSEMOTION, origin.x + 12, origin.y + 7);
  push_mouse(SDL_MOUSEBUTTONDOWN, origin.x + 12, origin.y + 7);
  push_mouse(SDL_MOUSEBUTTONUP, origin.x + 12, origin.y + 7);
  pump();
  EXPECT_EQ(g_click.x, 12);
  EXPECT_EQ(g_click.y, 7);

  DestroyWindow(hwnd);
  pump();
  UnregisterClassA("DemoWindow", nullptr);
  screen_set_presenter(PresenterKind::Headless);
}

}  // namespace
