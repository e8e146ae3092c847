// Internals of the window manager, shared by the USER sources only; the other components use
// its door, user_internal.h.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "user/user_internal.h"

namespace plat::user {

struct Window;

struct WndClass {
  ATOM atom = 0;
  std::u16string name;  // as registered; "#n" for integer atoms
  UINT style = 0;
  WNDPROC proc = nullptr;
  bool unicode = false;
  int cls_extra = 0;
  int wnd_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON icon_small = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  ULONG_PTR menu_id = 0;  // an integer resource id, or 0 with menu_name
  std::string menu_name;
  bool system = false;  // registered by the platform; never unregistered
  std::vector<uint8_t> extra;
  int windows = 0;  // live windows of the class
};

struct Prop {
  std::u16string key;  // upper-cased name, or "#n" for an atom
  std::u16string name;  // as given (for enumeration)
  ATOM atom = 0;  // non-zero when set by atom
  HANDLE data = nullptr;
};

struct Window {
  HWND hwnd = nullptr;
  WndClass* cls = nullptr;
  Window* parent = nullptr;  // the desktop for top-level windows; null only for the desktop
  Window* owner = nullptr;
  // Children in z-order: first is the top.
  Window* first_child = nullptr;
  Window* last_child = nullptr;
  Window* next = nullptr;
  Window* prev = nullptr;

  DWORD style = 0;
  DWORD exstyle = 0;
  WNDPROC proc = nullptr;
  bool unicode = false;
  HINSTANCE instance = nullptr;
  LONG_PTR id = 0;  // GWLP_ID; the menu handle value of a top-level window
  LONG_PTR userdata = 0;
  std::u16string text;
  std::vector<uint8_t> extra;
  std::vector<Prop> props;
  HICON icon_big = nullptr;
  HICON icon_small = nullptr;

  // Both rectangles are in the parent's client coordinates (screen for top-level windows).
  RECT rect{};
  RECT client{};
  RECT normal{};  // restored rectangle while minimised or maximised
  POINT min_pos{-1, -1};
  POINT max_pos{-1, -1};
  bool restore_to_max = false;

