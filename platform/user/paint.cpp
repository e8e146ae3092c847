// Painting: update regions, visible regions, window DCs on the top-level surfaces, the paint
// messages, the classic frame and the hand-off of top-level windows to the screen.
#include <plat/screen.h>

#include "gdi/gdi_internal.h"
#include "user/painter.h"
#include "user/wm_internal.h"

#include <unordered_map>

namespace plat::user {
namespace {

// ---- coordinates ---------------------------------------------------------------------------
// "Surface" coordinates are those of the top-level window's rectangle, where its surface starts.

POINT window_offset_in_top(const Window* w) {
  const Window* top = top_level_of(const_cast<Window*>(w));
  // Both rectangles are in screen coordinates, so a child at 130,150 in a top-level window at
  // 100,100 gets 30,50, and a top-level window gets 0,0.
  RECT r = screen_rect(w), t = screen_rect(top);
  return {r.left - t.left, r.top - t.top};
}

RECT window_in_top(const Window* w) {
  POINT o = window_offset_in_top(w);
  return {o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
}

// `client` and `rect` share one coordinate system, so subtracting the rect's corner leaves the
// client's inset. With rect.left 10, client.left 13 and a surface offset of 30 the client starts
// at 33.
RECT client_in_top(const Window* w) {
  POINT o = window_offset_in_top(w);
  RECT c = w->client;
  OffsetRect(&c, o.x - w->rect.left, o.y - w->rect.top);
  return c;
}

RECT client_box(const Window* w) { return {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top}; }

// Subtracts a window's shape (rectangle cut by its window region) from `rgn`, at its place
// in surface coordinates.
void combine_shape(HRGN rgn, const Window* w, int mode) {
  // `mode` decides what becomes of `rgn`: RGN_DIFF cuts the shape out, RGN_AND keeps only what
  // lies inside it.
  RECT r = window_in_top(w);
  HRGN s = CreateRectRgnIndirect(&r);
  if (w->window_rgn) {
    // The window region counts from the window's corner. It is copied before shifting, because the
    // window keeps using the original.
    HRGN shaped = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(shaped, w->window_rgn, nullptr, RGN_COPY);
    OffsetRgn(shaped, r.left, r.top);
    CombineRgn(s, s, shaped, RGN_AND);
    DeleteObject(shaped);
  }
  CombineRgn(rgn, rgn, s, mode);
  DeleteObject(s);
}

// The child list runs from top to bottom, so the windows before `w` are those above it. Hidden
// ones cover nothing.
void subtract_siblings_above(HRGN rgn, const Window* w) {
  for (const Window* s = w->parent ? w->parent->first_child : nullptr; s && s != w; s = s->next)
    if (s->style & WS_VISIBLE) combine_shape(rgn, s, RGN_DIFF);
}

// A window that has not painted yet shows the screen under it, as on a desktop without
// composition: a window that reads its own DC before drawing (a tip taking a snapshot of
// what it covers) sees what lies beneath.
void show_what_lies_beneath(Window* top) {
  gdi::PixelView pv;
  if (!top->surface || !gdi::bitmap_pixels(top->surface, &pv) || pv.stride <= 0) return;
  RECT r = screen_rect(top);
  // The rectangle takes the bitmap's size, not the window's, so what is composed matches the pixel
  // buffer it is written to.
  r.right = r.left + pv.width;
  r.bottom = r.top + pv.height;
  plat::screen_compose_beneath(top->hwnd, r, pv.bits, static_cast<ptrdiff_t>(pv.stride) * 4);
}

}  // namespace

// Where a window may draw, in surface coordinates: its client area (or whole window), cut by
// its own and its ancestors' shapes and client areas, without the siblings above it when
// WS_CLIPSIBLINGS says so and without its children when asked.
HRGN visible_region(const Window* w, bool whole_window, bool clip_children, bool clip_siblings) {
  // The caller owns the returned region and must delete it, as get_dc does.
  RECT base = whole_window ? window_in_top(w) : client_in_top(w);
  HRGN rgn = CreateRectRgnIndirect(&base);
  if (w->window_rgn) combine_shape(rgn, w, RGN_AND);
  // Top-level windows each have their own surface, so their siblings take nothing away here.
  if (clip_siblings && !is_top_level(w)) subtract_siblings_above(rgn, w);
  // Climbs to the top-level window, cutting at each step to the parent's client area and shape; a
  // grandchild is thus limited by both windows around it.
  for (const Window* c = w; c->parent && !is_top_level(c); c = c->parent) {
    const Window* p = c->parent;
    RECT pc = client_in_top(p);
    HRGN clip = CreateRectRgnIndirect(&pc);
    CombineRgn(rgn, rgn, clip, RGN_AND);
    DeleteObject(clip);
    if (p->window_rgn) combine_shape(rgn, p, RGN_AND);
    if (c != w && (p->style & WS_CLIPSIBLINGS) && !is_top_level(p)) subtract_siblings_above(rgn, p);
  }
  if (clip_children)
    for (const Window* k = w->first_child; k; k = k->next)
      if (k->style & WS_VISIBLE) combine_shape(rgn, k, RGN_DIFF);
  return rgn;
}

namespace {

// ---- update regions ----------------------------------------------------------------------------

bool has_frame(const Window* w) {
  // Tells whether there is anything outside the client area to draw. Windows for which this is
  // false are not marked nc_dirty by redraw_tree.
  return frame_width(w->style, w->exstyle) > 0 || (w->style & (WS_CAPTION | WS_VSCROLL | WS_HSCROLL)) ||
         (w->exstyle & WS_EX_CLIENTEDGE) || (!(w->style & WS_CHILD) && w->id);
}

// Adds to what the window must repaint, with null meaning the whole client area. Parts outside the
// client area are dropped, and if nothing is left the window stays as it was, without even a
// pending erase.
void add_update(Window* w, HRGN rgn_client, bool erase) {
  RECT box = client_box(w);
  HRGN add = CreateRectRgnIndirect(&box);
  if (rgn_client) CombineRgn(add, add, rgn_client, RGN_AND);
  RECT b;
  if (GetRgnBox(add, &b) == NULLREGION) {
    DeleteObject(add);
    return;
  }
  if (w->update_rgn) {
    CombineRgn(w->update_rgn, w->update_rgn, add, RGN_OR);
    DeleteObject(add);
  } else {
    // The window takes over the new region, so unlike in the branch above it must not be deleted
    // here.
    w->update_rgn = add;
  }
  // An erase once asked for stays pending when a later invalidation does not ask for one.
  w->erase_pending |= erase;
  note_activity();
}

// Null validates everything. When nothing is left the region is freed and set to null, since other
// code takes a non-null update_rgn to mean that painting is due.
void subtract_update(Window* w, HRGN rgn_client) {
  if (!w->update_rgn) return;
  if (rgn_client) {
    CombineRgn(w->update_rgn, w->update_rgn, rgn_client, RGN_DIFF);
    RECT b;
    if (GetRgnBox(w->update_rgn, &b) != NULLREGION) return;
  }
  DeleteObject(w->update_rgn);
  w->update_rgn = nullptr;
  w->erase_pending = false;
}

// `rgn` is in `w`'s client coordinates; null means all of it.
void redraw_tree(Window* w, HRGN rgn, UINT flags) {
  if (flags & RDW_INVALIDATE) {
    add_update(w, rgn, (flags & RDW_ERASE) != 0);
    if (flags & RDW_NOERASE) w->erase_pending = false;
    if ((flags & RDW_FRAME) && has_frame(w)) {
      w->nc_dirty = true;
      note_activity();
    }
  }
  // Runs after the invalidation, so with both flags the area ends up validated.
  if (flags & RDW_VALIDATE) {
    subtract_update(w, rgn);
    if (flags & RDW_NOFRAME) w->nc_dirty = false;
  }
  // RDW_NOCHILDREN wins over RDW_ALLCHILDREN. With neither, children are included unless the
  // window has WS_CLIPCHILDREN, in which case its painting does not touch them.
  bool children = !(flags & RDW_NOCHILDREN) && ((flags & RDW_ALLCHILDREN) || !(w->style & WS_CLIPCHILDREN));
  if (!children) return;
  for (Window* c = w->first_child; c; c = c->next) {
    if (!(c->style & WS_VISIBLE)) continue;
    // The child's client corner is in the parent's client coordinates, so subtracting it converts
    // the region: with the child's client at 20,30 an area starting at 25,35 starts at 5,5 for the
    // child.
    int dx = c->client.left, dy = c->client.top;
    HRGN sub = nullptr;
    if (rgn) {
      sub = CreateRectRgn(0, 0, 0, 0);
      CombineRgn(sub, rgn, nullptr, RGN_COPY);
      OffsetRgn(sub, -dx, -dy);
      // The child's frame lies under the invalidated area too.
      RECT wr = c->rect;
      // Tested against the unshifted region, because c->rect is in the parent's client coordinates
      // as well.
      if ((flags & RDW_INVALIDATE) && has_frame(c) && RectInRegion(rgn, &wr)) c->nc_dirty = true;
    } else if ((flags & RDW_INVALIDATE) && has_frame(c)) {
      c->nc_dirty = true;
    }
    redraw_tree(c, sub, flags);
    if (sub) DeleteObject(sub);
  }
}

// Paints what is pending at once: first the frame, then the client area, then the children. Window
// code runs at each send, so the window is looked up again afterwards and the work stops if it is
// gone.
void update_now(HWND hwnd, bool children, bool erase_only) {
  Window* w = window_peek(hwnd);
  if (!w || !IsWindowVisible(hwnd)) return;
  paint_frame_if_dirty(w);
  if (!(w = window_peek(hwnd))) return;
  if (w->update_rgn) {
    if (!erase_only) {
      send(w, WM_PAINT, 0, 0);
    } else if (w->erase_pending) {
      // Erases just the update region and leaves that region in place, so the WM_PAINT for it is
      // still due.
      HDC dc = get_dc(w, w->update_rgn, DCX_INTERSECTRGN | DCX_USESTYLE_INTERNAL, true);
      // Cleared before the send, so that an update from within the handler does not erase again.
      w->erase_pending = false;
      send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
      ReleaseDC(hwnd, dc);
    }
    if (!(w = window_peek(hwnd))) return;
  }
  if (!children) return;
  // The handles are collected first, because painting one child may destroy or reorder others and
  // break a walk along the list.
  std::vector<HWND> kids;
  for (Window* c = w->first_child; c; c = c->next) kids.push_back(c->hwnd);
  for (HWND k : kids) update_now(k, true, erase_only);
}

// ---- DCs -------------------------------------------------------------------------------------

struct DcInfo {
  // Null for a DC on the screen itself.
  HWND hwnd;
  bool owned;  // CS_OWNDC: stays with the window
  POINT origin;  // device (0,0) on the surface
};

// Holds the DCs given out and not yet deleted. The map is allocated once and not freed, so it
// stays usable while static objects are destroyed at exit.
std::unordered_map<HDC, DcInfo>& dcs() {
  static auto* m = new std::unordered_map<HDC, DcInfo>;
  return *m;
}

HDC screen_dc() {
  HDC dc = gdi::create_surface_dc(plat::screen_bitmap(), POINT{0, 0}, nullptr);
  // The null window makes release_dc report the drawing as made on the screen and not on a
  // window's surface.
  if (dc) dcs()[dc] = {nullptr, false, {0, 0}};
  return dc;
}

// Makes the surface match the window's size. A different size means a new bitmap, and the old
// contents are lost. Empty windows get at least 1 by 1, so there is still something to draw on.
void ensure_surface(Window* top) {
  int cx = top->rect.right - top->rect.left, cy = top->rect.bottom - top->rect.top;
  if (top->surface) {
    BITMAP bm{};
    GetObjectA(top->surface, sizeof bm, &bm);
    if (bm.bmWidth == std::max(cx, 1) && bm.bmHeight == std::max(cy, 1)) return;
    DeleteObject(top->surface);
  }
  top->surface = gdi::create_surface_bitmap(std::max(cx, 1), std::max(cy, 1));
}

}  // namespace

// Gives a DC on the top-level window's surface, with its origin at the window's or client area's
// corner and its clipping set to what is visible. `clip_in_client` says which coordinates `clip`
// uses. Null is possible, so callers must check.
HDC get_dc(Window* w, HRGN clip, DWORD flags, bool clip_in_client) {
  HWND hwnd = w->hwnd;
  if (w == desktop()) return screen_dc();
  Window* top = top_level_of(w);
  ensure_surface(top);
  bool whole = (flags & DCX_WINDOW) != 0;
  bool use_style = (flags & DCX_USESTYLE_INTERNAL) != 0;
  bool clip_children = (flags & DCX_CLIPCHILDREN) || (use_style && (w->style & WS_CLIPCHILDREN));
  // WS_CLIPSIBLINGS counts for each request, whereas WS_CLIPCHILDREN counts only when the flags
  // ask for the window's own style.
  bool clip_siblings = (flags & DCX_CLIPSIBLINGS) || (w->style & WS_CLIPSIBLINGS);
  HRGN vis = visible_region(w, whole, clip_children, clip_siblings);
  POINT origin;
  if (whole) {
    RECT r = window_in_top(w);
    origin = {r.left, r.top};
  } else {
    RECT r = client_in_top(w);
    origin = {r.left, r.top};
  }
  if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
    // GetDCEx takes the region in screen coordinates; the paint code passes client ones.
    HRGN c = CreateRectRgn(0, 0, 0, 0);
    // Works on a copy, since the region belongs to the caller, who may still need it unshifted.
    CombineRgn(c, clip, nullptr, RGN_COPY);
    if (clip_in_client) {
      // With the client area at 30,50 on the surface, a clip starting at 0,0 moves to 30,50.
      RECT cr = client_in_top(w);
      OffsetRgn(c, cr.left, cr.top);
    } else {
      // With the top-level window at 100,100, screen point 140,160 becomes 40,60 on the surface.
      RECT t = screen_rect(top);
      OffsetRgn(c, -t.left, -t.top);
    }
    CombineRgn(vis, vis, c, (flags & DCX_INTERSECTRGN) ? RGN_AND : RGN_DIFF);
    DeleteObject(c);
  }
  if (flags & DCX_INTERSECTUPDATE) {
    HRGN u = CreateRectRgn(0, 0, 0, 0);
    // Without an update region `u` stays empty, and the DC then lets nothing be drawn.
    if (w->update_rgn) CombineRgn(u, w->update_rgn, nullptr, RGN_COPY);
    RECT cr = client_in_top(w);
    OffsetRgn(u, cr.left, cr.top);
    CombineRgn(vis, vis, u, RGN_AND);
    DeleteObject(u);
  }
  HDC dc;
  // A CS_OWNDC window gets one DC, made at the first request and afterwards only given a new
  // origin and clipping. Requests for the whole window get a separate DC that is deleted on
  // release.
  if ((w->cls->style & CS_OWNDC) && !whole) {
    if (!w->own_dc) {
      w->own_dc = gdi::create_surface_dc(top->surface, origin, vis);
    } else {
      gdi::update_surface_dc(w->own_dc, origin, vis);
    }
    // Written anew each time because the origin may have changed, and release_dc relies on it to
    // place the drawn area.
    dcs()[w->own_dc] = {hwnd, true, origin};
    dc = w->own_dc;
  } else {
    dc = gdi::create_surface_dc(top->surface, origin, vis);
    if (dc) dcs()[dc] = {hwnd, false, origin};
  }
  DeleteObject(vis);
  return dc;
}

// Reports the drawn area to the screen, then deletes the DC unless it stays with its window. A DC
// that is not in the map gives 0, so releasing a deleted one twice does no harm here.
int release_dc(HDC dc) {
  auto it = dcs().find(dc);
  if (it == dcs().end()) return 0;
  // A copy, because the entry may be gone by the time the rest is done.
  DcInfo info = it->second;
  RECT box;
  if (gdi::dc_clip_box(dc, &box)) {
    // The clip box counts from the DC's origin. With an origin of 30,50 a box starting at 5,5 is
    // reported from 35,55.
    OffsetRect(&box, info.origin.x, info.origin.y);
    if (!info.hwnd)
      plat::screen_drawn(box);  // drawn on the screen itself: show it until the next composition
    else if (Window* w = window_peek(info.hwnd))
      plat::screen_surface_painted(top_level_of(w)->hwnd, &box);
  }
  if (info.owned) return 1;
  dcs().erase(it);
  gdi::delete_surface_dc(dc);
  return 1;
}

bool paint_frame_if_dirty(Window* w) {
  if (!w->nc_dirty) return false;
  // Cleared before the send, so that a frame marked dirty again while WM_NCPAINT runs is not
  // forgotten.
  w->nc_dirty = false;
  if (!has_frame(w)) return false;
  // A wParam of 1 stands for the whole frame; default_paint_and_nc takes larger values for a
  // region handle.
  send(w, WM_NCPAINT, 1, 0);
  return true;
}

// Frees what painting has attached to a window and sets each pointer to null, so a second call
// finds nothing to free twice.
void release_paint_state(Window* w) {
  if (w->update_rgn) DeleteObject(w->update_rgn);
  w->update_rgn = nullptr;
  if (w->window_rgn) DeleteObject(w->window_rgn);
  w->window_rgn = nullptr;
  if (w->own_dc) {
    // Has to leave the map before the loop below, which would otherwise delete the same DC again.
    dcs().erase(w->own_dc);
    gdi::delete_surface_dc(w->own_dc);
    w->own_dc = nullptr;
  }
  // DCs still held for the window stop drawing on anything that matters; free them.
  for (auto it = dcs().begin(); it != dcs().end();) {
    if (it->second.hwnd == w->hwnd) {
      gdi::delete_surface_dc(it->first);
      it = dcs().erase(it);
    } else {
      ++it;
    }
  }
  // The surface goes last, after the DCs that draw on it.
  if (w->surface) {
    DeleteObject(w->surface);
    w->surface = nullptr;
  }
}

// Hands the screen the whole list of top-level windows in stacking order. Hidden ones are in it
// too, marked as not visible.
void screen_changed() {
  std::vector<ScreenWindow> list;
  for (Window* c = desktop()->first_child; c; c = c->next) {
    if (c->destroying && !(c->style & WS_VISIBLE)) continue;
    // Turning redraw off clears WS_VISIBLE although the window should stay on screen, so
    // redraw_off counts as visible. Minimised windows do not.
    bool visible = ((c->style & WS_VISIBLE) || c->redraw_off) && !(c->style & WS_MINIMIZE);
    // May replace the bitmap, so it has to run before the surface handle goes into the list.
    if (visible) ensure_surface(c);
    list.push_back(ScreenWindow{c->hwnd, c->surface, screen_rect(c), c->window_rgn, visible, 255, false});
  }
  plat::screen_set_windows(list.data(), list.size());
}

bool point_in_window(const Window* w, POINT pt) {
  RECT r = screen_rect(w);
  if (!PtInRect(&r, pt)) return false;
  // The window region counts from the window's corner, so the screen point is shifted first.
  // Without a region the rectangle alone decides.
  return !w->window_rgn || PtInRegion(w->window_rgn, pt.x - r.left, pt.y - r.top);
}

// After SetWindowPos moved, sized, showed or hid a window: repaint what changed.
void after_move(Window* w, const RECT& old_rect, const RECT& old_client, UINT flags) {
  bool sized = (w->rect.right - w->rect.left != old_rect.right - old_rect.left) ||
               (w->rect.bottom - w->rect.top != old_rect.bottom - old_rect.top);
  bool moved = w->rect.left != old_rect.left || w->rect.top != old_rect.top;
  bool client_changed = !EqualRect(&w->client, &old_client);
  bool shown = (flags & SWP_SHOWWINDOW) != 0, hidden = (flags & SWP_HIDEWINDOW) != 0;
  bool zorder = !(flags & SWP_NOZORDER);
  bool top = is_top_level(w);
  if (top) {
    if (sized || shown) ensure_surface(w);
    // The screen keeps its own list of positions, shapes and order, so a change to one of these
    // must be passed on even when nothing is repainted.
    if (sized || moved || shown || hidden || zorder) screen_changed();
    // Without copied bits a moved window's old contents are gone: until it paints, it shows
    // the screen beneath its new place.
    bool discarded = moved && (flags & SWP_NOCOPYBITS);
    if ((sized || shown || discarded) && (w->style & WS_VISIBLE)) show_what_lies_beneath(w);
  }
  // SWP_NOREDRAW skips the repainting only; the surface and the screen's list are up to date by
  // now.
  if (flags & SWP_NOREDRAW) return;
  // A top-level window that merely moved is not repainted, as its surface still holds its pixels.
  // A child draws on its ancestor's surface, so moving it does need a repaint, here or in the
  // branch below.
  if (shown || sized || (flags & SWP_FRAMECHANGED) || (client_changed && !top) || (moved && (flags & SWP_NOCOPYBITS))) {
    redraw_tree(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    w->nc_dirty = has_frame(w);
  } else if (moved && !top) {
    redraw_tree(w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    w->nc_dirty = has_frame(w);
  }
  // Uncovered parts of the parent (and of the siblings there) repaint.
  if (!top && (hidden || moved || sized || zorder) && w->parent) {
    HRGN area = CreateRectRgnIndirect(&old_rect);  // parent client coordinates
    // A plain move uncovers only the old place. Hiding or restacking affects the present one as
    // well, so both are joined.
    if (hidden || zorder) {
      HRGN now = CreateRectRgnIndirect(&w->rect);
      CombineRgn(area, area, now, RGN_OR);
      DeleteObject(now);
    }
    redraw_tree(w->parent, area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    DeleteObject(area);
  }
}

// Only marks the frame; paint_frame_if_dirty draws it later. The early return saves a repaint when
// the state has not changed.
void nc_activate(Window* w, bool active) {
  if (w->nc_active == active) return;
  w->nc_active = active;
  // WS_CAPTION consists of two style bits, one of them WS_BORDER. Comparing with the full value
  // keeps a window with just a border from counting as captioned.
  if ((w->style & WS_CAPTION) == WS_CAPTION || (w->style & WS_THICKFRAME)) {
    w->nc_dirty = true;
    note_activity();
  }
}

namespace {

// ---- default painting -----------------------------------------------------------------------------

void draw_frame(Window* w, HDC dc) {
  // Counts from the window's corner, which fits the DCX_WINDOW DC that WM_NCPAINT uses.
  RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  bool active = w->nc_active;
  int f = frame_width(w->style, w->exstyle);
  // The frame's width picks its look. A width of 1 is either the static edge or, with WS_BORDER or
  // without WS_EX_STATICEDGE, a thin frame.
  if (f == 1 && (w->exstyle & WS_EX_STATICEDGE) && !(w->style & WS_BORDER))
    painter::static_edge(dc, r);
  else if (f == 1)
    painter::window_frame(dc, r, painter::Frame::Thin, active);
  else if (f == 3)
    painter::window_frame(dc, r, painter::Frame::Dialog, active);
  else if (f >= 4)
    painter::window_frame(dc, r, painter::Frame::Thick, active);
  else if (f == 2)
    painter::edge(dc, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    bool small = (w->exstyle & WS_EX_TOOLWINDOW) != 0;
    int ch = GetSystemMetrics(small ? SM_CYSMCAPTION : SM_CYCAPTION);
    // The caption leaves its lowest pixel row free for the line below: with a height of 19 the
    // caption fills rows 0 to 17 and the line is row 18.
    RECT cap{r.left, r.top, r.right, r.top + ch - 1};
    UINT buttons = caption_buttons(w);
    std::string title = narrow(w->text.data(), static_cast<int>(w->text.size()));
    painter::caption(dc, cap, title.c_str(), active, buttons,
                     static_cast<painter::CaptionPart>(pressed_caption_part_value(w)), small);

    RECT line{r.left, cap.bottom, r.right, r.top + ch};
    painter::fill_sys(dc, line, COLOR_BTNFACE);
    r.top += ch;
  }
  if (w->exstyle & WS_EX_CLIENTEDGE) {
    // The sunken edge lies just outside the client area, so the client rectangle is moved to
    // window coordinates and grown by the width of the edge.
    RECT inner = w->client;
    OffsetRect(&inner, -w->rect.left, -w->rect.top);
    InflateRect(&inner, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    painter::client_edge(dc, inner);
  }
  if ((w->style & (WS_HSCROLL | WS_VSCROLL)))
    if (auto paint = scroll_bar_hooks().paint) paint(w->hwnd, dc);
}

HBRUSH background_brush(const Window* w) {
  HBRUSH b = w->cls->background;
  // A class background may be a system colour number plus one instead of a brush: COLOR_WINDOW is
  // 5, so a value of 6 gives the brush for colour 5. A null background is returned as null,
  // meaning no erasing.
  uintptr_t v = reinterpret_cast<uintptr_t>(b);
  if (v && v <= 31) return GetSysColorBrush(static_cast<int>(v - 1));  // COLOR_xxx + 1
  return b;
}

// Sets the DC's text and background colours and returns the matching brush, so that the text
// background blends with the control's. Scroll bars carry no text and get just a brush.
HBRUSH ctl_color(HDC dc, UINT msg) {
  if (msg == WM_CTLCOLORSCROLLBAR) return GetSysColorBrush(COLOR_SCROLLBAR);
  bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  return GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
}

}  // namespace

LRESULT default_paint_and_nc(Window* w, UINT msg, WPARAM wp, LPARAM lp) {
  HWND hwnd = w->hwnd;
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The pair is needed even though nothing is drawn: BeginPaint takes away the update region
      // and erases the background. Without it the window would remain due for painting.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_NCPAINT: {
      // 0 and 1 are not handles; both lead to the whole frame being drawn.
      HRGN rgn = wp > 1 ? reinterpret_cast<HRGN>(wp) : nullptr;
      HDC dc = GetDCEx(hwnd, rgn, DCX_WINDOW | (rgn ? DCX_INTERSECTRGN : 0));
      if (!dc) return 0;
      // The frame only: the client area is the window's own business.
      RECT client = w->client;
      OffsetRect(&client, -w->rect.left, -w->rect.top);
      ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
      draw_frame(w, dc);
      ReleaseDC(hwnd, dc);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH b = background_brush(w);
      // Returning 0 says that nothing was erased, which BeginPaint passes on to the program
      // through fErase.
      if (!b) return 0;
      RECT r;
      // Filling the clip box is enough, since the DC lets nothing be drawn outside it.
      GetClipBox(reinterpret_cast<HDC>(wp), &r);
      FillRect(reinterpret_cast<HDC>(wp), &r, b);
      return 1;
    }
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return reinterpret_cast<LRESULT>(ctl_color(reinterpret_cast<HDC>(wp), msg));
    case WM_SETREDRAW:
      // Redraw off clears WS_VISIBLE without hiding anything; on sets it back.
      // As on Windows, turning redraw on sets WS_VISIBLE even on a window that was hidden.
      if (wp) {
        w->style |= WS_VISIBLE;
        w->redraw_off = false;
      } else {
        // Drops the pending painting of the window and its visible children while redraw is off.
        redraw_tree(w, nullptr, RDW_VALIDATE | RDW_ALLCHILDREN);
        // Must be read before the next line clears the bit, so that a window which was already
        // hidden is not taken for one on screen.
        w->redraw_off = (w->style & WS_VISIBLE) != 0;
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
      }
      return 0;
    case WM_PRINTCLIENT:
    case WM_PRINT: return 0;
  }
  return default_nc_mouse(w, msg, wp, lp);
}

}  // namespace plat::user

using namespace plat::user;

extern "C" {

// First records what is invalid or valid, then paints if asked. A null window stands for the
// desktop and reaches the top-level windows one by one.
BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* rc, HRGN rgn, UINT flags) {
  Window* w = hwnd ? window_from(hwnd) : desktop();
  if (!w) return FALSE;
  if (!hwnd) {
    // The desktop: every top-level window.
    std::vector<HWND> tops;
    // Copied before the calls, because painting can destroy windows. A handle that no longer leads
    // to a window just makes its call return FALSE.
    for (Window* c = desktop()->first_child; c; c = c->next) tops.push_back(c->hwnd);
    // The rectangle and region are not passed on, so each top-level window is treated as a whole.
    for (HWND t : tops) RedrawWindow(t, nullptr, nullptr, flags | RDW_ALLCHILDREN | RDW_FRAME);
    return TRUE;
  }
  if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) {
    HRGN area = nullptr;
    // A region wins over a rectangle. With neither, `area` stays null and the whole client area is
    // meant.
    if (rgn) {
      area = CreateRectRgn(0, 0, 0, 0);
      CombineRgn(area, rgn, nullptr, RGN_COPY);
    } else if (rc) {
      area = CreateRectRgnIndirect(rc);
    }
    redraw_tree(w, area, flags);
    if (flags & RDW_INVALIDATE && (flags & RDW_FRAME) && has_frame(w)) w->nc_dirty = true;
    if (area) DeleteObject(area);
  }
  // Comes after the marking above, so an area invalidated by this same call is painted before it
  // returns.
  if (flags & RDW_UPDATENOW)
    update_now(hwnd, !(flags & RDW_NOCHILDREN), false);
  else if (flags & RDW_ERASENOW)
    update_now(hwnd, !(flags & RDW_NOCHILDREN), true);
  return TRUE;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rc, BOOL erase) {
  if (!hwnd) return RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
  return RedrawWindow(hwnd, rc, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}
BOOL WINAPI InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}
BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rc) { return RedrawWindow(hwnd, rc, nullptr, RDW_VALIDATE); }
BOOL WINAPI ValidateRgn(HWND hwnd, HRGN rgn) { return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE); }
// Invalidates nothing itself: windows with no update region and no dirty frame get no paint
// message.
BOOL WINAPI UpdateWindow(HWND hwnd) {
  if (!window_from(hwnd)) return FALSE;
  return RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rc, BOOL erase) {
  Window* w = window_from(hwnd);
  if (!w) return FALSE;
  RECT box{};
  // Taken before the erase below, which runs window code that may change the update region. The
  // result is thus the state at the time of the call.
  if (w->update_rgn) GetRgnBox(w->update_rgn, &box);
  if (rc) *rc = box;
  if (erase && w->update_rgn) RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
  return !IsRectEmpty(&box);
}

