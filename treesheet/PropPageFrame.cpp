/*
 * Draws the pane behind a property page: an optional caption bar with icon and gradient, and a
 * message in the rest of the area. Setters store new state and invalidate the part concerned;
 * painting then runs from OnPaint through DrawFrameBackground and DrawFrame to virtual methods for
 * each rectangle and each part, so a derived class can replace one piece. The base class reaches
 * its window only through GetFrameWindow, while CPropPageFrameEx is that window itself. The
 * bordered frame differs in how its window is created when no theme is active.
 */
#include "treesheet/PropPageFrame.h"

#include "controls/MemDC_Orig.h"
#include "treesheet/ThemeLibEx.h"

namespace TreeSheet {

// ---- CPropPageFrame ---------------------------------------------------------------------------

CPropPageFrame::~CPropPageFrame() {}

void CPropPageFrame::SafeInvalidateRect(const CRect& rect) {
  CWnd* wnd = GetFrameWindow();
  if (wnd && ::IsWindow(wnd->GetSafeHwnd())) wnd->InvalidateRect(&rect, TRUE);
}

void CPropPageFrame::InvalidateCaption() {
  CRect rect;
  GetCaptionRect(rect);
  SafeInvalidateRect(rect);
}

void CPropPageFrame::InvalidateMessage() {
  CRect rect;
  GetMessageRect(rect);
  SafeInvalidateRect(rect);
}

void CPropPageFrame::ShowCaptionBar(BOOL bEnable) {
  m_bShowCaption = bEnable;
  InvalidateCaption();
}

void CPropPageFrame::SetCaptionBarHeight(int nHeight) {
  m_nCaptionHeight = nHeight;
  InvalidateCaption();
}

void CPropPageFrame::SetCaptionContent(LPCTSTR lpszCaption, HICON hIcon) {
  m_strCaption = lpszCaption;
  m_hCaptionIcon = hIcon;
  InvalidateCaption();
}

void CPropPageFrame::SetMessageText(LPCTSTR lpszMsg) {
  m_strMsg = lpszMsg;
  InvalidateMessage();
}

// DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so a format without
// it puts the message at the top of its rectangle.
void CPropPageFrame::SetMessageFormat(DWORD dwFormat) {
  m_dwMsgFormat = dwFormat;
  InvalidateMessage();
}

void CPropPageFrame::DrawFrame(CDC* pDc) {
  if (IsCaptionBarShown()) {
    CRect caption;
    GetCaptionRect(caption);
    DrawCaptionBar(pDc, caption, m_strCaption, m_hCaptionIcon);
  }
  // A visible page lies above the frame and hides the message.
  CRect message;
  GetMessageRect(message);
  DrawMessage(pDc, message, m_strMsg, m_dwMsgFormat);
}

void CPropPageFrame::GetCaptionRect(CRect& rect) {
  GetFrameWindow()->GetClientRect(&rect);
  // A hidden bar yields an empty rectangle at the top edge, not an untouched one.
  rect.bottom = rect.top + (IsCaptionBarShown() ? GetCaptionBarHeight() : 0);
}

void CPropPageFrame::GetMessageRect(CRect& rect) {
  GetFrameWindow()->GetClientRect(&rect);
  if (IsCaptionBarShown()) rect.top += GetCaptionBarHeight();
}

void CPropPageFrame::DrawMessage(CDC* pDc, CRect rect, LPCTSTR, DWORD) {
  // The frame draws its own message and format; the arguments are the caller's copies.
  HGDIOBJ oldFont = ::SelectObject(pDc->GetSafeHdc(), ::GetStockObject(DEFAULT_GUI_FONT));
  const int oldMode = pDc->SetBkMode(TRANSPARENT);
  pDc->DrawText(m_strMsg, &rect, m_dwMsgFormat);
  pDc->SetBkMode(oldMode);
  ::SelectObject(pDc->GetSafeHdc(), oldFont);
}

void CPropPageFrame::DrawCaptionBar(CDC*, CRect, CString, HICON) {}

// ---- CPropPageFrameEx -------------------------------------------------------------------------

namespace {

// GradientFill takes 16-bit channels, so each 8-bit value moves into the high byte: 0xF0 becomes
// 0xF000. The two vertices are opposite corners of the rectangle, and the horizontal mode blends
// from the left edge to the right.
void FillGradient(CDC* pDc, const CRect& rect, COLORREF left, COLORREF right) {
  TRIVERTEX vertices[2] = {};
  vertices[0].x = rect.left;
  vertices[0].y = rect.top;
  vertices[0].Red = static_cast<COLOR16>(GetRValue(left) << 8);
  vertices[0].Green = static_cast<COLOR16>(GetGValue(left) << 8);
  vertices[0].Blue = static_cast<COLOR16>(GetBValue(left) << 8);
  vertices[1].x = rect.right;
  vertices[1].y = rect.bottom;
  vertices[1].Red = static_cast<COLOR16>(GetRValue(right) << 8);
  vertices[1].Green = static_cast<COLOR16>(GetGValue(right) << 8);
  vertices[1].Blue = static_cast<COLOR16>(GetBValue(right) << 8);
  GRADIENT_RECT gradient = {0, 1};
  ::GradientFill(pDc->GetSafeHdc(), vertices, 2, &gradient, 1, GRADIENT_FILL_RECT_H);
}

}  // namespace

BEGIN_MESSAGE_MAP(CPropPageFrameEx, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPropPageFrameEx::CPropPageFrameEx() : m_pfnFillGradient(FillGradient) {}

CPropPageFrameEx::~CPropPageFrameEx() { m_Images.DeleteImageList(); }

LPCTSTR CPropPageFrameEx::FrameClass() {
  return AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW),
                             ::GetSysColorBrush(COLOR_BTNFACE));
}

