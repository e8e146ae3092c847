// The message trace: with ARDENTIX_TRACE_MESSAGES set, each message the window manager hands to
// a window procedure is printed as it arrives, so the order of focus, activation and paint
// messages can be followed. Off, it costs one test of a flag per message.
#include <cstdlib>
#include <cstring>

#include "kernel/kernel_internal.h"
#include "user/wm_internal.h"

namespace plat::user {

bool g_trace_messages = false;

namespace {

int g_depth = 0;  // sends made while a procedure runs are indented under its message

void print(const Window* w, UINT msg, WPARAM wp, LPARAM lp, bool queued) {
  const std::u16string cls = w->cls ? w->cls->name : std::u16string();
  const char* name = message_name(msg, cls);
  char code[24];
  if (!name) {
    if (msg >= 0xC000)
      std::snprintf(code, sizeof code, "registered 0x%04X", msg);
    else if (msg >= WM_USER)
      std::snprintf(code, sizeof code, "WM_USER+0x%X", msg - WM_USER);
    else
      std::snprintf(code, sizeof code, "0x%04X", msg);
    name = code;
  }
  report("trace %*s%s %08X %s id %lld %s wp %#llx lp %#llx", 2 * g_depth, "", queued ? "post" : "send",
         handle_value(w->hwnd), narrow(cls.c_str()).c_str(), static_cast<long long>(w->id), name,
         static_cast<unsigned long long>(wp), static_cast<unsigned long long>(lp));
}

}  // namespace

void trace_from_environment() {
  const char* v = std::getenv("ARDENTIX_TRACE_MESSAGES");
  g_trace_messages = v && *v && std::strcmp(v, "0") != 0;
}

void set_message_trace(bool on) { g_trace_messages = on; }

LRESULT traced_delivery(Window* w, UINT msg, WPARAM wp, LPARAM lp, bool unicode, bool queued) {
  print(w, msg, wp, lp, queued);
  ++g_depth;
  LRESULT r = call_proc(w->proc, w->unicode, unicode, w->hwnd, msg, wp, lp);
  --g_depth;
  return r;
}

}  // namespace plat::user
