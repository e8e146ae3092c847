// GDI objects and device contexts: the handle maps and the members that do more than forward.
#include <afxcmn.h>

#include "appimpl.h"
#include "handlemap.h"

#include <stdlib.h>

namespace {

// Built before the module's own static objects and destroyed after them (see the window map).
__attribute__((init_priority(200))) AfxHandleMap<HGDIOBJ, CGdiObject> g_gdiObjects([](CGdiObject* temp) {
  // The destructor calls DeleteObject, which does nothing for a null handle; left set, the handle
  // would be destroyed along with its wrapper.
  temp->m_hObject = nullptr;  // a temporary does not own its handle
});
__attribute__((init_priority(200))) AfxHandleMap<HDC, CDC> g_dcs([](CDC* temp) {
  // A non-null m_hDC would make ~CDC delete a DC that the temporary merely refers to.
  temp->m_hDC = temp->m_hAttribDC = nullptr;
});

// A temporary has the class of its object's kind, so that FromHandle of the typed classes gives
// an object of that very class.
CGdiObject* NewTemporary(HGDIOBJ h) {
  switch (::GetObjectType(h)) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return new CPen;
    case OBJ_BRUSH: return new CBrush;
    case OBJ_FONT: return new CFont;
    case OBJ_BITMAP: return new CBitmap;
    case OBJ_REGION: return new CRgn;
    // Other kinds, such as palettes, and handles that GetObjectType does not recognise get the
    // plain base class.
    default: return new CGdiObject;
  }
}

}  // namespace

// ---- CGdiObject -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }
CPen::~CPen() = default;
CBrush::~CBrush() = default;
CFont::~CFont() = default;
CBitmap::~CBitmap() = default;
CRgn::~CRgn() = default;

HGDIOBJ CGdiObject::GetSafeHandle() const {
  // A call through a null pointer gives null. The language lets a compiler assume that this is not
  // null, so the test is made on the result of afx_opaque instead.
  const CGdiObject* self = afx_opaque(this);
  return self == nullptr ? nullptr : self->m_hObject;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject) {
  return g_gdiObjects.FromHandle(hObject, [](HGDIOBJ h) {
    CGdiObject* temp = NewTemporary(h);
    // Set directly, since Attach would enter the wrapper in the map as the handle's permanent
    // object.
    temp->m_hObject = h;
    return temp;
  });
}

void CGdiObject::DeleteTempMap() { g_gdiObjects.DeleteTemps(); }

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
  // A failed GDI call can pass its null result straight in, which is how members such as
  // LoadBitmap and CreatePatternBrush report failure.
  if (hObject == nullptr) return FALSE;
  // A handle already held is let go, not deleted; call DeleteObject first if it should be
  // destroyed.
  if (m_hObject != nullptr) Detach();
  g_gdiObjects.SetPermanent(hObject, this);
  m_hObject = hObject;
  return TRUE;
}

