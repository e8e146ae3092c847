// The window manager's door: what the other platform components (the controls above all) may
// use of USER. Text helpers, the platform's own classes, modal loops, the hooks through which
// the window manager calls on the controls, the classic painter and dialog templates. The rest
// of USER is its own (wm_internal.h, dialog_internal.h, metrics.h).
#pragma once
#include <windows.h>

#include <string>

#include "user/dialog_template.h"
#include "user/painter.h"

namespace plat::user {

// ---- text -------------------------------------------------------------------------------
std::u16string widen(const char* s, int len = -1);
std::string narrow(const char16_t* s, int len = -1);
std::u16string upper(std::u16string s);
// Copies `text` into a caller's buffer of `max` characters with a terminator; returns the
// characters copied (0 for a buffer of 0).
int copy_out(const std::u16string& text, void* buf, int max, bool unicode);

// ---- classes ------------------------------------------------------------------------------
// The fixed atoms of the window manager's own classes ("#32768", "#32769", "#32770"); every
// class the platform provides is registered at start-up from the list in comctl/startup.cpp.
constexpr ATOM kMenuAtom = 0x8000;
constexpr ATOM kDesktopAtom = 0x8001;
constexpr ATOM kDialogAtom = 0x8002;
// The procedure of popup menu windows (class "#32768").
LRESULT CALLBACK menu_window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
// Registers a class of the platform itself (buttons, edits, the dialog class, ...): global,
// found from every module, and with a fixed atom when `atom` is non-zero (callers compare
// with the dialog class's). Returns the atom, 0 on failure.
ATOM register_system_class(const WNDCLASSEXW& wc, ATOM atom = 0);
ATOM register_system_class(const WNDCLASSEXA& wc, ATOM atom = 0);

// ---- modal loops --------------------------------------------------------------------------
// Runs a modal loop until `done()` holds or WM_QUIT arrives (then re-posted, as modal loops
// do). `translate` sees every message first and returns true when it consumed it (dialog
// keyboard handling, the class library's pre-translation). Returns false on WM_QUIT.
using ModalDone = bool (*)(void* ctx);
using ModalTranslate = bool (*)(void* ctx, MSG* msg);
bool run_modal_loop(ModalDone done, ModalTranslate translate, void* ctx);

// ---- hooks on the controls, set at start-up ---------------------------------------------------
// Messages of the standard controls that carry text (LB_ADDSTRING, CB_GETLBTEXT, ...) are
// converted by the controls' own translator when caller and procedure differ in character set;
// it answers false for messages it does not know.
using TextMessageTranslator = bool (*)(WNDPROC proc, bool caller_unicode, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp,
                                       LRESULT* result);
TextMessageTranslator& text_message_translator();

// Window scroll bars (WS_HSCROLL, WS_VSCROLL): the frame leaves room for them and hit tests
// them (HTHSCROLL, HTVSCROLL); the scroll bar code draws both bars and the corner between them
// on the window DC it is given, and tracks a press on a bar (`hit` is HTHSCROLL or HTVSCROLL).
struct ScrollBarHooks {
  void (*paint)(HWND hwnd, HDC window_dc) = nullptr;
  void (*track)(HWND hwnd, int hit, POINT screen_pt) = nullptr;
};
void set_scroll_bar_hooks(const ScrollBarHooks& hooks);
const ScrollBarHooks& scroll_bar_hooks();

// ---- diagnostics ----------------------------------------------------------------------------
// Reads ARDENTIX_TRACE_MESSAGES (any value but "0" switches the message trace on).
void trace_from_environment();

}  // namespace plat::user