int WINAPI GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  Window* w = window_from(hwnd);
  if (!w || !rgn) return ERROR;
  if (!w->update_rgn) {
    SetRectRgn(rgn, 0, 0, 0, 0);
    return NULLREGION;
  }
  // The caller gets a copy in a region of its own; the window's update region stays pending.
  int type = CombineRgn(rgn, w->update_rgn, nullptr, RGN_COPY);
  if (erase) RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASENOW | RDW_NOCHILDREN);
  return type;
}

// Takes the update region away from the window, makes a DC clipped to it and has the background
// erased if that is pending. EndPaint must follow to release the DC.
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Window* w = window_from(hwnd);
  if (!w || !ps) return nullptr;
  // Draws a pending frame first. That runs window code, hence the new lookup on the next line.
  paint_frame_if_dirty(w);
  if (!(w = window_peek(hwnd))) return nullptr;
  HRGN update = w->update_rgn;
  bool erase = w->erase_pending;
  // Detached before any drawing, so that an invalidation made while painting starts a new region
  // and leads to another WM_PAINT.
  w->update_rgn = nullptr;
  w->erase_pending = false;
  *ps = PAINTSTRUCT{};
  // Without an update region the clip is empty, so a paint nobody asked for draws nothing.
  HRGN clip = update ? update : CreateRectRgn(0, 0, 0, 0);
  HDC dc = get_dc(w, clip, DCX_INTERSECTRGN | DCX_USESTYLE_INTERNAL, true);
  GetRgnBox(clip, &ps->rcPaint);
  RECT box = client_box(w);
  // The window may have shrunk since the area was invalidated, so the reported rectangle is cut to
  // the present client area.
  IntersectRect(&ps->rcPaint, &ps->rcPaint, &box);
  DeleteObject(clip);
  ps->hdc = dc;
  // fErase ends up true when the handler returned 0, telling the program to erase the background
  // itself.
  if (erase && dc) ps->fErase = !send(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  return dc;
}

