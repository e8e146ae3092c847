/*
 * Paints a button from state that its message handlers record. Mouse, check and setter calls
 * change members and invalidate through Repaint; the next DrawItem then paints background, border,
 * icon and caption in that order, the earlier steps narrowing rectangles that later ones use.
 * PreSubclassWindow turns the window into an owner-draw button, which costs it the system's check
 * and default-button behaviour, so the class keeps both in members and answers the messages about
 * them. Icons handed in belong to the button until they are replaced or it is destroyed.
 */
#include "controls/IconButton.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr COLORREF kHotFill = 0x00EBFCFF;  // behind a hot or pressed button
constexpr UINT kCaptionFormat = DT_WORDBREAK | DT_CENTER;

}  // namespace

CIconButton::CIconButton() { RestoreStateColors(); }

CIconButton::~CIconButton() {
  // The window goes first, while the object is still a CIconButton and its handlers still apply,
  // so no paint can meet an icon that FreeIcons has already destroyed.
  DestroyWindow();
  FreeIcons();
}

BEGIN_MESSAGE_MAP(CIconButton, CButton)
  ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_MOUSEMOVE()
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_WM_KILLFOCUS()
  ON_WM_ACTIVATE()
  ON_WM_CANCELMODE()
  ON_WM_ENABLE()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_GETDLGCODE()
  ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
  ON_MESSAGE(BM_SETCHECK, OnSetCheck)
  ON_MESSAGE(BM_GETCHECK, OnGetCheck)
END_MESSAGE_MAP()

void CIconButton::RestoreStateColors() {
  // Overwrites all six entries, so colours set through SetStateColor or OffsetStateColor last only
  // until the next system colour change, which calls this again.
  m_crColors[kHotBack] = ::GetSysColor(COLOR_BTNFACE);
  m_crColors[kHotText] = ::GetSysColor(COLOR_BTNTEXT);
  m_crColors[kNormalBack] = ::GetSysColor(COLOR_BTNFACE);
  m_crColors[kNormalText] = ::GetSysColor(COLOR_BTNTEXT);
  m_crColors[kFocusBack] = ::GetSysColor(COLOR_BTNFACE);
  m_crColors[kFocusText] = ::GetSysColor(COLOR_BTNTEXT);
}

void CIconButton::Repaint() {
  // The setters may be called before the window exists; they then only store their value, and the
  // first paint picks it up.
  if (m_hWnd != nullptr) Invalidate(TRUE);
}

// Common end of the hot state for mouse leave, lost focus, deactivation, cancelled mode and
// disabling. Only the flat look ever sets m_bHot, and the test saves a repaint when nothing
// changes.
void CIconButton::LeaveHot() {
  if (m_bFlat && m_bHot) {
    m_bHot = FALSE;
    Repaint();
  }
}

// ---- setters ------------------------------------------------------------------------------------

DWORD CIconButton::EnableFlatLook(BOOL bFlat, BOOL bRepaint) {
  m_bFlat = bFlat;
  if (bRepaint) Repaint();
  return kOk;
}

DWORD CIconButton::SetContentAlign(BYTE byAlign, BOOL bRepaint) {
  if (byAlign > kImageOver) return kBadAlignment;
  m_byAlign = byAlign;
  if (bRepaint) Repaint();
  return kOk;
}

DWORD CIconButton::SetStateColor(BYTE byColorIndex, COLORREF crColor, BOOL bRepaint) {
  if (byColorIndex >= kStateColorCount) return kBadColorIndex;
  m_crColors[byColorIndex] = crColor;
  if (bRepaint) Repaint();
  return kOk;
}

COLORREF CIconButton::GetStateColor(BYTE byColorIndex) const {
  // An index out of range gives 0, which cannot be told from a stored black.
  return byColorIndex < kStateColorCount ? m_crColors[byColorIndex] : 0;
}

