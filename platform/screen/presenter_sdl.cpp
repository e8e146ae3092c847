// The desktop presenter: an SDL window showing the screen 1:1, whose mouse and keyboard
// become raw input events.
#include <SDL.h>

#include <cstring>
#include <vector>

#include "screen/presenter.h"

namespace plat::screen {

namespace {

struct KeyCode {
  UINT vk;
  UINT scan;
};

// Windows virtual-key code and set-1 scan code (0x100 = extended) of an SDL scancode.
KeyCode key_code(SDL_Scancode sc) {
  // Indexed by letter from A to Z. Set-1 codes follow the rows of the keyboard, not the alphabet,
  // so they cannot be computed from the letter.
  static const UINT letter_scan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                       0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  static const UINT keypad_scan[10] = {0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49, 0x52};
  // An SDL scancode names a key position, so the virtual key is the one a US layout has there,
  // whatever layout is active. The characters typed arrive separately as text events.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return {UINT('A' + (sc - SDL_SCANCODE_A)), letter_scan[sc - SDL_SCANCODE_A]};
  // The digits 1 to 9 run in step in all three numberings: the key for 3 gives '3' and scan code
  // 0x04. SDL places 0 after 9, so it is handled in the switch.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return {UINT('1' + (sc - SDL_SCANCODE_1)), UINT(0x02 + (sc - SDL_SCANCODE_1))};
  // Only F1 to F10 have consecutive scan codes, 0x3B to 0x44; F11 and F12 continue elsewhere and
  // have their own cases.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
    return {UINT(0x70 + (sc - SDL_SCANCODE_F1)), UINT(0x3B + (sc - SDL_SCANCODE_F1))};
  // The keypad's scan codes run by rows from the top, 7-8-9 first, so they need a table while the
  // virtual keys simply count up.
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
    return {UINT(0x61 + (sc - SDL_SCANCODE_KP_1)), keypad_scan[sc - SDL_SCANCODE_KP_1]};
  switch (sc) {
    case SDL_SCANCODE_0: return {'0', 0x0B};
    case SDL_SCANCODE_KP_0: return {0x60, 0x52};
    case SDL_SCANCODE_RETURN: return {0x0D, 0x1C};
    // Both Enter keys share one virtual key; only the extended bit in the scan code tells them
    // apart.
    case SDL_SCANCODE_KP_ENTER: return {0x0D, 0x11C};
    case SDL_SCANCODE_ESCAPE: return {0x1B, 0x01};
    case SDL_SCANCODE_BACKSPACE: return {0x08, 0x0E};
    case SDL_SCANCODE_TAB: return {0x09, 0x0F};
    case SDL_SCANCODE_SPACE: return {0x20, 0x39};
    case SDL_SCANCODE_MINUS: return {0xBD, 0x0C};
    case SDL_SCANCODE_EQUALS: return {0xBB, 0x0D};
    case SDL_SCANCODE_LEFTBRACKET: return {0xDB, 0x1A};
    case SDL_SCANCODE_RIGHTBRACKET: return {0xDD, 0x1B};
    case SDL_SCANCODE_BACKSLASH: return {0xDC, 0x2B};
    case SDL_SCANCODE_NONUSBACKSLASH: return {0xE2, 0x56};
    case SDL_SCANCODE_SEMICOLON: return {0xBA, 0x27};
    case SDL_SCANCODE_APOSTROPHE: return {0xDE, 0x28};
    case SDL_SCANCODE_GRAVE: return {0xC0, 0x29};
    case SDL_SCANCODE_COMMA: return {0xBC, 0x33};
    case SDL_SCANCODE_PERIOD: return {0xBE, 0x34};
    case SDL_SCANCODE_SLASH: return {0xBF, 0x35};
    case SDL_SCANCODE_CAPSLOCK: return {0x14, 0x3A};
    case SDL_SCANCODE_F11: return {0x7A, 0x57};
    case SDL_SCANCODE_F12: return {0x7B, 0x58};
    case SDL_SCANCODE_PRINTSCREEN: return {0x2C, 0x137};
    case SDL_SCANCODE_SCROLLLOCK: return {0x91, 0x46};
    case SDL_SCANCODE_PAUSE: return {0x13, 0x45};
    case SDL_SCANCODE_INSERT: return {0x2D, 0x152};
    case SDL_SCANCODE_HOME: return {0x24, 0x147};
    case SDL_SCANCODE_PAGEUP: return {0x21, 0x149};
    case SDL_SCANCODE_DELETE: return {0x2E, 0x153};
    case SDL_SCANCODE_END: return {0x23, 0x14F};
    case SDL_SCANCODE_PAGEDOWN: return {0x22, 0x151};
    case SDL_SCANCODE_RIGHT: return {0x27, 0x14D};
    case SDL_SCANCODE_LEFT: return {0x25, 0x14B};
    case SDL_SCANCODE_DOWN: return {0x28, 0x150};
    case SDL_SCANCODE_UP: return {0x26, 0x148};
    case SDL_SCANCODE_NUMLOCKCLEAR: return {0x90, 0x145};
    case SDL_SCANCODE_KP_DIVIDE: return {0x6F, 0x135};
    case SDL_SCANCODE_KP_MULTIPLY: return {0x6A, 0x37};
    case SDL_SCANCODE_KP_MINUS: return {0x6D, 0x4A};
    case SDL_SCANCODE_KP_PLUS: return {0x6B, 0x4E};
    case SDL_SCANCODE_KP_PERIOD: return {0x6E, 0x53};
    case SDL_SCANCODE_APPLICATION: return {0x5D, 0x15D};
    // Key messages carry the side-neutral modifier codes; the scan code tells the side.
    case SDL_SCANCODE_LCTRL: return {0x11, 0x1D};
    case SDL_SCANCODE_RCTRL: return {0x11, 0x11D};
    case SDL_SCANCODE_LSHIFT: return {0x10, 0x2A};
    case SDL_SCANCODE_RSHIFT: return {0x10, 0x36};
    case SDL_SCANCODE_LALT: return {0x12, 0x38};
    case SDL_SCANCODE_RALT: return {0x12, 0x138};
    case SDL_SCANCODE_LGUI: return {0x5B, 0x15B};
    case SDL_SCANCODE_RGUI: return {0x5C, 0x15C};
    // A zero virtual key marks a key without a mapping, and deliver drops its event.
    default: return {0, 0};
  }
}

// Buttons outside these five become None, which deliver takes as a sign to ignore the event.
MouseButton mouse_button(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_X1: return MouseButton::X1;
    case SDL_BUTTON_X2: return MouseButton::X2;
    default: return MouseButton::None;
  }
}

// UTF-8 text as Text events of at most 7 UTF-16 units, never splitting a surrogate pair.
void deliver_text(const char* utf8, InputSink* sink) {
  // One event is reused for all chunks. flush terminates the text at n, so stale units from a
  // longer earlier chunk are cut off.
  InputEvent ev{};
  ev.kind = InputKind::Text;
  size_t n = 0;
  auto flush = [&] {
    if (!n) return;
    ev.text[n] = 0;
    sink->on_input(ev);
    n = 0;
  };
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    uint32_t cp;
    // The lead byte's high bits give the sequence length. Zero means a stray continuation byte or
    // an invalid lead, which is skipped alone.
    int len = *p < 0x80 ? 1 : (*p >> 5) == 6 ? 2 : (*p >> 4) == 14 ? 3 : (*p >> 3) == 30 ? 4 : 0;
    if (!len) {
      ++p;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    cp = len == 1 ? *p : *p & (0x7F >> len);
    int i = 1;
    // The terminating zero is not a continuation byte, so a sequence cut short by the end of the
    // string stops here and is not read past it.
    for (; i < len && (p[i] & 0xC0) == 0x80; ++i) cp = (cp << 6) | (p[i] & 0x3F);
    p += i;
    // A broken sequence is dropped, and decoding resumes at the byte that broke it, which may
    // start a valid character.
    if (i < len || cp > 0x10FFFF) continue;
    // Room for two units is required before it is known whether the character needs a pair. Eight
    // plain letters therefore go out as six and two, and seven units occur only when a pair comes
    // last.
    if (n + 2 > 7) flush();
    if (cp >= 0x10000) {
      // For example U+1F600 leaves 0xF600, which becomes the pair D83D DE00.
      cp -= 0x10000;
      ev.text[n++] = WCHAR(0xD800 + (cp >> 10));
      ev.text[n++] = WCHAR(0xDC00 + (cp & 0x3FF));
    } else {
      ev.text[n++] = WCHAR(cp);
    }
  }
  flush();
}

// Owns the SDL window and one reference to the video subsystem. open must succeed before any other
// method is used; the destructor copes with an open that stopped halfway.
class SdlPresenter final : public Presenter {
 public:
  bool open(int width, int height) {
    // The hints are set before the video subsystem starts and the window exists, so that both see
    // them. This first one leaves SIGINT and SIGTERM to the program instead of having SDL turn
    // them into quit events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The screen is a software image: no GL context behind the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A click that brings the desktop window the focus reaches the window under it, as a click
    // that activates a window does on Windows; by default the first click after focus is dropped.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    initialised_ = true;
    window_ = SDL_CreateWindow("Ardentix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    if (!window_) return false;
    // SDL sends SDL_TEXTINPUT only while text input is active, and deliver gets characters from
    // nowhere else.
    SDL_StartTextInput();
    // Asking for the surface now makes open fail early if the window cannot be drawn to in
    // software.
    return SDL_GetWindowSurface(window_) != nullptr;
  }

  ~SdlPresenter() override {
    // The window goes before the subsystem it belongs to. Each step depends on its own flag, so
    // only what open really acquired is released.
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void present(const uint32_t* pixels, int width, int height, const RECT* rects, size_t count) override {
    // Fetched anew on each call because a window surface becomes invalid when the window is
    // resized.
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return;
    // Screen words are 0x00RRGGBB: SDL's RGB888 format.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), width, height, 32, width * 4,
                                                          SDL_PIXELFORMAT_RGB888);
    if (!src) return;
    std::vector<SDL_Rect> shown;
    for (size_t i = 0; i < count; ++i) {
      SDL_Rect r{rects[i].left, rects[i].top, rects[i].right - rects[i].left, rects[i].bottom - rects[i].top};
      // SDL writes the clipped rectangle back into the destination argument, so a copy is passed
      // and r stays intact for the update list.
      SDL_Rect d = r;
      SDL_BlitSurface(src, &r, target, &d);
      shown.push_back(r);
    }
    // This frees only the wrapper; the pixels still belong to the caller.
    SDL_FreeSurface(src);
    // The blits changed only the surface in memory. This call brings those rectangles to the
    // display, all in one go.
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
  }

  void resize(int width, int height) override { SDL_SetWindowSize(window_, width, height); }

  bool wait(int timeout_ms, InputSink* sink) override {
    SDL_Event e;
    // Only the first event is waited for; the loop then drains the queue with SDL_PollEvent, which
    // does not block. What remains queued after a button release is picked up by the next call.
    int got = timeout_ms < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout_ms);
    bool delivered = false;
    // A release ends the turn: the click's messages are handled before the input after it is
    // placed, so a click that opens a page is not overtaken by the next one aimed at that page.
    while (got) {
      delivered |= deliver(e, sink);
      if (e.type == SDL_MOUSEBUTTONUP) break;
      got = SDL_PollEvent(&e);
    }
    // False does not always mean the time ran out: an event that is no input, such as an expose,
    // also ends the wait.
    return delivered;
  }