// The window argument is not needed: the map entry made by get_dc knows which window the DC
// belongs to.
BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return FALSE;
  release_dc(ps->hdc);
  return TRUE;
}

HDC WINAPI GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
  Window* w = hwnd ? window_from(hwnd) : desktop();
  if (!w) return nullptr;
  // The last argument says that `clip` is in screen coordinates, whereas BeginPaint passes client
  // ones.
  return get_dc(w, clip, flags, false);
}
HDC WINAPI GetDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_USESTYLE_INTERNAL); }
HDC WINAPI GetWindowDC(HWND hwnd) { return GetDCEx(hwnd, nullptr, DCX_WINDOW | DCX_USESTYLE_INTERNAL); }
int WINAPI ReleaseDC(HWND, HDC dc) { return release_dc(dc); }
// A DC on the screen and one that is not in the map both give null.
HWND WINAPI WindowFromDC(HDC dc) {
  auto it = dcs().find(dc);
  return it == dcs().end() ? nullptr : it->second.hwnd;
}

int WINAPI SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw) {
  Window* w = window_from(hwnd);
  if (!w) return 0;
  // Passing the region the window already has must not delete it, as it is stored again right
  // after.
  if (w->window_rgn && w->window_rgn != rgn) DeleteObject(w->window_rgn);
  w->window_rgn = rgn;  // the window owns it from now on
  note_activity();
  // The screen's list holds the shape of each top-level window, so it needs the new one.
  if (is_top_level(w)) screen_changed();
  if (redraw) {
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    // A child with a new shape may uncover parts of its parent and siblings, so the parent
    // repaints the child's whole rectangle.
    if (!is_top_level(w)) {
      HRGN area = CreateRectRgnIndirect(&w->rect);
      redraw_tree(w->parent, area, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      DeleteObject(area);
    }
  }
  return 1;
}

// Copies into the caller's region, so the window keeps its own. A window without a region gives
// ERROR, not an empty region.
int WINAPI GetWindowRgn(HWND hwnd, HRGN rgn) {
  Window* w = window_from(hwnd);
  if (!w || !w->window_rgn || !rgn) return ERROR;
  return CombineRgn(rgn, w->window_rgn, nullptr, RGN_COPY);
}

int WINAPI GetWindowRgnBox(HWND hwnd, LPRECT rc) {
  Window* w = window_from(hwnd);
  if (!w || !w->window_rgn || !rc) return ERROR;
  return GetRgnBox(w->window_rgn, rc);
}

}  // extern "C"
