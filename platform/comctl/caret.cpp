// The caret: one per thread, owned by a window, drawn by inverting its rectangle on the
// window's DC and blinking on the clock's timers.
#include <windows.h>

namespace {

struct Caret {
  HWND owner = nullptr;
  int width = 1, height = 1;
  POINT pos{0, 0};
  int hide_count = 1;  // created hidden; ShowCaret counts down to visible
  bool drawn = false;  // currently inverted on the window
  UINT_PTR timer = 0;
};

Caret& caret() {
  static Caret c;
  return c;
}

void invert() {
  Caret& c = caret();
  if (!IsWindow(c.owner)) return;
  HDC dc = GetDC(c.owner);
  if (!dc) return;
  RECT r{c.pos.x, c.pos.y, c.pos.x + c.width, c.pos.y + c.height};
  InvertRect(dc, &r);
  ReleaseDC(c.owner, dc);
  c.drawn = !c.drawn;
}

void erase() {
  if (caret().drawn) invert();
}

void CALLBACK blink(HWND, UINT, UINT_PTR, DWORD) {
  Caret& c = caret();
  if (!IsWindow(c.owner)) {
    // The owner went away without destroying its caret: stop blinking for it.
    if (c.timer) KillTimer(nullptr, c.timer);
    c = Caret{};
    return;
  }
  if (c.hide_count > 0) return;
  invert();
}

// The blink restarts whenever the caret moves or shows, so it is seen at once.
void restart_blink() {
  Caret& c = caret();
  if (c.timer) KillTimer(nullptr, c.timer);
  c.timer = SetTimer(nullptr, 0, GetCaretBlinkTime(), blink);
}

bool owned_by(HWND hwnd) {
  Caret& c = caret();
  if (!c.owner || (hwnd && hwnd != c.owner)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return true;
}

}  // namespace

extern "C" {

BOOL WINAPI CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  DestroyCaret();
  Caret& c = caret();
  c.owner = hwnd;
  c.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  c.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  c.pos = {0, 0};
  c.hide_count = 1;
  c.drawn = false;
  return TRUE;
}

BOOL WINAPI DestroyCaret(void) {
  Caret& c = caret();
  if (!c.owner) return FALSE;
  erase();
  if (c.timer) KillTimer(nullptr, c.timer);
  c = Caret{};
  return TRUE;
}

BOOL WINAPI ShowCaret(HWND hwnd) {
  if (!owned_by(hwnd)) return FALSE;
  Caret& c = caret();
  if (c.hide_count == 0) return TRUE;
  if (--c.hide_count == 0) {
    invert();
    restart_blink();
  }
  return TRUE;
}

BOOL WINAPI HideCaret(HWND hwnd) {
  if (!owned_by(hwnd)) return FALSE;
  Caret& c = caret();
  if (c.hide_count++ == 0) {
    erase();
    if (c.timer) KillTimer(nullptr, c.timer);
    c.timer = 0;
  }
  return TRUE;
}

BOOL WINAPI SetCaretPos(int x, int y) {
  Caret& c = caret();
  if (!c.owner) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (c.pos.x == x && c.pos.y == y) return TRUE;
  erase();
  c.pos = {x, y};
  if (c.hide_count == 0) {
    invert();
    restart_blink();
  }
  return TRUE;
}

BOOL WINAPI GetCaretPos(LPPOINT p) {
  Caret& c = caret();
  if (!c.owner || !p) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  *p = c.pos;
  return TRUE;
}

}  // extern "C"
