// An icon button whose background and border are the theme's push button while a theme helper
// is attached and the application is themed; otherwise it paints as its base does.
#pragma once
#include "controls/IconButton.h"
#include "controls/ThemeHelper.h"

class CThemedButton : public CIconButton {
 public:
  CThemedButton();
  ~CThemedButton() override;

  // The helper is only borrowed and must outlive the button's window.
  void AttachThemeHelper(CThemeHelper* pHelper);

 protected:
  DWORD PaintBackground(CDC* pDC, RECT* pRect) override;
  DWORD PaintBorder(CDC* pDC, RECT* pRect) override;

  CThemeHelper* m_pThemeHelper = nullptr;
};
