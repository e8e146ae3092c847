/*
 * Keeps a scroll-bar size grip in the corner of an owner window and can cut it to a triangle or
 * paint it over the parent's background. The owner calls CreateGripControl once, then PlaceGrip
 * after each resize or change of the show count. The inner control takes its size from the system
 * metrics and reads them again when settings change. Its memory DCs and bitmaps exist only while
 * it is transparent.
 */
#include "treesheet/ResizableGrip.h"

namespace {

// The raster operation that keeps the destination where the source is black (D & ~S).
constexpr DWORD kDestAndNotSource = 0x220326;

}  // namespace

CResizableGrip::CSizeGrip::CSizeGrip() : m_size{0, 0}, m_bTriangular(FALSE), m_bTransparent(FALSE) {}

CResizableGrip::CSizeGrip::~CSizeGrip() = default;

void CResizableGrip::CSizeGrip::ReadGripSize() {
  m_size.cx = ::GetSystemMetrics(SM_CXVSCROLL);
  m_size.cy = ::GetSystemMetrics(SM_CYHSCROLL);
}

BOOL CResizableGrip::CSizeGrip::PreCreateWindow(CREATESTRUCT& cs) {
  // CreateGripControl passes an empty rectangle, so the size has to be filled in here, before the
  // window exists.
  ReadGripSize();
  cs.cx = m_size.cx;
  cs.cy = m_size.cy;
  return CScrollBar::PreCreateWindow(cs);
}

void CResizableGrip::CSizeGrip::ApplyTriangle() {
  if (!m_bTriangular) {
    // A null region gives the control its full rectangle back.
    SetWindowRgn(nullptr, IsWindowVisible());
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  const POINT triangle[3] = {{rc.left, rc.bottom}, {rc.right, rc.bottom}, {rc.right, rc.top}};
  // The system owns the region once SetWindowRgn has taken it, so it is not deleted here. The
  // corners used are lower left, lower right and upper right.
  SetWindowRgn(::CreatePolygonRgn(triangle, 3, WINDING), IsWindowVisible());
}

void CResizableGrip::CSizeGrip::SetGripTriangular(BOOL bTriangular) {
  m_bTriangular = bTriangular;
  ApplyTriangle();
}

void CResizableGrip::CSizeGrip::CreateGripBitmaps() {
  CClientDC dc(this);
  m_bmGrip.CreateCompatibleBitmap(&dc, m_size.cx, m_size.cy);
  // One bit per pixel: copying a colour image into this bitmap sets the pixels that match the
  // source's background colour and clears the others.
  m_bmMask.CreateBitmap(m_size.cx, m_size.cy, 1, 1, nullptr);
}

void CResizableGrip::CSizeGrip::SetGripTransparent(BOOL bTransparent) {
  // Asking for the current state does nothing, so the DCs are never created twice, and WM_DESTROY
  // can switch transparency off whatever the state.
  if ((bTransparent != FALSE) == (m_bTransparent != FALSE)) return;
  if (bTransparent) {
    CClientDC dc(this);
    m_dcGrip.CreateCompatibleDC(&dc);
    m_dcMask.CreateCompatibleDC(&dc);
    CreateGripBitmaps();
    m_bTransparent = TRUE;
  } else {
    m_dcGrip.DeleteDC();
    m_dcMask.DeleteDC();
    m_bmGrip.DeleteObject();
    m_bmMask.DeleteObject();
    m_bTransparent = FALSE;
  }
}

void CResizableGrip::CSizeGrip::PaintTransparent() {
  CPaintDC dc(this);
  // The bitmaps are selected only while painting, so that between paints WM_SETTINGCHANGE can
  // delete and rebuild them.
  CBitmap* oldGrip = m_dcGrip.SelectObject(&m_bmGrip);
  CBitmap* oldMask = m_dcMask.SelectObject(&m_bmMask);

  // The scroll bar draws into the grip image; its corner pixel is the background colour.
  CScrollBar::WindowProc(WM_PAINT, reinterpret_cast<WPARAM>(m_dcGrip.GetSafeHdc()), 0);
  // This colour decides which pixels the next copy turns into set mask bits; it must be set before
  // that copy.
  m_dcGrip.SetBkColor(m_dcGrip.GetPixel(0, 0));
  const int cx = m_size.cx, cy = m_size.cy;
  m_dcMask.BitBlt(0, 0, cx, cy, &m_dcGrip, 0, 0, SRCCOPY);
  m_dcGrip.BitBlt(0, 0, cx, cy, &m_dcMask, 0, 0, kDestAndNotSource);  // background pixels become black
  // The set mask bits keep the parent's pixels and the clear ones blacken the grip's shape; the OR
  // below then fills the shape in. Background pixels of the grip image are black by now and add
  // nothing.
  dc.BitBlt(0, 0, cx, cy, &m_dcMask, 0, 0, SRCAND);
  dc.BitBlt(0, 0, cx, cy, &m_dcGrip, 0, 0, SRCPAINT);

  m_dcMask.SelectObject(oldMask);
  m_dcGrip.SelectObject(oldGrip);
}

LRESULT CResizableGrip::CSizeGrip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: return DLGC_STATIC;  // never a keyboard stop
    case WM_NCHITTEST:
      // Dragging the grip sizes the owner window.
      return (GetExStyle() & WS_EX_LAYOUTRTL) != 0 ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    case WM_SETTINGCHANGE: {
      const SIZE old = m_size;
      ReadGripSize();
      if (m_bTransparent) {
        m_bmGrip.DeleteObject();
        m_bmMask.DeleteObject();
        CreateGripBitmaps();
      }
      // The bottom-right corner stays where it was; the triangle follows the new size.
      CRect rc;
      GetWindowRect(&rc);
      ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&rc), 2);
      // Moving by the size difference keeps the far corner fixed: a grip at left 283 that grows
      // from 17 to 20 wide moves to 280, and its right edge stays at 300.
      SetWindowPos(nullptr, rc.left + old.cx - m_size.cx, rc.top + old.cy - m_size.cy, m_size.cx, m_size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
      if (m_bTriangular) ApplyTriangle();
      Invalidate();
      break;
    }
    case WM_DESTROY: SetGripTransparent(FALSE); break;
    case WM_PAINT:
      if (m_bTransparent) {
        // PaintTransparent has already painted and validated the window, so the base class must
        // not see this message again.
        PaintTransparent();
        return 0;
      }
      break;
    default: break;
  }
  return CScrollBar::WindowProc(message, wParam, lParam);
}