// Passes the handle, and with it the duty to delete it, to the caller. An empty object returns
// null and leaves the map alone.
HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h != nullptr) g_gdiObjects.RemovePermanent(h, this);
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detach runs first, so the map entry is gone before the system can reuse the handle value for a
  // new object.
  return ::DeleteObject(Detach());
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) {
  // A constructor has no result to return, so failure throws; calling CreatePen on an empty object
  // reports it as a BOOL instead.
  if (!CreatePen(nPenStyle, nWidth, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(COLORREF crColor) {
  if (!CreateSolidBrush(crColor)) AfxThrowResourceException();
}

CBrush::CBrush(int nIndex, COLORREF crColor) {
  if (!CreateHatchBrush(nIndex, crColor)) AfxThrowResourceException();
}

CBrush::CBrush(CBitmap* pBitmap) {
  if (!CreatePatternBrush(pBitmap)) AfxThrowResourceException();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
  ENSURE_ARG(pBitmap != nullptr);
  return Attach(::CreatePatternBrush(static_cast<HBITMAP>(afx_hgdiobj(pBitmap))));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC) {
  ENSURE_ARG(lpszFaceName != nullptr);
  LOGFONT logFont = {};
  logFont.lfCharSet = DEFAULT_CHARSET;
  // Holds tenths of a point for now, 120 for a 12 point font; CreatePointFontIndirect turns it
  // into logical units.
  logFont.lfHeight = nPointSize;
  // A longer name is cut to 31 characters, which leaves room for the terminator.
  lstrcpyn(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
  return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC) {
  ENSURE_ARG(lpLogFont != nullptr);
  // Without a device, a memory DC stands for the screen: it has the screen's DPI.
  HDC hDC = pDC != nullptr ? pDC->m_hAttribDC : ::CreateCompatibleDC(nullptr);
  // The conversion works on a copy, so the caller's structure keeps its height in tenths of a
  // point and can be used again for another device.
  LOGFONT logFont = *lpLogFont;
  // Tenths of a point, 72 points to the inch, to logical units of the device.
  POINT pt = {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), logFont.lfHeight, 720)};
  // DPtoLP also applies the window and viewport origins. Converting the origin too and subtracting
  // it leaves a pure distance.
  POINT origin = {0, 0};
  ::DPtoLP(hDC, &pt, 1);
  ::DPtoLP(hDC, &origin, 1);
  // A negative height asks for the character height rather than the cell height, and abs covers
  // mapping modes whose y axis points up. At 96 DPI in MM_TEXT, 120 tenths give 96 * 120 / 720 =
  // 16, so lfHeight becomes -16.
  logFont.lfHeight = -abs(pt.y - origin.y);
  if (pDC == nullptr) ::DeleteDC(hDC);
  return CreateFontIndirect(&logFont);
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName) {
  return Attach(::LoadBitmap(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
  ENSURE_ARG(pDC != nullptr);
  // The format follows the output DC: a memory DC that still holds its initial bitmap gives a
  // monochrome one.
  return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

// ---- CDC --------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CDC, CObject)

CDC::~CDC() {
  // The paint, client and window DC classes detach in their own destructors, which run earlier, so
  // their DCs are ended or released instead of deleted here.
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}

HDC CDC::GetSafeHdc() const {
  const CDC* self = afx_opaque(this);
  return self == nullptr ? nullptr : self->m_hDC;
}

CDC* CDC::FromHandle(HDC hDC) {
  return g_dcs.FromHandle(hDC, [](HDC h) {
    CDC* temp = new CDC;
    temp->m_hDC = temp->m_hAttribDC = h;
    return temp;
  });
}

void CDC::DeleteTempMap() { g_dcs.DeleteTemps(); }

CBrush* CDC::GetHalftoneBrush() {
  // Built on the first call and shared by later ones; callers must not delete the brush or its
  // handle.
  static CBrush* brush = [] {
    // An 8-pixel row still takes a whole WORD, because CreateBitmap expects rows padded to 16
    // bits.
    static const WORD rows[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    auto* b = new CBrush;
    if (HBITMAP bits = ::CreateBitmap(8, 8, 1, 1, rows)) {
      b->Attach(::CreatePatternBrush(bits));
      ::DeleteObject(bits);
    }
    return b;
  }();
  return brush;
}

BOOL CDC::Attach(HDC hDC) {
  if (hDC == nullptr) return FALSE;
  if (m_hDC != nullptr) Detach();
  g_dcs.SetPermanent(hDC, this);
  m_hDC = hDC;
  // Both roles start on the same handle, so setters act once and getters ask the DC that is drawn
  // on, until a different attribute DC is set.
  SetAttribDC(hDC);
  return TRUE;
}

HDC CDC::Detach() {
  // Saved before the release calls below let go of the handles, so that the caller still receives
  // the DC.
  HDC hDC = m_hDC;
  if (hDC != nullptr) g_dcs.RemovePermanent(hDC, this);
  ReleaseAttribDC();
  ReleaseOutputDC();
  return hDC;
}

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

namespace {

// Setters act on the output DC and, when it differs, on the attribute DC too; the result is
// the attribute DC's previous value.
template <typename R, typename F>
R OnBoth(HDC out, HDC attrib, R fail, F f) {
  R result = fail;
  // With one handle in both roles, f runs once, through the next test. A second run would return
  // the value just set instead of the previous one, and would apply an offset twice.
  if (out != nullptr && out != attrib) result = f(out);
  // Runs last so that its result wins. fail comes back only when both handles are null.
  if (attrib != nullptr) result = f(attrib);
  return result;
}

}  // namespace

CGdiObject* CDC::SelectGdiObject(CGdiObject* pObject) {
  // The previous object may come back as a temporary wrapper, which DeleteTempMap discards, so
  // don't store the pointer for long.
  return CGdiObject::FromHandle(SelectObject(afx_hgdiobj(pObject)));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
  return OnBoth<HGDIOBJ>(m_hDC, m_hAttribDC, nullptr, [&](HDC h) { return ::SelectObject(h, hObject); });
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
  HGDIOBJ stock = ::GetStockObject(nIndex);
  // An unknown index yields no stock object, and the current selection is then left as it was.
  return stock == nullptr ? nullptr : CGdiObject::FromHandle(SelectObject(stock));
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
  // Zero is a real colour, black, so CLR_INVALID stands for failure.
  return OnBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](HDC h) { return ::SetTextColor(h, crColor); });
}
COLORREF CDC::SetBkColor(COLORREF crColor) {
  return OnBoth<COLORREF>(m_hDC, m_hAttribDC, CLR_INVALID, [&](HDC h) { return ::SetBkColor(h, crColor); });
}
int CDC::SetBkMode(int nBkMode) {
  return OnBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetBkMode(h, nBkMode); });
}
int CDC::SetROP2(int nDrawMode) {
  return OnBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetROP2(h, nDrawMode); });
}
int CDC::SetStretchBltMode(int nStretchMode) {
  return OnBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetStretchBltMode(h, nStretchMode); });
}
int CDC::SetPolyFillMode(int nPolyFillMode) {
  return OnBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetPolyFillMode(h, nPolyFillMode); });
}
UINT CDC::SetTextAlign(UINT nFlags) {
  // Zero is a real alignment, TA_LEFT with TA_TOP, so failure needs GDI_ERROR.
  return OnBoth<UINT>(m_hDC, m_hAttribDC, GDI_ERROR, [&](HDC h) { return ::SetTextAlign(h, nFlags); });
}
int CDC::SetMapMode(int nMapMode) {
  return OnBoth<int>(m_hDC, m_hAttribDC, 0, [&](HDC h) { return ::SetMapMode(h, nMapMode); });
}

