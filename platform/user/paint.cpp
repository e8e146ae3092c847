// Update areas and the paint messages.
#include "user/wm_internal.h"

namespace plat::user {

void invalidate_client(Window* w, const RECT* rc, bool erase) {
  RECT client{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  RECT r = client;
  if (rc && !IntersectRect(&r, rc, &client)) return;
  if (IsRectEmpty(&r)) return;
  UnionRect(&w->update, w->needs_paint ? &w->update : &r, &r);
  w->needs_paint = true;
  w->erase_pending |= erase;
  note_activity();
}

void validate_client(Window* w, const RECT* rc) {
  if (!w->needs_paint) return;
  RECT covered;
  if (rc && !(UnionRect(&covered, rc, &w->update) && EqualRect(&covered, rc))) return;
  w->needs_paint = false;
  w->erase_pending = false;
  w->update = {};
}

namespace {

void invalidate_tree(Window* w, const RECT* rc, UINT flags) {
  if (flags & RDW_INVALIDATE) invalidate_client(w, rc, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) validate_client(w, rc);
  bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  for (Window* c = w->first_child; c; c = c->next) {
    if (!(c->style & WS_VISIBLE)) continue;
    RECT cr{};
    if (rc) {
      RECT in_parent = *rc;
      OffsetRect(&in_parent, -(c->client.left), -(c->client.top));
      cr = in_parent;
    }
    invalidate_tree(c, rc ? &cr : nullptr, flags);
  }
}

void update_tree(HWND hwnd, bool children) {
  Window* w = window_peek(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return;
  if (w->needs_paint) {
    send(w, WM_PAINT, 0, 0);
    if (!(w = window_peek(hwnd))) return;
  }
  if (!children) return;
  std::vector<HWND> kids;
  for (Window* c = w->first_child; c; c = c->next) kids.push_back(c->hwnd);
  for (HWND k : kids) update_tree(k, true);
}

}  // namespace

// Without a device context yet, painting is validating.
LRESULT default_paint_and_nc(Window* w, UINT msg, WPARAM, LPARAM) {
  if (msg == WM_PAINT) validate_client(w, nullptr);
  return 0;
}

void after_move(Window* w, const RECT&, const RECT& old_client, UINT flags) {
  if ((flags & SWP_SHOWWINDOW) ||
      (!(flags & SWP_NOREDRAW) && (w->client.right - w->client.left != old_client.right - old_client.left ||
                                   w->client.bottom - w->client.top != old_client.bottom - old_client.top)))
    invalidate_client(w, nullptr, true);
}

void nc_activate(Window*, bool) {}

}  // namespace plat::user

using namespace plat::user;

extern "C" {

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
  if (!hwnd) {
    for (Window* c = desktop()->first_child; c; c = c->next)
      invalidate_tree(c, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | (erase ? RDW_ERASE : 0));
    return TRUE;
  }
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  invalidate_tree(w, rc, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
  return TRUE;
}

BOOL WINAPI InvalidateRgn(HWND hwnd, HRGN, BOOL erase) { return InvalidateRect(hwnd, nullptr, erase); }

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rc) {
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  invalidate_tree(w, rc, RDW_VALIDATE);
  return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rc, BOOL) {
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  if (rc) *rc = w->needs_paint ? w->update : RECT{};
  return w->needs_paint;
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rc, HRGN, UINT flags) {
  Window* w = hwnd ? window_from(hwnd) : desktop();
  if (!w) return FALSE;
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) invalidate_tree(w, rc, flags);
  if (flags & RDW_UPDATENOW) update_tree(w->hwnd, !(flags & RDW_NOCHILDREN));
  return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  update_tree(hwnd, true);
  return TRUE;
}

}  // extern "C"