// All three components move by the same amount, so the hue stays, and none leaves 0..255.
DWORD CIconButton::OffsetStateColor(BYTE byColorIndex, short shOffset, BOOL bRepaint) {
  if (byColorIndex >= kStateColorCount) return kBadColorIndex;
  if (shOffset < -255 || shOffset > 255) return kBadOffset;
  const COLORREF c = m_crColors[byColorIndex];
  const int parts[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
  // d starts as the wanted shift and shrinks to what the tightest component allows. With +40 on
  // (250, 100, 30) red has room for only 5, so the result is (255, 105, 35); with -50 on (100, 30,
  // 200) green allows -30, giving (70, 0, 170).
  int d = shOffset;
  for (int v : parts) {
    if (shOffset > 0)
      d = std::min(d, v + shOffset > 255 ? 255 - v : static_cast<int>(shOffset));
    else
      d = std::max(d, v + shOffset < 0 ? -v : static_cast<int>(shOffset));
  }
  m_crColors[byColorIndex] = RGB(parts[0] + d, parts[1] + d, parts[2] + d);
  if (bRepaint) Repaint();
  return kOk;
}

DWORD CIconButton::SetLinkAddress(LPCSTR lpszAddress) {
  // Clearing the whole buffer keeps its last byte zero, which strncpy alone would not ensure for a
  // long address. At most 259 characters are kept, and null leaves the link empty, so a click
  // opens nothing.
  std::memset(m_szLink, 0, sizeof(m_szLink));
  if (lpszAddress != nullptr) std::strncpy(m_szLink, lpszAddress, sizeof(m_szLink) - 1);
  return kOk;
}

// ---- icons ----------------------------------------------------------------------------------------

namespace {

// An icon's size as the button reads it: twice the hot spot; false when its information cannot
// be read. The bitmaps GetIconInfo hands out are deleted at once.
bool IconSize(HICON hIcon, int* cx, int* cy) {
  // The system reports an icon's hot spot as its centre, so a 32 by 32 icon gives 16 and 16,
  // doubled back to 32.
  ICONINFO info = {};
  if (!::GetIconInfo(hIcon, &info)) return false;
  *cx = static_cast<int>(info.xHotspot * 2);
  *cy = static_cast<int>(info.yHotspot * 2);
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  return true;
}

}  // namespace

void CIconButton::FreeIcons() {
  for (IconRecord& r : m_icons) {
    if (r.hIcon != nullptr) ::DestroyIcon(r.hIcon);
    // The emptied record makes a second call harmless and tells DrawItem that there is no icon to
    // paint.
    r = IconRecord{};
  }
}

// Builds a new icon from a recoloured copy of the colour bitmap and the unchanged mask. The caller
// owns the result; null comes back when the icon cannot be read, has no colour bitmap or a GDI
// object cannot be made.
HICON CIconButton::MakeShadedIcon(HICON hIcon, bool bGray) {
  ICONINFO info = {};
  if (!::GetIconInfo(hIcon, &info)) return nullptr;
  HICON result = nullptr;
  HDC screen = ::GetDC(nullptr);
  HDC src = ::CreateCompatibleDC(screen);
  HDC dst = ::CreateCompatibleDC(screen);
  BITMAP bm = {};
  HBITMAP shaded = nullptr;
  if (src != nullptr && dst != nullptr && info.hbmColor != nullptr &&
      ::GetObject(info.hbmColor, sizeof(bm), &bm) != 0) {
    const int cx = static_cast<int>(info.xHotspot * 2), cy = static_cast<int>(info.yHotspot * 2);
    shaded = ::CreateBitmap(cx, cy, bm.bmPlanes, bm.bmBitsPixel, nullptr);
    if (shaded != nullptr) {
      HGDIOBJ oldSrc = ::SelectObject(src, info.hbmColor);
      HGDIOBJ oldDst = ::SelectObject(dst, shaded);
      for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
          const COLORREF c = ::GetPixel(src, x, y);
          COLORREF out = c;
          // Black stays as it is, which also keeps the transparent parts black, as the mask needs
          // them. For (200, 100, 40) the gray branch gives level 123 in all three components, and
          // the darker branch takes off a quarter, giving (150, 75, 30).
          if (c != 0) {
            const double r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (bGray) {
              const int level = static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b);
              out = RGB(level, level, level);
            } else {
              const double factor = 0.25;
              out = RGB(static_cast<int>(r - r * factor), static_cast<int>(g - g * factor),
                        static_cast<int>(b - b * factor));
            }
          }
          ::SetPixel(dst, x, y, out);
        }
      ::SelectObject(src, oldSrc);
      ::SelectObject(dst, oldDst);
      ICONINFO made = {};
      made.fIcon = TRUE;
      made.hbmMask = info.hbmMask;
      made.hbmColor = shaded;
      // CreateIconIndirect copies both bitmaps, so the shaded one and those from GetIconInfo are
      // still ours to delete. The shaded bitmap has to be out of its device context by now.
      result = ::CreateIconIndirect(&made);
      ::DeleteObject(shaded);
    }
  }
  if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
  if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
  if (src != nullptr) ::DeleteDC(src);
  if (dst != nullptr) ::DeleteDC(dst);
  ::ReleaseDC(nullptr, screen);
  return result;
}

