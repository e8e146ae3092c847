// A static text with its own text colour, background brush and font, whose border and bold
// weight can be switched at any time. The setters return the label, so calls chain.
#pragma once
#include <afxwin.h>

class CLabel : public CStatic {
 public:
  CLabel();
  ~CLabel() override;

  CLabel& EnableBorder(BOOL bOn);
  CLabel& EnableBoldFont(BOOL bOn);
  CLabel& SetLabelText(LPCTSTR lpszText);

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

  COLORREF m_crText;
  HBRUSH m_hBackBrush;
  LOGFONT m_lf;
  CFont m_font;
};
