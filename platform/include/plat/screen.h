// The virtual screen: size and DPI, composition of the top-level windows, PNG output,
// presenters (headless or a desktop window) and the raw input they deliver.
//
// The window manager owns the windows and their surfaces; it tells the screen which top-level
// windows exist (screen_set_windows) and which parts of a surface were painted
// (screen_surface_painted). The screen composes lazily: dirty areas are recomposed when the
// screen is read, saved or presented (screen_update).
#pragma once
#include <windef.h>
#include <wingdi.h>

#include <cstddef>
#include <cstdint>

namespace plat {

// ---- Size, DPI, background --------------------------------------------------------------
// Defaults: 1280 x 1024 at 96 DPI. Setting the size recreates the screen bitmap (the old
// HBITMAP is deleted: fetch it again) and marks everything dirty; sizes are clamped to 1..8192.
void screen_set_size(int width, int height);
int screen_width();
int screen_height();
// DPI for GetDeviceCaps(LOGPIXELSX/LOGPIXELSY) and the scaled system metrics; clamped to 48..480.
void screen_set_dpi(int dpi);
int screen_dpi();
// Desktop colour under all windows (COLORREF); defaults to GetSysColor(COLOR_BACKGROUND).
void screen_set_background(COLORREF color);

// ---- Top-level windows --------------------------------------------------------------------
struct ScreenWindow {
  HWND hwnd;  // identity of the window across updates
  HBITMAP surface;  // 32-bpp bitmap owned by the window manager, window-sized
  RECT rect;  // window rectangle in screen coordinates
  HRGN region;  // window region in window coordinates, or NULL for the whole rectangle;
      // copied when passed, so the caller keeps ownership
  bool visible;
  BYTE alpha;  // constant opacity of a layered window, 255 = opaque
  bool per_pixel_alpha;  // blend with the surface's own alpha bytes (straight alpha)
};

// The complete list of top-level windows, topmost first. Only what changed is recomposed.
void screen_set_windows(const ScreenWindow* windows, size_t count);
// Part of a window's surface was painted (window coordinates; NULL = all of it).
void screen_surface_painted(HWND hwnd, const RECT* rect);
// Recomposes what is dirty and hands changed areas to the presenter.
void screen_update();
// Composes what lies beneath `hwnd` (the desktop and every window below it, not the window
// itself or those above) over `rect` (screen coordinates) into `dst`, a top-down 32-bpp
// buffer of rect's size with `stride` bytes per row.
void screen_compose_beneath(HWND hwnd, const RECT& rect, uint32_t* dst, ptrdiff_t stride);

// The screen bitmap (32-bpp top-down DIB section) that GetDC(NULL) draws on, brought up to
// date first. Owned by the screen; never delete it.
HBITMAP screen_bitmap();
// Pixel words (0x00RRGGBB) of the up-to-date screen, top-down, screen_width() per row.
const uint32_t* screen_pixels();
uint32_t screen_pixel(int x, int y);  // 0 outside the screen
// Something drew directly on the screen bitmap (GetDC(NULL)): presents it; the next
// composition of that area replaces it, as on a desktop.
void screen_drawn(const RECT& rect);

// ---- PNG ------------------------------------------------------------------------------------
// RGB PNG files (alpha bytes are dropped). False when the file cannot be written or the
// arguments are invalid.
bool png_write(const char* path, const uint32_t* pixels, int width, int height, ptrdiff_t stride);
bool screen_save_png(const char* path, const RECT* rect = nullptr);  // rect clipped to the screen
bool bitmap_save_png(const char* path, HBITMAP bitmap);  // any 32-bpp bitmap

// ---- Input --------------------------------------------------------------------------------
enum class InputKind : uint8_t {
  MouseMove,
  MouseDown,
  MouseUp,
  MouseWheel,
  KeyDown,
  KeyUp,
  Text,  // characters the keyboard layout produced (after the KeyDown that made them)
  Quit,  // the person closed the presenter's window
};
enum class MouseButton : uint8_t { None, Left, Right, Middle, X1, X2 };

struct InputEvent {
  InputKind kind;
  MouseButton button;  // MouseDown/MouseUp
  int x, y;  // screen coordinates of the mouse (mouse events)
  int wheel;  // MouseWheel: WHEEL_DELTA (120) units, positive away from the person
  bool horizontal;  // MouseWheel: horizontal wheel
  UINT vk;  // KeyDown/KeyUp: Windows virtual-key code
  UINT scan;  // KeyDown/KeyUp: set-1 scan code, 0x100 added for extended keys
  bool repeat;  // KeyDown from auto-repeat
  WCHAR text[8];  // Text: UTF-16 units, zero-terminated
};

// Implemented by the window manager: turns raw input into messages.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void on_input(const InputEvent& event) = 0;
};
// One sink at a time; NULL unregisters.
void screen_set_input_sink(InputSink* sink);

// ---- Presenters -----------------------------------------------------------------------------
enum class PresenterKind : uint8_t { Headless, Sdl };
// Picks the presenter; false (and headless) when the desktop window cannot be opened.
// Without a call, the first use reads ARDENTIX_PRESENTER ("sdl" or "headless", the default).
bool screen_set_presenter(PresenterKind kind);
PresenterKind screen_presenter();
// The event source of the message loop: brings the screen up to date, then waits up to
// `timeout_ms` (negative: without limit) for input and delivers what arrived to the sink.
// True when events were delivered. The headless presenter has no input and returns false at
// once: with nothing to show, waiting is the clock's job.
bool screen_wait_input(int timeout_ms);

}  // namespace plat