DWORD CIconButton::SetIcons(HICON hMain, HICON hOther) {
  FreeIcons();
  // These two values are markers, not handles. They must be replaced by a real icon before being
  // stored, or FreeIcons would pass them to DestroyIcon.
  const bool shaded = hOther == GrayIcon() || hOther == DarkerIcon();
  if (hMain == nullptr) {
    // Without a main icon the other one, which the button would own, is not kept either.
    if (hOther != nullptr && !shaded) ::DestroyIcon(hOther);
    return kOk;
  }
  m_icons[0].hIcon = hMain;
  if (shaded) hOther = MakeShadedIcon(hMain, hOther == GrayIcon());
  m_icons[1].hIcon = hOther;
  bool readable = IconSize(hMain, &m_icons[0].cx, &m_icons[0].cy);
  // Testing shaded as well makes a failed copy, which is null here, count as unreadable instead of
  // passing as "no second icon".
  if (readable && (hOther != nullptr || shaded)) readable = IconSize(hOther, &m_icons[1].cx, &m_icons[1].cy);
  if (!readable) {
    // Both icons are destroyed on failure too, so the caller must not use or free them after
    // kIconUnreadable.
    FreeIcons();
    return kIconUnreadable;
  }
  Repaint();
  return kOk;
}

void CIconButton::LoadIconResource(UINT nMainId, int cx, int cy, int nOtherId, int cxOther, int cyOther) {
  HINSTANCE hInst = AfxGetResourceHandle();
  // Loaded without LR_SHARED, so the icon is a private copy that the button may destroy. If
  // loading fails the handle is null, and SetIcons then leaves the button without icons.
  HICON hMain = static_cast<HICON>(::LoadImageA(hInst, MAKEINTRESOURCEA(LOWORD(nMainId)), IMAGE_ICON, cx, cy, 0));
  HICON hOther = nullptr;
  if (nOtherId == -2)
    hOther = GrayIcon();
  else if (nOtherId == -3)
    hOther = DarkerIcon();
  else if (nOtherId != 0)
    hOther =
        static_cast<HICON>(::LoadImageA(hInst, MAKEINTRESOURCEA(LOWORD(nOtherId)), IMAGE_ICON, cxOther, cyOther, 0));
  SetIcons(hMain, hOther);
}

// ---- subclassing and messages --------------------------------------------------------------------

void CIconButton::PreSubclassWindow() {
  // The style has to be read before ModifyStyle overwrites the type bits. Bit 0x0002 is set in
  // BS_CHECKBOX (2) and BS_AUTOCHECKBOX (3) but not in BS_PUSHBUTTON (0) or BS_DEFPUSHBUTTON (1).
  const UINT style = GetButtonStyle();
  if (style & 0x0002) m_bCheckBoxMode = TRUE;
  if ((style & 0x1F) == BS_DEFPUSHBUTTON) m_bDefaultButton = TRUE;
  ModifyStyle(0x1F, BS_OWNERDRAW, SWP_FRAMECHANGED);
  CButton::PreSubclassWindow();
}

// Quick repeated clicks each count as a click.
BOOL CIconButton::PreTranslateMessage(MSG* pMsg) {
  // The message is changed in place, so the dispatch that follows delivers an ordinary press.
  if (pMsg->message == WM_LBUTTONDBLCLK && pMsg->hwnd == m_hWnd) pMsg->message = WM_LBUTTONDOWN;
  return CButton::PreTranslateMessage(pMsg);
}

BOOL CIconButton::OnClicked() {
  SetFocus();
  // An owner-draw button does not toggle itself, so the check is flipped here. In this mode a link
  // address is never opened.
  if (m_bCheckBoxMode) {
    m_bChecked = !m_bChecked;
    Repaint();
  } else if (m_szLink[0] != '\0') {
    SHELLEXECUTEINFOA info = {};
    info.cbSize = sizeof(info);
    // A link that cannot be opened fails without a message box, and the result is not looked at.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = m_szLink;
    info.nShow = SW_SHOW;
    ::ShellExecuteExA(&info);
  }
  return FALSE;  // the parent hears of the click too
}

// A non-null brush keeps MFC from asking the parent for one, and the null brush paints nothing,
// leaving the background to PaintBackground.
HBRUSH CIconButton::CtlColor(CDC*, UINT) { return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)); }

