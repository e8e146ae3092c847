// CHtmlToolTip: a top-most popup that shows HTML tips for the controls of one parent window.
// The parent registers one tool per control, hands every message it pre-translates to
// RelayTipMessage, and the tip shows after the cursor has rested on a tool, as a balloon whose
// anchor points at the cursor, composed over a soft shadow of what lies beneath it.
#pragma once
#include <afxwin.h>

#include <map>
#include <vector>

#include "tooltip/HtmlDrawer.h"

// Override bits of TooltipToolEntry::mask: a set bit keeps the record's own value, a clear bit
// takes the tooltip's default at display time.
enum : DWORD {
  TipMaskStyle = 0x01,
  TipMaskEffect = 0x02,  // effect and granularity
  TipMaskColors = 0x04,
  TipMaskDirection = 0x08,
  TipMaskBehaviour = 0x10,
  TipMaskTransparency = 0x20,
};

// Behaviour bits.
enum : DWORD {
  TipBehaviourRepeat = 0x01,  // a hidden tip forgets its tool; a move inside the tool shows it anew
  TipBehaviourTrack = 0x02,  // the tip follows the cursor inside its tool
  TipBehaviourStayInTool = 0x04,  // moves inside the tool keep the tip where it is
  TipBehaviourStayOverTip = 0x08,  // the cursor over the tip keeps it
  TipBehaviourNoAutoHide = 0x10,  // no hide timer
};

// Timers of the tip window.
enum : UINT_PTR {
  TipTimerShow = 256,
  TipTimerHide = 257,
  TipTimerFadeIn = 258,
  TipTimerFadeOut = 259,
  TipTimerAnimate = 260,
};

// Display states.
enum : int {
  TipStateHidden = 0,
  TipStateAppearing = 1,
  TipStateShown = 2,
  TipStateDisappearing = 3,
};

// The "which" of SetTipDelay.
enum : int {
  TipDelayHide = 2,
  TipDelayShow = 3,
  TipDelayFadeIn = 4,
  TipDelayFadeOut = 5,
  TipDelayAnimate = 6,
};

// Direction codes: 16 x side + position. The side is the body edge that carries the anchor;
// position 0 puts the anchor near the start of that edge, 1 near its end, 2 at its middle.
enum : DWORD {
  TipSideTop = 0,  // the balloon lies below the cursor
  TipSideBottom = 1,  // above the cursor
  TipSideLeft = 2,  // right of the cursor
  TipSideRight = 3,  // left of the cursor
  TipPositionStart = 0,
  TipPositionEnd = 1,
  TipPositionCentre = 2,
};
constexpr DWORD TipDirection(DWORD side, DWORD position) { return side * 16 + position; }

// The notification sent to the parent before each display (WM_NOTIFY), and the message the
// renderer sends when the link under the cursor changes.
constexpr UINT TipNotifyCode = 0x464;
constexpr UINT TipRepaintMessage = WM_USER + 101;

// One tool. The parent reads and writes records through the notification.
struct TooltipToolEntry {
  DWORD param = 0;  // the caller's value, carried unchanged
  RECT rect{};  // client coordinates of the tool's window; empty = the entire window
  CString text;  // the tip's HTML
  DWORD mask = 0;
  DWORD style = 0;  // carried to the notification's receiver
  DWORD direction = 0;
  DWORD effect = 0;  // background effect number of the drawing effects
  DWORD behaviour = 0;
  BYTE granularity = 0;
  BYTE transparency = 0;  // see-through percent of the shown tip
  COLORREF color1 = 0;
  COLORREF color2 = 0;
  COLORREF color3 = 0;
};

struct TipNotifyInfo {
  NMHDR hdr;
  HWND hwndTool;
  POINT* pt;  // the anchor point, screen coordinates
  TooltipToolEntry* ti;  // the pending record with its defaults filled in
};

class CHtmlToolTip : public CWnd {
  DECLARE_DYNAMIC(CHtmlToolTip)
 public:
  CHtmlToolTip();
  ~CHtmlToolTip() override;

  // Creation and tools.
  BOOL CreateTipWindow(CWnd* pParent, BOOL bLargeMargins);
  void AddTipForWindow(CWnd* pWnd, LPCSTR lpszHtml, LPCRECT lpRect = nullptr, DWORD dwParam = 0);
  void AddIconTip(CWnd* pWnd, LPCSTR lpszText, UINT nIconId, SIZE* pIconSize, LPCRECT lpRect = nullptr,
                  DWORD dwParam = 0);
  void AddTipFromResource(CWnd* pWnd, UINT nStringId, UINT nIconId, SIZE* pIconSize, LPCRECT lpRect = nullptr,
                          DWORD dwParam = 0);
  void AddOptionTip(CWnd* pWnd, UINT nStringId, UINT nBitmapId, COLORREF crMask, CString strHelpUrl, BOOL bRule,
                    LPCRECT lpRect, DWORD dwParam, BOOL bMoreLink);
  void StoreToolRecord(CWnd* pWnd, const TooltipToolEntry& entry);

  // Showing and hiding.
  BOOL RelayTipMessage(MSG* pMsg);
  void HideTipNow();
  BOOL DestroyWindow() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Settings; each takes effect at the next display.
  void SetTipBehaviour(DWORD dwBehaviour);
  void SetTipBorder(COLORREF crBorder, int nWidth, int nHeight);
  void SetTipLinkClickMessage(HWND hWnd, UINT nMessage, LPARAM lParam);
  void SetTipColors(COLORREF cr1, COLORREF cr2, COLORREF cr3);
  void SetTipStyleSheet(UINT nResourceId, LPCSTR lpszModuleName);
  void SetTipMargins(BOOL bLarge);
  void SetTipDelay(int nWhich, UINT nMilliseconds);
  void SetTipDirection(DWORD dwDirection);
  void SetTipBackgroundEffect(DWORD dwEffect, BYTE nGranularity);
  void SetTipPictureShadow(int nOffsetX, int nOffsetY, BYTE nDarkness, BOOL bBlurred, int nBlurX, int nBlurY);
  void SetTipNotify(BOOL bOn);
  void SetTipShadow(int nOffsetX, int nOffsetY, BYTE nDarkness, BOOL bBlurred, int nBlurX, int nBlurY);