CPoint CDC::SetBrushOrg(int x, int y) {
  // The brush origin matters for painting, so only the output DC gets it.
  POINT old = {};
  ::SetBrushOrgEx(m_hDC, x, y, &old);
  return old;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old = {};
  // Each call overwrites old, so the attribute DC's point is the one returned; with no DC it stays
  // (0, 0). The origin and extent setters below work the same way.
  OnBoth<BOOL>(m_hDC, m_hAttribDC, FALSE, [&](HDC h) { return ::MoveToEx(h, x, y, &old); });
  return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old = {};
  OnBoth<BOOL>(m_hDC, m_hAttribDC, FALSE, [&](HDC h) { return ::SetViewportOrgEx(h, x, y, &old); });
  return old;
}
CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
  POINT old = {};
  // Relative moves depend on OnBoth calling once for a shared handle: an offset of 10 must move
  // the origin by 10, not 20.
  OnBoth<BOOL>(m_hDC, m_hAttribDC, FALSE, [&](HDC h) { return ::OffsetViewportOrgEx(h, nWidth, nHeight, &old); });
  return old;
}
CPoint CDC::GetViewportOrg() const {
  POINT p = {};
  ::GetViewportOrgEx(m_hAttribDC, &p);
  return p;
}
// Extents take effect only in MM_ISOTROPIC and MM_ANISOTROPIC, so call SetMapMode first. In
// MM_ISOTROPIC the window extent must also be set before this one, since the system adjusts the
// viewport to keep the units square.
CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE old = {};
  OnBoth<BOOL>(m_hDC, m_hAttribDC, FALSE, [&](HDC h) { return ::SetViewportExtEx(h, cx, cy, &old); });
  return old;
}
CSize CDC::GetViewportExt() const {
  SIZE s = {};
  ::GetViewportExtEx(m_hAttribDC, &s);
  return s;
}
CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old = {};
  OnBoth<BOOL>(m_hDC, m_hAttribDC, FALSE, [&](HDC h) { return ::SetWindowOrgEx(h, x, y, &old); });
  return old;
}
CPoint CDC::OffsetWindowOrg(int nWidth, int nHeight) {
  POINT old = {};
  OnBoth<BOOL>(m_hDC, m_hAttribDC, FALSE, [&](HDC h) { return ::OffsetWindowOrgEx(h, nWidth, nHeight, &old); });
  return old;
}
CPoint CDC::GetWindowOrg() const {
  POINT p = {};
  ::GetWindowOrgEx(m_hAttribDC, &p);
  return p;
}
// Sets how many logical units span the viewport extent: a window extent of 1000 over a viewport
// extent of 500 puts logical 200 at device 100, with both origins at zero.
CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE old = {};
  OnBoth<BOOL>(m_hDC, m_hAttribDC, FALSE, [&](HDC h) { return ::SetWindowExtEx(h, cx, cy, &old); });
  return old;
}
CSize CDC::GetWindowExt() const {
  SIZE s = {};
  ::GetWindowExtEx(m_hAttribDC, &s);
  return s;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
  ENSURE_ARG(lpRect != nullptr);
  // An opaque text call without text fills the rectangle with the background colour, so no brush
  // has to be created or selected. The old colour is put back afterwards.
  const COLORREF old = ::SetBkColor(m_hDC, clr);
  // The colour was not accepted, so filling now would paint with the wrong one.
  if (old == CLR_INVALID) return;
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
  // Right and bottom are exclusive: x = 10 with cx = 5 fills columns 10 to 14.
  const RECT r = {x, y, x + cx, y + cy};
  FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, clrTopLeft,
             clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight) {
  // Top and left stop one pixel short of the far corners, which belong to the bottom-right colour.
  FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
  FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
  // For a 10 by 10 box at (0, 0), the strips above cover x 0 to 8 and y 0 to 8. Column 9 and row 9
  // are then filled whole, which gives (9, 0) and (0, 9) the second colour.
  FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE size = {};
  ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size);
  return size;
}

