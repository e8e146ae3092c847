/*
 * Paints a static text through the reflected colour message, for which CtlColor selects the font
 * and text colour and returns the background brush owned by the label.
 */
#include "controls/Label.h"

CLabel::CLabel()
    : m_crText(::GetSysColor(COLOR_WINDOWTEXT)),
      m_hBackBrush(::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE))),
      m_lf() {
  ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(m_lf), &m_lf);
  m_font.CreateFontIndirect(&m_lf);
}

CLabel::~CLabel() {
  // The window goes first: it must not paint with the font and brush freed below.
  DestroyWindow();
  ::DeleteObject(m_hBackBrush);
}

BEGIN_MESSAGE_MAP(CLabel, CStatic)
  ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CLabel& CLabel::EnableBorder(BOOL bOn) {
  ModifyStyle(bOn ? 0 : WS_BORDER, bOn ? WS_BORDER : 0, SWP_FRAMECHANGED);
  return *this;
}

CLabel& CLabel::EnableBoldFont(BOOL bOn) {
  m_lf.lfWeight = bOn ? FW_BOLD : FW_NORMAL;
  // CreateFontIndirect needs an empty CFont, so the old font is deleted first; the immediate
  // redraw then makes CtlColor select the new one.
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&m_lf);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  return *this;
}

CLabel& CLabel::SetLabelText(LPCTSTR lpszText) {
  SetWindowText(lpszText);
  return *this;
}

HBRUSH CLabel::CtlColor(CDC* pDC, UINT nCtlColor) {
  if (nCtlColor == CTLCOLOR_STATIC) {
    pDC->SelectObject(&m_font);
    pDC->SetTextColor(m_crText);
    pDC->SetBkMode(TRANSPARENT);
  }
  return m_hBackBrush;
}