BOOL CPropPageFrameEx::CreateFrameWindow(DWORD dwWindowStyle, const RECT& rect, CWnd* pwndParent, UINT nID) {
  return CWnd::CreateEx(0, FrameClass(), "PropPageFrameEx", dwWindowStyle, rect, pwndParent, nID);
}

void CPropPageFrameEx::SetCaptionContent(LPCTSTR lpszCaption, HICON hIcon) {
  CPropPageFrame::SetCaptionContent(lpszCaption, hIcon);
  // The list is emptied before anything can fail, so a null icon or a failed step leaves the
  // caption without an image instead of with the previous one.
  m_Images.DeleteImageList();
  if (!hIcon) return;
  ICONINFO info = {};
  if (!::GetIconInfo(hIcon, &info)) return;
  // The mask gives the size for both kinds of icon. A 32 by 32 monochrome icon has a mask of 32 by
  // 64, and halving it gives 32 again; a colour icon's mask is already 32 high.
  BITMAP mask = {};
  ::GetObject(info.hbmMask, sizeof mask, &mask);
  // A monochrome icon's mask holds both halves: the icon is half as high.
  const int height = info.hbmColor ? mask.bmHeight : mask.bmHeight / 2;
  // GetIconInfo creates both bitmaps for the caller, who must delete them; otherwise each caption
  // change would leak GDI objects. The height above still needs hbmColor, so this comes after it.
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  if (!m_Images.Create(mask.bmWidth, height, ILC_COLOR32 | ILC_MASK, 0, 1)) return;
  if (m_Images.Add(hIcon) < 0) m_Images.DeleteImageList();
}

// On false `content` stays as the caller set it. The window DC serves only the theme query and is
// released before returning.
bool CPropPageFrameEx::ThemedPaneRect(const CRect& client, CRect& content) {
  CThemeLibEx& theme = CThemeLibEx::Instance();
  HTHEME data = theme.OpenThemeData(m_hWnd, u"Tab");
  if (!data) return false;
  HDC dc = ::GetDC(m_hWnd);
  theme.GetThemeBackgroundContentRect(data, dc, TABP_PANE, 0, &client, &content);
  ::ReleaseDC(m_hWnd, dc);
  theme.CloseThemeData(data);
  return true;
}

void CPropPageFrameEx::GetCaptionRect(CRect& rect) {
  CRect client;
  GetClientRect(&client);
  rect = client;
  if (CThemeLibEx::Instance().IsThemed()) {
    CRect content = client;
    if (!ThemedPaneRect(client, content)) return;
    rect = content;
    // The bar's height counts from the client top, not from the content top, so the theme's border
    // comes out of the bar: with client top 0, content top 3 and height 20 it runs from 3 to 20. A
    // hidden bar gets bottom equal to top and is empty.
    rect.bottom = IsCaptionBarShown() ? client.top + GetCaptionBarHeight() : content.top;
    return;
  }
  rect.bottom = client.top + (IsCaptionBarShown() ? GetCaptionBarHeight() : 0);
}

void CPropPageFrameEx::GetMessageRect(CRect& rect) {
  CRect client;
  GetClientRect(&client);
  rect = client;
  if (CThemeLibEx::Instance().IsThemed()) {
    CRect content = client;
    if (!ThemedPaneRect(client, content)) return;
    rect = content;
    // One pixel stays free under the bar: with client top 0 and a bar height of 20 the message
    // starts at 21, the same as in the unthemed branch below.
    if (IsCaptionBarShown()) rect.top = client.top + 1 + GetCaptionBarHeight();
    return;
  }
  if (IsCaptionBarShown()) rect.top += GetCaptionBarHeight() + 1;
}