// Measures with the font selected in the output DC, while GetTextExtent asks the attribute DC; the
// results can differ once the two handles do.
CSize CDC::GetOutputTextExtent(LPCTSTR lpszString, int nCount) const {
  SIZE size = {};
  ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size);
  return size;
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  // A window given WM_SETFONT uses the font without owning it, so the CFont must outlive that use.
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(afx_hgdiobj(pFont)), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

// Pointers that FromHandle returned for handles without a permanent object must not be used after
// this call.
void afx_delete_temp_maps() {
  CWnd::DeleteTempMap();
  CDC::DeleteTempMap();
  CGdiObject::DeleteTempMap();
  CImageList::DeleteTempMap();
  CMenu::DeleteTempMap();
}

// ---- Device contexts of windows ---------------------------------------------------------------

IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps(), m_hWnd(afx_hwnd(pWnd)) {
  // If this throws, the destructor does not run, so EndPaint is not called for a paint that never
  // began.
  if (!Attach(::BeginPaint(m_hWnd, &m_ps))) AfxThrowResourceException();
}

CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  // EndPaint has already released the DC; detaching keeps ~CDC, which runs next, from deleting it.
  Detach();
}

// A NULL window gives the screen's DC, as GetDC(NULL) does.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(afx_hwnd(pWnd)) {
  if (!Attach(::GetDC(m_hWnd))) AfxThrowResourceException();
}

// Detach is evaluated before ReleaseDC is entered, so the map forgets the handle before the system
// can hand it out again.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(afx_hwnd(pWnd)) {
  // This DC also covers the title bar and borders, with its origin at the window's top left corner
  // instead of the client area's.
  if (!Attach(::GetWindowDC(m_hWnd))) AfxThrowResourceException();
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
