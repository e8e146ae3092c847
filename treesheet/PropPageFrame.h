// The frame the tree property sheet shows where its tab control was: the active page lies on
// top of it; without a page it shows a centred message; it may show a caption bar.
#pragma once
#include <afxcmn.h>
#include <afxwin.h>

namespace TreeSheet {

class CPropPageFrame {
 public:
  CPropPageFrame() = default;
  virtual ~CPropPageFrame();

  virtual BOOL CreateFrameWindow(DWORD dwWindowStyle, const RECT& rect, CWnd* pwndParent, UINT nID) = 0;
  virtual CWnd* GetFrameWindow() = 0;
  virtual void ShowCaptionBar(BOOL bEnable);
  virtual void SetCaptionBarHeight(int nHeight);
  virtual void SetCaptionContent(LPCTSTR lpszCaption, HICON hIcon = nullptr);
  virtual void SetMessageText(LPCTSTR lpszMsg);
  virtual void SetMessageFormat(DWORD dwFormat);
  virtual void DrawFrame(CDC* pDc);
  virtual void GetMessageRect(CRect& rect);
  virtual void DrawMessage(CDC* pDc, CRect rect, LPCTSTR lpszMsg, DWORD dwFormat);
  virtual void GetCaptionRect(CRect& rect);
  virtual void DrawCaptionBar(CDC* pDc, CRect rect, CString strCaption, HICON hIcon);

  BOOL IsCaptionBarShown() const { return m_bShowCaption; }
  int GetCaptionBarHeight() const { return m_nCaptionHeight; }
  CString GetMessageText() const { return m_strMsg; }

 protected:
  // Invalidates (with erase) a rectangle of the frame window, when it exists.
  void SafeInvalidateRect(const CRect& rect);
  // Invalidates the caption or message rectangle as it is after a change.
  void InvalidateCaption();
  void InvalidateMessage();

  BOOL m_bShowCaption = FALSE;
  int m_nCaptionHeight = 0;
  CString m_strCaption;
  HICON m_hCaptionIcon = nullptr;
  CString m_strMsg;
  DWORD m_dwMsgFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
};

using GradientFiller = void (*)(CDC* pDc, const CRect& rect, COLORREF clrLeft, COLORREF clrRight);

class CPropPageFrameEx : public CWnd, public CPropPageFrame {
 public:
  CPropPageFrameEx();
  ~CPropPageFrameEx() override;

  BOOL CreateFrameWindow(DWORD dwWindowStyle, const RECT& rect, CWnd* pwndParent, UINT nID) override;
  CWnd* GetFrameWindow() override { return this; }
  void SetCaptionContent(LPCTSTR lpszCaption, HICON hIcon = nullptr) override;
  void GetMessageRect(CRect& rect) override;
  void GetCaptionRect(CRect& rect) override;
  void DrawCaptionBar(CDC* pDc, CRect rect, CString strCaption, HICON hIcon) override;
  virtual void DrawFrameBackground(CDC* pDc);

  // The caption's icon as drawn (a copy); empty when the caption has no icon.
  CImageList& GetCaptionImageList() { return m_Images; }

 protected:
  // The window class of both frames: redraw on resize, arrow cursor, button-face background.
  static LPCTSTR FrameClass();
  // The themed content rectangle of the tab pane for the client rectangle; false without theme
  // data for "Tab".
  bool ThemedPaneRect(const CRect& client, CRect& content);

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()

  CImageList m_Images;
  GradientFiller m_pfnFillGradient;
};

class CPropPageFrameBordered : public CPropPageFrameEx {
 public:
  BOOL CreateFrameWindow(DWORD dwWindowStyle, const RECT& rect, CWnd* pwndParent, UINT nID) override;
  void DrawFrameBackground(CDC* pDc) override;
};

}  // namespace TreeSheet