void CPropPageFrameEx::DrawCaptionBar(CDC* pDc, CRect rect, CString strCaption, HICON hIcon) {
  // The background colour at the bar's right end becomes the end of the gradient, so the bar fades
  // into the pane. It must be read before the fill covers it.
  const COLORREF right = pDc->GetPixel(rect.right - 1, rect.top);
  m_pfnFillGradient(pDc, rect, ::GetSysColor(COLOR_INACTIVECAPTION), right);

  // The image drawn is the copy made by SetCaptionContent; `hIcon` itself only tells whether there
  // should be one.
  if (hIcon && m_Images.GetSafeHandle() && m_Images.GetImageCount() == 1) {
    int width = 0, height = 0;
    ::ImageList_GetIconSize(m_Images, &width, &height);
    // Centred on the bar's height: a bar from 0 to 20 and an icon 16 high give y = 10 - 8 = 2.
    CPoint at(3, (rect.top + rect.bottom) / 2 - height / 2);
    m_Images.Draw(pDc, 0, at, ILD_TRANSPARENT);
    rect.left += 3 + width;
  }

  rect.left += 2;
  HGDIOBJ oldFont = ::SelectObject(pDc->GetSafeHdc(), ::GetStockObject(SYSTEM_FONT));
  const int oldMode = pDc->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDc->SetTextColor(::GetSysColor(COLOR_CAPTIONTEXT));
  // A long caption ends with its ellipsis a little before the name at the right, not under it.
  static const char kMaker[] = "Quarrystone Software";
  constexpr int kNameGap = 8;
  CRect text = rect;
  // With the right edge at 300 and a name 120 wide, the caption ends at 300 - 5 - 120 - 8 = 167.
  // If that leaves no width, the caption is dropped and the name is still drawn.
  text.right = rect.right - 5 - pDc->GetTextExtent(kMaker, static_cast<int>(sizeof(kMaker) - 1)).cx - kNameGap;
  if (text.right > text.left) pDc->DrawText(strCaption, &text, DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);

  rect.right -= 5;
  // The name looks engraved: a highlight copy one pixel down and right goes first, then the shadow
  // copy over it.
  CRect shifted = rect;
  shifted.OffsetRect(1, 1);
  pDc->SetTextColor(::GetSysColor(COLOR_BTNHIGHLIGHT));
  pDc->DrawText(kMaker, &shifted, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  pDc->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
  pDc->DrawText(kMaker, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);

  // DrawFrame draws the message on this same DC next, so colour, mode and font must be back as
  // they were.
  pDc->SetTextColor(oldColor);
  pDc->SetBkMode(oldMode);
  ::SelectObject(pDc->GetSafeHdc(), oldFont);
}

void CPropPageFrameEx::DrawFrameBackground(CDC* pDc) {
  CRect rect;
  GetClientRect(&rect);
  ::FillRect(pDc->GetSafeHdc(), &rect, ::GetSysColorBrush(COLOR_BTNFACE));
}

void CPropPageFrameEx::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // Declared after `dc`, the buffer is destroyed before it, while the paint DC it was built on
  // still exists.
  CMemDC_Orig memDC(&dc, &client);
  // The background must come first, since DrawCaptionBar samples a pixel of it for its gradient.
  DrawFrameBackground(&memDC);
  DrawFrame(&memDC);
}

// Claiming the erase as done avoids flicker; OnPaint fills the whole client area anyway.
BOOL CPropPageFrameEx::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- CPropPageFrameBordered ------------------------------------------------------------------

BOOL CPropPageFrameBordered::CreateFrameWindow(DWORD dwWindowStyle, const RECT& rect, CWnd* pwndParent, UINT nID) {
  // Without a theme the sunken client edge supplies the border. With one, the window is created
  // plain and the rectangles come from the theme's tab pane.
  if (CThemeLibEx::Instance().IsThemed())
    return CPropPageFrameEx::CreateFrameWindow(dwWindowStyle, rect, pwndParent, nID);
  return CWnd::CreateEx(WS_EX_CLIENTEDGE | WS_EX_TRANSPARENT, FrameClass(), "PropPageFrameBordered", dwWindowStyle,
                        rect, pwndParent, nID);
}

// Button face with and without a theme: the same fill as the plain frame.
void CPropPageFrameBordered::DrawFrameBackground(CDC* pDc) { CPropPageFrameEx::DrawFrameBackground(pDc); }

}  // namespace TreeSheet
