// CHtmlToolTip's display: placement beside the cursor on the screen, the balloon's region, the
// background painted once per display, and the composition of text, border and shadow over
// the saved image of what lies beneath the tip.
#include <algorithm>

#include "tooltip/HtmlToolTip.h"

namespace {

DWORD SideOf(DWORD direction) { return direction / 16; }
DWORD PositionOf(DWORD direction) { return direction % 16; }
bool IsValidDirection(DWORD direction) {
  return SideOf(direction) <= TipSideRight && PositionOf(direction) <= TipPositionCentre;
}
bool AlongX(DWORD side) { return side == TipSideTop || side == TipSideBottom; }

// Moves the anchor (the window's offset from the cursor) so that a window of the size, shadow
// included, lies on the screen wherever it fits; the left and top edges win when it does not.
void KeepOnScreen(const RECT& screen, POINT p, int width, int height, POINT* anchor) {
  const int right = p.x - anchor->x + width;
  if (right > screen.right) anchor->x += right - screen.right;
  if (p.x - anchor->x < screen.left) anchor->x = p.x - screen.left;
  const int bottom = p.y - anchor->y + height;
  if (bottom > screen.bottom) anchor->y += bottom - screen.bottom;
  if (p.y - anchor->y < screen.top) anchor->y = p.y - screen.top;
}

// A memory DC with a bitmap selected; both go when it does.
class MemoryCanvas {
 public:
  MemoryCanvas(HDC like, HBITMAP bitmap, bool owned) : owned_(owned), bitmap_(bitmap) {
    dc_ = bitmap ? ::CreateCompatibleDC(like) : nullptr;
    if (dc_) previous_ = ::SelectObject(dc_, bitmap);
  }
  MemoryCanvas(HDC like, int width, int height)
      : MemoryCanvas(like, width > 0 && height > 0 ? ::CreateCompatibleBitmap(like, width, height) : nullptr, true) {}
  ~MemoryCanvas() {
    if (dc_) {
      ::SelectObject(dc_, previous_);
      ::DeleteDC(dc_);
    }
    if (owned_ && bitmap_) ::DeleteObject(bitmap_);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }
  // The bitmap stays when the canvas goes.
  HBITMAP Release() {
    owned_ = false;
    return bitmap_;
  }

