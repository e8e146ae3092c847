// Nonclient behaviour: cursors over the frame, moving and sizing by the frame.
#include "user/wm_internal.h"

namespace plat::user {

LRESULT set_default_cursor(Window*, int) { return FALSE; }

void move_size_loop(Window*, WPARAM, LPARAM) {}

}  // namespace plat::user

extern "C" BOOL WINAPI SetCursorPos(int x, int y) {
  plat::user::set_cursor_pos_raw(POINT{x, y});
  return TRUE;
}
