// A push button that paints itself: background, border, icon and caption, in six state colours.
// It shows a second icon while the mouse is away, can look flat (its border rises only under
// the mouse), can act as a check box, and opens a link address when clicked.
#pragma once
#include <afxwin.h>

class CIconButton : public CButton {
 public:
  CIconButton();
  ~CIconButton() override;

  // Results of the setters.
  enum Result : DWORD { kOk = 0, kIconUnreadable = 1, kBadColorIndex = 3, kBadAlignment = 4, kBadOffset = 5 };
  // Where the icon stands against the caption.
  enum Alignment : BYTE { kImageLeft = 0, kImageAbove = 1, kImageRight = 2, kImageOver = 3 };
  // The state colours: backgrounds and caption texts while hot or pressed, normally, focused.
  enum StateColor : BYTE {
    kHotBack = 0,
    kHotText = 1,
    kNormalBack = 2,
    kNormalText = 3,
    kFocusBack = 4,
    kFocusText = 5,
    kStateColorCount = 6
  };
  // The second icon of SetIcons: none, a gray copy of the first, a darker copy.
  static constexpr HICON kNoIcon = nullptr;
  static HICON GrayIcon() { return reinterpret_cast<HICON>(static_cast<INT_PTR>(-2)); }
  static HICON DarkerIcon() { return reinterpret_cast<HICON>(static_cast<INT_PTR>(-3)); }

  DWORD EnableFlatLook(BOOL bFlat, BOOL bRepaint = TRUE);
  DWORD SetContentAlign(BYTE byAlign, BOOL bRepaint = TRUE);
  DWORD SetStateColor(BYTE byColorIndex, COLORREF crColor, BOOL bRepaint = TRUE);
  DWORD OffsetStateColor(BYTE byColorIndex, short shOffset, BOOL bRepaint = TRUE);
  COLORREF GetStateColor(BYTE byColorIndex) const;
  DWORD SetLinkAddress(LPCSTR lpszAddress);
  // The button takes both icons over; hOther may be GrayIcon() or DarkerIcon().
  DWORD SetIcons(HICON hMain, HICON hOther);
  // otherId: 0 none, -2 gray, -3 darker, else another icon of the module.
  void LoadIconResource(UINT nMainId, int cx, int cy, int nOtherId, int cxOther, int cyOther);

  BOOL IsHot() const { return m_bHot; }
  BOOL GetCheckState() const { return m_bChecked; }

 protected:
  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  virtual DWORD PaintBackground(CDC* pDC, RECT* pRect);
  virtual DWORD PaintBorder(CDC* pDC, RECT* pRect);
  virtual DWORD PaintIcon(CDC* pDC, BOOL bHasCaption, const RECT* pItem, RECT* pCaption, BOOL bPressed, BOOL bDisabled);
  virtual DWORD PaintCaption(CDC* pDC, LPCSTR lpszText, const RECT* pItem, RECT* pCaption, BOOL bPressed,
                             BOOL bDisabled);

  afx_msg BOOL OnClicked();
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnCancelMode();
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg void OnSysColorChange();
  afx_msg UINT OnGetDlgCode();
  afx_msg LRESULT OnSetStyle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetCheck(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnGetCheck(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void Repaint();
  void LeaveHot();
  void RestoreStateColors();

  struct IconRecord {
    HICON hIcon;
    int cx;
    int cy;
  };

  const int m_nImageMarginX = 3, m_nImageMarginY = 3;
  const int m_nPressedShiftX = 1, m_nPressedShiftY = 1;
  BOOL m_bFlat = TRUE;
  BOOL m_bHot = FALSE;
  BOOL m_bPressed = FALSE, m_bFocused = FALSE, m_bDisabled = FALSE;
  BOOL m_bDefaultButton = FALSE;
  BOOL m_bCheckBoxMode = FALSE;
  BYTE m_byAlign = kImageLeft;
  BOOL m_bDrawBorder = TRUE;
  COLORREF m_crColors[kStateColorCount] = {};
  BOOL m_bChecked = FALSE;
  char m_szLink[260] = {};
  IconRecord m_icons[2] = {};

 private:
  BOOL m_bFocusLostToDisabling = FALSE;
  void FreeIcons();
  static HICON MakeShadedIcon(HICON hIcon, bool bGray);
};