void CIconButton::OnMouseMove(UINT nFlags, CPoint point) {
  CButton::OnMouseMove(nFlags, point);
  POINT cursor;
  ::GetCursorPos(&cursor);
  // During a press the button holds the mouse capture and gets moves from outside its area too, so
  // the window under the cursor decides, not the arrival of the message.
  HWND under = ::WindowFromPoint(cursor);
  // A press that started elsewhere and moves in does not light the button.
  if ((::GetKeyState(VK_LBUTTON) & 0x8000) && !m_bHot) return;
  if (!m_bFlat) return;
  if (under == m_hWnd) {
    if (!m_bHot) {
      m_bHot = TRUE;
      Repaint();
      // WM_MOUSELEAVE comes only on request and once for each request, so tracking is asked for
      // again on every entry.
      TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
      ::TrackMouseEvent(&tme);
    }
  } else if (m_bHot) {
    m_bHot = FALSE;
    Repaint();
  }
}

LRESULT CIconButton::OnMouseLeave(WPARAM, LPARAM) {
  LeaveHot();
  return 0;
}

void CIconButton::OnKillFocus(CWnd* pNewWnd) {
  CButton::OnKillFocus(pNewWnd);
  // Disabling takes the focus away from the window before WM_ENABLE arrives.
  m_bFocusLostToDisabling = pNewWnd == nullptr && (GetStyle() & WS_DISABLED) != 0;
  LeaveHot();
}

void CIconButton::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CButton::OnActivate(nState, pWndOther, bMinimized);
  if (nState == WA_INACTIVE) LeaveHot();
}

void CIconButton::OnCancelMode() {
  CButton::OnCancelMode();
  LeaveHot();
}

// A disabled button gives the focus on to the next control, but only when it had the focus:
// disabling it must not pull the focus away from the control the person is using.
void CIconButton::OnEnable(BOOL bEnable) {
  CButton::OnEnable(bEnable);
  if (!bEnable) {
    // The note left by OnKillFocus counts only while no window has the focus; if another has taken
    // it meanwhile, it stays there. The note is used up either way.
    const BOOL hadFocus = m_bFocusLostToDisabling && ::GetFocus() == nullptr;
    m_bFocusLostToDisabling = FALSE;
    if (hadFocus) {
      CWnd* parent = GetParent();
      HWND next = parent != nullptr ? ::GetNextDlgTabItem(parent->m_hWnd, m_hWnd, FALSE) : nullptr;
      // With no other tab stop the search can return this button itself; the parent then takes the
      // focus, so that keys do not go nowhere.
      if (next != nullptr && next != m_hWnd)
        ::SetFocus(next);
      else if (parent != nullptr)
        parent->SetFocus();
    }
    LeaveHot();
  }
}

void CIconButton::OnSysColorChange() {
  CButton::OnSysColorChange();
  RestoreStateColors();
  Repaint();
}

UINT CIconButton::OnGetDlgCode() {
  UINT code = CButton::OnGetDlgCode();
  // The dialog manager learns from this code which button is the default one, and moves that role
  // with BM_SETSTYLE, which OnSetStyle handles.
  code |= m_bDefaultButton ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
  return code;
}

LRESULT CIconButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
  const UINT type = static_cast<UINT>(wParam) & 0x1F;
  if (type == BS_DEFPUSHBUTTON || type == BS_PUSHBUTTON) m_bDefaultButton = type == BS_DEFPUSHBUTTON;
  // The type bits are forced back to owner-draw before the message goes on, otherwise the system
  // would take over the painting. A request for BS_DEFPUSHBUTTON (1) sets m_bDefaultButton and is
  // passed on as BS_OWNERDRAW (0x0B). Types other than the two push buttons leave the flag alone.
  return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(0x1F)) | BS_OWNERDRAW, lParam);
}

LRESULT CIconButton::OnSetCheck(WPARAM wParam, LPARAM) {
  if (m_bCheckBoxMode) {
    // There are only two states: the indeterminate value is stored as checked and reads back as
    // BST_CHECKED. Outside check box mode the message changes nothing.
    m_bChecked = wParam == BST_CHECKED || wParam == BST_INDETERMINATE;
    Repaint();
  }
  return 0;
}

LRESULT CIconButton::OnGetCheck(WPARAM, LPARAM) { return m_bChecked; }

// ---- painting --------------------------------------------------------------------------------------

void CIconButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const UINT state = lpDIS->itemState;
  // A checked box counts as pressed, so it keeps the pressed look after the mouse is released.
  // PaintBackground and PaintBorder read these members instead of taking parameters.
  m_bPressed = (state & ODS_SELECTED) != 0 || (m_bCheckBoxMode && m_bChecked);
  m_bFocused = (state & ODS_FOCUS) != 0;
  m_bDisabled = (state & ODS_DISABLED) != 0;

  pDC->SetBkMode(TRANSPARENT);
  RECT r = lpDIS->rcItem;
  // r may come back one pixel smaller on each side, so that the border lies inside the black
  // frame.
  PaintBackground(pDC, &r);
  PaintBorder(pDC, &r);

  CString text;
  GetWindowText(text);
  RECT caption = lpDIS->rcItem;
  // The icon must come before the caption, because PaintIcon cuts its own space out of the caption
  // rectangle.
  if (m_icons[0].hIcon != nullptr) PaintIcon(pDC, !text.IsEmpty(), &lpDIS->rcItem, &caption, m_bPressed, m_bDisabled);
  if (!text.IsEmpty()) PaintCaption(pDC, text, &lpDIS->rcItem, &caption, m_bPressed, m_bDisabled);
  if (!m_bFlat && m_bFocused) {
    // r has already lost one pixel to the black frame here, so the focus rectangle lies four
    // pixels inside the button's edge.
    RECT focus = r;
    ::InflateRect(&focus, -3, -3);
    pDC->DrawFocusRect(&focus);
  }
}

DWORD CIconButton::PaintBackground(CDC* pDC, RECT* pRect) {
  if (!m_bFlat && (m_bFocused || m_bDefaultButton)) {
    CBrush black(RGB(0, 0, 0));
    pDC->FrameRect(pRect, &black);
    ::InflateRect(pRect, -1, -1);
  }
  COLORREF fill = m_crColors[kNormalBack];
  // Hot or pressed wins over focused, the same order in which PaintCaption picks its text colour.
  if (m_bHot || m_bPressed)
    fill = kHotFill;
  else if (m_bFocused)
    fill = m_crColors[kFocusBack];
  pDC->FillSolidRect(pRect, fill);
  return kOk;
}