  bool shown_pixels(std::vector<uint32_t>& out) override {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) return false;
    out.assign(size_t(target->w) * target->h, 0);
    // The window surface may use another pixel format, so it is converted to screen words. SDL
    // reports success as 0, and pitches are in bytes.
    return SDL_ConvertPixels(target->w, target->h, target->format->format, target->pixels, target->pitch,
                             SDL_PIXELFORMAT_RGB888, out.data(), target->w * 4) == 0;
  }

 private:
  // Returns whether the event counts as input, which does not depend on a sink being present.
  bool deliver(const SDL_Event& e, InputSink* sink) {
    InputEvent ev{};
    switch (e.type) {
      case SDL_QUIT: ev.kind = InputKind::Quit; break;
      case SDL_MOUSEMOTION:
        ev.kind = InputKind::MouseMove;
        ev.x = e.motion.x;
        ev.y = e.motion.y;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::MouseDown : InputKind::MouseUp;
        ev.button = mouse_button(e.button.button);
        ev.x = e.button.x;
        ev.y = e.button.y;
        if (ev.button == MouseButton::None) return false;
        break;
      case SDL_MOUSEWHEEL: {
        ev.kind = InputKind::MouseWheel;
        // The pointer position is not taken from the wheel event but asked from SDL, relative to
        // the focused window.
        SDL_GetMouseState(&ev.x, &ev.y);
        int dx = e.wheel.x, dy = e.wheel.y;
        // A flipped direction means the system reversed the values, for instance for natural
        // scrolling; negating restores the wheel's own direction.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
          dx = -dx;
          dy = -dy;
        }
        if (dy) {
          // Windows counts 120 per wheel notch, so two notches give 240.
          ev.wheel = dy * 120;
          if (sink) sink->on_input(ev);
        }
        // A diagonal scroll becomes two events. The vertical one must go first because the same ev
        // is then marked horizontal.
        if (dx) {
          ev.wheel = dx * 120;
          ev.horizontal = true;
          if (sink) sink->on_input(ev);
        }
        return dx || dy;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        KeyCode k = key_code(e.key.keysym.scancode);
        if (!k.vk) return false;
        ev.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
        ev.vk = k.vk;
        ev.scan = k.scan;
        ev.repeat = e.key.repeat != 0;
        break;
      }
      case SDL_TEXTINPUT:
        if (sink) deliver_text(e.text.text, sink);
        return e.text.text[0] != 0;
      case SDL_WINDOWEVENT:
        // The surface still holds the last picture, so an uncovered window is shown again without
        // composing anything.
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window_);
        return false;
      default: return false;
    }
    if (sink) sink->on_input(ev);
    return true;
  }

  SDL_Window* window_ = nullptr;
  bool initialised_ = false;
};

}  // namespace

std::unique_ptr<Presenter> make_sdl_presenter(int width, int height) {
  auto p = std::make_unique<SdlPresenter>();
  // On failure p is destroyed on return, and its destructor undoes whatever part of open had
  // succeeded.
  if (!p->open(width, height)) return nullptr;
  return p;
}

}  // namespace plat::screen