  bool destroying = false;  // DestroyWindow has started
  bool need_size = false;  // overlapped: first WM_SIZE/WM_MOVE come with the first ShowWindow
  // Painting. The update region is in client coordinates; null when the client is valid.
  HRGN update_rgn = nullptr;
  bool erase_pending = false;
  bool nc_dirty = false;  // the frame needs WM_NCPAINT
  bool nc_active = false;  // the caption is drawn active
  bool redraw_off = false;  // WM_SETREDRAW FALSE cleared WS_VISIBLE; the screen still shows it
  HRGN window_rgn = nullptr;  // SetWindowRgn, window coordinates; owned
  HBITMAP surface = nullptr;  // top-level windows: what the window and its children paint on
  HDC own_dc = nullptr;  // CS_OWNDC
  bool needs_paint() const { return update_rgn != nullptr; }
};

// ---- lookup -------------------------------------------------------------------------------
// The window of a live handle; nullptr (and ERROR_INVALID_WINDOW_HANDLE) otherwise.
Window* window_from(HWND hwnd);
// Same without touching the last error.
Window* window_peek(HWND hwnd);
Window* desktop();
bool is_descendant(const Window* ancestor, const Window* w);
bool is_top_level(const Window* w);
Window* top_level_of(Window* w);

// Origin of a window's client area in screen coordinates.
POINT client_origin(const Window* w);
// Window rectangle in screen coordinates.
RECT screen_rect(const Window* w);

// ---- classes ------------------------------------------------------------------------------
WndClass* find_class(const void* name, bool unicode, HINSTANCE instance);

// ---- messages -----------------------------------------------------------------------------
// Calls a window procedure, translating text messages when the procedure's character set
// differs from the caller's.
LRESULT call_proc(WNDPROC proc, bool proc_unicode, bool caller_unicode, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT send(Window* w, UINT msg, WPARAM wp, LPARAM lp, bool unicode = false);

// ---- message trace -------------------------------------------------------------------------
// Switched on at start-up by trace_from_environment; tests switch it directly. Each delivered
// message becomes one line on standard error: sent or posted, the window's handle, class and
// id, the message's name and its parameters, indented by how deeply sends nest.
extern bool g_trace_messages;
void set_message_trace(bool on);
LRESULT traced_delivery(Window* w, UINT msg, WPARAM wp, LPARAM lp, bool unicode, bool queued);
// The message's readable name for a window of class `cls` (names from WM_USER on depend on
// the class), or nullptr when the platform does not know it.
const char* message_name(UINT msg, const std::u16string& cls);
// A procedure as a caller of the other character set sees it (GetWindowLongPtr, GetClassLongPtr):
// the procedure itself when the sets match, else a handle that CallWindowProc translates for.
WNDPROC proc_for_caller(WNDPROC proc, bool proc_unicode, bool caller_unicode);
// The procedure behind a value from proc_for_caller (or any procedure) and its character set;
// `unicode` is left alone for a plain procedure.
WNDPROC resolve_proc(WNDPROC value, bool* unicode);

// Counts every change that can make a waiting loop continue: posted messages, input,
// invalidation, timers, windows created, shown or destroyed, clock changes. Sent messages
// do not count: an idle callback that only looks at windows has done nothing.
extern uint64_t g_activity;
inline void note_activity() { ++g_activity; }

bool peek_message(MSG* out, HWND filter, UINT lo, UINT hi, UINT flags);
// Called when an input message leaves the queue: the synchronous key state follows it.
void input_retrieved(const MSG& msg);
// Earliest due time of any timer; 0 when none is set.
uint64_t earliest_timer();

// Queues an input message (mouse or keyboard) behind the input already queued.
void post_input(const MSG& msg);
// The person's raw input waits in arrival order and becomes a message only when the queue
// reaches it, as on Windows: capture, focus and hit tests are those of that moment, not of
// the moment the presenter delivered a batch. Routes the oldest raw event; false when none.
bool route_next_raw_input();
bool raw_input_pending();

// ---- event source (the presenters) ----------------------------------------------------------
// A message loop with nothing to do waits here in real-time runs. `wait` blocks at most
// `timeout_ms` (-1: no limit) for outside events, feeds them in (post_input and friends)
// and returns true when something arrived. `poll` feeds pending events without blocking.
class EventSource {
 public:
  virtual ~EventSource() = default;
  virtual bool wait(int timeout_ms) = 0;
  virtual void poll() = 0;
  // False when the source can bring no events now (a headless screen): waiting is the clock's.
  virtual bool can_wait() = 0;
};
// Registers the window manager's input sink with the screen (once).
void init_input();
void set_event_source(EventSource* source);
EventSource* event_source();

// ---- painting -------------------------------------------------------------------------------
// GetDCEx flag (undocumented on Windows too): clip children as the window's style says.
constexpr DWORD DCX_USESTYLE_INTERNAL = 0x00010000;
// `clip` is in screen coordinates, or the window's client coordinates with clip_in_client.
HDC get_dc(Window* w, HRGN clip, DWORD flags, bool clip_in_client = false);
int release_dc(HDC dc);
HRGN visible_region(const Window* w, bool whole_window, bool clip_children, bool clip_siblings);
// Sends WM_NCPAINT to a window whose frame is dirty; false when nothing was to do.
bool paint_frame_if_dirty(Window* w);
// The window's top-level surface changed (shown, moved, resized, reshaped, destroyed).
void screen_changed();
void release_paint_state(Window* w);  // at destruction
// The visible part of a window for hit testing: its rectangle cut by its window region.
bool point_in_window(const Window* w, POINT screen_pt);

// ---- default processing pieces ----------------------------------------------------------------
void move_size_loop(Window* w, WPARAM sc, LPARAM pt);
LRESULT set_default_cursor(Window* w, int hit);
void nc_activate(Window* w, bool active);
LRESULT default_paint_and_nc(Window* w, UINT msg, WPARAM wp, LPARAM lp);
LRESULT default_nc_mouse(Window* w, UINT msg, WPARAM wp, LPARAM lp);
// The caption button drawn pressed while the mouse holds it (painter::CaptionPart value).
int pressed_caption_part_value(const Window* w);

// ---- nonclient metrics --------------------------------------------------------------------
// The classic metrics the frame layout uses, in one place.
struct NcMetrics {
  int border = 1;  // thin border
  int dlgframe = 3;  // dialog frame
  int frame = 4;  // sizing frame
  int edge = 2;  // 3-D edge (client edge)
  int caption = 18;  // caption bar height
  int smcaption = 15;  // tool window caption height
  int menu = 19;
  int vscroll = 16;  // vertical scroll bar width
  int hscroll = 16;  // horizontal scroll bar height
  int min_track_x = 112;
  int min_track_y = 27;
  int max_track_x = 1292;
  int max_track_y = 1036;
  int minimized_x = 160;
  int minimized_y = 24;
  int screen_x = 1280;
  int screen_y = 1024;
};
NcMetrics nc_metrics();  // from GetSystemMetrics, so DPI and screen size follow
// Frame thickness for a style (what AdjustWindowRectEx adds on each side, without caption).
int frame_width(DWORD style, DWORD exstyle);
UINT caption_buttons(const Window* w);  // painter::CaptionButtons of the window's caption
RECT caption_rect(const Window* w);  // screen coordinates; empty without a caption
int caption_part_at(const Window* w, POINT screen_pt);  // HTCLOSE, HTMAXBUTTON, ... or HTCAPTION

// ---- geometry -----------------------------------------------------------------------------
MINMAXINFO get_min_max_info(Window* w);
void min_maximize(Window* w, UINT cmd, bool no_activate);
void zorder_place(Window* w, HWND where);
void default_nc_calc_size(Window* w, bool full, LPARAM lp);
LRESULT default_hit_test(Window* w, POINT pt);
void default_pos_changing(Window* w, WINDOWPOS* wp);
void default_pos_changed(Window* w, const WINDOWPOS* wp);
// Called by SetWindowPos once the new geometry is in place (painting follows it).
void after_move(Window* w, const RECT& old_rect, const RECT& old_client, UINT flags);

// ---- activation and focus -------------------------------------------------------------------
void activate(Window* w, bool mouse);
void window_hidden(Window* w);  // a window was just hidden: activation and focus move on
void before_destroy(Window* w);  // before WM_DESTROY: activation moves on
POINT cursor_pos();
void set_cursor_pos_raw(POINT p);
// The character a key makes on the US layout (what TranslateMessage posts); 0 for none.
int key_char(UINT vk, bool shift, bool caps, bool ctrl);
// True (once) for a key-down whose character the presenter delivers as text of its own
// keyboard layout: TranslateMessage then posts nothing for it.
bool take_text_key(const MSG& msg);
void set_async_key(UINT vk, bool down);

// ---- hooks ------------------------------------------------------------------------------------
LRESULT call_hooks(int id, int code, WPARAM wp, LPARAM lp);

// ---- destruction hooks --------------------------------------------------------------------
void kill_window_timers(HWND hwnd);
void forget_window(Window* w);  // focus, capture, activation

}  // namespace plat::user