DWORD CIconButton::PaintBorder(CDC* pDC, RECT* pRect) {
  if (m_bPressed) {
    if (m_bFlat) {
      // Shadow at the top left and highlight at the bottom right look sunken; the hot border below
      // swaps the two and looks raised.
      if (m_bDrawBorder) pDC->Draw3dRect(pRect, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHILIGHT));
    } else {
      CBrush shadow(::GetSysColor(COLOR_BTNSHADOW));
      pDC->FrameRect(pRect, &shadow);
    }
    return kOk;
  }
  if (m_bFlat) {
    if (m_bHot && m_bDrawBorder)
      pDC->Draw3dRect(pRect, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    return kOk;
  }
  // Right and bottom lie just outside the rectangle and LineTo leaves out its end point, hence the
  // -1 offsets. In an 80 by 24 button the dark line runs from (0, 23) to (79, 23) and up to (79,
  // 0). The dark and shadow pens come after the light ones because they overdraw the shared corner
  // pixels.
  const int l = pRect->left, t = pRect->top, rr = pRect->right, b = pRect->bottom;
  CPen highlight(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
  CPen light(PS_SOLID, 1, ::GetSysColor(COLOR_3DLIGHT));
  CPen dark(PS_SOLID, 1, ::GetSysColor(COLOR_3DDKSHADOW));
  CPen shadow(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
  CPen* old = pDC->SelectObject(&highlight);
  pDC->MoveTo(l, b - 1);
  pDC->LineTo(l, t);
  pDC->LineTo(rr, t);
  pDC->SelectObject(&light);
  pDC->MoveTo(l + 1, b - 1);
  pDC->LineTo(l + 1, t + 1);
  pDC->LineTo(rr, t + 1);
  pDC->SelectObject(&dark);
  pDC->MoveTo(l, b - 1);
  pDC->LineTo(rr - 1, b - 1);
  pDC->LineTo(rr - 1, t - 1);
  pDC->SelectObject(&shadow);
  pDC->MoveTo(l + 1, b - 2);
  pDC->LineTo(rr - 2, b - 2);
  pDC->LineTo(rr - 2, t);
  // The old pen must be back before the local pens are destroyed, since a pen still selected
  // cannot be deleted.
  pDC->SelectObject(old);
  return kOk;
}

DWORD CIconButton::PaintIcon(CDC* pDC, BOOL bHasCaption, const RECT* pItem, RECT* pCaption, BOOL bPressed,
                             BOOL bDisabled) {
  // The second icon shows while the button is neither pressed nor under the mouse.
  const bool away = m_bCheckBoxMode ? !bPressed : !(bPressed || m_bHot);
  const IconRecord& icon = (m_icons[1].hIcon != nullptr && away) ? m_icons[1] : m_icons[0];
  const int w = icon.cx, h = icon.cy;
  RECT image = *pItem;
  auto centreH = [&] { image.left += (image.right - image.left - w) / 2; };
  auto centreV = [&] { image.top += (image.bottom - image.top - h) / 2; };
  switch (m_byAlign) {
    case kImageLeft:
      if (bHasCaption) {
        // With a 32 pixel icon in a button 100 wide, the icon starts at 3 and the caption keeps 35
        // to 100.
        image.left += m_nImageMarginX;
        pCaption->left += m_nImageMarginX + w;
        centreV();
      } else {
        centreH();
        centreV();
      }
      break;
    case kImageAbove:
      if (bHasCaption) {
        centreH();
        image.top = m_nImageMarginY;
        pCaption->top += h;
      } else {
        centreH();
        centreV();
      }
      break;
    case kImageRight:
      if (bHasCaption) {
        RECT client;
        GetClientRect(&client);
        // The right edge is worked out from the old left edge, so it must be set before left. For
        // a 32 pixel icon in a width of 100 the caption gets 3 to 65 and the icon starts at 65.
        pCaption->right = pCaption->right - pCaption->left - w - m_nImageMarginX;
        pCaption->left = m_nImageMarginX;
        image.left = client.right - m_nImageMarginX - w;
        centreV();
      } else {
        centreH();
      }
      break;
    // kImageOver leaves the icon at the top left corner and the caption its whole area, so the
    // text is painted across the icon.
    default: break;
  }
  // A checked box arrives here as pressed; without the second test its icon would stay shifted for
  // as long as it is checked.
  if (bPressed && !m_bCheckBoxMode) ::OffsetRect(&image, m_nPressedShiftX, m_nPressedShiftY);
  ::DrawStateA(pDC->m_hDC, nullptr, nullptr, reinterpret_cast<LPARAM>(icon.hIcon), 0, image.left, image.top,
               image.right - image.left, image.bottom - image.top, DST_ICON | (bDisabled ? DSS_DISABLED : DSS_NORMAL));
  return kOk;
}

DWORD CIconButton::PaintCaption(CDC* pDC, LPCSTR lpszText, const RECT* /*pItem*/, RECT* pCaption, BOOL bPressed,
                                BOOL bDisabled) {
  if (bPressed && !m_bCheckBoxMode) ::OffsetRect(pCaption, m_nPressedShiftX, m_nPressedShiftY);
  // DT_CALCRECT replaces the rectangle with the measured text size, so the full area is kept for
  // centring. Text of 40 by 12 in an area of 60 by 20 moves by 10 and 4. This is done by hand
  // because DrawText centres vertically only for single-line text.
  const RECT keep = *pCaption;
  pDC->DrawText(lpszText, -1, pCaption, kCaptionFormat | DT_CALCRECT);
  ::OffsetRect(pCaption, ((keep.right - keep.left) - (pCaption->right - pCaption->left)) / 2,
               ((keep.bottom - keep.top) - (pCaption->bottom - pCaption->top)) / 2);
  pDC->SetBkMode(TRANSPARENT);
  // The engraved look needs this order: a highlight copy one pixel down and right, then the shadow
  // copy over it at the true position. The state colours are not used.
  if (bDisabled) {
    ::OffsetRect(pCaption, 1, 1);
    pDC->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
    pDC->DrawText(lpszText, -1, pCaption, kCaptionFormat);
    ::OffsetRect(pCaption, -1, -1);
    pDC->SetTextColor(::GetSysColor(COLOR_3DSHADOW));
    pDC->DrawText(lpszText, -1, pCaption, kCaptionFormat);
  } else {
    int text = kNormalText, back = kNormalBack;
    if (m_bHot || bPressed) {
      text = kHotText;
      back = kHotBack;
    } else if (m_bFocused) {
      text = kFocusText;
      back = kFocusBack;
    }
    pDC->SetTextColor(m_crColors[text]);
    pDC->SetBkColor(m_crColors[back]);
    pDC->DrawText(lpszText, -1, pCaption, kCaptionFormat);
  }
  return kOk;
}
