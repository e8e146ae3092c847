// The button control: push buttons, check boxes, radio buttons, group boxes and owner-drawn
// buttons. The kind is read from the current style whenever it matters, so BM_SETSTYLE and
// SetWindowLong change it on the fly.
#include <algorithm>

#include "comctl/controls_internal.h"
#include "user/user_internal.h"

namespace plat::comctl {
namespace {

// Turns mouse, keyboard and BM_ messages into a pressed look, a check state and notifications to
// the parent, and paints the result. button_proc finds the Button attached to the window and hands
// it to one handler per message. A mouse press, the space bar, BM_CLICK and keyboard focus on a
// radio button all end in clicked, which changes the check before the parent hears. A press holds
// the capture, and its loss ends the press. A notified parent may destroy the window, so handlers
// that go on after a notification keep the HWND and test IsWindow before touching the state again.
struct Button {
  HWND hwnd = nullptr;
  HFONT font = nullptr;
  UINT check = BST_UNCHECKED;
  bool pushed = false;  // drawn pressed (mouse held inside, space held, BM_SETSTATE)
  bool focused = false;
  bool tracking = false;  // the left button went down on us and we hold the capture
  bool space = false;  // the space bar is held
  HANDLE image = nullptr;
  UINT image_type = IMAGE_BITMAP;
};

// Check box glyphs are 13 pixels; their text starts this far from the left edge.
constexpr int kGlyph = 13;
// Comes to 17: the 13 pixel glyph and a 4 pixel gap.
constexpr int kTextOffset = kGlyph + 4;

UINT kind(HWND h) { return style_of(h) & BS_TYPEMASK; }

bool is_check(UINT k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }
bool is_radio(UINT k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }
bool is_three_state(UINT k) { return k == BS_3STATE || k == BS_AUTO3STATE; }

// The one place that writes the check state, both for clicks and for BM_SETCHECK. Kinds without a
// check mark ignore the call.
void set_check(Button* b, UINT value) {
  UINT k = kind(b->hwnd);
  if (!is_check(k) && !is_radio(k)) return;
  value &= 3;
  // Only three-state boxes can hold the indeterminate value; on a plain check box or a radio
  // button a request for 2 is stored as 1.
  if (value == BST_INDETERMINATE && !is_three_state(k)) value = BST_CHECKED;
  if (is_radio(k)) {
    // A checked radio button is its group's tab stop.
    DWORD s = style_of(b->hwnd);
    DWORD ns = value ? (s | WS_TABSTOP) : (s & ~WS_TABSTOP);
    // The style is written only if the bit really changes, which spares the window needless
    // style-change messages.
    if (ns != s) SetWindowLongW(b->hwnd, GWL_STYLE, static_cast<LONG>(ns));
  }
  if (b->check != value) {
    b->check = value;
    InvalidateRect(b->hwnd, nullptr, FALSE);
  }
}

// Unchecks the other automatic radio buttons of the button's group.
void uncheck_group(HWND h) {
  // Siblings are found through the parent's child order, so a button without a parent has no group
  // to walk.
  HWND parent = GetParent(h);
  if (!parent) return;
  HWND start = h;
  // Walks back to the sibling that opens the group, or to the first sibling if none has WS_GROUP.
  // With A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, start ends at A and the loop below
  // visits A and B, skips C and stops at D.
  while (!(style_of(start) & WS_GROUP)) {
    HWND prev = GetWindow(start, GW_HWNDPREV);
    if (!prev) break;
    start = prev;
  }
  for (HWND w = start; w; w = GetWindow(w, GW_HWNDNEXT)) {
    if (w != start && (style_of(w) & WS_GROUP)) break;
    if (w == h) continue;
    // Asks each window what it is instead of reading its style, since the same style bits mean
    // other things in other classes. BM_SETCHECK ends in the sibling's own set_check, which also
    // takes away its WS_TABSTOP, so the group keeps one tab stop.
    if (SendMessageW(w, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) SendMessageW(w, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

// What a completed click does: automatic kinds change their state, then the parent hears.
void clicked(Button* b) {
  HWND h = b->hwnd;
  switch (kind(h)) {
    case BS_AUTOCHECKBOX: set_check(b, b->check ? BST_UNCHECKED : BST_CHECKED); break;
    // Cycles unchecked 0, checked 1, indeterminate 2 and back: (2 + 1) % 3 is 0.
    case BS_AUTO3STATE: set_check(b, (b->check + 1) % 3); break;
    case BS_AUTORADIOBUTTON:
      set_check(b, BST_CHECKED);
      uncheck_group(h);
      break;
  }
  // Must stay last: the parent may destroy the window while handling it, and b with it.
  notify_parent(h, BN_CLICKED);
}

void set_pushed(Button* b, bool pushed) {
  // Mouse moves call this constantly, so an unchanged state must not cause a repaint.
  if (b->pushed == pushed) return;
  b->pushed = pushed;
  InvalidateRect(b->hwnd, nullptr, FALSE);
}

// Tracking and capture come before SetFocus because focus reaches on_set_focus at once. There the
// held capture tells a mouse press from keyboard focus; without it a radio button would be clicked
// on the press and again on the release.
void on_button_down(Button* b) {
  b->tracking = true;
  SetCapture(b->hwnd);
  SetFocus(b->hwnd);
  set_pushed(b, true);
}

void on_button_up(Button* b, POINT pt) {
  // A release whose press did not start here, or whose press was already cancelled, is no click.
  if (!b->tracking) return;
  RECT rc;
  GetClientRect(b->hwnd, &rc);
  // Tested before the capture is released, while the state is known to be intact; releasing
  // outside the button cancels the click.
  bool inside = PtInRect(&rc, pt);
  HWND h = b->hwnd;
  ReleaseCapture();  // WM_CAPTURECHANGED ends the tracking and the pushed look
  if (inside && IsWindow(h)) clicked(b);
}

void on_set_focus(Button* b) {
  HWND h = b->hwnd;
  b->focused = true;
  InvalidateRect(h, nullptr, FALSE);
  UINT k = kind(h);
  // A radio button reached by the keyboard is clicked, so the check follows the focus.
  if (is_radio(k) && !b->check && GetCapture() != h) {
    clicked(b);
    // The click notified the parent, which may have destroyed the window.
    if (!IsWindow(h)) return;
  }
  if (style_of(h) & BS_NOTIFY) notify_parent(h, BN_SETFOCUS);
}

void on_kill_focus(Button* b) {
  HWND h = b->hwnd;
  b->focused = false;
  // Cleared before the capture goes, so that on_capture_changed does not keep the pushed look for
  // a held space bar. It also makes a later key release do nothing in on_keyup.
  b->space = false;
  // Abandons a mouse press in progress: tracking ends in on_capture_changed, and the later button
  // release finds nothing to complete.
  if (b->tracking && GetCapture() == h) ReleaseCapture();
  set_pushed(b, false);
  InvalidateRect(h, nullptr, FALSE);
  if (style_of(h) & BS_NOTIFY) notify_parent(h, BN_KILLFOCUS);
}

// ---- painting -------------------------------------------------------------------------------

UINT text_format(DWORD style, UINT default_h) {
  UINT f = (style & BS_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE;
  // BS_CENTER is BS_LEFT and BS_RIGHT together, so the mask yields all four cases. With neither
  // bit set the caller's default applies: centred for push buttons, beside the glyph for check
  // boxes.
  switch (style & BS_CENTER) {
    case BS_LEFT: f |= DT_LEFT; break;
    case BS_RIGHT: f |= DT_RIGHT; break;
    case BS_CENTER: f |= DT_CENTER; break;
    default: f |= default_h;
  }
  // DrawText honours bottom and centre placement only for single lines, so multiline text gets no
  // vertical flag.
  if (!(style & BS_MULTILINE)) {
    switch (style & BS_VCENTER) {
      case BS_TOP: f |= DT_TOP; break;
      case BS_BOTTOM: f |= DT_BOTTOM; break;
      default: f |= DT_VCENTER;
    }
  }
  return f;
}

// The label: text, or the icon or bitmap of BS_ICON / BS_BITMAP, inside `r`.
void draw_label(Button* b, HDC dc, RECT r, UINT format, bool disabled) {
  DWORD style = style_of(b->hwnd);
  // The style bit alone is not enough: until an image is set, the text is drawn.
  if ((style & (BS_ICON | BS_BITMAP)) && b->image) {
    SIZE sz = image_size(b->image, b->image_type == IMAGE_ICON);
    int w = sz.cx, hgt = sz.cy;
    // Centres the image whatever the text alignment; a 32 pixel icon in a 100 pixel rectangle
    // starts 34 pixels in. A larger image sticks out equally on both sides.
    int x = r.left + (r.right - r.left - w) / 2;
    int y = r.top + (r.bottom - r.top - hgt) / 2;
    UINT flags = (b->image_type == IMAGE_ICON ? DST_ICON : DST_BITMAP) | (disabled ? DSS_DISABLED : DSS_NORMAL);
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(b->image), 0, x, y, w, hgt, flags);
    return;
  }
  draw_text(dc, window_text(b->hwnd), r, format, disabled);
}

// Also draws BS_PUSHLIKE check boxes and radio buttons, for which checked_look keeps the button
// down while its state is not unchecked.
void paint_push(Button* b, HDC dc, RECT r, bool disabled, bool checked_look) {
  DWORD style = style_of(b->hwnd);
  HBRUSH br = control_color(b->hwnd, dc, WM_CTLCOLORBTN);
  FillRect(dc, &r, br);
  bool def = kind(b->hwnd) == BS_DEFPUSHBUTTON;
  if (def) plat::painter::dark_frame(dc, r);
  UINT state = DFCS_ADJUSTRECT;
  if (b->pushed)
    state |= DFCS_PUSHED;
  else if (checked_look)
    state |= DFCS_CHECKED;
  if (style & BS_FLAT) state |= DFCS_FLAT;
  RECT face = r;
  plat::painter::push_button(dc, face, state);
  RECT text = face;
  // The label moves one pixel right and down with the sunken face.
  if (b->pushed || checked_look) OffsetRect(&text, 1, 1);
  SetBkMode(dc, TRANSPARENT);
  // Set after control_color, so a text colour the parent chose while supplying the brush does not
  // reach a push button's label.
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  draw_label(b, dc, text, text_format(style, DT_CENTER), disabled);
  if (b->focused) {
    RECT fr = face;
    InflateRect(&fr, -1, -1);
    DrawFocusRect(dc, &fr);
  }
}

void paint_check(Button* b, HDC dc, RECT r, bool disabled) {
  DWORD style = style_of(b->hwnd);
  UINT k = kind(b->hwnd);
  HBRUSH br = control_color(b->hwnd, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &r, br);
  bool left_text = (style & BS_LEFTTEXT) != 0;
  RECT glyph = r;
  // Centred by default: in a 21 pixel high window the glyph starts at (21 - 13) / 2 = 4. The next
  // two lines override this for BS_TOP or BS_BOTTOM alone; both bits together mean centred and
  // match neither.
  int top = r.top + (r.bottom - r.top - kGlyph) / 2;
  if ((style & BS_VCENTER) == BS_TOP) top = r.top;
  if ((style & BS_VCENTER) == BS_BOTTOM) top = r.bottom - kGlyph;
  glyph.top = top;
  glyph.bottom = top + kGlyph;
  if (left_text) glyph.left = r.right - kGlyph;
  glyph.right = glyph.left + kGlyph;
  UINT state = 0;
  if (b->check == BST_CHECKED) state |= DFCS_CHECKED;
  // The third state is drawn as a checked box with the three-state flag added.
  if (b->check == BST_INDETERMINATE) state |= DFCS_CHECKED | DFCS_BUTTON3STATE;
  if (b->pushed) state |= DFCS_PUSHED;
  if (disabled) state |= DFCS_INACTIVE;
  if (style & BS_FLAT) state |= DFCS_FLAT;
  if (is_radio(k))
    plat::painter::radio(dc, glyph, state);
  else
    plat::painter::check_box(dc, glyph, state);

  // The text gets what the glyph leaves: in a 100 pixel wide window 17 to 100, or 0 to 83 with
  // BS_LEFTTEXT.
  RECT text = r;
  if (left_text)
    text.right -= kTextOffset;
  else
    text.left += kTextOffset;
  SetBkMode(dc, TRANSPARENT);
  draw_label(b, dc, text, text_format(style, left_text ? DT_RIGHT : DT_LEFT), disabled);
  if (b->focused) {
    // The focus rectangle hugs the text, one pixel around it.
    std::u16string t = window_text(b->hwnd);
    if (!t.empty()) {
      RECT calc = text;
      // DT_CALCRECT only measures; nothing is drawn by this call.
      DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &calc, text_format(style, DT_LEFT) | DT_CALCRECT);
      int w = std::min(calc.right - calc.left, text.right - text.left);
      int hgt = calc.bottom - calc.top;
      RECT fr;
      // The outline starts one pixel before the text and is two wider than it: text at 17 with
      // width 40 gives 16 to 58. With BS_LEFTTEXT it is measured back from the right end, where
      // that text sits by default.
      fr.left = left_text ? text.right - w - 1 : text.left - 1;
      fr.right = fr.left + w + 2;
      fr.top = text.top + (text.bottom - text.top - hgt) / 2 - 1;
      fr.bottom = fr.top + hgt + 2;
      // Keeps the outline inside the window when the text fills it.
      IntersectRect(&fr, &fr, &r);
      DrawFocusRect(dc, &fr);
    }
  }
}

// Paints only the frame and the strip behind the caption. The interior is left alone, so controls
// placed inside the box are not painted over.
void paint_group(Button* b, HDC dc, RECT r, bool disabled) {
  HBRUSH br = control_color(b->hwnd, dc, WM_CTLCOLORSTATIC);
  TEXTMETRICW tm = font_metrics(b->font);
  RECT frame = r;
  // Lowers the top line to the middle of the caption; a 16 pixel high font puts it at 8.
  frame.top += tm.tmHeight / 2;
  plat::painter::edge(dc, frame, EDGE_ETCHED, BF_RECT);
  std::u16string t = window_text(b->hwnd);
  if (t.empty()) return;
  RECT calc{0, 0, 0, 0};
  DrawTextW(dc, t.c_str(), static_cast<int>(t.size()), &calc, DT_SINGLELINE | DT_CALCRECT);
  DWORD style = style_of(b->hwnd);
  // Leaves 8 pixels on each side, so a long caption is cut before the corners.
  int w = std::min<int>(calc.right - calc.left, r.right - r.left - 16);
  RECT text{r.left + 8, r.top, r.left + 8 + w, r.top + tm.tmHeight};
  // In a 200 pixel wide box a 50 pixel caption moves by 134, from 8 to 142, and ends 8 pixels
  // before the right edge. Centred, on the next line, it moves by 67.
  if ((style & BS_CENTER) == BS_RIGHT) OffsetRect(&text, r.right - 16 - w - r.left, 0);
  if ((style & BS_CENTER) == BS_CENTER) OffsetRect(&text, (r.right - r.left - 16 - w) / 2, 0);
  RECT gap = text;
  InflateRect(&gap, 2, 0);
  // Wipes the frame line behind the caption with 2 pixels to spare on each side, so it must come
  // after the edge and before the text.
  FillRect(dc, &gap, br);
  SetBkMode(dc, TRANSPARENT);
  draw_text(dc, t, text, DT_SINGLELINE | DT_LEFT | DT_TOP, disabled);
}

void paint_owner_draw(Button* b, HDC dc, RECT r, bool disabled) {
  UINT state = (b->pushed ? ODS_SELECTED : 0) | (b->focused ? ODS_FOCUS : 0) | (disabled ? ODS_DISABLED : 0);
  // The owner paints on the button's background colour.
  FillRect(dc, &r, control_color(b->hwnd, dc, WM_CTLCOLORBTN));
  // The owner is asked for a whole redraw each time and reads the pressed, focused and disabled
  // look from the state bits.
  send_draw_item(GetParent(b->hwnd), OwnerDraw{ODT_BUTTON, b->hwnd, 0, ODA_DRAWENTIRE, state}, dc, r);
}

void paint(Button* b, HDC dc) {
  RECT r;
  GetClientRect(b->hwnd, &r);
  bool disabled = !IsWindowEnabled(b->hwnd);
  FontScope f(dc, b->font);
  UINT k = kind(b->hwnd);
  DWORD style = style_of(b->hwnd);
  // The push-like test has to precede the plain check box test, since BS_PUSHLIKE is a separate
  // bit and the kind alone would pick the glyph look.
  if (k == BS_OWNERDRAW)
    paint_owner_draw(b, dc, r, disabled);
  else if (k == BS_GROUPBOX)
    paint_group(b, dc, r, disabled);
  else if ((is_check(k) || is_radio(k)) && (style & BS_PUSHLIKE))
    paint_push(b, dc, r, disabled, b->check != BST_UNCHECKED);
  else if (is_check(k) || is_radio(k))
    paint_check(b, dc, r, disabled);
  else
    paint_push(b, dc, r, disabled, false);
}

// ---- messages --------------------------------------------------------------------------------

LRESULT get_dlg_code(const Button* b) {
  UINT k = kind(b->hwnd);
  if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  if (k == BS_PUSHBUTTON || k == BS_PUSHBOX) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  // uncheck_group finds the members of a group by this answer.
  if (is_radio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (k == BS_GROUPBOX) return DLGC_STATIC;
  return DLGC_BUTTON;
}

// Buttons that report double clicks do so instead of a second press.
void on_lbutton_dblclk(Button* b) {
  UINT k = kind(b->hwnd);
  // No tracking starts on this path, so the release that follows is ignored by on_button_up and
  // sends no second BN_CLICKED. Other kinds treat a quick second press as an ordinary one.
  if ((style_of(b->hwnd) & BS_NOTIFY) || is_radio(k) || k == BS_OWNERDRAW || k == BS_USERBUTTON)
    notify_parent(b->hwnd, BN_DOUBLECLICKED);
  else
    on_button_down(b);
}

void on_lbutton_down(Button* b) {
  if (kind(b->hwnd) != BS_GROUPBOX) on_button_down(b);
}

// A held button shows pushed while the mouse is over it.
void on_mouse_move(Button* b, LPARAM lp) {
  if (!b->tracking) return;
  RECT rc;
  GetClientRect(b->hwnd, &rc);
  // The capture delivers moves outside the window too, which is how the button pops up when the
  // pointer leaves and sinks again when it returns.
  set_pushed(b, PtInRect(&rc, point_of(lp)) != FALSE);
}

void on_capture_changed(Button* b) {
  if (!b->tracking) return;
  b->tracking = false;
  // A space bar still held keeps the button down after the mouse lets go.
  if (!b->space) set_pushed(b, false);
}

// The space bar pushes the button and clicks it when released.
void on_keydown(Button* b, WPARAM vk) {
  // Auto-repeat sends more key-downs while the bar is held; the space flag drops them.
  if (vk != VK_SPACE || kind(b->hwnd) == BS_GROUPBOX || b->space) return;
  b->space = true;
  set_pushed(b, true);
}

void on_keyup(Button* b, WPARAM vk) {
  // A release counts only if the press came here, not if the focus arrived with the bar already
  // down.
  if (vk != VK_SPACE || !b->space) return;
  b->space = false;
  set_pushed(b, false);
  clicked(b);
}

LRESULT get_check(const Button* b) {
  UINT k = kind(b->hwnd);
  return (is_check(k) || is_radio(k)) ? b->check : 0;
}

void set_style(Button* b, WPARAM style, bool repaint) {
  DWORD s = style_of(b->hwnd);
  // The BS_ bits live in the low word; the WS_ bits above stay. Style 0x50010000 with a new value
  // of 1 becomes 0x50010001.
  SetWindowLongW(b->hwnd, GWL_STYLE, static_cast<LONG>((s & 0xFFFF0000u) | (style & 0xFFFF)));
  if (repaint) InvalidateRect(b->hwnd, nullptr, TRUE);
}

// A click as the mouse makes it: pressed, then released inside the button. A disabled button
// cannot be clicked.
void click(Button* b) {
  HWND h = b->hwnd;
  if (!IsWindowEnabled(h)) return;
  on_button_down(b);
  if (!IsWindow(h)) return;
  // Ends the tracking and the pushed look through on_capture_changed. The click then follows
  // directly, with no pointer position to test.
  ReleaseCapture();
  if (IsWindow(h)) clicked(b);
}

LRESULT set_image(Button* b, WPARAM type, HANDLE image) {
  if (type != IMAGE_BITMAP && type != IMAGE_ICON) return 0;
  // The previous handle is returned only if it has the same type; nothing here destroys an image.
  HANDLE old = b->image_type == type ? b->image : nullptr;
  b->image = image;
  b->image_type = static_cast<UINT>(type);
  InvalidateRect(b->hwnd, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(old);
}

}  // namespace

LRESULT CALLBACK button_proc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Button* b = attach_state<Button>(h, msg);
  if (!b) return DefWindowProcW(h, msg, wp, lp);
  switch (msg) {
    case WM_GETDLGCODE: return get_dlg_code(b);
    case WM_NCHITTEST:
      // Clicks on a group box reach the controls inside it and the dialog under it.
      if (kind(h) == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_SETFONT: keep_font(b, wp, lp); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(b->font);
    case WM_SETTEXT: return set_text_and_repaint(h, wp, lp);
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    // Reports the background as done, since painting fills what it needs and a separate erase
    // would flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT: paint_message(h, wp, [&](HDC dc) { paint(b, dc); }); return 0;
    case WM_SETFOCUS: on_set_focus(b); return 0;
    case WM_KILLFOCUS: on_kill_focus(b); return 0;
    case WM_LBUTTONDBLCLK: on_lbutton_dblclk(b); return 0;
    case WM_LBUTTONDOWN: on_lbutton_down(b); return 0;
    case WM_MOUSEMOVE: on_mouse_move(b, lp); return 0;
    case WM_LBUTTONUP: on_button_up(b, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}); return 0;
    case WM_CAPTURECHANGED: on_capture_changed(b); return 0;
    case WM_KEYDOWN: on_keydown(b, wp); return 0;
    case WM_KEYUP: on_keyup(b, wp); return 0;
    case BM_GETCHECK: return get_check(b);
    case BM_SETCHECK: set_check(b, static_cast<UINT>(wp)); return 0;
    // Packs the check value in the low bits with pushed (4) and focus (8): checked, pushed and
    // focused gives 13.
    case BM_GETSTATE: return b->check | (b->pushed ? BST_PUSHED : 0) | (b->focused ? BST_FOCUS : 0);
    // Changes only the look; no click follows.
    case BM_SETSTATE: set_pushed(b, wp != 0); return 0;
    case BM_SETSTYLE: set_style(b, wp, LOWORD(lp) != 0); return 0;
    case BM_CLICK: click(b); return 0;
    case BM_SETIMAGE: return set_image(b, wp, reinterpret_cast<HANDLE>(lp));
    case BM_GETIMAGE: return b->image_type == wp ? reinterpret_cast<LRESULT>(b->image) : 0;
    case BCM_GETIDEALSIZE: return FALSE;  // the classic controls do not measure themselves
  }
  return DefWindowProcW(h, msg, wp, lp);
}

}  // namespace plat::comctl