  // Frames the balloon's region with the border brush and size.
  virtual void PaintBorderRegion(HDC hDC, HRGN hRgn);

  // Display steps. The direction chosen for the cursor point p keeps the balloon on the virtual
  // screen; the anchor point, body, window and text rectangles are window coordinates.
  void DisplayPendingTip(POINT point);
  DWORD ChooseTipPlacement(DWORD dwDirection, POINT point, POINT* pAnchor, RECT* pBody, RECT* pWindow,
                           RECT* pText) const;
  // The same on a given screen rectangle.
  DWORD ChooseTipPlacementOn(const RECT& screen, DWORD dwDirection, POINT point, POINT* pAnchor, RECT* pBody,
                             RECT* pWindow, RECT* pText) const;
  HRGN BuildTipRegion(DWORD dwDirection, POINT anchor, int nWidth, int nHeight) const;
  // Paints the tip at see-through level nLevel (0 opaque, 100 invisible); without a DC on the
  // window's own.
  void ComposeTip(HDC hDC, int nLevel);
  void DeleteTipImages();

 protected:
  // Tool lookup at a point of the parent's client area.
  BOOL ResolveToolAtPoint(POINT point, HWND* phTool, TooltipToolEntry* pEntry) const;
  BOOL LookUpToolRecord(HWND hTool, POINT point, TooltipToolEntry* pEntry) const;
  static BOOL IsDropDownCombo(HWND hWnd);
  BOOL IsCursorOverTip() const;

  // The display state machine.
  void ScheduleTool(HWND hTool, const TooltipToolEntry& entry);
  void BeginHiding();
  void RestartHideTimer();
  void MoveTipTo(POINT point);
  void ForgetCurrentTool();
  void FillDefaults(TooltipToolEntry& entry) const;
  void NotifyBeforeShow(POINT* pPoint, TooltipToolEntry* pEntry);
  void ShowStep();
  void HideStep();
  void FadeInStep();
  void FadeOutStep();
  void AnimateStep();

  afx_msg void OnPaint();
  afx_msg LRESULT OnRepaintTip(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  DECLARE_MESSAGE_MAP()

  CHtmlDrawer m_drawer;
  HWND m_hParent = nullptr;
  HWND m_hNotify = nullptr;
  POINT m_ptLast{0, 0};
  HWND m_hCurrentTool = nullptr;
  TooltipToolEntry m_currentTool;
  BOOL m_bQueuedDelay = FALSE;
  BOOL m_bQueuedShow = FALSE;
  HWND m_hPendingTool = nullptr;
  TooltipToolEntry m_pendingTool;
  DWORD m_dwChosenDirection = 0;
  BYTE m_nLevel = 0;
  int m_nState = TipStateHidden;
  COLORREF m_crDefault1, m_crDefault2, m_crDefault3;

  // Painting resources.
  HBITMAP m_hBackground = nullptr;
  HBITMAP m_hSnapshot = nullptr;
  HBRUSH m_hBorderBrush = nullptr;
  int m_nBorderWidth = 1;
  int m_nBorderHeight = 1;
  BOOL m_bShadowBlurred = TRUE;
  int m_nShadowX = 6;
  int m_nShadowY = 6;
  int m_nBlurX = 7;
  int m_nBlurY = 7;
  BYTE m_nShadowDarkness = 50;
  HRGN m_hShapeRgn = nullptr;

  // Timing and defaults.
  UINT m_nHideDelay = 5000;
  UINT m_nShowDelay = 500;
  UINT m_nFadeInPeriod = 0;
  UINT m_nFadeOutPeriod = 0;
  DWORD m_dwDefaultBehaviour = 0;
  DWORD m_dwDefaultEffect = 0;
  DWORD m_dwDefaultDirection = TipDirection(TipSideBottom, TipPositionStart);
  DWORD m_dwDefaultStyle = 0;
  BYTE m_nDefaultGranularity = 0;
  BYTE m_nDefaultTransparency = 0;

  // Geometry.
  int m_nCornerWidth = 16;
  int m_nCornerHeight = 16;
  int m_nMarginX = 12;
  int m_nMarginY = 12;
  int m_nAnchorWidth = 12;
  int m_nAnchorHeight = 16;
  int m_nAnchorOffset = 16;
  RECT m_rcText{};
  RECT m_rcBody{};
  RECT m_rcWindow{};

  std::map<HWND, std::vector<TooltipToolEntry>> m_tools;

 private:
  // A relayed mouse move (or a leave, with no window) to a screen point.
  void OnRelayedMove(HWND hWndUnder, POINT screen);
  void WatchLeaving(HWND hWnd);
  void DropQueuedShow();
  // Where the balloon may go: the virtual screen.
  static RECT VirtualScreen();

  // The balloon's share of each blur box of its shadow, counted at the first paint after a
  // display: the fade steps then only shade.
  CDrawManager::ShadowShape m_shadowShape;
  bool m_bClassRegistered = false;
  // The window whose leaving is being watched, so that a cursor that goes where the parent
  // sees no messages still hides the tip.
  HWND m_hTracked = nullptr;
};