CResizableGrip::CResizableGrip() : m_nShowCount(0) {}

CResizableGrip::~CResizableGrip() = default;

BOOL CResizableGrip::CreateGripControl(BOOL bVisible, BOOL bTriangular, BOOL bTransparent) {
  const CRect rc(0, 0, 0, 0);  // sized by the grip itself
  if (!m_wndGrip.Create(WS_CHILD | WS_CLIPSIBLINGS | SBS_SIZEGRIP, rc, GetOwnerWindow(), 0)) return FALSE;
  m_wndGrip.SetGripTriangular(bTriangular);
  m_wndGrip.SetGripTransparent(bTransparent);
  // The initial visibility counts as one reason that has no bit in a caller's status word, so
  // CountGripHidden cannot take it back unless the caller has set the bit itself.
  m_nShowCount = bVisible ? 1 : 0;
  PlaceGrip();
  return TRUE;
}

void CResizableGrip::PlaceGrip() {
  if (m_wndGrip.m_hWnd == nullptr) return;  // an owner without a grip (a child window) resizes too
  CRect rc;
  GetOwnerWindow()->GetClientRect(&rc);
  const UINT show = m_nShowCount > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
  m_wndGrip.SetWindowPos(&CWnd::wndBottom, rc.right - m_wndGrip.m_size.cx, rc.bottom - m_wndGrip.m_size.cy, 0, 0,
                         SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | show);
}

// The bit makes repeated calls harmless. From a count of 0, reasons 1 and 2 raise it to 2; hiding
// reason 1 leaves 1, and the grip stays shown.
void CResizableGrip::CountGripShown(DWORD* pStatus, DWORD dwMask) {
  if ((*pStatus & dwMask) != 0) return;
  ++m_nShowCount;
  *pStatus |= dwMask;
}

void CResizableGrip::CountGripHidden(DWORD* pStatus, DWORD dwMask) {
  if ((*pStatus & dwMask) == 0) return;
  --m_nShowCount;
  *pStatus &= ~dwMask;
}
