// The platform's test interface: drive message loops, the virtual clock and input.
#pragma once
#include <plat/screen.h>
#include <windows.h>

#include <cstdint>
#include <functional>

namespace plat::testing {

// Called whenever a message loop (GetMessage, WaitMessage, every modal loop) finds nothing to
// do, so a test can carry a modal dialog to its end: look at windows, send input, press OK.
// A turn that changes nothing (posts nothing, injects no input, invalidates, creates or
// destroys nothing; sending messages to look at windows counts as nothing) lets the loop check
// its own end condition, then time passes to the next timer on the virtual clock; with no
// timer either, nothing can ever happen and the loop aborts with a message instead of
// hanging. The callback runs in real-time runs too, before the loop waits for events. An
// empty function removes the callback.
using IdleCallback = std::function<void()>;
void set_idle_callback(IdleCallback callback);

// Dispatches everything that is ready now (posted and input messages, paints, due timers)
// without waiting; returns the number of messages dispatched. A WM_QUIT stays queued.
int pump();

// Moves the virtual clock `ms` forward, stopping at each timer's due time on the way and
// pumping there, so periodic timers fire as often as they would in real time.
void run_for(uint32_t ms);

// ---- input, as a person gives it (screen coordinates) -----------------------------------------
// Raw events go through the same routing as the presenter's: hit testing, capture, activation
// by click, cursors, double clicks. The helpers below queue the messages; click and press
// also pump them.
void inject(const InputEvent& event);
// The same as the presenter delivers it: printable keys then type through the Text events
// that follow them (the person's keyboard layout) instead of through TranslateMessage.
void present(const InputEvent& event);
void mouse_move(int x, int y);
void mouse_button(int x, int y, bool down, MouseButton button = MouseButton::Left);
void click(int x, int y, MouseButton button = MouseButton::Left);
void key(UINT vk, bool down);
void press(UINT vk);  // down and up

}  // namespace plat::testing
