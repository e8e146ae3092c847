// Painter: window frames, edges of the client area, caption bars and scroll bars.
#include <algorithm>

#include "user/metrics.h"
#include "user/painter.h"

namespace plat::painter {

namespace {

// A frame of `width` pixels in one colour on the inside of `r`; `r` moves inside it.
void ring(HDC dc, RECT& r, int width, COLORREF color) {
  // A width of zero or less draws nothing and leaves `r` as it is, which happens when a frame
  // metric is no wider than the edge already subtracted from it.
  if (width <= 0) return;
  // Top and bottom strips take the full width and the side strips fit between them, so no pixel is
  // filled twice. For r = {0, 0, 10, 8} and width 2, the top covers rows 0-1, the bottom rows 6-7,
  // the sides rows 2-5, and `r` ends as {2, 2, 8, 6}.
  fill(dc, RECT{r.left, r.top, r.right, r.top + width}, color);
  fill(dc, RECT{r.left, r.bottom - width, r.right, r.bottom}, color);
  fill(dc, RECT{r.left, r.top + width, r.left + width, r.bottom - width}, color);
  fill(dc, RECT{r.right - width, r.top + width, r.right, r.bottom - width}, color);
  r.left += width, r.top += width, r.right -= width, r.bottom -= width;
}

// GradientFill wants 16 bits per channel, so each 8-bit value goes into the high byte: 0x80
// becomes 0x8000.
TRIVERTEX vertex(LONG x, LONG y, COLORREF c) {
  return TRIVERTEX{x, y, COLOR16(GetRValue(c) << 8), COLOR16(GetGValue(c) << 8), COLOR16(GetBValue(c) << 8), 0};
}

struct CaptionSizes {
  int button_w, button_h;
};
// The system metrics describe the button's cell; the drawn button is 2 pixels narrower and 4
// lower, so a metric of 18 x 18 gives a button of 16 x 14.
CaptionSizes caption_sizes(bool small) {
  if (small) return {GetSystemMetrics(SM_CXSMSIZE) - 2, GetSystemMetrics(SM_CYSMSIZE) - 4};
  return {GetSystemMetrics(SM_CXSIZE) - 2, GetSystemMetrics(SM_CYSIZE) - 4};
}

}  // namespace

// `r` is both input and output: each layer shrinks it past what was drawn, so the caller can go on
// painting inside the frame. Only the Thick frame changes colour with `active`.
void window_frame(HDC dc, RECT& r, Frame frame, bool active) {
  switch (frame) {
    case Frame::Thin: ring(dc, r, GetSystemMetrics(SM_CXBORDER), GetSysColor(COLOR_WINDOWFRAME)); break;
    case Frame::Dialog:
      edge(dc, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
      // BF_ADJUST has already moved `r` inside the edge, so the ring fills just the rest of the
      // frame: with a dialog frame of 3 and an edge of 2 it is 1 pixel wide.
      ring(dc, r, GetSystemMetrics(SM_CXDLGFRAME) - GetSystemMetrics(SM_CXEDGE), GetSysColor(COLOR_BTNFACE));
      break;
    case Frame::Thick:
      edge(dc, r, EDGE_RAISED, BF_RECT | BF_ADJUST);
      ring(dc, r, GetSystemMetrics(SM_CXFRAME) - GetSystemMetrics(SM_CXEDGE),
           GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
      break;
  }
}

void client_edge(HDC dc, RECT& r) { edge(dc, r, EDGE_SUNKEN, BF_RECT | BF_ADJUST); }
void static_edge(HDC dc, RECT& r) { edge(dc, r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST); }

// Gives {0, 0, 0, 0} for a button the caption does not have, and for every part when kCaptionClose
// is missing. With r.right = 200 and buttons 16 wide, Close spans 182-198, Max 164-180, Min
// 148-164 and Help 130-146; without Max and Min, Help moves to 164-180.
RECT caption_button_rect(const RECT& r, UINT buttons, CaptionPart part, bool small) {
  const CaptionSizes s = caption_sizes(small);
  const int top = r.top + (r.bottom - r.top - s.button_h) / 2;
  auto at = [&](int right) { return RECT{right - s.button_w, top, right, top + s.button_h}; };
  RECT none{0, 0, 0, 0};
  if (!(buttons & kCaptionClose)) return none;
  // Close sits 2 pixels from the right; maximise and minimise touch each other 2 pixels left
  // of it; help comes 2 pixels left of whatever is leftmost.
  RECT close = at(r.right - 2);
  if (part == CaptionPart::Close) return close;
  int left = close.left;
  RECT max = none, min = none;
  // Either flag reserves both places, since a caption with one of the two buttons shows the other
  // one disabled.
  if (buttons & (kCaptionMax | kCaptionMin)) {
    max = at(close.left - 2);
    min = at(max.left);
    left = min.left;
  }
  if (part == CaptionPart::Max) return (buttons & (kCaptionMax | kCaptionMin)) ? max : none;
  if (part == CaptionPart::Min) return (buttons & (kCaptionMax | kCaptionMin)) ? min : none;
  if (part == CaptionPart::Help && (buttons & kCaptionHelp)) return at(left - 2);
  return none;
}

// Paints back to front: the gradient, then the buttons, then the title in the room the buttons
// left. The DC gets its font, background mode and text colour back at the end.
void caption(HDC dc, const RECT& r, const char* title, bool active, UINT buttons, CaptionPart pressed, bool small) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const COLORREF from = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
  const COLORREF to = GetSysColor(active ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION);
  TRIVERTEX v[2] = {vertex(r.left, r.top, from), vertex(r.right, r.bottom, to)};
  // The mesh names the two vertices by index, upper left and lower right. If GradientFill fails,
  // the bar is filled with the starting colour alone.
  GRADIENT_RECT mesh{0, 1};
  if (!GradientFill(dc, v, 2, &mesh, 1, GRADIENT_FILL_RECT_H)) fill(dc, r, from);

  // Follows the left side of the leftmost button drawn; without buttons the title may use the full
  // width.
  int text_right = r.right;
  // Close is marked as shown in all cases because caption_button_rect already returns an empty
  // rectangle for it when the caption has no close button.
  const struct {
    CaptionPart part;
    UINT glyph;
    bool shown;
  } parts[] = {
      {CaptionPart::Close, DFCS_CAPTIONCLOSE, true},
      {CaptionPart::Max, UINT((buttons & kCaptionMaximised) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX),
       (buttons & (kCaptionMax | kCaptionMin)) != 0},
      {CaptionPart::Min, DFCS_CAPTIONMIN, (buttons & (kCaptionMax | kCaptionMin)) != 0},
      {CaptionPart::Help, DFCS_CAPTIONHELP, (buttons & kCaptionHelp) != 0},
  };
  for (const auto& p : parts) {
    RECT b = caption_button_rect(r, buttons, p.part, small);
    if (!p.shown || b.right <= b.left) continue;
    UINT state = p.glyph;
    if (p.part == pressed) state |= DFCS_PUSHED;
    // A window without the button's style shows it disabled when the other one is there.
    if ((p.part == CaptionPart::Close && (buttons & kCaptionCloseDisabled)) ||
        (p.part == CaptionPart::Max && !(buttons & kCaptionMax)) ||
        (p.part == CaptionPart::Min && !(buttons & kCaptionMin)))
      state |= DFCS_INACTIVE;
    caption_button(dc, b, state);
    text_right = std::min<int>(text_right, b.left);
  }

  if (!title || !*title) return;
  NONCLIENTMETRICSA ncm{};
  ncm.cbSize = sizeof ncm;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  // The font is created anew on each call, so it has to be selected out of the DC before it is
  // deleted below.
  HFONT font = CreateFontIndirectA(small ? &ncm.lfSmCaptionFont : &ncm.lfCaptionFont);
  HGDIOBJ old_font = SelectObject(dc, font);
  const int old_mode = SetBkMode(dc, TRANSPARENT);
  const COLORREF old_color = SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  // The title keeps 2 pixels free on both sides. DT_NOPREFIX prints an '&' as it stands, and a
  // title that is too long ends in an ellipsis.
  RECT text{r.left + 2, r.top, text_right - 2, r.bottom};
  DrawTextA(dc, title, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  SetTextColor(dc, old_color);
  SetBkMode(dc, old_mode);
  SelectObject(dc, old_font);
  DeleteObject(font);
}

// Buttons are square until the bar is too short for two of them, then they share its length: a bar
// 16 thick has buttons of 16 when it is 100 long and of 10 when it is 20 long. Never negative.
int scroll_button_length(const RECT& r, bool vertical) {
  const int thickness = vertical ? r.right - r.left : r.bottom - r.top;
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  return std::max(0, std::min(thickness, length / 2));
}

void scroll_bar(HDC dc, const RECT& r, const ScrollBarLook& look) {
  const bool v = look.vertical;
  const int start = v ? r.top : r.left, end = v ? r.bottom : r.right;
  const int bl = scroll_button_length(r, v);
  // A rectangle across the bar from a to b along it.
  auto span = [&](int a, int b) { return v ? RECT{r.left, a, r.right, b} : RECT{a, r.top, b, r.bottom}; };
  auto button = [&](const RECT& br, Arrow dir, ScrollPart part, bool disabled) {
    UINT state = 0;
    if (look.pressed == part) state |= DFCS_PUSHED;
    if (look.disabled || disabled) state |= DFCS_INACTIVE;
    scroll_button(dc, br, dir, state);
  };
  button(span(start, start + bl), v ? Arrow::Up : Arrow::Left, ScrollPart::LineUp, look.up_disabled);
  button(span(end - bl, end), v ? Arrow::Down : Arrow::Right, ScrollPart::LineDown, look.down_disabled);
  // The track is what lies between the buttons; when they use up the bar, as with length 20 and
  // buttons of 10, there is nothing more to draw.
  const int t0 = start + bl, t1 = end - bl;
  if (t1 <= t0) return;
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), face = GetSysColor(COLOR_SCROLLBAR);
  // Without a thumb both of its ends are set to t1, so the first track() call below paints the
  // whole track and the second has nothing to do.
  const bool thumb = look.thumb_size > 0 && !look.disabled;
  // thumb_pos counts pixels from the start of the track. With a track of 16-84 and a size of 20,
  // position 30 gives 46-66, while position 60 gives 76-84, cut off at the end of the track.
  const int th0 = thumb ? std::clamp(t0 + look.thumb_pos, t0, t1) : t1;
  const int th1 = thumb ? std::clamp(th0 + look.thumb_size, th0, t1) : t1;
  // A pressed page area is drawn dark until the button is released.
  auto track = [&](int a, int b, ScrollPart part) {
    if (a >= b) return;
    if (look.pressed == part)
      fill_sys(dc, span(a, b), COLOR_3DDKSHADOW);
    else
      fill_dither(dc, span(a, b), light, face);
  };
  track(t0, th0, ScrollPart::PageUp);
  track(th1, t1, ScrollPart::PageDown);
  if (thumb && th1 > th0) {
    RECT t = span(th0, th1);
    edge(dc, t, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  }
}

}  // namespace plat::painter