 private:
  bool owned_;
  HBITMAP bitmap_;
  HDC dc_ = nullptr;
  HGDIOBJ previous_ = nullptr;
};

// The balloon black on white: the shape of its shadow.
HBITMAP ShapeMask(HDC like, int width, int height, HRGN shape) {
  MemoryCanvas canvas(like, width, height);
  if (!canvas.dc()) return nullptr;
  ::PatBlt(canvas.dc(), 0, 0, width, height, WHITENESS);
  ::FillRgn(canvas.dc(), shape, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  return canvas.Release();  // out of the canvas's DC once it goes
}

}  // namespace

RECT CHtmlToolTip::VirtualScreen() {
  const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN), top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  return RECT{left, top, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN), top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

// ---- placement ----

DWORD CHtmlToolTip::ChooseTipPlacement(DWORD dwDirection, POINT point, POINT* pAnchor, RECT* pBody, RECT* pWindow,
                                       RECT* pText) const {
  return ChooseTipPlacementOn(VirtualScreen(), dwDirection, point, pAnchor, pBody, pWindow, pText);
}

DWORD CHtmlToolTip::ChooseTipPlacementOn(const RECT& V, DWORD d, POINT p, POINT* pAnchor, RECT* pBody, RECT* pWindow,
                                         RECT* pText) const {
  const int A = m_nAnchorHeight, B = m_nAnchorOffset;
  // The shadow is part of the window: the fits count it on the right and bottom edges.
  const int sx = std::max(m_nShadowX, 0), sy = std::max(m_nShadowY, 0);
  *pWindow = RECT{0, 0, pBody->right - pBody->left, pBody->bottom - pBody->top};
  *pAnchor = POINT{0, 0};
  if (!IsValidDirection(d)) {
    // No anchor: the plain balloon's corner at the cursor, kept on the screen.
    KeepOnScreen(V, p, pWindow->right + sx, pWindow->bottom + sy, pAnchor);
    return d;
  }
  if (AlongX(SideOf(d)))
    pWindow->bottom += A;
  else
    pWindow->right += A;
  const int W = pWindow->right, H = pWindow->bottom;
  auto at = [](DWORD code, DWORD position) { return TipDirection(SideOf(code), position); };

  // Which end of the edge the anchor takes, so that the balloon fits across.
  switch (d) {
    case 32:
    case 33:
    case 34:
      if (p.x + W + sx > V.right) d += 16;
      break;
    case 48:
    case 49:
    case 50:
      if (p.x - W < V.left) d -= 16;
      break;
    case 0:
    case 16:
      if (p.x + W - B + sx > V.right) d = at(d, p.x - W + B < V.left ? TipPositionCentre : TipPositionEnd);
      break;
    case 1:
    case 17:
      if (p.x + B - W < V.left) d = at(d, p.x - B + W + sx <= V.right ? TipPositionStart : TipPositionCentre);
      break;
    case 2:
    case 18:
      if (p.x - V.left <= B)
        d = at(d, TipPositionStart);
      else if (V.right - p.x <= B)
        d = at(d, TipPositionEnd);
      break;
    default: break;
  }
  switch (d) {
    case 0:
    case 1:
    case 2:
      if (p.y + H + sy > V.bottom) d += 16;
      break;
    case 16:
    case 17:
    case 18:
      if (p.y - H < V.top) d -= 16;
      break;
    case 32:
    case 48:
      if (p.y + H - B + sy > V.bottom) d = at(d, p.y - H + B < V.top ? TipPositionCentre : TipPositionEnd);
      break;
    case 33:
    case 49:
      if (p.y + B - H < V.top) d = at(d, p.y - B + H + sy <= V.bottom ? TipPositionStart : TipPositionCentre);
      break;
    case 34:
    case 50:
      if (p.y - V.top <= B)
        d = at(d, TipPositionStart);
      else if (V.bottom - p.y <= B)
        d = at(d, TipPositionEnd);
      break;
    default: break;
  }

  const DWORD side = SideOf(d), position = PositionOf(d);
  POINT anchor{0, 0};
  if (AlongX(side)) {
    anchor.y = side == TipSideTop ? 0 : H;
    anchor.x = position == TipPositionStart ? B : position == TipPositionEnd ? W - B : W / 2;
    if (position == TipPositionCentre) {
      // A centred balloon that leaves the screen on one side only ends at that edge.
      const int half = W / 2;
      if (p.x + half <= V.right && p.x - half < V.left)
        anchor.x = p.x - V.left;
      else if (p.x + half > V.right && p.x - half >= V.left)
        anchor.x = p.x - V.right + 2 * half;
    }
  } else {
    anchor.x = side == TipSideLeft ? 0 : W;
    anchor.y = position == TipPositionStart ? B : position == TipPositionEnd ? H - B : H / 2;
    if (position == TipPositionCentre) {
      const int half = H / 2;
      if (p.y + half <= V.bottom && p.y - half < V.top)
        anchor.y = p.y - V.top;
      else if (p.y + half > V.bottom && p.y - half >= V.top)
        anchor.y = p.y - V.bottom + 2 * half;
    }
  }
  switch (d) {
    case 0:
    case 2:
    case 16:
    case 18:
      if (p.x - anchor.x < V.left) anchor.x = p.x - V.left;
      break;
    case 1:
    case 17:
      if (p.x - anchor.x + W > V.right) anchor.x = p.x - V.right + W;
      break;
    case 32:
    case 34:
    case 48:
    case 50:
      if (p.y - anchor.y < V.top) anchor.y = p.y - V.top;
      break;
    case 33:
    case 49:
      if (p.y - anchor.y + H > V.bottom) anchor.y = p.y - V.bottom + H;
      break;
    default: break;
  }
  // The clamps above each watch one edge of the balloon: the other edges and the shadow are
  // kept on the screen here, the anchor sliding along its edge.
  KeepOnScreen(V, p, W + sx, H + sy, &anchor);

  if (side == TipSideTop) {
    ::OffsetRect(pBody, 0, A);
    ::OffsetRect(pText, 0, A);
  } else if (side == TipSideLeft) {
    ::OffsetRect(pBody, A, 0);
    ::OffsetRect(pText, A, 0);
  }
  *pAnchor = anchor;
  return d;
}

HRGN CHtmlToolTip::BuildTipRegion(DWORD dwDirection, POINT anchor, int nWidth, int nHeight) const {
  const int A = m_nAnchorHeight, B = m_nAnchorOffset, C = m_nAnchorWidth;
  const bool valid = IsValidDirection(dwDirection);
  const DWORD side = SideOf(dwDirection), position = PositionOf(dwDirection);
  RECT r{0, 0, nWidth, nHeight};
  if (valid) {
    if (side == TipSideTop) r.top = A;
    if (side == TipSideBottom) r.bottom = nHeight - A;
    if (side == TipSideLeft) r.left = A;
    if (side == TipSideRight) r.right = nWidth - A;
  }
  // The rounded body ends at the body's own right and bottom edges: one pixel further it would
  // lie outside the balloon that the composition draws, and its frame would lose those sides.
  HRGN region = ::CreateRoundRectRgn(r.left, r.top, r.right, r.bottom, m_nCornerWidth, m_nCornerHeight);
  if (!region || !valid || A == 0 || C == 0) return region;

  const bool alongX = AlongX(side);
  const int start = alongX ? r.left : r.top, end = alongX ? r.right : r.bottom;
  const int tip = alongX ? anchor.x : anchor.y;
  int first = 0, second = 0;
  if (position == TipPositionStart) {
    first = start + B;
    second = start + B + C;
  } else if (position == TipPositionEnd) {
    first = end - B;
    second = end - B - C;
  } else {
    first = tip - C / 2;
    second = first + C;
  }
  const int edge = side == TipSideTop      ? r.top
                   : side == TipSideBottom ? r.bottom
                   : side == TipSideLeft   ? r.left
                                           : r.right;
  POINT points[3];
  // The tip stays on the window: near the screen's right or bottom edge the shadow may have
  // pushed the window back past the cursor.
  points[0] = POINT{std::clamp<LONG>(anchor.x, 0, nWidth), std::clamp<LONG>(anchor.y, 0, nHeight)};
  points[1] = alongX ? POINT{first, edge} : POINT{edge, first};
  points[2] = alongX ? POINT{second, edge} : POINT{edge, second};
  if (HRGN triangle = ::CreatePolygonRgn(points, 3, ALTERNATE)) {
    ::CombineRgn(region, region, triangle, RGN_OR);
    ::DeleteObject(triangle);
  }
  return region;
}

// ---- display ----

void CHtmlToolTip::FillDefaults(TooltipToolEntry& entry) const {
  if (!(entry.mask & TipMaskStyle)) entry.style = m_dwDefaultStyle;
  if (!(entry.mask & TipMaskEffect)) {
    entry.effect = m_dwDefaultEffect;
    entry.granularity = m_nDefaultGranularity;
  }
  if (!(entry.mask & TipMaskColors)) {
    entry.color1 = m_crDefault1;
    entry.color2 = m_crDefault2;
    entry.color3 = m_crDefault3;
  }
  if (!(entry.mask & TipMaskDirection)) entry.direction = m_dwDefaultDirection;
  if (!(entry.mask & TipMaskBehaviour)) entry.behaviour = m_dwDefaultBehaviour;
  if (!(entry.mask & TipMaskTransparency)) entry.transparency = m_nDefaultTransparency;
}

void CHtmlToolTip::NotifyBeforeShow(POINT* pPoint, TooltipToolEntry* pEntry) {
  if (!m_hNotify || !m_hWnd) return;
  TipNotifyInfo info{};
  info.hdr.hwndFrom = m_hWnd;
  info.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
  info.hdr.code = TipNotifyCode;
  info.hwndTool = m_hPendingTool;
  info.pt = pPoint;
  info.ti = pEntry;
  ::SendMessageA(m_hNotify, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

void CHtmlToolTip::DisplayPendingTip(POINT point) {
  if (!m_hWnd) return;
  FillDefaults(m_pendingTool);
  NotifyBeforeShow(&point, &m_pendingTool);
  if (m_pendingTool.text.IsEmpty()) return;

  HDC dc = ::GetDC(m_hWnd);
  if (!dc) return;
  SIZE size{0, 0};
  m_drawer.MeasureHtml(dc, m_pendingTool.text, &size);
  // Hostile markup measures up to 2^28 pixels; a tip is never larger than the screen.
  const RECT screen = VirtualScreen();
  const int sx = std::max(m_nShadowX, 0), sy = std::max(m_nShadowY, 0);
  size.cx = std::clamp<LONG>(
      size.cx, 0, std::max(1, static_cast<int>(screen.right - screen.left) - 2 * m_nMarginX - m_nAnchorHeight - sx));
  size.cy = std::clamp<LONG>(
      size.cy, 0, std::max(1, static_cast<int>(screen.bottom - screen.top) - 2 * m_nMarginY - m_nAnchorHeight - sy));

  m_rcText = RECT{0, 0, size.cx, size.cy};
  m_rcBody = RECT{0, 0, size.cx + 2 * m_nMarginX, size.cy + 2 * m_nMarginY};
  ::OffsetRect(&m_rcText, m_nMarginX, m_nMarginY);
  POINT anchor{0, 0};
  m_dwChosenDirection = ChooseTipPlacement(m_pendingTool.direction, point, &anchor, &m_rcBody, &m_rcWindow, &m_rcText);
  const int width = m_rcWindow.right, height = m_rcWindow.bottom;

  DeleteTipImages();
  m_hShapeRgn = BuildTipRegion(m_dwChosenDirection, anchor, width, height);
  {
    MemoryCanvas background(dc, width, height);
    if (HDC bg = background.dc()) {
      m_drawer.GetDrawManager()->PaintBackgroundEffect(bg, static_cast<int>(m_pendingTool.effect), &m_rcBody,
                                                       m_pendingTool.color1, m_pendingTool.color2, m_pendingTool.color3,
                                                       m_pendingTool.granularity, 5);
      // The anchor's band beside the body repeats the body's line next to it.
      const RECT& b = m_rcBody;
      CDrawManager* draw = m_drawer.GetDrawManager();
      switch (IsValidDirection(m_dwChosenDirection) ? SideOf(m_dwChosenDirection) : 99) {
        case TipSideTop: draw->TileImage(bg, 0, 0, width, b.top, bg, 0, b.top + 1, width, 1); break;
        case TipSideBottom:
          draw->TileImage(bg, 0, b.bottom, width, height - b.bottom, bg, 0, b.bottom - 1, width, 1);
          break;
        case TipSideLeft: draw->TileImage(bg, 0, 0, b.left, height, bg, b.left + 1, 0, 1, height); break;
        case TipSideRight:
          draw->TileImage(bg, b.right, 0, width - b.right, height, bg, b.right - 1, 0, 1, height);
          break;
        default: break;
      }
      m_hBackground = background.Release();
    }
  }
  ::ReleaseDC(m_hWnd, dc);
  m_nLevel = m_nFadeInPeriod != 0 ? 100 : m_pendingTool.transparency;

  HRGN windowRgn = ::CreateRectRgn(0, 0, 0, 0);
  if (windowRgn && m_hShapeRgn) {
    ::CombineRgn(windowRgn, m_hShapeRgn, nullptr, RGN_COPY);
    if (m_nShadowX != 0 || m_nShadowY != 0) {
      HRGN shadow = ::CreateRectRgn(0, 0, 0, 0);
      ::CombineRgn(shadow, m_hShapeRgn, nullptr, RGN_COPY);
      ::OffsetRgn(shadow, m_nShadowX, m_nShadowY);
      ::CombineRgn(windowRgn, windowRgn, shadow, RGN_OR);
      ::DeleteObject(shadow);
      m_rcWindow.right += m_nShadowX;
      m_rcWindow.bottom += m_nShadowY;
    }
    SetWindowRgn(windowRgn, FALSE);  // the window owns it now
  } else if (windowRgn) {
    ::DeleteObject(windowRgn);
  }
  SetWindowPos(nullptr, point.x - anchor.x, point.y - anchor.y, m_rcWindow.right - m_rcWindow.left,
               m_rcWindow.bottom - m_rcWindow.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CHtmlToolTip::MoveTipTo(POINT point) {
  if (!m_hWnd) return;
  // What lies beneath the new place is another picture: the shadow must be taken again.
  if (m_hSnapshot) ::DeleteObject(m_hSnapshot);
  m_hSnapshot = nullptr;
  SetWindowPos(nullptr, point.x + m_rcWindow.left, point.y + m_rcWindow.top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void CHtmlToolTip::DeleteTipImages() {
  m_shadowShape = CDrawManager::ShadowShape{};
  if (m_hShapeRgn) ::DeleteObject(m_hShapeRgn);
  if (m_hBackground) ::DeleteObject(m_hBackground);
  if (m_hSnapshot) ::DeleteObject(m_hSnapshot);
  m_hShapeRgn = nullptr;
  m_hBackground = nullptr;
  m_hSnapshot = nullptr;
}

// ---- painting ----

void CHtmlToolTip::PaintBorderRegion(HDC hDC, HRGN hRgn) {
  if (hDC && hRgn && m_hBorderBrush) ::FrameRgn(hDC, hRgn, m_hBorderBrush, m_nBorderWidth, m_nBorderHeight);
}

void CHtmlToolTip::ComposeTip(HDC hDC, int nLevel) {
  if (!m_hWnd || !IsWindowVisible() || !m_hBackground || !m_hShapeRgn) return;
  HDC target = hDC ? hDC : ::GetDC(m_hWnd);
  if (!target) return;
  const int t = std::clamp(nLevel, 0, 100);
  const int width = m_rcWindow.right - m_rcWindow.left, height = m_rcWindow.bottom - m_rcWindow.top;
  const int w0 = width - m_nShadowX, h0 = height - m_nShadowY;
  CDrawManager* draw = m_drawer.GetDrawManager();
  {
    MemoryCanvas content(target, width, height);
    MemoryCanvas background(target, m_hBackground, false);
    MemoryCanvas result(target, width, height);
    if (content.dc() && background.dc() && result.dc()) {
      ::BitBlt(content.dc(), 0, 0, w0, h0, background.dc(), 0, 0, SRCCOPY);
      m_drawer.RenderHtml(content.dc(), &m_rcText);
      if (m_hBorderBrush && m_nBorderWidth != 0 && m_nBorderHeight != 0) PaintBorderRegion(content.dc(), m_hShapeRgn);

      // Taken at the first paint after a display: the window has drawn nothing yet, so its
      // pixels are the screen beneath it.
      if (!m_hSnapshot) {
        MemoryCanvas snapshot(target, width, height);
        if (snapshot.dc()) {
          ::BitBlt(snapshot.dc(), 0, 0, width, height, target, 0, 0, SRCCOPY);
          m_hSnapshot = snapshot.Release();
        }
      }
      if (m_hSnapshot) {
        MemoryCanvas snapshot(target, m_hSnapshot, false);
        ::BitBlt(result.dc(), 0, 0, width, height, snapshot.dc(), 0, 0, SRCCOPY);
      }

      if (m_nShadowX != 0 || m_nShadowY != 0) {
        // The shadow's mask is the balloon in one grey on white, the grey following the level:
        // the balloon's share of every blur box is counted once per display.
        if (m_shadowShape.counts.empty()) {
          if (HBITMAP shape = ShapeMask(target, w0, h0, m_hShapeRgn)) {
            draw->MeasureShadowShape(target, w0, h0, shape, m_bShadowBlurred, m_nBlurX, m_nBlurY, m_shadowShape);
            ::DeleteObject(shape);
          }
        }
        const int g = ::MulDiv(255, 100 - m_nShadowDarkness, 100);
        const int grey = g + (255 - g) * t / 100;
        draw->PaintShadowShape(result.dc(), m_nShadowX, m_nShadowY, m_shadowShape, static_cast<BYTE>(grey));
      }
      ::SelectClipRgn(result.dc(), m_hShapeRgn);
      draw->BlendCopy(result.dc(), 0, 0, w0, h0, content.dc(), 0, 0, 100 - t);
      ::SelectClipRgn(result.dc(), nullptr);
      ::BitBlt(target, 0, 0, width, height, result.dc(), 0, 0, SRCCOPY);
    }
  }
  if (!hDC) ::ReleaseDC(m_hWnd, target);
}

void CHtmlToolTip::OnPaint() {
  CPaintDC dc(this);
  m_hCurrentTool = m_hPendingTool;
  m_currentTool = m_pendingTool;
  ComposeTip(dc.m_hDC, m_nLevel);
}

LRESULT CHtmlToolTip::OnRepaintTip(WPARAM, LPARAM) {
  // A hover repaint keeps the tip's level: a fading or see-through tip must not flash opaque.
  ComposeTip(nullptr, m_nLevel);
  return 1;
}
