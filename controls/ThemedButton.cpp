/*
 * Paints a button as the theme's push button, asking the helper at each paint whether the
 * application is themed, and leaves the work to the base class otherwise.
 */
#include "controls/ThemedButton.h"

// Without a helper the flat look raises no border: the theme would have drawn it.
CThemedButton::CThemedButton() { m_bDrawBorder = FALSE; }

CThemedButton::~CThemedButton() = default;

void CThemedButton::AttachThemeHelper(CThemeHelper* pHelper) {
  m_pThemeHelper = pHelper;
  // Only ever turned on here: attaching a themed helper later does not clear it, but PaintBorder
  // skips the base border while themed.
  if (pHelper == nullptr || !pHelper->IsAppThemed()) m_bDrawBorder = TRUE;
}

DWORD CThemedButton::PaintBackground(CDC* pDC, RECT* pRect) {
  if (m_pThemeHelper != nullptr && m_pThemeHelper->IsAppThemed()) {
    if (HTHEME theme = m_pThemeHelper->OpenThemeData(m_hWnd, u"BUTTON")) {
      // A later state in this order wins.
      int state = PBS_NORMAL;
      // A disabled button that is also hot passes through PBS_HOT and ends as PBS_DISABLED.
      if (m_bDefaultButton) state = PBS_DEFAULTED;
      if (m_bHot) state = PBS_HOT;
      if (m_bPressed) state = PBS_PRESSED;
      if (m_bDisabled) state = PBS_DISABLED;
      m_pThemeHelper->DrawThemeBackground(theme, m_hWnd, pDC->m_hDC, BP_PUSHBUTTON, state, pRect, nullptr);
      m_pThemeHelper->CloseThemeData(theme);
      return kOk;
    }
  }
  return CIconButton::PaintBackground(pDC, pRect);
}

DWORD CThemedButton::PaintBorder(CDC* pDC, RECT* pRect) {
  // The push button part painted as the background already includes its edge.
  if (m_pThemeHelper != nullptr && m_pThemeHelper->IsAppThemed()) return kOk;
  return CIconButton::PaintBorder(pDC, pRect);
}
